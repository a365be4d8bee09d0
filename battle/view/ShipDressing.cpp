#include "battle/view/ShipDressing.h"

#include "battle/core/FightRoot.h"
#include "battle/core/FightSetting.h"
#include "battle/core/TagUtility.h"
#include "battle/ships/Core.h"
#include "battle/ships/ShipViews.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TemplateSource.h"
#include "platform/hook/Hook.h"

namespace vor::Logic::Fight {

namespace {
constexpr std::string_view kFoe = "_Foe";
}

const engine::GameObject* ShipDressing::Clonable(const engine::Ref<engine::GameObject>& loaded,
                                                 const std::string& path) {
    if (!loaded) {
        return nullptr;
    }
    if (auto it = m_clonable.find(path); it != m_clonable.end() && it->second) {
        return it->second.get();
    }
    const engine::Template* original = engine::Resources::LoadTemplate(path);
    if (original == nullptr) {
        return nullptr;
    }
    engine::TemplateNode node = original->root();
    engine::MakeClonable(node);
    engine::GameObject* copy = engine::Object::Instantiate(engine::Template(std::move(node)),
                                                           FightRoot::Instance()->GetRootTransform());
    copy->SetActive(false);
    m_clonable.insert_or_assign(path, engine::Ref<engine::GameObject>(copy));
    return copy;
}

void ShipDressing::Dress(Core& core, Dressing what, std::string_view tag) {
    VOR_HOOK(&ShipDressing::Dress, this, core, what, tag);
    ::vor::HintController* hints = core.Hint();
    if (hints == nullptr || !FightRoot::HasInstance()) {
        return;
    }
    FightRoot& root = *FightRoot::Instance();
    const Aux& aux = root.GetAux();
    const FightSetting& s = root.Setting();
    const bool own = tag == TagUtility::Client;
    // The own template, or the foe variant loaded from the same path with "_Foe".
    const auto side = [&](const engine::Ref<engine::GameObject>& mine, const engine::Ref<engine::GameObject>& theirs,
                          const std::string& path) {
        return own ? Clonable(mine, path) : Clonable(theirs, path + std::string(kFoe));
    };
    switch (what) {
    case Dressing::WeaponHint:
        hints->SetWeaponHint(Clonable(aux.RingWeaponPrefab, s.weaponRingPrefabPath));
        break;
    case Dressing::LineHint:
        hints->SetLineTacticalHint(side(aux.LineHintPrefab, aux.LineHintPrefab_Foe, s.lineHintPrefabPath));
        break;
    case Dressing::SidesHint:
        hints->SetSidesTacticalHint(side(aux.SectorHintPrefab, aux.SectorHintPrefab_Foe, s.sectorHintPrefabPath));
        break;
    case Dressing::RangeHint:
        hints->SetRangeTacticalHint(Clonable(aux.RangeHintPrefab, s.rangeHintPrefabPath));
        break;
    case Dressing::RingHint:
        hints->SetRingTacticalHint(side(aux.RingWeaponPrefab, aux.RingWeaponPrefab_Foe, s.weaponRingPrefabPath));
        break;
    case Dressing::FullRingHint:
        hints->SetFullRingTacticalHint(side(aux.RingWeaponPrefab, aux.RingWeaponPrefab_Foe, s.weaponRingPrefabPath));
        break;
    case Dressing::FreeHint:
        hints->SetFreeTacticalHint(Clonable(aux.RingWeaponPrefab, s.weaponRingPrefabPath));
        break;
    case Dressing::PointerHint:
        hints->SetPointerTacticalHint(Clonable(aux.PointerHintPrefab, s.pointerHintPrefabPath));
        break;
    case Dressing::JumpObjectIn:
        hints->SetJumpObject(Clonable(aux.InGamePlanePrefab, s.inGamePlanePrefabPath));
        break;
    case Dressing::JumpObjectOut:
        hints->SetJumpObject(Clonable(aux.OutGamePlanePrefab, s.outGamePlanePrefabPath));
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
