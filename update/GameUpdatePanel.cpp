/*
 * Draws the start-up window from one record, m_view: operations change its fields and ShowWidgets
 * copies them to the scene nodes. Button handlers work the other way, updating the record first
 * and then telling the controller to restart the chain, go on with the download or finish the
 * step. Awake attaches the panel to the controller, Start sets a short frame count, and Update
 * first starts the controller and later ticks it. What the player sees is also written to the
 * screen log, one line per event. Windows that need an answer end in WaitForPress, which lets an
 * unattended run quit.
 */
#include "update/GameUpdatePanel.h"

#include "login/sdk/ZtSDK.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/rendering/ImageConversion.h"
#include "platform/log/Log.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UITable.h"
#include "platform/ui/UITextureWidgets.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"
#include "shell/host/AppConst.h"
#include "shell/host/Util.h"
#include "shell/scenes/SceneManager.h"
#include "ui/notice/Notice.h"
#include "update/GUManager.h"
#include "update/GUTool.h"
#include "update/GameUpdateCtrl.h"

#include <cstdio>
#include <filesystem>

namespace vor {

namespace {
// Keeps a log entry on one line: a line feed becomes a backslash and an n, and a carriage return
// is dropped, so a Windows line end leaves just the two visible characters.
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
    VOR_HOOK(&GameUpdatePanel::Line, this, what, text);
    ui::ScreenLog::Write(std::string("GameUpdatePanel: ") + what + " " + OneLine(text));
}

void GameUpdatePanel::Pressed(const char* button) {
    VOR_HOOK(&GameUpdatePanel::Pressed, this, button);
    ui::ScreenLog::Write(std::string("GameUpdatePanel: press ") + button);
}

// Paths are relative to the panel's own transform. The result is null when the node isn't there,
// which Show and Text accept, so a layout lacking an optional node still works.
engine::GameObject* GameUpdatePanel::Node(const char* path) const {
    VOR_HOOK(&GameUpdatePanel::Node, this, path);
    engine::Transform* t = transform()->Find(path);
    return t != nullptr ? t->gameObject() : nullptr;
}

namespace {
// Acts only on a real change, so ShowWidgets can run often without activating objects again.
void Show(engine::GameObject* go, bool active) {
    if (go != nullptr && go->activeSelf() != active) {
        go->SetActive(active);
    }
}
void Text(engine::GameObject* go, const std::string& text) {
    if (ui::UILabel* label = go != nullptr ? go->GetComponent<ui::UILabel>() : nullptr) {
        label->SetText(text);
    }
}
} // namespace

// Writes the whole record each time, so calling it twice changes nothing further. Change m_view
// rather than a node: a state set on a node alone is overwritten by the next call.
void GameUpdatePanel::ShowWidgets() {
    VOR_HOOK(&GameUpdatePanel::ShowWidgets, this);
    const View& v = m_view;
    Show(Node("UI_Warning"), v.progress);
    Text(Node("UI_Warning/Label_Update"), v.progressTitle);
    if (engine::GameObject* slider = Node("UI_Warning/UI_Slider")) {
        if (auto* s = slider->GetComponent<ui::UISlider>()) {
            s->SetValue(v.progressValue);
        }
    }
    Show(Node("UI_Tip"), v.tip);
    Text(Node("UI_Tip/Label_Tip_1"), v.tipText);
    Show(Node("UI_Sure"), v.box);
    Text(Node("UI_Sure/Label_Msg"), v.boxText);
    // The single OK button and the yes/no pair exclude each other.
    Show(Node("UI_Sure/Btn_Ok"), !v.boxYesNo);
    Show(Node("UI_Sure/UI_Btn"), v.boxYesNo);
    Show(Node("UI_Update"), v.question);
    Text(Node("UI_Update/Label_Tip_1"), v.questionText);
    Show(Node("UI_Announce"), v.announce);
    Text(Node("UI_Announce/Label_Title"), v.announceTitle);
    Text(Node("UI_Announce/ScrollView/Label_Content"), v.announceContent);
    Show(Node("Loading_Collider"), v.waiting);
    Text(Node("Version_Tip"), v.versionText);
    Show(Node("UI_NewVersion"), v.newVersion);
    Show(Node("UI_NewVersion/Btn_Late"), v.lateShown);
    Show(Node("UI_NewVersion/Btn_Exit"), v.exitShown);
    Show(Node("UI_NewVersion/Btn_Turn"), v.turnShown);
    Show(Node("UI_NewVersion/Btn_Turn/Btn_Left"), v.leftShown);
    Show(Node("UI_NewVersion/Btn_Turn/Btn_Right"), v.rightShown);
    Show(Node("UI_NewVersion/UI_Wait"), v.waitShown);
}

void GameUpdatePanel::WaitForPress() {
    VOR_HOOK(&GameUpdatePanel::WaitForPress, this);
    // Nobody will press: end the run at the next tick rather than waiting out the limit (not
    // from here, deep inside the step that asked for the box, which the quit tears down).
    if (quitWhenWaitingForPress) {
        m_quitPending = true;
    }
}

void GameUpdatePanel::Awake() {
    VOR_HOOK(&GameUpdatePanel::Awake, this);
    if (Manager::SceneManager* root = Manager::SceneManager::Instance()) {
        root->ShowGameBg();
    }
    using Handler = void (GameUpdatePanel::*)();
    // Ties node paths to handlers. The three buttons of the box share one handler, and both exit
    // buttons of the update windows share another; a path that isn't found is skipped.
    static constexpr std::pair<const char*, Handler> kButtons[] = {
        {"UI_Sure/Btn_Ok", &GameUpdatePanel::OnClickBoxButton},
        {"UI_Sure/UI_Btn/Btn_Yes", &GameUpdatePanel::OnClickBoxButton},
        {"UI_Sure/UI_Btn/Btn_No", &GameUpdatePanel::OnClickBoxButton},
        {"UI_Tip/Btn_Exit", &GameUpdatePanel::OnClickTipExit},
        {"UI_Update/Btn_Update", &GameUpdatePanel::OnClickUpdateResource},
        {"UI_Update/Btn_Exit", &GameUpdatePanel::OnClickExit},
        {"UI_Announce/Btn_Confirm", &GameUpdatePanel::OnClickAnnounceConfirm},
        {"UI_NewVersion/Btn_Update", &GameUpdatePanel::OnClickVersionUpdate},
        {"UI_NewVersion/Btn_Late", &GameUpdatePanel::OnClickVersionLate},
        {"UI_NewVersion/Btn_Exit", &GameUpdatePanel::OnClickExit},
        {"UI_NewVersion/Btn_Turn/Btn_Left", &GameUpdatePanel::OnClickLeft},
        {"UI_NewVersion/Btn_Turn/Btn_Right", &GameUpdatePanel::OnClickRight},
    };
    for (const auto& [path, handler] : kButtons) {
        if (engine::Transform* t = transform()->Find(path)) {
            // The listener keeps a Ref and tests it at each click, instead of trusting a raw
            // pointer to a panel that may be gone.
            engine::Ref<GameUpdatePanel> self(this);
            ui::UIEventListener::Get(t->gameObject())->onClick = [self, handler](engine::GameObject*) {
                if (GameUpdatePanel* p = self.get()) {
                    (p->*handler)();
                }
            };
        }
    }
    curCtrl = &GameUpdateCtrl::Default();
    // Registers the panel before the controller's Start, which already shows progress through it.
    curCtrl->InitView(this);
    ShowVersion();
    ShowWidgets();
}

void GameUpdatePanel::Start() {
    VOR_HOOK(&GameUpdatePanel::Start, this);
    Show(Node("Label_Tip"), true);
    Show(Node("Label_Tip_IphoneX"), false); // no notched screen here
    m_startFrames = 2; // two ends of frame, then the controller starts
}

void GameUpdatePanel::Update() {
    VOR_HOOK(&GameUpdatePanel::Update, this);
    // Comes before the controller's turn, so a run that is about to end does no further work. Code
    // 1 sets this quit apart from the exit button's 0.
    if (m_quitPending) {
        m_quitPending = false;
        if (!engine::Application::isQuitting()) {
            engine::Application::Quit(1);
        }
        return;
    }
    // With the count at 2, the first Update lowers it to 1 and does nothing else, the second
    // reaches 0 and starts the controller, and the third is the first to tick it. The value -1
    // marks a started controller; 0 would keep the tick below from running.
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
    // A quit runs this method and the object's destruction may run it again; the null pointer
    // keeps the second pass, and late button presses, away from the controller.
    curCtrl = nullptr;
    // The buttons' listeners go with the panel's objects; the page objects are its children.
    listVersionPage.clear();
    listVersionPagePoint.clear();
}

void GameUpdatePanel::OnApplicationQuit() {
    VOR_HOOK(&GameUpdatePanel::OnApplicationQuit, this);
    // The run ends with the panel up: close the connection and the worker now.
    OnDestroy();
}

void GameUpdatePanel::SetProgress(bool flag) {
    VOR_HOOK(&GameUpdatePanel::SetProgress, this, flag);
    // Logs only the change from hidden to shown, so repeated calls for a visible bar add no lines.
    const bool appeared = flag && !m_view.progress;
    m_view.progress = flag;
    if (appeared) {
        Line("progress", m_view.progressTitle);
    }
    ShowWidgets();
}

void GameUpdatePanel::SetProgressTitile(const std::string& txt) {
    VOR_HOOK(&GameUpdatePanel::SetProgressTitile, this, txt);
    std::string title = txt;
    // The suffix is added before the comparison, because the stored title contains it; comparing
    // the bare text would never match on iOS.
    if (Util::IsiOSCheck()) {
        title += "(0 KB)";
    }
    // Progress calls tend to repeat one title many times, and this return spares the label and the
    // log. A new title is logged only while the bar is visible.
    if (title == m_view.progressTitle) {
        return;
    }
    m_view.progressTitle = std::move(title);
    if (m_view.progress) {
        Line("progress", m_view.progressTitle);
    }
    Text(Node("UI_Warning/Label_Update"), m_view.progressTitle);
}

// Writes the slider directly instead of running ShowWidgets, as the value changes far more often
// than the rest.
void GameUpdatePanel::SetProgressValue(float value) {
    VOR_HOOK(&GameUpdatePanel::SetProgressValue, this, value);
    m_view.progressValue = value;
    if (engine::GameObject* slider = Node("UI_Warning/UI_Slider")) {
        if (auto* s = slider->GetComponent<ui::UISlider>()) {
            s->SetValue(value);
        }
    }
}

void GameUpdatePanel::SetActive(bool isActive) {
    VOR_HOOK(&GameUpdatePanel::SetActive, this, isActive);
    gameObject()->SetActive(isActive);
}

// Closes the windows that take each other's place. The announcement and the wait cover are not
// among them and keep their state.
void GameUpdatePanel::DisablePanelState() {
    VOR_HOOK(&GameUpdatePanel::DisablePanelState, this);
    m_view.newVersion = false;
    m_view.progress = false;
    m_view.question = false;
    m_view.tip = false;
    m_view.box = false;
    ShowWidgets();
}

// The tip replaces the other main windows. WaitForPress comes last, when the text is already on
// screen and in the log.
void GameUpdatePanel::ShowTip(const std::string& message) {
    VOR_HOOK(&GameUpdatePanel::ShowTip, this, message);
    DisablePanelState();
    m_view.tip = true;
    m_view.tipText = message;
    ShowWidgets();
    Line("tip", message);
    WaitForPress();
}

// Asks before downloading. OnClickUpdateResource passes the yes on to the current step, and
// OnClickExit ends the application.
void GameUpdatePanel::SetResourceUpdate(float allSize) {
    VOR_HOOK(&GameUpdatePanel::SetResourceUpdate, this, allSize);
    m_view.question = true;
    if (Util::IsiOSCheck()) {
        m_view.questionText = GUTool::Text("无须下载(0 KB)");
    } else {
        m_view.questionText = GUTool::Text("需要下载") + GUTool::Fixed1(allSize) + "M";
    }
    ShowWidgets();
    Line("question", m_view.questionText);
    WaitForPress();
}

void GameUpdatePanel::SetAnnounce(bool result, const std::string& title, const std::string& conntent) {
    VOR_HOOK(&GameUpdatePanel::SetAnnounce, this, result, title, conntent);
    m_view.announce = result;
    m_view.announceTitle = title;
    m_view.announceContent = conntent;
    ShowWidgets();
    // Hiding the announcement needs no press and no log line.
    if (result) {
        Line("announce", title + "\n" + conntent);
        WaitForPress();
    }
}

// Touches its single node only, since waiting starts and ends with requests and changes nothing
// else in the window.
void GameUpdatePanel::onSetWaitNode(bool isShow) {
    VOR_HOOK(&GameUpdatePanel::onSetWaitNode, this, isShow);
    m_view.waiting = isShow;
    Show(Node("Loading_Collider"), isShow);
}

void GameUpdatePanel::ShowVersion() {
    VOR_HOOK(&GameUpdatePanel::ShowVersion, this);
    const engine::TextAsset* build = engine::Resources::Load<engine::TextAsset>("build_number");
    // AppVer is appended straight after this text, so the resource is expected to end in a line
    // break, as the fallback does. Without the resource, app 5 and res 7 give the lines
    // BuildVer:0, AppVer:5 and ResVer:7; a GUManager version above zero adds a TResVer line.
    const std::string buildText = build != nullptr ? "BuildVer:" + build->text() : "BuildVer:0\n";
    const GUManager& m = GUManager::Instance();
    std::string text =
        buildText + "AppVer:" + std::to_string(m.appVersion) + "\nResVer:" + std::to_string(m.resVersion);
    if (m.version > 0) {
        text += "\nTResVer:" + std::to_string(m.version);
    }
    // Shown and logged only when the text differs, so callers may ask for it as often as they
    // like.
    if (text != m_view.versionText) {
        m_view.versionText = std::move(text);
        Text(Node("Version_Tip"), m_view.versionText);
        Line("version", m_view.versionText);
    }
}

// Takes the place of a tip, while a question or version notice underneath stays open. The network
// messages below differ only in text and in whether they offer one button or two.
void GameUpdatePanel::ShowBox(const std::string& text, bool yesNo) {
    VOR_HOOK(&GameUpdatePanel::ShowBox, this, text, yesNo);
    m_view.tip = false;
    m_view.box = true;
    m_view.boxText = text;
    m_view.boxYesNo = yesNo;
    ShowWidgets();
    Line("box", text);
    WaitForPress();
}

void GameUpdatePanel::onNetworkConnectFail() {
    VOR_HOOK(&GameUpdatePanel::onNetworkConnectFail, this);
    ShowBox(GUTool::Text("请求超时，请再次尝试。"), false);
}
void GameUpdatePanel::onNetworkConnectTimeout() {
    VOR_HOOK(&GameUpdatePanel::onNetworkConnectTimeout, this);
    ShowBox(GUTool::Text("请求超时，请再次尝试。"), false);
}
void GameUpdatePanel::onNetworkConnectBreak() {
    VOR_HOOK(&GameUpdatePanel::onNetworkConnectBreak, this);
    ShowBox(GUTool::Text("网络异常，请重新登录。"), false);
}
void GameUpdatePanel::onNetworkKick() {
    VOR_HOOK(&GameUpdatePanel::onNetworkKick, this);
    ShowBox(GUTool::Text("账号在其他地方登录，被迫下线。"), false);
}
void GameUpdatePanel::onNetworkNoServer() {
    VOR_HOOK(&GameUpdatePanel::onNetworkNoServer, this);
    ShowBox(GUTool::Text("服务器尚未开启。请耐心等待。"), false);
}
void GameUpdatePanel::onNetworkConnectAbort() {
    VOR_HOOK(&GameUpdatePanel::onNetworkConnectAbort, this);
    ShowBox(GUTool::Text("网络异常，是否重新连接网络。"), true);
}
void GameUpdatePanel::onNetworkKickWithInfo(const std::string& info) {
    VOR_HOOK(&GameUpdatePanel::onNetworkKickWithInfo, this, info);
    ShowBox(info, false);
}
// A connection that comes up makes the box obsolete, so it closes without a press.
void GameUpdatePanel::onNetworkConnectSucess() {
    VOR_HOOK(&GameUpdatePanel::onNetworkConnectSucess, this);
    m_view.box = false;
    Show(Node("UI_Sure"), false);
}

// --- the version notice ---

void GameUpdatePanel::SetNewVersion(bool result, bool isForce, const std::string&) {
    VOR_HOOK(&GameUpdatePanel::SetNewVersion, this, result, isForce, std::string());
    m_view.newVersion = result;
    // A forced update offers Exit in place of Late, so the notice cannot be postponed.
    m_view.lateShown = !isForce;
    m_view.exitShown = isForce;
    Text(Node("UI_NewVersion/Label_Version"), "");
    ShowWidgets();
}

// Brings the notice back to an empty state with the wait sign up. SetNewVersionPage appends, so
// this has to run before it, or pages of an earlier notice would stay in front of the new ones.
void GameUpdatePanel::InitNewVersion() {
    VOR_HOOK(&GameUpdatePanel::InitNewVersion, this);
    m_view.turnShown = false;
    m_view.waitShown = true; // until pages are made: a notice that cannot be read leaves it up
    for (VersionPage& page : listVersionPage) {
        page.Destroy();
    }
    for (VersionPagePoint& point : listVersionPagePoint) {
        point.Destroy();
    }
    listVersionPage.clear();
    listVersionPagePoint.clear();
    m_view.pages = 0;
    m_view.pageTexts.clear();
    m_view.pictureSizes.clear();
    // Released after the pages are destroyed, because their widgets were given raw pointers to
    // these textures.
    m_textures.clear();
    m_view.leftShown = false;
    m_view.rightShown = false;
    totalUpdatePage = 0;
    ShowWidgets();
}

// Builds the text page first, then one page per picture link. The page list and pageTexts are
// filled in the same order, so one index serves both.
void GameUpdatePanel::SetNewVersionPage(const Notice& notice) {
    VOR_HOOK(&GameUpdatePanel::SetNewVersionPage, this, notice);
    engine::GameObject* pageTemplate = Node("UI_NewVersion/ScrollView_H/Grid/UI_Comment");
    engine::GameObject* pageGrid = Node("UI_NewVersion/ScrollView_H/Grid");
    engine::GameObject* pointTemplate = Node("UI_NewVersion/Grid/UI_Point");
    engine::GameObject* pointGrid = Node("UI_NewVersion/Grid");
    auto addPage = [&]() -> VersionPage& {
        // The returned reference is used only until the next addPage, since a growing list may
        // move its elements.
        VersionPage& page = listVersionPage.emplace_back();
        if (pageTemplate != nullptr) {
            // The template's path lies below the grid's, so a template that was found means the
            // grid exists too.
            page.InitPanel(pageTemplate, pageGrid->transform(), this);
        }
        return page;
    };
    addPage().InitContent(notice.Content);
    m_view.pageTexts.push_back("\r\n" + notice.Content);
    for (const PicLink& link : notice.Link) {
        VersionPage& page = addPage();
        page.InitPic(link);
        m_view.pageTexts.push_back(link.path);
        auto texture = std::make_unique<engine::Texture2D>(link.path, 1024, 512);
        SetTexture(link.path, *texture);
        // Read after SetTexture, because a failed load sets the size to 0 by 0 and that is what
        // should be recorded.
        m_view.pictureSizes.emplace_back(texture->width, texture->height);
        if (ui::UITexture* tex = page.texNode.get()) {
            tex->SetMainTexture(texture.get());
        }
        // The panel owns the texture, and the widget has only its address. Moving the unique_ptr
        // leaves that address unchanged.
        m_textures.push_back(std::move(texture));
    }
    // The extra page is the text. Two links give three pages, three dots and a right arrow; no
    // links give one page with neither dots nor arrow.
    totalUpdatePage = static_cast<int>(notice.Link.size()) + 1;
    m_view.pages = totalUpdatePage;
    if (totalUpdatePage > 1) {
        for (int i = 0; i < totalUpdatePage; ++i) {
            VersionPagePoint& point = listVersionPagePoint.emplace_back();
            if (pointTemplate != nullptr) {
                point.InitPanel(pointTemplate, pointGrid->transform());
            }
            point.InitData(i == 0);
        }
    }
    m_view.rightShown = totalUpdatePage > 1;
    // The grids are laid out once, after all their children have been added.
    for (engine::GameObject* grid : {pageGrid, pointGrid}) {
        if (ui::UIGrid* g = grid != nullptr ? grid->GetComponent<ui::UIGrid>() : nullptr) {
            g->Reposition();
        }
    }
    // Pages now exist, so the wait sign set by InitNewVersion gives way to the page controls.
    m_view.waitShown = false;
    m_view.turnShown = true;
    ShowWidgets();
    Line("version notice", "page 1/" + std::to_string(totalUpdatePage) + " \r\n" + notice.Content);
    WaitForPress();
}

// Loads one picture from the notice folder under the unpack root. Each failure leaves its text in
// error and falls through to the end, where the texture is emptied and the error logged; a bad
// picture costs its own page and not the notice.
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
        // A file that can't be read becomes empty data, which is left to the decoder to judge.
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
    VOR_HOOK(&GameUpdatePanel::OnClickLeft, this);
    int& index = m_view.curUpdatePageIndex;
    --index;
    // Stops at the first page: from index 1 the press leads to 0, which hides the left arrow, and
    // with more than one page the right arrow is shown again.
    if (index <= 0) {
        index = 0;
        m_view.leftShown = false;
    }
    if (totalUpdatePage > 1) {
        m_view.rightShown = true;
    }
    TurnPage();
}

