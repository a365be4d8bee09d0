/*
 * Steps a small state machine once per Excute call: verify, download and unpack a version's
 * notice, show it, then finish. The slow work goes out through Send, and its results come back as
 * records in m_Completions, which Excute drains before it acts on the state. So a worker's result
 * changes the state only on the thread that calls Excute. Once the panel is shown, the step waits
 * until ForceFinish or HandlerMessage sets Finish.
 */
#include "update/VersionMechine.h"

#include "login/sdk/SDKManager.h"
#include "messages/login.rec.h"
#include "platform/log/Log.h"
#include "shell/host/AppConst.h"
#include "shell/host/AppFacade.h"
#include "shell/host/ManagerName.h"
#include "shell/host/Util.h"
#include "shell/services/ThreadManager.h"
#include "update/GameUpdateCtrl.h"

#include <algorithm>
#include <filesystem>

namespace vor::Login {
namespace fs = std::filesystem;

namespace {
// A client package version names a folder: digits, dots and dashes only.
bool IsPackVersion(std::string_view text) {
    // The text becomes the last part of a folder path. "1.2.0-3" passes and "1/2" does not; "."
    // and ".." would pass the character test but mean the Notice folder itself and its parent, so
    // they are refused by name.
    return !text.empty() && text != "." && text != ".." && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == '-';
    });
}
} // namespace

VersionMechine::VersionMechine(GameUpdateCtrl* mono) : m_Mono(mono), m_WritePath(Util::persistentDataPath()) {
    // Trailing slashes go because the folder methods add their own: "/data/" becomes "/data" and
    // then "/data/Notice".
    while (!m_WritePath.empty() && m_WritePath.back() == '/') {
        m_WritePath.pop_back();
    }
}

VersionMechine::~VersionMechine() = default;

bool VersionMechine::Excute() {
    VOR_HOOK(&VersionMechine::Excute, this);
    if (!AppConst::UpdateMode()) {
        return true;
    }
    // Taken before the switch, so a result acts in this very call: after "UpdateExtract" the state
    // is ShowVersion and the panel opens at once.
    for (const NotiData& data : m_Completions->TakeAll()) {
        OnThreadCompleted(data);
    }
    switch (m_curStatus) {
    case VersionStatus::CheckNewVersion:
        VerifyVersion();
        break;
    case VersionStatus::Download:
        DownloadVersion();
        break;
    case VersionStatus::Downloading:
        m_Mono->ActionDownloadingVersion(m_curProcess);
        break;
    case VersionStatus::ShowVersion:
        ShowVersionPanel();
        break;
    case VersionStatus::Showing:
        break;
    case VersionStatus::DownloadFail:
        // The failure states do not move on by themselves, so the controller is called again on
        // each Excute until the state is set from outside.
        m_Mono->ActionDownloadFail();
        break;
    case VersionStatus::UnZipFail:
        m_Mono->ActionUnZipFail();
        break;
    case VersionStatus::Finish:
        m_Mono->ActionVersionFinish();
        return true;
    }
    return false;
}

void VersionMechine::ShowDownloadFail() {
    VOR_HOOK(&VersionMechine::ShowDownloadFail, this);
    m_Mono->ActionDownloadFail();
}

void VersionMechine::ShowUnZipFail() {
    VOR_HOOK(&VersionMechine::ShowUnZipFail, this);
    m_Mono->ActionUnZipFail();
}

void VersionMechine::VerifyVersion() {
    VOR_HOOK(&VersionMechine::VerifyVersion, this);
    m_curStatus = m_Mono->ActionVerifyVersion() ? VersionStatus::Download : VersionStatus::Finish;
}

