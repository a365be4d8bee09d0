#include "update/DownloadMechine.h"

#include "login/sdk/SDKManager.h"
#include "messages/login.rec.h"
#include "platform/engine/core/Application.h"
#include "platform/log/Log.h"
#include "platform/web/WWW.h"
#include "shell/host/AppConst.h"
#include "shell/host/AppFacade.h"
#include "shell/host/ManagerName.h"
#include "shell/host/Util.h"
#include "shell/services/ThreadManager.h"
#include "update/AutoUpdateText.h"
#include "update/GUTool.h"
#include "update/GameUpdateCtrl.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace vor::Login {
namespace fs = std::filesystem;

void ThreadCompletions::Push(NotiData data) {
    VOR_HOOK(&ThreadCompletions::Push, this, data);
    std::lock_guard lock(m_Lock);
    m_Queue.push_back(std::move(data));
}

std::deque<NotiData> ThreadCompletions::TakeAll() {
    VOR_HOOK(&ThreadCompletions::TakeAll, this);
    std::lock_guard lock(m_Lock);
    return std::exchange(m_Queue, {});
}

namespace {
const S2CLoginServerCheck* CheckData() { return Account::SDKManager::Instance().LoginCheckData.get(); }

std::string Param(const std::any& value) {
    if (const auto* s = std::any_cast<std::string>(&value)) {
        return *s;
    }
    return {};
}

// A number or a text in the answer, as text.
std::string TextOf(const nlohmann::json& value) {
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number_integer()) {
        return std::to_string(value.get<int64_t>());
    }
    throw std::runtime_error("not a text");
}

bool IsDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
} // namespace

DownloadMechine::DownloadMechine(GameUpdateCtrl* mono) : m_Mono(mono), m_WritePath(Util::DownloadPath()) {}

DownloadMechine::~DownloadMechine() {
    if (m_Request) {
        m_Request->Dispose();
    }
}

void DownloadMechine::Enter() {
    VOR_HOOK(&DownloadMechine::Enter, this);
    m_curStatus = DownloadStatus::VerifyFiles;
    m_tips = GUTool::Text("下载文件中");
}

bool DownloadMechine::Excute() {
    VOR_HOOK(&DownloadMechine::Excute, this);
    if (!AppConst::UpdateMode()) {
        return true;
    }
    for (const NotiData& data : m_Completions->TakeAll()) {
        OnThreadCompleted(data);
    }
    switch (m_curStatus) {
    case DownloadStatus::VerifyFiles:
        VerifyFiles();
        break;
    case DownloadStatus::Verifying:
        if (m_Request && m_Request->isDone()) {
            const std::string text = m_Request->error().empty() ? m_Request->text() : std::string();
            m_Request.reset();
            DoVerify(text);
        }
        break;
    case DownloadStatus::AskForDownload:
        ShowAskPanel();
        break;
    case DownloadStatus::Downloading:
        m_Mono->ActionDownloadingFile(m_curProcessName, m_curProcess);
        break;
    case DownloadStatus::Extracting:
        m_Mono->ActionExtractingFile(m_AllDownloadFileCount > 0 ? static_cast<float>(m_UnZipCount) /
                                                                      static_cast<float>(m_AllDownloadFileCount)
                                                                : 1.0f);
        break;
    case DownloadStatus::Delete:
        DeleteCatch();
        break;
    case DownloadStatus::Error:
        m_Mono->ActionResourceError();
        break;
    case DownloadStatus::DownloadFail:
        m_Mono->ActionDownloadFail();
        break;
    case DownloadStatus::UnZipFail:
        m_Mono->ActionUnZipFail();
        break;
    case DownloadStatus::Finish:
        m_Mono->ActionDownloadFinish();
        return true;
    default:
        break;
    }
    return false;
}

void DownloadMechine::HandlerMessage() {
    VOR_HOOK_AS(void(DownloadMechine::*)(), &DownloadMechine::HandlerMessage, this);
    m_curStatus = DownloadStatus::Downloading;
    m_Mono->ActionVerifyFiles();
    DownloadNextFile();
}

