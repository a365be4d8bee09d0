#pragma once
// Pooled download clients whose progress and end are reported on the main thread: a frame
// timer polls a few running clients per frame. Main thread only.

#include "core/pools/UtilsObjectPool.h"
#include "core/time/ITimer.h"
#include "net/http/HttpClient.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vor::NsHttpClient {

class HttpHelper {
public:
    // Kept in a pooled client's UserData.
    struct HttpClientCallBack {
        std::function<void(HttpClient&, HttpListenerStatus)> OnEnd;
        std::function<void(HttpClient&)> OnProcess;
    };
    using OnEndFn = decltype(HttpClientCallBack::OnEnd);
    using OnProcessFn = decltype(HttpClientCallBack::OnProcess);

    static constexpr int kClientsPerPoll = 5;

    // Starts a pooled download into `listener` (kept by the caller); the client stays valid
    // until the poll reports its end. None for a negative position, an empty address, no
    // listener or an address the client refuses.
    static HttpClient* OpenUrl(std::string_view url, IHttpClientListener* listener, int64_t filePos, OnEndFn onEnd,
                               OnProcessFn onProcess, float connectTimeOut = HttpClient::kDefaultTimeOut,
                               float readTimeOut = HttpClient::kDefaultTimeOut);
    static HttpClient* OpenUrl(std::string_view url, IHttpClientListener* listener, OnEndFn onEnd,
                               OnProcessFn onProcess, float connectTimeOut = HttpClient::kDefaultTimeOut,
                               float readTimeOut = HttpClient::kDefaultTimeOut);
    static HttpClient* CreateHttpClient();
    // Every running client back to the pool.
    static void OnAppExit();
    // Appends "?t=" or "&t=" and the UTC time in .NET ticks; https addresses stay as they are.
    static std::string AddTimeStamp(std::string_view url);
    static std::string AddTimeStamp(std::string_view url, std::chrono::system_clock::time_point now);

    static int PoolCount();
    static int RunCount();
    // The per-frame poll (the timer runs it; benchmarks call it directly).
    static void Poll();
    // Everything back to the first-use state (tests).
    static void Reset();

private:
    static void Link(HttpClient& client);
    static void Unlink(HttpClient& client);
    static void ToPool(HttpClient& client);

    static inline Utils::ObjectPool<HttpClient> m_Pool;
    static inline bool m_InitPool = false;
    static inline HttpClient* m_Head = nullptr; // the running list owns its clients
    static inline HttpClient* m_Tail = nullptr;
    static inline int m_RunCount = 0;
    static inline TimerHandle m_Timer;
};

} // namespace vor::NsHttpClient
