/*
 * Holds the state and the entry points of the battle screen: links to the layout's widgets, the
 * lists of ship displays, and the handlers for named battle events. An event enters through a
 * public handler, which works on this shared state and on the linked panels; private switches near
 * the end show or hide single parts. The AR overlays keep a small state of their own, curScanState
 * and m_isOpeningDoor, which decides whether a button press still has an effect. Widgets are held
 * as engine::Ref, while the ship displays are held as unique_ptr, so the screen decides when those
 * die.
 */
#pragma once
// MainViewPresenter: the battle screen. It sits on the root object of the screen layout, finds
// the layout's widgets by name once per object, makes one overhead display and marker per ship
// announced, and turns the battle's named events into what the player sees through its panels.
// Created: starts the battle's set-up and registers its listeners; switched on: sets the screen
// up; each frame: steps the displays; switched off: cleans up; destroyed: removes its listeners.
// Main thread; handlers run inside the broadcast that raises them.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/hud/presenter/ScreenPanels.h"
#include "battle/hud/ships/HUDPlane.h"
#include "battle/hud/ships/MaskPlane.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/GameState.h"
#include "core/time/Routine.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Color.h"
#include "ui/anchor/ScreenAnchors.h"
#include "ui/scene/SceneHelpers.h"

namespace vor::ui {
// Declarations are enough here because the header names these types only as the target of an
// engine::Ref. A source file that calls into one of them has to include its real header, as the AR
// part does with UITweener.h for TweenScale.
class TweenAlpha;
class TweenColor;
class TweenScale;
class UIGrid;
class UILabel;
class UISprite;
class UIWidget;
} // namespace vor::ui

namespace vor {

// May stay incomplete in this header: it is used through a pointer parameter and a shared_ptr, and
// a shared_ptr fixes its deleter when it is first given the object, not where the member is
// declared.
class RageModeBuffDetailData;

// Button callbacks set up in SetUpAR capture the raw this pointer, so the presenter must stay
// alive, at the same address, for as long as those buttons can still deliver a press or click.
class MainViewPresenter : public UIPlugins::ViewPresenter {
public:
    MainViewPresenter();
    ~MainViewPresenter() override;

    // Text from peers or the server is cut to this many bytes before a label shows it.
    static inline std::size_t maxOutsideTextLength = 256;

    // --- panels linked by the screen layout ---
    engine::Ref<DialogPlane> uiDialogPlane;
    // Links in this group are addressed by field name as text through SetLayoutLink. Renaming a
    // member in C++ therefore does not change the name a layout has to pass; both sides must be
    // kept in step.
    engine::Ref<SpaceshipPlane> uiSpaceshipPlane;
    engine::Ref<DamagePlane> uiDamagePlane;
    engine::Ref<Logic::Fight::TrainInfoPlane> uiTrainData;
    engine::Ref<BattleLogPlane> uiBattleLogPlane;
    engine::Ref<ShieldPlane> uiShieldPlane;
    engine::Ref<DronePlane> uiDronePlane;
    engine::Ref<Logic::Fight::FasterPlane> uiFasterPanel;
    engine::Ref<Logic::Fight::FacePlane> uiFacePlane;
    engine::Ref<Logic::Fight::BossPlane> uiBossPlane;
    engine::Ref<Logic::Fight::BossPlane> uiRouteBossPlane;
    engine::Ref<Logic::Fight::TeamFightPlane> uiTeamFightPlane;
    engine::Ref<Logic::Fight::WolfPlane> uiWolfPlane;
    engine::Ref<Logic::Fight::DuelPlane> uiDuelPlane;
    engine::Ref<engine::GameObject> uiReward;
    engine::Ref<engine::GameObject> uiExtraReward;

    // --- owned collections ---
    std::vector<engine::Ref<SkillPlane>> uiSkillList;
    // Owning list: erasing or resetting an entry destroys the display at once, unless it was first
    // moved to m_disposedHud. An entry may be null, which is why ChangeCamera tests each one
    // before calling it.
    std::vector<std::unique_ptr<HUDPlane>> uiHudPlaneList;
    std::vector<engine::Ref<Logic::Fight::MaskPlane>> uiMaskPlaneList;
    // Links, not owners. ChangeCamera hands a new camera to these planes as well as to the ship
    // displays, so a plane that depends on the battle camera has to be in one of the two lists to
    // be told of a change.
    std::vector<engine::Ref<SpecialPlane>> uiSpecialPlaneList;