void GameUpdatePanel::OnClickRight() {
    VOR_HOOK(&GameUpdatePanel::OnClickRight, this);
    int& index = m_view.curUpdatePageIndex;
    ++index;
    // With three pages, a press at index 1 gives 2, which is the last, so the right arrow goes and
    // the left one is shown. The max keeps the index at 0 when there are no pages, where the last
    // index would be -1.
    if (index >= totalUpdatePage - 1) {
        index = std::max(0, totalUpdatePage - 1);
        m_view.rightShown = false;
    }
    if (index > 0) {
        m_view.leftShown = true;
    }
    TurnPage();
}

// The page grid slides to the page; the dots follow once it is there.
void GameUpdatePanel::TurnPage() {
    VOR_HOOK(&GameUpdatePanel::TurnPage, this);
    ShowWidgets();
    const int index = m_view.curUpdatePageIndex;
    if (totalUpdatePage > 0) {
        // Indexes count from zero and the log from one: index 0 of three pages is logged as page
        // 1/3. The bounds check yields empty text if no entry matches.
        Line("version notice", "page " + std::to_string(index + 1) + "/" + std::to_string(totalUpdatePage) + " " +
                                   (static_cast<std::size_t>(index) < m_view.pageTexts.size()
                                        ? m_view.pageTexts[static_cast<std::size_t>(index)]
                                        : std::string()));
    }
    engine::GameObject* grid = Node("UI_NewVersion/ScrollView_H/Grid");
    ui::TweenPosition* tween = ui::UITweener::Begin<ui::TweenPosition>(grid, kPageTweenSeconds);
    // With no slide there is no finish callback, so the dots are redrawn at once.
    if (tween == nullptr) {
        RedrawPoints();
        return;
    }
    // Starts from where the grid is now, so a press during a slide goes on from that point instead
    // of jumping.
    tween->from = grid->transform()->localPosition();
    tween->to = PagePosition(index);
    // The slide may outlast the panel, hence the Ref and the check in the callback.
    engine::Ref<GameUpdatePanel> self(this);
    tween->SetOnFinished(ui::EventDelegate([self] {
        if (GameUpdatePanel* p = self.get()) {
            p->RedrawPoints();
        }
    }));
}

