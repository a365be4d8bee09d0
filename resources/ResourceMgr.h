#pragma once
// The typed entry point of the resource layer, a single instance. Every typed load asks
// the bundle back end first and the packaged back end second; releases of loaded assets
// and instances go through the asset cache manager. It installs itself as core's
// destroyer when it is created. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/lifecycle/Singleton.h"
#include "core/time/Routine.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/media/AudioClip.h"
#include "platform/engine/rendering/DataAssets.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/engine/rendering/Texture.h"
#include "resources/IResourceLoader.h"
#include "resources/common/ResourceTypes.h"

namespace vor {

class AssetCache;
class AssetLoader;
class ResourcesLoader;
class ResInstDestroy;

class ResourceMgr : public Singleton<ResourceMgr> {
public:
    ResourceMgr();
    ~ResourceMgr();
    ResourceMgr(const ResourceMgr&) = delete;
    ResourceMgr& operator=(const ResourceMgr&) = delete;

    // Typed loads: the bundle back end's asset when alive, else the packaged one's.
    template <class T> T* LoadAsset(std::string_view fileName, ResourceCacheType cacheType);
    engine::Texture* LoadTexture(std::string_view fileName, ResourceCacheType cacheType);
    std::optional<std::string> LoadText(std::string_view fileName, ResourceCacheType cacheType);
    std::optional<std::vector<uint8_t>> LoadBytes(std::string_view fileName, ResourceCacheType cacheType);
    // The bundle back end takes the request when it can (and is then never bypassed, also
    // when its load ends with nothing); otherwise the packaged back end is asked.
    template <class T>
    bool LoadAssetAsync(std::string_view fileName, std::function<void(float, bool, T*)> onProcess,
                        ResourceCacheType cacheType, int priority);
    bool LoadTextureAsync(std::string_view fileName, std::function<void(float, bool, engine::Texture*)> onProcess,
                          ResourceCacheType cacheType, int priority);
    bool LoadTextAsync(std::string_view fileName, std::function<void(float, bool, engine::TextAsset*)> onProcess,
                       ResourceCacheType cacheType, int priority);
    engine::Font* LoadFont(std::string_view fileName, ResourceCacheType cacheType);
    bool LoadFontAsync(std::string_view fileName, std::function<void(float, bool, engine::Font*)> onProcess,
                       ResourceCacheType cacheType, int priority);
    engine::Material* LoadMaterial(std::string_view fileName, ResourceCacheType cacheType);
    bool LoadMaterialAsync(std::string_view fileName, std::function<void(float, bool, engine::Material*)> onProcess,
                           ResourceCacheType cacheType, int priority);
    engine::AudioClip* LoadAudioClip(std::string_view fileName, ResourceCacheType cacheType);
    bool LoadAudioClipAsync(std::string_view fileName, std::function<void(float, bool, engine::AudioClip*)> onProcess,
                            ResourceCacheType cacheType, int priority);
    engine::AnimationClip* LoadAnimationClip(std::string_view fileName, ResourceCacheType cacheType);
    bool LoadAnimationClipAsync(std::string_view fileName,
                                std::function<void(float, bool, engine::AnimationClip*)> onProcess,
                                ResourceCacheType cacheType, int priority);
    engine::RuntimeAnimatorController* LoadAniController(std::string_view fileName, ResourceCacheType cacheType);
    bool LoadAniControllerAsync(std::string_view fileName,
                                std::function<void(float, bool, engine::RuntimeAnimatorController*)> onProcess,
                                ResourceCacheType cacheType, int priority);
    engine::Shader* LoadShader(std::string_view fileName, ResourceCacheType cacheType);
    bool LoadShaderAsync(std::string_view fileName, std::function<void(float, bool, engine::Shader*)> onProcess,
                         ResourceCacheType cacheType, int priority);
    engine::ScriptableObject* LoadScriptableObject(std::string_view fileName, ResourceCacheType cacheType);
    bool LoadScriptableObjectAsync(std::string_view fileName, ResourceCacheType cacheType,
                                   std::function<void(float, bool, engine::ScriptableObject*)> onProcess, int priority);
    engine::ShaderVariantCollection* LoadShaderVarCollection(std::string_view fileName, ResourceCacheType cacheType);
    bool LoadShaderVarCollectionAsync(std::string_view fileName,
                                      std::function<void(float, bool, engine::ShaderVariantCollection*)> onProcess,
                                      ResourceCacheType cacheType, int priority);
    // The sprites of one texture, each holding one reference; empty when neither back end
    // has them. The asynchronous form reports the sprites (or none) once at the end.
    std::vector<engine::Object*> LoadSprites(std::string_view fileName);
    bool LoadSpritesAsync(std::string_view fileName, IResourceLoader::OnSprites onProcess, int priority);

