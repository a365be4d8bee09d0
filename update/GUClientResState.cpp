#include "update/GUClientResState.h"

#include "login/sdk/ZtSDK.h"
#include "platform/engine/core/Application.h"
#include "platform/log/Log.h"
#include "shell/host/AppConst.h"
#include "update/GUManager.h"
#include "update/GUThreadManager.h"
#include "update/GUTool.h"
#include "update/GameUpdateCtrl.h"

#include <algorithm>
#include <filesystem>

namespace vor {
namespace fs = std::filesystem;

struct GUClientResState::Job {
    std::shared_ptr<GUUnOneZip> oneZip;
    std::atomic<int> accError{0};
    std::shared_ptr<std::atomic<State>> state;

    void Report(State s) { state->store(s, std::memory_order_release); }
    static void UnZipData(const std::shared_ptr<Job>& job) {
        job->Report(State::HanelResing);
        job->oneZip->BeginUnOneZip([job] { UnCurZipFinish(job); });
    }
    static void UnCurZipFinish(const std::shared_ptr<Job>& job) {
        if (job->oneZip->state() != GUUnOneZip::State::Success && job->accError.load() <= UN_ZIP_RETRY) {
            job->accError.fetch_add(1);
            Queue(job);
        } else {
            job->Report(State::HandleFinish);
        }
    }
    static void Queue(const std::shared_ptr<Job>& job) {
        GUThreadManager::Instance().AddEvent([job] { UnZipData(job); },
                                             [job] {
                                                 job->oneZip->MarkFailed("(worker action threw)");
                                                 UnCurZipFinish(job);
                                             });
    }
};

namespace {
void Node(int sub, bool ok) {
    ZtSDK::SetEvent(ZtSDK::eSDKNodeTag::UnZipData, sub, ok, "");
}
} // namespace

GUClientResState::GUClientResState() : m_manager(GUManager::Instance()) {}

std::string GUClientResState::StreamAssetZipFilePath() const {
    VOR_HOOK(&GUClientResState::StreamAssetZipFilePath, this);
    return engine::Application::streamingAssetsPath() + "/" + AndroidFloder + "/" + AndroidFileName;
}

void GUClientResState::Enter() {
    VOR_HOOK(&GUClientResState::Enter, this);
    GUTool::Log("-----------步骤1 ：进入包体资源处理");
    curProgress = 0.0f;
    SetState(State::RemoveClientRes);
    AndroidFileName = std::to_string(AppConst::activeIndex()) + "Data.zip";
    std::error_code ec;
    if (!fs::is_regular_file(StreamAssetZipFilePath(), ec)) {
        AndroidFileName = "Data.zip";
    }
}

bool GUClientResState::Excute() {
    VOR_HOOK(&GUClientResState::Excute, this);
    if (!AppConst::UpdateMode()) {
        return true;
    }
    GameUpdateCtrl* ctrl = m_manager.Controller();
    const std::string title = GUTool::Text("解压数据");
    auto bar = [&](bool shown, float value) {
        if (ctrl != nullptr) {
            ctrl->SetProgress(shown, title, value);
        }
    };
    switch (state()) {
    case State::RemoveClientRes:
        SetState(State::Check);
        return false;
    case State::Check:
        Check();
        return false;
    case State::HandlRes:
        GUTool::Log("解压资源或拷贝包体资源");
        bar(true, curProgress);
        HandlRes();
        return false;
    case State::HanelResing:
        curProgress = std::min(1.0f, curProgress + 0.002f);
        bar(true, curProgress);
        return false;
    case State::HandleFinish:
        HandleFinish();
        bar(true, 1.0f);
        return false;
    case State::NoDataZip:
        NoDataZip();
        bar(true, 1.0f);
        return false;
    case State::Finish:
        Node(0, true);
        curProgress = 0.0f;
        bar(false, 1.0f);
        return true;
    default:
        return false;
    }
}

void GUClientResState::Check() {
    VOR_HOOK(&GUClientResState::Check, this);
    if (m_manager.appVersion == AppConst::GameVersion()) {
        SetState(State::Finish);
        return;
    }
    std::error_code ec;
    fs::remove(m_manager.RecordFilePath(), ec);
    for (const std::string& folder : {m_manager.ExternalFilePath(), m_manager.ZipFilePath()}) {
        fs::remove_all(folder, ec);
        if (ec) {
            log::Error("删除文件失败 " + folder + ": " + ec.message());
        }
    }
    m_manager.ReadRecordText();
    SetState(State::HandlRes);
}

void GUClientResState::HandlRes() {
    VOR_HOOK(&GUClientResState::HandlRes, this);
    SetState(State::None);
    std::error_code ec;
    if (!fs::is_regular_file(StreamAssetZipFilePath(), ec)) {
        SetState(State::NoDataZip);
        return;
    }
    m_job = std::make_shared<Job>();
    m_job->state = m_state;
    m_job->oneZip = std::make_shared<GUUnOneZip>(StreamAssetZipFilePath(), m_manager.ExternalFilePath(), 0);
    Job::Queue(m_job);
}

void GUClientResState::HandleFinish() {
    VOR_HOOK(&GUClientResState::HandleFinish, this);
    const bool ok = m_job && m_job->oneZip->state() == GUUnOneZip::State::Success;
    // Reported with the unpack's real outcome.
    Node(2, ok);
    if (!ok) {
        SetState(State::None);
        if (GameUpdateCtrl* ctrl = m_manager.Controller()) {
            ctrl->ActionUnZipFail();
        }
        GUTool::Log("解压Data.zip失败");
        return;
    }
    NoDataZip();
}

void GUClientResState::NoDataZip() {
    VOR_HOOK(&GUClientResState::NoDataZip, this);
    m_manager.appVersion = AppConst::GameVersion();
    m_manager.resVersion = AppConst::ResVersion();
    m_manager.SaveRecordText();
    SetState(State::Finish);
}

} // namespace vor
