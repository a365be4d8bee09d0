/*
 * Turns a resource name and kind into a path and passes it to the current Loader, whose default
 * implementation works through ResourcesManager. The functions that take a name share one shape:
 * PathOf resolves the path, an empty path ends the call, and CurrentLoader does the rest. A pooled
 * instance can only be had once its template is loaded, so LoadResourceAsync and
 * LoadResourceByPath go through LoadThen, which preloads first and then asks the pool, while
 * LoadResource just asks. The state behind all this is the installed loader pointer and PathOf's
 * table of known paths.
 */
#include "battle/rules/FightResourceFactory.h"

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "platform/engine/core/Object.h"
#include "platform/hook/Hook.h"
#include "resources/ResourceMgr.h"
#include "resources/facade/ResourcesManager.h"
#include "resources/files/FilesTools.h"
#include "resources/pools/PoolManager.h"

namespace vor {

namespace {

// Built on first use, so a load requested while other statics are still being initialised already
// finds a complete loader.
FightResourceFactory::Loader& DefaultLoader() {
    static FightResourceFactory::Loader loader;
    return loader;
}

// Not owned: whoever installs a loader keeps it alive until another one, or nullptr, is set.
FightResourceFactory::Loader* s_loader = nullptr;

// Looked up anew at each use and never kept, so a SetLoader takes effect from the next call on.
FightResourceFactory::Loader& CurrentLoader() {
    return s_loader != nullptr ? *s_loader : DefaultLoader();
}

// Loads the template, then hands `make(path)` of it to the callback.
template <class Make>
void LoadThen(const std::string& path, eResourceType resourceType, bool isAsync,
              FightResourceFactory::OnObject callback, Make make) {
    // The completion handler is a std::function, which may be copied; through the shared pointer
    // all its copies refer to one callback object instead of duplicating whatever the callback
    // captured.
    auto shared = std::make_shared<FightResourceFactory::OnObject>(std::move(callback));
    // The path is captured by value because an asynchronous load can finish after the caller's
    // local string, to which `path` may refer, is gone.
    CurrentLoader().PreLoad(path, resourceType, isAsync, [path, resourceType, shared, make] {
        // With an empty callback the template is still loaded, but no instance is taken from the
        // pool, since nobody would receive it or hand it back.
        if (*shared) {
            (*shared)(make(path, resourceType));
        }
    });
}

// Used as the `make` step of LoadThen. It asks for the loader when it runs, so after an
// asynchronous load the instance comes from the loader installed at that moment.
engine::GameObject* Pooled(const std::string& path, eResourceType resourceType) {
    return CurrentLoader().Load(path, resourceType);
}

// Together with std::equal_to<> this lets the table be searched with a string_view, so a hit
// builds no std::string.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The path of a template, effect or ship name never changes (a fixed folder and the name),
// so each is worked out once: made anew it would allocate on every load and unload. Other
// kinds, and any path rule a hot fix replaced, are asked every time (into `scratch`).
const std::string& PathOf(std::string_view name, FightResourceType type, std::string& scratch) {
    // AI is left out, so its path is asked from GetResourcePath each time; so is that of None and
    // of a value out of range.
    const bool fixed =
        type == FightResourceType::Fight || type == FightResourceType::Ship || type == FightResourceType::Effect;
    // One replaced rule bypasses the table for all three fixed kinds, because GetResourcePath may
    // lead to any of them. Entries stored earlier stay in the table, untouched.
    if (!fixed || hook::IsSet<&FightResourceFactory::GetResourcePath>() ||
        hook::IsSet<&Common::FilesTools::GetFightPath>() || hook::IsSet<&Common::FilesTools::GetShipPath>() ||
        hook::IsSet<&Common::FilesTools::GetEffectPath>()) {
        scratch = FightResourceFactory::GetResourcePath(name, type);
        return scratch;
    }
    static std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> known[3];
    // One table per kind, since the same name gives different paths: Fight (1) uses index 0, Ship
    // (2) index 1 and Effect (3) index 2. A new fixed kind needs both a larger array and a value
    // next to these.
    auto& table = known[static_cast<int>(type) - static_cast<int>(FightResourceType::Fight)];
    if (auto it = table.find(name); it != table.end()) {
        return it->second;
    }
    // The returned reference stays valid when later insertions rehash the table, as unordered_map
    // does not move its elements; erasing entries would break that.
    return table.emplace(std::string(name), FightResourceFactory::GetResourcePath(name, type)).first->second;
}

} // namespace

engine::GameObject* FightResourceFactory::Loader::Load(const std::string& path, eResourceType resourceType) {
    VOR_HOOK(&FightResourceFactory::Loader::Load, this, path, resourceType);
    return ResourcesManager::Instance().CreateGameObject(path, true, resourceType);
}

void FightResourceFactory::Loader::UnLoad(const std::string& path, engine::GameObject* go, eResourceType resourceType,
                                          float duration) {
    VOR_HOOK(&FightResourceFactory::Loader::UnLoad, this, path, go, resourceType, duration);
    // Zero and negative durations both take the immediate branch, so no delayed release is ever
    // queued with them.
    if (duration > 0.0f) {
        ResourcesManager::Instance().DestroyGameObjectDelay(path, resourceType, go, duration, true);
    } else {
        ResourcesManager::Instance().DestroyGameObject(path, resourceType, go, true);
    }
}

void FightResourceFactory::Loader::Destroy(const std::string& path, engine::GameObject* go, eResourceType resourceType,
                                           float duration) {
    VOR_HOOK(&FightResourceFactory::Loader::Destroy, this, path, go, resourceType, duration);
    // Same split as in UnLoad; only the last argument differs, false here, so that the instance is
    // not kept for reuse.
    if (duration > 0.0f) {
        ResourcesManager::Instance().DestroyGameObjectDelay(path, resourceType, go, duration, false);
    } else {
        ResourcesManager::Instance().DestroyGameObject(path, resourceType, go, false);
    }
}

bool FightResourceFactory::Loader::Exists(const std::string& path, eResourceType resourceType) {
    VOR_HOOK(&FightResourceFactory::Loader::Exists, this, path, resourceType);
    return ResourcesManager::Instance().IsExistOriginal(path, resourceType);
}

void FightResourceFactory::Loader::PreLoad(const std::string& path, eResourceType resourceType, bool isAsync,
                                           Done done) {
    VOR_HOOK(&FightResourceFactory::Loader::PreLoad, this, path, resourceType, isAsync, done);
    // The loaded object is ignored, so `done` reports completion, not success; LoadThen learns the
    // outcome from the Load that follows. `done` is called untested and must not be empty, which
    // is why callers here pass a lambda that does its own test.
    ResourcesManager::Instance().LoadOriginal<engine::GameObject>(
        AssetType::AT_Prefab, path, [done = std::move(done)](engine::Object*, const LoadParams&) { done(); }, {},
        resourceType, isAsync, {});
}

void FightResourceFactory::Loader::Cache(const std::string& path, std::int32_t count, eResourceType resourceType,
                                         float idleSeconds) {
    VOR_HOOK(&FightResourceFactory::Loader::Cache, this, path, count, resourceType, idleSeconds);
    ResourcesManager::Instance().PreCreateGameObjects(path, count, false, resourceType);
    ResourcesManager::Instance().SetPoolLimitTime(path, idleSeconds, resourceType);
}

// Takes no scope from the caller: the template is always loaded under eResourceType::Global.
void FightResourceFactory::Loader::LoadAlone(const std::string& path, bool isAsync, OnObject callback) {
    VOR_HOOK(&FightResourceFactory::Loader::LoadAlone, this, path, isAsync, callback);
    ResourcesManager::Instance().LoadOriginal<engine::GameObject>(
        AssetType::AT_Prefab, path,
        [callback = std::move(callback)](engine::Object* obj, const LoadParams&) {
            // A null object and one that is not a prefab both become nullptr here, and the
            // callback is then called with nullptr rather than skipped.
            auto* prefab = dynamic_cast<engine::Prefab*>(obj);
            engine::GameObject* copy =
                engine::Ref<engine::Prefab>(prefab) ? ResourceMgr::Instance().InstantiateGameObj(prefab) : nullptr;
            if (callback) {
                callback(copy);
            }
        },
        {}, eResourceType::Global, isAsync, {});
}

void FightResourceFactory::SetLoader(Loader* loader) {
    s_loader = loader;
}

// The single place where a kind selects its path rule. PathOf stores the result for the fixed
// kinds, so for them the answer must depend on nothing but the name.
std::string FightResourceFactory::GetResourcePath(std::string_view name, FightResourceType type) {
    VOR_HOOK(&FightResourceFactory::GetResourcePath, name, type);
    switch (type) {
    case FightResourceType::None:
        return std::string(name);
    case FightResourceType::Fight:
        return Common::FilesTools::GetFightPath(name);
    case FightResourceType::Ship:
        return Common::FilesTools::GetShipPath(name);
    case FightResourceType::Effect:
        return Common::FilesTools::GetEffectPath(name);
    case FightResourceType::AI:
        // The empty name is caught before the AI rule is asked, so the callers' test for an empty
        // path works for this kind too.
        return name.empty() ? std::string() : Common::FilesTools::GetAIPath(name);
    }
    // Reached only by a value outside the enumerators, such as a number cast to the type.
    return {};
}

void FightResourceFactory::PreLoadResource(std::string_view name, Done callback, FightResourceType type,
                                           eResourceType resourceType) {
    VOR_HOOK(&FightResourceFactory::PreLoadResource, name, callback, type, resourceType);
    // PathOf may return a reference to this string, so it has to live as long as `path` is used;
    // the other functions below declare it for the same reason.
    std::string scratch;
    const std::string& path = PathOf(name, type, scratch);
    if (path.empty()) {
        // Here an empty path still counts as finished, so a caller waiting for a set of preloads
        // is not held up by a blank name. The instance-loading functions return without calling
        // back in that case.
        if (callback) {
            callback();
        }
        return;
    }
    // The wrapper gives PreLoad a handler that is never empty, even when the caller passed no
    // callback.
    CurrentLoader().PreLoad(path, resourceType, false, [callback = std::move(callback)] {
        if (callback) {
            callback();
        }
    });
}

engine::GameObject* FightResourceFactory::LoadResource(std::string_view name, FightResourceType type,
                                                       eResourceType resourceType) {
    VOR_HOOK(&FightResourceFactory::LoadResource, name, type, resourceType);
    std::string scratch;
    const std::string& path = PathOf(name, type, scratch);
    // Starts no load: a template that was not preloaded gives nullptr, just as an empty path does.
    return path.empty() ? nullptr : Pooled(path, resourceType);
}

void FightResourceFactory::LoadResourceAsync(std::string_view name, OnObject callback, FightResourceType type,
                                             eResourceType resourceType) {
    VOR_HOOK(&FightResourceFactory::LoadResourceAsync, name, callback, type, resourceType);
    std::string scratch;
    const std::string& path = PathOf(name, type, scratch);
    if (!path.empty()) {
        LoadThen(path, resourceType, true, std::move(callback), Pooled);
    }
}

void FightResourceFactory::LoadResourceByPath(std::string_view path, OnObject callback) {
    VOR_HOOK(&FightResourceFactory::LoadResourceByPath, path, callback);
    if (!path.empty()) {
        // The temporary string lasts until LoadThen returns, and LoadThen keeps its own copy for
        // the completion handler.
        LoadThen(std::string(path), eResourceType::Global, false, std::move(callback), Pooled);
    }
}

void FightResourceFactory::LoadResourceAlone(std::string_view name, FightResourceType type, OnObject callback) {
    // The name is overloaded, so the signature is spelled out to select which of the two functions
    // is meant.
    VOR_HOOK_AS(void (*)(std::string_view, FightResourceType, OnObject), &FightResourceFactory::LoadResourceAlone, name,
                type, callback);
    std::string scratch;
    const std::string& path = PathOf(name, type, scratch);
    if (!path.empty()) {
        CurrentLoader().LoadAlone(path, true, std::move(callback));
    }
}

void FightResourceFactory::LoadResourceAlone(std::string_view path, OnObject callback) {
    VOR_HOOK_AS(void (*)(std::string_view, OnObject), &FightResourceFactory::LoadResourceAlone, path, callback);
    if (!path.empty()) {
        CurrentLoader().LoadAlone(std::string(path), false, std::move(callback));
    }
}

void FightResourceFactory::CacheResource(std::string_view name, std::int32_t count, FightResourceType type,
                                         eResourceType resourceType) {
    VOR_HOOK(&FightResourceFactory::CacheResource, name, count, type, resourceType);
    std::string scratch;
    const std::string& path = PathOf(name, type, scratch);
    // Pre-creation never triggers a load: for a template not yet loaded the request is dropped, so
    // preload first.
    if (!path.empty() && CurrentLoader().Exists(path, resourceType)) {
        CurrentLoader().Cache(path, count, resourceType, kCacheIdleSeconds);
    }
}

bool FightResourceFactory::IsExistResource(std::string_view name, FightResourceType type, eResourceType resourceType) {
    VOR_HOOK(&FightResourceFactory::IsExistResource, name, type, resourceType);
    std::string scratch;
    const std::string& path = PathOf(name, type, scratch);
    return !path.empty() && CurrentLoader().Exists(path, resourceType);
}

// The path identifies the pool, so name, kind and scope should be those the instance was loaded
// with.
void FightResourceFactory::UnLoadResource(std::string_view name, engine::GameObject* go, FightResourceType type,
                                          eResourceType resourceType, float duration, bool isDespawn) {
    VOR_HOOK(&FightResourceFactory::UnLoadResource, name, go, type, resourceType, duration, isDespawn);
    std::string scratch;
    const std::string& path = PathOf(name, type, scratch);
    if (path.empty() || go == nullptr) {
        return;
    }
    if (isDespawn) {
        CurrentLoader().UnLoad(path, go, resourceType, duration);
    } else {
        CurrentLoader().Destroy(path, go, resourceType, duration);
    }
}

} // namespace vor
