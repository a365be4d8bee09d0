#pragma once
// MessageManager: the notice centre. Everything that tells the player something goes through
// it: warnings and information texts, queued common hints and immediate special hints, timed
// tip lines, fly texts, the marquee, the loading box, the network-wait overlay, the message
// boxes and the fighting-power pop-up. It also reports the frame rate and the ping time to
// the login server every 120 s.
//
// A behaviour on the interface; its windows, templates and tunables are set in its layout.
// Main thread, except AddSynWarming, which any thread may call.
//
// Per-frame step (Update), in this order: expired tip lines go; the frame-rate window; a
// finished ping is reported; one queued thread warning is shown; the developer keys; the fly
// texts; the common-hint queue.

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector.h"
#include "platform/engine/system/Ping.h"
#include "platform/lua/Value.h"
#include "platform/ui/EventDelegate.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"
#include "ui/marquee/HorseLamp.h"
#include "ui/notice/MessageBase.h"
#include "ui/windows/BoxMessageController.h"
#include "ui/windows/FightPowerShowTips.h"
#include "ui/windows/WarningMessageController.h"

namespace vor {

class MessageManager : public engine::MonoBehaviour, public ui::MessageTarget {
public:
    using Action = std::function<void()>;

    static MessageManager* Instance();

    // --- layout references ---
    engine::Ref<engine::GameObject> LoadingBox;
    engine::Ref<engine::GameObject> NetBox;
    engine::Ref<ui::TweenAlpha> NetWait;
    engine::Ref<WarningMessageController> warningMessage;
    engine::Ref<WarningMessageController> informationMessage;
    engine::Ref<WarningMessageController> ServerWarningMessage;
    engine::Ref<WarningMessageController> AchieveShowMessage;
    engine::Ref<BoxMessageController> boxMessage;
    engine::Ref<BoxMessageController> realNameSystem;
    engine::Ref<BoxMessageController2> boxMessage2;
    engine::Ref<FightPowerShowTips> powerShow;
    engine::Ref<HorseLamp> horseLampMessage;
    engine::Ref<engine::GameObject> messageTemplate;
    engine::Ref<engine::Transform> messageList;
    engine::Ref<engine::GameObject> flyTextGo;
    engine::Ref<engine::GameObject> commonHint;
    engine::Ref<ui::UILabel> fpsLabel;

    // --- tunables ---
    int messageCellHeight = 27;
    int maxCommonHintCount = 4;
    float alphaDuration = 1.5f;
    float scaleDuration = 0.2f;
    float positionDuration = 1.3f;
    float commonHintIntervalTime = 0.2f;
    int commonHintCellHeight = 40;
    float flyTextTime = 0.5f;
    int NetBlockTime = 0;

    // --- settings ---
    // Bound of the thread-warning queue; a text beyond it is dropped with an error line.
    static constexpr std::size_t kDefaultMaxSynQueue = 256;
    static std::size_t maxSynQueue();
    static void SetmaxSynQueue(std::size_t value);
    // The domain label of the game's own servers: a login host containing "<label>." is
    // looked up before the ping. Empty (the default): the address is pinged as configured.
    static const std::string& pingDomainLabel();
    static void SetpingDomainLabel(std::string value);