// Uses the current index, not one saved when the slide began, so after quick presses the dot of
// the latest page is lit.
void GameUpdatePanel::RedrawPoints() {
    VOR_HOOK(&GameUpdatePanel::RedrawPoints, this);
    for (std::size_t i = 0; i < listVersionPagePoint.size(); ++i) {
        listVersionPagePoint[i].InitData(static_cast<int>(i) == m_view.curUpdatePageIndex);
    }
}

// --- buttons ---

bool GameUpdatePanel::ClickGuard() {
    VOR_HOOK(&GameUpdatePanel::ClickGuard, this);
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    // One time stamp serves all the buttons that use this guard, so a press on one also holds off
    // the others. A refused press doesn't move the stamp, and repeated tapping therefore can't
    // extend the block.
    if (now - m_clickTime < m_clickInternal) {
        return false;
    }
    m_clickTime = now;
    return true;
}

// Whichever button was pressed, the chain restarts from Launch. The box is closed first, because
// the restart enters a step at once and that step may open a window of its own.
void GameUpdatePanel::OnClickBoxButton() {
    VOR_HOOK(&GameUpdatePanel::OnClickBoxButton, this);
    if (!ClickGuard()) {
        return;
    }
    Pressed(m_view.boxYesNo ? "UI_Sure/UI_Btn" : "UI_Sure/Btn_Ok");
    m_view.box = false;
    ShowWidgets();
    if (curCtrl != nullptr) {
        curCtrl->InitStateMachine();
    }
}

