/*
 * Turns file names into assets, game objects and scenes, and later takes them back. Typed loads go
 * through LoadAsset, and scene calls ask the bundle loader first and the packaged loader second.
 * Each instance made here is registered with AssetCacheManager and later reported gone by its
 * instance id, so creation and destruction have to stay paired. The release half lowers cache
 * reference counts and, for bundles, walks the dependency records to give back what they hold. The
 * two loaders, the set of marked prefabs and the running sweep for unused assets are the state
 * kept between calls.
 */
#include "resources/ResourceMgr.h"

#include "core/lifecycle/ObjectDestroyer.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/rendering/Sprite.h"
#include "platform/engine/rendering/Texture.h"
#include "platform/hook/Hook.h"
#include "resources/AssetBundleCache.h"
#include "resources/AssetCacheManager.h"
#include "resources/ResInstDestroy.h"
#include "resources/async/AsyncOperationMgr.h"
#include "resources/common/LogMgr.h"

namespace vor {

// Both loaders exist before the body runs. The installed function looks the manager up through
// Instance() when it is called and passes false, so destroying through ObjectDestroyer does not
// ask for the asset itself to be unloaded.
ResourceMgr::ResourceMgr()
    : m_ResLoader(std::make_unique<ResourcesLoader>()), m_AssetLoader(std::make_unique<AssetLoader>()) {
    ObjectDestroyer::Set([](engine::GameObject* go) { ResourceMgr::Instance().DestroyObject(go, false); });
    // The packaged back end reads the installed data unless a root was named already.
    if (engine::Resources::root().empty()) {
        engine::Resources::SetRoot(engine::Application::dataPath());
    }
}

// Removes the function set by the constructor, since it reaches the manager through Instance() and
// must not be called once the manager is gone.
ResourceMgr::~ResourceMgr() {
    ObjectDestroyer::Set(nullptr);
}

// ---- typed loads ----------------------------------------------------------------------

engine::Texture* ResourceMgr::LoadTexture(std::string_view fileName, ResourceCacheType cacheType) {
    VOR_HOOK(&ResourceMgr::LoadTexture, this, fileName, cacheType);
    return LoadAsset<engine::Texture>(fileName, cacheType);
}

std::optional<std::string> ResourceMgr::LoadText(std::string_view fileName, ResourceCacheType cacheType) {
    VOR_HOOK(&ResourceMgr::LoadText, this, fileName, cacheType);
    // A missing asset gives nullopt, which keeps it apart from an asset that was loaded with empty
    // text.
    if (auto* text = LoadAsset<engine::TextAsset>(fileName, cacheType)) {
        return text->text();
    }
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> ResourceMgr::LoadBytes(std::string_view fileName, ResourceCacheType cacheType) {
    VOR_HOOK(&ResourceMgr::LoadBytes, this, fileName, cacheType);
    if (auto* text = LoadAsset<engine::TextAsset>(fileName, cacheType)) {
        const auto bytes = text->bytes();
        // The bytes are copied out, so the caller's vector stays valid after the asset is
        // unloaded.
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }
    return std::nullopt;
}

bool ResourceMgr::LoadTextureAsync(std::string_view fileName,
                                   std::function<void(float, bool, engine::Texture*)> onProcess,
                                   ResourceCacheType cacheType, int priority) {
    VOR_HOOK(&ResourceMgr::LoadTextureAsync, this, fileName, onProcess, cacheType, priority);
    // The move has to stay after the hook line, which still uses onProcess.
    return LoadAssetAsync<engine::Texture>(fileName, std::move(onProcess), cacheType, priority);
}

bool ResourceMgr::LoadTextAsync(std::string_view fileName,
                                std::function<void(float, bool, engine::TextAsset*)> onProcess,
                                ResourceCacheType cacheType, int priority) {
    VOR_HOOK(&ResourceMgr::LoadTextAsync, this, fileName, onProcess, cacheType, priority);
    return LoadAssetAsync<engine::TextAsset>(fileName, std::move(onProcess), cacheType, priority);
}

// ---- templates and instances ----------------------------------------------------------

engine::Prefab* ResourceMgr::LoadPrefab(std::string_view fileName, ResourceCacheType cacheType) {
    VOR_HOOK(&ResourceMgr::LoadPrefab, this, fileName, cacheType);
    return LoadAsset<engine::Prefab>(fileName, cacheType);
}

void ResourceMgr::AddResInstDestroyToPrefab(engine::Prefab* prefab) {
    VOR_HOOK(&ResourceMgr::AddResInstDestroyToPrefab, this, prefab);
    // The set remembers prefab ids, so a template gets its marker from here once however often it
    // is used. On a second call insert reports false and nothing is pushed. The null test must
    // come first because the id is read through the pointer.
    if (prefab == nullptr || !m_MarkedPrefabs.insert(prefab->GetInstanceID()).second) {
        return;
    }
    // The marker goes into the template's root, so instances made from it afterwards already carry
    // one.
    prefab->GetTemplate().root().components.push_back(engine::MakeComponent<ResInstDestroy>());
}

ResInstDestroy* ResourceMgr::AddResInstDestroyToGameObject(engine::GameObject* gameObject) {
    VOR_HOOK(&ResourceMgr::AddResInstDestroyToGameObject, gameObject);
    if (gameObject == nullptr) {
        return nullptr;
    }
    // Reuses the marker that came with the template. One is added only to objects whose template
    // was never marked, so a game object does not end up with two from this path.
    if (auto* marker = gameObject->GetComponent<ResInstDestroy>()) {
        return marker;
    }
    return gameObject->AddComponent<ResInstDestroy>();
}

engine::GameObject* ResourceMgr::InstantiateGameObj(engine::Prefab* orgObj, float delayDestroyTime) {
    // The name is overloaded, so the hook needs the exact member pointer type to pick one; a plain
    // &ResourceMgr::InstantiateGameObj would be ambiguous.
    VOR_HOOK_AS(engine::GameObject * (ResourceMgr::*)(engine::Prefab*, float), &ResourceMgr::InstantiateGameObj, this,
                orgObj, delayDestroyTime);
    if (!engine::Ref<engine::Prefab>(orgObj)) {
        return nullptr;
    }
    engine::GameObject* instance = engine::Object::Instantiate(orgObj->GetTemplate());
    if (!engine::Ref<engine::GameObject>(instance)) {
        return nullptr;
    }
    // Ties the instance to its template in the cache. The counterpart is _OnDestroyGameObject with
    // the instance id, reached from the destroy methods here and from ResInstDestroy::OnDestroy.
    AssetCacheManager::Instance()._OnCreateGameObject(instance, orgObj);
    // The delay has to be written before the marker's Start runs, because Start reads it once. For
    // example, 2.5 schedules destruction 2.5 seconds after Start, 0 schedules it with no delay,
    // and -1 leaves the instance alive until someone destroys it.
    AddResInstDestroyToGameObject(instance)->DelayDestroyTime = delayDestroyTime;
    instance->SetName(orgObj->name());
    return instance;
}

engine::GameObject* ResourceMgr::InstantiateGameObj(engine::Prefab* orgObj, const engine::Vector3& position,
                                                    const engine::Quaternion& rotation, float delayDestroyTime) {
    VOR_HOOK_AS(engine::GameObject *
                    (ResourceMgr::*)(engine::Prefab*, const engine::Vector3&, const engine::Quaternion&, float),
                &ResourceMgr::InstantiateGameObj, this, orgObj, position, rotation, delayDestroyTime);
    engine::GameObject* instance = InstantiateGameObj(orgObj, delayDestroyTime);
    if (instance != nullptr) {
        // The pose is applied after the instance is registered and named, and it replaces whatever
        // the template's root had.
        instance->transform()->SetPositionAndRotation(position, rotation);
    }
    return instance;
}

engine::GameObject* ResourceMgr::CreateGameObject(std::string_view fileName, float delayDestroyTime) {
    VOR_HOOK_AS(engine::GameObject * (ResourceMgr::*)(std::string_view, float), &ResourceMgr::CreateGameObject, this,
                fileName, delayDestroyTime);
    engine::Prefab* prefab = LoadPrefab(fileName, ResourceCacheType::rctTemp);
    if (!engine::Ref<engine::Prefab>(prefab)) {
        return nullptr;
    }
    // Marking comes before instantiating, so that the first instance already gets its marker from
    // the template.
    AddResInstDestroyToPrefab(prefab);
    return InstantiateGameObj(prefab, delayDestroyTime);
}

engine::GameObject* ResourceMgr::CreateGameObject(std::string_view fileName, const engine::Vector3& position,
                                                  const engine::Quaternion& rotation, float delayDestroyTime) {
    VOR_HOOK_AS(engine::GameObject *
                    (ResourceMgr::*)(std::string_view, const engine::Vector3&, const engine::Quaternion&, float),
                &ResourceMgr::CreateGameObject, this, fileName, position, rotation, delayDestroyTime);
    // Null from the shorter overload means that the prefab did not load or could not be
    // instantiated; it is returned as is and no pose is set.
    engine::GameObject* instance = CreateGameObject(fileName, delayDestroyTime);
    if (instance != nullptr) {
        instance->transform()->SetPositionAndRotation(position, rotation);
    }
    return instance;
}

// ---- scenes ---------------------------------------------------------------------------

bool ResourceMgr::LoadScene(std::string_view sceneName, bool isAdd) {
    VOR_HOOK(&ResourceMgr::LoadScene, this, sceneName, isAdd);
    std::string line;
    // The order sets the precedence: a scene known to the bundle loader is taken from there, and
    // the packaged loader is asked only when the first one declines. If both decline, nothing is
    // logged or loaded.
    if (m_AssetLoader->OnSceneLoad(sceneName)) {
        line = "Loading AssetBundle Scene: ";
    } else if (m_ResLoader->OnSceneLoad(sceneName)) {
        line = "Loading Resources Scene: ";
    } else {
        return false;
    }
    LogMgr::Instance().Log(line + std::string(sceneName));
    // Reached only after a loader has accepted the scene, since the loader's OnSceneLoad has to
    // run before the engine is asked for it by name.
    engine::SceneManager::LoadScene(sceneName, isAdd ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single);
    return true;
}

bool ResourceMgr::LoadSceneAsync(std::string_view sceneName, bool isAdd,
                                 std::function<void(const std::shared_ptr<engine::AsyncOperation>&)> onProcess,
                                 bool isLoadedActive, int priority) {
    VOR_HOOK(&ResourceMgr::LoadSceneAsync, this, sceneName, isAdd, onProcess, isLoadedActive, priority);
    // The start function may run after this call has returned, so it captures a string of its own
    // and not the view, whose characters belong to the caller.
    const std::string name(sceneName);
    auto start = [name, isAdd, onProcess, isLoadedActive, priority] {
        StartSceneLoad(name, isAdd, onProcess, isLoadedActive, priority);
    };
    // The same start function is offered to the bundle loader and then to the packaged one. True
    // means that a loader accepted the request, not that the scene has finished loading.
    if (m_AssetLoader->OnSceneLoadAsync(sceneName, start, priority)) {
        LogMgr::Instance().Log("Loading AssetBundle Scene: " + name);
        return true;
    }
    if (m_ResLoader->OnSceneLoadAsync(sceneName, start, priority)) {
        LogMgr::Instance().Log("Loading Resources Scene: " + name);
        return true;
    }
    return false;
}

// Runs without a manager object: the start function captures no this, and the polling it sets up
// lives in AsyncOperationMgr.
bool ResourceMgr::StartSceneLoad(std::string_view sceneName, bool isAdd, const SceneProcess& onProcess,
                                 bool isLoadedActive, int priority) {
    VOR_HOOK(&ResourceMgr::StartSceneLoad, sceneName, isAdd, onProcess, isLoadedActive, priority);
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(
        sceneName, isAdd ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single);
    if (!op) {
        return false;
    }
    // An operation that is already finished needs no polling, so the callback runs once, right
    // here, before the function returns.
    if (op->isDone()) {
        if (onProcess) {
            onProcess(op);
        }
        return true;
    }
    // With isLoadedActive false the engine loads the scene but holds it back, and the caller
    // activates it later through the operation that the callback receives.
    op->SetAllowSceneActivation(isLoadedActive);
    op->SetPriority(priority);
    using Item = AsyncOperationMgr::AsyncOperationItem<engine::AsyncOperation, std::any>;
    Item::OnProcess poll;
    if (isLoadedActive) {
        poll = [onProcess](const std::shared_ptr<engine::AsyncOperation>& o) {
            if (onProcess) {
                onProcess(o);
            }
        };
    } else {
        // The engine holds a scene without activation at 0.9: polling ends there.
        poll = [onProcess](const std::shared_ptr<engine::AsyncOperation>& o) {
            // The callback runs before the removal, so the caller still sees the step that reaches
            // the limit. With progress values of 0.4, 0.7 and 0.9 it is called three times, and
            // the operation is dropped after the third. Without this removal a held scene would be
            // polled on and on, as it does not finish until it is activated.
            if (onProcess) {
                onProcess(o);
            }
            if (o->progress() >= 0.9f) {
                AsyncOperationMgr::Instance().RemoveAsyncOperation(o.get());
            }
        };
    }
    return AsyncOperationMgr::Instance().AddAsyncOperation<engine::AsyncOperation, std::any>(op, poll) != nullptr;
}

void ResourceMgr::CloseScene(std::string_view sceneName) {
    VOR_HOOK(&ResourceMgr::CloseScene, this, sceneName);
    // The packaged loader is told only when the bundle loader does not claim the scene. The engine
    // unloads the scene in both cases.
    if (!m_AssetLoader->OnSceneClose(sceneName)) {
        m_ResLoader->OnSceneClose(sceneName);
    }
    engine::SceneManager::UnloadScene(sceneName);
    // Comes last, so that cache entries left unused by closing the scene can be cleared in the
    // same call.
    AssetCacheManager::Instance().ClearUnUsed(false);
}

// ---- release --------------------------------------------------------------------------

void ResourceMgr::DestroyNow(engine::Object* obj) {
    VOR_HOOK(&ResourceMgr::DestroyNow, obj);
    // Outside play mode the immediate form is used instead of the engine's normal Destroy.
    if (engine::Application::isPlaying()) {
        engine::Object::Destroy(obj);
    } else {
        engine::Object::DestroyImmediate(obj);
    }
}

void ResourceMgr::DestroyObject(engine::Object* obj, bool isUnloadAsset) {
    VOR_HOOK(&ResourceMgr::DestroyObject, this, obj, isUnloadAsset);
    if (!engine::Ref<engine::Object>(obj)) {
        return;
    }
    // A transform stands for its whole game object, so the object takes its place and goes through
    // the steps below. This test must precede the component test, which would otherwise catch the
    // transform. Any other component is destroyed alone and does not touch the cache's counts.
    if (auto* transform = dynamic_cast<engine::Transform*>(obj)) {
        obj = transform->gameObject();
    } else if (auto* component = dynamic_cast<engine::Component*>(obj)) {
        DestroyNow(component);
        return;
    }
    // True means that the object was a loaded asset and has been dealt with as one, so it must not
    // be destroyed as an instance as well.
    if (UnLoadOrgObject(obj, isUnloadAsset)) {
        return;
    }
    if (auto* go = dynamic_cast<engine::GameObject*>(obj)) {
        // The id is read first because the pointer may no longer be usable after DestroyNow, and
        // the cache needs only the id.
        const int32_t id = go->GetInstanceID();
        DestroyNow(go);
        AssetCacheManager::Instance()._OnDestroyGameObject(id);
        return;
    }
    DestroyNow(obj);
}

void ResourceMgr::DestroyObjects(const std::vector<engine::Object*>* objs, bool isUnloadAsset) {
    VOR_HOOK(&ResourceMgr::DestroyObjects, this, objs, isUnloadAsset);
    if (objs == nullptr) {
        return;
    }
    // Null or dead elements are skipped by DestroyObject itself, so the list may contain them.
    for (engine::Object* obj : *objs) {
        DestroyObject(obj, isUnloadAsset);
    }
}

bool ResourceMgr::UnLoadOrgObject(engine::Object* orgObj, bool isUnloadAsset) {
    VOR_HOOK(&ResourceMgr::UnLoadOrgObject, this, orgObj, isUnloadAsset);
    if (!engine::Ref<engine::Object>(orgObj)) {
        return false;
    }
    AssetCacheManager& caches = AssetCacheManager::Instance();
    // An asset with a cache entry gives up one reference. Its unload follows only when the cache
    // reports it released and the caller asked for unloading.
    if (AssetCache* entry = caches.FindOrgObjCache(orgObj)) {
        const bool released = caches.CacheDecRefCount(entry, 1, true);
        if (released && isUnloadAsset) {
            caches._OnUnloadAsset(entry, orgObj);
            return true;
        }
        return released;
    }
    // Without an entry, game objects and calls that do not ask for unloading are refused, which
    // lets DestroyObject go on and destroy the object as an ordinary one.
    if (!isUnloadAsset || dynamic_cast<engine::GameObject*>(orgObj) != nullptr) {
        return false;
    }
    // The texture goes first because it is reached through the sprite and could not be read once
    // the sprite is unloaded.
    if (auto* sprite = dynamic_cast<engine::Sprite*>(orgObj); sprite != nullptr && sprite->texture() != nullptr) {
        engine::Resources::UnloadAsset(sprite->texture());
    }
    engine::Resources::UnloadAsset(orgObj);
    return true;
}

void ResourceMgr::DestroyInstGameObj(engine::GameObject* obj, bool isImm) {
    VOR_HOOK(&ResourceMgr::DestroyInstGameObj, this, obj, isImm);
    if (!engine::Ref<engine::GameObject>(obj)) {
        return;
    }
    // Taken before either form of destruction, as in DestroyObject, because the immediate one
    // leaves nothing to read the id from.
    const int32_t id = obj->GetInstanceID();
    if (isImm) {
        engine::Object::DestroyImmediate(obj);
    } else {
        engine::Object::Destroy(obj);
    }
    AssetCacheManager::Instance()._OnDestroyGameObject(id);
}

void ResourceMgr::OnDestroyInstObject(engine::GameObject* instObj) {
    VOR_HOOK_AS(void(ResourceMgr::*)(engine::GameObject*), &ResourceMgr::OnDestroyInstObject, this, instObj);
    if (engine::Ref<engine::GameObject>(instObj)) {
        OnDestroyInstObject(instObj->GetInstanceID());
    }
}

// Works from the id alone, so it can be used when the game object no longer exists.
void ResourceMgr::OnDestroyInstObject(int32_t instID) {
    VOR_HOOK_AS(void(ResourceMgr::*)(int32_t), &ResourceMgr::OnDestroyInstObject, this, instID);
    AssetCacheManager::Instance()._OnDestroyGameObject(instID);
}

// ---- bundle release keeping loaded objects ---------------------------------------------

AssetCache* ResourceMgr::FindEntry(engine::Object* target, bool& isLoadedAsset) const {
    VOR_HOOK(&ResourceMgr::FindEntry, this, target, isLoadedAsset);
    AssetCacheManager& caches = AssetCacheManager::Instance();
    // Looks for the target as a loaded asset first and then, if it is a game object, as an
    // instance of one. The flag is true only for the first case, which tells ABUnloadFalse whether
    // the target itself holds a reference to give back. It is written on every call, also when
    // null is returned.
    AssetCache* entry = caches.FindOrgObjCache(target);
    isLoadedAsset = entry != nullptr;
    if (entry == nullptr) {
        if (auto* go = dynamic_cast<engine::GameObject*>(target)) {
            entry = caches.FindInstGameObjectCache(go);
        }
    }
    return entry;
}

void ResourceMgr::ABUnloadTrue(engine::Object* target) {
    VOR_HOOK(&ResourceMgr::ABUnloadTrue, this, target);
    bool isLoadedAsset = false;
    // Goes straight to the cache's unload with true; no reference is given back and no use count
    // is tested here. A target without an entry is ignored.
    if (AssetCache* entry = FindEntry(target, isLoadedAsset)) {
        AssetCacheManager::Instance()._Unload(entry, true);
    }
}

bool ResourceMgr::ABUnloadFalse(engine::Object* target, bool unMySelf) {
    VOR_HOOK_AS(bool(ResourceMgr::*)(engine::Object*, bool), &ResourceMgr::ABUnloadFalse, this, target, unMySelf);
    if (!engine::Ref<engine::Object>(target)) {
        return false;
    }
    bool isLoadedAsset = false;
    AssetCache* entry = FindEntry(target, isLoadedAsset);
    // False means only that no entry was found. Every path after this returns true, even when the
    // entry stays loaded because it is still in use.
    if (entry == nullptr) {
        return false;
    }
    if (unMySelf) {
        // Only a loaded asset gives back a reference; for an instance the count is left alone. If
        // the cache does not report a release, the work ends here and the dependencies stay held.
        if (isLoadedAsset && !AssetCacheManager::Instance().CacheDecRefCount(entry, 1, true)) {
            return true;
        }
        if (entry->IsNotUsed()) {
            ABUnloadFalseEntry(entry);
            return true;
        }
    }
    // Reached when the entry itself is to stay, or is still in use: its bundle's hold on the
    // dependencies is given up while the entry remains.
    ABUnloadFalseDepend(entry);
    return true;
}

void ResourceMgr::ABUnloadFalse(const std::vector<engine::Object*>& targets, bool unMySelf) {
    VOR_HOOK_AS(void(ResourceMgr::*)(const std::vector<engine::Object*>&, bool), &ResourceMgr::ABUnloadFalse, this,
                targets, unMySelf);
    for (engine::Object* target : targets) {
        ABUnloadFalse(target, unMySelf);
    }
}

void ResourceMgr::ABUnloadFalseEntry(AssetCache* cache) {
    VOR_HOOK(&ResourceMgr::ABUnloadFalseEntry, this, cache);
    // The use test is repeated here because the recursion below calls this for dependencies that
    // other bundles may still need; those are left alone.
    if (cache == nullptr || !cache->IsNotUsed()) {
        return;
    }
    auto* bundleEntry = dynamic_cast<AssetBundleCache*>(cache);
    // What the entry stands for, read before the removal hands the entry back to its pool.
    AssetInfo* record = bundleEntry != nullptr ? bundleEntry->Target() : nullptr;
    // The flag is saved before it is cleared, since the loop below depends on its old value.
    // Clearing it before _Unload keeps the dependencies from being counted down twice.
    const bool holdsDepends = bundleEntry != nullptr && bundleEntry->IsloadDecDepend();
    if (bundleEntry != nullptr) {
        bundleEntry->SetIsloadDecDepend(false); // the depend references are given back below
    }
    AssetCacheManager::Instance()._Unload(cache, false);
    if (record == nullptr || !holdsDepends) {
        return;
    }
    // Gives back as many references per dependency as the record lists, then tries to unload it in
    // turn. If this bundle lists a dependency with 2 and its count is 2, the dependency becomes
    // unused and its own dependencies follow. With a count of 3, one reference remains and the
    // recursion stops there.
    for (int i = 0; i < record->DependFileCount(); ++i) {
        const std::string name = record->GetDependFileName(i);
        if (name.empty()) {
            continue;
        }
        if (AssetInfo* dep = m_AssetLoader->FindAssetInfo(name); dep != nullptr && dep->Cache() != nullptr) {
            AssetCacheManager::Instance().CacheDecRefCount(dep->Cache(), record->GetDependFileRef(i), true);
            ABUnloadFalseEntry(dep->Cache());
        }
    }
}

void ResourceMgr::ABUnloadFalseDepend(AssetCache* cache) {
    VOR_HOOK(&ResourceMgr::ABUnloadFalseDepend, this, cache);
    auto* bundleEntry = dynamic_cast<AssetBundleCache*>(cache);
    // The flag says that the entry still holds references on its dependencies. Entries of other
    // kinds, or ones that have already given them back, have nothing to do here.
    if (bundleEntry == nullptr || !bundleEntry->IsloadDecDepend()) {
        return;
    }
    AssetInfo* record = bundleEntry->Target();
    // A bundle record that is still in use keeps its dependencies.
    if (record == nullptr || record->IsUsing()) {
        return;
    }
    record->_BundleUnLoadFalse();
    // Read again because _BundleUnLoadFalse works on the same record and may have settled the
    // dependencies already; going on then would lower their counts a second time.
    if (!bundleEntry->IsloadDecDepend()) {
        return;
    }
    // Cleared before the loop, so that a later call for this entry stops at the first test.
    bundleEntry->SetIsloadDecDepend(false);
    for (int i = 0; i < record->DependFileCount(); ++i) {
        const std::string name = record->GetDependFileName(i);
        if (name.empty()) {
            continue;
        }
        AssetInfo* dep = m_AssetLoader->FindAssetInfo(name);
        // The dependency is passed on only when the cache reports it released. ABUnloadFalseEntry
        // then checks its use again and carries on down the chain.
        if (dep != nullptr && dep->Cache() != nullptr &&
            AssetCacheManager::Instance().CacheDecRefCount(dep->Cache(), record->GetDependFileRef(i), true)) {
            ABUnloadFalseEntry(dep->Cache());
        }
    }
}

// ---- lookups and exit -----------------------------------------------------------------

bool ResourceMgr::PreLoadAssetBundle(std::string_view abFileName, const std::type_info* type,
                                     std::function<void()> onEnd, int priority) {
    VOR_HOOK(&ResourceMgr::PreLoadAssetBundle, this, abFileName, type, onEnd, priority);
    // Preloading goes to the bundle loader alone. With a null type it returns false at once, and
    // onEnd is not called.
    return type != nullptr && m_AssetLoader->PreloadAllType(abFileName, type, std::move(onEnd), priority);
}

std::string ResourceMgr::GetABShaderFileNameByName(std::string_view shaderName) const {
    VOR_HOOK(&ResourceMgr::GetABShaderFileNameByName, this, shaderName);
    return m_AssetLoader->GetShaderFileNameByName(shaderName);
}

std::string ResourceMgr::GetAssetBundleFileName(std::string_view fileName) const {
    VOR_HOOK(&ResourceMgr::GetAssetBundleFileName, this, fileName);
    return m_AssetLoader->GetAssetBundleFileName(fileName);
}

void ResourceMgr::UnloadUnUsed() {
    VOR_HOOK(&ResourceMgr::UnloadUnUsed, this);
    // One sweep runs at a time. A call made while the last one is unfinished is dropped, not
    // queued, so assets freed in the meantime wait for a later call.
    if (m_UnUsedOpr && !m_UnUsedOpr->isDone()) {
        return;
    }
    m_UnUsedOpr = engine::Resources::UnloadUnusedAssets();
}

void ResourceMgr::AutoUpdateClear() {
    VOR_HOOK(&ResourceMgr::AutoUpdateClear, this);
    // The caches are cleared first, so that the sweep started next can also pick up what they have
    // just let go.
    OnAppExit(false);
    UnloadUnUsed();
}

void ResourceMgr::OnAppExit(bool isUnloadTrue) {
    VOR_HOOK(&ResourceMgr::OnAppExit, this, isUnloadTrue);
    // Pending operations go first, so that their polls do not run on against cleared caches and
    // loaders. This also drops scene loads still being polled, whose callbacks get no further
    // calls from there.
    AsyncOperationMgr::Instance().Clear();
    AssetCacheManager::Instance().AutoUpdateClear(isUnloadTrue);
    m_AssetLoader->AutoUpdateClear();
    m_ResLoader->AutoUpdateClear();
}

} // namespace vor
