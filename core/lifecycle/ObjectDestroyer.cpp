/*
 * Routes destruction through one replaceable function, which Set stores and Destroy looks up on
 * every call.
 */
#include "core/lifecycle/ObjectDestroyer.h"

#include "platform/engine/core/Object.h"
#include "platform/hook/Hook.h"

namespace vor {

ObjectDestroyer::Fn& ObjectDestroyer::Current() {
    VOR_HOOK(&ObjectDestroyer::Current);
    // Function-local, so it is constructed before its first use even when Set runs during static
    // initialisation.
    static Fn current;
    return current;
}

void ObjectDestroyer::Set(Fn destroyer) {
    VOR_HOOK(&ObjectDestroyer::Set, destroyer);
    Current() = std::move(destroyer);
}

void ObjectDestroyer::Destroy(engine::GameObject* obj) {
    VOR_HOOK(&ObjectDestroyer::Destroy, obj);
    // Null is dropped here and never reaches an installed destroyer.
    if (obj == nullptr) {
        return;
    }
    if (Fn& fn = Current()) {
        fn(obj);
    } else {
        engine::Object::Destroy(obj);
    }
}

} // namespace vor
