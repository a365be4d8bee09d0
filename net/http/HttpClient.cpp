/*
 * Fetches one address on a worker thread and feeds the reply to a listener, while frame timers
 * watch for silence. Init closes the earlier transfer, stores the settings, then starts Run and
 * the connect timer. Run's callbacks enter through OnHead, which accepts or refuses the reply, and
 * OnBody, which passes on the body. When the connect budget is spent, the connect timer reports a
 * time-out or gives way to the read timer. m_ListenerLock orders listener calls from both threads
 * and m_BudgetLock guards the countdowns; the other settings have no lock and change only after
 * Close.
 */
#include "net/http/HttpClient.h"

#include "core/time/TimerMgr.h"
#include "platform/log/Log.h"
#include "platform/web/Http.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace vor::NsHttpClient {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // std::tolower is undefined for negative values, which a plain char can hold, hence
               // the casts.
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// The value of the first header `name` (given with its colon), trimmed; empty when absent.
std::string_view HeaderValue(std::string_view headers, std::string_view name) {
    // Lines are cut at the line feed and the carriage return falls to the trailing trim, so
    // "Content-Length: 1024" yields "1024".
    while (!headers.empty()) {
        const std::size_t end = headers.find('\n');
        std::string_view line = headers.substr(0, end);
        headers = end == std::string_view::npos ? std::string_view() : headers.substr(end + 1);
        if (!StartsWithNoCase(line, name)) {
            continue;
        }
        line.remove_prefix(name.size());
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            line.remove_prefix(1);
        }
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
            line.remove_suffix(1);
        }
        return line;
    }
    return {};
}

// Reads the leading number and ignores what follows, so "1024 x" gives 1024. Empty text or a
// number beyond int64 fails and leaves value unchanged.
bool ParseInt64(std::string_view text, int64_t& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end != text.data();
}

bool IsHttpAddress(std::string_view url) {
    return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

} // namespace

HttpClient::HttpClient(std::string url, IHttpClientListener* listener, float connectTimeOut, float readTimeOut)
    : HttpClient(std::move(url), listener, 0, connectTimeOut, readTimeOut) {}

HttpClient::HttpClient(std::string url, IHttpClientListener* listener, int64_t filePos, float connectTimeOut,
                       float readTimeOut) {
    Init(std::move(url), listener, filePos, connectTimeOut, readTimeOut);
}

HttpClient::~HttpClient() {
    // The worker thread and the timers point at this object: they go first, whatever the
    // owner forgot.
    m_Cancel = true;
    // Unlike Close, this sends no OnClose. A listener that is still set must outlive the join,
    // because the worker may be inside one of its callbacks.
    if (m_Req.joinable()) {
        m_Req.join();
    }
    StopTimers();
}

bool HttpClient::Init(std::string url, IHttpClientListener* listener, int64_t filePos, float connectTimeOut,
                      float readTimeOut) {
    VOR_HOOK(&HttpClient::Init, this, url, listener, filePos, connectTimeOut, readTimeOut);
    // On the main thread this joins the previous worker and sends OnClose to the previous
    // listener, so no worker reads the fields below while they change.
    Close();
    {
        std::lock_guard lock(m_ListenerLock);
        m_Listener = listener;
    }
    m_BufferSize = listener != nullptr ? listener->ReceiveBufferSize() : 0;
    m_Url = std::move(url);
    m_FilePos = std::max<int64_t>(filePos, 0);
    m_TimeOut = connectTimeOut;
    m_ReadTimeOut = readTimeOut;
    {
        std::lock_guard lock(m_BudgetLock);
        m_CurConnectTime = m_TimeOut;
        m_CurReadTime = m_ReadTimeOut;
    }
    // The exchange lets one caller run the set-up; ResetServerPointCallBack clears the flag so
    // that the next Init runs it again.
    if (!m_IsServerPointInited.exchange(true)) {
        // Certificates are always checked by libcurl's normal rules; the wrapper never turns
        // that off. Its global set-up belongs on the main thread.
        web::Http::GlobalInit();
    }
    if (!IsHttpAddress(m_Url)) {
        log::Error("HttpClient.Init : only http and https addresses are fetched");
        return false;
    }
    // Close left m_Cancel set; it must be cleared before the new worker starts, or the transfer
    // would give up at once.
    m_Cancel = false;
    m_BodyLive = false;
    {
        // OnStart comes before the thread exists, so it cannot overwrite the status set by a quick
        // reply.
        std::lock_guard lock(m_ListenerLock);
        if (m_Listener != nullptr) {
            m_Listener->OnStart();
        }
    }
    m_Req = std::thread([this] { Run(); });
    StartTimeoutTime();
    return true;
}

