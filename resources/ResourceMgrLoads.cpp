/*
 * Forwards each asset kind to the shared LoadAsset and LoadAssetAsync templates, which ask the
 * bundle back end first and the packaged one second. Sprites follow the same order by hand,
 * because they come back as a list and not as one typed pointer. Asynchronous instance creation
 * builds on the prefab load and moves the load's reference over to the instance. The delayed
 * bundle releases run as routines on a caller's component and end in ABUnloadFalse. The shader
 * preload chains a warm-up between the bundle preload and the caller's callback.
 */
#include "resources/ResourceMgr.h"

#include "core/time/HostCoroutineManager.h"
#include "platform/hook/Hook.h"

// The typed loads of every asset kind, the delayed bundle releases and the shader preload.

namespace vor {

engine::Font* ResourceMgr::LoadFont(std::string_view fileName, ResourceCacheType cacheType) {
    VOR_HOOK(&ResourceMgr::LoadFont, this, fileName, cacheType);
    // LoadAsset returns the packaged back end's answer without testing it, so a caller has to
    // check for null when neither side may have the file.
    return LoadAsset<engine::Font>(fileName, cacheType);
}

bool ResourceMgr::LoadFontAsync(std::string_view fileName, std::function<void(float, bool, engine::Font*)> onProcess,
                                ResourceCacheType cacheType, int priority) {
    // The hook line stays ahead of the forwarding call: that call moves onProcess away, and a
    // moved-from callback can no longer be passed on.
    VOR_HOOK(&ResourceMgr::LoadFontAsync, this, fileName, onProcess, cacheType, priority);
    return LoadAssetAsync<engine::Font>(fileName, std::move(onProcess), cacheType, priority);
}

engine::Material* ResourceMgr::LoadMaterial(std::string_view fileName, ResourceCacheType cacheType) {
    VOR_HOOK(&ResourceMgr::LoadMaterial, this, fileName, cacheType);
    return LoadAsset<engine::Material>(fileName, cacheType);
}

bool ResourceMgr::LoadMaterialAsync(std::string_view fileName,
                                    std::function<void(float, bool, engine::Material*)> onProcess,
                                    ResourceCacheType cacheType, int priority) {
    VOR_HOOK(&ResourceMgr::LoadMaterialAsync, this, fileName, onProcess, cacheType, priority);
    // True means that a back end accepted the request, not that the material exists. Once the
    // bundle back end has said true, the packaged one isn't asked, so a later failure shows only
    // in onProcess.
    return LoadAssetAsync<engine::Material>(fileName, std::move(onProcess), cacheType, priority);
}

engine::AudioClip* ResourceMgr::LoadAudioClip(std::string_view fileName, ResourceCacheType cacheType) {
    VOR_HOOK(&ResourceMgr::LoadAudioClip, this, fileName, cacheType);
    return LoadAsset<engine::AudioClip>(fileName, cacheType);
}

bool ResourceMgr::LoadAudioClipAsync(std::string_view fileName,
                                     std::function<void(float, bool, engine::AudioClip*)> onProcess,
                                     ResourceCacheType cacheType, int priority) {
    VOR_HOOK(&ResourceMgr::LoadAudioClipAsync, this, fileName, onProcess, cacheType, priority);
    return LoadAssetAsync<engine::AudioClip>(fileName, std::move(onProcess), cacheType, priority);
}

engine::AnimationClip* ResourceMgr::LoadAnimationClip(std::string_view fileName, ResourceCacheType cacheType) {
    VOR_HOOK(&ResourceMgr::LoadAnimationClip, this, fileName, cacheType);
    return LoadAsset<engine::AnimationClip>(fileName, cacheType);
}

bool ResourceMgr::LoadAnimationClipAsync(std::string_view fileName,
                                         std::function<void(float, bool, engine::AnimationClip*)> onProcess,
                                         ResourceCacheType cacheType, int priority) {
    VOR_HOOK(&ResourceMgr::LoadAnimationClipAsync, this, fileName, onProcess, cacheType, priority);
    return LoadAssetAsync<engine::AnimationClip>(fileName, std::move(onProcess), cacheType, priority);
}

engine::RuntimeAnimatorController* ResourceMgr::LoadAniController(std::string_view fileName,
                                                                  ResourceCacheType cacheType) {
    VOR_HOOK(&ResourceMgr::LoadAniController, this, fileName, cacheType);
    return LoadAsset<engine::RuntimeAnimatorController>(fileName, cacheType);
}

bool ResourceMgr::LoadAniControllerAsync(std::string_view fileName,
                                         std::function<void(float, bool, engine::RuntimeAnimatorController*)> onProcess,
                                         ResourceCacheType cacheType, int priority) {
    VOR_HOOK(&ResourceMgr::LoadAniControllerAsync, this, fileName, onProcess, cacheType, priority);
    return LoadAssetAsync<engine::RuntimeAnimatorController>(fileName, std::move(onProcess), cacheType, priority);
}

engine::Shader* ResourceMgr::LoadShader(std::string_view fileName, ResourceCacheType cacheType) {
    VOR_HOOK(&ResourceMgr::LoadShader, this, fileName, cacheType);
    return LoadAsset<engine::Shader>(fileName, cacheType);
}

bool ResourceMgr::LoadShaderAsync(std::string_view fileName,
                                  std::function<void(float, bool, engine::Shader*)> onProcess,
                                  ResourceCacheType cacheType, int priority) {
    VOR_HOOK(&ResourceMgr::LoadShaderAsync, this, fileName, onProcess, cacheType, priority);
    return LoadAssetAsync<engine::Shader>(fileName, std::move(onProcess), cacheType, priority);
}

engine::ScriptableObject* ResourceMgr::LoadScriptableObject(std::string_view fileName, ResourceCacheType cacheType) {
    VOR_HOOK(&ResourceMgr::LoadScriptableObject, this, fileName, cacheType);
    return LoadAsset<engine::ScriptableObject>(fileName, cacheType);
}

bool ResourceMgr::LoadScriptableObjectAsync(std::string_view fileName, ResourceCacheType cacheType,
                                            std::function<void(float, bool, engine::ScriptableObject*)> onProcess,
                                            int priority) {
    // Here cacheType comes before onProcess, unlike in the other asynchronous loads. The hook
    // keeps this function's own order, while the call below swaps the two to fit LoadAssetAsync.
    VOR_HOOK(&ResourceMgr::LoadScriptableObjectAsync, this, fileName, cacheType, onProcess, priority);
    return LoadAssetAsync<engine::ScriptableObject>(fileName, std::move(onProcess), cacheType, priority);
}

engine::ShaderVariantCollection* ResourceMgr::LoadShaderVarCollection(std::string_view fileName,
                                                                      ResourceCacheType cacheType) {
    VOR_HOOK(&ResourceMgr::LoadShaderVarCollection, this, fileName, cacheType);
    return LoadAsset<engine::ShaderVariantCollection>(fileName, cacheType);
}

bool ResourceMgr::LoadShaderVarCollectionAsync(
    std::string_view fileName, std::function<void(float, bool, engine::ShaderVariantCollection*)> onProcess,
    ResourceCacheType cacheType, int priority) {
    VOR_HOOK(&ResourceMgr::LoadShaderVarCollectionAsync, this, fileName, onProcess, cacheType, priority);
    return LoadAssetAsync<engine::ShaderVariantCollection>(fileName, std::move(onProcess), cacheType, priority);
}

bool ResourceMgr::LoadPrefabAsync(std::string_view fileName,
                                  std::function<void(float, bool, engine::Prefab*)> onProcess,
                                  ResourceCacheType cacheType, int priority) {
    VOR_HOOK(&ResourceMgr::LoadPrefabAsync, this, fileName, onProcess, cacheType, priority);
    // With rctRefAdd the caller owns one reference on the template and must give it back;
    // CreateGameObjectAsync does so through DestroyObject.
    return LoadAssetAsync<engine::Prefab>(fileName, std::move(onProcess), cacheType, priority);
}

std::vector<engine::Object*> ResourceMgr::LoadSprites(std::string_view fileName) {
    VOR_HOOK(&ResourceMgr::LoadSprites, this, fileName);
    std::vector<engine::Object*> sprites = m_AssetLoader->LoadSprites(fileName);
    // An empty list is the only sign that the bundle back end has no sprites. Lists are not
    // merged: one sprite from the bundle is enough to keep the packaged back end out.
    return sprites.empty() ? m_ResLoader->LoadSprites(fileName) : sprites;
}

bool ResourceMgr::LoadSpritesAsync(std::string_view fileName, IResourceLoader::OnSprites onProcess, int priority) {
    VOR_HOOK(&ResourceMgr::LoadSpritesAsync, this, fileName, onProcess, priority);
    // onProcess is passed without a move here, because the fallback below still needs it when the
    // bundle back end refuses. Only the last use may move it.
    if (m_AssetLoader->LoadSpritesAsync(fileName, onProcess, priority)) {
        return true;
    }
    return m_ResLoader->LoadSpritesAsync(fileName, std::move(onProcess), priority);
}

void ResourceMgr::DestroySprites(const std::vector<engine::Object*>* sprites, bool isUnloadAsset) {
    VOR_HOOK(&ResourceMgr::DestroySprites, this, sprites, isUnloadAsset);
    // Each sprite gives back its own reference, so the whole list from a sprite load has to come
    // through here. Releasing three of four sprites leaves one reference on the texture's entry.
    DestroyObjects(sprites, isUnloadAsset);
}

bool ResourceMgr::CreateGameObjectAsync(std::string_view fileName, OnInstance onProcess, int priority) {
    // CreateGameObjectAsync is overloaded, so the hook must spell out the member type to pick the
    // right address. The other overload does the same with its extra float.
    VOR_HOOK_AS(bool(ResourceMgr::*)(std::string_view, OnInstance, int), &ResourceMgr::CreateGameObjectAsync, this,
                fileName, onProcess, priority);
    // -1.0f is the same default that the synchronous CreateGameObject and InstantiateGameObj use
    // for delayDestroyTime.
    return CreateGameObjectAsync(fileName, -1.0f, std::move(onProcess), priority);
}

bool ResourceMgr::CreateGameObjectAsync(std::string_view fileName, float delayDestroyTime, OnInstance onProcess,
                                        int priority) {
    VOR_HOOK_AS(bool(ResourceMgr::*)(std::string_view, float, OnInstance, int), &ResourceMgr::CreateGameObjectAsync,
                this, fileName, delayDestroyTime, onProcess, priority);
    // Runs for each report of the prefab load, so instance stays null on progress calls and is
    // filled only on the done call. The lambda captures this and may run after the function has
    // returned, so the manager has to outlive the request.
    auto finish = [this, delayDestroyTime, onProcess = std::move(onProcess)](float p, bool done,
                                                                             engine::Prefab* prefab) {
        engine::GameObject* instance = nullptr;
        // A load can end without a live prefab. Nothing is instantiated or released then, and the
        // caller still gets its done call with a null instance.
        if (done && engine::Ref<engine::Prefab>(prefab)) {
            // The marker goes onto the template before it is cloned, so that the new instance
            // carries it too.
            AddResInstDestroyToPrefab(prefab);
            instance = InstantiateGameObj(prefab, delayDestroyTime);
            // Has to follow the instantiation. Counting this load alone, the entry goes from 1 to
            // 2 when the instance takes its reference and back to 1 here; releasing first would
            // let it touch 0 in between.
            DestroyObject(prefab, false); // the instance holds the template's reference now
        }
        if (onProcess) {
            onProcess(p, done, instance);
        }
    };
    // False doesn't prove that onProcess stayed silent: the packaged back end can report a done
    // call with null and still answer false. A caller that handles failure in both places would
    // handle it twice.
    return LoadPrefabAsync(fileName, std::move(finish), ResourceCacheType::rctRefAdd, priority);
}

// The Ref is taken by value, so it lives in the coroutine's own frame across the wait and can
// still tell whether the object is alive. A raw pointer could not.
Routine ResourceMgr::EndFrameABUnloadFalse(engine::Ref<engine::Object> obj, bool unMySelf) {
    if (!obj) {
        co_return;
    }
    co_yield m_EndFrame;
    // Tested again because the object may have been destroyed during the rest of the frame, after
    // the first test passed.
    if (obj) {
        ABUnloadFalse(obj.get(), unMySelf);
    }
}

Routine ResourceMgr::AudioClipABUnloadFalse(engine::Ref<engine::AudioClip> clip) {
    // The loop condition is evaluated after every wait, so a clip destroyed in the meantime ends
    // the routine without a release.
    while (clip) {
        const engine::AudioDataLoadState state = clip->loadState;
        // Unloaded counts as not ready, just like Loading: a clip whose data load hasn't started
        // yet keeps the routine waiting. Any other state, a failed load included, goes on to the
        // release.
        if (state != engine::AudioDataLoadState::Unloaded && state != engine::AudioDataLoadState::Loading) {
            ABUnloadFalse(clip.get(), true);
            co_return;
        }
        co_yield nullptr;
    }
}

void ResourceMgr::CoroutineEndFrameABUnloadFalse(engine::Object* obj, engine::MonoBehaviour* parent, bool unMySelf) {
    VOR_HOOK(&ResourceMgr::CoroutineEndFrameABUnloadFalse, this, obj, parent, unMySelf);
    // Both raw pointers are tested through Ref, which also rejects an engine object that has
    // already been destroyed.
    if (!engine::Ref<engine::Object>(obj) || !engine::Ref<engine::MonoBehaviour>(parent)) {
        return;
    }
    // The routine belongs to parent, so the release depends on that component staying around long
    // enough to run it.
    HostCoroutineManager::StartCoroutine(parent, EndFrameABUnloadFalse(obj, unMySelf));
}

void ResourceMgr::CoroutneAudioClipABUnloadFalse(engine::AudioClip* clip, engine::MonoBehaviour* parent) {
    VOR_HOOK(&ResourceMgr::CoroutneAudioClipABUnloadFalse, this, clip, parent);
    if (!engine::Ref<engine::AudioClip>(clip) || !engine::Ref<engine::MonoBehaviour>(parent)) {
        return;
    }
    HostCoroutineManager::StartCoroutine(parent, AudioClipABUnloadFalse(clip));
}

bool ResourceMgr::PreLoadAndBuildAssetBundleShaders(std::string_view abFileName, std::function<void()> onEnd,
                                                    int priority) {
    VOR_HOOK(&ResourceMgr::PreLoadAndBuildAssetBundleShaders, this, abFileName, onEnd, priority);
    // The address of a typeid result may be kept by the preload, since type_info objects last
    // until the program ends.
    return PreLoadAssetBundle(
        abFileName, &typeid(engine::Shader),
        [onEnd = std::move(onEnd)] {
            // Comes before onEnd, so the caller can draw with the new shaders as soon as it is
            // told. The warm-up covers all loaded shaders, so its cost grows with what is already
            // in memory.
            engine::Shader::WarmupAllShaders();
            if (onEnd) {
                onEnd();
            }
        },
        priority);
}

} // namespace vor
