#pragma once
// The resource service's single instance. It owns the bundle back end and destroys scene
// objects; it installs itself as core's destroyer when it is created.

#include <memory>

#include "core/lifecycle/Singleton.h"
#include "platform/engine/Object.h"

namespace vor {

class AssetLoader;
class ResourcesLoader;

class ResourceMgr : public Singleton<ResourceMgr> {
public:
    ResourceMgr();
    ~ResourceMgr();
    ResourceMgr(const ResourceMgr&) = delete;
    ResourceMgr& operator=(const ResourceMgr&) = delete;

    // Destroys the scene object of `obj` (a scene object, or the one a component or
    // transform sits on); at once when the engine is not playing. Absent objects are ignored.
    void DestroyObject(engine::Object* obj, bool isUnloadAsset);

    // The bundle back end; made with the manager and kept for the run.
    AssetLoader* GetAssetLoader() const { return m_AssetLoader.get(); }
    // The packaged back end; made with the manager and kept for the run.
    ResourcesLoader* GetResLoader() const { return m_ResLoader.get(); }

private:
    std::unique_ptr<AssetLoader> m_AssetLoader;
    std::unique_ptr<ResourcesLoader> m_ResLoader;
};

} // namespace vor
