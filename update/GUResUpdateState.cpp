/*
 * Runs the resource step as a state machine that Excute moves on by one state per call. The
 * download and unpack lists report their end through a callback that merely stores the next state
 * in the shared atomic; the follow-up work, such as calls to the controller, happens in the next
 * Excute. A failure or an open question parks the machine in None, where Excute keeps returning
 * false until Enter or HandlerMessage sets another state.
 */
#include "update/GUResUpdateState.h"

#include "login/sdk/ZtSDK.h"
#include "platform/engine/core/Time.h"
#include "shell/host/AppConst.h"
#include "shell/host/Util.h"
#include "update/GUManager.h"
#include "update/GUTool.h"
#include "update/GameUpdateCtrl.h"

namespace vor {

namespace {
using Tag = ZtSDK::eSDKNodeTag;

// The last return covers a value outside the enum.
const char* Name(GUDownList::State s) {
    switch (s) {
    case GUDownList::State::None:
        return "None";
    case GUDownList::State::Success:
        return "Success";
    case GUDownList::State::Error:
        return "Error";
    case GUDownList::State::MD5Error:
        return "MD5Error";
    case GUDownList::State::IOError:
        return "IOError";
    case GUDownList::State::Ask:
        return "Ask";
    }
    return "None";
}

const char* Name(GUUnZipList::State s) {
    switch (s) {
    case GUUnZipList::State::None:
        return "None";
    case GUUnZipList::State::Success:
        return "Success";
    case GUUnZipList::State::Error:
        return "Error";
    }
    return "None";
}
} // namespace

GUResUpdateState::GUResUpdateState() : m_manager(GUManager::Instance()) {}

void GUResUpdateState::Enter() {
    VOR_HOOK(&GUResUpdateState::Enter, this);
    GUTool::Log("-----------步骤5 : 进入资源更新");
    SetState(State::Check);
}

// Returns true once the step is over, which is at once when update mode is off. The state is read
// once, so a state set during this call is handled by the next one.
bool GUResUpdateState::Excute() {
    VOR_HOOK(&GUResUpdateState::Excute, this);
    if (!AppConst::UpdateMode()) {
        return true;
    }
    GameUpdateCtrl* ctrl = m_manager.Controller();
    switch (state()) {
    case State::Check:
        // Either test is enough: an equal version with size 12 still goes through the download,
        // and so does a new version with size 0.
        if (m_manager.resVersion != m_manager.version || m_manager.size != 0) {
            SetState(State::DownZips);
            if (ctrl != nullptr) {
                ctrl->ActionVerifyFiles();
            }
        } else {
            SetState(State::Finish);
        }
        return false;
    case State::DownZips:
        DownListStart();
        if (ctrl != nullptr) {
            ctrl->SetProgress(true, GUTool::Text("正在校验文件列表"), 0.5f);
        }
        return false;
    case State::DownLoading:
        if (downList) {
            downList->UpdateDownInfo(engine::Time::deltaTime());
            showDownInfo();
        }
        return false;
    case State::DownFinish:
        DownsFinish();
        return false;
    case State::AskForDown:
        ShowAskPanel();
        return false;
    case State::DownContinue:
        // The state must change before DownNextZip, because the list's callback could store
        // DownFinish from then on; DownLoading written later would wipe that out and the machine
        // would wait for ever.
        SetState(State::DownLoading);
        if (downList) {
            downList->DownNextZip();
        }
        return false;
    case State::UnZips:
        UnZipListStart();
        return false;
    case State::UnZipsing:
        if (unZipList && ctrl != nullptr) {
            unZipList->UpdateUnZipInfo();
            // Progress goes by archives, not bytes: 3 of 4 unpacked gives 0.75. An empty list
            // counts as full, which avoids a division by zero.
            const float done = unZipList->count > 0 ? static_cast<float>(unZipList->haveUnZipCount()) /
                                                          static_cast<float>(unZipList->count)
                                                    : 1.0f;
            ctrl->ActionExtractingFile(done);
        }
        return false;
    case State::UnZipFinish:
        UnZipsFinish();
        return false;
    case State::Finish:
        GUTool::Log("更新完成");
        ZtSDK::SetEvent(Tag::ResUpdate, 0, true, "");
        if (ctrl != nullptr) {
            ctrl->ActionDownloadFinish();
        }
        // The state stays Finish, so a further call would send the event and the controller action
        // again.
        return true;
    default:
        return false;
    }
}

void GUResUpdateState::DownListStart() {
    VOR_HOOK(&GUResUpdateState::DownListStart, this);
    SetState(State::DownLoading);
    downList = std::make_unique<GUDownList>(m_manager.downOneList);
    // The lambda copies this local pointer; naming m_state inside it would capture this and tie
    // the callback to the object's lifetime.
    auto state = m_state;
    downList->BeginDownList([state] { state->store(State::DownFinish, std::memory_order_release); });
}

// Needs downList to be set; Excute checks that before calling.
void GUResUpdateState::showDownInfo() {
    VOR_HOOK(&GUResUpdateState::showDownInfo, this);
    GameUpdateCtrl* ctrl = m_manager.Controller();
    if (ctrl == nullptr) {
        return;
    }
    const std::string title = Util::IsiOSCheck() ? GUTool::Text("校验文件中")
                                                 : GUTool::Text("下载文件中") + " " + downList->GetDownInfo() + " ";
    ctrl->ActionDownloadingFile(title, downList->downProgress);
}

void GUResUpdateState::DownsFinish() {
    VOR_HOOK(&GUResUpdateState::DownsFinish, this);
    GameUpdateCtrl* ctrl = m_manager.Controller();
    const GUDownList::State s = downList ? downList->state : GUDownList::State::Error;
    // Ask is a pause, not an end: the list is kept, and DownContinue later resumes it.
    if (s == GUDownList::State::Ask) {
        SetState(State::AskForDown);
        return;
    }
    if (s == GUDownList::State::Success) {
        GUTool::Log("下载列表成功");
        SetState(State::UnZips);
        ZtSDK::SetEvent(Tag::ResUpdate, 5, true, "");
        return;
    }
    SetState(State::None);
    if (ctrl != nullptr) {
        if (s == GUDownList::State::MD5Error) {
            ctrl->ActionMD5Fail();
        } else if (s == GUDownList::State::IOError) {
            ctrl->ActionIOFail();
        } else {
            ctrl->ActionDownloadFail();
        }
    }
    GUTool::Log(std::string("下载列表出错 ") + Name(s));
    ZtSDK::SetEvent(Tag::ResUpdate, 5, false, std::string("error:") + Name(s), false, false, static_cast<int32_t>(s));
}

void GUResUpdateState::ShowAskPanel() {
    VOR_HOOK(&GUResUpdateState::ShowAskPanel, this);
    // None is stored first so that the panel opens once and not on every tick, and so that a
    // HandlerMessage arriving from inside the controller call is not overwritten.
    SetState(State::None);
    if (GameUpdateCtrl* ctrl = m_manager.Controller(); ctrl != nullptr && downList) {
        ctrl->ActionResourceUpdate(downList->needDownSize);
    }
}

// Resumes a paused list: the next Excute sees DownContinue and calls DownNextZip. The current
// state is not checked here.
void GUResUpdateState::HandlerMessage() {
    VOR_HOOK(static_cast<void (GUResUpdateState::*)()>(&GUResUpdateState::HandlerMessage), this);
    SetState(State::DownContinue);
    if (GameUpdateCtrl* ctrl = m_manager.Controller()) {
        ctrl->ActionVerifyFiles();
    }
}

void GUResUpdateState::UnZipListStart() {
    VOR_HOOK(&GUResUpdateState::UnZipListStart, this);
    // Set before the worker gets the list, so that its UnZipFinish cannot be overwritten.
    SetState(State::UnZipsing);
    unZipList = MakeUnZipList(m_manager.unOneZipList, m_manager.UnzipSuccessNameFilePath());
    auto state = m_state;
    unZipList->BeginUnZipList([state] { state->store(State::UnZipFinish, std::memory_order_release); });
}

void GUResUpdateState::UnZipsFinish() {
    VOR_HOOK(&GUResUpdateState::UnZipsFinish, this);
    const GUUnZipList::State s = unZipList ? unZipList->state() : GUUnZipList::State::Error;
    if (s == GUUnZipList::State::Success) {
        GUTool::Log("解压列表成功");
        // The version is taken over only after every archive is unpacked. Until then a differing
        // resVersion makes Check start the update again.
        m_manager.resVersion = m_manager.version;
        m_manager.SaveRecordText();
        SetState(State::Finish);
        ZtSDK::SetEvent(Tag::ResUpdate, 6, true, "");
        return;
    }
    SetState(State::None);
    if (GameUpdateCtrl* ctrl = m_manager.Controller()) {
        ctrl->ActionUnZipFail();
    }
    GUTool::Log("解压列表出错");
    ZtSDK::SetEvent(Tag::ResUpdate, 6, false, std::string("error:") + Name(s), false, false, static_cast<int32_t>(s));
}

} // namespace vor
