/*
 * Applies the battle root's display settings to one ship, one kind of dressing per call. Dress
 * handles the trail and the damaged effect through the ship's engine and passes the hints and jump
 * objects to its hint controller, choosing some templates and colours by the side tag. Trail and
 * damaged effect need the template a loaded object was built from, whereas the hint controller
 * receives the object itself. DamagedEngineLook, placed on an effect, reports when that effect is
 * first enabled.
 */
#include "battle/view/ShipDressing.h"

#include "battle/rules/TagUtility.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/FightRoot.h"
#include "battle/units/ships/ShipViews.h"
#include "platform/engine/assets/TemplateSource.h"
#include "platform/hook/Hook.h"
#include "platform/ui/ScreenLog.h"

#include <cstdio>
#include <optional>

namespace vor::Logic::Fight {

namespace {

// The template a loaded display template was built from; none when it is missing or was not
// kept for copying.
std::optional<engine::Template> TemplateOf(const engine::Ref<engine::GameObject>& prefab) {
    const engine::GameObject* go = prefab.get();
    const auto* source = go != nullptr ? go->GetComponent<engine::TemplateSource>() : nullptr;
    if (source == nullptr) {
        return std::nullopt;
    }
    return engine::Template(source->node());
}

std::string ColorText(engine::Color c) {
    char text[64];
    // snprintf cuts the text at 63 characters and terminates it, so very large components cannot
    // overrun the buffer.
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f, %.2f)", c.r, c.g, c.b, c.a);
    return text;
}

void DressTrail(Core& core, const Aux& aux, std::string_view tag) {
    EngineController* engine = core.Engine();
    if (engine == nullptr) {
        return;
    }
    // Client is tested first, then the enemy tags; a tag that is neither takes the neutral colour.
    const engine::Color color = tag == TagUtility::Client  ? aux.playerEngineColor
                                : TagUtility::IsEnemy(tag) ? aux.enemyEngineColor
                                                           : aux.neutralEngineColor;
    // The optional has to live until SetTrail returns, because the engine is handed a pointer to
    // the template inside it.
    const std::optional<engine::Template> trail = TemplateOf(aux.TrailEnginePrefab);
    // The colour is kept even without a trail to show: the ship's drones take it.
    engine->SetTrail(trail ? &*trail : nullptr, color);
    // The line is built only when a trail template exists, the engine has at least one target and
    // a sink will receive the text.
    if (trail && !engine->Target_Engine().empty() && ui::ScreenLog::HasSink()) {
        ui::ScreenLog::Write("ShipDressing: " + core.gameObject()->name() + " engine trail on " + ColorText(color));
    }
}

void DressDamaged(Core& core, const Aux& aux) {
    EngineController* engine = core.Engine();
    const std::optional<engine::Template> damaged = TemplateOf(aux.DamagedEnginePrefab);
    // Unlike the trail, which passes its colour on without a template, a missing template here
    // leaves the engine untouched.
    if (engine == nullptr || !damaged) {
        return;
    }
    // The loop below reads the engine's effect list as it stands after this call, so the order
    // matters.
    engine->SetDamaged(&*damaged);
    for (const auto& effect : engine->EngineDamageds()) {
        // Empty entries are skipped and the loop ends at the first live effect, so one call adds
        // at most one reporter however many nozzles the ship has.
        if (engine::GameObject* go = effect.get()) {
            go->AddComponent<DamagedEngineLook>()->shipName = core.gameObject()->name();
            break;
        }
    }
}

} // namespace

void ShipDressing::Dress(Core& core, Dressing what, std::string_view tag) {
    VOR_HOOK(&ShipDressing::Dress, this, core, what, tag);
    // Tested before Instance(), so that dressing a ship without a battle root is a quiet no-op.
    if (!FightRoot::HasInstance()) {
        return;
    }
    const Aux& aux = FightRoot::Instance()->GetAux();
    // Trail and Damaged leave before the hint controller is asked for, so a ship without one still
    // gets them.
    if (what == Dressing::Trail) {
        DressTrail(core, aux, tag);
        return;
    }
    if (what == Dressing::Damaged) {
        DressDamaged(core, aux);
        return;
    }
    ::vor::HintController* hints = core.Hint();
    if (hints == nullptr) {
        return;
    }
    // Only the exact Client tag counts as own: a neutral ship gets the foe templates below,
    // although its highlight has a colour of its own.
    const bool own = tag == TagUtility::Client;
    // The own template or its foe variant.
    const auto side = [own](const engine::Ref<engine::GameObject>& mine, const engine::Ref<engine::GameObject>& theirs) {
        return own ? mine.get() : theirs.get();
    };
    switch (what) {
    case Dressing::WeaponHint:
        // No side is chosen here: the weapon, range, free and pointer hints and both jump objects
        // use the same template for every tag.
        hints->SetWeaponHint(aux.RingWeaponPrefab.get());
        break;
    case Dressing::LineHint:
        hints->SetLineTacticalHint(side(aux.LineHintPrefab, aux.LineHintPrefab_Foe));
        break;
    case Dressing::SidesHint:
        hints->SetSidesTacticalHint(side(aux.SectorHintPrefab, aux.SectorHintPrefab_Foe));
        break;
    case Dressing::RangeHint:
        hints->SetRangeTacticalHint(aux.RangeHintPrefab.get());
        break;
    case Dressing::RingHint:
        hints->SetRingTacticalHint(side(aux.RingWeaponPrefab, aux.RingWeaponPrefab_Foe));
        break;
    case Dressing::FullRingHint:
        // Shares its pair of templates with RingHint; only the setter differs.
        hints->SetFullRingTacticalHint(side(aux.RingWeaponPrefab, aux.RingWeaponPrefab_Foe));
        break;
    case Dressing::FreeHint:
        hints->SetFreeTacticalHint(aux.RingWeaponPrefab.get());
        break;
    case Dressing::PointerHint:
        hints->SetPointerTacticalHint(aux.PointerHintPrefab.get());
        break;
    case Dressing::JumpObjectIn:
        hints->SetJumpObject(aux.InGamePlanePrefab.get());
        break;
    case Dressing::JumpObjectOut:
        hints->SetJumpObject(aux.OutGamePlanePrefab.get());
        break;
    case Dressing::Highlight:
        if (::vor::HightlightController* highlight = core.Hightlight()) {
            highlight->SetColor(own                        ? aux.playerHightlightColor
                                : TagUtility::IsEnemy(tag) ? aux.enemyHightlightColor
                                                           : aux.neutralHightlightColor);
        }
        break;
    case Dressing::Trail:
    case Dressing::Damaged:
        break; // above: they need no hints
    }
}

void DamagedEngineLook::OnEnable() {
    VOR_HOOK(&DamagedEngineLook::OnEnable, this);
    if (m_told) {
        return;
    }
    // Set even when no sink is present, so a sink that appears later gets no line from this
    // effect.
    m_told = true;
    if (ui::ScreenLog::HasSink()) {
        ui::ScreenLog::Write("ShipDressing: " + shipName + " damaged engine on");
    }
}

} // namespace vor::Logic::Fight