void VersionMechine::DownloadVersion() {
    VOR_HOOK(&VersionMechine::DownloadVersion, this);
    m_threadManager =
        AppFacade::Instance().GetManager<LuaFramework::ThreadManager>(std::string(LuaFramework::ManagerName::Thread));
    const auto& check = Account::SDKManager::Instance().LoginCheckData;
    // Without login data the version is empty, which IsPackVersion refuses; so check is set where
    // the download address is built below.
    const std::string version = check ? check->clientPackVersion.value() : std::string();
    if (!IsPackVersion(version)) {
        log::ErrorAt("VersionMechine.DownloadVersion", "refused client package version '" + version + "'");
        m_curStatus = VersionStatus::Finish;
        return;
    }
    m_curStatus = VersionStatus::Downloading;
    std::error_code ec;
    fs::create_directories(TempFolder(), ec);
    fs::create_directories(NoticeFolder(), ec);
    m_TheNewestVersion = version;
    m_Mono->SetTheNewestVersion(version);
    m_Mono->ActionDownloadVersion();
    const std::string target = NoticeFolder() + "/" + version;
    if (fs::is_directory(target, ec)) {
        m_curStatus = VersionStatus::ShowVersion;
        return;
    }
    if (m_threadManager == nullptr) {
        log::ErrorAt("VersionMechine.DownloadVersion", "no \"ThreadManager\" is registered");
        m_curStatus = VersionStatus::DownloadFail;
        return;
    }
    // Older notices go.
    fs::remove_all(NoticeFolder(), ec);
    // Made again as the parent of the version folder. The archive goes to the separate Notice_Tmp,
    // which the removal does not touch.
    fs::create_directories(NoticeFolder(), ec);
    m_downOrUnZipInfo.downThreadInfo = {"UpdateDownload",
                                        {check->cdnUrl.value() + "notice.zip", TempFolder() + "/notice.zip"}};
    Send(m_downOrUnZipInfo.downThreadInfo);
}

void VersionMechine::Send(const ThreadEvent& ev) {
    VOR_HOOK(&VersionMechine::Send, this, ev);
    // The callback holds a weak pointer and not this, so a result that arrives after the step is
    // destroyed is dropped.
    std::weak_ptr<ThreadCompletions> completions = m_Completions;
    m_threadManager->AddEvent(ev, [completions](NotiData data) {
        if (auto queue = completions.lock()) {
            queue->Push(std::move(data));
        }
    });
}

void VersionMechine::OnThreadCompleted(const NotiData& data) {
    VOR_HOOK(&VersionMechine::OnThreadCompleted, this, data);
    DownOrUnZipInfo& info = m_downOrUnZipInfo;
    if (data.evName == "UpdateProgress") {
        if (const auto* f = std::any_cast<float>(&data.evParam)) {
            m_curProcess = *f;
        } else if (const auto* d = std::any_cast<double>(&data.evParam)) {
            m_curProcess = static_cast<float>(*d);
        }
    } else if (data.evName == "UpdateDownload") {
        info.Clear();
        info.unzipThreadInfo = {"UpdateExtract",
                                {TempFolder() + "/notice.zip", NoticeFolder() + "/" + m_TheNewestVersion}};
        Send(info.unzipThreadInfo);
    } else if (data.evName == "UpdateExtract") {
        info.Clear();
        m_curStatus = VersionStatus::ShowVersion;
        std::error_code ec;
        fs::remove_all(TempFolder(), ec);
    } else if (data.evName == "UpdateDownFail") {
        // Allows the first try plus maxCount retries: with a maxCount of 3, the fourth failure
        // would end in DownloadFail. Each retry sends the same stored event again.
        if (++info.downCount > DownOrUnZipInfo::maxCount) {
            m_curStatus = VersionStatus::DownloadFail;
        } else {
            Send(info.downThreadInfo);
        }
    } else if (data.evName == "UnZipFail") {
        if (++info.unZipCount > DownOrUnZipInfo::maxCount) {
            m_curStatus = VersionStatus::UnZipFail;
        } else {
            Send(info.unzipThreadInfo);
        }
    }
}

void VersionMechine::ShowVersionPanel() {
    VOR_HOOK(&VersionMechine::ShowVersionPanel, this);
    // Set before the controller is called, so the next Excute does not open the panel again and a
    // ForceFinish made during the call is kept.
    m_curStatus = VersionStatus::Showing;
    m_Mono->ActionNewVersion();
}

} // namespace vor::Login
