/*
 * Steps the update through its state objects in the numeric order of GUState. Init prepares the
 * paths, the worker and the saved versions, then enters the first state; UpdateStateMachine polls
 * the current one and, once it reports done, exits it and enters the next. Messages and forced
 * finishes go to the current state alone and are dropped when there is none. m_curStatusMechine
 * only points into the map that owns the states, so it is cleared before the map is.
 */
#include "update/GUManager.h"

#include "platform/log/Log.h"
#include "shell/host/Util.h"
#include "update/GUClientResState.h"
#include "update/GUDownList.h"
#include "update/GUNewAppDownState.h"
#include "update/GUNoticeState.h"
#include "update/GURequestListState.h"
#include "update/GUResUpdateState.h"
#include "update/GUThreadManager.h"
#include "update/GUTool.h"
#include "update/GUUnZipList.h"

#include <nlohmann/json.hpp>

namespace vor {

GUManager::GUManager() = default;
GUManager::~GUManager() = default;

std::string GUManager::UnzipSuccessNameFilePath() const {
    VOR_HOOK(&GUManager::UnzipSuccessNameFilePath, this);
    return ZipFilePath() + "/" + std::to_string(version) + "/unzip_success_name.txt";
}

void GUManager::Init(GameUpdateCtrl* controller) {
    VOR_HOOK(&GUManager::Init, this, controller);
    m_curStatus = GUState::ClientRes;
    m_controller = controller;
    // Must be set before ReadRecordText, whose path is built from it. File names are appended
    // without a separator, so the base path has to end in one.
    WebBasePath = Util::BasePath();
    GUThreadManager::Instance().Start();
    ReadRecordText();
    // Last, because it enters the first state at once, and by then the recorded versions have to
    // be loaded.
    InitStateMachine();
}

void GUManager::InitStateMachine() {
    VOR_HOOK(&GUManager::InitStateMachine, this);
    m_curStatusMechine = nullptr;
    m_statusMechine.clear();
    m_statusMechine[GUState::ClientRes] = std::make_unique<GUClientResState>();
    m_statusMechine[GUState::Notice] = std::make_unique<GUNoticeState>();
    m_statusMechine[GUState::RequestList] = std::make_unique<GURequestListState>();
    m_statusMechine[GUState::NewAppDown] = std::make_unique<GUNewAppDownState>();
    m_statusMechine[GUState::ResUpdate] = std::make_unique<GUResUpdateState>();
    // Starts from m_curStatus, which this method leaves alone. After a finished run that value
    // lies past the last state, so nothing is entered and UpdateStateMachine returns true.
    auto it = m_statusMechine.find(m_curStatus);
    if (it != m_statusMechine.end()) {
        m_curStatusMechine = it->second.get();
        m_curStatusMechine->Enter();
    }
}

bool GUManager::UpdateStateMachine() {
    VOR_HOOK(&GUManager::UpdateStateMachine, this);
    if (m_curStatusMechine == nullptr) {
        return true;
    }
    if (!m_curStatusMechine->Excute()) {
        return false;
    }
    m_curStatusMechine->Exit();
    // Relies on consecutive GUState values: the first one without an entry in the map ends the
    // run. A state entered here is first polled on the next call.
    m_curStatus = static_cast<GUState>(static_cast<int32_t>(m_curStatus) + 1);
    auto it = m_statusMechine.find(m_curStatus);
    if (it == m_statusMechine.end()) {
        m_curStatusMechine = nullptr;
        return true;
    }
    m_curStatusMechine = it->second.get();
    m_curStatusMechine->Enter();
    return false;
}

void GUManager::ForceFinish() {
    VOR_HOOK(&GUManager::ForceFinish, this);
    if (m_curStatusMechine != nullptr) {
        m_curStatusMechine->ForceFinish();
    }
}

void GUManager::HandlerMessage() {
    VOR_HOOK(static_cast<void (GUManager::*)()>(&GUManager::HandlerMessage), this);
    if (m_curStatusMechine != nullptr) {
        m_curStatusMechine->HandlerMessage();
    }
}

void GUManager::HandlerMessage(bool value) {
    VOR_HOOK(static_cast<void (GUManager::*)(bool)>(&GUManager::HandlerMessage), this, value);
    if (m_curStatusMechine != nullptr) {
        m_curStatusMechine->HandlerMessage(value);
    }
}

void GUManager::OnDestory() {
    VOR_HOOK(&GUManager::OnDestory, this);
    if (m_curStatusMechine != nullptr) {
        m_curStatusMechine->Exit();
    }
    m_curStatusMechine = nullptr;
    GUThreadManager::Instance().Destory();
    // The states go only once the worker can no longer report into them.
    m_statusMechine.clear();
}

void GUManager::ReadRecordText() {
    VOR_HOOK(&GUManager::ReadRecordText, this);
    auto text = GUTool::ReadTxt(RecordFilePath());
    if (text && !text->empty()) {
        // Parsing without exceptions turns damaged text into a discarded value. Both versions then
        // keep what they had, which is 0 in a new manager, just as with an absent or empty file.
        auto json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_discarded() || !json.is_object()) {
            VOR_ERROR("record.txt is not a JSON object");
        } else {
            appVersion = GUTool::GetIntDataByJson(AppVersion, json);
            resVersion = GUTool::GetLongDataByJson(ResVersion, json);
        }
    }
    GUTool::Log("===========读取记录 allRemoveRes " + std::to_string(allRemoveRes) + " appVersion " +
                std::to_string(appVersion) + " resVersion " + std::to_string(resVersion));
}

void GUManager::SaveRecordText() {
    VOR_HOOK(&GUManager::SaveRecordText, this);
    // Both numbers are written as quoted strings, for example
    // {"app_version":"3","res_version":"120"}, so the reading side has to take numbers in that
    // form. allRemoveRes is only logged and does not survive a restart.
    const std::string text = "{\"" + std::string(AppVersion) + "\":\"" + std::to_string(appVersion) + "\",\"" +
                             std::string(ResVersion) + "\":\"" + std::to_string(resVersion) + "\"}";
    GUTool::Log("===========保存记录 allRemoveRes " + std::to_string(allRemoveRes) + " appVersion " +
                std::to_string(appVersion) + " resVersion " + std::to_string(resVersion));
    GUTool::WriteTxt(RecordFilePath(), text);
}

} // namespace vor