    // --- operations ---
    void ShowWarning(std::string_view str);
    void ShowServerWarning(std::string_view str);
    void AddSynWarming(std::string msg);
    void ShowInfo(std::string_view str);
    void ShowInfo(std::string_view str, lua::Function callback);
    void ShowAchieveComplete(std::string_view str);
    void ShowAchieveComplete(std::string_view str, lua::Function callback);
    void CommonHint(std::string_view value);
    void SpecailHint(std::string_view value, float delayTime);
    void showTip(std::string_view text, engine::Color color, float showTime);
    void ShowFlyText(std::string_view text, engine::Color color, engine::Vector3 pos);
    void UpdataFlyText();
    void ShowHorse(std::string_view str);
    void SetHorseShowState(bool state);
    void ShowLoadingBox();
    void CloseLoadingBox();
    void ShowNetworkBlock(float _time);
    void CloseNetworkBlock();
    void ShowMessageBox(std::string_view content, std::string_view okBtnText, lua::Function okCallBack,
                        std::string_view cancelBtnText, lua::Function cancelCallBack);
    void ShowMessageBox(std::string_view content, std::string_view okBtnText, Action okCallBack,
                        std::string_view cancelBtnText, Action cancelCallBack);
    void ShowMessageBox(std::string_view content, std::string_view okBtnText, Action okCallBack);
    void SetMessageBoxPanelDepth(int val);
    void CloseMessageBox();
    void ShowMessageBox2(std::string_view content, std::string_view okBtnText, Action okCallBack,
                         std::string_view cancelBtnText, Action cancelCallBack);
    void CloseMessageBox2();
    void ShowRealNameSystem(std::string_view content, std::string_view okBtnText, Action okCallBack,
                            std::string_view title);
    void ShowAntiAddictionMsg(std::string_view content, std::string_view okBtnText, Action okCallBack,
                              std::string_view title, bool isOKType);
    void CloseAntiAddictionMsg();
    void ShowOMRANotice(std::string_view content, std::string_view okBtnText, lua::Function okCallBack,
                        std::string_view title);
    void ShowFightPower(std::string_view power);

    // Removes the oldest common (special) hint: a hint's alpha tween finished, or the limit.
    void DestroyCommonHint();
    void DestroySpecailHint();
    void DestroyAllCommonHints();
    void DestroyAllSpecailHints();

    // The per-frame step; scripts may call it too.
    void Update() override;
    bool OnMessage(std::string_view method) override;

    // --- state read by scripts and tests ---
    const std::vector<MessageCell>& messageCellList() const { return m_messageCellList; }
    const std::vector<FlyText>& flytextList() const { return m_flytextList; }
    const std::vector<engine::Ref<engine::GameObject>>& commonHints() const { return m_commonHints; }
    const std::vector<engine::Ref<engine::GameObject>>& specialHints() const { return m_specialHints; }
    const std::string& curIP() const { return m_curIP; }
    int delayTime() const { return m_delayTime; }
    bool pingPending() const { return m_ping != nullptr; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CalFps();
    void CalNetDelay();
    void InitIpConfig();
    void doNetdelay();
    void UpdateCommonHint();
    void StartCommonHint(float divisor);
    void DeveloperKeys();
    // A clone of the hint template with its label and three tweens, or nullptr (destroyed).
    engine::GameObject* NewHint(std::string_view value, std::string_view finishMethod);
    void SetActiveLogged(const engine::Ref<engine::GameObject>& go, bool value, std::string_view field);

    std::vector<MessageCell> m_messageCellList; // newest first
    std::vector<FlyText> m_flytextList;
    std::vector<engine::Ref<engine::GameObject>> m_commonHints;
    std::vector<engine::Ref<engine::GameObject>> m_specialHints;
    float m_lastCommonHintTime = 0.0f;
    float m_lastIntervalTime = 0.0f;
    std::size_t m_flyTextIndex = 0;
    float m_flyTextDeltaTime = 0.0f;
    float m_flytTextListDestroyTime = 5.0f;

    // Frame-rate window.
    float _updateInterval1 = 120.0f;
    float _accum1 = 0.0f;
    int _frames1 = 0;
    float _timeLeft1 = 120.0f;

    // Ping.
    std::unique_ptr<engine::Ping> m_ping;
    int m_delayTime = 0;
    std::string m_curIP;
    float m_nextPingIn = -1.0f; // seconds until doNetdelay runs again; < 0: not scheduled
    // The host lookup on its worker: the worker fills `addresses`, then sets `done`. Shared, so
    // that a centre destroyed first never waits for a resolver.
    struct Lookup {
        std::atomic<bool> done{false};
        std::vector<std::string> addresses;
    };
    std::shared_ptr<Lookup> m_lookup;
    bool m_pingAfterLookup = false;

    std::mutex m_synLock;
    std::vector<std::string> m_synQue; // guarded by m_synLock
    std::size_t m_synHead = 0;         // guarded by m_synLock
    std::string m_synTaken;            // the text taken this frame (main thread)
};

} // namespace vor
