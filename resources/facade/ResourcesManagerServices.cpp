/*
 * Turns asset requests into ready results: window instances, pooled model copies, and materials or
 * sprites placed on objects. The window, model, shader and setter methods wrap a callback in a
 * lambda for LoadOriginal, which may run it at once from a pool or later from the pump, so a
 * lambda that needs a name owns a copy. Pool, scene and bundle calls skip that queue and go to the
 * managers and loaders directly. The setters also record each loaded asset through UIResLoader,
 * under the same object and slot that the matching clear method uses.
 */
#include "resources/facade/ResourcesManager.h"

#include <algorithm>
#include <cctype>

#include "core/time/CoroutineManager.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "resources/AssetLoader.h"
#include "resources/ResourceMgr.h"
#include "resources/ResourcesLoader.h"
#include "resources/WidgetResLoader.h"
#include "resources/facade/PlayerDALFlags.h"
#include "resources/pools/PoolManager.h"

// The façade's services for windows, models, pools, scenes, shaders and teardown, and its
// setters that put loaded assets on objects.

namespace vor {
namespace {

// Path of the child whose material a planet model swaps; loading and destroying must name the same
// child.
constexpr std::string_view kPlanetLod = "Normal/Planet_LOD";

PoolManager& Pools() {
    return *PoolManager::Instance();
}

} // namespace

// ---- windows ----

void ResourcesManager::LoadUI(std::string_view fileName, bool /*isAsync*/, OnGameObject callBack) {
    VOR_HOOK_AS(void(ResourcesManager::*)(std::string_view, bool, OnGameObject), &ResourcesManager::LoadUI, this,
                fileName, false, callBack);
    // Every window of the shell opens synchronously through this form.
    const std::string name(fileName);
    // The load itself is synchronous, but the request still waits in the queue until LoadedCB
    // starts it, so callBack runs from the pump and not inside this call. An empty name ends at
    // once in the error below.
    LoadOriginal<engine::GameObject>(
        AssetType::AT_Ui, fileName,
        [name, callBack = std::move(callBack)](engine::Object* obj, const LoadParams&) {
            auto* prefab = dynamic_cast<engine::Prefab*>(obj);
            if (prefab == nullptr) {
                log::Error("limit is null." + name);
                return;
            }
            // The instance is made first, because the prefab is still needed for the copying; only
            // then is the reference added by the load given back.
            engine::GameObject* instance = ResourceMgr::Instance().InstantiateGameObj(prefab);
            ResourceMgr::Instance().DestroyObject(prefab, false); // the request's own reference
            if (callBack) {
                callBack(instance);
            }
        },
        {}, eResourceType::None, false, {});
}

void ResourcesManager::LoadUI(std::string_view fileName, bool isAsync, lua::Function luaFunc) {
    VOR_HOOK_AS(void(ResourcesManager::*)(std::string_view, bool, lua::Function), &ResourcesManager::LoadUI, this,
                fileName, isAsync, luaFunc);
    // Kept as a string because the view may be gone by the time the pump runs the lambda.
    const std::string name(fileName);
    LoadOriginal<engine::GameObject>(
        AssetType::AT_Ui, fileName,
        [this, name, luaFunc = std::move(luaFunc)](engine::Object* obj, const LoadParams&) {
            auto* prefab = dynamic_cast<engine::Prefab*>(obj);
            if (prefab == nullptr) {
                log::Error("limit is null." + name);
                return;
            }
            engine::GameObject* instance = ResourceMgr::Instance().InstantiateGameObj(prefab);
            ResourceMgr::Instance().DestroyObject(prefab, false);
            // The Lua function goes through the lambda, not through LoadOriginal's own luaFunc
            // argument, since that one would receive the prefab instead of the instance.
            if (luaFunc) {
                luaFunc.Call({LuaValue(instance)});
            }
        },
        {}, eResourceType::None, isAsync, {});
}

// Counterpart of LoadUI: it takes the instance that LoadUI made, not the prefab. Null is ignored.
void ResourcesManager::DeleteUI(engine::GameObject* go) {
    VOR_HOOK(&ResourcesManager::DeleteUI, this, go);
    if (go != nullptr) {
        ResourceMgr::Instance().DestroyInstGameObj(go, false);
    }
}

// ---- models ----

void ResourcesManager::SpawnModel(const std::string& fileName, engine::Object* obj, const lua::Function& luaFunc) {
    VOR_HOOK(&ResourcesManager::SpawnModel, this, fileName, obj, luaFunc);
    // obj only tells whether the load worked; the copy itself comes from the pool. A failed load
    // ends here and luaFunc is not called.
    if (obj == nullptr) {
        return;
    }
    // The path and Global must match what Finish gave CreatePool, as they pick the pool. The copy
    // is requested inactive, which leaves activation to the receiver.
    engine::GameObject* copy = Pools().CreateSpawn(fileName, false, eResourceType::Global, true, nullptr);
    if (copy != nullptr && luaFunc) {
        luaFunc.Call({LuaValue(copy)});
    }
}

// If a Global pool for fileName exists already, luaFunc is called before this method returns;
// otherwise it is called from the merge step. Requests for one path share a load, but each makes
// its own CreateSpawn call.
void ResourcesManager::LoadModel(std::string_view fileName, bool isAsync, lua::Function luaFunc) {
    VOR_HOOK(&ResourcesManager::LoadModel, this, fileName, isAsync, luaFunc);
    const std::string name(fileName);
    LoadOriginal<engine::GameObject>(AssetType::AT_Prefab, fileName,
                                     [this, name, luaFunc = std::move(luaFunc)](
                                         engine::Object* obj, const LoadParams&) { SpawnModel(name, obj, luaFunc); },
                                     {}, eResourceType::Global, isAsync, {});
}

void ResourcesManager::LoadModelAsy(std::string_view fileName, lua::Function luaFunc) {
    VOR_HOOK_AS(void(ResourcesManager::*)(std::string_view, lua::Function), &ResourcesManager::LoadModelAsy, this,
                fileName, luaFunc);
    LoadModel(fileName, false, std::move(luaFunc));
}

void ResourcesManager::LoadModelAsy(std::string_view fileName, std::vector<OnObjectCB> callBacks) {
    VOR_HOOK_AS(void(ResourcesManager::*)(std::string_view, std::vector<OnObjectCB>), &ResourcesManager::LoadModelAsy,
                this, fileName, callBacks);
    const std::string name(fileName);
    LoadOriginal<engine::GameObject>(AssetType::AT_Model, fileName,
                                     [name, callBacks = std::move(callBacks)](engine::Object*, const LoadParams&) {
                                         // One copy is spawned and shared by all the callbacks in
                                         // the list. The loaded object is not examined, so the
                                         // callbacks also run after a failed load and must accept
                                         // a null copy.
                                         engine::GameObject* copy =
                                             Pools().CreateSpawn(name, false, eResourceType::Global, true, nullptr);
                                         for (const OnObjectCB& cb : callBacks) {
                                             if (cb) {
                                                 cb(copy);
                                             }
                                         }
                                     },
                                     {}, eResourceType::Global, false, {});
}

void ResourcesManager::LoadPlanetModelAsy(std::string_view fileName, bool isLod, std::string_view matRes,
                                          lua::Function luaFunc) {
    VOR_HOOK(&ResourcesManager::LoadPlanetModelAsy, this, fileName, isLod, matRes, luaFunc);
    const std::string name(fileName);
    const std::string mat(matRes);
    LoadOriginal<engine::GameObject>(
        AssetType::AT_Prefab, fileName,
        [this, name, isLod, mat, luaFunc = std::move(luaFunc)](engine::Object* obj, const LoadParams&) {
            if (obj == nullptr) {
                return;
            }
            engine::GameObject* copy = Pools().CreateSpawn(name, false, eResourceType::Global, true, nullptr);
            if (copy == nullptr) {
                return;
            }
            // With isLod set, the prefab's own material stays on the child. Otherwise matRes
            // replaces it, and an empty matRes clears it. SetRenderMaterial queues a load of its
            // own when the material is not yet in place, so luaFunc below can receive the copy
            // before the material arrives.
            if (!isLod) {
                if (engine::Transform* lod = copy->transform()->Find(kPlanetLod)) {
                    SetRenderMaterial(mat, lod->gameObject(), false);
                }
            }
            if (luaFunc) {
                luaFunc.Call({LuaValue(copy)});
            }
        },
        {}, eResourceType::Global, false, {});
}

void ResourcesManager::DestroyPlanetModel(std::string_view fileName, std::string_view matRes, engine::GameObject* go) {
    VOR_HOOK(&ResourcesManager::DestroyPlanetModel, this, fileName, matRes, go);
    if (fileName.empty() || !engine::Ref<engine::GameObject>(go)) {
        return;
    }
    // The child is changed while go still belongs to the caller; the DestroyGameObject call after
    // it hands go to the pool. An empty matRes takes the material off.
    if (engine::Transform* lod = go->transform()->Find(kPlanetLod)) {
        SetRenderMaterial(matRes, lod->gameObject(), false);
    }
    DestroyGameObject(fileName, eResourceType::Global, go, true);
}

// Keeps an empty name or an object that no longer exists away from the pool; DestroyGameObject
// itself makes no such check. The pool is the Global one, so this suits models from LoadModel and
// its siblings, not copies made under another resource type.
void ResourcesManager::DestroyModel(std::string_view fileName, engine::GameObject* go) {
    VOR_HOOK(&ResourcesManager::DestroyModel, this, fileName, go);
    if (!fileName.empty() && engine::Ref<engine::GameObject>(go)) {
        DestroyGameObject(fileName, eResourceType::Global, go, true);
    }
}

void ResourcesManager::DestroyModelNotDespawn(std::string_view fileName, engine::GameObject* go) {
    VOR_HOOK(&ResourcesManager::DestroyModelNotDespawn, this, fileName, go);
    if (!fileName.empty() && engine::Ref<engine::GameObject>(go)) {
        DestroyGameObject(fileName, eResourceType::Global, go, false);
    }
}

// Works from an existing Global pool and does not load: without one nothing is created. The new
// object is not returned.
void ResourcesManager::CreateModel(std::string_view fileName, bool isActive) {
    VOR_HOOK(&ResourcesManager::CreateModel, this, fileName, isActive);
    CreateGameObject(fileName, isActive, eResourceType::Global);
}

// ---- pools ----

engine::GameObject* ResourcesManager::CreateGameObject(std::string_view path, bool isActive,
                                                       eResourceType resourceType) {
    VOR_HOOK(&ResourcesManager::CreateGameObject, this, path, isActive, resourceType);
    // Never starts a load. The pool must exist, as it does once a prefab load for the same path
    // and resource type has finished; until then the caller gets null.
    if (path.empty() || !Pools().IsExsitPool(path, resourceType)) {
        return nullptr;
    }
    return Pools().CreateSpawn(path, isActive, resourceType, true, nullptr);
}

engine::GameObject* ResourcesManager::CreateGameObjectTest(int32_t buffId, std::string_view path, bool isActive,
                                                           eResourceType resourceType) {
    VOR_HOOK(&ResourcesManager::CreateGameObjectTest, this, buffId, path, isActive, resourceType);
    // Extra log lines for one fixed buffId; the result is the same as from CreateGameObject for
    // every id. The pool is asked even for an empty path, so that the line can show both tests:
    // "False True" means a path was given but has no pool.
    if (buffId == 2040015) {
        const bool empty = path.empty();
        const bool missing = !Pools().IsExsitPool(path, resourceType);
        log::Error(std::string("CreateGameObjectTest:00000000000000000000000:") + (empty ? "True" : "False") + " " +
                   (missing ? "True" : "False"));
        if (empty || missing) {
            log::Error("CreateGameObjectTest:11111111111111111111111:");
        }
    }
    return CreateGameObject(path, isActive, resourceType);
}

void ResourcesManager::PreCreateGameObjects(std::string_view path, int32_t count, bool isActive,
                                            eResourceType resourceType) {
    VOR_HOOK(&ResourcesManager::PreCreateGameObjects, this, path, count, isActive, resourceType);
    // Without an existing pool the call has no effect and is not remembered, so it belongs after
    // the load has finished.
    if (!path.empty() && Pools().IsExsitPool(path, resourceType)) {
        Pools().FullSpawn(path, count, isActive, resourceType);
    }
}

void ResourcesManager::DestroyGameObject(std::string_view path, eResourceType resourceType, engine::GameObject* obj,
                                         bool isDespawn) {
    VOR_HOOK(&ResourcesManager::DestroyGameObject, this, path, resourceType, obj, isDespawn);
    // The path and resource type must be the ones the object was spawned with, as they pick the
    // pool. obj is passed on without a check.
    Pools().DestroySpawn(path, resourceType, obj, isDespawn);
}

void ResourcesManager::DestroyGameObjectDelay(std::string_view path, eResourceType resourceType,
                                              engine::GameObject* obj, float delayTime, bool isDespawn) {
    VOR_HOOK(&ResourcesManager::DestroyGameObjectDelay, this, path, resourceType, obj, delayTime, isDespawn);
    Pools().DestroySpawnDelay(path, resourceType, obj, delayTime, isDespawn);
}

bool ResourcesManager::IsExistOriginal(std::string_view path, eResourceType resourceType) const {
    VOR_HOOK(&ResourcesManager::IsExistOriginal, this, path, resourceType);
    // Asks for the original itself rather than for the pool, so a pool whose original is null
    // counts as not existing.
    return Pools().GetOriginal(path, resourceType) != nullptr;
}

void ResourcesManager::SetPoolLimitTime(std::string_view path, float time, eResourceType resourceType) {
    VOR_HOOK(&ResourcesManager::SetPoolLimitTime, this, path, time, resourceType);
    Pools().SetPoolLimitTime(path, time, resourceType);
}

void ResourcesManager::SetPoolRecycle(bool result) {
    VOR_HOOK(&ResourcesManager::SetPoolRecycle, this, result);
    Pools().SetPoolRecycle(result);
}

void ResourcesManager::SetPoolRecycleDespawn(bool result) {
    VOR_HOOK(&ResourcesManager::SetPoolRecycleDespawn, this, result);
    Pools().SetPoolRecycleDespawn(result);
}

// ---- scenes ----

void ResourcesManager::LoadSceneAsyn(std::string_view sceneName, bool isAdd, SceneProcess onProcess,
                                     bool isLoadedActive) {
    VOR_HOOK(&ResourcesManager::LoadSceneAsyn, this, sceneName, isAdd, onProcess, isLoadedActive);
    ResourceMgr::Instance().LoadSceneAsync(sceneName, isAdd, std::move(onProcess), isLoadedActive, 1);
}

bool ResourcesManager::DoLoadSceneAsync(std::string_view sceneName, bool isAdd, SceneProcess onProcess,
                                        bool isLoadedActive, int priority) {
    VOR_HOOK(&ResourcesManager::DoLoadSceneAsync, this, sceneName, isAdd, onProcess, isLoadedActive, priority);
    return ResourceMgr::StartSceneLoad(sceneName, isAdd, onProcess, isLoadedActive, priority);
}

bool ResourcesManager::LoadScene(std::string_view sceneName, bool isAdd, bool /*isLoadedActive*/) {
    VOR_HOOK(&ResourcesManager::LoadScene, this, sceneName, isAdd, false);
    // The bundle loader is asked first, and the packaged loader only when it declines. Both come
    // before SceneManager::LoadScene so that the scene's data can be ready when the engine opens
    // it.
    if (!assetLoader->OnSceneLoad(sceneName)) {
        resLoader->OnSceneLoad(sceneName);
    }
    engine::SceneManager::LoadScene(sceneName, isAdd ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single);
    return true;
}

void ResourcesManager::CloseSceneAsyn(std::string_view sceneName, SceneProcess onProcess) {
    VOR_HOOK(&ResourcesManager::CloseSceneAsyn, this, sceneName, onProcess);
    // With no scene to close, onProcess is still called once with null so that a waiting caller
    // can go on; handlers must therefore accept a null operation.
    if (sceneName.empty()) {
        if (onProcess) {
            onProcess(nullptr);
        }
        return;
    }
    if (!assetLoader->OnSceneClose(sceneName)) {
        resLoader->OnSceneClose(sceneName);
    }
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::UnloadSceneAsync(sceneName);
    if (onProcess) {
        onProcess(op);
    }
}

// ---- shaders and bundles ----

bool ResourcesManager::PreLoadAndBuildAssetBundleShaders(std::string_view abFileName, std::function<void()> onEnd,
                                                         int priority) {
    VOR_HOOK(&ResourcesManager::PreLoadAndBuildAssetBundleShaders, this, abFileName, onEnd, priority);
    // Bundle names are lowered here, as GetRealPath does for bundle paths: "UI/Shaders" becomes
    // "ui/shaders". The cast to unsigned char in the lambda matters because std::tolower is
    // undefined for most negative values.
    std::string name(abFileName);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Without an asset loader the result is false and onEnd is dropped without being called.
    return assetLoader != nullptr &&
           assetLoader->PreloadAllType(name, &typeid(engine::Shader), std::move(onEnd), priority);
}

bool ResourcesManager::PreLoadAndBuildAssetBundleShadersAsync(std::string_view abFileName, std::function<void()> onEnd,
                                                              int priority) {
    VOR_HOOK(&ResourcesManager::PreLoadAndBuildAssetBundleShadersAsync, this, abFileName, onEnd, priority);
    std::string name(abFileName);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return assetLoader != nullptr &&
           assetLoader->PreloadAllTypeAsync(name, &typeid(engine::Shader), std::move(onEnd), priority);
}

bool ResourcesManager::PreLoadAssetBundle(std::string_view abFileName, const std::type_info* type,
                                          std::function<void()> onEnd, int priority) {
    VOR_HOOK(&ResourcesManager::PreLoadAssetBundle, this, abFileName, type, onEnd, priority);
    // The tests stop at the first failure, so a null type returns false without calling onEnd. The
    // name goes on in its given case, unlike in the shader methods.
    return type != nullptr && assetLoader != nullptr &&
           assetLoader->PreloadAllType(abFileName, type, std::move(onEnd), priority);
}

bool ResourcesManager::PreLoadAssetBundleAsync(std::string_view abFileName, const std::type_info* type,
                                               std::function<void()> onEnd, int priority) {
    VOR_HOOK(&ResourcesManager::PreLoadAssetBundleAsync, this, abFileName, type, onEnd, priority);
    return type != nullptr && assetLoader != nullptr &&
           assetLoader->PreloadAllTypeAsync(abFileName, type, std::move(onEnd), priority);
}

void ResourcesManager::LoadShaderAsy(std::string_view fileName, lua::Function luaFunc) {
    VOR_HOOK(&ResourcesManager::LoadShaderAsy, this, fileName, luaFunc);
    LoadOriginal<engine::Shader>(AssetType::AT_Shader, fileName,
                                 [luaFunc = std::move(luaFunc)](engine::Object* obj, const LoadParams&) {
                                     // The Lua function is called only with a shader: a failed
                                     // load stays silent. Passed as LoadOriginal's own luaFunc it
                                     // would be called with nil instead.
                                     if (obj != nullptr && luaFunc) {
                                         luaFunc.Call({LuaValue(obj)});
                                     }
                                 },
                                 {}, eResourceType::Global, false, {});
}

engine::ScriptableObject* ResourcesManager::LoadScriptableObject(std::string_view fileName,
                                                                 ResourceCacheType cacheType) {
    VOR_HOOK(&ResourcesManager::LoadScriptableObject, this, fileName, cacheType);
    // Runs at once, outside the queue and its load limit. The name reaches both loaders unchanged,
    // without GetRealPath's prefix, suffix or folder.
    if (engine::ScriptableObject* data = assetLoader->LoadScriptableObject(fileName, cacheType)) {
        return data;
    }
    return resLoader->LoadScriptableObject(fileName, cacheType);
}

// ---- configuration and teardown ----

void ResourcesManager::LoadConfigs(std::function<void(bool)> OnFinish) {
    VOR_HOOK(&ResourcesManager::LoadConfigs, this, OnFinish);
    if (assetLoader != nullptr) {
        CoroutineManager::Instance().StartCoroutine(assetLoader->LoadConfigs(std::move(OnFinish)));
    }
}

void ResourcesManager::ClearAssetAndShaderMap() {
    VOR_HOOK(&ResourcesManager::ClearAssetAndShaderMap, this);
    assetLoader->ClearAssetAndShaderMap();
}

void ResourcesManager::UnloadUnUsed() {
    VOR_HOOK(&ResourcesManager::UnloadUnUsed, this);
    ResourceMgr::Instance().UnloadUnUsed();
}

void ResourcesManager::OnAppExit(bool isUnloadTrue) {
    VOR_HOOK(&ResourcesManager::OnAppExit, this, isUnloadTrue);
    ResourceMgr::Instance().OnAppExit(isUnloadTrue); // the same four steps; the load queue stays
}

void ResourcesManager::AutoUpdateClear() {
    VOR_HOOK(&ResourcesManager::AutoUpdateClear, this);
    OnAppExit(false);
    UnloadUnUsed();
}

void ResourcesManager::LoadTempleteFinish(int32_t /*flag*/) {
    VOR_HOOK(&ResourcesManager::LoadTempleteFinish, this, 0);
    // flag plays no part. A call made while no player exists is not remembered, so the signal
    // counts only after login has set hasPlayer.
    if (PlayerDALFlags::hasPlayer) {
        PlayerDALFlags::TempleteFinish = true;
    }
}

// ---- setters ----

WidgetResLoader* ResourcesManager::UIResLoader() {
    VOR_HOOK(&ResourcesManager::UIResLoader, this);
    // Built at first use, and again if the reference has become empty. The returned pointer is
    // borrowed: the component lives on the holder object, so callers must not delete it.
    if (!m_uiLoader) {
        // On an object of its own that outlives scene changes; the engine owns components.
        engine::GameObject* holder = engine::GameObject::Create("_ResourcesManagerLoader");
        engine::Object::DontDestroyOnLoad(holder);
        m_uiLoader = holder->AddComponent<WidgetResLoader>();
    }
    return m_uiLoader.get();
}

namespace {
// The slot of an asset type: (class, slot name), or no class.
std::pair<const std::type_info*, std::string_view> SlotOf(AssetType assetType) {
    switch (assetType) {
    // Both texture types share one slot, so on the same object they stand for the same record:
    // what was recorded as AT_Texture2D can be cleared as AT_Texture.
    case AssetType::AT_Texture:
    case AssetType::AT_Texture2D:
        return {&typeid(engine::Texture), BaseResLoader::_cMainTex};
    case AssetType::AT_Material:
        return {&typeid(engine::Material), BaseResLoader::_cMainMat};
    default:
        // Other asset types have no slot, and the null class makes SetResources and ClearResources
        // do nothing.
        return {nullptr, {}};
    }
}
} // namespace

void ResourcesManager::SetResources(engine::Object* obj, engine::Object* target, AssetType assetType) {
    VOR_HOOK(&ResourcesManager::SetResources, this, obj, target, assetType);
    auto [kind, slot] = SlotOf(assetType);
    if (kind != nullptr) {
        UIResLoader()->SetResource(obj, target, kind, slot, "");
    }
}

void ResourcesManager::ClearResources(engine::Object* obj, AssetType assetType) {
    VOR_HOOK(&ResourcesManager::ClearResources, this, obj, assetType);
    auto [kind, slot] = SlotOf(assetType);
    if (obj != nullptr && kind != nullptr) {
        UIResLoader()->ClearResource(obj, kind, slot);
    }
}

void ResourcesManager::SetRenderMaterial(std::string_view fileName, engine::GameObject* go, bool isCreate) {
    VOR_HOOK(&ResourcesManager::SetRenderMaterial, this, fileName, go, isCreate);
    if (!engine::Ref<engine::GameObject>(go) || go->GetComponent<engine::MeshRenderer>() == nullptr) {
        return;
    }
    if (fileName.empty()) {
        ClearRenderMaterial(go);
        return;
    }
    // Avoids a second load when the record for go already answers to fileName. An empty name was
    // dealt with above, so it does not reach this check.
    if (UIResLoader()->CheckMaterialResource(go, fileName)) {
        return;
    }
    // The answer may come frames later, when go no longer exists; the Ref lets the lambda test for
    // that, which a raw pointer could not.
    engine::Ref<engine::GameObject> target(go);
    LoadOriginal<engine::Material>(AssetType::AT_Material, fileName,
                                   [this, target, isCreate](engine::Object* obj, const LoadParams&) {
                                       auto* loaded = dynamic_cast<engine::Material*>(obj);
                                       if (loaded == nullptr) {
                                           return;
                                       }
                                       engine::Material* material = loaded;
                                       // With isCreate the renderer gets a copy of its own, so
                                       // values set on it do not reach the loaded material;
                                       // without it the loaded material itself is used and
                                       // recorded.
                                       if (isCreate) {
                                           // The copy belongs to the record; the load's reference goes back now.
                                           material =
                                               engine::Object::Adopt(std::make_unique<engine::Material>(*loaded));
                                           ResourceMgr::Instance().DestroyObject(loaded, false);
                                       }
                                       SetResources(target.get(), material, AssetType::AT_Material);
                                       if (target) {
                                           if (auto* renderer = target->GetComponent<engine::MeshRenderer>()) {
                                               renderer->SetMaterial(material);
                                           }
                                       }
                                   },
                                   {}, eResourceType::Global, false, {});
}

void ResourcesManager::ClearRenderMaterial(engine::GameObject* go) {
    VOR_HOOK(&ResourcesManager::ClearRenderMaterial, this, go);
    if (!engine::Ref<engine::GameObject>(go)) {
        return;
    }
    // The record is looked up by go and the material slot, the same pair that SetRenderMaterial
    // uses. The renderer then lets go of its pointer as well, so it does not keep using a released
    // material.
    if (auto* renderer = go->GetComponent<engine::MeshRenderer>()) {
        ClearResources(go, AssetType::AT_Material);
        renderer->SetMaterial(nullptr);
    }
}

void ResourcesManager::SetSpriteRenderer(std::string_view fileName, engine::GameObject* go) {
    VOR_HOOK(&ResourcesManager::SetSpriteRenderer, this, fileName, go);
    if (!engine::Ref<engine::GameObject>(go) || go->GetComponent<engine::SpriteRenderer>() == nullptr) {
        return;
    }
    if (fileName.empty()) {
        ClearSpriteRenderer(go);
        return;
    }
    engine::Ref<engine::GameObject> target(go);
    LoadOriginal<engine::Texture2D>(AssetType::AT_Texture2D, fileName,
                                    [this, target](engine::Object* obj, const LoadParams&) {
                                        auto* texture = dynamic_cast<engine::Texture*>(obj);
                                        if (texture == nullptr) {
                                            return;
                                        }
                                        engine::SpriteRenderer* renderer =
                                            target ? target->GetComponent<engine::SpriteRenderer>() : nullptr;
                                        // Recorded under the renderer, not under the game object
                                        // as materials are, so ClearSpriteRenderer must pass the
                                        // renderer too.
                                        SetResources(renderer, texture, AssetType::AT_Texture);
                                        if (renderer != nullptr) {
                                            // The sprite covers the whole texture with its pivot
                                            // in the middle: a texture of 256 by 128 gives the
                                            // rectangle (0, 0, 256, 128) and a pivot at pixel
                                            // (128, 64).
                                            const engine::Rect whole(0.0f, 0.0f, static_cast<float>(texture->width),
                                                                     static_cast<float>(texture->height));
                                            renderer->SetSprite(engine::Object::Adopt(std::make_unique<engine::Sprite>(
                                                texture->name(), texture, whole, engine::Vector2(0.5f, 0.5f))));
                                        }
                                    },
                                    {}, eResourceType::Global, false, {});
}

void ResourcesManager::ClearSpriteRenderer(engine::GameObject* go) {
    VOR_HOOK(&ResourcesManager::ClearSpriteRenderer, this, go);
    if (!engine::Ref<engine::GameObject>(go)) {
        return;
    }
    // The sprite is taken off in the same call as its texture's record, since it was built on that
    // texture and would otherwise go on pointing at it.
    if (auto* renderer = go->GetComponent<engine::SpriteRenderer>()) {
        ClearResources(renderer, AssetType::AT_Texture);
        renderer->SetSprite(nullptr);
    }
}

} // namespace vor