void HttpClient::Run() {
    VOR_HOOK(&HttpClient::Run, this);
    web::HttpRequest request;
    request.url = m_Url;
    // A resume asks for everything from the position on: 1000 is sent as "bytes=1000-".
    if (m_FilePos > 0) {
        request.headers.push_back("Range: bytes=" + std::to_string(m_FilePos) + "-");
    }
    request.headers.emplace_back("Connection: close");
    request.headers.emplace_back("Expect:");
    // Seconds become whole milliseconds, 5.0 giving 5000; the lower bound of 1 keeps a zero or
    // negative budget from being passed on as such.
    request.connectTimeoutMs = std::max(1L, std::lround(m_TimeOut * 1000.0f));
    request.timeoutMs = 0; // a download may take long; stalls are watched instead
    request.stallTimeoutMs = std::max(1L, std::lround(m_ReadTimeOut * 1000.0f));
    request.cancel = &m_Cancel;
    request.bufferSize = m_BufferSize;
    request.noProxy = true;
    request.onHead = [this](long status, std::string_view headers) { return OnHead(status, headers); };
    request.onData = [this](std::span<const uint8_t> bytes) { return OnBody(bytes); };
    const web::HttpResponse response = web::Http::Perform(request);
    // A cancelled transfer reports no result from here; when Close cancelled it, OnClose follows
    // after the join.
    if (m_Cancel) {
        return;
    }
    std::lock_guard lock(m_ListenerLock);
    // A listener that accepted the reply hears of the end through OnBodyEnd, on success and
    // failure alike, unless it has already ended.
    if (m_BodyLive) {
        if (m_Listener != nullptr && !m_Listener->IsEnd()) {
            m_Listener->OnBodyEnd(response.ok);
        }
    } else if (!response.ok) {
        ReportError(-1); // no usable reply (a refused one has been reported already)
    }
}

bool HttpClient::OnHead(long status, std::string_view headers) {
    VOR_HOOK(&HttpClient::OnHead, this, status, headers);
    ResetReadBudget();
    std::lock_guard lock(m_ListenerLock);
    if (m_Listener == nullptr || m_Cancel) {
        return false;
    }
    if (status != 200 && status != 206) {
        ReportError(static_cast<int>(status));
        return false;
    }
    if (m_Listener->IsEnd()) {
        return false; // already timed out
    }
    HttpReply rep;
    rep.status = status;
    const std::string_view encoding = HeaderValue(headers, "transfer-encoding:");
    int64_t length = -1;
    // With a transfer encoding the encoding itself marks the end of the body, so Content-Length is
    // not used.
    if (encoding.empty() && !ParseInt64(HeaderValue(headers, "content-length:"), length)) {
        length = -1;
    }
    rep.contentLength = length;
    if (m_FilePos > 0) {
        if (status == 206) {
            // A resume must start where it was asked to, or the file would be spliced wrongly.
            std::string_view range = HeaderValue(headers, "content-range:");
            int64_t first = -1;
            // For a position of 1000, "bytes 1000-4999/5000" leaves "1000" before the dash and
            // passes. A missing header or a different start is refused.
            if (StartsWithNoCase(range, "bytes ")) {
                range.remove_prefix(6);
            }
            if (!ParseInt64(range.substr(0, range.find('-')), first) || first != m_FilePos) {
                ReportError(-1);
                return false;
            }
            rep.startOffset = first;
        } else {
            rep.startOffset = 0; // the whole resource again: rewrite from the start
        }
    }
    // If the listener refuses, m_BodyLive stays false and Run does not send OnBodyEnd.
    m_BodyLive = m_Listener->OnResponse(rep, *this);
    return m_BodyLive;
}

