/*
 * Downloads by address on two worker threads and publishes the results on the main thread. Start
 * makes the WWW and queues a Job; a worker runs it through Http::Perform and queues a Done; the
 * end-of-frame callback drains those into their WWW objects. Workers never touch a WWW: they share
 * only its cancel flag and carry a weak pointer, so its other fields need no lock. Results
 * therefore appear only while the engine is being stepped.
 */
#include "platform/web/WWW.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/engine/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/web/Http.h"

namespace vor::engine {

namespace {

// The weak pointer lets the caller drop the WWW at any time, and its result is then discarded. The
// flag is shared because a running transfer may read it after the WWW is gone.
struct Job {
    std::weak_ptr<WWW> www;
    std::string url;
    std::shared_ptr<std::atomic<bool>> cancel;
};

struct Done {
    std::weak_ptr<WWW> www;
    web::HttpResponse response;
};

// Worker threads run the transfers; their results wait in a locked queue that the main
// thread drains at the end of each frame.
class Workers {
public:
    static constexpr int kThreads = 2;

    // Flags are set under the lock so that no job can slip from the queue to a worker unseen. The
    // lock is released before joining, since a worker needs it to store its last result.
    ~Workers() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
            for (const Job& job : m_jobs) {
                job.cancel->store(true);
            }
            for (const auto& cancel : m_running) {
                cancel->store(true);
            }
        }
        m_wake.notify_all();
        for (auto& t : m_threads) {
            t.join();
        }
    }

    void Submit(Job job) {
        std::lock_guard lock(m_mutex);
        if (m_threads.empty()) {
            for (int i = 0; i < kThreads; ++i) {
                m_threads.emplace_back([this] { Run(); });
            }
        }
        // Counts a request until TakeDone collects it: with three submitted and one finished but
        // not yet drained, pending is still 3.
        ++m_pending;
        m_jobs.push_back(std::move(job));
        m_wake.notify_one();
    }

    std::deque<Done> TakeDone() {
        std::lock_guard lock(m_mutex);
        std::deque<Done> out;
        out.swap(m_done);
        m_pending -= static_cast<int>(out.size());
        return out;
    }

    int pending() {
        std::lock_guard lock(m_mutex);
        return m_pending;
    }

private:
    void Run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
                // Tested before the queue is used, so jobs still waiting at shutdown are never
                // started.
                if (m_stopping) {
                    return;
                }
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
                m_running.push_back(job.cancel);
            }
            web::HttpRequest request;
            request.url = job.url;
            request.allowFile = true; // the engine's request reads packaged files by address
            request.cancel = job.cancel.get();
            web::HttpResponse response = web::Http::Perform(request);
            std::lock_guard lock(m_mutex);
            // Each WWW has a flag of its own, so this removes just this job's entry.
            std::erase(m_running, job.cancel);
            m_done.push_back({std::move(job.www), std::move(response)});
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    std::deque<Done> m_done;
    std::vector<std::shared_ptr<std::atomic<bool>>> m_running;
    std::vector<std::thread> m_threads;
    int m_pending = 0;
    bool m_stopping = false;
};

Workers& W() {
    static Workers workers;
    return workers;
}

// 0 means that no drain callback is registered. The reset hook puts it back to 0, so the next
// Start registers one again.
int g_pumpId = 0;
[[maybe_unused]] const bool g_resetHook = (Engine::AddResetHook([] { g_pumpId = 0; }), true);

} // namespace

struct WWWAccess {
    static void Drain() {
        for (Done& done : W().TakeDone()) {
            auto www = done.www.lock();
            if (!www || www->m_disposed) {
                continue;
            }
            if (done.response.ok) {
                www->m_bytes = std::move(done.response.body);
            } else {
                // The error is never left empty on failure, because callers tell success from
                // failure by it. The body of an error status is not passed on.
                www->m_error = done.response.error.empty() ? "download failed" : done.response.error;
            }
            www->m_isDone = true;
        }
    }

    static std::shared_ptr<WWW> Start(std::string_view url, bool cached, int version) {
        if (!web::Http::IsSupportedUrl(url)) {
            log::ErrorAt("WWW.Create", "cannot request '" + std::string(url) + "'");
            return nullptr;
        }
        web::Http::GlobalInit();
        auto www = std::shared_ptr<WWW>(new WWW());
        www->m_url = std::string(url);
        www->m_cached = cached;
        www->m_version = version;
        if (g_pumpId == 0) {
            g_pumpId = Engine::AddFrameCallback(FramePhase::EndOfFrame, [] { Drain(); });
        }
        // The job holds no strong reference, so the returned pointer alone keeps the WWW alive.
        W().Submit({www, www->m_url, www->m_cancel});
        return www;
    }
};

std::shared_ptr<WWW> WWW::Create(std::string_view url) {
    return WWWAccess::Start(url, false, 0);
}

std::shared_ptr<WWW> WWW::LoadFromCacheOrDownload(std::string_view url, int version) {
    return WWWAccess::Start(url, true, version);
}

AssetBundle* WWW::assetBundle() {
    if (!m_isDone || !m_error.empty()) {
        return nullptr;
    }
    // The attempt is marked before it is made, so a body that is no container, or fails to load,
    // is examined once and gives nullptr from then on. Calls made before completion return earlier
    // and do not use up the attempt.
    if (!m_bundleTried) {
        m_bundleTried = true;
        if (AssetBundleFile::IsContainer(m_bytes)) {
            m_bundle = AssetBundle::LoadFromMemory(m_bytes, m_url);
        }
    }
    return m_bundle.get();
}

// If the request was still running, isDone stays false for good, because Drain skips disposed
// objects. It still counts as pending until its result is drained.
void WWW::Dispose() {
    m_disposed = true;
    m_cancel->store(true);
    m_bytes.clear();
    m_bytes.shrink_to_fit();
}

int WWW::pendingCount() {
    return W().pending();
}

} // namespace vor::engine
