/*
 * Hands out the installed aid set or the neutral one; the pointer is not owned, so it must be
 * reset before its object is destroyed.
 */
#include "battle/rules/Aux.h"

namespace vor {

namespace {
Aux s_neutral;
Aux* s_current = nullptr;
} // namespace

Aux& Aux::Instance() {
    return s_current != nullptr ? *s_current : s_neutral;
}

void Aux::Set(Aux* aux) {
    s_current = aux;
}

} // namespace vor
