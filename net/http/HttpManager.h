#pragma once
// Posts telemetry records to report servers from one background thread; callers only queue.
// Posts wait while a battle runs (NetworkHost::IsGaming) and while uploading is paused.

#include "core/lifecycle/Singleton.h"

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace vor::Network {

// A telemetry record: writes its members, by name, into a JSON object.
class IReportNode {
public:
    virtual ~IReportNode() = default;
    virtual void WriteMembers(nlohmann::json& object) const = 0;
};

class HttpManager : public Singleton<HttpManager> {
public:
    enum class eNoteFlag { None = 0, Write = 1, Read = 2 };

    struct QuData {
        std::string url;
        std::shared_ptr<const IReportNode> data;
        int tryCount = 0; // attempts already failed
    };

    // Set before Init.
    struct Settings {
        int tryLimit = 3;
        std::size_t indexLimit = 100;
        std::chrono::milliseconds internalTime{10000}; // between two attempts of one record
        std::chrono::milliseconds idleTime{50};        // between two looks at the queue
        long postTimeoutMs = 15000;                    // one whole attempt
    };

    HttpManager() = default;
    ~HttpManager();
    HttpManager(const HttpManager&) = delete;
    HttpManager& operator=(const HttpManager&) = delete;

    Settings& GetSettings() { return m_Settings; }
    // ZtSDK.OperId: the telemetry run id, named in failure lines.
    void SetOperId(std::string operId);

    void Init();
    // Queues a record; dropped silently without an address or data, or when the queue is full.
    void HttpPost(std::string url, std::shared_ptr<const IReportNode> postData);
    void UploadAllData(bool isPause);
    // Ends the thread: an attempt in progress finishes, no further one starts.
    void Abort();
    // A blocking GET of url?querydata; none on failure.
    std::optional<std::string> HttpGet(const std::string& url, const std::string& querydata);

    int QueueCount() const;
    bool IsPosting() const;
    bool IsRunning() const;
    eNoteFlag CurFlag() const { return m_CurFlag; }

private:
    void UploadLoop();
    void Post(QuData record);
    // Sleeps, waking early on Abort; false when asked to end.
    bool Sleep(std::chrono::milliseconds duration);

    Settings m_Settings;
    mutable std::mutex m_Lock; // queue, flags, current record, operId
    std::condition_variable m_Wake;
    std::deque<QuData> m_QueueData;
    std::optional<QuData> m_CurData;
    std::string m_OperId;
    bool m_IsAction = false;
    bool m_IsExit = false;
    eNoteFlag m_CurFlag = eNoteFlag::None;
    std::thread m_TheThread;
};

} // namespace vor::Network
