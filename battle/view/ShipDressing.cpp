#include "battle/view/ShipDressing.h"

#include "battle/core/FightRoot.h"
#include "battle/core/TagUtility.h"
#include "battle/ships/Core.h"
#include "battle/ships/ShipViews.h"
#include "platform/hook/Hook.h"

namespace vor::Logic::Fight {

const Aux* ShipDressing::Loaded() {
    return FightRoot::HasInstance() ? &FightRoot::Instance()->GetAux() : nullptr;
}

void ShipDressing::Dress(Core& core, Dressing what, std::string_view tag) {
    VOR_HOOK(&ShipDressing::Dress, this, core, what, tag);
    ::vor::HintController* hints = core.Hint();
    ::vor::HightlightController* highlight = core.Hightlight();
    const Aux* loaded = Loaded();
    if (hints == nullptr || loaded == nullptr) {
        return;
    }
    const Aux& aux = *loaded;
    const bool own = tag == TagUtility::Client;
    const bool foe = TagUtility::IsEnemy(tag);
    const auto pick = [own](const engine::Ref<engine::GameObject>& mine, const engine::Ref<engine::GameObject>& theirs) {
        return own ? mine.get() : theirs.get();
    };
    switch (what) {
    case Dressing::WeaponHint:
        hints->SetWeaponHint(aux.RingWeaponPrefab.get());
        break;
    case Dressing::LineHint:
        hints->SetLineTacticalHint(pick(aux.LineHintPrefab, aux.LineHintPrefab_Foe));
        break;
    case Dressing::SidesHint:
        hints->SetSidesTacticalHint(pick(aux.SectorHintPrefab, aux.SectorHintPrefab_Foe));
        break;
    case Dressing::RangeHint:
        hints->SetRangeTacticalHint(aux.RangeHintPrefab.get());
        break;
    case Dressing::RingHint:
        hints->SetRingTacticalHint(pick(aux.RingWeaponPrefab, aux.RingWeaponPrefab_Foe));
        break;
    case Dressing::FullRingHint:
        hints->SetFullRingTacticalHint(pick(aux.RingWeaponPrefab, aux.RingWeaponPrefab_Foe));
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
        if (highlight != nullptr) {
            highlight->SetColor(own   ? aux.playerHightlightColor
                                : foe ? aux.enemyHightlightColor
                                      : aux.neutralHightlightColor);
        }
        break;
    case Dressing::Trail:
    case Dressing::Damaged:
        break;
    }
}

} // namespace vor::Logic::Fight
