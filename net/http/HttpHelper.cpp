/*
 * Runs downloads on pooled clients and reports progress and end through callbacks kept in each
 * client's UserData. OpenUrl takes a client from the pool, starts it and links it into an
 * intrusive running list. Poll, driven by a timer that CreateHttpClient starts on first use, walks
 * that list from the head: a client still loading moves to the tail, a finished one is reported
 * and goes back to the pool. List, pool and timer are static state without a lock.
 */
#include "net/http/HttpHelper.h"

#include "core/time/TimerMgr.h"

#include <cctype>
#include <memory>

namespace vor::NsHttpClient {

HttpClient* HttpHelper::OpenUrl(std::string_view url, IHttpClientListener* listener, int64_t filePos,
                                OnEndFn onEnd, OnProcessFn onProcess, float connectTimeOut, float readTimeOut) {
    VOR_HOOK_AS(HttpClient * (*)(std::string_view, IHttpClientListener*, int64_t, OnEndFn, OnProcessFn, float, float),
                &HttpHelper::OpenUrl, url, listener, filePos, onEnd, onProcess, connectTimeOut, readTimeOut);
    // Checked before a client is taken, so a refused call leaves the pool and the timer untouched.
    if (filePos < 0 || listener == nullptr || url.empty()) {
        return nullptr;
    }
    HttpClient* client = CreateHttpClient();
    if (onEnd || onProcess) {
        client->UserData = HttpClientCallBack{std::move(onEnd), std::move(onProcess)};
    } else {
        client->UserData.reset();
    }
    if (!client->Init(std::string(url), listener, filePos, connectTimeOut, readTimeOut)) {
        // Refused before anything started: the client goes straight back.
        client->UserData.reset();
        client->Clear();
        m_Pool.Store(std::unique_ptr<HttpClient>(client));
        return nullptr;
    }
    // Linked only after Init succeeds: from here the running list owns the client and the returned
    // pointer is just a view of it.
    Link(*client);
    return client;
}

HttpClient* HttpHelper::OpenUrl(std::string_view url, IHttpClientListener* listener, OnEndFn onEnd,
                                OnProcessFn onProcess, float connectTimeOut, float readTimeOut) {
    VOR_HOOK_AS(HttpClient * (*)(std::string_view, IHttpClientListener*, OnEndFn, OnProcessFn, float, float),
                &HttpHelper::OpenUrl, url, listener, onEnd, onProcess, connectTimeOut, readTimeOut);
    return OpenUrl(url, listener, 0, std::move(onEnd), std::move(onProcess), connectTimeOut, readTimeOut);
}

HttpClient* HttpHelper::CreateHttpClient() {
    VOR_HOOK(&HttpHelper::CreateHttpClient);
    if (!m_InitPool) {
        m_Pool.Init(0, nullptr, nullptr);
        m_InitPool = true;
    }
    // The raw pointer owns the client until Link puts it in the running list or Store takes it
    // back.
    HttpClient* client = m_Pool.GetObject().release();
    client->Clear();
    client->IsUsedPool = true;
    if (!m_Timer) {
        m_Timer = TimerMgr::Instance().CreateTimer(0.0f, true, true);
        m_Timer.AddListener([](const TimerHandle&, float) { Poll(); });
        m_Timer.Start();
    }
    return client;
}

void HttpHelper::Link(HttpClient& client) {
    VOR_HOOK(&HttpHelper::Link, client);
    HttpClient::LinkNode& node = client.GetLinkNode();
    node.prev = m_Tail;
    node.next = nullptr;
    node.linked = true;
    if (m_Tail != nullptr) {
        m_Tail->GetLinkNode().next = &client;
    } else {
        m_Head = &client;
    }
    m_Tail = &client;
    ++m_RunCount;
}

void HttpHelper::Unlink(HttpClient& client) {
    VOR_HOOK(&HttpHelper::Unlink, client);
    HttpClient::LinkNode& node = client.GetLinkNode();
    // A client that is not linked is left alone, so m_RunCount cannot drop twice for one client.
    if (!node.linked) {
        return;
    }
    (node.prev != nullptr ? node.prev->GetLinkNode().next : m_Head) = node.next;
    (node.next != nullptr ? node.next->GetLinkNode().prev : m_Tail) = node.prev;
    node = {};
    --m_RunCount;
}

// Afterwards the pool owns the client, so the caller must not touch it again; Poll therefore reads
// the next link beforehand.
void HttpHelper::ToPool(HttpClient& client) {
    VOR_HOOK(&HttpHelper::ToPool, client);
    Unlink(client);
    client.UserData.reset();
    client.Clear();
    m_Pool.Store(std::unique_ptr<HttpClient>(&client));
}

void HttpHelper::Poll() {
    VOR_HOOK(&HttpHelper::Poll);
    const int count = m_RunCount;
    HttpClient* client = m_Head;
    // The count taken at the start keeps a short list from being served twice: with A, B and C
    // running, A and B have moved behind C when C is reached, so C's next is A, and served == 3
    // ends the loop. With seven running, five are served and the next frame starts at the sixth.
    for (int served = 0; client != nullptr && served < kClientsPerPoll && served < count; ++served) {
        HttpClient* next = client->GetLinkNode().next;
        // Null when the client was opened without callbacks; otherwise it points into UserData, so
        // it holds only until ToPool resets that.
        auto* callbacks = std::any_cast<HttpClientCallBack>(&client->UserData);
        IHttpClientListener* listener = client->Listener();
        if (listener != nullptr && !listener->IsEnd()) {
            if (callbacks != nullptr && callbacks->OnProcess) {
                callbacks->OnProcess(*client);
            }
            // To the back, so the next frames serve the others.
            Unlink(*client);
            Link(*client);
        } else {
            // Let go of the listener first: the owner may free it from OnEnd.
            client->ClearListener();
            if (callbacks != nullptr) {
                if (listener != nullptr) {
                    // One last progress report, so the owner sees the final state before OnEnd.
                    if (callbacks->OnProcess) {
                        callbacks->OnProcess(*client);
                    }
                    if (callbacks->OnEnd) {
                        callbacks->OnEnd(*client, listener->Status());
                    }
                } else if (callbacks->OnEnd) {
                    callbacks->OnEnd(*client, HttpListenerStatus::hsClosed);
                }
            }
            ToPool(*client);
        }
        client = next;
    }
}

// Downloads are dropped without OnProcess or OnEnd; each ToPool moves m_Head on, which ends the
// loop.
void HttpHelper::OnAppExit() {
    VOR_HOOK(&HttpHelper::OnAppExit);
    while (m_Head != nullptr) {
        ToPool(*m_Head);
    }
}

void HttpHelper::Reset() {
    VOR_HOOK(&HttpHelper::Reset);
    // Running clients go to the pool first, so that Clear covers them too.
    OnAppExit();
    m_Pool.Clear();
    m_Timer.Dispose();
    m_Timer = {};
    m_InitPool = false;
}

int HttpHelper::PoolCount() {
    VOR_HOOK(&HttpHelper::PoolCount);
    return m_Pool.Count();
}

int HttpHelper::RunCount() { return m_RunCount; }

std::string HttpHelper::AddTimeStamp(std::string_view url) {
    VOR_HOOK_AS(std::string(*)(std::string_view), &HttpHelper::AddTimeStamp, url);
    return AddTimeStamp(url, std::chrono::system_clock::now());
}

std::string HttpHelper::AddTimeStamp(std::string_view url, std::chrono::system_clock::time_point now) {
    VOR_HOOK_AS(std::string(*)(std::string_view, std::chrono::system_clock::time_point), &HttpHelper::AddTimeStamp, url,
                now);
    constexpr std::string_view https = "https://";
    if (url.size() >= https.size()) {
        bool secure = true;
        for (std::size_t i = 0; i < https.size() && secure; ++i) {
            secure = std::tolower(static_cast<unsigned char>(url[i])) == https[i];
        }
        if (secure) {
            return std::string(url);
        }
    }
    // .NET ticks: 100 ns since 0001-01-01.
    constexpr int64_t kEpochTicks = 621355968000000000LL;
    const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    // A millisecond is 10000 ticks: 1000 ms after the Unix epoch gives 621355968010000000.
    const int64_t ticks = ms * 10000 + kEpochTicks;
    // The search starts at index 1, so a leading '?' does not count: "a?x=1" gets "&t=", while "a"
    // and "?x" get "?t=".
    const bool hasQuery = url.size() > 1 && url.find('?', 1) != std::string_view::npos;
    std::string out(url);
    out += hasQuery ? "&t=" : "?t=";
    out += std::to_string(ticks);
    return out;
}

} // namespace vor::NsHttpClient