    // Scenes: the bundle back end opens a scene's bundle first; the engine loads it.
    bool LoadScene(std::string_view sceneName, bool isAdd);
    bool LoadSceneAsync(std::string_view sceneName, bool isAdd,
                        std::function<void(const std::shared_ptr<engine::AsyncOperation>&)> onProcess,
                        bool isLoadedActive, int priority);
    void CloseScene(std::string_view sceneName);
    // The engine's asynchronous scene load, polled until done (or until 0.9 when held back
    // from activation); false when the engine gives no operation or it cannot be polled.
    using SceneProcess = std::function<void(const std::shared_ptr<engine::AsyncOperation>&)>;
    static bool StartSceneLoad(std::string_view sceneName, bool isAdd, const SceneProcess& onProcess,
                               bool isLoadedActive, int priority);

    // Templates and their instances. Each instance holds one reference on its template's
    // entry and carries the template's own name.
    engine::Prefab* LoadPrefab(std::string_view fileName, ResourceCacheType cacheType);
    bool LoadPrefabAsync(std::string_view fileName, std::function<void(float, bool, engine::Prefab*)> onProcess,
                         ResourceCacheType cacheType, int priority);
    engine::GameObject* CreateGameObject(std::string_view fileName, float delayDestroyTime = -1.0f);
    engine::GameObject* CreateGameObject(std::string_view fileName, const engine::Vector3& position,
                                         const engine::Quaternion& rotation, float delayDestroyTime = -1.0f);
    // The template loads with rctRefAdd; the instance takes the reference over, so the net
    // effect is one reference held by the instance. onProcess gets (progress, isDone, instance).
    using OnInstance = std::function<void(float progress, bool isDone, engine::GameObject* instance)>;
    bool CreateGameObjectAsync(std::string_view fileName, OnInstance onProcess, int priority);
    bool CreateGameObjectAsync(std::string_view fileName, float delayDestroyTime, OnInstance onProcess, int priority);
    engine::GameObject* InstantiateGameObj(engine::Prefab* orgObj, float delayDestroyTime = -1.0f);
    engine::GameObject* InstantiateGameObj(engine::Prefab* orgObj, const engine::Vector3& position,
                                           const engine::Quaternion& rotation, float delayDestroyTime = -1.0f);
    void AddResInstDestroyToPrefab(engine::Prefab* prefab);
    static ResInstDestroy* AddResInstDestroyToGameObject(engine::GameObject* gameObject);

    // Releases what a load or an instantiation handed out: a transform stands for its scene
    // object, another component is destroyed alone, a registered asset gives back one
    // reference (and is unloaded with isUnloadAsset), a scene object is destroyed and its
    // instance reference released. Destroys at the end of the frame while playing.
    void DestroyObject(engine::Object* obj, bool isUnloadAsset);
    void DestroyObjects(const std::vector<engine::Object*>* objs, bool isUnloadAsset);
    void DestroySprites(const std::vector<engine::Object*>* sprites, bool isUnloadAsset);
    void DestroyInstGameObj(engine::GameObject* obj, bool isImm);
    void OnDestroyInstObject(engine::GameObject* instObj);
    void OnDestroyInstObject(int32_t instID);

