#include "resources/AssetCache.h"

#include "platform/engine/core/Object.h"

namespace vor {

AssetCache::~AssetCache() {
    if (m_LinkListNode.List != nullptr) {
        m_LinkListNode.List->Remove(&m_LinkListNode);
    }
}

CacheListNode* AssetCache::LinkListNode() {
    if (!m_HasNode) {
        m_HasNode = true;
        m_LinkListNode.Value = this;
    }
    return &m_LinkListNode;
}

void AssetCache::ClearLinkListNode() {
    if (m_LinkListNode.List != nullptr) {
        m_LinkListNode.List->Remove(&m_LinkListNode);
    }
    m_LinkListNode.Value = nullptr;
    m_HasNode = false;
}

int AssetCache::_DecRefCount(int n) {
    if (mRefCount < 1 || mRefCount - n < 0) {
        mRefCount = 0;
    } else {
        mRefCount -= n;
    }
    return mRefCount;
}

void AssetCache::AddObj(int32_t id) {
    if (!mObjSet) {
        mObjSet = std::make_unique<ObjSet>();
    }
    mObjSet->insert(id);
}

void AssetCache::RemoveObj(const engine::Object* asset) {
    if (asset != nullptr) {
        RemoveObj(asset->GetInstanceID());
    }
}

void AssetCache::RemoveObj(int32_t id) {
    if (mObjSet) {
        mObjSet->erase(id);
    }
}

bool AssetCache::GetObjEnumerator(const ObjSet*& out) const {
    out = mObjSet.get();
    return out != nullptr;
}

void AssetCache::UnLoad() {
    RemoveAllObj();
    OnUnLoad();
    mRefCount = 0;
}

void AssetCache::UnUsed() {
    RemoveAllObj();
    OnUnUsed();
    mRefCount = 0;
}

void AssetCache::UnloadAsset(engine::Object* asset) {
    if (asset == nullptr || !existsObj(asset->GetInstanceID())) {
        return;
    }
    RemoveObj(asset->GetInstanceID());
    OnUnloadAsset(asset);
}

} // namespace vor
