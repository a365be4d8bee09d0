#pragma once
// The device preview's data: DeviceShowOff, the show the scripts fill (models, counts, times,
// camera values) and the preview stages, and DeviceShowHUD, the hit-point bar over one staged
// ship. Both are battle records the preview consumes, so they sit here beside it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "battle/rules/SkillData.h"
#include "battle/rules/SpaceshipData.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Vector.h"
#include "platform/engine/rendering/Material.h"

namespace vor {

class Core;

class DeviceShowOff {
public:
    DeviceShowOff();

    // The player's ship, three enemies and three friends: fresh records with the preview's
    // tags and hit points (the enemies get theirs from Build).
    std::shared_ptr<SpaceshipData> player;
    std::array<std::shared_ptr<SpaceshipData>, 3> enemies{};
    std::array<std::shared_ptr<SpaceshipData>, 3> friends{};
    std::array<std::shared_ptr<SkillData>, 3> enemySkills{};
    float totalTime = 0.0f;
    std::int32_t enemyMaxHp = 0;
    std::string enemyModel; // empty: none
    std::int32_t enemyValideCount = 0;
    std::int32_t enemySkillCount = 0;
    float enemyReleaseTime = 0.0f;
    std::string friendModel;
    std::int32_t friendValideCount = 0;
    engine::Vector3 position;
    float fov = 0.0f;
    engine::Vector3 angle;
    std::string playerModel;
    std::shared_ptr<SkillData> playerSkill;
    float playerReleaseTime = 0.0f;
    std::shared_ptr<UavData> uav;

    // Models and hit points into the records: at most three enemies and three friends,
    // whatever the counts say; the counts themselves stay.
    void Build();
    // Slots 0 to 2; other indexes are ignored (or answer none).
    void SetEnemyPosition(std::int32_t index, engine::Vector3 pos);
    void SetFriendPosition(std::int32_t index, engine::Vector3 pos);
    SkillData* GetEnemySkill(std::int32_t index) const;
};

class DeviceShowHUD {
public:
    DeviceShowHUD(Core* ship, engine::Material* material);
    virtual ~DeviceShowHUD() = default;

    engine::Ref<engine::GameObject> hp;
    engine::Ref<engine::Material> hpMaterial;
    engine::Ref<Core> core;
    float cacheHp = 0.0f;

    // Writes the ship's hit-point fraction into the bar's "_Amount" when it changed; nothing
    // once the ship is gone.
    virtual void Update();
    Core* ship() const { return core.get(); }
    engine::Material* material() const { return hpMaterial.get(); }
    // How often the preview refreshed the bar.
    int updates = 0;
};

namespace Logic {
using vor::DeviceShowHUD;
using vor::DeviceShowOff;
} // namespace Logic

} // namespace vor
