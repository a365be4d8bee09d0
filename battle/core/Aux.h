#pragma once
// The battle aid assets of the scene: the template objects the visual aids clone and the ship
// colours (filled by the persistent battle root as its templates load), and the dressing of a
// spawned ship. The view installs its own; the neutral one dresses nothing and has no marker
// template.

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"

#include <cstdint>
#include <string_view>

namespace vor {

class Core;
namespace engine {
class Template;
}

class Aux {
public:
    // One dressing step of a spawned ship, in the order the factory applies them.
    enum class Dressing : std::int32_t {
        WeaponHint,
        LineHint,
        SidesHint,
        RangeHint,
        RingHint,
        JumpObjectIn,
        JumpObjectOut,
        PointerHint,
        Highlight,
        FullRingHint,
        Trail,
        Damaged,
        FreeHint,
    };

    engine::Color playerHightlightColor;
    engine::Color playerEngineColor;
    engine::Color enemyHightlightColor;
    engine::Color enemyEngineColor;
    engine::Color neutralHightlightColor;
    engine::Color neutralEngineColor;

    engine::Ref<engine::GameObject> InGamePlanePrefab;
    engine::Ref<engine::GameObject> OutGamePlanePrefab;
    engine::Ref<engine::GameObject> RingWeaponPrefab;
    engine::Ref<engine::GameObject> RingWeaponPrefab_Foe;
    engine::Ref<engine::GameObject> LineHintPrefab;
    engine::Ref<engine::GameObject> LineHintPrefab_Foe;
    engine::Ref<engine::GameObject> SectorHintPrefab;
    engine::Ref<engine::GameObject> SectorHintPrefab_Foe;
    engine::Ref<engine::GameObject> RangeHintPrefab;
    engine::Ref<engine::GameObject> RangeHintPrefab_Foe;
    engine::Ref<engine::GameObject> PointerHintPrefab;
    engine::Ref<engine::GameObject> TrailEnginePrefab;
    engine::Ref<engine::GameObject> DamagedEnginePrefab;
    engine::Ref<engine::GameObject> SpecialTargetPrefab;
    engine::Ref<engine::GameObject> ProtectedTargetPrefab;
    engine::Ref<engine::GameObject> MissionLocationPrefab;

    virtual ~Aux() = default;
    // `tag` picks the asset set: own, foe or neutral.
    virtual void Dress(Core& core, Dressing what, std::string_view tag) { (void)core, (void)what, (void)tag; }
    // The template the objective markers are made from; none in the neutral set.
    virtual const engine::Template* MissionLocation() const { return nullptr; }

    static Aux& Instance();
    // nullptr restores the neutral set.
    static void Set(Aux* aux);
};

} // namespace vor