    // Bundle release that keeps the objects already taken from the bundle.
    void ABUnloadTrue(engine::Object* target);
    bool ABUnloadFalse(engine::Object* target, bool unMySelf);
    void ABUnloadFalse(const std::vector<engine::Object*>& targets, bool unMySelf);
    // ABUnloadFalse later, in a routine that `parent` runs: at the end of this frame, or
    // once the clip's data has loaded or failed. Nothing when obj (clip) or parent is gone;
    // the routine stops when its object goes.
    void CoroutineEndFrameABUnloadFalse(engine::Object* obj, engine::MonoBehaviour* parent, bool unMySelf);
    void CoroutneAudioClipABUnloadFalse(engine::AudioClip* clip, engine::MonoBehaviour* parent);

    // Loads every listed asset of one bundle as one type; false for a null type.
    bool PreLoadAssetBundle(std::string_view abFileName, const std::type_info* type, std::function<void()> onEnd,
                            int priority);
    // Preloads a bundle's shaders, warms every loaded shader up, then calls onEnd.
    bool PreLoadAndBuildAssetBundleShaders(std::string_view abFileName, std::function<void()> onEnd, int priority);

    std::string GetABShaderFileNameByName(std::string_view shaderName) const;
    std::string GetAssetBundleFileName(std::string_view fileName) const;

    // Starts the engine's sweep of unreferenced assets; one sweep at a time.
    void UnloadUnUsed();
    // Clears the resource state: the polled operations, the caches, both back ends' maps.
    void OnAppExit(bool isUnloadTrue);
    // OnAppExit(false), then a sweep.
    void AutoUpdateClear();

    // The bundle back end; made with the manager and kept for the run.
    AssetLoader* GetAssetLoader() const { return m_AssetLoader.get(); }
    // The packaged back end; made with the manager and kept for the run.
    ResourcesLoader* GetResLoader() const { return m_ResLoader.get(); }

private:
    bool UnLoadOrgObject(engine::Object* orgObj, bool isUnloadAsset);
    AssetCache* FindEntry(engine::Object* target, bool& isLoadedAsset) const;
    void ABUnloadFalseEntry(AssetCache* cache);
    void ABUnloadFalseDepend(AssetCache* cache);
    static void DestroyNow(engine::Object* obj);
    Routine EndFrameABUnloadFalse(engine::Ref<engine::Object> obj, bool unMySelf);
    Routine AudioClipABUnloadFalse(engine::Ref<engine::AudioClip> clip);

    // One end-of-frame wait for every routine that waits for the end of a frame.
    WaitForEndOfFrame m_EndFrame;

    // The packaged back end is made first, the bundle back end second.
    std::unique_ptr<ResourcesLoader> m_ResLoader;
    std::unique_ptr<AssetLoader> m_AssetLoader;
    // Templates that already carry the marker component.
    std::unordered_set<int32_t> m_MarkedPrefabs;
    std::shared_ptr<engine::AsyncOperation> m_UnUsedOpr;
};

} // namespace vor

#include "resources/AssetLoader.h"
#include "resources/ResourcesLoader.h"

namespace vor {

template <class T> T* ResourceMgr::LoadAsset(std::string_view fileName, ResourceCacheType cacheType) {
    if (T* fromBundle = m_AssetLoader->LoadObject<T>(fileName, cacheType); engine::Ref<T>(fromBundle)) {
        return fromBundle;
    }
    return m_ResLoader->LoadObject<T>(fileName, cacheType);
}

template <class T>
bool ResourceMgr::LoadAssetAsync(std::string_view fileName, std::function<void(float, bool, T*)> onProcess,
                                 ResourceCacheType cacheType, int priority) {
    if (m_AssetLoader->LoadObjectAsync<T>(fileName, cacheType, priority, onProcess)) {
        return true;
    }
    return m_ResLoader->LoadObjectAsync<T>(fileName, cacheType, priority, std::move(onProcess));
}

} // namespace vor
