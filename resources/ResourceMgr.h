#pragma once
// The resource service's single instance. For now it only destroys scene objects; it
// installs itself as core's destroyer when it is created.

#include "core/lifecycle/Singleton.h"
#include "platform/engine/Object.h"

namespace vor {

class ResourceMgr : public Singleton<ResourceMgr> {
public:
    ResourceMgr();
    ~ResourceMgr();
    ResourceMgr(const ResourceMgr&) = delete;
    ResourceMgr& operator=(const ResourceMgr&) = delete;

    // Destroys the scene object of `obj` (a scene object, or the one a component or
    // transform sits on); at once when the engine is not playing. Absent objects are ignored.
    void DestroyObject(engine::Object* obj, bool isUnloadAsset);
};

} // namespace vor
