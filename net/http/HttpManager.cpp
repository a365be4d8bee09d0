/*
 * Delivers queued records one at a time: HttpPost appends to the queue, the thread started by Init
 * runs UploadLoop, which pops a record, and Post sends it until the server answers OK or the tries
 * run out. m_Lock guards the queue and flags shared with callers, and m_Wake lets Abort cut a
 * pause short. Uploading is off at first, so records stay queued until UploadAllData(false) is
 * called. HttpGet bypasses all this and runs on the caller's thread.
 */
#include "net/http/HttpManager.h"

#include "net/NetworkHost.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/web/Http.h"

#include <nlohmann/json.hpp>

namespace vor::Network {

HttpManager::~HttpManager() {
    // Destroying a std::thread that is still joinable terminates the program, so it is joined
    // here.
    Abort();
}

void HttpManager::SetOperId(std::string operId) {
    VOR_HOOK(&HttpManager::SetOperId, this, operId);
    std::lock_guard lock(m_Lock);
    m_OperId = std::move(operId);
}

void HttpManager::Init() {
    VOR_HOOK(&HttpManager::Init, this);
    m_CurFlag = eNoteFlag::None;
    if (m_TheThread.joinable()) {
        return;
    }
    web::Http::GlobalInit();
    {
        std::lock_guard lock(m_Lock);
        // An earlier Abort leaves this true, and the new thread would then quit at its first look
        // at the queue.
        m_IsExit = false;
    }
    m_TheThread = std::thread([this] { UploadLoop(); });
}

void HttpManager::HttpPost(std::string url, std::shared_ptr<const IReportNode> postData) {
    VOR_HOOK(&HttpManager::HttpPost, this, url, postData);
    if (url.empty() || !postData) {
        return;
    }
    std::lock_guard lock(m_Lock);
    // When full, the new record is dropped and the older ones stay; the one being posted has left
    // the queue and is not counted.
    if (m_QueueData.size() < m_Settings.indexLimit) {
        m_QueueData.push_back(QuData{std::move(url), std::move(postData), 0});
    }
    m_Wake.notify_all();
}

void HttpManager::UploadAllData(bool isPause) {
    VOR_HOOK(&HttpManager::UploadAllData, this, isPause);
    std::lock_guard lock(m_Lock);
    m_IsAction = !isPause;
    m_Wake.notify_all();
}

void HttpManager::Abort() {
    VOR_HOOK(&HttpManager::Abort, this);
    if (!m_TheThread.joinable()) {
        return;
    }
    {
        std::lock_guard lock(m_Lock);
        // Turning uploading off makes UploadLoop reach its exit check even with records queued;
        // those stay, and after another Init they need UploadAllData(false) to go out.
        m_IsAction = false;
        m_IsExit = true;
    }
    m_Wake.notify_all();
    // Joined without holding m_Lock, which the thread needs to see m_IsExit. Must not run on that
    // thread itself, as it would join itself.
    m_TheThread.join();
    m_TheThread = std::thread();
}

int HttpManager::QueueCount() const {
    VOR_HOOK(&HttpManager::QueueCount, this);
    std::lock_guard lock(m_Lock);
    return static_cast<int>(m_QueueData.size());
}

bool HttpManager::IsPosting() const {
    VOR_HOOK(&HttpManager::IsPosting, this);
    std::lock_guard lock(m_Lock);
    return m_CurData.has_value();
}

bool HttpManager::IsRunning() const {
    VOR_HOOK(&HttpManager::IsRunning, this);
    return m_TheThread.joinable();
}

bool HttpManager::Sleep(std::chrono::milliseconds duration) {
    VOR_HOOK(&HttpManager::Sleep, this, duration);
    std::unique_lock lock(m_Lock);
    // Only m_IsExit ends the wait early; after a notify from HttpPost or UploadAllData the pause
    // runs on, so a new record waits for its end.
    return !m_Wake.wait_for(lock, duration, [this] { return m_IsExit; });
}

void HttpManager::UploadLoop() {
    VOR_HOOK(&HttpManager::UploadLoop, this);
    while (true) {
        std::optional<QuData> next;
        {
            std::lock_guard lock(m_Lock);
            if (m_IsAction && !NetworkHost::IsGaming() && !m_QueueData.empty() && !m_CurData) {
                // Moved out under the lock but posted outside it, so callers can queue during a
                // slow request.
                next = std::move(m_QueueData.front());
                m_QueueData.pop_front();
            } else if (m_IsExit) {
                return;
            }
        }
        if (next) {
            Post(std::move(*next));
        }
        // Also after a post, so records go out one pause apart. The battle flag has no signal of
        // its own: it is looked at again after the pause.
        Sleep(m_Settings.idleTime);
    }
}

void HttpManager::Post(QuData record) {
    VOR_HOOK(&HttpManager::Post, this, record);
    while (true) {
        {
            std::lock_guard lock(m_Lock);
            // With tryLimit 3, attempts run at tryCount 0, 1 and 2; the pause after the third
            // failure still passes before the count of 3 drops the record.
            if (record.tryCount >= m_Settings.tryLimit) {
                m_CurData.reset();
                return;
            }
            m_CurData = record;
        }
        web::HttpRequest request;
        request.url = record.url;
        request.method = "POST";
        request.headers = {"Content-Type: application/x-www-form-urlencoded", "Connection: close", "Expect:"};
        request.timeoutMs = m_Settings.postTimeoutMs;
        request.connectTimeoutMs = m_Settings.postTimeoutMs;
        std::string failure;
        try {
            nlohmann::json object = nlohmann::json::object();
            record.data->WriteMembers(object);
            // Invalid UTF-8 is replaced instead of throwing. Other standard exceptions become a
            // failed attempt, since one leaving the thread function would end the program.
            request.body = object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        bool success = false;
        if (failure.empty()) {
            const web::HttpResponse response = web::Http::Perform(request);
            if (!response.ok) {
                failure = response.error;
            } else {
                // The body must be exactly OK; another answer is retried too, but without a log
                // line, because failure stays empty.
                success =
                    std::string_view(reinterpret_cast<const char*>(response.body.data()), response.body.size()) == "OK";
            }
        }
        if (success) {
            std::lock_guard lock(m_Lock);
            m_CurData.reset();
            return;
        }
        if (!failure.empty()) {
            std::string operId;
            {
                std::lock_guard lock(m_Lock);
                operId = m_OperId;
            }
            log::Error("doHttpPost data error:" + failure + ";operId:" + operId);
        }
        if (!Sleep(m_Settings.internalTime)) {
            std::lock_guard lock(m_Lock);
            m_CurData.reset(); // quitting: no further attempt
            return;
        }
        ++record.tryCount;
    }
}

std::optional<std::string> HttpManager::HttpGet(const std::string& url, const std::string& querydata) {
    VOR_HOOK(&HttpManager::HttpGet, this, url, querydata);
    web::HttpRequest request;
    // The query is joined as given, without escaping.
    request.url = querydata.empty() ? url : url + "?" + querydata;
    request.headers = {"Content-Type: text/html;charset=UTF-8"};
    const web::HttpResponse response = web::Http::Perform(request);
    if (!response.ok) {
        return std::nullopt;
    }
    return std::string(response.body.begin(), response.body.end());
}

} // namespace vor::Network
