/*
 * Compares ships through their records with less-than tests instead of subtraction, so extreme ids
 * cannot overflow, and treats a null ship like one without a record.
 */
#include "battle/units/ships/CoreComparer.h"

#include "battle/units/ships/Core.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

template <class T> int Order(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

int CoreComparer::Compare(const Core* x, const Core* y) const {
    VOR_HOOK(&CoreComparer::Compare, this, x, y);
    const SpaceshipData* a = x != nullptr ? x->Data() : nullptr;
    const SpaceshipData* b = y != nullptr ? y->Data() : nullptr;
    if (a == nullptr || b == nullptr) {
        // False is less than true: a missing left record gives -1, two missing records give 0.
        return Order(a != nullptr, b != nullptr); // a ship without record sorts first
    }
    if (int c = Order(a->playerId, b->playerId); c != 0) {
        return c;
    }
    if (int c = Order(a->subType, b->subType); c != 0) {
        return c;
    }
    return Order(a->index, b->index);
}

} // namespace vor
