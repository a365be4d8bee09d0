#pragma once
// Login.VersionMechine: a start-up step that, when the login check announces a new client
// package version, downloads that version's notice archive on the shell's thread manager,
// unpacks it into "Notice/<version>" of the persistent data folder and has the controller show
// it. Login.UpdateMechine finishes at once. Nothing constructs either in the game.

#include "login/LoginMechineLmp.h"
#include "update/DownloadMechine.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vor::Login {

enum class VersionStatus : int32_t {
    CheckNewVersion = 0,
    Download = 1,
    Downloading = 2,
    ShowVersion = 3,
    Showing = 4,
    DownloadFail = 5,
    UnZipFail = 6,
    Finish = 7,
};

class VersionMechine : public LoginMechineLmp {
public:
    explicit VersionMechine(GameUpdateCtrl* mono);
    ~VersionMechine() override;

    bool Excute() override;
    void ForceFinish() override { m_curStatus = VersionStatus::Finish; }
    void HandlerMessage() override { m_curStatus = VersionStatus::Finish; }
    using LoginMechineLmp::HandlerMessage;
    void ShowDownloadFail();
    void ShowUnZipFail();

    VersionStatus Status() const { return m_curStatus; }
    float CurProcess() const { return m_curProcess; }

private:
    void VerifyVersion();
    void DownloadVersion();
    void ShowVersionPanel();
    void OnThreadCompleted(const NotiData& data);
    void Send(const ThreadEvent& ev);
    std::string NoticeFolder() const { return m_WritePath + "/Notice"; }
    std::string TempFolder() const { return m_WritePath + "/Notice_Tmp"; }

    VersionStatus m_curStatus = VersionStatus::CheckNewVersion;
    GameUpdateCtrl* m_Mono;
    LuaFramework::ThreadManager* m_threadManager = nullptr;
    std::string m_WritePath;
    std::string m_TheNewestVersion;
    DownOrUnZipInfo m_downOrUnZipInfo;
    float m_curProcess = 0.0f;
    std::shared_ptr<ThreadCompletions> m_Completions = std::make_shared<ThreadCompletions>();
};

class UpdateMechine : public LoginMechineLmp {
public:
    explicit UpdateMechine(GameUpdateCtrl* mono) : mMono(mono) {}
    bool Excute() override { return true; }

private:
    [[maybe_unused]] GameUpdateCtrl* mMono;
};

} // namespace vor::Login
