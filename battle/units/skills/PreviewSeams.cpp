/*
 * Fills the staged records of a device show and keeps each staged ship's hit-point bar current.
 * The constructor creates every record, so scripts can set models, counts and positions on them;
 * Build then copies the shared model names and the enemy hit points into the individual ships.
 * Script values for models or enemy hit points must therefore be set before Build runs.
 */
#include "battle/units/skills/PreviewSeams.h"

#include "battle/units/ships/Core.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {
constexpr std::int32_t kStagedSubType = 6;
constexpr std::int32_t kStandByHp = 1000000;

// Current hit points are set together with the maximum, so a record starts at full strength;
// enemies are made with 0 and stay there until Build reaches them.
std::shared_ptr<SpaceshipData> Staged(const char* tag, std::int32_t hp) {
    auto d = std::make_shared<SpaceshipData>();
    d->subType = kStagedSubType;
    d->objectTag = tag;
    d->maxHp = hp;
    d->SetCurHp(hp);
    return d;
}

bool Slot(std::int32_t index) {
    return index >= 0 && index < 3;
}
} // namespace

DeviceShowOff::DeviceShowOff()
    : player(Staged("Client", kStandByHp)), playerSkill(std::make_shared<SkillData>()),
      uav(std::make_shared<UavData>()) {
    player->name.clear();
    player->maxMoveSpeed = 56;
    player->roteSpeed = 30;
    player->propulsion = 3000;
    player->mass = 4000;
    for (std::size_t i = 0; i < 3; ++i) {
        enemies[i] = Staged("Rivalry", 0);
        friends[i] = Staged("Friend", kStandByHp);
        enemySkills[i] = std::make_shared<SkillData>();
    }
}

void DeviceShowOff::Build() {
    VOR_HOOK(&DeviceShowOff::Build, this);
    if (player != nullptr) {
        player->model = playerModel;
    }
    // A count of 5 fills three slots, and zero or a negative count fills none. Enemies past the
    // count keep 0 hit points and get no model here.
    for (std::int32_t i = 0; i < std::min(enemyValideCount, 3); ++i) {
        if (SpaceshipData* e = enemies[static_cast<std::size_t>(i)].get()) {
            e->model = enemyModel;
            e->maxHp = enemyMaxHp;
            e->SetCurHp(enemyMaxHp);
        }
    }
    for (std::int32_t i = 0; i < std::min(friendValideCount, 3); ++i) {
        if (SpaceshipData* f = friends[static_cast<std::size_t>(i)].get()) {
            f->model = friendModel;
        }
    }
}

void DeviceShowOff::SetEnemyPosition(std::int32_t index, engine::Vector3 pos) {
    VOR_HOOK(&DeviceShowOff::SetEnemyPosition, this, index, pos);
    if (Slot(index) && enemies[static_cast<std::size_t>(index)] != nullptr) {
        enemies[static_cast<std::size_t>(index)]->position = pos;
    }
}

void DeviceShowOff::SetFriendPosition(std::int32_t index, engine::Vector3 pos) {
    VOR_HOOK(&DeviceShowOff::SetFriendPosition, this, index, pos);
    if (Slot(index) && friends[static_cast<std::size_t>(index)] != nullptr) {
        friends[static_cast<std::size_t>(index)]->position = pos;
    }
}

SkillData* DeviceShowOff::GetEnemySkill(std::int32_t index) const {
    VOR_HOOK(&DeviceShowOff::GetEnemySkill, this, index);
    return Slot(index) ? enemySkills[static_cast<std::size_t>(index)].get() : nullptr;
}

DeviceShowHUD::DeviceShowHUD(Core* ship, engine::Material* material) : hpMaterial(material), core(ship) {}

void DeviceShowHUD::Update() {
    VOR_HOOK(&DeviceShowHUD::Update, this);
    ++updates;
    const Core* ship = core.get();
    if (ship == nullptr) {
        return;
    }
    // The cached fraction spares the material a write: a drop from 1.0 to 0.75 is written once,
    // and later calls at 0.75 return early.
    const float fraction = ship->HpPercent();
    if (fraction == cacheHp) {
        return;
    }
    cacheHp = fraction;
    if (engine::Material* bar = hpMaterial.get()) {
        bar->SetFloat("_Amount", fraction);
    }
}

} // namespace vor
