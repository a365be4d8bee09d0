/*
 * Tracks which cache entries are in use and unloads those that are not. An instance id leads to
 * its asset id through mInstObjToObjMap and that id to its entry through mObjCacheMap, so creating
 * or destroying an instance changes the count of the right entry. A count change does not move an
 * already tracked entry between the used and not-used lists; the passes run by OnTimerEvent do
 * that later. RemoveCache forgets the ids, runs the entry's unload hook and triggers an event
 * before and after.
 */
#include "resources/AssetCacheManager.h"

#include <algorithm>
#include <limits>

#include "core/events/EventDispatch.h"
#include "core/time/TimerMgr.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/system/Profiler.h"
#include "resources/common/LogMgr.h"

namespace vor {

AssetCacheManager::AssetCacheManager() {
    mRunTime = TimerMgr::Instance().CreateTimer(0.0f, true, false);
    mRunTime.AddListener(::vor::OnTimerEvent([this](const TimerHandle&, const float& delta) { OnTimerEvent(delta); }));
}

// The manager lives until the process ends, when the timer manager may already be gone:
// its timer is not touched here.
AssetCacheManager::~AssetCacheManager() = default;

// ---- references ----------------------------------------------------------------------

void AssetCacheManager::JoinCacheSet(AssetCache* entry, CacheLinkList& list) {
    VOR_HOOK(&AssetCacheManager::JoinCacheSet, this, entry, list);
    if (!entry->m_InCacheSet) {
        entry->m_InCacheSet = true;
        ++mCacheSetCount;
    }
    list.AddLast(entry->LinkListNode());
}

// Returns false for null and for an entry in no list, which the caller then has to insert, as
// _AddOrUpdateUsedList does. A temporary entry is promoted to the used list here; a tracked one
// gets the new count but stays in its list until a pass moves it.
bool AssetCacheManager::CacheAddRefCount(AssetCache* entry, int n, bool isUseTime) {
    VOR_HOOK(&AssetCacheManager::CacheAddRefCount, this, entry, n, isUseTime);
    if (entry == nullptr) {
        return false;
    }
    const bool wasTemp = entry->m_InTempDict;
    if (wasTemp) {
        RemoveTempAsset(entry);
    }
    if (entry->m_InCacheSet) {
        entry->_AddRefCount(n);
        if (isUseTime) {
            entry->SetLastUsedTime(GetCurrentTime());
        }
        return true;
    }
    if (!wasTemp) {
        return false;
    }
    entry->_AddRefCount(n);
    entry->SetLastUsedTime(GetCurrentTime());
    JoinCacheSet(entry, mUsedCacheList);
    return true;
}

void AssetCacheManager::_AddOrUpdateUsedList(AssetCache* entry, int n) {
    VOR_HOOK(&AssetCacheManager::_AddOrUpdateUsedList, this, entry, n);
    if (entry == nullptr || CacheAddRefCount(entry, n, true)) {
        return;
    }
    entry->_AddRefCount(n);
    entry->SetLastUsedTime(GetCurrentTime());
    JoinCacheSet(entry, mUsedCacheList);
}

bool AssetCacheManager::CacheDecRefCount(AssetCache* entry, int n, bool isUseTime) {
    VOR_HOOK(&AssetCacheManager::CacheDecRefCount, this, entry, n, isUseTime);
    if (entry == nullptr || !entry->m_InCacheSet) {
        return false;
    }
    // The count is read before it is lowered, so giving back a reference restarts the idle time,
    // while a decrement on an entry already at 0 does not delay its unload.
    const bool wasHeld = entry->RefCount() >= 1;
    entry->_DecRefCount(n);
    if (wasHeld) {
        entry->SetLastUsedTime(GetCurrentTime());
    }
    return true;
}

// ---- loaded assets and instances ------------------------------------------------------

void AssetCacheManager::_OnLoadObject(engine::Object* asset, AssetCache* entry) {
    VOR_HOOK(&AssetCacheManager::_OnLoadObject, this, asset, entry);
    if (asset == nullptr || entry == nullptr) {
        return;
    }
    const int32_t id = asset->GetInstanceID();
    // The first entry recorded for an asset id keeps it: a repeated load changes no mapping. It
    // only restarts the idle time of an entry without references; entries in the used list are
    // refreshed by UpdateUsedList.
    if (auto it = mObjCacheMap.find(id); it != mObjCacheMap.end()) {
        if (it->second->RefCount() == 0) {
            it->second->SetLastUsedTime(GetCurrentTime());
        }
        return;
    }
    // The node can sit in one list at a time, so the temporary list lets go before JoinCacheSet
    // links it. The entry joins the not-used list because loading alone takes no reference.
    RemoveTempAsset(entry);
    entry->SetLastUsedTime(GetCurrentTime());
    entry->AddObj(id);
    if (!entry->m_InCacheSet) {
        JoinCacheSet(entry, mNotUsedCacheList);
    }
    mObjCacheMap.emplace(id, entry);
}

AssetCache* AssetCacheManager::FindOrgObjCache(const engine::Object* asset) const {
    VOR_HOOK_AS(AssetCache * (AssetCacheManager::*)(const engine::Object*) const, &AssetCacheManager::FindOrgObjCache,
                this, asset);
    return asset == nullptr ? nullptr : FindOrgObjCache(asset->GetInstanceID());
}

AssetCache* AssetCacheManager::FindOrgObjCache(int32_t assetId) const {
    VOR_HOOK_AS(AssetCache * (AssetCacheManager::*)(int32_t) const, &AssetCacheManager::FindOrgObjCache, this, assetId);
    auto it = mObjCacheMap.find(assetId);
    return it == mObjCacheMap.end() ? nullptr : it->second;
}

void AssetCacheManager::_RemoveOrgObj(engine::Object* asset, bool isUnloadAsset) {
    VOR_HOOK(&AssetCacheManager::_RemoveOrgObj, this, asset, isUnloadAsset);
    if (asset == nullptr) {
        return;
    }
    const int32_t id = asset->GetInstanceID();
    if (auto it = mObjCacheMap.find(id); it != mObjCacheMap.end()) {
        it->second->RemoveObj(id);
        mObjCacheMap.erase(it);
    }
    if (isUnloadAsset) {
        engine::Resources::UnloadAsset(asset);
    }
}

void AssetCacheManager::_OnUnloadAsset(AssetCache* entry, engine::Object* asset) {
    VOR_HOOK(&AssetCacheManager::_OnUnloadAsset, this, entry, asset);
    if (entry == nullptr || asset == nullptr || !entry->m_InCacheSet) {
        return;
    }
    // Game objects and components are left alone by this call and stay recorded on their entry.
    if (dynamic_cast<engine::GameObject*>(asset) != nullptr || dynamic_cast<engine::Component*>(asset) != nullptr) {
        return;
    }
    entry->UnloadAsset(asset);
}

// One instance takes one reference on the entry of the asset it was made from, and
// _OnDestroyGameObject gives it back. The asset must have been recorded by _OnLoadObject first; an
// unknown asset or an instance id already in the map is logged and takes no reference.
bool AssetCacheManager::_OnCreateGameObject(const engine::GameObject* instance, const engine::Object* asset) {
    VOR_HOOK(&AssetCacheManager::_OnCreateGameObject, this, instance, asset);
    if (instance == nullptr || asset == nullptr) {
        return false;
    }
    const int32_t instId = instance->GetInstanceID();
    if (mInstObjToObjMap.count(instId) != 0) {
        LogMgr::Instance().LogError("_OnCreateGameObject: instObj's Id is exist ->" + asset->name());
        return false;
    }
    AssetCache* entry = FindOrgObjCache(asset);
    if (entry == nullptr) {
        LogMgr::Instance().LogError("_OnCreateGameObject: not call Load GameObject ->" + asset->name());
        return false;
    }
    _AddOrUpdateUsedList(entry, 1);
    mInstObjToObjMap.emplace(instId, asset->GetInstanceID());
    return true;
}

void AssetCacheManager::_OnDestroyGameObject(int32_t instanceId) {
    VOR_HOOK(&AssetCacheManager::_OnDestroyGameObject, this, instanceId);
    auto it = mInstObjToObjMap.find(instanceId);
    if (it == mInstObjToObjMap.end()) {
        return;
    }
    const int32_t orgId = it->second;
    // The pair is removed before the count changes, so a second call for the same instance finds
    // nothing and cannot lower the count twice. If the entry was removed meanwhile, its asset ids
    // are gone from mObjCacheMap and no count is touched.
    mInstObjToObjMap.erase(it);
    if (AssetCache* entry = FindOrgObjCache(orgId)) {
        CacheDecRefCount(entry, 1, false);
    }
}

AssetCache* AssetCacheManager::FindInstGameObjectCache(const engine::GameObject* instance) const {
    VOR_HOOK(&AssetCacheManager::FindInstGameObjectCache, this, instance);
    int32_t orgId = 0;
    if (instance == nullptr || !GetInstGameObjectOrgId(instance->GetInstanceID(), orgId)) {
        return nullptr;
    }
    return FindOrgObjCache(orgId);
}

bool AssetCacheManager::GetInstGameObjectOrgId(int32_t instanceId, int32_t& orgId) const {
    VOR_HOOK(&AssetCacheManager::GetInstGameObjectOrgId, this, instanceId, orgId);
    auto it = mInstObjToObjMap.find(instanceId);
    if (it == mInstObjToObjMap.end()) {
        return false;
    }
    orgId = it->second;
    return true;
}

// ---- temporary entries ----------------------------------------------------------------

void AssetCacheManager::_AddTempAsset(AssetCache* entry) {
    VOR_HOOK(&AssetCacheManager::_AddTempAsset, this, entry);
    // An entry the lists already track stays where it is: a node is linked into one list.
    if (entry == nullptr || entry->m_InTempDict || entry->m_InCacheSet) {
        return;
    }
    entry->m_InTempDict = true;
    mTempAssetList.AddLast(entry->LinkListNode());
}

void AssetCacheManager::RemoveTempAsset(AssetCache* entry) {
    VOR_HOOK(&AssetCacheManager::RemoveTempAsset, this, entry);
    if (!entry->m_InTempDict) {
        return;
    }
    entry->m_InTempDict = false;
    // LinkListNode would create a missing node, so its presence is checked first.
    if (entry->HasLinkListNode()) {
        mTempAssetList.Remove(entry->LinkListNode());
    }
}

// Runs at the start of each timer pass. A temporary entry that has gained neither a reference nor
// a loaded asset by then is unloaded, provided IsNotUsed agrees.
void AssetCacheManager::UnLoadTempAssetInfo() {
    VOR_HOOK(&AssetCacheManager::UnLoadTempAssetInfo, this);
    // Each visit takes the head off the list, so work done by an unload cannot derail the walk.
    while (CacheListNode* node = mTempAssetList.First()) {
        AssetCache* entry = node->Value;
        mTempAssetList.Remove(node);
        if (entry == nullptr) {
            continue;
        }
        entry->m_InTempDict = false;
        if (entry->IsNotUsed()) {
            RemoveCache(entry, true);
        }
    }
}

// ---- removal --------------------------------------------------------------------------

void AssetCacheManager::RemoveCache(AssetCache* entry, bool isUnloadTrue) {
    // The caller takes the node out of its list beforehand. The entry is written to again after
    // the unload hook, so OnUnLoad and OnUnUsed must not delete it.
    VOR_HOOK(&AssetCacheManager::RemoveCache, this, entry, isUnloadTrue);
    EventDispatch::Instance().TriggerEvent<AssetCache*>(_Event_CACHEDESTROY_START, entry);
    const AssetCache::ObjSet* ids = nullptr;
    if (entry->GetObjEnumerator(ids)) {
        // ids points into the entry's own set, so this loop has to end before RemoveAllObj frees
        // that set.
        for (int32_t id : *ids) {
            mObjCacheMap.erase(id);
        }
    }
    if (entry->m_InCacheSet) {
        // Cleared before the hook runs: a decrement that comes back to this entry during its own
        // unload is then refused by CacheDecRefCount.
        entry->m_InCacheSet = false;
        --mCacheSetCount;
    }
    entry->RemoveAllObj();
    if (isUnloadTrue) {
        entry->DoUnLoad();
    } else {
        entry->DoUnUsed();
    }
    entry->SetRefCount(0);
    EventDispatch::Instance().TriggerEvent<AssetCache*>(_EVENT_CACHEDESTROY_END, entry);
}

void AssetCacheManager::_Unload(AssetCache* entry, bool isUnloadTrue) {
    VOR_HOOK(&AssetCacheManager::_Unload, this, entry, isUnloadTrue);
    if (entry == nullptr) {
        return;
    }
    if (entry->HasLinkListNode()) {
        CacheListNode* node = entry->LinkListNode();
        if (mTempAssetList.Contains(node)) {
            RemoveTempAsset(entry);
        } else {
            mUsedCacheList.Remove(node);
            mNotUsedCacheList.Remove(node);
        }
    }
    RemoveCache(entry, isUnloadTrue);
}

// ---- passes ---------------------------------------------------------------------------
// Every visit takes the head and moves it to a tail or out, so a pass over n nodes is n
// head visits and an unload run from inside it cannot leave the walk on a stale node.

int AssetCacheManager::VisitCount(const CacheLinkList& list, bool limited) {
    VOR_HOOK(&AssetCacheManager::VisitCount, list, limited);
    // With 12 nodes a limited pass visits 5, so a full round takes three passes.
    return limited ? std::min(list.Count(), cCacheTickCount) : list.Count();
}

void AssetCacheManager::UpdateUsedList(float now, bool limited) {
    VOR_HOOK(&AssetCacheManager::UpdateUsedList, this, now, limited);
    // The visit count is fixed before the loop; running until the list is empty would not end,
    // since entries with references go back to the tail.
    for (int left = VisitCount(mUsedCacheList, limited); left > 0; --left) {
        CacheListNode* node = mUsedCacheList.First();
        if (node == nullptr) {
            break;
        }
        AssetCache* entry = node->Value;
        if (entry == nullptr) {
            mUsedCacheList.Remove(node);
        } else if (entry->RefCount() == 0) {
            mNotUsedCacheList.AddLast(node);
        } else {
            entry->SetLastUsedTime(now);
            mUsedCacheList.AddLast(node);
        }
    }
}

void AssetCacheManager::UpdateNotUsedList(float now, bool limited) {
    VOR_HOOK(&AssetCacheManager::UpdateNotUsedList, this, now, limited);
    for (int left = VisitCount(mNotUsedCacheList, limited); left > 0; --left) {
        CacheListNode* node = mNotUsedCacheList.First();
        if (node == nullptr) {
            break;
        }
        AssetCache* entry = node->Value;
        if (entry == nullptr) {
            mNotUsedCacheList.Remove(node);
        } else if (now - entry->LastUsedTime() >= cCacheUnUsedTime && entry->IsNotUsed()) {
            // An entry last used at 20.0 s stays at 29.9 and gets here from 30.0 on, provided
            // IsNotUsed agrees; for a bundle that also rules out a pending open or asset load. The
            // node leaves the list before the unload hook runs.
            mNotUsedCacheList.Remove(node);
            RemoveCache(entry, true);
        } else if (entry->RefCount() >= 1) {
            mUsedCacheList.AddLast(node);
        } else {
            mNotUsedCacheList.AddLast(node);
        }
    }
}

// Ignores the idle time. With checkRef false, referenced entries are removed too, which
// ClearAllLists asks for. The result says whether at least one entry was removed; ClearUnUsed uses
// it to decide on another round.
bool AssetCacheManager::ClearAllNotUsedList(bool checkRef) {
    VOR_HOOK(&AssetCacheManager::ClearAllNotUsedList, this, checkRef);
    bool removed = false;
    while (CacheListNode* node = mNotUsedCacheList.First()) {
        AssetCache* entry = node->Value;
        if (entry == nullptr) {
            mNotUsedCacheList.Remove(node);
        } else if (!checkRef || entry->IsNotUsed()) {
            mNotUsedCacheList.Remove(node);
            RemoveCache(entry, true);
            removed = true;
        } else {
            // The loop ends only if AddLast takes the node out of this list as it links it into
            // the other.
            mUsedCacheList.AddLast(node);
        }
    }
    return removed;
}

void AssetCacheManager::ClearAllUsedList() {
    VOR_HOOK(&AssetCacheManager::ClearAllUsedList, this);
    while (CacheListNode* node = mUsedCacheList.First()) {
        AssetCache* entry = node->Value;
        mUsedCacheList.Remove(node);
        if (entry != nullptr) {
            RemoveCache(entry, true);
        }
    }
}

void AssetCacheManager::ClearAllLists() {
    VOR_HOOK(&AssetCacheManager::ClearAllLists, this);
    ClearAllNotUsedList(false);
    ClearAllUsedList();
}

// Unloading a bundle can lower the counts of those it depends on, so one round may free the next.
// Take three bundles, each needing the next, with the first released a moment ago: round one
// removes the first, the used pass then moves the second over at count 0, and so on. isStep stops
// after one round.
void AssetCacheManager::ClearUnUsed(bool isStep) {
    VOR_HOOK(&AssetCacheManager::ClearUnUsed, this, isStep);
    const float now = GetCurrentTime();
    UpdateUsedList(now, false);
    UpdateNotUsedList(now, false);
    while (mNotUsedCacheList.Count() > 0) {
        if (!ClearAllNotUsedList(true) || isStep) {
            break;
        }
        UpdateUsedList(now, false);
        UpdateNotUsedList(now, false);
    }
}

void AssetCacheManager::_CheckAssetBundleCount(int addCount) {
    VOR_HOOK(&AssetCacheManager::_CheckAssetBundleCount, this, addCount);
    // The limit is inclusive: 195 tracked entries plus 5 new ones make 200 and start a full trim,
    // if cIsCheckAssetBundleCount is set.
    if (cIsCheckAssetBundleCount && mCacheSetCount + addCount >= cAssetBundleMaxCount) {
        ClearUnUsed(false);
    }
}

// Empties all three lists whatever the counts say. The destroy events are not triggered, and both
// id maps are cleared in one go at the end instead of id by id.
void AssetCacheManager::AutoUpdateClear(bool isUnloadTrue) {
    VOR_HOOK(&AssetCacheManager::AutoUpdateClear, this, isUnloadTrue);
    for (CacheLinkList* list : {&mTempAssetList, &mNotUsedCacheList, &mUsedCacheList}) {
        while (CacheListNode* node = list->First()) {
            AssetCache* entry = node->Value;
            list->Remove(node);
            if (entry == nullptr) {
                continue;
            }
            // The flags go before the hook: an entry already taken out then refuses decrements
            // from the unloads that follow.
            entry->m_InTempDict = false;
            entry->m_InCacheSet = false;
            entry->RemoveAllObj();
            if (isUnloadTrue) {
                entry->DoUnLoad();
            } else {
                entry->DoUnUsed();
            }
            entry->SetRefCount(0);
        }
    }
    mObjCacheMap.clear();
    mInstObjToObjMap.clear();
    mCacheSetCount = 0;
}

// ---- the frame pass and the memory guard ----------------------------------------------

bool AssetCacheManager::CanClearMem() const {
    VOR_HOOK(&AssetCacheManager::CanClearMem, this);
    return m_MemClearTime <= std::numeric_limits<float>::denorm_min();
}

void AssetCacheManager::UpdateMemClearTime(float delta) {
    VOR_HOOK(&AssetCacheManager::UpdateMemClearTime, this, delta);
    m_MemClearTime = std::max(0.0f, m_MemClearTime - delta);
}

void AssetCacheManager::OnTimerEvent(float delta) {
    VOR_HOOK(&AssetCacheManager::OnTimerEvent, this, delta);
    const float now = GetCurrentTime();
    UnLoadTempAssetInfo();
    // The not-used pass comes before the used one, so an entry moved over in this frame is judged
    // at the next pass at the earliest.
    UpdateNotUsedList(now, true);
    UpdateUsedList(now, true);
    if (!cIsUseCacheMemoryClear) {
        return;
    }
    UpdateMemClearTime(delta);
    if (!CanClearMem()) {
        return;
    }
    // A platform that reports no reading keeps the guard quiet.
    if (!engine::Profiler::GetTotalReservedMemoryLong().has_value()) {
        return;
    }
    if (GetCheckMemorySize() < static_cast<int64_t>(cCacheMemoryLimit)) {
        return;
    }
    // The pause starts even when the clearing finds nothing to remove, so this clear does not
    // repeat every frame while memory stays high.
    ResetMemMaxClearTime();
    ClearAllNotUsedList(true);
}

int64_t AssetCacheManager::GetCheckMemorySize() const {
    VOR_HOOK(&AssetCacheManager::GetCheckMemorySize, this);
    int64_t size = engine::Profiler::GetTotalReservedMemoryLong().value_or(0);
    if (engine::Application::isEditor()) {
        // In the editor the reading is halved, so the limit of 0xC800000 bytes, 209715200 or 200
        // MiB, is reached at 400 MiB reserved.
        size /= 2;
    }
    return size;
}

float AssetCacheManager::GetCurrentTime() const {
    VOR_HOOK(&AssetCacheManager::GetCurrentTime, this);
    return engine::Time::realtimeSinceStartup();
}

} // namespace vor
