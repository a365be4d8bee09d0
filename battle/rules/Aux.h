#pragma once
// The battle aid assets of the scene: the template objects the visual aids clone and the ship
// colours (filled by the persistent battle root as its templates load), and the dressing of a
// spawned ship. The view installs its own; the neutral one dresses nothing and has no marker
// template.

#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Color.h"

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

    // Engine-trail and highlight colours of the three sides; neutral ships look like enemies.
    engine::Color playerEngineColor{1.0f, 0.9215686f, 0.01568628f, 1.0f};
    engine::Color enemyEngineColor{0.0f, 1.0f, 1.0f, 1.0f};
    engine::Color neutralEngineColor{0.0f, 1.0f, 1.0f, 1.0f};
    engine::Color playerHightlightColor{0.0f, 1.0f, 0.0f, 0.2f};
    engine::Color enemyHightlightColor{1.0f, 0.0f, 0.0f, 0.2f};
    engine::Color neutralHightlightColor{1.0f, 0.0f, 0.0f, 0.2f};

    // The templates, empty until the battle root's loads answer (the loaded object's name
    // after each).
    engine::Ref<engine::GameObject> InGamePlanePrefab;     // "InGamePlane"
    engine::Ref<engine::GameObject> OutGamePlanePrefab;    // "OutGamePlane"
    engine::Ref<engine::GameObject> RingWeaponPrefab;      // "WeaponRing"
    engine::Ref<engine::GameObject> RingWeaponPrefab_Foe;  // "WeaponRing_Foe"
    engine::Ref<engine::GameObject> LineHintPrefab;        // "LineHint"
    engine::Ref<engine::GameObject> LineHintPrefab_Foe;    // "LineHint_Foe"
    engine::Ref<engine::GameObject> SectorHintPrefab;      // "SectorHint"
    engine::Ref<engine::GameObject> SectorHintPrefab_Foe;  // "SectorHint_Foe"
    engine::Ref<engine::GameObject> RangeHintPrefab;       // "RangeHint"
    engine::Ref<engine::GameObject> RangeHintPrefab_Foe;   // "RangeHint_Foe"
    engine::Ref<engine::GameObject> TrailEnginePrefab;     // "TrailEngine"
    engine::Ref<engine::GameObject> DamagedEnginePrefab;   // "DamagedEngine"
    engine::Ref<engine::GameObject> SpecialTargetPrefab;   // "SpecialTarget"
    engine::Ref<engine::GameObject> ProtectedTargetPrefab; // "ProtectedTarget"
    engine::Ref<engine::GameObject> MissionLocationPrefab; // "TargetLocation"
    // The door of the augmented-reality entry, its set-up object and that object's shadow.
    engine::Ref<engine::GameObject> ARDoorPrefab;
    engine::Ref<engine::GameObject> ARSetupPrefab;
    engine::Ref<engine::GameObject> ARSetupShadowPrefab;
    engine::Ref<engine::GameObject> PointerHintPrefab; // "PointerHint"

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
