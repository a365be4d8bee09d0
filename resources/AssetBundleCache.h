#pragma once
// The cache entry of one open bundle. Removing it closes the bundle record it stands for.
// Entries come from a class-wide pool that keeps every entry for the whole run, so a
// pointer held by the cache lists or a record never dangles; a removed entry goes back to
// the pool with its list node and can serve another bundle.

#include <memory>
#include <vector>

#include "resources/AssetCache.h"

namespace vor {

class AssetInfo;

class AssetBundleCache final : public AssetCache {
public:
    static constexpr bool m_UsePool = true;

    // From the pool, with the target and IsloadDecDepend true.
    static AssetBundleCache* Create(AssetInfo* target);
    static void InitPool();
    // Entries waiting in the pool.
    static int GetPoolCount();

    AssetInfo* Target() const { return mTarget; }
    bool IsloadDecDepend() const { return m_IsloadDecDepend; }
    void SetIsloadDecDepend(bool value) { m_IsloadDecDepend = value; }
    bool IsInPool() const { return m_InPool; }

    // No references and no pending open or asset load on the bundle.
    bool IsNotUsed() const override;

protected:
    void OnUnLoad() override;
    void OnUnUsed() override;
    void OnUnloadAsset(engine::Object* asset) override;

private:
    AssetBundleCache() = default;
    void BackToPool();

    AssetInfo* mTarget = nullptr;
    bool m_IsloadDecDepend = true;
    bool m_InPool = false;
};

} // namespace vor