std::string DownloadMechine::RequestUrl() const {
    VOR_HOOK(&DownloadMechine::RequestUrl, this);
    const S2CLoginServerCheck* check = CheckData();
    const std::string versionFile = m_WritePath + m_VersionFileName;
    const std::string version = AutoUpdate::FileExists(versionFile) ? AutoUpdate::ReadAll(versionFile).value_or("")
                                                                     : std::string("1000");
    const char* platform = "pc";
    switch (engine::Application::platform()) {
    case engine::RuntimePlatform::Android:
        platform = "android";
        break;
    case engine::RuntimePlatform::IPhonePlayer:
        platform = "ios";
        break;
    default:
        break;
    }
    return (check ? check->resUrl.value() : std::string()) + version + "&phone=" + platform + "&level=0";
}

void DownloadMechine::VerifyFiles() {
    VOR_HOOK(&DownloadMechine::VerifyFiles, this);
    m_curStatus = DownloadStatus::Verifying;
    m_Request = engine::WWW::Create(RequestUrl());
    if (!m_Request) {
        DoVerify({}); // an unanswered request gives empty text
    }
}

void DownloadMechine::DoVerify(const std::string& text) {
    VOR_HOOK(&DownloadMechine::DoVerify, this, text);
    try {
        if (text.size() > s_MaxAnswerBytes) {
            throw std::runtime_error("answer larger than " + std::to_string(s_MaxAnswerBytes) + " bytes");
        }
        const nlohmann::json json = nlohmann::json::parse(text);
        const std::string result = TextOf(json.at("result"));
        const nlohmann::json& datas = json.at("datas");
        const std::string version = TextOf(json.at("version"));
        const int64_t size = json.at("size").get<int64_t>();
        // The version names a folder and the archive names files: no path may come from outside.
        if (!IsDigits(version)) {
            throw std::runtime_error("version is not a number: " + version);
        }
        std::vector<std::string> names;
        for (const nlohmann::json& data : datas) {
            std::string name = data.at("name").get<std::string>();
            std::replace(name.begin(), name.end(), '\\', '/');
            const auto safe = GUTool::SafeRelativePath(name);
            if (!safe) {
                throw std::runtime_error("archive name outside the folder: " + name);
            }
            names.push_back(*safe);
        }
        if (result == "1") {
            ClearAllDownloadRes();
        }
        m_AllDownloadFileCount = static_cast<int>(names.size());
        m_UnZipCount = 0;
        m_threadManager =
            AppFacade::Instance().GetManager<LuaFramework::ThreadManager>(std::string(LuaFramework::ManagerName::Thread));
        if (m_threadManager == nullptr && !names.empty()) {
            log::ErrorAt("DownloadMechine.DownloadVerify", "no \"ThreadManager\" is registered");
            m_curStatus = DownloadStatus::Error;
            return;
        }
        m_Version = version;
        m_AllSize = size;
        std::error_code ec;
        fs::create_directories(m_WritePath + m_Version, ec);
        m_curStatus = names.empty() ? DownloadStatus::Delete : DownloadStatus::AskForDownload;
        const S2CLoginServerCheck* check = CheckData();
        const std::string cdn = check ? check->cdnUrl.value() : std::string();
        for (const std::string& name : names) {
            m_downloadList.push_back({"UpdateDownload", {cdn + name, m_WritePath + name, name}});
        }
    } catch (const std::exception& e) {
        log::ErrorAt("DownloadMechine.DownloadVerify", e.what());
        m_curStatus = DownloadStatus::Error;
    }
}

void DownloadMechine::ShowAskPanel() {
    VOR_HOOK(&DownloadMechine::ShowAskPanel, this);
    const float size = static_cast<float>(static_cast<double>(m_AllSize) / 1024.0 / 1024.0);
    // Ask before a large download on carrier data, where it costs the player.
    if (size > kAskAboveM &&
        engine::Application::internetReachability() == engine::NetworkReachability::ReachableViaCarrierDataNetwork) {
        m_curStatus = DownloadStatus::WaitForConform;
        m_Mono->ActionResourceUpdate(size);
        return;
    }
    m_curStatus = DownloadStatus::Downloading;
    m_Mono->ActionVerifyFiles();
    DownloadNextFile();
}

