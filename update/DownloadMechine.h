#pragma once
// Login.DownloadMechine: a start-up step that asks a resource server which zip archives the
// client lacks, downloads and unpacks them one after another on the shell's thread manager,
// and records the new resource version in "Version.txt". Nothing constructs it in the game.
// Completions arrive on the thread manager's threads; they are queued and read by Excute on
// the main thread.

#include "core/events/ThreadEvent.h"
#include "login/LoginMechineLmp.h"
#include "shell/host/NotiData.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

namespace vor {
class GameUpdateCtrl;
namespace engine {
class WWW;
}
namespace LuaFramework {
class ThreadManager;
}
} // namespace vor

namespace vor::Login {

enum class DownloadStatus : int32_t {
    VerifyFiles = 0,
    Verifying = 1,
    AskForDownload = 2,
    WaitForConform = 3,
    Downloading = 4,
    Extracting = 5,
    ShowVersion = 6,
    Showing = 7,
    Delete = 8,
    Deleting = 9,
    Error = 10,
    DownloadFail = 11,
    UnZipFail = 12,
    Finish = 13,
};

// The retry state of the current download and unpack.
struct DownOrUnZipInfo {
    static constexpr int maxCount = 3;
    int downCount = 0;
    int unZipCount = 0;
    ThreadEvent downThreadInfo;
    ThreadEvent unzipThreadInfo;
    void Clear() { *this = {}; }
};

// Completions of the thread manager, handed from its threads to the main thread.
class ThreadCompletions {
public:
    void Push(NotiData data);
    std::deque<NotiData> TakeAll();

private:
    std::mutex m_Lock;
    std::deque<NotiData> m_Queue;
};

class DownloadMechine : public LoginMechineLmp {
public:
    // Announced sizes above this many megabytes ask first on carrier data.
    static constexpr float kAskAboveM = 10.0f;
    static inline std::size_t s_MaxAnswerBytes = 1u << 20;

    explicit DownloadMechine(GameUpdateCtrl* mono);
    ~DownloadMechine() override;

    void Enter() override;
    bool Excute() override;
    // The player accepted the download.
    void HandlerMessage() override;
    using LoginMechineLmp::HandlerMessage;

    DownloadStatus Status() const { return m_curStatus; }
    const std::string& CurProcessName() const { return m_curProcessName; }
    float CurProcess() const { return m_curProcess; }
    // The request of the resource server, as it is sent.
    std::string RequestUrl() const;

private:
    void VerifyFiles();
    void DoVerify(const std::string& text);
    void ShowAskPanel();
    void DownloadNextFile();
    void AddZipToUpZip(const std::string& zipPath);
    void DeleteCatch();
    void ClearAllDownloadRes();
    void OnThreadCompleted(const NotiData& data);
    void Send(const ThreadEvent& ev);

    DownloadStatus m_curStatus = DownloadStatus::VerifyFiles;
    GameUpdateCtrl* m_Mono;
    std::string m_DownloadDir = "ResDownload";
    LuaFramework::ThreadManager* m_threadManager = nullptr;
    std::string m_WritePath;
    int m_AllDownloadFileCount = 0;
    std::string m_Version;
    std::string m_VersionFileName = "Version.txt";
    std::deque<ThreadEvent> m_downloadList;
    float m_curProcess = 0.0f;
    std::string m_curProcessName;
    int m_UnZipCount = 0;
    int64_t m_AllSize = 0;
    int m_curSize = 0;
    DownOrUnZipInfo m_downOrUnZipInfo;
    std::string m_tips;
    std::shared_ptr<engine::WWW> m_Request;
    std::shared_ptr<ThreadCompletions> m_Completions = std::make_shared<ThreadCompletions>();
};

} // namespace vor::Login
