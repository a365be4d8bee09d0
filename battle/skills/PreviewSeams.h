#pragma once
// What the skill preview needs of the hangar views (a layer above): the show's description
// the scripts fill, and the floating hit-point bar. Plain objects here; the views derive
// their own and draw.

#include <array>
#include <cstdint>
#include <memory>

#include "battle/core/SpaceshipData.h"
#include "battle/skills/SkillData.h"
#include "platform/engine/Material.h"
#include "platform/engine/Vector.h"

namespace vor {

class Core;

class DeviceShowOff {
public:
    std::shared_ptr<SpaceshipData> player = std::make_shared<SpaceshipData>();
    std::array<std::shared_ptr<SpaceshipData>, 3> enemies{};
    std::array<std::shared_ptr<SpaceshipData>, 3> friends{};
    std::array<std::shared_ptr<SkillData>, 3> enemySkills{};
    std::int32_t enemyValideCount = 0;
    std::int32_t friendValideCount = 0;
    std::int32_t enemySkillCount = 0;
    std::shared_ptr<SkillData> playerSkill;
    std::shared_ptr<UavData> uav = std::make_shared<UavData>();
    engine::Vector3 position;
    engine::Vector3 angle;
    float fov = 60.0f;
    float totalTime = 0.0f;
};

class DeviceShowHUD {
public:
    DeviceShowHUD(Core* ship, engine::Material* material) : m_ship(ship), m_material(material) {}
    virtual ~DeviceShowHUD() = default;
    // Refreshes the bar from the ship's hit points.
    virtual void Update() { ++updates; }
    Core* ship() const { return m_ship; }
    engine::Material* material() const { return m_material; }
    int updates = 0;

private:
    Core* m_ship;
    engine::Material* m_material;
};

} // namespace vor
