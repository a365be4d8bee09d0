// The presenter's life: start-up, widget look-up, buttons, visibility reset, speed step, frame
// step and clean-up. The event handlers are in MainViewPresenterEvents.cpp, the phases and
// clocks in MainViewPresenterPhases.cpp.
#include "battle/hud/presenter/MainViewPresenter.h"

#include <algorithm>
#include <cmath>

#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/hud/widgets/ScreenFind.h"
#include "battle/rules/BattleHost.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/GameObjectExtensions.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/FightRoot.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "core/util/Utility.h"
#include "net/NetworkHost.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/lua/State.h"
#include "platform/ui/Localization.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/ToolkitTweens.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UITable.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"

namespace vor {

using Logic::Fight::GameObjectExtensions;
using namespace hud;

// The colours are written as byte values over 255 because the channels run from 0 to 1; the
// yellow's red channel, 244, becomes about 0.957.
MainViewPresenter::MainViewPresenter()
    : m_yellow(244.0f / 255.0f, 200.0f / 255.0f, 25.0f / 255.0f, 1.0f),
      m_red(241.0f / 255.0f, 24.0f / 255.0f, 39.0f / 255.0f, 1.0f),
      m_yellowbg(97.0f / 255.0f, 77.0f / 255.0f, 39.0f / 255.0f, 1.0f),
      m_redbg(73.0f / 255.0f, 23.0f / 255.0f, 24.0f / 255.0f, 1.0f), m_white(engine::Color::white()) {}

// Defined here and not in the class, since destroying the list of unique_ptr<HUDPlane> needs the
// complete HUDPlane type.
MainViewPresenter::~MainViewPresenter() = default;

// Without a text the line is just the event's name, as in ShowLine("close"); with one, the name
// and the text are passed on as separate parts.
void MainViewPresenter::ShowLine(std::string_view what, std::string_view text) {
    VOR_HOOK(&MainViewPresenter::ShowLine, what, text);
    if (text.empty()) {
        ui::ScreenLog::Write("MainViewPresenter: " + std::string(what));
    } else {
        ui::ScreenLog::Show("MainViewPresenter", what, text);
    }
}

// Prepares text that comes from elsewhere for a label: it is shortened to maxOutsideTextLength
// bytes, then escaped. Escaping comes last, so the limit counts the raw text and the cut can't
// fall inside an escape.
std::string MainViewPresenter::OutsideText(std::string_view text) {
    VOR_HOOK(&MainViewPresenter::OutsideText, text);
    std::string_view cut = text.substr(0, std::min(text.size(), maxOutsideTextLength));
    // Never cut inside a UTF-8 sequence.
    while (!cut.empty() && cut.size() < text.size() && (static_cast<unsigned char>(text[cut.size()]) & 0xC0) == 0x80) {
        // Steps back while the first dropped byte is a continuation byte (binary 10xxxxxx). With a
        // limit of 10 and a three-byte character at bytes 8 to 10, byte 10 and then byte 9 are
        // continuations, so the cut moves to 8 and the whole character goes.
        cut.remove_suffix(1);
    }
    return ui::UILabel::EscapeSymbols(cut);
}

// --- the layout's panel links ---

namespace {

// Leaves the field as it was when the transform is null or lacks the component, so a bad link
// can't erase a reference that is already set.
template <class T> void LinkTo(engine::Ref<T>& field, engine::Transform* t) {
    if (T* panel = t != nullptr ? t->GetComponent<T>() : nullptr) {
        field = panel;
    }
}

} // namespace

// The names a layout may link. InstallBattleHUD registers a setter for each, SetLayoutLink checks
// against them, and LinkLayout has one branch per name. A name added here without a branch there
// would be accepted and then dropped without a message.
const std::vector<std::string_view>& MainViewPresenter::LayoutLinkFields() {
    VOR_HOOK(&MainViewPresenter::LayoutLinkFields);
    static const std::vector<std::string_view> fields{
        "uiDialogPlane", "uiSpaceshipPlane", "uiDamagePlane", "uiTrainData",  "uiBattleLogPlane", "uiShieldPlane",
        "uiDronePlane",  "uiFasterPanel",    "uiFacePlane",   "uiBossPlane",  "uiRouteBossPlane", "uiTeamFightPlane",
        "uiWolfPlane",   "uiDuelPlane",      "uiReward",      "uiExtraReward"};
    return fields;
}

// Only records the link, because the path is resolved later, in Awake. False means an unknown
// field name; whether the path leads anywhere is not checked here.
bool MainViewPresenter::SetLayoutLink(std::string_view field, std::string_view path) {
    VOR_HOOK(&MainViewPresenter::SetLayoutLink, this, field, path);
    const auto& fields = LayoutLinkFields();
    if (std::find(fields.begin(), fields.end(), field) == fields.end()) {
        return false;
    }
    m_layoutLinks.emplace_back(std::string(field), std::string(path));
    return true;
}

// Resolves the recorded paths relative to this screen's own transform. Links are applied in the
// order they were set, so if a field was linked twice, the later one that finds its panel wins.
void MainViewPresenter::LinkLayout() {
    VOR_HOOK(&MainViewPresenter::LinkLayout, this);
    for (const auto& [field, path] : m_layoutLinks) {
        engine::Transform* t = transform()->Find(path);
        if (t == nullptr) {
            continue; // a missing panel is tolerated where it is used
        }
        // The chain is needed because each field has its own type, which LinkTo takes from the
        // field. The two reward fields hold plain objects, so they take the found object without
        // asking for a component.
        if (field == "uiDialogPlane")
            LinkTo(uiDialogPlane, t);
        else if (field == "uiSpaceshipPlane")
            LinkTo(uiSpaceshipPlane, t);
        else if (field == "uiDamagePlane")
            LinkTo(uiDamagePlane, t);
        else if (field == "uiTrainData")
            LinkTo(uiTrainData, t);
        else if (field == "uiBattleLogPlane")
            LinkTo(uiBattleLogPlane, t);
        else if (field == "uiShieldPlane")
            LinkTo(uiShieldPlane, t);
        else if (field == "uiDronePlane")
            LinkTo(uiDronePlane, t);
        else if (field == "uiFasterPanel")
            LinkTo(uiFasterPanel, t);
        else if (field == "uiFacePlane")
            LinkTo(uiFacePlane, t);
        else if (field == "uiBossPlane")
            LinkTo(uiBossPlane, t);
        else if (field == "uiRouteBossPlane")
            LinkTo(uiRouteBossPlane, t);
        else if (field == "uiTeamFightPlane")
            LinkTo(uiTeamFightPlane, t);
        else if (field == "uiWolfPlane")
            LinkTo(uiWolfPlane, t);
        else if (field == "uiDuelPlane")
            LinkTo(uiDuelPlane, t);
        else if (field == "uiReward")
            uiReward = t->gameObject();
        else if (field == "uiExtraReward")
            uiExtraReward = t->gameObject();
    }
    // The paths have done their work; a second call finds an empty list and changes nothing.
    m_layoutLinks.clear();
}

// --- A: start-up ---

void MainViewPresenter::Awake() {
    // Linking comes first so that the panels are set even when a missing root or camera ends the
    // method early. In that case RegisterAll(true) is never reached, which is why OnDestroy tests
    // the listener count before it unregisters.
    VOR_HOOK(&MainViewPresenter::Awake, this);
    LinkLayout();
    LuaFighterCreator::Instance().BuildGameData();
    engine::GameObject* root = engine::GameObject::Find("UI Root");
    if (root == nullptr) {
        return;
    }
    engine::Camera* cam = root->GetComponent<engine::Camera>();
    if (cam == nullptr) {
        // The root's own camera is preferred; its children are searched only when it has none.
        cam = root->GetComponentInChildren<engine::Camera>(true);
    }
    if (cam == nullptr) {
        return;
    }
    uiCamera = cam;
    RegisterAll(true);
}

// Starts the screen once per opening. The flag is raised before initialize runs, so an enable
// triggered from inside it does not start a second pass. CleanUp lowers the flag, and the next
// enable then initializes anew.
void MainViewPresenter::OnEnable() {
    VOR_HOOK(&MainViewPresenter::OnEnable, this);
    if (!initialized) {
        initialized = true;
        initialize();
    }
}

// The order matters: the battle state is read first, the widgets must be found before
// ResetVisibility can switch them, and the scripts are told to open last.
void MainViewPresenter::initialize() {
    VOR_HOOK(&MainViewPresenter::initialize, this);
    battleState = GameProxy::Instance().getBattleState();
    FightRoot::Instance()->LoadRoot();
    // The look-up runs once per screen object. Reopening the same screen skips it, and with it
    // WireButtons, whose AddOnFinished calls would otherwise add their callbacks again at each
    // opening.
    if (uiCacheGo.get() != gameObject()) {
        FindWidgets();
    }
    ResetVisibility();
    SetUpAR();
    // The scripts open on a screen whose every part, the AR ones too, is already set.
    FightData* data = GameProxy::Instance().LogicRequestGameData();
    // The data pointer is wrapped inside a callback because turning it into a script value needs
    // the Lua state, which is supplied when the callback runs.
    Network::NetworkHost::CallMethod(
        "FightCtrl", "Open",
        {Network::NetworkHost::WrapObject(gameObject()),
         Network::NetworkHost::WrapWith([data](lua::State& lua) { return lua.Wrap(data); })});
    ShowLine("open", BattleStateText(battleState));
}

// --- W: widget look-up ---

void MainViewPresenter::FindWidgets() {
    // Fills the widget fields from object names, so renaming an object in the layout breaks its
    // link here without a compile error. Parents come before their children, because each search
    // starts from a field set just above it; moving a child's line up would search under an old or
    // empty parent.
    VOR_HOOK(&MainViewPresenter::FindWidgets, this);
    engine::GameObject* screen = gameObject();
    uiCacheGo = screen;

    uiPointRoot = Child(screen, "UI_Point_Arrow");
    uiDecoration = Child(screen, "UI_Decoration");
    uiPlayerPoint = Child(uiPointRoot.get(), "Icon_Point_Player");
    uiEnemyPoint = Child(uiPointRoot.get(), "Icon_Point_Enemy");
    uiNeutralPoint = Child(uiPointRoot.get(), "Icon_Point_Neutral");
    uiOtherPoint = Child(uiPointRoot.get(), "Icon_Point_Other");

    uiCountDown = Child(Child(screen, "UI_TimePos_Fight"), "UI_CountDownTime");
    uiFightTimeLabel = ChildOf<ui::UILabel>(uiCountDown.get(), "Label_FightTime");
    uiCountDownLabel = ChildOf<ui::UILabel>(uiCountDown.get(), "Label_Time");
    if (ui::UILabel* label = uiCountDownLabel.get()) {
        uiCountDownTweenAlpha = label->gameObject()->GetComponent<ui::TweenAlpha>();
        uiCountDownTweenColor = label->gameObject()->GetComponent<ui::TweenColor>();
    }
    // Both clocks have a child called UI_CountDownTime, so the search goes through
    // UI_TimePos_Fight or UI_TimePos_Train first to tell them apart.
    uiTrainTime = Child(Child(screen, "UI_TimePos_Train"), "UI_CountDownTime");
    uiTrainTimeLabel = ChildOf<ui::UILabel>(uiTrainTime.get(), "Label_Time");
    uiTrainTimeFinalLabel = ChildOf<ui::UILabel>(uiTrainTime.get(), "Label_FinalTime");
    uiFinalTime = Child(screen, "UI_FinalTime");
    uiFinalTimeLabel = ChildOf<ui::UILabel>(uiFinalTime.get(), "Label_FinalTime_1");
    uiFinalTimeLabel2 = ChildOf<ui::UILabel>(uiFinalTime.get(), "Label_FinalTime_2");
    uiStartButton = Child(screen, "Btn_Start");
    uiReadyButton = Child(screen, "Btn_Prepare");

    if (engine::GameObject* msg = Child(screen, "UI_SceneMsg")) {
        uiSceneMsgTweenAlpha = msg->GetComponent<ui::TweenAlpha>();
        uiSceneMsgWidget = msg->GetComponent<ui::UIWidget>();
        uiSceneMsgRoot = Child(msg, "Panel");
        uiSceneMsgDescribLabel = ChildOf<ui::UILabel>(uiSceneMsgRoot.get(), "Label_Mission");
        uiSceneMsgNameLabel = ChildOf<ui::UILabel>(uiSceneMsgRoot.get(), "Label_SceneName");
        uiSceneMsgMissionEffect = Child(uiSceneMsgRoot.get(), "UI_SceneMsg_effect_01");
        lbAutoFight = ChildOf<ui::UILabel>(msg, "Label_AutoFight");
        // Hidden here because ResetVisibility does not touch this label; it is therefore not
        // hidden again when the same screen reopens.
        if (ui::UILabel* autoFight = lbAutoFight.get()) {
            GameObjectExtensions::SetActiveSelf(autoFight->gameObject(), false);
        }
    }
    uiMissionRoot = Child(screen, "UI_Mission");
    uiMissionBottomLabel = ChildOf<ui::UILabel>(uiMissionRoot.get(), "Label_Mission");

    uiOperateRoot = Child(screen, "UI_Move&Rotate");
    uiMoveButton = Child(uiOperateRoot.get(), "Btn_Move");
    uiMoveBg = Child(uiMoveButton.get(), "UI_Bg");
    uiMoveIcon = Child(uiMoveButton.get(), "Icon");
    uiRotateButton = Child(uiOperateRoot.get(), "Btn_Rotate");
    uiRotateBg = Child(uiRotateButton.get(), "UI_Bg");
    uiRotateIcon = Child(uiRotateButton.get(), "Icon");

    uiExitConfirmDig = Child(screen, "UI_Confirm");
    uiExitConfirmButton = Child(uiExitConfirmDig.get(), "Btn_ExitConfirm");
    uiExitBackground = Child(uiExitConfirmDig.get(), "UI_Background");
    uiExitButton = Child(screen, "Btn_Exit");

    uiSkillRoot = Child(screen, "UI_Skill");
    if (engine::GameObject* skill = uiSkillRoot.get()) {
        uiSkillGrid = skill->GetComponentInChildren<ui::UIGrid>(true);
        if (ui::UIGrid* grid = uiSkillGrid.get()) {
            // The grid is switched on once, with the look-up. The template button found below is a
            // different matter: ResetVisibility hides it at each opening.
            GameObjectExtensions::SetActiveSelf(grid->gameObject(), true);
        }
        uiSkillTooltip = AddIfAbsent<HintPlane>(Child(skill, "UI_Tooltip"));
        uiSkillTemplate = Child(skill, "Btn_Skill");
    }
    uiViewTipRoot = Child(screen, "UI_ViewTip");
    engine::GameObject* view = Child(screen, "UI_View");
    uiViewButton = Child(view, "Btn_View");
    uiViewPauseButton = Child(view, "Btn_watch");
    uiViewPlayButton = Child(view, "Btn_stop");
    uiFasterSpeedButton = Child(view, "Btn_faster");
    spFasterSpeedButton = ChildOf<ui::UISprite>(uiFasterSpeedButton.get(), "UI_Bg");
    lbFasterSpeedButton = ChildOf<ui::UILabel>(uiFasterSpeedButton.get(), "Label");
    uiDarkRoot = Child(screen, "UI_Dark");

    uiHudRoot = Child(screen, "UI_Hp");
    uiPlayerHud = Child(uiHudRoot.get(), "PlayerHp");
    uiNeutralHud = Child(uiHudRoot.get(), "NeutralHp");
    uiEnemyHud = Child(uiHudRoot.get(), "EnemyHp");
    uiLocationRescue = Child(uiHudRoot.get(), "Plane_LocationRescueMark");
    uiLocationEnemy = Child(uiHudRoot.get(), "Plane_LocationEnemyMark");
    uiLoadingObject = Child(screen, "Loading_Collider");
    uiSystemGrid = ChildOf<ui::UIGrid>(screen, "UI_System");

    uiPlayerMsgRoot = Child(Child(screen, "UI_PlayerMsg"), "Panel");
    uiTimeRoot = Child(uiPlayerMsgRoot.get(), "UI_Time");
    uiPlayerTimeLabel = ChildOf<ui::UILabel>(uiTimeRoot.get(), "Label_Time");
    if (ui::UILabel* label = uiPlayerTimeLabel.get()) {
        uiPlayerTimeTweenAlpha = label->gameObject()->GetComponent<ui::TweenAlpha>();
        uiPlayerTimeTweenColor = label->gameObject()->GetComponent<ui::TweenColor>();
    }
    uiRageArenaRoot = Child(uiPlayerMsgRoot.get(), "UI_Arena");
    if (engine::GameObject* arena = uiRageArenaRoot.get()) {
        uiRagePlayerTimeLabel = ChildOf<ui::UILabel>(arena, "Label_Time");
        if (ui::UILabel* label = uiRagePlayerTimeLabel.get()) {
            uiRagePlayerTimeTweenColor = label->gameObject()->GetComponent<ui::TweenColor>();
            uiRagePlayerTimeBg = ChildOf<ui::UISprite>(label->gameObject(), "UI_Bg");
        }
        uiRagePlayerTimeLabelDesc = ChildOf<ui::UILabel>(arena, "Label_Description");
        if (ui::UILabel* desc = uiRagePlayerTimeLabelDesc.get()) {
            uiRagePlayerTimeLabelDescBg = ChildOf<ui::UISprite>(desc->gameObject(), "bg");
            if (ui::UISprite* bg = uiRagePlayerTimeLabelDescBg.get()) {
                uiRagePlayerTimeLabelDescBgTweenColor = bg->gameObject()->GetComponent<ui::TweenColor>();
            }
        }
        uiRageAnim2 = ChildOf<ui::TweenScale>(arena, "Label_hurt");
        uiRageAnim3 = ChildOf<ui::TweenScale>(arena, "Label_violent");
    }

    uiLineUpButton = Child(screen, "Btn_Lineup");
    uiLineUpWindowRoot = Child(screen, "Window_Lineup");
    if (engine::GameObject* mode = Child(screen, "UI_Mode")) {
        uiModeGrid = mode->GetComponent<ui::UIGrid>();
        if (engine::GameObject* btn = Child(mode, "UI_Btn")) {
            // Unlike the planes below, this one is added without looking for an existing
            // component, so it relies on FindWidgets running once per screen object.
            uiModePlane = btn->AddComponent<Logic::Fight::ModePlane>();
            uiCautionPlane = AddIfAbsent<AIPlane>(Child(btn, "Btn_Warn"));
            uiMovePlane = AddIfAbsent<AIPlane>(Child(btn, "Btn_Move"));
            uiEnginePlane = AddIfAbsent<EnginePlane>(Child(btn, "Btn_Flameout"));
        }
        uiCaptainPlane = AddIfAbsent<CaptainPlane>(Child(mode, "UI_SelfBattle"));
    }

    if (engine::GameObject* other = Child(screen, "Fight_Other")) {
        uiTacticeDamageRoot = Child(other, "UI_TacticeDamage");
        if (engine::GameObject* damage = uiTacticeDamageRoot.get()) {
            // The amount label sits two levels down, so it is found by a path with a slash instead
            // of a single child name.
            engine::Transform* amount = damage->transform()->Find("CurDamage_Label/Label_Amount");
            uiOutputCurDamageLabel = amount != nullptr ? amount->GetComponent<ui::UILabel>() : nullptr;
        }
        uiAssistMsgRoot = Child(other, "UI_AssistMsg");
        uiAssistMsgLabel = ChildOf<ui::UILabel>(uiAssistMsgRoot.get(), "Label_Tip");
        uiAssistMsgAmountLabel = ChildOf<ui::UILabel>(uiAssistMsgRoot.get(), "Label_Amount");
        uiAssistCountDownRoot = Child(other, "UI_CountDown");
        uiAssistCountDownLabel = ChildOf<ui::UILabel>(uiAssistCountDownRoot.get(), "Label_FinalTime");
        uiAreaFaceObject = Child(other, "UI_ArenaFace");
    }

    // The step, the label and the sprite are set together so that they agree: step 0, "× 1" and
    // the first sprite name. This belongs to the look-up, so reopening the same screen does not
    // repeat it.
    fasterLv = 0;
    SetSpeedLabel("× 1");
    if (ui::UISprite* sprite = spFasterSpeedButton.get()) {
        sprite->spriteName = spName[0];
    }
    Switch(uiViewPauseButton.get(), false);
    Switch(uiViewPlayButton.get(), false);
    Switch(uiFasterSpeedButton.get(), false);
    // Wiring comes last because it reads the fields filled above; a button found after this call
    // would get no handler.
    WireButtons();
}

// Does nothing when the layout has no speed label, so callers need no check of their own.
void MainViewPresenter::SetSpeedLabel(std::string_view text) {
    VOR_HOOK(&MainViewPresenter::SetSpeedLabel, this, text);
    if (ui::UILabel* label = lbFasterSpeedButton.get()) {
        label->SetText(text);
    }
}

// The buttons of the screen; the lambdas live on the screen's own widgets.
void MainViewPresenter::WireButtons() {
    VOR_HOOK(&MainViewPresenter::WireButtons, this);
    using L = ui::UIEventListener;
    // Assigns the click handler, replacing an earlier one, and skips a null object, so buttons
    // that a layout lacks can be passed in unchecked. The action is copied into the listener and
    // outlives this method.
    const auto click = [](engine::GameObject* go, auto action) {
        if (go != nullptr) {
            L::Get(go)->onClick = [action](engine::GameObject*) { action(); };
        }
    };
    // Holds only the presenter's pointer and reads the fields when called, so copies of it can be
    // kept in listeners.
    const auto showFour = [this](bool state) {
        Switch(uiMoveBg.get(), state);
        Switch(uiMoveIcon.get(), state);
        Switch(uiRotateBg.get(), state);
        Switch(uiRotateIcon.get(), state);
    };
    click(uiStartButton.get(), [this] {
        Switch(uiExitConfirmDig.get(), false);
        Switch(uiReadyButton.get(), true);
        // In these two states the ready button's own text is changed as well. The label is looked
        // up at the click, and a missing one just leaves the text alone.
        if (battleState == BattleState::WOLF || battleState == BattleState::DUEL) {
            if (engine::GameObject* ready = uiReadyButton.get()) {
                engine::Transform* t = ready->transform()->Find("Prepare_Label");
                if (ui::UILabel* label = t != nullptr ? t->GetComponent<ui::UILabel>() : nullptr) {
                    label->SetText(ui::Localization::Get("已准备"));
                }
            }
        }
        GameProxy::Instance().UIReqeustBeginGame();
        Switch(uiStartButton.get(), false);
    });
    // The helper refers to the local showFour, but the listeners below capture a copy, so nothing
    // points at this method's stack once it returns. Each drag event sends the request and hides
    // the four move and rotate parts; the end of the drag shows them again.
    const auto drag = [&showFour](engine::GameObject* go, auto request) {
        if (go == nullptr) {
            return;
        }
        L* listener = L::Get(go);
        listener->onDrag = [request, showFour](engine::GameObject*, engine::Vector2) {
            request();
            showFour(false);
        };
        listener->onDragEnd = [showFour](engine::GameObject*) { showFour(true); };
    };
    drag(uiMoveButton.get(), [] { GameProxy::Instance().UIRequestDragMoveSpaceship(); });
    drag(uiRotateButton.get(), [] { GameProxy::Instance().UIRequestDragRotateSpaceship(); });
    // This click only opens the question and hides the exit button. The battle is ended by the
    // confirm button's request, while a click or drag on the dialog's background cancels and
    // brings the exit button back.
    click(uiExitButton.get(), [this] {
        BattleHost::Play(BattleHost::Instance().PlayFightPullout);
        Switch(uiExitConfirmDig.get(), true);
        Switch(uiExitButton.get(), false);
        ShowLine("confirm", "exit");
    });
    click(uiExitConfirmButton.get(), [] {
        BattleHost::Play(BattleHost::Instance().PlayFightYes);
        BattleHost::Play(BattleHost::Instance().PlayFightRunningDub);
        GameProxy::Instance().UIRequestEndGame();
    });
    if (engine::GameObject* bg = uiExitBackground.get()) {
        const auto close = [this] {
            Switch(uiExitConfirmDig.get(), false);
            Switch(uiExitButton.get(), true);
        };
        L* listener = L::Get(bg);
        listener->onClick = [close](engine::GameObject*) { close(); };
        listener->onDrag = [close](engine::GameObject*, engine::Vector2) { close(); };
    }
    click(uiViewButton.get(), [] { GameProxy::Instance().UIRequestActiveViewCamera(); });
    click(uiFasterSpeedButton.get(), [this] { onFasterSpeedClick(); });
    // Pause and play swap places and set timeMultiple to 0 or 1. The speed button writes timeScale
    // instead, so resuming does not reset a speed chosen earlier.
    click(uiViewPauseButton.get(), [this] {
        Switch(uiViewPauseButton.get(), false);
        Switch(uiViewPlayButton.get(), true);
        FightTime::timeMultiple = 0.0f;
    });
    click(uiViewPlayButton.get(), [this] {
        Switch(uiViewPauseButton.get(), true);
        Switch(uiViewPlayButton.get(), false);
        FightTime::timeMultiple = 1.0f;
    });
    click(uiLineUpButton.get(), [this] {
        Switch(uiLineUpButton.get(), false);
        Switch(uiLineUpWindowRoot.get(), true);
        ShowLine("lineup");
    });
    click(Child(uiLineUpWindowRoot.get(), "Btn_Yes"), [this] {
        GameProxy::Instance().UIReqeustBeginGame();
        // The host may have left this function empty, and calling an empty std::function throws,
        // hence the test.
        if (const auto& set = BattleHost::Instance().SetLineUp) {
            set(true);
        }
        Switch(uiLineUpWindowRoot.get(), false);
    });
    click(Child(uiLineUpWindowRoot.get(), "Btn_No"), [this] {
        // Declining brings the line-up button back only while preparation still runs; after that
        // just the window closes.
        if (isPrepareing) {
            Switch(uiLineUpButton.get(), true);
        }
        Switch(uiLineUpWindowRoot.get(), false);
    });
    for (ui::TweenScale* anim : {uiRageAnim2.get(), uiRageAnim3.get()}) {
        if (anim != nullptr) {
            // The callback keeps a Ref to the object rather than the loop's pointer, and hides the
            // object when its animation ends.
            engine::Ref<engine::GameObject> go = anim->gameObject();
            anim->AddOnFinished(ui::EventDelegate([go] { Switch(go.get(), false); }));
        }
    }
    if (ui::TweenAlpha* alpha = uiSceneMsgTweenAlpha.get()) {
        // When the fade ends, the effect takes the message's alpha as its scale on all three axes:
        // alpha 1 gives full size, and alpha 0 shrinks it to nothing.
        alpha->AddOnFinished(ui::EventDelegate([this] {
            engine::GameObject* effect = uiSceneMsgMissionEffect.get();
            ui::UIWidget* widget = uiSceneMsgWidget.get();
            if (effect != nullptr && widget != nullptr) {
                const float a = widget->alpha();
                effect->transform()->SetLocalScale(engine::Vector3{a, a, a});
            }
        }));
    }
}

// --- V: visibility reset ---

void MainViewPresenter::ResetVisibility() {
    // Puts the screen into its opening state, whatever the last battle left behind. It runs at
    // each initialize, after the look-up, and tests the panels it calls into, since a layout may
    // lack some of them.
    VOR_HOOK(&MainViewPresenter::ResetVisibility, this);
    isStopAllUi = false;
    if (DialogPlane* dialog = uiDialogPlane.get()) {
        Switch(dialog->gameObject(), false);
    }
    if (SpaceshipPlane* ship = uiSpaceshipPlane.get()) {
        Switch(ship->gameObject(), false);
    }
    // The root goes on while its four icons go off, so showing an icon later means switching just
    // that icon.
    Switch(uiPointRoot.get(), true);
    Switch(uiDecoration.get(), false);
    for (engine::GameObject* t : {uiPlayerPoint.get(), uiEnemyPoint.get(), uiNeutralPoint.get(), uiOtherPoint.get()}) {
        Switch(t, false);
    }
    if (DamagePlane* damage = uiDamagePlane.get()) {
        damage->Initialize();
    }
    if (ui::UILabel* label = uiFinalTimeLabel.get()) {
        Switch(label->gameObject(), false);
    }
    Switch(uiStartButton.get(), false);
    Switch(uiReadyButton.get(), false);
    if (ui::UILabel* label = uiSceneMsgDescribLabel.get()) {
        label->SetText("");
    }
    Switch(uiSceneMsgRoot.get(), false);
    Switch(uiMissionRoot.get(), false);
    Switch(uiOperateRoot.get(), false);
    // These parts go on although their root was just hidden. A drag hides them until it ends, so a
    // screen closed in the middle of a drag would otherwise reopen with them still hidden.
    for (engine::GameObject* g : {uiMoveBg.get(), uiMoveIcon.get(), uiRotateBg.get(), uiRotateIcon.get()}) {
        Switch(g, true);
    }
    Switch(uiExitConfirmDig.get(), false);
    Switch(uiExitButton.get(), true);
    if (HintPlane* tip = uiSkillTooltip.get()) {
        // The tooltip's object stays active; it is put out of sight by SetFadeOut instead of by a
        // switch.
        Switch(tip->gameObject(), true);
        tip->SetFadeOut();
    }
    Switch(uiSkillTemplate.get(), false);
    Switch(uiViewTipRoot.get(), false);
    if (engine::GameObject* dark = uiDarkRoot.get()) {
        // The dark cover is switched on but made fully transparent. The tween runs from 0 to 0,
        // sampling it at 1 applies that end value at once, and disabling it keeps it from running
        // on, so a later fade starts from a clear screen.
        Switch(dark, true);
        if (ui::TweenAlpha* tween = ui::UITweener::Begin<ui::TweenAlpha>(dark, 0.0f)) {
            tween->from = 0.0f;
            tween->to = 0.0f;
            tween->Sample(1.0f, true);
            tween->SetEnabled(false);
        }
    }
    if (BattleLogPlane* log = uiBattleLogPlane.get()) {
        Switch(log->gameObject(), true);
    }
    for (engine::GameObject* t : {uiPlayerHud.get(), uiNeutralHud.get(), uiEnemyHud.get(), uiLocationRescue.get(),
                                  uiLocationEnemy.get(), uiLoadingObject.get()}) {
        Switch(t, false);
    }
    if (ShieldPlane* shield = uiShieldPlane.get()) {
        shield->SetActiveSelf(false);
    }
    if (DronePlane* drone = uiDronePlane.get()) {
        drone->SetActiveSelf(false);
    }
    Switch(uiPlayerMsgRoot.get(), false);
    if (Logic::Fight::FasterPlane* faster = uiFasterPanel.get()) {
        // Set up first and hidden second, so the panel ends up hidden whatever Initialize does to
        // its visibility. The team fight panel below follows the same order.
        faster->Initialize();
        faster->SetActive(false);
    }
    Switch(uiLineUpButton.get(), false);
    Switch(uiLineUpWindowRoot.get(), false);
    SwitchOf(uiCautionPlane.get(), false);
    SwitchOf(uiMovePlane.get(), false);
    SwitchOf(uiEnginePlane.get(), false);
    if (Logic::Fight::ModePlane* mode = uiModePlane.get()) {
        mode->Show(false);
    }
    Switch(uiTacticeDamageRoot.get(), false);
    Switch(uiAssistMsgRoot.get(), false);
    Switch(uiAssistCountDownRoot.get(), false);
    if (ui::UILabel* label = uiAssistMsgLabel.get()) {
        label->SetText("");
    }
    if (ui::UILabel* label = uiAssistMsgAmountLabel.get()) {
        label->SetText("0");
    }
    Switch(uiAreaFaceObject.get(), false);
    for (Logic::Fight::BossPlane* boss : {uiBossPlane.get(), uiRouteBossPlane.get()}) {
        if (boss != nullptr) {
            boss->SetActive(false);
        }
    }
    if (Logic::Fight::TeamFightPlane* team = uiTeamFightPlane.get()) {
        team->Initialize();
        team->SetActive(false);
    }
}

// --- S: speed step ---

void MainViewPresenter::onFasterSpeedClick() {
    // Moves to the next of three speeds, taken from a comma-separated list in the script's
    // parameter library. The list is read anew at each click. Every early return below leaves the
    // label, timeScale and the game manager's speed unchanged.
    VOR_HOOK(&MainViewPresenter::onFasterSpeedClick, this);
    fasterLv += 1;
    // The counter keeps growing and the remainder picks the step, so from 0 the clicks give 1, 2,
    // 0, 1 and so on.
    const std::int32_t level = fasterLv % 3;
    if (ui::UISprite* sprite = spFasterSpeedButton.get()) {
        sprite->spriteName = spName[static_cast<std::size_t>(level)];
    }
    lua::Results call = Network::NetworkHost::CallObjectMethod("DefineParameterLibrary", "GetValueByKey",
                                                               {lua::Value("PVPMILITARY_BATTLE_SPEEDUP_LEVEL")});
    if (!call.ok) {
        log::ErrorAt("MainViewPresenter.onFasterSpeedClick",
                     "DefineParameterLibrary.GetValueByKey raised an error; the levels stay");
        return;
    }
    const std::vector<lua::Value> result = std::move(call.values);
    // A missing parameter is not treated as an error: the method returns without a message, unlike
    // the wrong type handled below.
    if (result.empty() || result.front().GetType() == lua::Type::Nil) {
        return;
    }
    const lua::Value& first = result.front();
    std::string list;
    switch (first.GetType()) {
    case lua::Type::String:
        list = first.AsString();
        break;
    // A lone whole number may arrive as an integer and is turned into text so the same split can
    // read it. A value of 2 becomes one entry and is then refused by the count check.
    case lua::Type::Integer:
        list = std::to_string(first.AsInteger());
        break;
    default:
        VOR_ERROR("the speed list is not text");
        return;
    }
    // The entries are views into list, which must stay unchanged while they are used. For "1,2,3"
    // the starts are 0, 2 and 4. The last search finds no comma, and substr trims the huge count
    // to the end of the text. An empty text gives one empty entry.
    std::vector<std::string_view> entries;
    for (std::size_t start = 0;;) {
        const std::size_t comma = list.find(',', start);
        entries.push_back(std::string_view(list).substr(start, comma - start));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    // The step is 0, 1 or 2, so three entries are enough to keep the index below in range; further
    // entries are ignored.
    if (entries.size() < 3) {
        VOR_ERROR("the speed list '" + list + "' has fewer than three entries");
        return;
    }
    const std::string_view entry = entries[static_cast<std::size_t>(level)];
    const std::optional<float> speed = text::ParseFloat(entry);
    // The finite test is needed beside the comparison, because NaN <= 0 is false and would pass.
    // Zero is refused too, so this button can't stop the battle; pausing goes through
    // timeMultiple.
    if (!speed || !std::isfinite(*speed) || *speed <= 0.0f) {
        VOR_ERROR("the speed '" + std::string(entry) + "' is not a number above 0");
        return;
    }
    // The label shows the entry as it was written, so "1.5" reads "×1.5" with no rounding from the
    // float.
    const std::string label = "×" + std::string(entry);
    SetSpeedLabel(label);
    FightTime::timeScale = *speed;
    if (GameManager* gm = GameManager::Instance()) {
        gm->ChangeBattleSpeed(*speed);
    }
    ShowLine("speed", label);
}

// --- F: frame step ---

void MainViewPresenter::Update() {
    VOR_HOOK(&MainViewPresenter::Update, this);
    // Frees the HUD planes that OnHudDisposed set aside since the last frame step. Doing it before
    // the loop means no plane from this frame's list is being used at that moment.
    m_disposedHud.clear();
    // The count is taken once, so planes added during the loop wait for the next frame. The second
    // bound, on the current size, is needed because a plane may leave the list while the loop
    // runs.
    const std::size_t count = uiHudPlaneList.size();
    for (std::size_t i = 0; i < count && i < uiHudPlaneList.size(); ++i) {
        HUDPlane* plane = uiHudPlaneList[i].get();
        // The position, message and content steps run only for a plane that passes its own
        // validity check in this frame.
        if (plane != nullptr && plane->UpdateValide()) {
            plane->UpdatePosition();
            plane->UpdateMessage();
            plane->UpdateContent();
        }
    }
    if (Logic::Fight::DuelPlane* duel = uiDuelPlane.get()) {
        duel->CustomUpdate();
    }
}

// Takes a plane out of the list without destroying it. Ownership moves to m_disposedHud, so code
// still working with the plane, such as the loop in Update, has a live object until the next
// Update. A plane that is not in the list is ignored.
void MainViewPresenter::OnHudDisposed(HUDPlane* plane) {
    VOR_HOOK(&MainViewPresenter::OnHudDisposed, this, plane);
    for (auto it = uiHudPlaneList.begin(); it != uiHudPlaneList.end(); ++it) {
        if (it->get() == plane) {
            m_disposedHud.push_back(std::move(*it));
            uiHudPlaneList.erase(it);
            // Leaves at once, since erase has made the iterator invalid.
            return;
        }
    }
}

// --- D: clean-up ---

void MainViewPresenter::OnDisable() {
    VOR_HOOK(&MainViewPresenter::OnDisable, this);
    CleanUp();
}

// Ends one opening of the screen and lowers the flag so that the next enable initializes again.
// The widget fields and the event registration stay: the first are reused by the same screen, the
// second lasts until OnDestroy.
void MainViewPresenter::CleanUp() {
    VOR_HOOK(&MainViewPresenter::CleanUp, this);
    initialized = false;
    curScanState = eScane::none;
    // The list is emptied into a local before anything is disposed, so code reached from Dispose
    // sees an empty list and can't disturb the loop. The planes themselves are freed when the
    // method returns.
    std::vector<std::unique_ptr<HUDPlane>> huds = std::move(uiHudPlaneList);
    uiHudPlaneList.clear();
    for (auto& plane : huds) {
        if (plane != nullptr) {
            // The callback is cut first, so disposing does not report back to the presenter, which
            // is already letting go of these planes.
            plane->onDisposed = nullptr;
            plane->Dispose();
        }
    }
    for (auto& mask : uiMaskPlaneList) {
        if (Logic::Fight::MaskPlane* plane = mask.get()) {
            // A mask has its whole game object destroyed, while the special planes below are told
            // to dispose of themselves. In both lists, references that have become null are
            // skipped.
            engine::Object::Destroy(plane->gameObject());
        }
    }
    uiMaskPlaneList.clear();
    for (auto& special : uiSpecialPlaneList) {
        if (SpecialPlane* plane = special.get()) {
            plane->Dispose();
        }
    }
    uiSpecialPlaneList.clear();
    if (BattleLogPlane* log = uiBattleLogPlane.get()) {
        log->Reset();
    }
    if (HintPlane* tip = uiSkillTooltip.get()) {
        tip->Reset();
    }
    Switch(uiLoadingObject.get(), false);
    // With 9 or more entries each live one is disposed and the list emptied; with 8 or fewer the
    // list stays as it is.
    if (uiSkillList.size() > 8) {
        for (auto& skill : uiSkillList) {
            if (SkillPlane* plane = skill.get()) {
                plane->Dispose();
            }
        }
        uiSkillList.clear();
    }
    ResetRageUI();
    Network::NetworkHost::CallMethod("ChatCtrl", "SetCurrentMessageWindow");
    // The counterpart of the "Open" call in initialize, sent after the screen's own planes have
    // been cleaned up.
    Network::NetworkHost::CallMethod("FightCtrl", "Close");
    ShowLine("close");
}

// Undoes what Awake set up, as opposed to CleanUp, which undoes one opening. The count is tested
// because Awake may have returned before registering anything.
void MainViewPresenter::OnDestroy() {
    VOR_HOOK(&MainViewPresenter::OnDestroy, this);
    if (m_listenerCount > 0) {
        RegisterAll(false);
    }
    if (Logic::Fight::DuelPlane* duel = uiDuelPlane.get()) {
        duel->Clear();
    }
    // The reference is dropped after Clear, so Update's null test skips the duel panel from here
    // on.
    uiDuelPlane = nullptr;
    m_rageModeBuffData.reset();
}

} // namespace vor
