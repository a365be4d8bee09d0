#pragma once
// Keeps every cache entry in one of three lists (used, not used, temporary) and moves
// entries between them once per frame, five nodes per list at a time. An entry without
// references that stayed idle for 10 s of real time is unloaded; a memory guard clears the
// not-used list at once when the engine's reserved memory reaches 200 MiB, then pauses for
// 10 s of scaled time. Main thread only.

#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "core/lifecycle/Singleton.h"
#include "core/pools/FreeListAllocator.h"
#include "core/time/ITimer.h"
#include "resources/AssetCache.h"
#include "resources/CacheLinkList.h"

namespace vor {

namespace engine {
class Object;
class GameObject;
}

class AssetCacheManager : public Singleton<AssetCacheManager> {
public:
    static constexpr float cCacheUnUsedTime = 10.0f;
    static constexpr int cCacheTickCount = 5;
    static constexpr bool cIsUseCacheMemoryClear = true;
    static constexpr uint32_t cCacheMemoryLimit = 0xC800000;
    static constexpr int cAssetBundleMaxCount = 200;
    static constexpr bool cIsCheckAssetBundleCount = false;
    static constexpr float m_MemClearMaxTime = 10.0f;
    static constexpr std::string_view _Event_CACHEDESTROY_START = "OnCacheStartDestroy";
    static constexpr std::string_view _EVENT_CACHEDESTROY_END = "OnCacheEndDestroy";

    AssetCacheManager();
    ~AssetCacheManager();
    AssetCacheManager(const AssetCacheManager&) = delete;
    AssetCacheManager& operator=(const AssetCacheManager&) = delete;

    // References.
    void _AddOrUpdateUsedList(AssetCache* entry, int n);
    bool CacheAddRefCount(AssetCache* entry, int n, bool isUseTime);
    bool CacheDecRefCount(AssetCache* entry, int n, bool isUseTime);

    // Loaded assets.
    void _OnLoadObject(engine::Object* asset, AssetCache* entry);
    AssetCache* FindOrgObjCache(const engine::Object* asset) const;
    AssetCache* FindOrgObjCache(int32_t assetId) const;
    void _RemoveOrgObj(engine::Object* asset, bool isUnloadAsset);
    void _OnUnloadAsset(AssetCache* entry, engine::Object* asset);

    // Scene-object instances made from loaded assets.
    bool _OnCreateGameObject(const engine::GameObject* instance, const engine::Object* asset);
    void _OnDestroyGameObject(int32_t instanceId);
    AssetCache* FindInstGameObjectCache(const engine::GameObject* instance) const;
    bool GetInstGameObjectOrgId(int32_t instanceId, int32_t& orgId) const;

    void _AddTempAsset(AssetCache* entry);

    // Removal and trimming.
    void _Unload(AssetCache* entry, bool isUnloadTrue);
    void ClearUnUsed(bool isStep);
    void AutoUpdateClear(bool isUnloadTrue);
    void _CheckAssetBundleCount(int addCount);

    // One pass; the frame timer calls it with the frame's scaled time.
    void OnTimerEvent(float delta);

    // Readings.
    int64_t GetCheckMemorySize() const;
    float GetCurrentTime() const;
    const CacheLinkList& UsedCacheList() const { return mUsedCacheList; }
    int UsedCacheCount() const { return mUsedCacheList.Count(); }
    const CacheLinkList& NotUsedCacheList() const { return mNotUsedCacheList; }
    int NotUsedCacheCount() const { return mNotUsedCacheList.Count(); }
    int AllBunldeCnt() const { return UsedCacheCount() + NotUsedCacheCount(); }
    int TempCacheCount() const { return mTempAssetList.Count(); }
    bool InCacheSet(const AssetCache* entry) const { return entry != nullptr && entry->m_InCacheSet; }
    bool IsTempAsset(const AssetCache* entry) const { return entry != nullptr && entry->m_InTempDict; }
    float MemClearTime() const { return m_MemClearTime; }

private:
    void RemoveCache(AssetCache* entry, bool isUnloadTrue);
    void RemoveTempAsset(AssetCache* entry);
    void JoinCacheSet(AssetCache* entry, CacheLinkList& list);
    void UpdateUsedList(float now, bool limited);
    void UpdateNotUsedList(float now, bool limited);
    bool ClearAllNotUsedList(bool checkRef);
    void ClearAllUsedList();
    void ClearAllLists();
    void UnLoadTempAssetInfo();
    bool CanClearMem() const;
    void ResetMemMaxClearTime() { m_MemClearTime = m_MemClearMaxTime; }
    void UpdateMemClearTime(float delta);
    static int VisitCount(const CacheLinkList& list, bool limited);

    float m_MemClearTime = 0.0f;
    CacheLinkList mNotUsedCacheList;
    CacheLinkList mUsedCacheList;
    int mCacheSetCount = 0;
    std::unordered_map<int32_t, AssetCache*> mObjCacheMap;
    // Nodes from the free lists: a pool that makes an instance again after releasing one reuses
    // the node the released one gave back.
    std::unordered_map<int32_t, int32_t, std::hash<int32_t>, std::equal_to<int32_t>,
                       FreeListAllocator<std::pair<const int32_t, int32_t>>>
        mInstObjToObjMap;
    TimerHandle mRunTime;
    CacheLinkList mTempAssetList;
};

} // namespace vor
