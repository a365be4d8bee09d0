#include "battle/view/ShipDressing.h"

#include "battle/core/FightRoot.h"
#include "battle/core/TagUtility.h"
#include "battle/ships/Core.h"
#include "battle/ships/ShipViews.h"
#include "platform/hook/Hook.h"

namespace vor::Logic::Fight {

void ShipDressing::Dress(Core& core, Dressing what, std::string_view tag) {
    VOR_HOOK(&ShipDressing::Dress, this, core, what, tag);
    ::vor::HintController* hints = core.Hint();
    if (hints == nullptr || !FightRoot::HasInstance()) {
        return;
    }
    const Aux& aux = FightRoot::Instance()->GetAux();
    const bool own = tag == TagUtility::Client;
    // The own template or its foe variant.
    const auto side = [own](const engine::Ref<engine::GameObject>& mine, const engine::Ref<engine::GameObject>& theirs) {
        return own ? mine.get() : theirs.get();
    };
    switch (what) {
    case Dressing::WeaponHint:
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
        break;
    }
}

} // namespace vor::Logic::Fight
