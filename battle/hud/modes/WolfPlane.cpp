/*
 * Keeps the state of a wave battle and brings it to the screen. Battle events arrive through the
 * public methods, which record counters and bosses and start timed effects; LateUpdate then calls
 * RefreshWare, which sums the bosses' hull and writes the boss and wave displays when something is
 * due. The reinforcement counter is written at once instead. Awake finds the widgets and sets
 * isInit, and until then most event methods do nothing. Effects pass through Run, which drops them
 * while the panel is off.
 */
#include "battle/hud/modes/WolfPlane.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "battle/core/GameProxy.h"
#include "battle/hud/widgets/HudWidgets.h"
#include "battle/hud/widgets/ScreenCopy.h"
#include "battle/rules/FightData.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/rules/SupportData.h"
#include "battle/units/ships/Core.h"
#include "core/time/HostCoroutineManager.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIWidget.h"

namespace vor::Logic::Fight {

namespace {

// "a/b" written into a label without a heap allocation; `shown` views the text in `buf`. True
// when the label's text changed.
using PairText = std::array<char, 48>;
// The first number gets 20 characters, enough for the longest 64-bit value with its sign; with the
// slash and a second such number that makes 41 of the 48. The values 3 and 10 give "3/10". The
// view is valid only as long as `buf` lives.
bool SetPair(ui::UILabel* label, std::int64_t a, std::int64_t b, PairText& buf, std::string_view& shown) {
    char* p = std::to_chars(buf.data(), buf.data() + 20, a).ptr;
    *p++ = '/';
    p = std::to_chars(p, buf.data() + buf.size(), b).ptr;
    // Set before the early return, so a caller can use the text even when the label is missing or
    // already shows it.
    shown = std::string_view(buf.data(), static_cast<std::size_t>(p - buf.data()));
    if (label == nullptr || label->text() == shown) {
        return false;
    }
    label->SetText(shown);
    return true;
}

} // namespace

void WolfPlane::Awake() {
    VOR_HOOK(&WolfPlane::Awake, this);
    engine::GameObject* go = gameObject();
    objReinforce = hud::At(go, "Reinforce");
    labReinforce = hud::ComponentAt<ui::UILabel>(go, "Reinforce/Label_Quantity");
    objAddShipEffect = hud::At(go, "xzjjr_effect");
    objFilling = hud::At(go, "UI_Filling");
    objBossHub = hud::At(go, "UI_Boss");
    labBossCurHp = hud::ComponentAt<ui::UILabel>(go, "UI_Boss/Label_Hp/Label_CurHp");
    labBossMaxHp = hud::ComponentAt<ui::UILabel>(go, "UI_Boss/Label_Hp/Label_MapHp");
    hpSlider = hud::ComponentAt<ui::UISlider>(go, "UI_Boss/UI_Hp");
    objUpdateBossEffect = hud::At(go, "UI_Boss/Fight_Other_HP_effect");
    objWarn = hud::At(go, "UI_Caveat");
    labWaveNum = hud::ComponentAt<ui::UILabel>(go, "UI_Wavenumber");
    objUpdateWareEffect = hud::At(go, "UI_Wavenumber/UI_effect");
    btnBattleTips = hud::At(go, "UI_Mechanism/Bg");
    objBattleTips = hud::At(go, "UI_Mechanism/Panel_Tip");
    btnBattleTipsMask = hud::At(go, "UI_Mechanism/Panel_Tip/widget/Exit_Collider");
    // The click handlers capture this Ref rather than the panel, and ask it for the pop-up at the
    // time of the click.
    engine::Ref<engine::GameObject> tips = objBattleTips;
    if (btnBattleTips) {
        ui::UIEventListener::Get(btnBattleTips.get())->onClick = [tips](engine::GameObject*) {
            if (engine::GameObject* t = tips.get()) {
                t->SetActive(!t->activeSelf());
            }
        };
    }
    if (btnBattleTipsMask) {
        ui::UIEventListener::Get(btnBattleTipsMask.get())->onClick = [tips](engine::GameObject*) {
            hud::ShowIf(tips.get(), false);
        };
    }
    // Set last, once the widgets are looked up, because the other methods take it as leave to use
    // them.
    isInit = true;
}

void WolfPlane::OnEnable() {
    VOR_HOOK(&WolfPlane::OnEnable, this);
    hud::ShowIf(objReinforce.get(), true);
    // A fill effect cut short by a switch-off never reached its hiding step, so it is hidden here
    // before the panel shows again.
    hud::ShowIf(objFilling.get(), false);
    RefreshReinforce();
}

void WolfPlane::SetActive(bool state) {
    VOR_HOOK(&WolfPlane::SetActive, this, state);
    Note("SetActive", state);
    hud::ShowIf(gameObject(), state);
}

void WolfPlane::Run(Routine routine) {
    VOR_HOOK(&WolfPlane::Run, this, std::move(routine));
    // A switched-off panel shows no effect (and its routines could not run).
    if (gameObject()->activeInHierarchy()) {
        HostCoroutineManager::StartCoroutine(this, std::move(routine));
    }
}

// `go` is taken by value because the routine outlives the call: its frame keeps its own Ref across
// the wait. Overlapping runs keep their own timers, so with 3 seconds, starts at 0 and 2 hide the
// object at 3 and again at 5.
Routine WolfPlane::ShowFor(engine::Ref<engine::GameObject> go, float seconds) {
    hud::ShowIf(go.get(), true);
    co_yield WaitForSeconds(seconds);
    hud::ShowIf(go.get(), false);
}

Routine WolfPlane::ShowAddShipEffect() {
    VOR_HOOK(&WolfPlane::ShowAddShipEffect, this);
    return ShowFor(objAddShipEffect, TIME_ADD_SHIP_EFFECT);
}

Routine WolfPlane::ShowUpdateWareEffect() {
    VOR_HOOK(&WolfPlane::ShowUpdateWareEffect, this);
    return ShowFor(objUpdateWareEffect, TIME_UPDATE_EFFECT);
}

Routine WolfPlane::ShowUpdateBossEffect() {
    VOR_HOOK(&WolfPlane::ShowUpdateBossEffect, this);
    return ShowFor(objUpdateBossEffect, TIME_UPDATE_EFFECT);
}

Routine WolfPlane::DoShowResetAllSkill() {
    VOR_HOOK(&WolfPlane::DoShowResetAllSkill, this);
    return ShowFor(objFilling, TIME_RESET_ALL_SKILL);
}

void WolfPlane::RefreshReinforce() {
    VOR_HOOK(&WolfPlane::RefreshReinforce, this);
    if (!isInit) {
        return;
    }
    const auto lent = static_cast<std::int64_t>(hud::OwnReinforcements(m_reinforceIds));
    PairText buf;
    std::string_view shown;
    // A line is logged only when the label text really changed, so the repeated calls from
    // OnEnable stay silent.
    if (SetPair(labReinforce.get(), currentAddFriendShip, lent, buf, shown)) {
        hud::ScreenLine("WolfPlane", "reinforce " + std::string(shown));
    }
}

void WolfPlane::AddReinforce() {
    VOR_HOOK(&WolfPlane::AddReinforce, this);
    Note("AddReinforce");
    if (!isInit) {
        return;
    }
    Run(ShowAddShipEffect());
    // Must precede the refresh, which reads the counter as the first number of the pair.
    ++currentAddFriendShip;
    RefreshReinforce();
}

void WolfPlane::ShowResetAllSkill() {
    VOR_HOOK(&WolfPlane::ShowResetAllSkill, this);
    Note("ShowResetAllSkill");
    if (isInit) {
        Run(DoShowResetAllSkill());
    }
}

void WolfPlane::RefreshWaveNum(std::int32_t _curWaveIndex, std::int32_t _waveCount) {
    VOR_HOOK(&WolfPlane::RefreshWaveNum, this, _curWaveIndex, _waveCount);
    Note("RefreshWaveNum", _curWaveIndex, _waveCount);
    curWaveIndex = _curWaveIndex;
    waveCount = _waveCount;
    // The numbers and this flag are kept even before Awake or while the panel is off; the next
    // RefreshWare writes them. Only the effect needs the panel to be ready and on.
    isRefreshWave = true;
    if (isInit && gameObject()->activeSelf()) {
        Run(ShowUpdateWareEffect());
    }
}

void WolfPlane::ShowBossHub(Core* core) {
    VOR_HOOK(&WolfPlane::ShowBossHub, this, core);
    Note("ShowBossHub", core);
    if (!isInit || !engine::Ref<Core>(core) || core->Data() == nullptr) {
        return;
    }
    bossList.emplace_back(core);
    // The sum grows with each boss added: 1000 and then 500 make 1500. Nothing here looks for a
    // boss already in the list, so call this once per boss.
    allMaxHp += core->Data()->maxHp;
    if (objBossHub && !objBossHub->activeSelf()) {
        objBossHub->SetActive(true);
        m_hubLine = true;
    }
}

void WolfPlane::HideBossHub(Core* core) {
    VOR_HOOK(&WolfPlane::HideBossHub, this, core);
    Note("HideBossHub", core);
    if (!isInit) {
        return;
    }
    auto it = std::find_if(bossList.begin(), bossList.end(),
                           [core](const engine::Ref<Core>& c) { return core != nullptr && c.get() == core; });
    if (it != bossList.end()) {
        bossList.erase(it);
    }
    if (bossList.empty()) {
        hud::ShowIf(objBossHub.get(), false);
        // Cleared only with the last boss, so that the next group sums from 0.
        allMaxHp = 0;
    }
}

void WolfPlane::IsShowBossWarn(bool isShow) {
    VOR_HOOK(&WolfPlane::IsShowBossWarn, this, isShow);
    Note("IsShowBossWarn", isShow);
    // Acting only on a change keeps repeated calls from logging the warning again.
    if (!isInit || !objWarn || objWarn->activeSelf() == isShow) {
        return;
    }
    objWarn->SetActive(isShow);
    if (isShow) {
        hud::ScreenLine("WolfPlane", "boss warning");
    }
}

void WolfPlane::LateUpdate() {
    VOR_HOOK(&WolfPlane::LateUpdate, this);
    RefreshWare();
}

void WolfPlane::RefreshWare() {
    VOR_HOOK(&WolfPlane::RefreshWare, this);
    // The maximum is the one summed as the bosses came: one that left still counts in it
    // until the last one leaves, so the bar shows what is left of all of them.
    std::int32_t cur = 0;
    for (const engine::Ref<Core>& boss : bossList) {
        if (Core* c = boss.get(); c != nullptr && c->Data() != nullptr) {
            cur += c->Data()->curHp();
        }
    }
    if (!bossList.empty()) {
        const std::int32_t max = allMaxHp;
        // lastAllCurHp starts at -1, so the first sum is written even if it is 0. With maxima of
        // 1000 and 500, once the first boss has left and the second has 300, the labels show 300
        // and 1500 and the bar stands at 0.2.
        if (cur != lastAllCurHp) {
            lastAllCurHp = cur;
            hud::SetNumberIf(labBossCurHp.get(), cur);
            hud::SetNumberIf(labBossMaxHp.get(), max);
            // An empty maximum shows an empty bar.
            hud::SetValueIf(hpSlider.get(), max > 0 ? static_cast<float>(cur) / static_cast<float>(max) : 0.0f);
            m_hubLine = true;
        }
        // Also set by ShowBossHub, so a hub that has just appeared gets its line even when the sum
        // equals the last one written.
        if (m_hubLine) {
            m_hubLine = false;
            hud::ScreenLine("WolfPlane", "boss " + std::to_string(cur) + "/" + std::to_string(max));
        }
    }
    if (isRefreshWave) {
        isRefreshWave = false;
        PairText buf;
        std::string_view shown;
        // The result is ignored on purpose of the line below: a wave refresh is logged even if the
        // label text stays the same.
        SetPair(labWaveNum.get(), curWaveIndex, waveCount, buf, shown);
        hud::ScreenLine("WolfPlane", "wave " + std::string(shown));
    }
}

} // namespace vor::Logic::Fight