bool HttpClient::OnBody(std::span<const uint8_t> bytes) {
    VOR_HOOK(&HttpClient::OnBody, this, bytes);
    // Arriving bytes show that the server is alive, so the read countdown starts again from the
    // full budget.
    ResetReadBudget();
    std::lock_guard lock(m_ListenerLock);
    return m_Listener != nullptr && !m_Cancel && m_Listener->OnData(bytes);
}

void HttpClient::ReportError(int status) {
    VOR_HOOK(&HttpClient::ReportError, this, status);
    // The IsEnd test keeps a second failure quiet: after a read time-out has ended the listener,
    // the worker's own failure is not reported again.
    if (m_Listener != nullptr && !m_Listener->IsEnd()) {
        m_Listener->OnError(status);
    }
}

void HttpClient::ResetReadBudget() {
    VOR_HOOK(&HttpClient::ResetReadBudget, this);
    std::lock_guard lock(m_BudgetLock);
    m_CurReadTime = m_ReadTimeOut;
}

float HttpClient::FrameStep(float delta) {
    VOR_HOOK(&HttpClient::FrameStep, delta);
    // With the fixed step a budget counts frames: 5.0 seconds run out on the 152nd tick, however
    // long the frames really take.
    return s_UseFixedFrameStep.load(std::memory_order_relaxed) ? kFixedFrameStep : delta;
}

bool HttpClient::DecConnectTimeOut(float delta) {
    VOR_HOOK(&HttpClient::DecConnectTimeOut, this, delta);
    // A frame without elapsed time reports no expiry, even when the budget is already used up.
    if (delta <= 0.0f) {
        return false;
    }
    std::lock_guard lock(m_BudgetLock);
    m_CurConnectTime -= delta;
    return m_CurConnectTime <= 0.0f;
}

bool HttpClient::DecReadTimeOut(float delta) {
    VOR_HOOK(&HttpClient::DecReadTimeOut, this, delta);
    if (delta <= 0.0f) {
        return false;
    }
    std::lock_guard lock(m_BudgetLock);
    m_CurReadTime -= delta;
    return m_CurReadTime <= 0.0f;
}

void HttpClient::StartTimeoutTime() {
    VOR_HOOK(&HttpClient::StartTimeoutTime, this);
    m_TimeOutTimer.Dispose();
    {
        std::lock_guard lock(m_BudgetLock);
        m_CurConnectTime = m_TimeOut;
    }
    m_TimeOutTimer = TimerMgr::Instance().CreateTimer(0.0f, true, true);
    m_TimeOutTimer.AddListener([this](const TimerHandle&, float delta) { OnConnectTick(delta); });
    m_TimeOutTimer.Start();
}

void HttpClient::StartReadTimeoutTime() {
    VOR_HOOK(&HttpClient::StartReadTimeoutTime, this);
    m_ReadOutTimer.Dispose();
    ResetReadBudget();
    m_ReadOutTimer = TimerMgr::Instance().CreateTimer(0.0f, true, true);
    m_ReadOutTimer.AddListener([this](const TimerHandle&, float delta) { OnReadTick(delta); });
    m_ReadOutTimer.Start();
}

