/*
 * Runs a skill button from binding to cast. Show binds a ship, a device and a hint pane and
 * installs the touch handlers; Refresh then derives one SkillState from the ship and the device,
 * and EnterState repaints the widgets when that state changes. OnClick and OnPress both end in
 * Fire, where the m_clicked latch keeps one touch from casting twice. The device is held weakly
 * and locked for each use, so a method has to cope with it being gone. Hide returns the button to
 * its neutral look, so that a later Show can bind it to another device.
 */
#include "battle/hud/panels/SkillPlane.h"

#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/hud/widgets/HudWidgets.h"
#include "battle/hud/widgets/ScreenFind.h"
#include "battle/modes/IProcesser.h"
#include "battle/rules/BattleHost.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/Optimize.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/AIController.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/ShipViews.h"
#include "battle/view/MaterialAlpha.h"
#include "core/util/GameObjectExtensions.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/Localization.h"
#include "platform/ui/ScreenLog.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIEventListener.h"

namespace vor {

namespace {

// Accepts a null parent and then returns null, so lookups need no check of their own.
engine::GameObject* Direct(engine::GameObject* parent, std::string_view name) {
    return parent != nullptr ? Common::GameObjectExtensions::FindChild(parent, name, false) : nullptr;
}

const engine::Color kGrayAmount{0.87f, 0.87f, 0.87f, 1.0f};

} // namespace

// Gives the state's name for the line EnterState writes to the screen log; a value outside the
// enumerators yields "?".
std::string_view SkillPlane::StateName(SkillState state) {
    VOR_HOOK(&SkillPlane::StateName, state);
    switch (state) {
    case SkillState::Normal: return "Normal";
    case SkillState::NoAvail: return "NoAvail";
    case SkillState::Rigidity: return "Rigidity";
    case SkillState::Freeze: return "Freeze";
    case SkillState::NoEnergy: return "NoEnergy";
    case SkillState::Cooling: return "Cooling";
    }
    return "?";
}

void SkillPlane::Awake() {
    VOR_HOOK(&SkillPlane::Awake, this);
    m_curTrans = transform();
    m_curObj = gameObject();
    // Bound before Subscribe hands it out; registering and unregistering use this same delegate.
    m_special = events::Delegate<std::int64_t, Core*>(this, &SkillPlane::onSpecial);
    LookUp();
}

void SkillPlane::LookUp() {
    VOR_HOOK(&SkillPlane::LookUp, this);
    // Awake and Show both call this, so the flag keeps the second call from searching again and
    // from recording an amount colour that has since been changed.
    if (m_inited) {
        return;
    }
    m_inited = true;
    engine::GameObject* go = gameObject();
    if (engine::GameObject* amount = Direct(go, "Label_Amount")) {
        m_amountLabel = amount->GetComponent<ui::UILabel>();
    }
    if (ui::UILabel* amount = m_amountLabel.get()) {
        // The label's own colour is kept because NoAvail overwrites it; Hide puts it back.
        m_amountColor = amount->color;
    }
    if (engine::GameObject* time = Direct(go, "Label_Time")) {
        m_timeLabel = time->GetComponent<ui::UILabel>();
    }
    if (engine::GameObject* state = Direct(go, "Label_State")) {
        m_stateLabel = state->GetComponent<ui::UILabel>();
    }
    hud::SetTextIf(m_timeLabel.get(), "");
    hud::SetTextIf(m_stateLabel.get(), "");
    m_darkObj = Direct(go, "UI_Bg_Dark");
    hud::ShowIf(m_darkObj.get(), false);
    m_iconTexture = hud::ChildOf<UISuperTexture>(go, "Icon_Skill");
    m_bgSprite = hud::ChildOf<UISuperSprite>(go, "UI_Bg");
    m_bgBorderSprite = hud::ChildOf<UISuperSprite>(go, "UI_Bg_Border");
    // Has to follow the three lookups above, since SetGray skips widgets that are still null.
    SetGray(false);
    m_newObj = Direct(go, "UI_New");
    if (engine::GameObject* badge = m_newObj.get()) {
        m_newAlpha = badge->GetComponentInChildren<MaterialAlpha>(true);
    }
    m_autoObj = Direct(go, "UI_Bg_Auto");
    m_cdRefreshObj = Direct(go, "Btn_Shield_sx_effect");
    m_cancelObj = Direct(go, "Btn_Cancel");
    if (engine::GameObject* cancel = m_cancelObj.get()) {
        m_cancelScale = cancel->GetComponent<ui::TweenScale>();
    }
    // A missing widget is reported but does not stop the button, because the later code tests each
    // one before use. The "new" badge, the auto mark and the refresh effect are not in this test,
    // so a button may lack them without a message.
    if (!m_amountLabel || !m_timeLabel || !m_stateLabel || !m_darkObj || !m_iconTexture || !m_bgSprite ||
        !m_bgBorderSprite || !m_cancelObj) {
        log::ErrorAt("SkillPlane.Show", "the button lacks one of its widgets");
    }
}

void SkillPlane::SetGray(bool gray) {
    VOR_HOOK(&SkillPlane::SetGray, this, gray);
    for (UISuperSprite* sprite : {m_bgSprite.get(), m_bgBorderSprite.get()}) {
        if (sprite != nullptr) {
            gray ? sprite->SetGray() : sprite->SetNormal();
        }
    }
    if (UISuperTexture* icon = m_iconTexture.get()) {
        gray ? icon->SetGray() : icon->SetNormal();
    }
}

void SkillPlane::Subscribe(bool add) {
    VOR_HOOK(&SkillPlane::Subscribe, this, add);
    // Makes repeated calls harmless: OnDisable followed by OnDestroy unregisters once, and a
    // second enable does not register the listener twice.
    if (add == m_subscribed) {
        return;
    }
    m_subscribed = add;
    if (add) {
        GameProxy::Instance().RegisterListener(IProcesser::SKILL_SPECAIL_EFFECT, m_special);
    } else {
        GameProxy::Instance().UnRegisterListener(IProcesser::SKILL_SPECAIL_EFFECT, m_special);
    }
}

void SkillPlane::OnEnable() {
    VOR_HOOK(&SkillPlane::OnEnable, this);
    Subscribe(true);
}

void SkillPlane::OnDisable() {
    VOR_HOOK(&SkillPlane::OnDisable, this);
    Subscribe(false);
}

void SkillPlane::OnDestroy() {
    VOR_HOOK(&SkillPlane::OnDestroy, this);
    Subscribe(false);
    // Both tweens carry callbacks that outlive this call, so they are stopped here. Raising the
    // token makes the check of a pending icon load fail.
    m_newTween.Kill();
    m_flash.Kill();
    ++m_iconToken;
    // The texture is released only if a load has completed into the widget, and the flag is
    // cleared so that it is not released twice.
    if (m_iconSet) {
        hud::ReleaseTexture(m_iconTexture.get());
        m_iconSet = false;
    }
}

void SkillPlane::Show(Core* core, DeviceData* deviceCore, HintPlane* hintPlane) {
    VOR_HOOK(&SkillPlane::Show, this, core, deviceCore, hintPlane);
    Note("Show", core, deviceCore != nullptr, hintPlane != nullptr);
    gameObject()->SetActive(true);
    m_core = core;
    // Kept as a weak pointer so that the button does not prolong the device's life. A null device
    // gives an empty pointer, which the other methods treat like an expired one.
    m_deviceCore = deviceCore != nullptr ? deviceCore->weak_from_this() : std::weak_ptr<DeviceData>();
    m_hintPlane = hintPlane;
    LookUp();
    SkillData* skill = deviceCore != nullptr ? deviceCore->Skill() : nullptr;
    if (skill != nullptr) {
        // The text is prepared here with the energy cost filled in and stays fixed until the next
        // Show; OnPress passes it to the hint pane.
        m_textContent = hud::FormatFirst(ui::Localization::Get(skill->description), std::to_string(skill->energyCost()));
        gameObject()->SetName(std::to_string(skill->templateId));
    } else {
        m_textContent.clear();
    }
    ui::UIEventListener* listener = ui::UIEventListener::Get(gameObject());
    // A tap can raise both events, and both can lead to Fire. The handlers capture the bare this
    // pointer, while Hide drops the press handler and empties the members that OnClick tests.
    listener->onClick = [this](engine::GameObject* go) { OnClick(go); };
    listener->onPress = [this](engine::GameObject* go, bool pressed) { OnPress(go, pressed); };
    if (deviceCore != nullptr && deviceCore->icon.has_value() && m_iconTexture) {
        // Each load carries its own number. If a first load has token 1 and a second Show raises
        // m_iconToken to 2, the first load's check compares 2 with 1 and fails, so a late icon
        // cannot replace the newer one. The Ref also covers a button destroyed in the meantime.
        const std::uint64_t token = ++m_iconToken;
        engine::Ref<SkillPlane> self(this);
        hud::LoadTexture(
            hud::FormatFirst(IconPathForamt, *deviceCore->icon), m_iconTexture.get(),
            [self, token] { return self && self->m_iconToken == token; },
            [self] {
                if (self) {
                    self->m_iconSet = true;
                }
            });
    }
    // A fade left from the previous binding would go on writing the alpha and then hide the badge,
    // so it ends before the badge is set up again.
    m_newTween.Kill();
    if (deviceCore != nullptr && deviceCore->neverUsed && m_newObj) {
        // Cleared as soon as the badge goes up, so showing the same device again takes the other
        // branch and hides the badge.
        deviceCore->neverUsed = false;
        engine::GameObject* badge = m_newObj.get();
        badge->SetActive(true);
        if (ui::TweenAlpha* fade = ui::UITweener::Begin<ui::TweenAlpha>(badge, 1.0f)) {
            fade->SetValue(1.0f);
            fade->from = 1.0f;
            fade->to = 0.0f;
            fade->delay = 2.0f;
            // Applies the starting value at once, so the badge is opaque during the delay instead
            // of keeping the alpha of an earlier fade.
            fade->Sample(0.0f, false);
        }
        engine::Ref<MaterialAlpha> alpha = m_newAlpha;
        if (MaterialAlpha* m = alpha.get()) {
            m->Alpha = 1.0f;
        }
        engine::Ref<engine::GameObject> badgeRef(badge);
        // Fades the MaterialAlpha from 1 to 0 with the same numbers as the TweenAlpha above, and
        // its end callback switches the badge off. The callbacks hold Refs and test them, because
        // the badge may be destroyed before the tween ends.
        m_newTween = tween::DOFloat(
            1.0f, 0.0f, 1.0f,
            [alpha](float v) {
                if (MaterialAlpha* m = alpha.get()) {
                    m->Alpha = v;
                }
            },
            [badgeRef] { hud::ShowIf(badgeRef.get(), false); }, 2.0f);
    } else {
        hud::ShowIf(m_newObj.get(), false);
    }
    Refresh();
}

void SkillPlane::Hide() {
    VOR_HOOK(&SkillPlane::Hide, this);
    Note("Hide");
    // The bindings are dropped first; from here on the handlers and onSpecial find no ship or
    // device and return early.
    m_deviceCore.reset();
    m_core = nullptr;
    ++m_iconToken;
    hud::ShowIf(m_darkObj.get(), false);
    SetGray(false);
    if (ui::UILabel* amount = m_amountLabel.get()) {
        amount->color = m_amountColor;
    }
    // Set directly instead of through EnterState because the lines around it already restore the
    // Normal look. State and widgets must agree here, or the next Refresh would see no change and
    // leave the wrong look up.
    m_skillState = SkillState::Normal;
    m_timer = 0.0f;
    m_clicked = false;
    hud::SetTextIf(m_timeLabel.get(), "");
    hud::SetTextIf(m_stateLabel.get(), "");
    if (ui::UIEventListener* listener = gameObject()->GetComponent<ui::UIEventListener>()) {
        listener->onPress = nullptr;
    }
    gameObject()->SetActive(false);
}

void SkillPlane::Dispose() {
    // Hide runs first so that the bindings and the pending icon load are dropped before the object
    // is destroyed.
    VOR_HOOK(&SkillPlane::Dispose, this);
    Hide();
    Note("Dispose");
    engine::Object::Destroy(gameObject());
}

void SkillPlane::Update() {
    VOR_HOOK(&SkillPlane::Update, this);
    Refresh();
}

void SkillPlane::EnterState(SkillState state) {
    VOR_HOOK(&SkillPlane::EnterState, this, state);
    // Stored before the widgets are touched, so Refresh sees no difference on its next pass and
    // does not repeat the entry work.
    m_skillState = state;
    const FightRuntimes::Texts& texts = FightRuntimes::Text();
    switch (state) {
    case SkillState::Freeze:
        hud::SetTextIf(m_timeLabel.get(), "");
        hud::SetTextIf(m_stateLabel.get(), texts.Freeze_Tactic);
        hud::ShowIf(m_darkObj.get(), true);
        break;
    case SkillState::Normal:
        hud::ShowIf(m_darkObj.get(), false);
        hud::SetTextIf(m_timeLabel.get(), "");
        hud::SetTextIf(m_stateLabel.get(), "");
        SetGray(false);
        break;
    case SkillState::Cooling:
        // The time label is left alone here because Refresh writes the countdown right after this
        // call and on each later pass.
        hud::SetTextIf(m_stateLabel.get(), "");
        hud::ShowIf(m_darkObj.get(), true);
        break;
    case SkillState::Rigidity:
        hud::SetTextIf(m_timeLabel.get(), "");
        hud::SetTextIf(m_stateLabel.get(), "");
        hud::ShowIf(m_darkObj.get(), true);
        break;
    case SkillState::NoAvail:
        hud::SetTextIf(m_timeLabel.get(), "");
        hud::SetTextIf(m_stateLabel.get(), "");
        hud::ShowIf(m_darkObj.get(), false);
        SetGray(true);
        if (ui::UILabel* amount = m_amountLabel.get()) {
            amount->color = kGrayAmount;
        }
        break;
    case SkillState::NoEnergy:
        hud::ShowIf(m_darkObj.get(), true);
        hud::SetTextIf(m_timeLabel.get(), "");
        hud::SetTextIf(m_stateLabel.get(), texts.Tactic_NotEnoughEnergy);
        break;
    }
    // The line is built only if something receives it. A device that is gone or has no skill is
    // written as 0.
    if (ui::ScreenLog::HasSink()) {
        const std::shared_ptr<DeviceData> device = m_deviceCore.lock();
        std::string line =
            std::to_string(device != nullptr && device->Skill() != nullptr ? device->Skill()->templateId : 0);
        line += ' ';
        line += StateName(state);
        hud::ScreenLine("SkillPlane", line);
    }
}

// Odd frames only; the state's entry actions run once per change.
void SkillPlane::Refresh() {
    VOR_HOOK(&SkillPlane::Refresh, this);
    if (Optimize::per2Frame()) {
        return;
    }
    Core* core = m_core.get();
    const std::shared_ptr<DeviceData> device = core != nullptr ? m_deviceCore.lock() : nullptr;
    // A null device also covers a missing ship, since the lock above is tried only with a ship;
    // that is why core can be used in the second test. The overlay goes up, but m_skillState keeps
    // its value.
    if (device == nullptr || core->IsDead()) {
        hud::ShowIf(m_darkObj.get(), true);
        return;
    }
    hud::SetNumberIf(m_amountLabel.get(), device->surplus());
    const vor::Properties* props = core->Properties();
    SkillState state = SkillState::Normal;
    // The tests run from strongest to weakest. A frozen ship shows Freeze even if the device could
    // be used, and energy matters only for a usable device: canUse true with too little energy
    // gives NoEnergy, not Cooling.
    if (props != nullptr && (props->isFreezeTactic || props->isFreezeWeapon)) {
        state = SkillState::Freeze;
    } else if (device->canUse()) {
        state = core->CanEnergy(device.get()) ? SkillState::Normal : SkillState::NoEnergy;
    } else if (device->checkUseage() && device->isCooling()) {
        state = SkillState::Cooling;
    } else if (device->checkUseage() && device->isRigidity()) {
        state = SkillState::Rigidity;
    } else {
        // Left for a device that cannot be used and either fails checkUseage or is neither cooling
        // nor stiff.
        state = SkillState::NoAvail;
    }
    if (state != m_skillState) {
        EnterState(state);
    }
    // Runs on each pass, not only on entry, so that the number counts down; 2.1 seconds left shows
    // 3.
    if (state == SkillState::Cooling) {
        hud::SetNumberIf(m_timeLabel.get(), engine::Mathf::CeilToInt(device->currentCoolDownTimer()));
    }
    hud::ButtonTick(m_timer, m_clicked, m_autoObj.get(), *core);
}

void SkillPlane::LateUpdate() {
    VOR_HOOK(&SkillPlane::LateUpdate, this);
    Core* core = m_core.get();
    // The button switches itself off once its ship is gone or dead, and the change of activity
    // leads to OnDisable, which ends the subscription.
    if (gameObject()->activeSelf() && (core == nullptr || core->IsDead())) {
        gameObject()->SetActive(false);
        return;
    }
    engine::GameObject* cancel = m_cancelObj.get();
    ui::TweenScale* scale = m_cancelScale.get();
    // The cancel target reacts only while a press is held and the target is visible. An enabled
    // tween is still running, and a new direction waits until it has finished.
    if (!m_isPress || cancel == nullptr || !cancel->activeSelf() || scale == nullptr || scale->enabled()) {
        return;
    }
    const bool over = ui::UICamera::hoveredObject() == cancel ||
                      hud::TouchHit(engine::LayerMask::GetMask({"UI"})) == cancel;
    // Play is called only when the pointer enters or leaves the target; calling it each frame
    // would keep restarting the tween. Entering plays it forward, leaving plays it back.
    if (over != m_cacheScale) {
        m_cacheScale = over;
        scale->Play(over);
    }
}

// Tells whether the device is aimed by dragging, which makes the release in OnPress decide the
// cast. Without a device or skill the answer is false.
bool SkillPlane::IsFreeAim() const {
    VOR_HOOK(&SkillPlane::IsFreeAim, this);
    const std::shared_ptr<DeviceData> device = m_deviceCore.lock();
    const SkillData* skill = device != nullptr ? device->Skill() : nullptr;
    if (skill == nullptr) {
        return false;
    }
    const TacticalLaunchType t = skill->tacticalLaunchType();
    return t == TacticalLaunchType::FreeRingNone || t == TacticalLaunchType::FreeSpecificRange ||
           t == TacticalLaunchType::SpecificDir;
}

// Shows the ship's own notice for a tap it cannot obey. The caller must pass a ship that is not
// null; a missing hint pane or property set only drops the message.
void SkillPlane::WarCry(Core* core) {
    VOR_HOOK(&SkillPlane::WarCry, this, core);
    HintPlane* hint = m_hintPlane.get();
    if (hint != nullptr && core->Properties() != nullptr) {
        hint->SetClickFadeIn(true, ui::Localization::Get(core->Properties()->warCryTips));
    }
}

void SkillPlane::OnClick(engine::GameObject* go) {
    VOR_HOOK(&SkillPlane::OnClick, this, go);
    const std::shared_ptr<DeviceData> device = m_deviceCore.lock();
    if (m_core.get() == nullptr || device == nullptr || !device->canUse()) {
        return;
    }
    // A free-aim button on the "Guild" layer leaves the cast to the release in OnPress, which also
    // knows the cancel target.
    if (IsFreeAim() && gameObject()->layer() == engine::LayerMask::NameToLayer("Guild")) {
        return;
    }
    Fire();
}

void SkillPlane::OnPress(engine::GameObject* go, bool pressed) {
    VOR_HOOK(&SkillPlane::OnPress, this, go, pressed);
    // Recorded before the early returns, so a release always ends the cancel target's hover check
    // in LateUpdate.
    m_isPress = pressed;
    Core* core = m_core.get();
    const std::shared_ptr<DeviceData> device = m_deviceCore.lock();
    if (core != nullptr && device != nullptr && device->canUse()) {
        if (core->Switch() != nullptr && !core->Switch()->opertateSwitch) {
            return;
        }
        if (!core->CanControl()) {
            WarCry(core);
            return;
        }
        // Called for press and release alike, with the flag telling them apart, so that the aiming
        // hint can follow both.
        if (!core->LimitAction() && core->GM() != nullptr) {
            core->GM()->HintSkill(pressed, core, device.get());
        }
        const int guild = engine::LayerMask::NameToLayer("Guild");
        if (IsFreeAim()) {
            if (pressed) {
                hud::ShowIf(m_cancelObj.get(), true);
            } else {
                engine::GameObject* cancel = m_cancelObj.get();
                engine::RaycastHit hit;
                const bool hasHit = engine::Physics::Raycast(ui::UICamera::currentRay(), hit,
                                                             std::numeric_limits<float>::infinity(),
                                                             engine::LayerMask::GetMask({"UI"}));
                engine::GameObject* hitGo = hasHit && hit.collider ? hit.collider->gameObject() : nullptr;
                bool fire = false;
                if (hasHit) {
                    // A release on the cancel target or on an object of the "Guild" layer gives
                    // the cast up; another hit lets it through. If the ray hits nothing, the
                    // hovered object is judged by the same rule.
                    fire = hitGo != cancel && (hitGo == nullptr || hitGo->layer() != guild);
                } else {
                    engine::GameObject* hovered = ui::UICamera::hoveredObject();
                    fire = hovered != cancel && (hovered == nullptr || hovered->layer() != guild);
                }
                // Cast while the cancel target is still up, so a release on it is seen.
                hud::ShowIf(cancel, false);
                if (fire) {
                    Fire();
                }
                // The ship is read again because the cast may have removed it. The aiming hint is
                // reset after a cancelled release too.
                if (Core* alive = m_core.get(); alive != nullptr && alive->Hint() != nullptr) {
                    alive->Hint()->ResetFreeTactial();
                }
            }
        } else if (!pressed) {
            // Other devices are cast only if the finger is lifted over this button, so sliding off
            // it gives up the cast.
            if (hud::TouchHit(engine::LayerMask::GetMask({"UI", "Guild"})) == gameObject()) {
                Fire();
            }
        }
    }
    // Also reached when the device cannot be used, so holding a cooling or empty button still
    // shows its description.
    if (HintPlane* hint = m_hintPlane.get()) {
        hint->SetPressFadeIn(pressed, m_textContent);
    }
}

void SkillPlane::Fire() {
    VOR_HOOK(&SkillPlane::Fire, this);
    Core* core = m_core.get();
    if (core == nullptr || (core->Switch() != nullptr && !core->Switch()->opertateSwitch)) {
        return;
    }
    if (!core->CanControl()) {
        WarCry(core);
        return;
    }
    // Held for the call: the release may end the battle and free the ship's record.
    const std::shared_ptr<DeviceData> device = m_deviceCore.lock();
    if (!m_clicked && core->GM() != nullptr && device != nullptr) {
        core->GM()->ReleaseSkill(core, device.get());
        // The shared pointer above keeps the device itself alive, so expired() is true here only
        // if m_deviceCore was emptied during the call, as Hide does. The sound depends on the
        // cool-down having begun, so a request that had no such effect stays silent.
        if (!m_deviceCore.expired() && device->isCooling()) {
            BattleHost::Play(BattleHost::Instance().PlayRealseDrone);
        }
    }
    // Set even when nothing was released, so a following click event of the same touch is ignored
    // as well.
    m_clicked = true;
}

void SkillPlane::onSpecial(std::int64_t uid, Core* core) {
    VOR_HOOK(&SkillPlane::onSpecial, this, uid, core);
    Core* mine = m_core.get();
    const std::shared_ptr<DeviceData> device = m_deviceCore.lock();
    // The event goes to every subscribed button, so each one picks out its own by ship and by the
    // skill's unique id.
    if (mine == nullptr || core != mine || mine->IsDead() || device == nullptr || device->Skill() == nullptr ||
        device->Skill()->uniqueId != uid || !m_cdRefreshObj) {
        return;
    }
    hud::ShowIf(m_cdRefreshObj.get(), true);
    // Restarts the second of display: a repeat 0.6 seconds after the first keeps the effect up
    // until 1.6, where the old call would have hidden it at 1.0.
    m_flash.Kill();
    engine::Ref<engine::GameObject> effect = m_cdRefreshObj;
    m_flash = tween::DOVirtual::DelayedCall(1.0f, [effect] { hud::ShowIf(effect.get(), false); });
}

} // namespace vor