    // --- state ---
    engine::Ref<engine::GameObject> uiCacheGo;
    bool initialized = false;
    // Two separate states are kept side by side. Handlers such as onOpenPrepareUI and
    // onOpenPlayingUI receive a BattleState, while OnGameState receives a GameState, so a change
    // in one says nothing about the other.
    BattleState battleState = BattleState::NONE;
    GameState gameState = GameState::Initialize;
    bool isStopAllUi = false;
    bool isPrepareing = false;
    engine::Ref<Core> skillCore; // the own ship whose panels show
    // Shared with the schedule: the screen is kept between battles, the schedule is not.
    std::shared_ptr<const RageModeBuffDetailData> m_rageModeBuffData;
    std::int32_t fasterLv = 0;
    // Valid indexes are 0 to 2. A level used to pick a name has to be brought into that range
    // first, and a fourth sprite needs the array size raised too.
    std::array<std::string, 3> spName{"common_icon_jiasu1", "common_icon_jiasu2", "common_icon_jiasu3"};
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<QuickChat> uiQuickChat;
    engine::Color m_yellow, m_red, m_yellowbg, m_redbg, m_white;

    // --- widgets (step W) ---
    engine::Ref<engine::GameObject> uiPointRoot, uiDecoration, uiPlayerPoint, uiEnemyPoint, uiNeutralPoint,
        uiOtherPoint;
    engine::Ref<engine::GameObject> uiCountDown, uiTrainTime, uiFinalTime;
    engine::Ref<ui::UILabel> uiFightTimeLabel, uiCountDownLabel, uiTrainTimeLabel, uiTrainTimeFinalLabel;
    engine::Ref<ui::TweenAlpha> uiCountDownTweenAlpha;
    engine::Ref<ui::TweenColor> uiCountDownTweenColor;
    engine::Ref<ui::UILabel> uiFinalTimeLabel, uiFinalTimeLabel2;
    engine::Ref<engine::GameObject> uiStartButton, uiReadyButton;
    engine::Ref<ui::TweenAlpha> uiSceneMsgTweenAlpha;
    engine::Ref<ui::UIWidget> uiSceneMsgWidget;
    engine::Ref<engine::GameObject> uiSceneMsgRoot, uiSceneMsgMissionEffect;
    engine::Ref<ui::UILabel> uiSceneMsgDescribLabel, uiSceneMsgNameLabel, lbAutoFight;
    engine::Ref<engine::GameObject> uiMissionRoot;
    engine::Ref<ui::UILabel> uiMissionBottomLabel;
    engine::Ref<engine::GameObject> uiOperateRoot, uiMoveButton, uiMoveBg, uiMoveIcon, uiRotateButton, uiRotateBg,
        uiRotateIcon;
    engine::Ref<engine::GameObject> uiExitConfirmDig, uiExitConfirmButton, uiExitBackground, uiExitButton;
    engine::Ref<engine::GameObject> uiSkillRoot, uiSkillTemplate;
    engine::Ref<ui::UIGrid> uiSkillGrid;
    engine::Ref<HintPlane> uiSkillTooltip;
    engine::Ref<engine::GameObject> uiViewTipRoot, uiViewButton, uiViewPauseButton, uiViewPlayButton,
        uiFasterSpeedButton;
    engine::Ref<ui::UISprite> spFasterSpeedButton;
    engine::Ref<ui::UILabel> lbFasterSpeedButton;
    engine::Ref<engine::GameObject> uiDarkRoot;
    engine::Ref<engine::GameObject> uiHudRoot, uiPlayerHud, uiNeutralHud, uiEnemyHud, uiLocationRescue, uiLocationEnemy;
    engine::Ref<engine::GameObject> uiLoadingObject;
    engine::Ref<ui::UIGrid> uiSystemGrid;
    engine::Ref<engine::GameObject> uiPlayerMsgRoot, uiTimeRoot, uiRageArenaRoot;
    engine::Ref<ui::UILabel> uiPlayerTimeLabel, uiRagePlayerTimeLabel, uiRagePlayerTimeLabelDesc;
    engine::Ref<ui::TweenAlpha> uiPlayerTimeTweenAlpha;
    engine::Ref<ui::TweenColor> uiPlayerTimeTweenColor, uiRagePlayerTimeTweenColor,
        uiRagePlayerTimeLabelDescBgTweenColor;
    engine::Ref<ui::UISprite> uiRagePlayerTimeBg, uiRagePlayerTimeLabelDescBg;
    engine::Ref<ui::TweenScale> uiRageAnim2, uiRageAnim3;
    engine::Ref<engine::GameObject> uiLineUpButton, uiLineUpWindowRoot;
    engine::Ref<ui::UIGrid> uiModeGrid;
    engine::Ref<Logic::Fight::ModePlane> uiModePlane;
    engine::Ref<AIPlane> uiCautionPlane, uiMovePlane;
    engine::Ref<EnginePlane> uiEnginePlane;
    engine::Ref<CaptainPlane> uiCaptainPlane;
    engine::Ref<engine::GameObject> uiTacticeDamageRoot;
    engine::Ref<ui::UILabel> uiOutputCurDamageLabel;
    engine::Ref<engine::GameObject> uiAssistMsgRoot, uiAssistCountDownRoot, uiAreaFaceObject;
    engine::Ref<ui::UILabel> uiAssistMsgLabel, uiAssistMsgAmountLabel, uiAssistCountDownLabel;

