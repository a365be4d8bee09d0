/*
 * Starts the timed destruction of the object when it has a delay, and reports its end to
 * ResourceMgr, which forwards the instance id.
 */
#include "resources/ResInstDestroy.h"

#include "platform/engine/core/GameObject.h"
#include "resources/ResourceMgr.h"

namespace vor {

void ResInstDestroy::Start() {
    VOR_HOOK(&ResInstDestroy::Start, this);
    if (DelayDestroyTime >= 0.0f) {
        engine::Object::Destroy(gameObject(), DelayDestroyTime);
    }
}

void ResInstDestroy::OnDestroy() {
    VOR_HOOK(&ResInstDestroy::OnDestroy, this);
    ResourceMgr::Instance().OnDestroyInstObject(gameObject());
}

} // namespace vor
