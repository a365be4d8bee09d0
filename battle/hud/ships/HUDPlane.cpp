/*
 * Drives two kinds of display that follow objects in the battle. HUDPlane binds to a ship, shows
 * its health, shield, warnings and commands, and listens for the ship's changes. Its methods are
 * separate steps: SetContent binds, UpdateValide decides visibility, UpdatePosition places, and
 * UpdateContent and UpdateMessage refresh what is shown. SpecialPlane is simpler and places a
 * sprite over a target in its own LateUpdate. Both project a world point through the main camera
 * and back through the interface camera at depth 0.
 */
#include "battle/hud/ships/HUDPlane.h"

#include "battle/core/GameProxy.h"
#include "battle/hud/widgets/HudWidgets.h"
#include "battle/hud/widgets/ScreenFind.h"
#include "battle/rules/CharacterData.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/Optimize.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/AIController.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/ShipExtensions.h"
#include "core/util/GameObjectExtensions.h"
#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UITextureWidgets.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"

namespace vor {

namespace {

engine::GameObject* Direct(engine::GameObject* parent, std::string_view name) {
    // A null parent gives null, so lookups can be chained, as with Label_tips under TalentTips.
    return parent != nullptr ? Common::GameObjectExtensions::FindChild(parent, name, false) : nullptr;
}

} // namespace

HUDPlane::~HUDPlane() {
    // The pulse and the ship's listener both hold a bare pointer to this display, so both must be
    // cut before it goes.
    m_pulse.Kill();
    Unbind();
}

// The ship must not keep a display that is gone, nor call it on a change.
void HUDPlane::Unbind() {
    VOR_HOOK(&HUDPlane::Unbind, this);
    if (Core* core = m_core.get()) {
        // An id of 0 means that no listener is registered.
        if (m_changedId != 0) {
            core->RemoveChanged(m_changedId);
        }
        // The ship's link is cleared only while it still points here, since another display may
        // have taken the ship over.
        if (core->hudplane == this) {
            core->SetHudPlane(nullptr);
        }
    }
    m_changedId = 0;
    m_core = nullptr;
}

void HUDPlane::LookUp(engine::GameObject* go) {
    VOR_HOOK(&HUDPlane::LookUp, this, go);
    engine::GameObject* hp = hud::Child(go, "Hp");
    // A part that is missing leaves its references null, and the later steps check for that.
    if (hp != nullptr) {
        m_hpSprite = hp->GetComponent<ui::UISprite>();
        m_hpTween = hp->GetComponent<ui::TweenAlpha>();
        m_hpSlider = hp->GetComponent<ui::UISlider>();
    }
    if (engine::GameObject* energy = hud::Child(go, "Energy")) {
        m_energySlider = energy->GetComponent<ui::UISlider>();
        m_energySprite = energy->GetComponent<ui::UISprite>();
    }
    m_warningLabel = hud::ChildOf<ui::UILabel>(go, "Text");
    m_specialMark = hud::Child(go, "Plane_SpecialMark");
    m_systemMark = hud::Child(go, "Plane_SystemMark");
    m_bubble = hud::Child(go, "Bubble");
    m_bubbleTemplate = hud::ChildOf<ui::UILabel>(m_bubble.get(), "Msg");
    if (ui::UILabel* msg = m_bubbleTemplate.get()) {
        // The message label is only a pattern: UpdateMessage copies it for each bubble, so it
        // stays hidden itself.
        msg->gameObject()->SetActive(false);
    }
    m_talentTips = Direct(go, "TalentTips");
    // Command texts are accepted only while this object is active, so it is switched on here and
    // hidden through its alpha instead.
    hud::ShowIf(m_talentTips.get(), true);
    if (engine::GameObject* tips = Direct(m_talentTips.get(), "Label_tips")) {
        m_commandLabel = tips->GetComponent<ui::UILabel>();
    }
    if (ui::UILabel* label = m_commandLabel.get()) {
        label->SetText("");
    }
    m_headTexture = hud::ChildOf<ui::UITexture>(m_talentTips.get(), "Texture");
    m_selfRegulation = Direct(go, "Label_SelfRegulation");
    m_talentEffects = Direct(m_talentTips.get(), "TalentTips_effects");
    m_harmUp = Direct(go, "HarmUp");
    m_pveTeam = Direct(go, "PVETeam");
    if (ui::UISprite* sprite = m_hpSprite.get()) {
        // Remembered so that UpdateContent can restore the usual bar once the ship's isOffCurative
        // flag clears.
        m_hpSpriteName = sprite->spriteName;
    }
    // A lacking part is logged and not fatal, and the rest of the display goes on working.
    if (!m_hpSlider || !m_energySlider || !m_talentTips || !m_commandLabel) {
        log::ErrorAt("HUDPlane.SetContent", "the display lacks Hp, Energy, TalentTips or its Label_tips");
    }
}

void HUDPlane::Fade(engine::GameObject* go, float duration, float from, float to) {
    VOR_HOOK(&HUDPlane::Fade, this, go, duration, from, to);
    if (ui::TweenAlpha* tween = ui::UITweener::Begin<ui::TweenAlpha>(go, duration)) {
        tween->from = from;
        tween->to = to;
        // Sampling at 0 applies the starting alpha at once instead of at the tween's first step.
        tween->Sample(0.0f, false);
    }
}

// May be called again for another ship. The lookups run once, while the binding, cameras, offset
// and marks are renewed on each call with a ship.
void HUDPlane::SetContent(engine::GameObject* go, Core* core, engine::Camera* uc) {
    VOR_HOOK(&HUDPlane::SetContent, this, go, core, uc);
    Note("SetContent", go, core, uc);
    m_go = go;
    m_curTrans = go != nullptr ? go->transform() : nullptr;
    if (!m_inited && go != nullptr) {
        m_inited = true;
        m_root = go->GetComponent<ui::UIWidget>();
        LookUp(go);
        if (ui::UILabel* label = m_warningLabel.get()) {
            // A fade from 0 to 0 hides the still empty label, and the first warning fades it in.
            Fade(label->gameObject(), 0.1f, 0.0f, 0.0f);
        }
        Fade(m_talentTips.get(), 0.1f, 0.0f, 0.0f);
    }
    m_show = true;
    // Must run before m_core changes, because Unbind removes the listener from the ship that
    // m_core still names.
    if (m_core.get() != core) {
        Unbind();
    }
    m_core = core;
    if (core == nullptr) {
        return;
    }
    // Binding the same ship again keeps its listener, so one change does not call OnChanged twice.
    if (m_changedId == 0) {
        m_changedId = core->AddChanged([this] { OnChanged(); });
    }
    m_uiCamera = uc;
    m_mainCamera = engine::Camera::main();
    m_mainCameraTrans = m_mainCamera ? m_mainCamera->transform() : nullptr;
    // The display floats above the ship by its height. A titan uses 0.6 of it: a height of 50
    // gives 30.
    float h = core->Bulk().y;
    if (core->IsTitan()) {
        h *= 0.6f;
    }
    m_offset = {0.0f, h, 0.0f};
    // Filled and placed at once, so the display does not carry the former ship's values or
    // position until the next update.
    UpdateContent();
    UpdatePosition();
    SwitchController* sw = core->Switch();
    if (sw != nullptr) {
        hud::ShowIf(m_specialMark.get(), sw->specialSwitch);
    }
    if (ShipExtensions::IsClient(core) && core->Data() != nullptr) {
        hud::ShowIf(m_systemMark.get(), core->Data()->isSystemShip);
    }
    if (ui::UISlider* energy = m_energySlider.get()) {
        hud::ShowIf(energy->gameObject(), core->Defense() != nullptr && !core->Defense()->IsEmpty());
    }
    if (core->ExistCaptain() && core->Data()->captain != nullptr && !core->Data()->captain->icon.empty() &&
        m_headTexture) {
        // The first callback answers false once the display is disposed or shows another ship. The
        // second notes that a texture was set, which Dispose later has to release.
        hud::LoadTexture(hud::FormatFirst(HeadFormat, core->Data()->captain->icon), m_headTexture.get(),
                         [this, alive = engine::Ref<Core>(core)] { return !m_disposed && m_core.get() == alive.get(); },
                         [this] { m_isSettingIcon = true; });
    }
    const BattleState state = GameProxy::Instance().getBattleState();
    // Marks the ships of other players on the own side in these two modes. The green background
    // replaces the plain one and its label.
    if ((state == BattleState::WOLF || state == BattleState::DUEL) && m_pveTeam && ShipExtensions::IsPlayer(core) &&
        !ShipExtensions::IsClient(core) && !ShipExtensions::IsEnemy(core)) {
        engine::GameObject* team = m_pveTeam.get();
        hud::ShowIf(team, true);
        hud::ShowIf(Direct(team, "bg"), false);
        hud::ShowIf(Direct(team, "Label"), false);
        hud::ShowIf(Direct(team, "bg_green"), true);
    }
}

void HUDPlane::OnChanged() {
    VOR_HOOK(&HUDPlane::OnChanged, this);
    // The ship is read through its reference on each call, so a change reported without a bound
    // ship does nothing.
    Core* core = m_core.get();
    if (core != nullptr && ShipExtensions::IsClient(core) && core->Switch() != nullptr) {
        hud::ShowIf(m_harmUp.get(), core->Switch()->specialAttackSwitch);
    }
}

// Gives true when the visibility was worked out, even if the result is hidden, and false when the
// ship cannot be shown or the frame is skipped.
bool HUDPlane::UpdateValide() {
    VOR_HOOK(&HUDPlane::UpdateValide, this);
    m_active = false;
    Core* core = m_core.get();
    engine::Transform* camTrans = m_mainCameraTrans.get();
    if (m_disposed || core == nullptr || core->IsDead() || camTrans == nullptr || !core->gameObject()->activeSelf()) {
        hud::SetAlphaIf(m_root.get(), 0.0f);
        return false;
    }
    SwitchController* sw = core->Switch();
    // On a skipped frame the alpha stays as the last validation left it, but m_active is already
    // false.
    if (sw != nullptr && sw->hudOptimizeSwitch && !Optimize::per2Frame()) {
        return false;
    }
    if (sw != nullptr) {
        hud::ShowIf(m_specialMark.get(), sw->specialSwitch);
    }
    if (Optimize::per5Frame() && core->AI() != nullptr) {
        hud::ShowIf(m_selfRegulation.get(), core->AI()->SelfDiscipline());
    }
    // The previous validation's direction: a new display stays invisible on its first frame.
    m_active = engine::Vector3::Dot(m_direction.normalized(), camTrans->forward()) > 0.0f;
    m_direction = core->transform()->position() - camTrans->position();
    // All conditions must hold: the ship's display switch, Show, some hpCell left and a direction
    // in front of the camera. A ship without a switch controller counts as switched on.
    const bool visible = (sw == nullptr || sw->hudSwitch) && m_show && core->Data() != nullptr &&
                         core->Data()->hpCell > 0 && m_active;
    // Hiding goes through the alpha and not the active flag, so the objects below keep their own
    // state.
    hud::SetAlphaIf(m_root.get(), visible ? 1.0f : 0.0f);
    return true;
}

void HUDPlane::UpdatePosition() {
    VOR_HOOK(&HUDPlane::UpdatePosition, this);
    ++m_updates;
    Core* core = m_core.get();
    engine::Camera* main = m_mainCamera.get();
    engine::Camera* ui = m_uiCamera.get();
    engine::Transform* self = m_curTrans.get();
    if (core == nullptr || main == nullptr || ui == nullptr || self == nullptr) {
        return;
    }
    // The ship's point is raised by the offset before projection, so the gap on screen shrinks
    // with distance as the ship does.
    const engine::Vector3 s = main->WorldToScreenPoint(core->transform()->position() + m_offset);
    const engine::Vector3 w = ui->ScreenToWorldPoint(s);
    const engine::Vector3 placed{w.x, w.y, 0.0f};
    // A point that is not a number hides the display for the frame instead of reaching it.
    if (!hud::Finite(placed)) {
        hud::SetAlphaIf(m_root.get(), 0.0f);
        return;
    }
    self->SetPosition(placed);
}

void HUDPlane::Line(std::string_view kind, std::string_view text) const {
    VOR_HOOK(&HUDPlane::Line, this, kind, text);
    Core* core = m_core.get();
    // A line reads as ship name, kind and text, with a question mark for the name when no ship is
    // bound.
    std::string what = core != nullptr ? core->gameObject()->name() : std::string("?");
    what += ' ';
    what += kind;
    what += ' ';
    what += text;
    hud::ScreenLine("HUDPlane", what);
}

// Handles three separate texts of the ship: a warning that stays until it changes, queued bubbles
// that float for a while, and the current command.
void HUDPlane::UpdateMessage() {
    VOR_HOOK(&HUDPlane::UpdateMessage, this);
    Core* core = m_core.get();
    MsgController* msg = core != nullptr ? core->Msg() : nullptr;
    if (msg == nullptr) {
        return;
    }
    const std::string& t = msg->PushWarning();
    ui::UILabel* warning = m_warningLabel.get();
    // While the label is inactive the new text is not recorded, so it still counts as a change
    // once the label is active again.
    if (t != m_warning && warning != nullptr && warning->gameObject()->activeSelf()) {
        // Only the step from no text to some text fades in. Going from one warning to another
        // swaps the words at full alpha.
        if (m_warning.empty()) {
            Fade(warning->gameObject(), 0.5f, 0.0f, 1.0f);
        }
        if (t.empty()) {
            Fade(warning->gameObject(), 0.3f, 1.0f, 0.0f);
        } else {
            Line("warning", t);
        }
        m_warning = t;
        warning->SetText(t);
    }
    const std::string b = msg->QueueWarning();
    if (!b.empty() && m_bubbleTemplate && m_bubble) {
        // Each message gets its own copy, so several can be on screen together, each destroyed 3
        // seconds after it was made.
        engine::GameObject* copy = engine::InstantiateClone(m_bubbleTemplate->gameObject(), m_bubble->transform());
        if (copy != nullptr) {
            copy->transform()->SetLocalPosition(engine::Vector3::zero());
            copy->transform()->SetLocalScale(engine::Vector3::one());
            // The copy comes from the hidden pattern, so it has to be switched on.
            copy->SetActive(true);
            if (ui::UILabel* label = copy->GetComponent<ui::UILabel>()) {
                label->SetText(b);
            }
            engine::Object::Destroy(copy, 3.0f);
            Line("bubble", b);
        }
    }
    const std::string& c = msg->CommandMsg();
    ui::UILabel* command = m_commandLabel.get();
    engine::GameObject* tips = m_talentTips.get();
    // Works like the warning, but the whole tips object fades and its effects are switched along
    // with it.
    if (c != m_command && command != nullptr && tips != nullptr && tips->activeSelf()) {
        if (m_command.empty()) {
            Fade(tips, 0.5f, 0.0f, 1.0f);
            hud::ShowIf(m_talentEffects.get(), true);
        }
        if (c.empty()) {
            Fade(tips, 0.3f, 1.0f, 0.0f);
            hud::ShowIf(m_talentEffects.get(), false);
        } else {
            Line("command", c);
        }
        m_command = c;
        command->SetText(c);
    }
}

// One beat of the shield pulse: the alpha rises by 1 from its start, four times.
void HUDPlane::Pulse(int loopsLeft, float start) {
    VOR_HOOK(&HUDPlane::Pulse, this, loopsLeft, start);
    if (loopsLeft <= 0) {
        return;
    }
    // The tween holds its own reference to the sprite, so a step that comes after the sprite is
    // gone does nothing.
    engine::Ref<ui::UISprite> fill = m_energySprite;
    // Each beat starts the next from its completion with one fewer left: 4, 3, 2, 1, and the call
    // with 0 ends the chain. From a start of 0.3 each beat runs from 0.3 to 1.3.
    m_pulse = tween::DOFloat(
        start, start + 1.0f, 1.0f,
        [fill](float a) {
            if (ui::UISprite* sprite = fill.get()) {
                sprite->SetAlpha(a);
            }
        },
        [this, loopsLeft, start] { Pulse(loopsLeft - 1, start); });
    m_pulse.SetEase(tween::Ease::Linear);
}

void HUDPlane::UpdateContent() {
    VOR_HOOK(&HUDPlane::UpdateContent, this);
    Core* core = m_core.get();
    if (core == nullptr) {
        return;
    }
    hud::SetValueIf(m_hpSlider.get(), core->HpPercent());
    // Acts only when the flag flips, so the sprite name and the blink are not set again on every
    // refresh.
    if (vor::Properties* props = core->Properties(); props != nullptr && props->isOffCurative != m_isOffCurative) {
        m_isOffCurative = props->isOffCurative;
        if (ui::UISprite* sprite = m_hpSprite.get()) {
            sprite->spriteName = m_isOffCurative ? m_offCurativeHpName : m_hpSpriteName;
        }
        if (ui::TweenAlpha* blink = m_hpTween.get()) {
            blink->SetEnabled(m_isOffCurative);
            if (m_isOffCurative) {
                blink->from = 0.7f;
            }
        }
    }
    DefenseController* defense = core->Defense();
    // A ship without a defense counts as an empty shield and takes the last branch below.
    const float life = defense != nullptr ? defense->LifePercent() : 0.0f;
    hud::SetValueIf(m_energySlider.get(), life);
    ui::UISprite* fill = m_energySprite.get();
    if (fill == nullptr) {
        return;
    }
    // An open shield is white, unless a pulse is still running and owns the alpha.
    if (defense != nullptr && defense->IsOpen()) {
        if (!m_pulse.IsActive()) {
            hud::SetColorIf(fill, engine::Color::white());
        }
    } else if (engine::Mathf::Approximately(life, 1.0f)) {
        // The flag lets the pulse start once per filling. Without it each refresh at full would
        // restart the four beats.
        if (!m_sliderFull) {
            Pulse(4, fill->alpha());
        }
        m_sliderFull = true;
    } else {
        // The pulse must stop before the colour is set, or its next step would overwrite the
        // alpha. Clearing the flag readies the pulse for the next time the shield is full.
        m_pulse.Kill();
        hud::SetColorIf(fill, m_sliderYan);
        m_sliderFull = false;
    }
}

void HUDPlane::Show(bool result) {
    VOR_HOOK(&HUDPlane::Show, this, result);
    Note("Show", result);
    // Takes effect at the next UpdateValide that gets as far as the alpha.
    m_show = result;
}

void HUDPlane::ChangeCamera(engine::Camera* cam) {
    VOR_HOOK(&HUDPlane::ChangeCamera, this, cam);
    Note("ChangeCamera", cam);
    m_mainCamera = cam;
}

void HUDPlane::Dispose() {
    VOR_HOOK(&HUDPlane::Dispose, this);
    if (m_disposed) {
        return;
    }
    // Set before anything else is released, so a second call, even one made from within this one,
    // returns at once.
    m_disposed = true;
    Note("Dispose");
    m_pulse.Kill();
    // The texture is released only if this display's own load had set one, and while the widget
    // still exists.
    if (m_isSettingIcon && m_headTexture) {
        hud::ReleaseTexture(m_headTexture.get());
        m_isSettingIcon = false;
    }
    if (engine::GameObject* go = m_go.get()) {
        engine::Object::Destroy(go);
    }
    m_go = nullptr;
    Unbind();
    // The owner is told last, when the pulse, the scene object and the link to the ship are
    // already gone.
    if (onDisposed) {
        onDisposed(this);
    }
}

// Has to come before SetContent: it clears the target and cameras, and it fetches the transform
// and sprite that LateUpdate works on.
void SpecialPlane::Initialize() {
    VOR_HOOK(&SpecialPlane::Initialize, this);
    Note("Initialize");
    m_target = nullptr;
    m_targetTrans = nullptr;
    m_uiCamera = nullptr;
    m_mainCamera = nullptr;
    m_mainCameraTrans = nullptr;
    m_curTrans = transform();
    m_uiSprite = gameObject()->GetComponent<ui::UISprite>();
}

void SpecialPlane::SetContent(engine::GameObject* obj, engine::Camera* uc, engine::Vector3 of) {
    VOR_HOOK(&SpecialPlane::SetContent, this, obj, uc, of);
    Note("SetContent", obj, uc, of);
    m_target = obj;
    // A null target leaves the transform empty, and LateUpdate then returns before placing
    // anything.
    m_targetTrans = obj != nullptr ? obj->transform() : nullptr;
    m_uiCamera = uc;
    m_offset = of;
    m_mainCamera = engine::Camera::main();
    m_mainCameraTrans = m_mainCamera ? m_mainCamera->transform() : nullptr;
}

void SpecialPlane::SetActive(bool state) {
    VOR_HOOK(&SpecialPlane::SetActive, this, state);
    Note("SetActive", state);
    hud::ShowIf(gameObject(), state);
}

void SpecialPlane::ChangeCamera(engine::Camera* cam) {
    VOR_HOOK(&SpecialPlane::ChangeCamera, this, cam);
    Note("ChangeCamera", cam);
    m_mainCamera = cam;
}

void SpecialPlane::Dispose() {
    VOR_HOOK(&SpecialPlane::Dispose, this);
    Note("Dispose");
    // Destroys the whole object and with it this component.
    engine::Object::Destroy(gameObject());
}

void SpecialPlane::LateUpdate() {
    VOR_HOOK(&SpecialPlane::LateUpdate, this);
    engine::Transform* camTrans = m_mainCameraTrans.get();
    engine::Transform* target = m_targetTrans.get();
    if (camTrans == nullptr || target == nullptr) {
        return;
    }
    // The offset is part of the tested point, so the mark is judged by where it would stand and
    // not by the target's centre.
    const engine::Vector3 p = target->position() + m_offset;
    m_direction = p - camTrans->position();
    engine::Camera* main = m_mainCamera.get();
    engine::Camera* ui = m_uiCamera.get();
    // Needs an active target, both cameras and a point not behind the camera. A point exactly at
    // right angles still passes, as the test is >= 0.
    if (m_target && m_target->activeSelf() &&
        engine::Vector3::Dot(m_direction.normalized(), camTrans->forward()) >= 0.0f && main != nullptr &&
        ui != nullptr) {
        const engine::Vector3 w = ui->ScreenToWorldPoint(main->WorldToScreenPoint(p));
        const engine::Vector3 placed{w.x, w.y, 0.0f};
        // A point that is not finite falls through to the hiding line below, like a failed test.
        if (hud::Finite(placed)) {
            hud::SetEnabledIf(m_uiSprite.get(), true);
            m_uiPosition = placed;
            if (engine::Transform* self = m_curTrans.get()) {
                self->SetPosition(placed);
            }
            return;
        }
    }
    // Only the sprite is disabled. The object stays active, so LateUpdate keeps running and can
    // show the mark again.
    hud::SetEnabledIf(m_uiSprite.get(), false);
}

} // namespace vor
