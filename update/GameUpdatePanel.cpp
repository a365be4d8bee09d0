#include "update/GameUpdatePanel.h"

#include "platform/ui/UIEventListener.h"

#include "login/sdk/ZtSDK.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ImageConversion.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextAsset.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/UIEventListener.h"
#include "shell/AppConst.h"
#include "shell/SceneManager.h"
#include "shell/Util.h"
#include "ui/notice/Notice.h"
#include "update/GUManager.h"
#include "update/GUTool.h"
#include "update/GameUpdateCtrl.h"

#include <cstdio>
#include <filesystem>

namespace vor {

namespace {
std::string OneLine(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}
} // namespace

void GameUpdatePanel::Line(const char* what, const std::string& text) {
    ui::ScreenLog::Write(std::string("GameUpdatePanel: ") + what + " " + OneLine(text));
}

void GameUpdatePanel::WaitForPress() {
    // Nobody will press: end the run at the next tick rather than waiting out the limit (not
    // from here, deep inside the step that asked for the box, which the quit tears down).
    if (quitWhenWaitingForPress) {
        m_quitPending = true;
    }
}

void GameUpdatePanel::Awake() {
    VOR_HOOK(&GameUpdatePanel::Awake, this);
    for (const auto& [path, handler] : {std::pair{"UI_NewVersion/Btn_Update", &GameUpdatePanel::OnClickVersionUpdate},
                                        std::pair{"UI_NewVersion/Btn_Late", &GameUpdatePanel::OnClickVersionLate},
                                        std::pair{"UI_NewVersion/Btn_Exit", &GameUpdatePanel::OnClickExit}}) {
        if (engine::Transform* t = transform()->Find(path)) {
            engine::Ref<GameUpdatePanel> self(this);
            ui::UIEventListener::Get(t->gameObject())->onClick = [self, handler](engine::GameObject*) {
                if (GameUpdatePanel* p = self.get()) {
                    (p->*handler)();
                }
            };
        }
    }
    curCtrl = &GameUpdateCtrl::Default();
    curCtrl->InitView(this);
    ShowVersion();
}

void GameUpdatePanel::Start() {
    VOR_HOOK(&GameUpdatePanel::Start, this);
    m_startFrames = 2; // two ends of frame, then the controller starts
}

void GameUpdatePanel::Update() {
    VOR_HOOK(&GameUpdatePanel::Update, this);
    if (m_quitPending) {
        m_quitPending = false;
        if (!engine::Application::isQuitting()) {
            engine::Application::Quit(1);
        }
        return;
    }
    if (m_startFrames > 0 && --m_startFrames == 0) {
        m_startFrames = -1;
        if (curCtrl != nullptr) {
            curCtrl->Start();
        }
        return;
    }
    if (curCtrl != nullptr && m_startFrames < 0) {
        curCtrl->Update();
    }
}

void GameUpdatePanel::OnDestroy() {
    VOR_HOOK(&GameUpdatePanel::OnDestroy, this);
    if (curCtrl != nullptr) {
        curCtrl->OnDestroy();
    }
    curCtrl = nullptr;
}

void GameUpdatePanel::OnApplicationQuit() {
    // The run ends with the panel up: close the connection and the worker now.
    OnDestroy();
}

void GameUpdatePanel::SetProgress(bool flag) {
    const bool appeared = flag && !m_view.progress;
    m_view.progress = flag;
    if (appeared) {
        Line("progress", m_view.progressTitle);
    }
}

void GameUpdatePanel::SetProgressTitile(const std::string& txt) {
    std::string title = txt;
    if (Util::IsiOSCheck()) {
        title += "(0 KB)";
    }
    if (title == m_view.progressTitle) {
        return;
    }
    m_view.progressTitle = std::move(title);
    if (m_view.progress) {
        Line("progress", m_view.progressTitle);
    }
}

void GameUpdatePanel::SetProgressValue(float value) {
    m_view.progressValue = value;
}

void GameUpdatePanel::SetActive(bool isActive) {
    gameObject()->SetActive(isActive);
}

void GameUpdatePanel::DisablePanelState() {
    m_view.newVersion = false;
    m_view.progress = false;
    m_view.question = false;
    m_view.tip = false;
    m_view.box = false;
}

void GameUpdatePanel::ShowTip(const std::string& message) {
    VOR_HOOK(&GameUpdatePanel::ShowTip, this, message);
    DisablePanelState();
    m_view.tip = true;
    m_view.tipText = message;
    Line("tip", message);
    WaitForPress();
}

void GameUpdatePanel::SetResourceUpdate(float allSize) {
    VOR_HOOK(&GameUpdatePanel::SetResourceUpdate, this, allSize);
    m_view.question = true;
    if (Util::IsiOSCheck()) {
        m_view.questionText = GUTool::Text("无须下载(0 KB)");
    } else {
        m_view.questionText = GUTool::Text("需要下载") + GUTool::Fixed1(allSize) + "M";
    }
    Line("question", m_view.questionText);
    WaitForPress();
}

void GameUpdatePanel::SetAnnounce(bool result, const std::string& title, const std::string& conntent) {
    m_view.announce = result;
    m_view.announceTitle = title;
    m_view.announceContent = conntent;
    if (result) {
        Line("announce", title + "\n" + conntent);
        WaitForPress();
    }
}

void GameUpdatePanel::onSetWaitNode(bool isShow) {
    m_view.waiting = isShow;
}

void GameUpdatePanel::ShowVersion() {
    VOR_HOOK(&GameUpdatePanel::ShowVersion, this);
    const engine::TextAsset* build = engine::Resources::Load<engine::TextAsset>("build_number");
    const std::string buildText = build != nullptr ? "BuildVer:" + build->text() : "BuildVer:0\n";
    const GUManager& m = GUManager::Instance();
    std::string text =
        buildText + "AppVer:" + std::to_string(m.appVersion) + "\nResVer:" + std::to_string(m.resVersion);
    if (m.version > 0) {
        text += "\nTResVer:" + std::to_string(m.version);
    }
    if (text != m_view.versionText) {
        m_view.versionText = std::move(text);
        Line("version", m_view.versionText);
    }
}

void GameUpdatePanel::ShowBox(const std::string& text, bool yesNo) {
    m_view.tip = false;
    m_view.box = true;
    m_view.boxText = text;
    m_view.boxYesNo = yesNo;
    Line("box", text);
    WaitForPress();
}

void GameUpdatePanel::onNetworkConnectFail() {
    ShowBox(GUTool::Text("请求超时，请再次尝试。"), false);
}
void GameUpdatePanel::onNetworkConnectTimeout() {
    ShowBox(GUTool::Text("请求超时，请再次尝试。"), false);
}
void GameUpdatePanel::onNetworkConnectBreak() {
    ShowBox(GUTool::Text("网络异常，请重新登录。"), false);
}
void GameUpdatePanel::onNetworkKick() {
    ShowBox(GUTool::Text("账号在其他地方登录，被迫下线。"), false);
}
void GameUpdatePanel::onNetworkNoServer() {
    ShowBox(GUTool::Text("服务器尚未开启。请耐心等待。"), false);
}
void GameUpdatePanel::onNetworkConnectAbort() {
    ShowBox(GUTool::Text("网络异常，是否重新连接网络。"), true);
}
void GameUpdatePanel::onNetworkKickWithInfo(const std::string& info) {
    ShowBox(info, false);
}
void GameUpdatePanel::onNetworkConnectSucess() {
    m_view.box = false;
}

// --- the version notice ---

void GameUpdatePanel::SetNewVersion(bool result, bool isForce, const std::string&) {
    m_view.newVersion = result;
    m_view.lateShown = !isForce;
    m_view.exitShown = isForce;
    ShowVersionWidgets();
}

// The version notice's widgets as the view has them.
void GameUpdatePanel::ShowVersionWidgets() {
    auto show = [this](const char* path, bool active) {
        if (engine::Transform* t = transform()->Find(path)) {
            t->gameObject()->SetActive(active);
        }
    };
    show("UI_NewVersion", m_view.newVersion);
    show("UI_NewVersion/Btn_Late", m_view.lateShown);
    show("UI_NewVersion/Btn_Exit", m_view.exitShown);
}

void GameUpdatePanel::InitNewVersion() {
    m_view.pages = 0;
    m_view.pageTexts.clear();
    m_view.pictureSizes.clear();
    m_textures.clear();
    m_view.leftShown = false;
    m_view.rightShown = false;
    totalUpdatePage = 0;
}

void GameUpdatePanel::SetNewVersionPage(const Notice& notice) {
    VOR_HOOK(&GameUpdatePanel::SetNewVersionPage, this, notice);
    m_view.pageTexts.push_back("\r\n" + notice.Content);
    for (const PicLink& link : notice.Link) {
        m_view.pageTexts.push_back(link.path);
        auto texture = std::make_unique<engine::Texture2D>(link.path, 1024, 512);
        SetTexture(link.path, *texture);
        m_view.pictureSizes.emplace_back(texture->width, texture->height);
        m_textures.push_back(std::move(texture));
    }
    totalUpdatePage = static_cast<int>(notice.Link.size()) + 1;
    m_view.pages = totalUpdatePage;
    m_view.rightShown = totalUpdatePage > 1;
    Line("announce", "\r\n" + notice.Content);
    WaitForPress();
}

void GameUpdatePanel::SetTexture(const std::string& fileName, engine::Texture2D& tex) {
    VOR_HOOK(&GameUpdatePanel::SetTexture, this, fileName, tex);
    const std::string path = GUManager::Instance().UnZipRootPath() + "/notice/" + fileName;
    std::string error;
    std::error_code ec;
    const uint64_t length = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot read " + path;
    } else if (length > maxPictureBytes) {
        error = path + " is larger than " + std::to_string(maxPictureBytes) + " bytes";
    } else {
        const std::string bytes = GUTool::ReadTxt(path).value_or("");
        if (engine::ImageConversion::LoadImage(
                tex, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), error)) {
            return;
        }
    }
    // The page shows an empty texture.
    tex.width = 0;
    tex.height = 0;
    tex.pixels.clear();
    log::Error("version page error " + error);
}

