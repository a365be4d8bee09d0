/*
 * Collects binders in a function-local static, built on first use so that registration during
 * static initialisation works, and runs them on a state.
 */
#include "platform/lua/ClassBinders.h"

#include <vector>

namespace vor::lua {

namespace {

std::vector<ClassBinder>& Binders() {
    static std::vector<ClassBinder> binders;
    return binders;
}

} // namespace

void AddClassBinder(ClassBinder binder) {
    if (binder) {
        Binders().push_back(std::move(binder));
    }
}

void ApplyClassBinders(State& state) {
    for (const ClassBinder& binder : Binders()) {
        binder(state);
    }
}

} // namespace vor::lua
