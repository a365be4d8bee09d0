/*
 * Keeps the reference count, the recorded asset ids and the list node of one cache entry. UnLoad,
 * UnUsed and UnloadAsset forget the recorded ids concerned first and then call the subclass hook;
 * after the first two the count is set to 0.
 */
#include "resources/AssetCache.h"

#include "platform/engine/core/Object.h"
#include "platform/hook/Hook.h"

namespace vor {

AssetCache::~AssetCache() {
    // A list holds a raw pointer to the embedded node, so the node must leave its list before the
    // entry's memory goes.
    if (m_LinkListNode.List != nullptr) {
        m_LinkListNode.List->Remove(&m_LinkListNode);
    }
}

CacheListNode* AssetCache::LinkListNode() {
    VOR_HOOK(&AssetCache::LinkListNode, this);
    if (!m_HasNode) {
        m_HasNode = true;
        m_LinkListNode.Value = this;
    }
    return &m_LinkListNode;
}

void AssetCache::ClearLinkListNode() {
    VOR_HOOK(&AssetCache::ClearLinkListNode, this);
    if (m_LinkListNode.List != nullptr) {
        m_LinkListNode.List->Remove(&m_LinkListNode);
    }
    m_LinkListNode.Value = nullptr;
    m_HasNode = false;
}

int AssetCache::_DecRefCount(int n) {
    VOR_HOOK(&AssetCache::_DecRefCount, this, n);
    // Clamps at 0: a count of 3 less 1 gives 2, while 1 less 2 gives 0 and not -1.
    if (mRefCount < 1 || mRefCount - n < 0) {
        mRefCount = 0;
    } else {
        mRefCount -= n;
    }
    return mRefCount;
}

void AssetCache::AddObj(int32_t id) {
    VOR_HOOK(&AssetCache::AddObj, this, id);
    if (!mObjSet) {
        mObjSet = std::make_unique<ObjSet>();
    }
    mObjSet->insert(id);
}

void AssetCache::RemoveObj(const engine::Object* asset) {
    VOR_HOOK_AS(void(AssetCache::*)(const engine::Object*), &AssetCache::RemoveObj, this, asset);
    if (asset != nullptr) {
        RemoveObj(asset->GetInstanceID());
    }
}

void AssetCache::RemoveObj(int32_t id) {
    VOR_HOOK_AS(void(AssetCache::*)(int32_t), &AssetCache::RemoveObj, this, id);
    if (mObjSet) {
        mObjSet->erase(id);
    }
}

bool AssetCache::GetObjEnumerator(const ObjSet*& out) const {
    VOR_HOOK(&AssetCache::GetObjEnumerator, this, out);
    out = mObjSet.get();
    return out != nullptr;
}

void AssetCache::UnLoad() {
    VOR_HOOK(&AssetCache::UnLoad, this);
    RemoveAllObj();
    OnUnLoad();
    mRefCount = 0;
}

void AssetCache::UnUsed() {
    VOR_HOOK(&AssetCache::UnUsed, this);
    RemoveAllObj();
    OnUnUsed();
    mRefCount = 0;
}

void AssetCache::UnloadAsset(engine::Object* asset) {
    VOR_HOOK(&AssetCache::UnloadAsset, this, asset);
    if (asset == nullptr || !existsObj(asset->GetInstanceID())) {
        return;
    }
    // The id goes first, so a hook that comes back to UnloadAsset with the same asset finds no
    // record and returns.
    RemoveObj(asset->GetInstanceID());
    OnUnloadAsset(asset);
}

} // namespace vor