void GameUpdatePanel::OnClickLeft() {
    int& index = m_view.curUpdatePageIndex;
    --index;
    if (index <= 0) {
        index = 0;
        m_view.leftShown = false;
    }
    if (totalUpdatePage > 1) {
        m_view.rightShown = true;
    }
}

void GameUpdatePanel::OnClickRight() {
    int& index = m_view.curUpdatePageIndex;
    ++index;
    if (index >= totalUpdatePage - 1) {
        index = std::max(0, totalUpdatePage - 1);
        m_view.rightShown = false;
    }
    if (index > 0) {
        m_view.leftShown = true;
    }
}

// --- buttons ---

bool GameUpdatePanel::ClickGuard() {
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    if (now - m_clickTime < m_clickInternal) {
        return false;
    }
    m_clickTime = now;
    return true;
}

void GameUpdatePanel::OnClickBoxButton() {
    if (!ClickGuard()) {
        return;
    }
    m_view.box = false;
    if (curCtrl != nullptr) {
        curCtrl->InitStateMachine();
    }
}

void GameUpdatePanel::OnClickTipExit() {
    if (!ClickGuard()) {
        return;
    }
    m_view.tip = false;
    if (curCtrl != nullptr) {
        curCtrl->InitStateMachine();
    }
}

void GameUpdatePanel::OnClickUpdateResource() {
    if (!ClickGuard()) {
        return;
    }
    m_view.question = false;
    if (curCtrl != nullptr) {
        curCtrl->OnUpdateResource();
    }
}

void GameUpdatePanel::OnClickExit() {
    engine::Application::Quit(0);
}

void GameUpdatePanel::OnClickAnnounceConfirm() {
    m_view.announce = false;
    if (curCtrl != nullptr) {
        curCtrl->ChangeStateMachine();
    }
}

void GameUpdatePanel::OnClickVersionUpdate() {
    ZtSDK::SetEvent(ZtSDK::eSDKNodeTag::ResUpdate, 3, true, "Force:" + std::to_string(AppConst::GameVersion()));
    ZtSDK::SetEvent(ZtSDK::eSDKNodeTag::ResUpdate, 0, true, "");
    engine::Application::OpenURL(GUManager::Instance().client_pakeage_url);
}

void GameUpdatePanel::OnClickVersionLate() {
    ZtSDK::SetEvent(ZtSDK::eSDKNodeTag::ResUpdate, 4, true, "Late:" + std::to_string(AppConst::GameVersion()));
    m_view.newVersion = false;
    ShowVersionWidgets();
    if (curCtrl != nullptr) {
        curCtrl->ChangeStateMachine();
    }
}

} // namespace vor
