/*
 * Runs the duel panel by building its parts, passing calls on to them and reacting to battle
 * events. Awake makes the cards, tips, counter and clock, then registers three listeners and sets
 * isInit; Clear undoes this in a matching order. SetState switches the panel, CustomUpdate drives
 * the tips' countdown, and the event handlers choose which tip shows and how a rage stage looks.
 * The handlers use the parts without null checks, so listeners may exist only while the parts do.
 */
#include "battle/hud/modes/DuelPlane.h"

#include "battle/core/GameProxy.h"
#include "battle/hud/widgets/HudWidgets.h"
#include "battle/hud/widgets/ScreenFind.h"
#include "battle/hud/widgets/ScreenText.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/RageModeBuffData.h"
#include "messages/AllRecords.h"
#include "platform/hook/Hook.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/ToolkitTweens.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"

namespace vor::Logic::Fight {

namespace {

using F = FIGHT_MESSAGE;

// Registers or removes one listener, with the argument types taken from the key. Both directions
// build the delegate from the same object and method, so a removal names the same pair as its
// registration.
template <class... T, class M> void Bind(bool add, DuelPlane* self, const FightEventKey<T...>& key, M method) {
    const events::Delegate<T...> d(self, method);
    if (add) {
        GameProxy::Instance().RegisterListener(key, d);
    } else {
        GameProxy::Instance().UnRegisterListener(key, d);
    }
}

// Restarted from its beginning, switched on and enabled.
void Replay(ui::UITweener* tween) {
    if (tween != nullptr) {
        tween->ResetToBeginning();
        hud::Switch(tween->gameObject(), true);
        tween->SetEnabled(true);
    }
}

} // namespace

void DuelPlane::Awake() {
    VOR_HOOK(&DuelPlane::Awake, this);
    // The parts come before AddEvent because a notice arriving earlier would reach empty pointers.
    // isInit is set last, as it tells CustomUpdate and Clear that everything exists.
    InitDuelPlayers();
    InitTeammateInfo();
    InitRageMode();
    AddEvent();
    isInit = true;
}

void DuelPlane::OnDestroy() {
    VOR_HOOK(&DuelPlane::OnDestroy, this);
    Clear();
}

void DuelPlane::InitDuelPlayers() {
    VOR_HOOK(&DuelPlane::InitDuelPlayers, this);
    engine::GameObject* node = hud::Child(gameObject(), "UI_player");
    if (node == nullptr) {
        return;
    }
    engine::Transform* t = node->transform();
    // Each child of the node becomes a card, so the layout decides how many opponents can be
    // shown.
    for (int i = 0; i < t->childCount(); ++i) {
        duelPlayers.push_back(std::make_unique<DuelPlayer>(t->GetChild(i)->gameObject()));
    }
    if (duelPlayers.empty()) {
        return;
    }
    const FightData* data = GameProxy::Instance().LogicRequestGameData();
    if (data == nullptr) {
        return;
    }
    // Players beyond the last card are not shown.
    const std::size_t count = std::min(duelPlayers.size(), data->rivalryDatas.size());
    // With two cards and three rivals the third is dropped; with one rival, or a null entry, the
    // unfilled card keeps the layout's content.
    for (std::size_t i = 0; i < count; ++i) {
        if (const Player* player = data->rivalryDatas[i].get()) {
            duelPlayers[i]->SetData(*player);
        }
    }
}

void DuelPlane::InitTeammateInfo() {
    VOR_HOOK(&DuelPlane::InitTeammateInfo, this);
    engine::GameObject* root = gameObject();
    duelTips1 = std::make_unique<DuelTips>(hud::Child(root, "UI_Tips1"), DuelTips::DuelTipsType::PlayerOffLine);
    duelTips2 = std::make_unique<DuelTips>(hud::Child(root, "UI_Tips2"), DuelTips::DuelTipsType::PlayerOnLine);
    duelReinforce = std::make_unique<DuelReinforce>(this, hud::Child(root, "UI_Reinforce"));
    duelCountDown = std::make_unique<DuelCountDown>(hud::Child(root, "UI_CountDownTime"));
}

void DuelPlane::InitRageMode() {
    VOR_HOOK(&DuelPlane::InitRageMode, this);
    engine::GameObject* root = gameObject();
    labelDescription = hud::ChildOf<ui::UILabel>(root, "Label_Description");
    if (ui::UILabel* label = labelDescription.get()) {
        // The background is searched below the label, so without a label there is no colour tween
        // either.
        tweenColorBg = hud::ChildOf<ui::TweenColor>(label->gameObject(), "bg");
    }
    uiRageAnim2 = hud::ChildOf<ui::TweenScale>(root, "Label_hurt");
    uiRageAnim3 = hud::ChildOf<ui::TweenScale>(root, "Label_violent");
    for (ui::TweenScale* anim : {uiRageAnim2.get(), uiRageAnim3.get()}) {
        if (anim != nullptr) {
            // The handler holds a reference instead of the raw pointer and checks it when the
            // tween ends, since the tween may be gone by then.
            const engine::Ref<ui::TweenScale> ref(anim);
            anim->AddOnFinished(ui::EventDelegate([ref] {
                if (ui::TweenScale* done = ref.get()) {
                    hud::Switch(done->gameObject(), false);
                }
            }));
        }
    }
}

void DuelPlane::AddEvent() {
    VOR_HOOK(&DuelPlane::AddEvent, this);
    // RemoveEvent must list the same keys and methods; a pair added only here would stay on the
    // bus after Clear.
    Bind(true, this, F::PVP_NOTICE_PLAYER_OFF_LINE, &DuelPlane::OnPvpNoticePlayerOffLine);
    Bind(true, this, F::PVP_NOTICE_PLAYER_ON_LINE, &DuelPlane::OnPvpNoticePlayerOnLine);
    Bind(true, this, F::LOGIC_2_UI_RAGEMODE, &DuelPlane::OnRageModeShow);
}

void DuelPlane::RemoveEvent() {
    VOR_HOOK(&DuelPlane::RemoveEvent, this);
    Bind(false, this, F::PVP_NOTICE_PLAYER_OFF_LINE, &DuelPlane::OnPvpNoticePlayerOffLine);
    Bind(false, this, F::PVP_NOTICE_PLAYER_ON_LINE, &DuelPlane::OnPvpNoticePlayerOnLine);
    Bind(false, this, F::LOGIC_2_UI_RAGEMODE, &DuelPlane::OnRageModeShow);
}

void DuelPlane::SetState(State state) {
    VOR_HOOK(&DuelPlane::SetState, this, state);
    switch (state) {
    case State::Playing:
    case State::Prepare:
        hud::Switch(gameObject(), true); // the first switch-on makes the parts at once
        // The cards exist only after the switch-on above, so this order matters on the first call.
        ShowDuelPlayers(true);
        // Prepare shows the cards and the clock; the reinforcement counter joins them only in
        // Playing.
        if (state == State::Playing && duelReinforce) {
            duelReinforce->Show();
        }
        if (duelCountDown) {
            duelCountDown->Show();
        }
        break;
    case State::Disable:
        hud::Switch(gameObject(), false);
        break;
    default:
        break;
    }
}

void DuelPlane::ShowDuelPlayers(bool isShow) {
    VOR_HOOK(&DuelPlane::ShowDuelPlayers, this, isShow);
    for (const auto& player : duelPlayers) {
        if (isShow) {
            player->Show();
        } else {
            player->Hide();
        }
    }
}

void DuelPlane::UpdateCountDown(std::int32_t value) {
    VOR_HOOK(&DuelPlane::UpdateCountDown, this, value);
    // Before the first switch-on and after Clear there is no clock, and the value is dropped.
    if (duelCountDown) {
        duelCountDown->Update(value);
    }
}

void DuelPlane::AddReinforce() {
    VOR_HOOK(&DuelPlane::AddReinforce, this);
    if (duelReinforce) {
        duelReinforce->AddReinforce();
    }
}

void DuelPlane::CustomUpdate() {
    VOR_HOOK(&DuelPlane::CustomUpdate, this);
    // UpdateTeammateInfo uses both tips unchecked, so it may run only between Awake and Clear.
    if (isInit) {
        UpdateTeammateInfo();
    }
}

void DuelPlane::UpdateTeammateInfo() {
    VOR_HOOK(&DuelPlane::UpdateTeammateInfo, this);
    duelTips1->Update();
    duelTips2->Update();
}

void DuelPlane::OnPvpNoticePlayerOffLine(const S2CNoticeOfflinePvP& data) {
    VOR_HOOK(&DuelPlane::OnPvpNoticePlayerOffLine, this, data);
    duelTips1->Show(data.playerName.value()); // an absent name reads as empty
    // The two tips exclude each other: each notice shows one and hides the other.
    duelTips2->Hide();
}

void DuelPlane::OnPvpNoticePlayerOnLine(const S2CNoticeReconnectPvP& data) {
    VOR_HOOK(&DuelPlane::OnPvpNoticePlayerOnLine, this, data);
    duelTips1->Hide();
    duelTips2->Show(data.playerName.value());
}

void DuelPlane::OnRageModeShow(RageModeBuffDetailData* data) {
    VOR_HOOK(&DuelPlane::OnRageModeShow, this, data);
    if (data == nullptr) {
        return;
    }
    ui::UILabel* label = labelDescription.get();
    // The label goes off first, so a stage of 1 or less ends with no text left from an earlier
    // stage.
    hud::SwitchOf(label, false);
    if (data->Stage > 1) {
        const std::string text = hud::PeerText(data->BuffDescribe);
        if (label != nullptr) {
            hud::SwitchOf(label, true);
            label->SetText(text);
        }
        ui::ScreenLog::Show("DuelPlane", "rage", std::to_string(data->Stage) + " " + text);
    }
    ui::TweenScale* anim = nullptr;
    // Only stages 2 and 3 have a colour and an animation. Stage 2 gives yellow and "Label_hurt",
    // stage 3 red and "Label_violent"; a stage 4 would show its text and log line, then return
    // below.
    if (data->Stage == 3) {
        duelCountDown->ChangeColor(DuelCountDown::ColorEnum::Red);
        hud::SetColorIf(label, redLabel);
        if (ui::TweenColor* tween = tweenColorBg.get()) {
            tween->ResetToBeginning();
            tween->from = yellowBg;
            tween->to = redBg;
            tween->SetEnabled(true);
        }
        anim = uiRageAnim3.get();
    } else if (data->Stage == 2) {
        duelCountDown->ChangeColor(DuelCountDown::ColorEnum::Yellow);
        hud::SetColorIf(label, yellowLabel);
        anim = uiRageAnim2.get();
    } else {
        return;
    }
    // The finish handler from InitRageMode switched the animation's object off after its last run,
    // so a replay has to switch it on again as well as rewind it.
    Replay(anim);
    duelReinforce->HideAddShipEffect();
}

void DuelPlane::Clear() {
    VOR_HOOK(&DuelPlane::Clear, this);
    // Both an explicit Clear and OnDestroy lead here. The flag makes the second call do nothing,
    // which matters because the parts are already released.
    if (!isInit) {
        return;
    }
    isInit = false;
    // Listeners leave before the parts are released, so no handler can meet an empty pointer.
    RemoveEvent();
    ClearDuelPlayers();
    ClearTeammateInfo();
    ClearRageMode();
}

void DuelPlane::ClearDuelPlayers() {
    VOR_HOOK(&DuelPlane::ClearDuelPlayers, this);
    for (const auto& player : duelPlayers) {
        player->Clear();
    }
    duelPlayers.clear();
}

void DuelPlane::ClearTeammateInfo() {
    VOR_HOOK(&DuelPlane::ClearTeammateInfo, this);
    for (auto* tips : {&duelTips1, &duelTips2}) {
        (*tips)->Clear();
        tips->reset();
    }
    // Clear has to come before reset: it stops the join effect's routine, which would otherwise
    // resume on a deleted counter.
    duelReinforce->Clear();
    duelReinforce.reset();
    duelCountDown->Clear();
    duelCountDown.reset();
}

void DuelPlane::ClearRageMode() {
    VOR_HOOK(&DuelPlane::ClearRageMode, this);
    labelDescription = nullptr;
    tweenColorBg = nullptr;
    uiRageAnim2 = nullptr;
    uiRageAnim3 = nullptr;
}

} // namespace vor::Logic::Fight