// Same restart as the box, with the tip closed beforehand for the same reason.
void GameUpdatePanel::OnClickTipExit() {
    VOR_HOOK(&GameUpdatePanel::OnClickTipExit, this);
    if (!ClickGuard()) {
        return;
    }
    Pressed("UI_Tip/Btn_Exit");
    m_view.tip = false;
    ShowWidgets();
    if (curCtrl != nullptr) {
        curCtrl->InitStateMachine();
    }
}

// Goes on with the current step instead of restarting: the press reaches it as a HandlerMessage
// call without an argument.
void GameUpdatePanel::OnClickUpdateResource() {
    VOR_HOOK(&GameUpdatePanel::OnClickUpdateResource, this);
    if (!ClickGuard()) {
        return;
    }
    Pressed("UI_Update/Btn_Update");
    m_view.question = false;
    ShowWidgets();
    if (curCtrl != nullptr) {
        curCtrl->OnUpdateResource();
    }
}

void GameUpdatePanel::OnClickExit() {
    VOR_HOOK(&GameUpdatePanel::OnClickExit, this);
    engine::Application::Quit(0);
}

// Finishes the step that showed the announcement, by way of ForceFinish.
void GameUpdatePanel::OnClickAnnounceConfirm() {
    VOR_HOOK(&GameUpdatePanel::OnClickAnnounceConfirm, this);
    Pressed("UI_Announce/Btn_Confirm");
    m_view.announce = false;
    ShowWidgets();
    if (curCtrl != nullptr) {
        curCtrl->ChangeStateMachine();
    }
}

// Opens the package address and leaves the notice up, so a player who comes back without updating
// still finds it.
void GameUpdatePanel::OnClickVersionUpdate() {
    VOR_HOOK(&GameUpdatePanel::OnClickVersionUpdate, this);
    ZtSDK::SetEvent(ZtSDK::eSDKNodeTag::ResUpdate, 3, true, "Force:" + std::to_string(AppConst::GameVersion()));
    ZtSDK::SetEvent(ZtSDK::eSDKNodeTag::ResUpdate, 0, true, "");
    engine::Application::OpenURL(GUManager::Instance().client_pakeage_url);
}

// Reachable when the update isn't forced, since SetNewVersion hides the button otherwise. The
// notice closes before the step is asked to finish.
void GameUpdatePanel::OnClickVersionLate() {
    VOR_HOOK(&GameUpdatePanel::OnClickVersionLate, this);
    ZtSDK::SetEvent(ZtSDK::eSDKNodeTag::ResUpdate, 4, true, "Late:" + std::to_string(AppConst::GameVersion()));
    Pressed("UI_NewVersion/Btn_Late");
    m_view.newVersion = false;
    ShowWidgets();
    if (curCtrl != nullptr) {
        curCtrl->ChangeStateMachine();
    }
}

} // namespace vor
