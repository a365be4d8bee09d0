#include "resources/ResInstDestroy.h"

#include "platform/engine/core/GameObject.h"
#include "resources/ResourceMgr.h"

namespace vor {

void ResInstDestroy::Start() {
    if (DelayDestroyTime >= 0.0f) {
        engine::Object::Destroy(gameObject(), DelayDestroyTime);
    }
}

void ResInstDestroy::OnDestroy() {
    ResourceMgr::Instance().OnDestroyInstObject(gameObject());
}

} // namespace vor
