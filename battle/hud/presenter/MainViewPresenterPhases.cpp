// The presenter's phases (screen emptied and shown, opening move, drama, prepare, playing), its
// visibility family, clocks, lines and the rage-mode clock.
#include <cmath>
#include <cstdio>
#include <limits>

#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/hud/presenter/MainViewPresenter.h"
#include "battle/hud/widgets/HudFormat.h"
#include "battle/hud/widgets/ScreenFind.h"
#include "battle/rules/BattleHost.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/RageModeBuffData.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/ShipExtensions.h"
#include "net/NetworkHost.h"
#include "platform/hook/Hook.h"
#include "platform/ui/Localization.h"
#include "platform/ui/ToolkitTweens.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"
#include "ui/text/Utf16.h"

namespace vor {

using namespace hud;

namespace {

// Calls a function of the script side's FightCtrl by name. The name is a plain string, so a
// misspelling is not noticed at compile time.
void CallFight(std::string_view function, std::initializer_list<lua::Value> args = {}) {
    Network::NetworkHost::CallMethod("FightCtrl", function, args);
}

// Labels are optional in the layout, so a missing one is skipped here rather than tested at each
// call.
void SetText(ui::UILabel* label, std::string_view text) {
    if (label != nullptr) {
        label->SetText(text);
    }
}

template <class T> void Enable(T* behaviour, bool state) {
    if (behaviour != nullptr) {
        behaviour->SetEnabled(state);
    }
}

bool IsArPvp() {
    // The host supplies this query as a callable that may be unset; without it the fight counts as
    // not being AR.
    const auto& isAR = Network::NetworkHost::Host().IsAR;
    return isAR ? isAR() : false;
}

} // namespace

// Gives the enumerator's own name. The views point at string literals, so they stay valid for the
// whole run. The switch has no default label, which lets a compiler that warns about unhandled
// enumerators point out a new state that was not added here.
std::string_view hud::BattleStateText(BattleState state) {
    switch (state) {
    case BattleState::NONE:
        return "NONE";
    case BattleState::TVE:
        return "TVE";
    case BattleState::PVE:
        return "PVE";
    case BattleState::PVD:
        return "PVD";
    case BattleState::PVR:
        return "PVR";
    case BattleState::PVP:
        return "PVP";
    case BattleState::GVE:
        return "GVE";
    case BattleState::GVG:
        return "GVG";
    case BattleState::PVG:
        return "PVG";
    case BattleState::PVT:
        return "PVT";
    case BattleState::WTF:
        return "WTF";
    case BattleState::PVB:
        return "PVB";
    case BattleState::PVM:
        return "PVM";
    case BattleState::PGB:
        return "PGB";
    case BattleState::PTE:
        return "PTE";
    case BattleState::MNV:
        return "MNV";
    case BattleState::PVU:
        return "PVU";
    case BattleState::ROUTE:
        return "ROUTE";
    case BattleState::Military:
        return "Military";
    case BattleState::WOLF:
        return "WOLF";
    case BattleState::DUEL:
        return "DUEL";
    case BattleState::VVV:
        return "VVV";
    }
    // Reached only by a value that matches none of the listed enumerators, such as an integer cast
    // to the type.
    return "?";
}

// --- the visibility family ---

void MainViewPresenter::onActiveStartButton(bool active) {
    VOR_HOOK(&MainViewPresenter::onActiveStartButton, this, active);
    Switch(uiStartButton.get(), active);
}
void MainViewPresenter::onActiveExitButton(bool state) {
    VOR_HOOK(&MainViewPresenter::onActiveExitButton, this, state);
    Switch(uiExitButton.get(), state);
}
void MainViewPresenter::onActiveReward(bool active) {
    VOR_HOOK(&MainViewPresenter::onActiveReward, this, active);
    Switch(uiReward.get(), active);
}
void MainViewPresenter::onActiveExtraReward(bool active) {
    VOR_HOOK(&MainViewPresenter::onActiveExtraReward, this, active);
    Switch(uiExtraReward.get(), active);
}

void MainViewPresenter::onActiveTask(bool active, const std::string& mission) {
    VOR_HOOK(&MainViewPresenter::onActiveTask, this, active, mission);
    if (uiMissionRoot) {
        Switch(uiMissionRoot.get(), active);
        // The text is replaced on each call, also when hiding, so passing an empty string erases
        // the mission. A caller that hides the task only for a while must hand the current text
        // back in, as emptyUI does.
        SetText(uiMissionBottomLabel.get(), mission);
    }
}

void MainViewPresenter::onActiveTrainPlane(bool active) {
    VOR_HOOK(&MainViewPresenter::onActiveTrainPlane, this, active);
    SwitchOf(uiTrainData.get(), active);
}
void MainViewPresenter::onActiveTrainTime(bool active) {
    VOR_HOOK(&MainViewPresenter::onActiveTrainTime, this, active);
    Switch(uiTrainTime.get(), active);
}

void MainViewPresenter::onActiveCountDownTime(bool active) {
    VOR_HOOK(&MainViewPresenter::onActiveCountDownTime, this, active);
    if (uiCountDown) {
        // In DUEL the shared clock stays hidden whatever the caller asks, because the duel panel
        // shows the time itself. The callers can therefore ask for the clock without knowing the
        // mode.
        Switch(uiCountDown.get(), battleState == BattleState::DUEL ? false : active);
    }
}

void MainViewPresenter::onActivePlayerHead(bool state) {
    VOR_HOOK(&MainViewPresenter::onActivePlayerHead, this, state);
    Switch(uiPlayerMsgRoot.get(), state);
}

void MainViewPresenter::onActiveSceneMessage(bool active) {
    VOR_HOOK(&MainViewPresenter::onActiveSceneMessage, this, active);
    if (engine::GameObject* root = uiSceneMsgRoot.get()) {
        root->SetActive(active);
    }
}

void MainViewPresenter::onActiveTacticeDamage(bool state) {
    VOR_HOOK(&MainViewPresenter::onActiveTacticeDamage, this, state);
    Switch(uiTacticeDamageRoot.get(), state);
}

void MainViewPresenter::onActiveWolfPlane(bool state) {
    VOR_HOOK(&MainViewPresenter::onActiveWolfPlane, this, state);
    // This switches the panel's object directly, while onActiveWolf goes through the panel's own
    // SetActive. They are separate routes, and the phases use both.
    if (Logic::Fight::WolfPlane* wolf = uiWolfPlane.get()) {
        wolf->gameObject()->SetActive(state);
    }
}

void MainViewPresenter::onActiveWolf(bool state) {
    VOR_HOOK(&MainViewPresenter::onActiveWolf, this, state);
    if (uiWolfPlane) {
        uiWolfPlane->SetActive(state);
    }
}

void MainViewPresenter::onActiveBoss(bool state, bool damageState) {
    VOR_HOOK(&MainViewPresenter::onActiveBoss, this, state, damageState);
    if (uiBossPlane) {
        // The panel and its damage part are set separately: prepare opens the boss without damage,
        // playing opens it with damage. The route boss follows the same scheme.
        uiBossPlane->SetActive(state);
        uiBossPlane->SetDamageActive(damageState);
    }
}

void MainViewPresenter::onActiveRouteBoss(bool state, bool damageState) {
    VOR_HOOK(&MainViewPresenter::onActiveRouteBoss, this, state, damageState);
    if (uiRouteBossPlane) {
        uiRouteBossPlane->SetActive(state);
        uiRouteBossPlane->SetDamageActive(damageState);
    }
}

void MainViewPresenter::onActiveTeamFight(bool active) {
    VOR_HOOK(&MainViewPresenter::onActiveTeamFight, this, active);
    if (uiTeamFightPlane) {
        uiTeamFightPlane->SetActive(active);
    }
}

void MainViewPresenter::onActiveViewButton(bool state) {
    VOR_HOOK(&MainViewPresenter::onActiveViewButton, this, state);
    // The view button needs both the shared camera flag and the caller's wish. With
    // SwitchEnjoyCamera false, onActiveViewButton(true) hides it.
    Switch(uiViewButton.get(), FightRuntimes::SwitchEnjoyCamera && state);
}

void MainViewPresenter::onActiveFasterPlane(bool active) {
    VOR_HOOK(&MainViewPresenter::onActiveFasterPlane, this, active);
    if (uiFasterPanel) {
        // The shared setting can veto the quick-select panel in the same way as the view button.
        uiFasterPanel->SetActive(FightRuntimes::SwitchFasterSelectShip && active);
    }
}

void MainViewPresenter::onActiveMaskPlane(bool state) {
    VOR_HOOK(&MainViewPresenter::onActiveMaskPlane, this, state);
    // Only markers that exist at this moment are changed. One made later by MakeMarker starts out
    // active even if the others were hidden here.
    for (auto& mask : uiMaskPlaneList) {
        if (Logic::Fight::MaskPlane* plane = mask.get()) {
            plane->SetActive(state);
        }
    }
}

void MainViewPresenter::onShowQuickChat(bool state) {
    VOR_HOOK(&MainViewPresenter::onShowQuickChat, this, state);
    // The chat is looked up on first use and kept afterwards. The component is attached to the
    // layout's own node, and that happens even if the first call only asks to hide it.
    if (!uiQuickChat) {
        uiQuickChat = AddIfAbsent<QuickChat>(Child(Child(gameObject(), "Fight_Other"), "UI_QuickChat"));
    }
    if (uiQuickChat) {
        uiQuickChat->Show(state);
    }
}

// Brings the main screen in with true and out with false. The work is handed to a host callback
// that may be unset, so a host without animations leaves the screen as it is.
void MainViewPresenter::onInitializeAniamtion(bool state) {
    VOR_HOOK(&MainViewPresenter::onInitializeAniamtion, this, state);
    const auto& play = BattleHost::Instance().PlayScreenAnimation;
    // Animation 0 decides: if it reports false, animation 2 is not tried and the quick-select
    // panel is not freed.
    if (!play || !play(gameObject(), 0, state)) {
        return;
    }
    play(gameObject(), 2, state);
    if (uiFasterPanel) {
        uiFasterPanel->Free();
    }
}

void MainViewPresenter::onActiveMainView(bool result) {
    VOR_HOOK(&MainViewPresenter::onActiveMainView, this, result);
    Switch(uiPointRoot.get(), result);
    if (BattleLogPlane* log = uiBattleLogPlane.get()) {
        // The log and the hint are reset whether the view is being shown or hidden, so old log
        // entries do not come back after the screen was emptied.
        log->Reset();
        Switch(log->gameObject(), result);
    }
    if (HintPlane* tip = uiSkillTooltip.get()) {
        tip->Reset();
    }
}

// --- screen emptied and shown again ---

void MainViewPresenter::onEmptyUI() {
    // Empties the screen until onActiveUI. The script side is told first, then the parts are
    // hidden, and the flag goes up last.
    VOR_HOOK(&MainViewPresenter::onEmptyUI, this);
    CallFight("onEmptyUI");
    emptyUI();
    // onPreviewEnergy and onInitializeSystemSkill read this flag to keep their panels off while
    // other messages still arrive.
    isStopAllUi = true;
    ShowLine("empty");
}

void MainViewPresenter::emptyUI() {
    VOR_HOOK(&MainViewPresenter::emptyUI, this);
    onInitializeAniamtion(false);
    // This is the flag onActiveViewButton checks, so for as long as it stays false the view button
    // remains hidden, even when a later phase asks for it.
    FightRuntimes::SwitchEnjoyCamera = false;
    onActiveStartButton(false);
    // The current mission text is passed back in because onActiveTask overwrites the label.
    // onActiveUI needs the text to decide whether the task can be shown again.
    onActiveTask(false, uiMissionBottomLabel ? uiMissionBottomLabel->text() : std::string());
    onRefreshCountDown(0, false);
    Switch(uiAssistMsgRoot.get(), false);
    onActiveMainView(false);
}

// The counterpart of onEmptyUI. What comes back depends on gameState, which OnGameState keeps up
// to date: the start button and the task belong to the prepare phase only.
void MainViewPresenter::onActiveUI() {
    VOR_HOOK(&MainViewPresenter::onActiveUI, this);
    CallFight("onActiveUI");
    isStopAllUi = false;
    onInitializeAniamtion(true);
    onActiveMainView(true);
    onActiveCountDownTime(true);
    if (gameState == GameState::Prepare) {
        onActiveStartButton(true);
        // The length is counted in UTF-16 units, not bytes. A text of 3 letters brings the task
        // back, while two Chinese characters, 6 bytes in UTF-8, count as 2 and do not.
        if (uiMissionBottomLabel && text::Utf16Length(uiMissionBottomLabel->text()) > 2) {
            // Only the root is switched on; the text has been in the label since before the screen
            // was emptied.
            Switch(uiMissionRoot.get(), true);
        }
    }
    ShowLine("active");
}

// --- opening camera move ---

void MainViewPresenter::onOpenAnimationUI(const std::string& mission, std::int32_t time) {
    VOR_HOOK(&MainViewPresenter::onOpenAnimationUI, this, mission, time);
    // Opening any phase but prepare clears this flag; onOpenPrepareUI sets it.
    isPrepareing = false;
    onPreviewSpaceship(nullptr);
    // Null drops the selected ship, so no skill panels hang over the opening move.
    onActiveCoreSkillPlane(nullptr);
    onActiveStartButton(false);
    onActiveExitButton(false);
    onActiveReward(false);
    onActiveExtraReward(false);
    onActiveTrainPlane(false);
    onActiveTrainTime(false);
    onActiveCountDownTime(false);
    onActiveViewButton(false);
    // Starts the camera animation; onCloseAnimationUI runs it the other way with false.
    onTranslateCamera(true);
    onActiveMaskPlane(false);
    onActiveSceneMessage(false);
    onActiveTacticeDamage(false);
    onActiveWolfPlane(false);
    if (uiDuelPlane) {
        uiDuelPlane->SetState(Logic::Fight::DuelPlane::State::Disable);
    }
    // Fills the clock with the given time although it was hidden a few lines above, so the figure
    // is already right when a later phase shows it.
    onUpdateCoolDown(time);
    onShowQuickChat(false);
    // WOLF has no task text, so the task is hidden and its label cleared. Other modes show the
    // mission after it has passed through OutsideText.
    if (battleState == BattleState::WOLF) {
        onActiveTask(false, std::string());
    } else {
        onActiveTask(true, OutsideText(mission));
    }
}

void MainViewPresenter::onCloseAnimationUI() {
    VOR_HOOK(&MainViewPresenter::onCloseAnimationUI, this);
    onTranslateCamera(false);
}

void MainViewPresenter::onTranslateCamera(bool state) {
    VOR_HOOK(&MainViewPresenter::onTranslateCamera, this, state);
    const auto& play = BattleHost::Instance().PlayScreenAnimation;
    // The script side hears of the camera change only if the callback exists and reports that
    // animation 1 was played.
    if (play && play(gameObject(), 1, state)) {
        CallFight("onGameView", {lua::Value(state)});
    }
}

// Takes two separate switches. The first hides the main screen and the ships' HUDs, the second
// shows the view tip and hides the markers. With (true, false) the HUDs go while the markers stay
// and no tip appears.
void MainViewPresenter::onActiveViewCamera(bool state, bool uiState) {
    VOR_HOOK(&MainViewPresenter::onActiveViewCamera, this, state, uiState);
    Switch(uiViewTipRoot.get(), uiState);
    onInitializeAniamtion(!state);
    onActiveMaskPlane(!uiState);
    for (auto& plane : uiHudPlaneList) {
        if (plane != nullptr) {
            plane->Show(!state);
        }
    }
}

// --- drama ---

void MainViewPresenter::onOpenDramaUI(const std::string& icon, const std::string& name, const std::string& content) {
    VOR_HOOK(&MainViewPresenter::onOpenDramaUI, this, icon, name, content);
    isPrepareing = false;
    // Opening and boosting a drama set the dialog in the same way; only opening also ends the
    // prepare state.
    onRefreshDialog(true, icon, name, content);
}

void MainViewPresenter::onBoostDramaUI(const std::string& icon, const std::string& name, const std::string& content) {
    VOR_HOOK(&MainViewPresenter::onBoostDramaUI, this, icon, name, content);
    onRefreshDialog(true, icon, name, content);
}

void MainViewPresenter::onCloseDramaUI() {
    VOR_HOOK(&MainViewPresenter::onCloseDramaUI, this);
    // Closing sends empty strings along, so the dialog does not keep the last speaker and line.
    onRefreshDialog(false, "", "", "");
}

void MainViewPresenter::onRefreshDialog(bool active, const std::string& icon, const std::string& name,
                                        const std::string& content) {
    VOR_HOOK(&MainViewPresenter::onRefreshDialog, this, active, icon, name, content);
    if (DialogPlane* dialog = uiDialogPlane.get()) {
        Switch(dialog->gameObject(), active);
        dialog->SetContent(icon, name, content);
    }
}

// --- prepare phase ---

void MainViewPresenter::PrepareHead() {
    VOR_HOOK(&MainViewPresenter::PrepareHead, this);
    // Shared by the modes that show the players' header in place of the task and the clock: PVD,
    // PVP, WTF and GVG.
    onActiveTask(false, std::string());
    onActiveCountDownTime(false);
    onActivePlayerHead(true);
}

void MainViewPresenter::SetArenaFace(bool state) {
    VOR_HOOK(&MainViewPresenter::SetArenaFace, this, state);
    Switch(uiAreaFaceObject.get(), state);
    // The face button and the face panel are kept in step here, so that one does not show without
    // the other.
    if (uiFacePlane) {
        uiFacePlane->SetActive(state);
    }
}

// Sets up the screen for the prepare phase in three layers: defaults for all modes, then the
// changes of the given mode, then the guide rule. The last call on a part wins, so a default
// placed after the switch would undo what a mode chose.
void MainViewPresenter::onOpenPrepareUI(const std::string& mission, BattleState state, bool isGuide, bool hideEscape) {
    VOR_HOOK(&MainViewPresenter::onOpenPrepareUI, this, mission, state, isGuide, hideEscape);
    isPrepareing = true;
    onInitializeAniamtion(true);
    onPreviewSpaceship(nullptr);
    onActiveCoreSkillPlane(nullptr);
    onActiveReward(true);
    onActiveExtraReward(false);
    onActiveStartButton(true);
    onActiveViewButton(false);
    onActiveExitButton(true);
    onActiveTrainPlane(false);
    onActiveTrainTime(false);
    // A request only: onActiveCountDownTime looks at the battleState member, not at the state
    // passed in, and refuses it in DUEL.
    onActiveCountDownTime(true);
    onActiveTask(true, OutsideText(mission));
    onActiveSceneMessage(false);
    onActiveMaskPlane(true);
    onActiveTacticeDamage(false);
    switch (state) {
    case BattleState::TVE:
        onActiveTrainPlane(true);
        onActiveTrainTime(true);
        onActiveCountDownTime(false);
        onActiveTask(false, std::string());
        break;
    case BattleState::PVE:
    case BattleState::MNV:
        // hideEscape takes the exit away in PVE, MNV, PVB and PVU; the other modes do not look at
        // it in this phase.
        onActiveExitButton(!hideEscape);
        break;
    case BattleState::PVD:
        PrepareHead();
        onActiveExitButton(false);
        onActiveStartButton(true);
        onActiveSceneMessage(true);
        Switch(uiAreaFaceObject.get(), false);
        break;
    case BattleState::PVP:
    case BattleState::WTF:
        PrepareHead();
        // In the arena modes the exit is offered during prepare only when the fight runs in AR.
        onActiveExitButton(IsArPvp());
        onActiveStartButton(true);
        onActiveSceneMessage(true);
        SetArenaFace(true);
        break;
    case BattleState::GVE:
        onActiveExitButton(false);
        onActiveStartButton(false);
        break;
    case BattleState::GVG:
        PrepareHead();
        onActiveExitButton(false);
        onActiveStartButton(true);
        // An automatic fight gets no faces, since the player takes no part in it by hand.
        SetArenaFace(!GameProxy::Instance().IsAutoFight());
        break;
    case BattleState::PVB:
    case BattleState::PVU:
        onActiveExitButton(!hideEscape);
        // The line-up button needs all three conditions: both shared flags set and no guide
        // running. If one fails it is hidden, not left as it was.
        Switch(uiLineUpButton.get(), FightRuntimes::LineUpModeShow && FightRuntimes::LineUpMode && !isGuide);
        break;
    case BattleState::PVM:
        // PVM shows the players' header like PrepareHead does, but keeps the task text set by the
        // defaults.
        onActiveCountDownTime(false);
        onActivePlayerHead(true);
        onActiveStartButton(true);
        onActiveSceneMessage(false);
        break;
    case BattleState::PGB:
        // The boss appears already, still without its damage part, which onOpenPlayingUI adds.
        onActiveBoss(true, false);
        onActiveExitButton(true);
        break;
    case BattleState::PTE:
        onActiveExitButton(true);
        onActiveTeamFight(true);
        break;
    case BattleState::ROUTE:
        onActiveRouteBoss(true, false);
        onActiveExitButton(true);
        break;
    case BattleState::WOLF:
        onActiveTask(false, std::string());
        onActiveWolf(true);
        onActiveWolf(false);
        onActiveExitButton(false);
        break;
    case BattleState::DUEL:
        onActiveTask(false, std::string());
        if (uiDuelPlane) {
            uiDuelPlane->SetState(Logic::Fight::DuelPlane::State::Prepare);
        }
        onActiveExitButton(false);
        break;
    case BattleState::VVV:
        onActiveExitButton(false);
        break;
    default:
        break;
    }
    // A guided fight has no exit in any mode. This has to follow the switch, because modes such as
    // PGB and ROUTE have just switched the button on.
    if (isGuide) {
        onActiveExitButton(false);
    }
    // The script side is told last, when the screen is already set up for this phase.
    CallFight("BeginPrepare");
}

void MainViewPresenter::onClosePrepareUI() {
    VOR_HOOK(&MainViewPresenter::onClosePrepareUI, this);
    onInitializeAniamtion(false);
    // Null hides the operate buttons, which otherwise would stay at the last ship.
    onPrepareOperate(nullptr);
    Switch(uiReadyButton.get(), false);
    CallFight("EndPrepare");
}

void MainViewPresenter::onRefreshPrepareUI(std::int32_t curPrepareTime, std::int32_t playingTime) {
    VOR_HOOK(&MainViewPresenter::onRefreshPrepareUI, this, curPrepareTime, playingTime);
    // In DUEL the duel panel takes the clock in place of the shared one. The large closing
    // countdown is used in all modes.
    if (battleState == BattleState::DUEL) {
        if (uiDuelPlane) {
            uiDuelPlane->UpdateCountDown(curPrepareTime);
        }
        onRefreshCountDown(curPrepareTime, curPrepareTime < 6);
    } else {
        // The large countdown covers the last seconds: at 6 it is still hidden, at 5 it shows.
        onRefreshCountDown(curPrepareTime, curPrepareTime < 6);
        // The flashing is left off here; only the playing phase asks for it.
        onRefreshTime(curPrepareTime, false);
    }
    onRefreshTrainTime(playingTime);
    // The sound follows the same limit as the large countdown and is requested again on each
    // refresh below 6.
    if (curPrepareTime < 6) {
        BattleHost::Play(BattleHost::Instance().PlayBattleCount);
    }
}

void MainViewPresenter::onRefreshPrepareSpaceship(Core* core, bool isPrepared) {
    VOR_HOOK(&MainViewPresenter::onRefreshPrepareSpaceship, this, core, isPrepared);
    // The buttons follow only a client ship that has not been prepared yet. Any other case passes
    // null, which hides them.
    onPrepareOperate(!isPrepared && ShipExtensions::IsClient(core) ? core : nullptr);
}

// Places the operate buttons under a ship. The ship lives in the world seen by the main camera and
// the buttons in the UI camera's space, so the point goes from world to screen through the first
// and back through the second. Null, or no main camera, hides the buttons.
void MainViewPresenter::onPrepareOperate(Core* core) {
    VOR_HOOK(&MainViewPresenter::onPrepareOperate, this, core);
    engine::GameObject* group = uiOperateRoot.get();
    if (group == nullptr) {
        return;
    }
    // The retinue is not operated by itself, so the buttons are hidden before any position is
    // worked out.
    if (core != nullptr && core->IsClientTitanRetinue()) {
        Switch(group, false);
        return;
    }
    engine::Camera* mainCamera = engine::Camera::main();
    engine::Camera* ui = uiCamera.get();
    const bool show = core != nullptr && mainCamera != nullptr;
    if (show && ui != nullptr) {
        // The point sits below the ship by one and a half times its radius: a radius of 4 gives 6
        // units under the centre, so larger ships do not cover the buttons.
        const engine::Vector3 pos =
            core->transform()->position() + engine::Vector3{0.0f, -1.5f * core->MaxRadius(), 0.0f};
        engine::Vector3 screen = mainCamera->WorldToScreenPoint(pos);
        // The depth from the main camera means nothing to the UI camera, so it is replaced by the
        // UI camera's own distance from the zero plane. A camera at local z -10 gives a depth of
        // 10.
        screen.z = -ui->transform()->localPosition().z;
        const engine::Vector3 world = ui->ScreenToWorldPoint(screen);
        // The z is set to 0 outright, so rounding in the projection cannot push the buttons off
        // the UI plane.
        group->transform()->SetPosition(engine::Vector3{world.x, world.y, 0.0f});
    }
    // Without a UI camera the group is still shown, at the position it had before.
    Switch(group, show);
}

// --- playing phase ---

void MainViewPresenter::PlayingStandard(bool exit) {
    VOR_HOOK(&MainViewPresenter::PlayingStandard, this, exit);
    // The set common to PVE, PVB, MNV, PVU, PGB, PTE and ROUTE while playing. Only the exit varies
    // among them, so it is the one parameter.
    onActiveExitButton(exit);
    onActiveReward(true);
    onActiveSceneMessage(true);
    onActiveFasterPlane(true);
    onActiveCountDownTime(true);
}

// Follows the same three layers as onOpenPrepareUI: defaults, the mode's changes, the guide rule.
// The clock's visibility is not among the defaults, so a mode that does not set it, such as PVP or
// PVD, keeps what the earlier phase left.
void MainViewPresenter::onOpenPlayingUI(BattleState state, bool isGuide, bool hideEscape) {
    VOR_HOOK(&MainViewPresenter::onOpenPlayingUI, this, state, isGuide, hideEscape);
    isPrepareing = false;
    Switch(uiReadyButton.get(), false);
    onInitializeAniamtion(true);
    onPreviewSpaceship(nullptr);
    // Leftovers of the prepare phase go here as well, so this handler does not depend on
    // onClosePrepareUI having run.
    onPrepareOperate(nullptr);
    onActiveCoreSkillPlane(nullptr);
    onActiveExtraReward(false);
    onActiveStartButton(false);
    // On by default, subject to the shared camera flag; TVE, PVP, WTF, WOLF, DUEL, VVV and a GVG
    // fought by hand switch it off again.
    onActiveViewButton(true);
    onActiveTask(false, std::string());
    // Hidden by default here, the reverse of the prepare phase, and brought back by
    // PlayingStandard and a few modes.
    onActiveReward(false);
    onActiveTrainPlane(false);
    onActiveTrainTime(false);
    // Clears the large countdown, which could otherwise remain from the last seconds of prepare.
    onRefreshCountDown(0, false);
    onActiveExitButton(true);
    Switch(uiDecoration.get(), true);
    Switch(uiLineUpButton.get(), false);
    onActiveMaskPlane(true);
    GameProxy& proxy = GameProxy::Instance();
    switch (state) {
    case BattleState::TVE:
        onActiveViewButton(false);
        onActiveTrainPlane(true);
        onActiveTrainTime(true);
        onActiveCountDownTime(false);
        break;
    case BattleState::PVE:
    case BattleState::PVB:
    case BattleState::MNV:
    case BattleState::PVU:
        PlayingStandard(!hideEscape);
        break;
    case BattleState::PVD:
    case BattleState::PVR:
    case BattleState::PVG:
        onActiveReward(true);
        onActiveSceneMessage(true);
        onActiveFasterPlane(true);
        break;
    case BattleState::PVT:
        // PVT is the mode that shows the damage total written by onRefreshTacticeDamage.
        onActiveTacticeDamage(true);
        onActiveReward(true);
        onActiveSceneMessage(true);
        onActiveFasterPlane(true);
        break;
    case BattleState::PVP:
    case BattleState::WTF:
        onActiveViewButton(false);
        onActiveExitButton(true);
        onActiveFasterPlane(true);
        SetArenaFace(true);
        break;
    case BattleState::GVG: {
        onActiveCountDownTime(false);
        onActivePlayerHead(true);
        // During a GVG fight only the attacker may leave.
        onActiveExitButton(proxy.IsAttacker());
        // With a titan in use the quick-select panel is not offered.
        onActiveFasterPlane(!proxy.IsClientUseTitan());
        // An automatic fight trades the faces for the view button, the automatic-fight mark and,
        // when the proxy allows it, the speed button.
        if (proxy.IsAutoFight()) {
            onActiveViewButton(true);
            SetArenaFace(false);
            Switch(uiFasterSpeedButton.get(), proxy.IsOpenGVGBattleSpeedUp());
            SwitchOf(lbAutoFight.get(), true);
        } else {
            onActiveViewButton(false);
            SetArenaFace(true);
        }
        GameManager* gm = GameManager::Instance();
        // Checked after the automatic and manual cases so that it overrides them: a replay can
        // always be left, unless the guide rule below applies, and shows no faces. The manager is
        // tested for null, in which case the fight is not taken for a replay.
        if (gm != nullptr && gm->IsReplayMode()) {
            onActiveExitButton(true);
            SetArenaFace(false);
            Switch(uiFasterSpeedButton.get(), proxy.IsOpenGVGBattleSpeedUp());
        }
        break;
    }
    case BattleState::PVM:
        onActiveExitButton(true);
        onActiveFasterPlane(true);
        break;
    case BattleState::PGB:
        onActiveBoss(true, true);
        PlayingStandard(true);
        break;
    case BattleState::PTE:
        PlayingStandard(true);
        onActiveTeamFight(true);
        break;
    case BattleState::ROUTE:
        onActiveRouteBoss(true, true);
        PlayingStandard(true);
        break;
    case BattleState::Military:
        onActiveExitButton(true);
        onActiveCountDownTime(true);
        onActiveTeamFight(true);
        // Here the speed button does not depend on the proxy's setting, unlike in GVG.
        Switch(uiFasterSpeedButton.get(), true);
        SwitchOf(lbAutoFight.get(), true);
        break;
    case BattleState::WOLF:
        onActiveCountDownTime(true);
        onActiveFasterPlane(true);
        onActiveSceneMessage(true);
        onActiveWolfPlane(true);
        onActiveViewButton(false);
        onActiveExitButton(false);
        // WOLF and DUEL are the two modes that open the quick chat; onOpenAnimationUI closes it.
        onShowQuickChat(true);
        break;
    case BattleState::DUEL:
        // Moves the duel panel on from the Prepare state set by onOpenPrepareUI; the opening
        // camera move sets it to Disable.
        if (uiDuelPlane) {
            uiDuelPlane->SetState(Logic::Fight::DuelPlane::State::Playing);
        }
        onActiveExitButton(false);
        onActiveFasterPlane(true);
        onActiveViewButton(false);
        onShowQuickChat(true);
        break;
    case BattleState::VVV:
        onActiveReward(true);
        onActiveSceneMessage(true);
        onActiveExitButton(false);
        onActiveViewButton(false);
        break;
    default:
        break;
    }
    // Placed after the switch for the same reason as in the prepare phase: it must have the last
    // word over the mode.
    if (isGuide) {
        onActiveExitButton(false);
    }
    Switch(uiReadyButton.get(), false);
    ShowLine("playing");
}

void MainViewPresenter::onClosePlayingUI() {
    VOR_HOOK(&MainViewPresenter::onClosePlayingUI, this);
    onActiveFasterPlane(false);
    // The line carries the clock's last text, so it records the time at which playing ended.
    // Without a clock label the text is empty.
    ShowLine("playing end", uiCountDownLabel ? uiCountDownLabel->text() : std::string());
}

// Each refresh feeds one clock, and the mode decides which and from which figure: DUEL counts down
// to the fight's total, WOLF shows the real time played, and the others show the current playing
// time. The train clock is refreshed in all cases.
void MainViewPresenter::onRefreshPlayingUI(std::int32_t curPlayingTime, std::int32_t playingTime,
                                           std::int32_t realPlayingTime) {
    VOR_HOOK(&MainViewPresenter::onRefreshPlayingUI, this, curPlayingTime, playingTime, realPlayingTime);
    if (battleState == BattleState::DUEL) {
        const FightData* data = GameProxy::Instance().LogicRequestGameData();
        if (uiDuelPlane && data != nullptr) {
            // The subtraction is done in 64 bits so it cannot overflow, then limited to 0 and the
            // 32-bit maximum. A total of 300 with 180 played leaves 120; with 320 played the
            // result of -20 becomes 0.
            const std::int64_t left = static_cast<std::int64_t>(data->totalPlayingTime) - realPlayingTime;
            const std::int64_t clamped = std::clamp<std::int64_t>(left, 0, std::numeric_limits<std::int32_t>::max());
            uiDuelPlane->UpdateCountDown(static_cast<std::int32_t>(clamped));
        }
    } else if (battleState == BattleState::WOLF) {
        // This clock shows time played, not time left, so a low value is no warning and the
        // flashing stays off.
        onRefreshTime(realPlayingTime, false);
        if (ui::UILabel* label = uiFightTimeLabel.get()) {
            Switch(label->gameObject(), true);
        }
    } else {
        // Below 6 the clock flashes; at 6 it is still at rest.
        onRefreshTime(curPlayingTime, curPlayingTime < 6);
    }
    onRefreshTrainTime(playingTime);
}

// --- clocks ---

std::string MainViewPresenter::onBuildTime(std::int32_t value) {
    // A static member, so the macro receives the value without an object.
    VOR_HOOK(&MainViewPresenter::onBuildTime, value);
    return hud::ClockText(value);
}

// Writes the time to the shared clock and to whichever player clock is in use, then either starts
// the flashing or puts the clock to rest. Without the shared label nothing is written, the player
// clock included.
void MainViewPresenter::onRefreshTime(std::int32_t value, bool isAnimation) {
    VOR_HOOK(&MainViewPresenter::onRefreshTime, this, value, isAnimation);
    ui::UILabel* clock = uiCountDownLabel.get();
    if (clock == nullptr) {
        return;
    }
    const std::string text = onBuildTime(value);
    clock->SetText(text);
    // From stage 2 on the rage clock replaces the normal one, matching the roots onRageModeShow
    // switches. Only the clock in use is written; the other keeps its old text.
    const bool rage = m_rageModeBuffData != nullptr && m_rageModeBuffData->Stage > 1;
    SetText(rage ? uiRagePlayerTimeLabel.get() : uiPlayerTimeLabel.get(), text);
    // While flashing, the tweens own the label's colour, so the function leaves before the resting
    // colour is applied.
    if (isAnimation) {
        Enable(uiCountDownTweenAlpha.get(), true);
        Enable(uiCountDownTweenColor.get(), true);
        return;
    }
    const engine::Color rest(55.0f / 255.0f, 185.0f / 255.0f, 210.0f / 255.0f, 1.0f);
    // The tweens may have stopped on any colour in between, so the resting one is put back. It is
    // assigned only when it differs.
    if (clock->color != rest) {
        clock->color = rest;
    }
    Enable(uiCountDownTweenAlpha.get(), false);
    Enable(uiCountDownTweenColor.get(), false);
}

void MainViewPresenter::onRefreshCountDown(std::int32_t value, bool state) {
    VOR_HOOK(&MainViewPresenter::onRefreshCountDown, this, value, state);
    const std::string text = std::to_string(value);
    SetText(uiFinalTimeLabel.get(), text);
    SetText(uiFinalTimeLabel2.get(), text);
    if (ui::UILabel* label = uiFinalTimeLabel.get()) {
        // The line is shown only on the step from hidden to visible, so the test has to come
        // before the Switch below changes it. A countdown from 5 gives one line for 5 and none for
        // 4, 3, 2 and 1.
        if (state && !label->gameObject()->activeSelf()) {
            ShowLine("prepare", text);
        }
        Switch(label->gameObject(), state);
    }
}

void MainViewPresenter::onRefreshTrainTime(std::int32_t value) {
    VOR_HOOK(&MainViewPresenter::onRefreshTrainTime, this, value);
    if (ui::UILabel* label = uiTrainTimeLabel.get()) {
        label->SetText(onBuildTime(value));
    }
}

void MainViewPresenter::onUpdateCoolDown(std::int32_t value) {
    VOR_HOOK(&MainViewPresenter::onUpdateCoolDown, this, value);
    if (ui::UILabel* label = uiCountDownLabel.get()) {
        // Sets the text alone; colour, flashing and the player clocks are left to onRefreshTime.
        label->SetText(onBuildTime(value));
    }
}

// --- lines ---

void MainViewPresenter::onRefreshSceneMessage(const std::string& mission, BattleState state,
                                              const std::string& battleName) {
    VOR_HOOK(&MainViewPresenter::onRefreshSceneMessage, this, mission, state, battleName);
    // Only the modes listed here show the mission in the scene message. For the others an empty
    // text is passed on, which also clears a mission left from before.
    bool keep = false;
    switch (state) {
    case BattleState::PVE:
    case BattleState::PVB:
    case BattleState::PTE:
    case BattleState::MNV:
    case BattleState::PVU:
    case BattleState::WOLF:
    case BattleState::VVV:
        keep = true;
        break;
    default:
        break;
    }
    const std::string shown = keep ? mission : std::string();
    // The text is passed on as received, because onRefreshMissionDes applies OutsideText itself.
    onRefreshMissionDes(shown);
    const std::string name = OutsideText(battleName);
    SetText(uiSceneMsgNameLabel.get(), name);
    const std::string missionText = OutsideText(shown);
    // The name alone is shown when there is no mission, so the line has no trailing space. A name
    // "A" with a mission "B" gives "A B".
    ShowLine("scene", missionText.empty() ? name : name + " " + missionText);
}

void MainViewPresenter::onRefreshMissionDes(const std::string& text) {
    VOR_HOOK(&MainViewPresenter::onRefreshMissionDes, this, text);
    ui::UILabel* label = uiSceneMsgDescribLabel.get();
    if (label == nullptr) {
        return;
    }
    const std::string shown = OutsideText(text);
    ui::UIWidget* widget = uiSceneMsgWidget.get();
    // The effect and sound mark a change the player can see: the text must be new and not empty,
    // and the panel active and fully opaque. During a fade the alpha is below 1 and the text
    // changes quietly.
    if (!shown.empty() && shown != label->text() && widget != nullptr && widget->alpha() == 1.0f &&
        widget->gameObject()->activeSelf()) {
        if (engine::GameObject* effect = uiSceneMsgMissionEffect.get()) {
            // Switching off and on again restarts the effect, which might still be active from the
            // previous mission.
            effect->SetActive(false);
            effect->SetActive(true);
        }
        BattleHost::Play(BattleHost::Instance().PlayMissionChange);
    }
    // Reached whether or not the effect played, so the label follows each change. The comparison
    // above needs the old text, so the label may not be set any earlier.
    if (shown != label->text()) {
        label->SetText(shown);
        if (!shown.empty()) {
            ShowLine("mission", shown);
        }
    }
}

void MainViewPresenter::onRefreshSupport(std::int32_t time, std::int32_t count) {
    VOR_HOOK(&MainViewPresenter::onRefreshSupport, this, time, count);
    std::string line;
    // A count of 0 means no support is on its way. The line then stays empty and so clears the
    // label.
    if (count != 0) {
        const std::string items[] = {onBuildTime(time)};
        // The clock text takes the place of {0} in the translated sentence, so a translation may
        // put the time wherever its grammar needs it.
        line = OutsideText(Network::FormatPositional(ui::Localization::Get("{0}后支援抵达"), items));
    }
    // Equal text is skipped, so a repeated message neither rewrites the label nor shows the same
    // line twice.
    if (ui::UILabel* label = uiAssistMsgLabel.get(); label != nullptr && label->text() != line) {
        label->SetText(line);
        if (!line.empty()) {
            ShowLine("support", line);
        }
    }
    // The amount is written each time, also when it is 0 and the sentence above was cleared.
    SetText(uiAssistMsgAmountLabel.get(), std::to_string(count));
}

void MainViewPresenter::onRefreshSupportCountDwon(std::int32_t curPlayingTime, bool result) {
    VOR_HOOK(&MainViewPresenter::onRefreshSupportCountDwon, this, curPlayingTime, result);
    Switch(uiAssistCountDownRoot.get(), result);
    SetText(uiAssistCountDownLabel.get(), std::to_string(curPlayingTime));
}

void MainViewPresenter::onRefreshTacticeDamage(std::int32_t damage) {
    VOR_HOOK(&MainViewPresenter::onRefreshTacticeDamage, this, damage);
    SetText(uiOutputCurDamageLabel.get(), std::to_string(damage));
}

// --- rage-mode clock ---

void MainViewPresenter::onRageModeShow(RageModeBuffDetailData* data) {
    VOR_HOOK(&MainViewPresenter::onRageModeShow, this, data);
    // The old stage is dropped first, so a null message ends rage mode for onRefreshTime, which
    // then writes to the normal clock. The panels themselves are not touched on that path;
    // ResetRageUI handles them.
    m_rageModeBuffData.reset();
    if (data == nullptr) {
        return;
    }
    // A stage that nobody shares (one made on the stack) is kept as a copy.
    std::shared_ptr<const RageModeBuffDetailData> kept = data->weak_from_this().lock();
    // An object already held by a shared_ptr is kept alive without a copy. Otherwise the copy is
    // needed because the pointer may not outlive this call, while onRefreshTime reads the stage
    // later.
    m_rageModeBuffData = kept != nullptr ? std::move(kept) : std::make_shared<const RageModeBuffDetailData>(*data);
    // The two conditions are opposites for whole stages, so exactly one of the clocks is chosen:
    // stage 1 keeps the normal one, stages 2 and 3 show the rage one.
    Switch(uiRageArenaRoot.get(), data->Stage > 1);
    Switch(uiTimeRoot.get(), data->Stage < 2);
    SetText(uiRagePlayerTimeLabelDesc.get(), OutsideText(data->BuffDescribe));
    // Stage 3 is left out because its background is animated from yellow to red further down.
    if (data->Stage <= 2) {
        if (ui::UISprite* bg = uiRagePlayerTimeLabelDescBg.get()) {
            bg->color = m_yellowbg;
        }
    }
    // Rewinds the animation before activating and enabling it, so a stage that comes round again
    // plays from its start.
    const auto restart = [](ui::TweenScale* anim) {
        if (anim != nullptr) {
            anim->ResetToBeginning();
            Switch(anim->gameObject(), true);
            anim->SetEnabled(true);
        }
    };
    ui::UILabel* rageTime = uiRagePlayerTimeLabel.get();
    ui::UILabel* desc = uiRagePlayerTimeLabelDesc.get();
    ui::UISprite* rageBg = uiRagePlayerTimeBg.get();
    // Stage 3 is the red look with a white clock, stage 2 the yellow one. Stage 1 matches neither
    // branch, as its rage panel is hidden.
    if (data->Stage == 3) {
        restart(uiRageAnim3.get());
        if (rageTime != nullptr) {
            rageTime->color = m_white;
        }
        if (desc != nullptr) {
            desc->color = m_red;
        }
        if (rageBg != nullptr) {
            rageBg->color = m_red;
        }
        if (ui::TweenColor* tween = uiRagePlayerTimeLabelDescBgTweenColor.get()) {
            tween->ResetToBeginning();
            tween->from = m_yellowbg;
            tween->to = m_redbg;
            tween->SetEnabled(true);
        }
    } else if (data->Stage == 2) {
        restart(uiRageAnim2.get());
        if (desc != nullptr) {
            desc->color = m_yellow;
        }
        if (rageTime != nullptr) {
            rageTime->color = m_yellow;
            if (ui::UILabel* normal = uiPlayerTimeLabel.get()) {
                // The rage clock was not written during stage 1, so it takes over the normal
                // clock's text at once. Otherwise it would show an old time until the next
                // refresh.
                rageTime->SetText(normal->text());
            }
        }
        if (rageBg != nullptr) {
            rageBg->color = m_yellow;
        }
    }
}

void MainViewPresenter::ResetRageUI() {
    VOR_HOOK(&MainViewPresenter::ResetRageUI, this);
    // Restores the visibility of stage 1, with the normal clock shown and the rage panel and both
    // animations off. Only objects are switched; the stored stage is not changed here.
    Switch(uiTimeRoot.get(), true);
    Switch(uiRageArenaRoot.get(), false);
    SwitchOf(uiRageAnim2.get(), false);
    SwitchOf(uiRageAnim3.get(), false);
}

// --- others ---

void MainViewPresenter::onActiveDragSlowDownSpaceship(bool state) {
    VOR_HOOK(&MainViewPresenter::onActiveDragSlowDownSpaceship, this, state);
    engine::GameObject* dark = uiDarkRoot.get();
    if (dark == nullptr) {
        return;
    }
    // Fades the dark overlay over one second. A screen without the overlay has already left the
    // handler.
    ui::TweenAlpha* tween = ui::UITweener::Begin<ui::TweenAlpha>(dark, 1.0f);
    if (tween == nullptr) {
        return;
    }
    const ui::UIWidget* widget = dark->GetComponent<ui::UIWidget>();
    // The fade starts from the present alpha, so reversing it halfway does not jump: an overlay
    // that had reached 0.4 fades out from 0.4.
    tween->from = widget != nullptr ? widget->alpha() : tween->value();
    tween->to = state ? 1.0f : 0.0f;
    // Darkening waits 1.5 seconds and clearing starts at once. A drag that ends before the wait is
    // over therefore does not darken the screen.
    tween->delay = state ? 1.5f : 0.0f;
}

void MainViewPresenter::onActiveLoading(bool state) {
    VOR_HOOK(&MainViewPresenter::onActiveLoading, this, state);
    Switch(uiLoadingObject.get(), state);
}

void MainViewPresenter::onReplayModeFight() {
    VOR_HOOK(&MainViewPresenter::onReplayModeFight, this);
    onActiveStartButton(false);
    onActiveViewButton(false);
    // A replay starts out running, so pause is offered and play is hidden.
    Switch(uiViewPauseButton.get(), true);
    Switch(uiViewPlayButton.get(), false);
    // The multiplier is shared by the whole fight, so a speed left from before is put back to
    // normal.
    FightTime::timeMultiple = 1.0f;
}

void MainViewPresenter::OnGameState(GameState state) {
    VOR_HOOK(&MainViewPresenter::OnGameState, this, state);
    // The state is only stored. onActiveUI reads it later to decide whether the prepare controls
    // come back.
    gameState = state;
}

} // namespace vor
