#pragma once
// GameLoginPanel: the view of the login screen, on the window "GameLoginPanel". It binds its
// widgets by path, shows the group the login driver asks for, checks the typed account,
// builds the server lists, runs the consent flow and hands every user action to the driver
// (GameLoginCtrl). It holds no login logic: which group shows when is the steps' decision.
// Main thread.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vor {
struct MArea;
class UIAnimationGroup;
}
namespace vor::ui {
class UIGrid;
class UIInput;
class UILabel;
class UISlider;
class UITable;
class UIToggle;
}

namespace vor::Login {

class GameLoginCtrl;
class ServerAreaInfo;

class GameLoginPanel : public engine::MonoBehaviour {
public:
    GameLoginPanel();
    ~GameLoginPanel() override;

    // --- what the driver and the steps call ---
    void DisablePanelState();
    void SetAnnounce(bool result, const std::string& title, const std::string& conntent);
    void SetProgress(bool flag);
    void SetProgressTitile(const std::string& txt);
    void SetProgressValue(float value);
    void ShowTip(const std::string& message);
    void ShowLogo();
    void HideLogo();
    void ReShowLogo();
    void ShowReplay(bool result);
    void ShowKeFu(bool result);
    void SetLogin();
    void SetSDKLogin();
    void LoginAgain();
    void LoginedServer(bool isActive);
    void SetLoginOut(bool isActive);
    void SetVSBtn(bool isActive);
    void SetPreSelectServerArea();
    void SetServerArea(const MArea* histroyServer, const std::vector<MArea>& listServerAreas);
    void SetCurrentSelectServerArea(const MArea* area);
    void RefreshServerArea(const MArea& area, int index, bool isCurrent);
    void SetAgreeToggleTrue();
    void SetAgreeToggleFalse();
    int GetNameLengthLimit() const;
    int GetPwdLengthLimit() const;
    static std::string ShowServerInfo(const MArea& area);
    // The status label of a server status (ChangeStatus).
    static std::string ChangeStatus(int status);

    // --- button handlers ---
    void btnAnnounceOnClick();
    void btnStartOnClick();
    void btnSdkStartOnClick();
    void btnSdkVisitorOnClick();
    void btnServerOnClick();
    void btnCloseServerOnClick();
    void btnServerInfoOnClick(engine::GameObject* go);
    void btnServerLoginOnClick();
    void agreeBtn();
    void WindowBtnExit();
    void AgreeDeal();
    void YES();
    void NO();
    void btnExitTipOnClick();

    bool checkLoginCondition(const std::string& name, const std::string& pwd);

    // --- state ---
    bool SetState = true;
    bool CheckState = true;
    bool isOpenServerList = false;
    const std::vector<std::unique_ptr<ServerAreaInfo>>& histroyItems() const { return listServerInfoHistroy; }
    const std::vector<std::unique_ptr<ServerAreaInfo>>& currentItems() const { return listServerInfoCurrent; }
    // The current-server label's text.
    std::string CurrentServerLabel() const;
    // The version label's text.
    std::string VersionLabel() const;
    // The version label, made from "build_number", AppConst.show_Version and the resource version.
    static std::string MakeVersionText();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::GameObject* Find(std::string_view path) const;
    engine::GameObject* FindIn(engine::GameObject* group, std::string_view path) const;
    void Bind();
    void Click(engine::GameObject* go, void (GameLoginPanel::*handler)());
    void ReadToggleState();
    void ClearServerItems();
    void OpenServerList(bool open);
    void WriteCurrentLabel(const MArea& area, bool logEmpty);
    void Announce(std::string_view what, const std::string& text) const;

    GameLoginCtrl* curCtrl = nullptr;
    engine::Ref<engine::GameObject> goAnnounce, btnAnnounceConfirm, goWarning, goLogin, btnStart, btnRegister,
        btnForget, goSdkLogin, btnSdkStart, goSkdMorvane, btnVisitorLgoin, btnOrrinLgoin, btnVessinLgoin,
        btnQRCodeLgoin, btnIOSLgoin, btnLogout, goService, btnServer, goServerTemplate, btnHistroyArea,
        btnCurrentArea, btnServerLogin, morvaneAgreement, morvanePrivacy, morvaneChild, bgCloseServer,
        UserAgreement, Window, BtnExit, BtnRefuse, BtnAccept, ProtocolTips, BtnYes, BtnNo, goLogo, btnReplay,
        btnKeFu, goTip, btnExitTip;
    engine::Ref<ui::UILabel> labAnnounceTitle, labAnnounceContent, labWarningUpdate, labTipShow, labServer,
        labHistoryArea, lab_Version, labTip;
    engine::Ref<ui::UISlider> sldWarning;
    engine::Ref<ui::UIInput> btnEnterName, btnEnterPwd;
    engine::Ref<ui::UIToggle> togAgree, agreeToggle;
    engine::Ref<ui::UITable> tabServer, tabMorvane;
    engine::Ref<ui::UIGrid> gridHistroyServer, gridCurrentServer;
    engine::Ref<UIAnimationGroup> changeServerArea, logoAniGroup;
    std::vector<std::unique_ptr<ServerAreaInfo>> listServerInfoHistroy;
    std::vector<std::unique_ptr<ServerAreaInfo>> listServerInfoCurrent;
    // What was last announced on stdout, so that a line is printed per change only.
    mutable std::string m_lastProgress, m_lastTip, m_lastAnnounce, m_lastServer;
};

} // namespace vor::Login
