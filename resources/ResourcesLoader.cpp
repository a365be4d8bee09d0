/*
 * Serves assets through engine::Resources and tracks each loaded object with a ResourceAssetCache
 * entry. A load goes through AddRefCache, which finds or makes the entry and registers it with
 * AssetCacheManager according to the cache type. The loader's own map, keyed by file name and
 * type, lets a repeated asynchronous load answer at once. Sprites have no entries of their own:
 * they share the entry of their texture. Entries come from a pool, and Free must take an entry out
 * of the map before its fields are cleared for reuse.
 */
#include "resources/ResourcesLoader.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/rendering/Sprite.h"
#include "platform/hook/Hook.h"
#include "resources/AssetCacheManager.h"
#include "resources/ResourceMgr.h"
#include "resources/async/AsyncOperationMgr.h"
#include "resources/common/LogMgr.h"

namespace vor {
namespace {

// all owns the entries and free only points at those ready for reuse. Since all never shrinks, a
// raw entry pointer stays valid after Free, though it may by then describe another asset.
struct Pool {
    bool m_PoolInited = false;
    std::vector<std::unique_ptr<ResourceAssetCache>> all; // every entry made; kept for the run
    std::vector<ResourceAssetCache*> free;
};

Pool& ThePool() {
    // Built on the first call, so entries can be created without depending on the initialization
    // order of other statics.
    static Pool pool;
    return pool;
}

} // namespace

// ---- ResourcesLoader ------------------------------------------------------------------

AssetCache* ResourcesLoader::CreateCache(engine::Object* orgObj, std::string_view fileName,
                                         const std::type_info* orgType) {
    VOR_HOOK(&ResourcesLoader::CreateCache, this, orgObj, fileName, orgType);
    return engine::Ref<engine::Object>(orgObj) ? ResourceAssetCache::Create(orgObj, fileName, orgType) : nullptr;
}

ResourceAssetCache* ResourcesLoader::FindCache(std::string_view fileName, const std::type_info* resType) const {
    VOR_HOOK(&ResourcesLoader::FindCache, this, fileName, resType);
    // Name and type form the key together, so one file loaded as two types has two separate places
    // in the map.
    auto it = m_CacheMap.find(CacheKeyView{fileName, resType});
    if (it == m_CacheMap.end()) {
        return nullptr;
    }
    // Keys follow their entry's own fields (an entry leaves the map before it is reused), so
    // the key's match is the entry's; the type check guards a key pointed at another entry.
    ResourceAssetCache* entry = it->second;
    return entry->TargetType() == resType ? entry : nullptr;
}

void ResourcesLoader::AddCacheMap(AssetCache* entry) {
    VOR_HOOK(&ResourcesLoader::AddCacheMap, this, entry);
    // The cast gives null both for a null entry and for one of another back end. Callers can
    // therefore pass AddRefCache's result straight in.
    auto* own = dynamic_cast<ResourceAssetCache*>(entry);
    if (own == nullptr || own->Target() == nullptr || own->TargetType() == nullptr || own->FileName().empty()) {
        return;
    }
    // A later entry with the same name and type replaces the earlier one.
    m_CacheMap.insert_or_assign(CacheKey{own->FileName(), own->TargetType()}, own);
}

void ResourcesLoader::OnCacheDestroy(ResourceAssetCache* cache) {
    VOR_HOOK(&ResourcesLoader::OnCacheDestroy, this, cache);
    if (cache == nullptr || cache->TargetType() == nullptr || cache->FileName().empty()) {
        return;
    }
    // The key is rebuilt from the entry's own name and type, so this must run while both are still
    // set.
    if (auto it = m_CacheMap.find(CacheKeyView{cache->FileName(), cache->TargetType()}); it != m_CacheMap.end()) {
        m_CacheMap.erase(it);
    }
}

AssetCache* ResourcesLoader::AddRefCache(std::string_view orgFileName, engine::Object* obj, ResourceCacheType cacheType,
                                         const std::type_info* objType) {
    VOR_HOOK(&ResourcesLoader::AddRefCache, this, orgFileName, obj, cacheType, objType);
    if (!engine::Ref<engine::Object>(obj)) {
        return nullptr;
    }
    AssetCacheManager& caches = AssetCacheManager::Instance();
    // Looked up by object, not by name: loading an object that is already tracked reuses its
    // entry, so its references add up in one place.
    AssetCache* entry = caches.FindOrgObjCache(obj);
    // rctNone takes no reference and skips _OnLoadObject. A new entry is only listed as a
    // temporary asset, and an existing one is returned untouched.
    if (cacheType == ResourceCacheType::rctNone) {
        if (entry == nullptr) {
            entry = CreateCache(obj, orgFileName, objType);
            caches._AddTempAsset(entry);
        }
        return entry;
    }
    if (entry == nullptr) {
        entry = CreateCache(obj, orgFileName, objType);
        if (entry == nullptr) {
            return nullptr;
        }
    }
    // Only rctRefAdd counts a reference: two such loads of one object add 2. The other cache types
    // that get here just link the object to its entry.
    if (cacheType == ResourceCacheType::rctRefAdd) {
        caches._AddOrUpdateUsedList(entry, 1);
    }
    caches._OnLoadObject(obj, entry);
    return entry;
}

bool ResourcesLoader::LoadObjectAsync(std::string_view fileName, ResourceCacheType cacheType, int priority,
                                      const std::type_info& type, const OnObject& onProcess) {
    VOR_HOOK_AS(
        bool(ResourcesLoader::*)(std::string_view, ResourceCacheType, int, const std::type_info&, const OnObject&),
        &ResourcesLoader::LoadObjectAsync, this, fileName, cacheType, priority, type, onProcess);
    if (fileName.empty()) {
        return false;
    }
    // Holds a copy of onProcess, because the parameter is a reference and later reports arrive
    // after this function has returned. It also spares each caller below the test for an empty
    // callback.
    auto report = [onProcess](float p, bool done, engine::Object* o) {
        if (onProcess) {
            onProcess(p, done, o);
        }
    };
    // An entry can outlive its object, so the target is tested as well. On a hit, onProcess runs
    // before this function returns; if the reference can't be added, a fresh load follows.
    if (ResourceAssetCache* hit = FindCache(fileName, &type); hit != nullptr && hit->Target() != nullptr) {
        if (AddRefCache(fileName, hit->Target(), cacheType, &type) != nullptr) {
            report(1.0f, true, hit->Target());
            return true;
        }
    }
    std::shared_ptr<engine::ResourceRequest> request = engine::Resources::LoadAsync(fileName, type);
    if (!request) {
        return false;
    }
    request->SetPriority(priority);
    // The caller's view may end before the request does, so the callbacks need an owned copy. type
    // can stay a reference, because type_info objects last for the whole run.
    const std::string name(fileName);
    // Answers whether the request found its asset.
    auto finish = [this, name, cacheType, &type, report](engine::ResourceRequest& done) {
        engine::Object* asset = done.asset();
        // A missing asset is logged and reported as a finished load with null, so a waiting caller
        // isn't left hanging.
        if (asset == nullptr) {
            LogMgr::Instance().LogError("LoadObjectAsync: (" + name + ") error!");
            report(1.0f, true, nullptr);
            return false;
        }
        // Registration comes before the report, because the callback may rely on it:
        // LoadSpritesAsync looks up the texture's entry from inside its callback.
        AddCacheMap(AddRefCache(name, asset, cacheType, &type));
        report(done.progress(), true, asset);
        return true;
    };
    if (request->isDone()) {
        // A request that ends at once without its asset has reported its end and still answers false.
        return finish(*request);
    }
    // finish's answer is dropped here, since true has already been returned by then. A late
    // failure reaches the caller only through the callback.
    auto* item = AsyncOperationMgr::Instance().AddAsyncOperation<engine::ResourceRequest, std::any>(
        request, [finish, report](const std::shared_ptr<engine::ResourceRequest>& r) {
            if (r->isDone()) {
                finish(*r);
            } else {
                report(r->progress(), false, nullptr);
            }
        });
    return item != nullptr;
}

void ResourcesLoader::AddRefSprites(AssetCache* cache, const std::vector<engine::Object*>& sprites,
                                    ResourceCacheType cacheType) {
    VOR_HOOK(&ResourcesLoader::AddRefSprites, cache, sprites, cacheType);
    if (cache == nullptr || sprites.empty() || cacheType == ResourceCacheType::rctNone) {
        return;
    }
    AssetCacheManager& caches = AssetCacheManager::Instance();
    if (cacheType == ResourceCacheType::rctRefAdd) {
        // One reference per sprite, added in a single step: a sheet of four sprites adds 4 to the
        // texture's entry.
        caches._AddOrUpdateUsedList(cache, static_cast<int>(sprites.size()));
    }
    for (engine::Object* sprite : sprites) {
        // Links the sprite to the shared entry, so that releasing a sprite later finds the texture
        // it came from.
        caches._OnLoadObject(sprite, cache);
    }
}

std::vector<engine::Object*> ResourcesLoader::SpritesOf(std::string_view fileName) {
    VOR_HOOK(&ResourcesLoader::SpritesOf, fileName);
    std::string cut(fileName);
    // The check also cuts cut down in place to the name that LoadAll gets, which is why it works
    // on a copy. A name without the resource marker gives no sprites.
    if (!IsResLoaderFileName(cut)) {
        return {};
    }
    return engine::Resources::LoadAll(cut, typeid(engine::Sprite));
}

std::vector<engine::Object*> ResourcesLoader::LoadSprites(std::string_view fileName) {
    VOR_HOOK(&ResourcesLoader::LoadSprites, this, fileName);
    if (fileName.empty()) {
        return {};
    }
    // rctTemp adds no reference for the texture itself, so the sprites handed out below are the
    // only holders.
    engine::Texture* texture = LoadObject<engine::Texture>(fileName, ResourceCacheType::rctTemp);
    if (!engine::Ref<engine::Texture>(texture)) {
        return {};
    }
    // The texture may be tracked by an entry of another kind; the cast then gives null and no
    // sprites are returned.
    auto* entry = dynamic_cast<ResourceAssetCache*>(AssetCacheManager::Instance().FindOrgObjCache(texture));
    if (entry == nullptr) {
        return {};
    }
    std::vector<engine::Object*> sprites = SpritesOf(fileName);
    AddRefSprites(entry, sprites, ResourceCacheType::rctRefAdd);
    return sprites;
}

bool ResourcesLoader::LoadSpritesAsync(std::string_view fileName, OnSprites onProcess, int priority) {
    VOR_HOOK(&ResourcesLoader::LoadSpritesAsync, this, fileName, onProcess, priority);
    const std::string name(fileName);
    // The texture is loaded with a reference, which keeps it held until the callback runs. The
    // callback gives that one back and adds one per sprite: with three sprites, the load's 1 goes
    // and 3 are added.
    return LoadObjectAsync<engine::Texture>(
        fileName, ResourceCacheType::rctRefAdd, priority,
        [name, onProcess = std::move(onProcess)](float p, bool done, engine::Texture* texture) {
            // The list pointer is null on progress calls and whenever no sprites were found, so
            // the callback never sees an empty list.
            auto report = [&](bool isDone, const std::vector<engine::Object*>* sprites) {
                if (onProcess) {
                    onProcess(p, isDone, sprites);
                }
            };
            if (!done) {
                report(false, nullptr);
                return;
            }
            AssetCache* entry = engine::Ref<engine::Texture>(texture)
                                    ? AssetCacheManager::Instance().FindOrgObjCache(texture)
                                    : nullptr;
            if (entry == nullptr) {
                report(true, nullptr);
                return;
            }
            ResourceMgr::Instance().DestroyObject(texture, false); // the load's own reference
            std::vector<engine::Object*> sprites;
            if (dynamic_cast<ResourceAssetCache*>(entry) != nullptr) {
                sprites = SpritesOf(name);
            }
            if (sprites.empty()) {
                report(true, nullptr);
                return;
            }
            AddRefSprites(entry, sprites, ResourceCacheType::rctRefAdd);
            // sprites is a local of this callback, so the pointer is good only during the call. A
            // receiver that needs the list later has to copy it.
            report(true, &sprites);
        });
}

bool ResourcesLoader::IsResLoaderFileName(std::string& fileName) {
    VOR_HOOK(&ResourcesLoader::IsResLoaderFileName, fileName);
    if (fileName.empty()) {
        return false;
    }
    std::string lower(fileName);
    // The search runs on a lowered copy, which makes the marker match in any case. Lowering keeps
    // the length, so positions found there also fit the original. The unsigned char parameter
    // matters: tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::size_t marker = lower.find(cResourcesStartPath);
    if (marker == std::string::npos) {
        return false;
    }
    const std::size_t p = marker + cResourcesStartPath.size();
    // Only a '.' after the marker ends the name.
    const std::size_t d = fileName.find_last_of('.');
    if (d == std::string::npos || d < p) {
        return true;
    }
    // Cuts both the path up to the marker's end and the extension, and keeps the original case.
    // With the marker at 7, a marker length of 10 and the last '.' at 25, p is 17 and the 8
    // characters from 17 to 24 remain.
    fileName = fileName.substr(p, d - p);
    return true;
}

// ---- ResourceAssetCache ---------------------------------------------------------------

ResourceAssetCache* ResourceAssetCache::Create(engine::Object* target, std::string_view fileName,
                                               const std::type_info* targetType) {
    VOR_HOOK(&ResourceAssetCache::Create, target, fileName, targetType);
    Pool& pool = ThePool();
    pool.m_PoolInited = true;
    ResourceAssetCache* entry = nullptr;
    // Takes the entry that was freed last. Each field set below overwrites what the previous use
    // left behind.
    if (m_PoolUsed && !pool.free.empty()) {
        entry = pool.free.back();
        pool.free.pop_back();
    } else {
        pool.all.push_back(std::unique_ptr<ResourceAssetCache>(new ResourceAssetCache()));
        entry = pool.all.back().get();
    }
    // Clearing the flag is what allows a later Free to put this entry back into the pool.
    entry->m_InPool = false;
    entry->mTarget = target;
    entry->mTargetType = targetType;
    // The null test must come first, as the comparison dereferences targetType. The flag later
    // keeps OnUnloadAsset from unloading game objects.
    entry->mIsGameObject = targetType != nullptr && *targetType == typeid(engine::GameObject);
    entry->mFileName = std::string(fileName);
    return entry;
}

int ResourceAssetCache::GetPoolCount() {
    VOR_HOOK(&ResourceAssetCache::GetPoolCount);
    // Counts the entries waiting for reuse, not those in use.
    return static_cast<int>(ThePool().free.size());
}

void ResourceAssetCache::Free() {
    VOR_HOOK(&ResourceAssetCache::Free, this);
    if (ResourcesLoader* loader = ResourceMgr::Instance().GetResLoader()) {
        // Must run before the fields are cleared: the loader finds the map key through this
        // entry's name and type, and with both gone the map would keep pointing at a recycled
        // entry.
        loader->OnCacheDestroy(this);
    }
    mTarget.reset();
    mTargetType = nullptr;
    mFileName.clear();
    if (!m_PoolUsed) {
        ClearLinkListNode();
        return;
    }
    // Guards against a second Free. Pushing the entry twice would let two Create calls hand out
    // the same entry for different assets.
    if (!m_InPool) {
        m_InPool = true;
        ThePool().free.push_back(this);
    }
}

void ResourceAssetCache::OnUnLoad() {
    VOR_HOOK(&ResourceAssetCache::OnUnLoad, this);
    // The warning changes nothing about the outcome: the entry is freed in the editor as well.
    if (engine::Application::isEditor() && mIsGameObject) {
        LogMgr::Instance().LogWarning("ResourceAssetCache OnUnLoad: GameObject is not UnLoad in EditorMode!");
    }
    Free();
}

void ResourceAssetCache::OnUnUsed() {
    VOR_HOOK(&ResourceAssetCache::OnUnUsed, this);
    Free();
}

void ResourceAssetCache::OnUnloadAsset(engine::Object* asset) {
    VOR_HOOK(&ResourceAssetCache::OnUnloadAsset, this, asset);
    if (mIsGameObject) {
        return;
    }
    AssetCacheManager& caches = AssetCacheManager::Instance();
    // Tells the entry's own object from one that merely shares the entry, such as a sprite of the
    // texture.
    const bool isTarget = asset == mTarget.get();
    caches._RemoveOrgObj(asset, true);
    // A sprite released while others still hold references loses only its own link. The entry goes
    // further when the asset is the target itself or when nothing uses the entry any more.
    if (!isTarget && !IsNotUsed()) {
        return;
    }
    if (!isTarget) {
        // The target's link is still in place when a sprite triggered the unload. It has to go
        // before the entry is unloaded, because Free resets mTarget.
        caches._RemoveOrgObj(mTarget.get(), true);
    }
    caches._Unload(this, true);
}

} // namespace vor
