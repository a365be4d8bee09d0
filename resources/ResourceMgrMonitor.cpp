/*
 * Refreshes the public debug fields from the cache manager on each editor frame.
 */
#include "resources/ResourceMgrMonitor.h"

#include <cstdio>

#include "platform/engine/core/Application.h"
#include "resources/AssetCacheManager.h"

namespace vor {

void ResourceMgrMonitor::Update() {
    VOR_HOOK(&ResourceMgrMonitor::Update, this);
    if (!engine::Application::isEditor()) {
        return;
    }
    const AssetCacheManager& caches = AssetCacheManager::Instance();
    UsedAssetCount = caches.UsedCacheCount();
    NotUsedAssetCount = caches.NotUsedCacheCount();
    char text[48];
    // A size of 1572864 prints as "1.5M" and 2097152 as "2M", since %g drops trailing zeros.
    std::snprintf(text, sizeof(text), "%gM", static_cast<double>(caches.GetCheckMemorySize()) / 1048576.0);
    CurrentMemory = text;
}

} // namespace vor