    // --- the AR overlays: "Fight_AR" (the door entrance) and "Fight_ARScan" (the scan) ---
    enum class eScane : std::int32_t { none = 0, preScan = 1, scanning = 2, scaned = 3 };
    // Parts of the door overlay. goScanPre, goScanning and goScaned are alternatives below the
    // open button: scanAction shows at most one of them, and none for eScane::none.
    engine::Ref<engine::GameObject> goAR, btnExitAR, btnOpenAR, goScanPre, goScanning, goScaned, goOpenCheck, goARTips;
    // Tracks the same door object as openPoint and gets the same two cameras. The two part ways
    // later: onEnterDoor switches this marker on or off, while onOpenARDoor turns openPoint off
    // and leaves this one alone.
    engine::Ref<Logic::Fight::MaskPlane> doorPoint;
    engine::Ref<UIFollowedPanel> openPoint;
    engine::Ref<engine::GameObject> goOpenARBg;
    // Scale tween found on goOpenARBg. It stays null when that object or its tween is absent, and
    // the door then opens without the animation.
    engine::Ref<ui::TweenScale> twClose;
    // True from the moment btnOpenARAction asks for the door until onOpenARDoor reports it, or
    // until the overlay is set up or shown again. While it is true, further requests to open are
    // dropped.
    bool m_isOpeningDoor = false;
    // The last state given to scanAction, which ignores a repeat of it. Assigning this field
    // directly would leave the three scan widgets showing the old state.
    eScane curScanState = eScane::none;
    // Parts of the player-against-player scan. The host sees goScanBeginPVP and the guest sees
    // goARWaitPVP; btnShowARPVP waits for onARPVPScanFinish.
    engine::Ref<engine::GameObject> goARScanPVP, btnExitARPVP, goScanBeginPVP, goScanSucessPVP, goARWaitPVP,
        btnShowARPVP;
    // Sets the scan widgets and writes a screen line, but only on a change of state. Three calls
    // with scaned in a row give one switch and one line.
    void scanAction(eScane state);
    // Can be reached by release, by click and by the timed routine for a single press, so it has
    // to tolerate repeated calls; m_isOpeningDoor takes care of that.
    void btnOpenARAction(engine::GameObject* go);
    void ChangeCamera(engine::Camera* mainCamera);
    // Local end of the two-player scan, shared by the exit button and by S2CNoitceQuitAR. It sends
    // nothing to the server itself; the button does that before calling it.
    void onARPVPQuit();

