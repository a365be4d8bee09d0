/*
 * Hands out entries that tie a reference count to an AssetInfo and recycles them through a free
 * list. Create binds an entry to its target; OnUnLoad and OnUnUsed detach it, pass the event to
 * the target and return the entry through BackToPool. The pool is shared by all entries and has no
 * lock.
 */
#include "resources/AssetBundleCache.h"

#include "resources/AssetInfo.h"

namespace vor {
namespace {

struct Pool {
    bool inited = false;
    std::vector<std::unique_ptr<AssetBundleCache>> all; // every entry made; kept for the run
    // Borrowed pointers into all, which owns the entries.
    std::vector<AssetBundleCache*> free;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

} // namespace

void AssetBundleCache::InitPool() {
    VOR_HOOK(&AssetBundleCache::InitPool);
    ThePool().inited = true;
}

int AssetBundleCache::GetPoolCount() {
    VOR_HOOK(&AssetBundleCache::GetPoolCount);
    return static_cast<int>(ThePool().free.size());
}

AssetBundleCache* AssetBundleCache::Create(AssetInfo* target) {
    VOR_HOOK(&AssetBundleCache::Create, target);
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

// Both counts must be spent: with no references left but a target whose UsingCnt is 1, the entry
// is still in use.
bool AssetBundleCache::IsNotUsed() const {
    VOR_HOOK(&AssetBundleCache::IsNotUsed, this);
    return RefCount() <= 0 && (mTarget == nullptr || mTarget->UsingCnt() < 1);
}

void AssetBundleCache::BackToPool() {
    VOR_HOOK(&AssetBundleCache::BackToPool, this);
    mTarget = nullptr;
    m_IsloadDecDepend = true;
    if (!m_UsePool) {
        ClearLinkListNode();
        return;
    }
    // Guards against a second return, which would list the entry twice and let Create give it to
    // two owners.
    if (!m_InPool) {
        m_InPool = true;
        ThePool().free.push_back(this);
    }
}

void AssetBundleCache::OnUnLoad() {
    VOR_HOOK(&AssetBundleCache::OnUnLoad, this);
    AssetInfo* target = mTarget;
    // Detached before the call, so if UnLoad leads back to this entry, the target is not unloaded
    // again. BackToPool must come last, as it resets the flag passed here.
    mTarget = nullptr;
    if (target != nullptr) {
        target->UnLoad(m_IsloadDecDepend);
    }
    BackToPool();
}

void AssetBundleCache::OnUnUsed() {
    VOR_HOOK(&AssetBundleCache::OnUnUsed, this);
    AssetInfo* target = mTarget;
    mTarget = nullptr;
    if (target != nullptr) {
        target->UnUsed(m_IsloadDecDepend);
    }
    BackToPool();
}

void AssetBundleCache::OnUnloadAsset(engine::Object* asset) {
    VOR_HOOK(&AssetBundleCache::OnUnloadAsset, this, asset);
    if (mTarget != nullptr) {
        mTarget->OnUnloadAsset(asset);
    }
}

} // namespace vor