void DownloadMechine::Send(const ThreadEvent& ev) {
    VOR_HOOK(&DownloadMechine::Send, this, ev);
    std::weak_ptr<ThreadCompletions> completions = m_Completions;
    m_threadManager->AddEvent(ev, [completions](NotiData data) {
        if (auto queue = completions.lock()) {
            queue->Push(std::move(data));
        }
    });
}

void DownloadMechine::DownloadNextFile() {
    VOR_HOOK(&DownloadMechine::DownloadNextFile, this);
    if (m_downloadList.empty()) {
        m_curStatus = DownloadStatus::Extracting;
        return;
    }
    m_downOrUnZipInfo.downThreadInfo = m_downloadList.front();
    m_downloadList.pop_front();
    const int number = m_AllDownloadFileCount - static_cast<int>(m_downloadList.size());
    m_curProcessName =
        m_tips + " (" + std::to_string(number) + "/" + std::to_string(m_AllDownloadFileCount) + ")";
    m_curProcess = 0.0f;
    Send(m_downOrUnZipInfo.downThreadInfo);
}

void DownloadMechine::AddZipToUpZip(const std::string& zipPath) {
    VOR_HOOK(&DownloadMechine::AddZipToUpZip, this, zipPath);
    m_downOrUnZipInfo.unzipThreadInfo = {"UpdateExtract", {zipPath, m_WritePath}};
    Send(m_downOrUnZipInfo.unzipThreadInfo);
}

void DownloadMechine::OnThreadCompleted(const NotiData& data) {
    VOR_HOOK(&DownloadMechine::OnThreadCompleted, this, data);
    DownOrUnZipInfo& info = m_downOrUnZipInfo;
    if (data.evName == "UpdateDownload") {
        info.downThreadInfo = {};
        info.downCount = 0;
        DownloadNextFile();
        AddZipToUpZip(Param(data.evParam));
    } else if (data.evName == "UpdateExtract") {
        info.unzipThreadInfo = {};
        info.unZipCount = 0;
        if (++m_UnZipCount == m_AllDownloadFileCount) {
            m_curStatus = DownloadStatus::Delete;
            info.Clear();
        }
    } else if (data.evName == "UpdateProgress") {
        if (const auto* f = std::any_cast<float>(&data.evParam)) {
            m_curProcess = *f;
        }
    } else if (data.evName == "UpdateDownFail") {
        if (++info.downCount <= DownOrUnZipInfo::maxCount) {
            Send(info.downThreadInfo);
        } else {
            m_curStatus = DownloadStatus::DownloadFail;
        }
    } else if (data.evName == "UnZipFail") {
        if (++info.unZipCount <= DownOrUnZipInfo::maxCount) {
            Send(info.unzipThreadInfo);
        } else {
            m_curStatus = DownloadStatus::UnZipFail;
        }
    }
}

void DownloadMechine::DeleteCatch() {
    VOR_HOOK(&DownloadMechine::DeleteCatch, this);
    m_curStatus = DownloadStatus::Deleting;
    std::error_code ec;
    if (!m_Version.empty() && fs::exists(m_WritePath + m_Version, ec)) {
        fs::remove_all(m_WritePath + m_Version, ec);
    }
    if (!AutoUpdate::WriteAtomically(m_WritePath + m_VersionFileName, m_Version)) {
        m_curStatus = DownloadStatus::Error;
        return;
    }
    m_curStatus = DownloadStatus::Finish;
}

void DownloadMechine::ClearAllDownloadRes() {
    VOR_HOOK(&DownloadMechine::ClearAllDownloadRes, this);
    const std::string& folder = Util::WritePath();
    if (folder.empty()) {
        return;
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
}

} // namespace vor::Login