    // --- handlers of the battle's events (the listener table, in order) ---
    void onAddFasterObject(Core* core, bool isOverlay, std::int32_t maxShipCount);
    void onRemoveFasterObject(Core* core);
    void onAddFightObject(engine::GameObject* obj);
    void onUpdateDamageCount(std::int32_t value, UIDamageType type, std::int32_t key, engine::Vector3 pos);
    void onAddLocationObject(engine::GameObject* obj, std::int32_t cp, float radius);
    void onActiveDragSlowDownSpaceship(bool state);
    // Strings come in by reference and are only borrowed for the length of the call. A handler
    // that needs the text after it returns has to keep its own copy.
    void onRefreshBattleLog(const std::string& msg, std::int32_t lvl);
    void onPreviewEnergy(bool show, float costValue);
    void onTranslateCamera(bool state);
    void onActiveViewCamera(bool state, bool uiState);
    void onActiveLoading(bool state);
    void onRefreshBoss(BattleState state, Core* core);
    void onRefreshBossDamage(BattleState state, const std::vector<std::string>& messages);
    void onRefreshWaveNum(BattleState state, std::int32_t curWaveIndex, std::int32_t waveCount);
    void onShowBossHub(BattleState state, Core* core);
    void onHideBossHub(BattleState state, Core* core);
    void onBossWarn(BattleState state, bool isShow);
    void onOpenAnimationUI(const std::string& mission, std::int32_t time);
    void onCloseAnimationUI();
    void onOpenDramaUI(const std::string& icon, const std::string& name, const std::string& content);
    void onBoostDramaUI(const std::string& icon, const std::string& name, const std::string& content);
    void onCloseDramaUI();
    void onOpenPrepareUI(const std::string& mission, BattleState state, bool isGuide, bool hideEscape);
    void onClosePrepareUI();
    void onOpenPlayingUI(BattleState state, bool isGuide, bool hideEscape);
    void onClosePlayingUI();
    void onRefreshPrepareUI(std::int32_t curPrepareTime, std::int32_t playingTime);
    void onRefreshPlayingUI(std::int32_t curPlayingTime, std::int32_t playingTime, std::int32_t realPlayingTime);
    // The argument is a raw pointer, whereas m_rageModeBuffData shares ownership. Building a new
    // shared_ptr straight from this pointer would start a second, unrelated owner count for an
    // object that already has one.
    void onRageModeShow(RageModeBuffDetailData* data);
    void onEmptyUI();
    void onActiveUI();
    // The flag reads the opposite way from the onActive handlers: false shows the door overlay and
    // starts its scan, true hides it. The cameras are used only when it is false.
    void onEmptyARUI(bool state, CameraRef theCam, CameraRef mainCam);
    void onOpenARDoor(CameraRef cam);
    void onEnterDoor(bool isEnter);
    // Same sense of state as onEmptyARUI: false opens the scan overlay, true closes it. isMaster
    // matters only on opening, whereas mainCam goes to the ship displays in both cases.
    void onEmptyARPVPUI(bool state, CameraRef theCam, CameraRef mainCam, bool isMaster);
    void onARPVPScanFinish();
    // The notice carries the id of the player who left. That id goes to the battle host's
    // callback, and then this screen closes its own side through onARPVPQuit, whoever the id
    // names.
    void S2CNoitceQuitAR(std::int64_t playerId);
    void onRefreshSceneMessage(const std::string& mission, BattleState state, const std::string& battleName);
    void onRefreshSupport(std::int32_t time, std::int32_t count);
    void onRefreshSupportCountDwon(std::int32_t curPlayingTime, bool result);
    void onRefreshTacticeDamage(std::int32_t damage);
    void onInitializeTeamCore(std::int32_t index, bool isClient);
    void onActiveTeamCore(std::int32_t index);
    void onDestoryTeamCore(std::int32_t index);
    void onRefreshTeamFight(const std::string& playerName);
    void onShowTeamFightJoin(bool selfSpaceship);
    void onRefreshCountDown(std::int32_t value, bool state);
    void onRefreshMissionDes(const std::string& text);
    void onShowHUD(bool state);
    void onSelectedSpaceship(bool isClient, Core* core);
    void onReleaseSpaceship();
    void onActiveShipChat(std::int32_t index);
    void onRefreshPrepareSpaceship(Core* core, bool isPrepared);
    void onPlayEmoji(const std::string& emojiName);
    void onActiveSpecialSkillPlane(bool state);
    void onReplayModeFight();
    void OnGameState(GameState state);
    void onShowFastTalk(const std::string& name, const std::string& text, std::int32_t headId,
                        std::int32_t headFrameId);
    void OnResetAllSkill();
    void OnSpaceshipAllDead();
    void OnRemoveSkill(std::int32_t skillIndex);

