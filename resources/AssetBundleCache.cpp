#include "resources/AssetBundleCache.h"

#include "resources/AssetInfo.h"

namespace vor {
namespace {

struct Pool {
    bool inited = false;
    std::vector<std::unique_ptr<AssetBundleCache>> all; // every entry made; kept for the run
    std::vector<AssetBundleCache*> free;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

} // namespace

void AssetBundleCache::InitPool() {
    ThePool().inited = true;
}

int AssetBundleCache::GetPoolCount() {
    return static_cast<int>(ThePool().free.size());
}

AssetBundleCache* AssetBundleCache::Create(AssetInfo* target) {
    Pool& pool = ThePool();
    if (!pool.inited) {
        InitPool();
    }
    AssetBundleCache* entry = nullptr;
    if (m_UsePool && !pool.free.empty()) {
        entry = pool.free.back();
        pool.free.pop_back();
    } else {
        pool.all.push_back(std::unique_ptr<AssetBundleCache>(new AssetBundleCache()));
        entry = pool.all.back().get();
    }
    entry->m_InPool = false;
    entry->mTarget = target;
    entry->m_IsloadDecDepend = true;
    return entry;
}

bool AssetBundleCache::IsNotUsed() const {
    return RefCount() <= 0 && (mTarget == nullptr || mTarget->UsingCnt() < 1);
}

void AssetBundleCache::BackToPool() {
    mTarget = nullptr;
    m_IsloadDecDepend = true;
    if (!m_UsePool) {
        ClearLinkListNode();
        return;
    }
    if (!m_InPool) {
        m_InPool = true;
        ThePool().free.push_back(this);
    }
}

void AssetBundleCache::OnUnLoad() {
    AssetInfo* target = mTarget;
    mTarget = nullptr;
    if (target != nullptr) {
        target->UnLoad(m_IsloadDecDepend);
    }
    BackToPool();
}

void AssetBundleCache::OnUnUsed() {
    AssetInfo* target = mTarget;
    mTarget = nullptr;
    if (target != nullptr) {
        target->UnUsed(m_IsloadDecDepend);
    }
    BackToPool();
}

void AssetBundleCache::OnUnloadAsset(engine::Object* asset) {
    if (mTarget != nullptr) {
        mTarget->OnUnloadAsset(asset);
    }
}

} // namespace vor
