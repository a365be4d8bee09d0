#pragma once
// The reconnect panel ("ReconnectPanel"): turns the supervisor's status changes into a modal
// tip with OK or Yes/No, reconnects and logs in again in place or goes back to the login
// window, tells the battle when the link broke or came back, and gives up after 40 s.
// Main thread only.

#include "net/NetworkManager.h"
#include "net/NetworkStatus.h"
#include "platform/engine/core/Component.h"

#include <atomic>
#include <string>
#include <string_view>

namespace vor::engine {
class GameObject;
class Transform;
}
namespace vor::ui {
class UIButton;
class UILabel;
}

namespace vor::Network {

class NetworkTipCtrl : public engine::MonoBehaviour {
public:
    // The server's kick text is shown cut to this many characters.
    static inline std::atomic<int> s_MaxKickTextLength{256};
    static constexpr std::string_view kPanelName = "ReconnectPanel";
    ~NetworkTipCtrl() override;

    // The panel with the six children the controller needs, and the controller on it.
    static NetworkTipCtrl* CreatePanel(engine::Transform* parent = nullptr);

    void onChangedNetworkStatus(NetworkStatus status, LoadingNetStatus loadingStatus, BattleNetStatus battleStatus,
                                const std::string& info);
    void onBattleStatusChanged(BattleNetStatus status);
    void onReloginCompleted(BattleNetStatus battleStatus);
    void onStatusHandle(NetworkStatus status);

    void onOkClick();
    void onYesClick();
    void onNoClick();
    void onCloseTip();
    void SetTitle(const std::string& txt);
    bool canReConnectSilently() const;

    // The application's focus and pause messages, from the shell.
    void OnApplicationFocus(bool hasFocus);
    void OnApplicationPause(bool paused);

    // What the panel shows.
    bool IsTipShown() const;
    bool IsOkShown() const;
    bool IsYesNoShown() const;
    std::string Title() const;
    bool IsOpenTip() const { return m_isOpenTip; }
    float WaitTime() const { return m_waitTimeTmp; }
    NetworkStatus CurStatus() const { return m_curStatus; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LeaveBus();
    void OpenTip(const std::string& text, bool yesNo);
    void onNetworkConnectFail();
    void onNetworkConnectTimeout();
    void onNetworkKick();
    void onNetworkKickWithInfo(const std::string& info);
    void onNetworkNoServer(bool loadingData);
    void onNetworkConnectBreak();
    void onNetworkConnectAbort();
    void BackToLogin(bool fromNo);
    void Leave(bool hasFocus);

    NetworkStatus m_curStatus = NetworkStatus::None;
    BattleNetStatus m_battleNetStatus = BattleNetStatus::None;
    engine::GameObject* m_mainUI = nullptr;
    ui::UILabel* m_title = nullptr;
    ui::UIButton* m_okBtn = nullptr;
    engine::GameObject* m_groupBtn = nullptr;
    ui::UIButton* m_yesBtn = nullptr;
    ui::UIButton* m_noBtn = nullptr;
    engine::Transform* m_trans = nullptr;
    float m_waitTimeTmp = 0.0f;
    bool m_isOpenTip = false;
    float m_pauseTimer = 0.0f;
};

} // namespace vor::Network