    // --- panels of the selected ship ---
    void onPreviewSpaceship(Core* core);
    void onUpdateTrainData(Core* core);
    void onActiveCoreSkillPlane(Core* core);
    void onInitializeFightGameSkill();
    void onInitializeSystemSkill();
    void onInitializeFightGameAi();

    // --- clocks ---
    static std::string onBuildTime(std::int32_t value);
    void onRefreshTime(std::int32_t value, bool isAnimation);
    void onRefreshTrainTime(std::int32_t value);
    void onUpdateCoolDown(std::int32_t value);

    // --- the speed button (step S) ---
    void onFasterSpeedClick();

    // The screen layout's links to its panels: a panel field ("uiDialogPlane") and the panel's
    // path below the screen object, resolved when the screen wakes. False for an unknown field.
    bool SetLayoutLink(std::string_view field, std::string_view path);
    // The views in the list do not own their characters, so the text behind them has to live as
    // long as the list does; string literals meet that.
    static const std::vector<std::string_view>& LayoutLinkFields();

    // Registered listeners (61 once created with a UI camera, 0 after destroy).
    std::size_t listenerCount() const { return m_listenerCount; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void initialize();
    void FindWidgets();
    void SetUpAR();
    // Runs across frames, started through HostCoroutineManager with this presenter as its owner.
    // Its pointer argument must not be used directly after the wait, since the button may have
    // gone by then.
    Routine processARScan(engine::GameObject* go);
    void WireButtons();
    void ResetVisibility();
    void CleanUp();
    void RegisterAll(bool add);
    // Receives a plain pointer, so the caller keeps no claim on the display and the owning entry
    // has to be found in uiHudPlaneList by comparing addresses.
    void OnHudDisposed(HUDPlane* plane);
    engine::GameObject* MakeMarker(engine::GameObject* templateGo, engine::GameObject* target);

    // visibility family
    void onActiveStartButton(bool active);
    void onActiveExitButton(bool state);
    void onActiveReward(bool active);
    void onActiveExtraReward(bool active);
    void onActiveTask(bool active, const std::string& mission);
    void onActiveTrainPlane(bool active);
    void onActiveTrainTime(bool active);
    void onActiveCountDownTime(bool active);
    void onActivePlayerHead(bool state);
    void onActiveSceneMessage(bool active);
    void onActiveTacticeDamage(bool state);
    void onActiveWolfPlane(bool state);
    void onActiveWolf(bool state);
    void onActiveBoss(bool state, bool damageState);
    void onActiveRouteBoss(bool state, bool damageState);
    void onActiveTeamFight(bool active);
    void onActiveViewButton(bool state);
    void onActiveFasterPlane(bool active);
    void onActiveMaskPlane(bool state);
    void onShowQuickChat(bool state);
    void onInitializeAniamtion(bool state);
    void onActiveMainView(bool result);
    // First step of both onEmptyARUI and onEmptyARPVPUI, for either value of their flag. The
    // overlay is switched after it, so whatever emptyUI does to the screen comes before the AR
    // widgets are shown.
    void emptyUI();
    void onRefreshDialog(bool active, const std::string& icon, const std::string& name, const std::string& content);
    void onPrepareOperate(Core* core);
    void ResetRageUI();
    void PrepareHead();
    void PlayingStandard(bool exit);
    void SetArenaFace(bool state);

    // The screen line "MainViewPresenter: <what> <text>".
    static void ShowLine(std::string_view what, std::string_view text = {});
    // Outside text as a label shows it: markup escaped, length capped.
    static std::string OutsideText(std::string_view text);
    void SetSpeedLabel(std::string_view text);

    std::size_t m_listenerCount = 0;
    void LinkLayout();
    // Field name and path are stored as owned strings, although SetLayoutLink takes views, so a
    // kept link does not depend on the caller's buffers.
    std::vector<std::pair<std::string, std::string>> m_layoutLinks;
    // Parking a display here keeps it alive while a call into it may still be on the stack;
    // destroying it right in its own notification would pull the object from under that call.
    std::vector<std::unique_ptr<HUDPlane>> m_disposedHud; // let go at the next frame step
    std::string m_lastMission;
};

} // namespace vor
