#pragma once
// The battle aid assets of the scene (hint and jump templates, highlight and trail colours,
// the mission-location marker) as the battle reaches them. The view installs its own; the
// neutral one dresses nothing and has no marker template.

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
