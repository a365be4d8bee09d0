#pragma once
// The engine's web request: a download by address (http, https or file) that runs on a
// worker thread and completes on the main thread, at the end of a frame of Engine::Step,
// like every other engine request. A response whose body is an asset-bundle container
// also yields that bundle.
//
//     auto www = WWW::Create("file:///data/AssetBundles/ui.ab");
//     while (!www->isDone()) Engine::Step(dt);
//     if (www->error().empty()) use(www->bytes());

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/core/Object.h"

namespace vor::engine {

// The engine's background-loading priority.
enum class ThreadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

class WWW {
public:
    // nullptr (with an error line) when the address cannot be requested.
    static std::shared_ptr<WWW> Create(std::string_view url);
    // The engine's cached download; headless, it downloads like Create (the cache is the
    // engine's business) and records the version.
    static std::shared_ptr<WWW> LoadFromCacheOrDownload(std::string_view url, int version);

    bool isDone() const { return m_isDone; }
    float progress() const { return m_isDone ? 1.0f : 0.0f; }
    // Empty when the request failed (error set) or while running.
    const std::vector<uint8_t>& bytes() const { return m_bytes; }
    std::string text() const { return std::string(m_bytes.begin(), m_bytes.end()); }
    const std::string& error() const { return m_error; }
    // The bundle of a container body (made on first use), else nullptr.
    AssetBundle* assetBundle();
    const std::string& url() const { return m_url; }
    bool isCached() const { return m_cached; }
    int version() const { return m_version; }
    ThreadPriority threadPriority() const { return m_priority; }
    void SetThreadPriority(ThreadPriority value) { m_priority = value; }
    // Abandons the request: a running transfer is cancelled and its result dropped.
    void Dispose();

    // Requests started and not yet completed (tests).
    static int pendingCount();

private:
    friend struct WWWAccess;
    WWW() = default;

    std::string m_url;
    bool m_cached = false;
    int m_version = 0;
    ThreadPriority m_priority = ThreadPriority::Normal;
    bool m_isDone = false;
    bool m_disposed = false;
    bool m_bundleTried = false;
    std::vector<uint8_t> m_bytes;
    std::string m_error;
    Ref<AssetBundle> m_bundle;
    std::shared_ptr<std::atomic<bool>> m_cancel = std::make_shared<std::atomic<bool>>(false);
};

} // namespace vor::engine
