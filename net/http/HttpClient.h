#pragma once
// One HTTP GET streamed into a response object (file, text or picture). The transfer runs on
// its own worker thread through the platform's libcurl wrapper; the connect and read budgets
// are counted down by two frame timers on the main thread.

#include "core/pools/DisposeObject.h"
#include "core/time/ITimer.h"

#include <any>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>

namespace vor::NsHttpClient {

enum class HttpListenerStatus : int32_t {
    hsNone = 0,
    hsError = 1,
    hsWating = 2, // request sent, no response yet
    hsDoing = 3,  // reading the body
    hsDone = 4,
    hsClosed = 5,
};

// The accepted reply as the listener sees it.
struct HttpReply {
    long status = 0;
    int64_t contentLength = -1; // -1 when the reply gives none (chunked)
    int64_t startOffset = 0;    // where the body starts in the resource (0 unless a resume was granted)
};

class HttpClient;

// What a client talks to. Every call for one client is serialised by the client; they come
// from the worker thread (reply and body) or the main thread (time-outs, close).
class IHttpClientListener {
public:
    virtual ~IHttpClientListener() = default;
    virtual void OnStart() = 0;
    virtual void OnClose() = 0;
    virtual void OnError(int status) = 0;
    // A 200 or 206 reply; false abandons the transfer.
    virtual bool OnResponse(const HttpReply& rep, HttpClient& client) = 0;
    // The next body bytes; false abandons the transfer.
    virtual bool OnData(std::span<const uint8_t> bytes) = 0;
    // The transfer ended after OnResponse: `complete` when the body arrived whole.
    virtual void OnBodyEnd(bool complete) = 0;
    virtual void OnEnd() = 0;
    virtual HttpListenerStatus Status() const = 0;
    virtual bool IsEnd() const = 0;
    // The receive buffer the transfer should use, in bytes; 0 for the transport's default.
    virtual int ReceiveBufferSize() const { return 0; }
};

class HttpClient : public Utils::DisposeObject {
public:
    static constexpr int _cMaxConnectionLimit = 512;
    static constexpr float kDefaultTimeOut = 5.0f;
    // Compatibility: each frame counts as this fixed step instead of its real unscaled time.
    static constexpr float kFixedFrameStep = 0.033f;
    static inline std::atomic<bool> s_UseFixedFrameStep{false};

    // The client's place in the running list of HttpHelper.
    struct LinkNode {
        HttpClient* prev = nullptr;
        HttpClient* next = nullptr;
        bool linked = false;
    };

    HttpClient() = default;
    HttpClient(std::string url, IHttpClientListener* listener, float connectTimeOut, float readTimeOut);
    HttpClient(std::string url, IHttpClientListener* listener, int64_t filePos, float connectTimeOut, float readTimeOut);
    ~HttpClient() override;

    // Init, Close, Clear and Dispose belong to the main thread (they own the frame timers).
    // Starts the request; false (nothing started) for an address that is not http or https.
    bool Init(std::string url, IHttpClientListener* listener, int64_t filePos = 0,
              float connectTimeOut = kDefaultTimeOut, float readTimeOut = kDefaultTimeOut);
    // Stops the timers, abandons and joins the transfer, then tells the listener.
    void Close();
    // Close, then back to the defaults (for reuse).
    void Clear();
    // A pooled client is only cleared; any other is closed once.
    void Dispose() override;
    static void ResetServerPointCallBack();

    // For a positive delta: subtract it from the budget and tell whether it is used up.
    bool DecConnectTimeOut(float delta);
    bool DecReadTimeOut(float delta);

    const std::string& Url() const { return m_Url; }
    float Timeout() const { return m_TimeOut; }
    float ReadTimeout() const { return m_ReadTimeOut; }
    int64_t FilePos() const { return m_FilePos; }
    IHttpClientListener* Listener() const;
    // Forgets the listener without closing it (the owner has let go of it).
    void ClearListener();
    LinkNode& GetLinkNode() { return m_LinkNode; }

    std::any UserData;
    bool IsUsedPool = false;

protected:
    void OnFree(bool isManual) override;

private:
    void Run();
    bool OnHead(long status, std::string_view headers);
    bool OnBody(std::span<const uint8_t> bytes);
    void ResetReadBudget();
    void StartTimeoutTime();
    void StartReadTimeoutTime();
    void OnConnectTick(float delta);
    void OnReadTick(float delta);
    void StopTimers();
    void ReportError(int status); // under m_ListenerLock; only to a listener still running
    static float FrameStep(float delta);

    std::string m_Url;
    float m_TimeOut = kDefaultTimeOut;
    float m_ReadTimeOut = kDefaultTimeOut;
    mutable std::mutex m_BudgetLock;
    float m_CurReadTime = kDefaultTimeOut;
    float m_CurConnectTime = kDefaultTimeOut;
    TimerHandle m_TimeOutTimer;
    TimerHandle m_ReadOutTimer;
    std::thread m_Req;
    std::atomic<bool> m_Cancel{false};
    mutable std::recursive_mutex m_ListenerLock;
    IHttpClientListener* m_Listener = nullptr;
    bool m_BodyLive = false; // worker thread: OnResponse accepted the reply
    int64_t m_FilePos = 0;
    long m_BufferSize = 0;
    LinkNode m_LinkNode;
    static inline std::atomic<bool> m_IsServerPointInited{false};
};

} // namespace vor::NsHttpClient
