#include "update/GUNewAppDownState.h"

#include "login/sdk/ZtSDK.h"
#include "platform/log/Log.h"
#include "shell/host/AppConst.h"
#include "ui/notice/Notice.h"
#include "update/GUManager.h"
#include "update/GUTool.h"
#include "update/GameUpdateCtrl.h"

#include <filesystem>

namespace vor {
namespace fs = std::filesystem;

namespace {
using Tag = ZtSDK::eSDKNodeTag;

std::string Join(const std::string& base, const std::string& name) {
    if (base.empty() || base.back() == '/') {
        return base + name;
    }
    return base + "/" + name;
}
} // namespace

GUNewAppDownState::GUNewAppDownState() : m_manager(GUManager::Instance()) {}

void GUNewAppDownState::Enter() {
    VOR_HOOK(&GUNewAppDownState::Enter, this);
    const std::string name = GUTool::SafeRelativePath(m_manager.notice_file_name).value_or("notice.zip");
    UrlPath = Join(m_manager.cdn_url, name);
    SavePath = Join(m_manager.ZipFilePath(), name);
    m_manager.SetUnZipRootPath(m_manager.ExternalFilePath() + "/Notice/" + fs::path(name).stem().string());
    SetState(State::CheckNewVersion);
    GUTool::Log("--------- 步骤4：版本公告（新的App下载）");
}

bool GUNewAppDownState::Excute() {
    VOR_HOOK(&GUNewAppDownState::Excute, this);
    if (!AppConst::UpdateMode()) {
        return true;
    }
    GameUpdateCtrl* ctrl = m_manager.Controller();
    switch (state()) {
    case State::CheckNewVersion: {
        std::error_code ec;
        if (m_manager.update_type == GUManager::eClientUpdateType::None) {
            SetState(State::Finish);
        } else if (fs::is_directory(m_manager.UnZipRootPath(), ec)) {
            GUTool::Log("版本公告已经下载");
            SetState(State::ShowVersion);
        } else {
            SetState(State::Download);
        }
        return false;
    }
    case State::Download: {
        std::vector<std::shared_ptr<GUDownOneFile>> jobs{std::make_shared<GUDownOneFile>(UrlPath, SavePath, 0, "")};
        downList = std::make_unique<GUDownList>(std::move(jobs));
        SetState(State::Downloading);
        auto state = m_state;
        downList->BeginDownList([state] { state->store(State::DownFinish, std::memory_order_release); });
        return false;
    }
    case State::DownFinish:
        DownFinishStep();
        return false;
    case State::UnZips: {
        SetState(State::UnZipsing);
        std::vector<std::shared_ptr<GUUnOneZip>> jobs{
            std::make_shared<GUUnOneZip>(SavePath, m_manager.UnZipRootPath(), 0)};
        unZipList = MakeUnZipList(std::move(jobs), std::nullopt);
        auto state = m_state;
        unZipList->BeginUnZipList([state] { state->store(State::UnZipsFinish, std::memory_order_release); });
        return false;
    }
    case State::UnZipsFinish:
        UnZipsFinish();
        return false;
    case State::ShowVersion:
        SetState(State::None);
        if (ctrl != nullptr) {
            ctrl->ActionNewVersion();
            ctrl->SetProgress(false, "", 0.0f);
        }
        return false;
    case State::Finish:
        if (ctrl != nullptr) {
            ctrl->ActionVersionFinish();
        }
        return true;
    default:
        return false;
    }
}

void GUNewAppDownState::DownFinishStep() {
    VOR_HOOK(&GUNewAppDownState::DownFinishStep, this);
    GameUpdateCtrl* ctrl = m_manager.Controller();
    const GUDownList::State s = downList ? downList->state : GUDownList::State::Error;
    if (s == GUDownList::State::Success) {
        ZtSDK::SetEvent(Tag::ResUpdate, 1, true, "");
        GUTool::Log("下载版本更新公告成功");
        SetState(State::UnZips);
        if (ctrl != nullptr) {
            ctrl->SetProgress(true, GUTool::Text("正在更新公告数据"), 0.7f);
        }
        return;
    }
    // The node names this state's own value at this point, whatever the list reported.
    const int32_t code = static_cast<int32_t>(State::DownFinish);
    ZtSDK::SetEvent(Tag::ResUpdate, 1, false, "error:DownFinish", false, false, code);
    SetState(State::None);
    if (ctrl != nullptr) {
        ctrl->ActionDownloadFail();
    }
    GUTool::Log("下载版本更新公告出错");
}

void GUNewAppDownState::UnZipsFinish() {
    VOR_HOOK(&GUNewAppDownState::UnZipsFinish, this);
    GameUpdateCtrl* ctrl = m_manager.Controller();
    const GUUnZipList::State s = unZipList ? unZipList->state() : GUUnZipList::State::Error;
    if (s == GUUnZipList::State::Success) {
        GUTool::Log("解压版本更新公告成功");
        ZtSDK::SetEvent(Tag::ResUpdate, 2, true, "");
        SetState(State::ShowVersion);
        if (ctrl != nullptr) {
            ctrl->SetProgress(true, GUTool::Text("正在更新公告数据"), 0.98f);
        }
        return;
    }
    const int32_t code = static_cast<int32_t>(s);
    ZtSDK::SetEvent(Tag::ResUpdate, 2, false, s == GUUnZipList::State::Error ? "error:Error" : "error:None", false,
                    false, code);
    SetState(State::None);
    if (ctrl != nullptr) {
        ctrl->ActionUnZipFail();
    }
    GUTool::Log("解压版本更新公告出错");
}

std::optional<Notice> GUNewAppDownState::ReadNotice(const std::string& unZipRootPath) {
    VOR_HOOK(&GUNewAppDownState::ReadNotice, unZipRootPath);
    const std::string path = unZipRootPath + "/notice/notice.txt";
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        GUTool::Log("出错了，版本公告文件不存在 " + path);
        ZtSDK::SetEvent(Tag::ResUpdate, 1, false, "error: path not found " + path);
        return std::nullopt;
    }
    const uint64_t length = fs::file_size(path, ec);
    if (ec || length > maxNoticeBytes) {
        ZtSDK::SetEvent(Tag::ResUpdate, 1, false, "error:notice.txt larger than " + std::to_string(maxNoticeBytes));
        log::Error("GUNewAppDownState.ReadNotice : notice.txt larger than " + std::to_string(maxNoticeBytes) +
                   " bytes");
        return std::nullopt;
    }
    const std::string text = GUTool::ReadTxt(path).value_or("");
    if (text.empty()) {
        return std::nullopt;
    }
    std::optional<Notice> notice = Notice::FromJson(text);
    if (!notice) {
        ZtSDK::SetEvent(Tag::ResUpdate, 1, false, "error:notice.txt is not a JSON object");
        return std::nullopt;
    }
    if (notice->Link.size() + 1 > maxPages) {
        log::Error("GUNewAppDownState.ReadNotice : more than " + std::to_string(maxPages) + " pages; the rest dropped");
        notice->Link.resize(maxPages - 1);
    }
    std::erase_if(notice->Link, [](const PicLink& link) {
        if (GUTool::SafeRelativePath(link.path)) {
            return false;
        }
        log::Error("GUNewAppDownState.ReadNotice : picture name \"" + link.path + "\" skipped");
        return true;
    });
    return notice;
}

} // namespace vor