void HttpClient::OnConnectTick(float delta) {
    VOR_HOOK(&HttpClient::OnConnectTick, this, delta);
    if (!DecConnectTimeOut(FrameStep(delta))) {
        return;
    }
    std::unique_lock lock(m_ListenerLock);
    if (m_Listener == nullptr) {
        return;
    }
    // The status matters only once the budget is spent. Still waiting means that no reply came,
    // which is reported as 408, HTTP's code for a request time-out, though no server sent it.
    if (m_Listener->Status() == HttpListenerStatus::hsWating) {
        m_Listener->OnError(408);
        return;
    }
    // Past the waiting state the read timer takes over with a full budget. With both budgets at 5
    // seconds and a reply after 1, its countdown begins at 5; until then stallTimeoutMs watches
    // the body.
    lock.unlock();
    m_TimeOutTimer.Dispose();
    StartReadTimeoutTime();
}

void HttpClient::OnReadTick(float delta) {
    VOR_HOOK(&HttpClient::OnReadTick, this, delta);
    if (!DecReadTimeOut(FrameStep(delta))) {
        return;
    }
    // Disposing first makes the expiry a single event. The worker is not cancelled here; an ended
    // HttpClientResponse refuses the next block, and that abandons the transfer.
    m_ReadOutTimer.Dispose();
    std::lock_guard lock(m_ListenerLock);
    ReportError(-1);
}

void HttpClient::StopTimers() {
    VOR_HOOK(&HttpClient::StopTimers, this);
    m_TimeOutTimer.Dispose();
    m_ReadOutTimer.Dispose();
    m_TimeOutTimer = {};
    m_ReadOutTimer = {};
}

void HttpClient::Close() {
    VOR_HOOK(&HttpClient::Close, this);
    // A thread cannot join itself, so this case must leave before the join below.
    if (m_Req.joinable() && m_Req.get_id() == std::this_thread::get_id()) {
        // From a response callback: the transfer is abandoned; the owner closes on the main thread.
        log::Error("HttpClient.Close : called from the transfer's own thread");
        m_Cancel = true;
        return;
    }
    StopTimers();
    m_Cancel = true;
    // The join must come before taking m_ListenerLock: the worker needs that lock in its
    // callbacks, and holding it here would leave both threads waiting. It also means that no
    // callback of this transfer follows OnClose.
    if (m_Req.joinable()) {
        m_Req.join();
    }
    std::lock_guard lock(m_ListenerLock);
    if (m_Listener != nullptr) {
        m_Listener->OnClose();
    }
    m_BodyLive = false;
}

void HttpClient::Clear() {
    VOR_HOOK(&HttpClient::Clear, this);
    // m_Listener is still set here, so the listener gets its OnClose before it is forgotten.
    Close();
    {
        std::lock_guard lock(m_ListenerLock);
        m_Listener = nullptr;
    }
    m_FilePos = 0;
    m_Url.clear();
    m_TimeOut = kDefaultTimeOut;
    m_ReadTimeOut = kDefaultTimeOut;
    std::lock_guard lock(m_BudgetLock);
    m_CurConnectTime = kDefaultTimeOut;
    m_CurReadTime = kDefaultTimeOut;
}

void HttpClient::Dispose() {
    VOR_HOOK(&HttpClient::Dispose, this);
    if (IsUsedPool) {
        Clear();
        return;
    }
    Utils::DisposeObject::Dispose();
}

void HttpClient::OnFree(bool disposing) {
    VOR_HOOK(&HttpClient::OnFree, this, disposing);
    Close();
}

void HttpClient::ResetServerPointCallBack() { m_IsServerPointInited = false; }

IHttpClientListener* HttpClient::Listener() const {
    VOR_HOOK(&HttpClient::Listener, this);
    std::lock_guard lock(m_ListenerLock);
    return m_Listener;
}

void HttpClient::ClearListener() {
    VOR_HOOK(&HttpClient::ClearListener, this);
    // A running transfer then ends by itself: OnHead and OnBody return false when they find no
    // listener.
    std::lock_guard lock(m_ListenerLock);
    m_Listener = nullptr;
}

} // namespace vor::NsHttpClient
