#pragma once
// One cache entry: the references held on a bundle or a packaged asset, the instance ids
// of the assets loaded through it and when it was last seen in use. AssetCacheManager
// keeps every entry in one of its lists and unloads it once idle without references.

#include <cstdint>
#include <memory>
#include <unordered_set>

#include "resources/CacheLinkList.h"

namespace vor {

namespace engine {
class Object;
}

class AssetCache {
public:
    using ObjSet = std::unordered_set<int32_t>;

    AssetCache() = default;
    virtual ~AssetCache();
    AssetCache(const AssetCache&) = delete;
    AssetCache& operator=(const AssetCache&) = delete;

    int RefCount() const { return mRefCount; }
    float LastUsedTime() const { return m_LastUsedTime; }
    void SetLastUsedTime(float value) { m_LastUsedTime = value; }

    bool HasLinkListNode() const { return m_HasNode; }
    // Created when absent; the node's value is this entry.
    CacheListNode* LinkListNode();
    // Unlinks the node, clears its value and drops it.
    void ClearLinkListNode();

    int _AddRefCount(int n) { return mRefCount += n; }
    // 0 when the count was below 1 or would go below 0.
    int _DecRefCount(int n);

    void AddObj(int32_t id);
    bool existsObj(int32_t id) const { return mObjSet && mObjSet->count(id) != 0; }
    void RemoveObj(const engine::Object* asset);
    void RemoveObj(int32_t id);
    void RemoveAllObj() { mObjSet.reset(); }
    // False while no id was ever recorded (or after RemoveAllObj).
    bool GetObjEnumerator(const ObjSet*& out) const;

    // Closes everything the entry stands for, assets included.
    void UnLoad();
    // Closes the container but leaves loaded assets alive.
    void UnUsed();
    // Nothing for a null asset or one not recorded here.
    void UnloadAsset(engine::Object* asset);

    virtual bool IsNotUsed() const { return mRefCount < 1; }

protected:
    virtual void OnUnLoad() = 0;
    virtual void OnUnUsed() {}
    virtual void OnUnloadAsset(engine::Object* asset) = 0;

    friend class AssetCacheManager;
    // The steps of a removal the manager runs itself, between its events.
    void DoUnLoad() { OnUnLoad(); }
    void DoUnUsed() { OnUnUsed(); }
    void SetRefCount(int value) { mRefCount = value; }

private:
    float m_LastUsedTime = 0.0f;
    int mRefCount = 0;
    std::unique_ptr<ObjSet> mObjSet;
    CacheListNode m_LinkListNode;
    bool m_HasNode = false;
    // Manager bookkeeping: in mCacheSet, in mTempDict.
    bool m_InCacheSet = false;
    bool m_InTempDict = false;
};

} // namespace vor
