#pragma once
// The device demonstration outside battle: the player's ship uses the shown skill on up to
// three enemy ships, with up to three friends and, for drone devices, a drone, with the real
// units and skill objects but no battle. Driven from the scripts.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/rules/FightResourceFactory.h"
#include "battle/units/skills/PreviewSeams.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Component.h"

namespace vor {

class BaseCore;
class Core;
class UAVCore;

class PreviewManager : public engine::MonoBehaviour {
public:
    struct loader {
        std::string name;
        FightResourceType type = FightResourceType::Effect;
        std::int32_t count = 0; // instances to keep ready, 1 to 4
    };
    static constexpr std::int32_t MaxCached = 4;
    static constexpr float BattleField = 10000.0f;

    PreviewManager();
    ~PreviewManager() override;

    DeviceShowOff* GetShowInfo() { return m_deviceShow.get(); }
    float Process() const;
    void PreLoad();
    void Ready();
    void PlaySelf(std::int32_t subType);
    void PlayOther();
    void Stop();
    void Clear();
    void Reset();
    void Dispose();

    const std::vector<loader>& LoaderQueue() const { return m_loaderQueue; }
    const std::vector<engine::Ref<Core>>& Enemies() const { return m_enemyList; }
    Core* Player() const { return m_playerCore.get(); }
    const std::vector<std::unique_ptr<DeviceShowHUD>>& Huds() const { return m_deviceShowHudList; }

    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::GameObject> playerHp;
    engine::Ref<engine::GameObject> enemyHp;
    engine::Ref<engine::GameObject> friendHp;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void QueueEffects(const SkillData& skill);
    void QueueEffect(std::string_view name);
    // Loads the ship's model as a plain copy; `placed` gets the built ship when it arrives.
    void LoadShip(const std::shared_ptr<SpaceshipData>& data, std::string_view tag, std::function<void(Core*)> placed);
    Core* BuildShip(engine::GameObject* go, const std::shared_ptr<SpaceshipData>& data, std::string_view tag);
    // Loads the drone model; `arrived` gets it (or nullptr) while this run of the show lasts.
    void LoadDrone(std::function<void(engine::GameObject*)> arrived);
    UAVCore* BuildDrone(engine::GameObject* go, Core* owner, std::string_view tag);
    void OnOwnDrone(engine::GameObject* go);
    void OnEnemyDrone(engine::GameObject* go);
    void AddHud(Core* ship, const engine::Ref<engine::GameObject>& bar);
    void ReleaseSkill(Core* ship, SkillData* skill, BaseCore* target, engine::Vector3 point, bool usePoint);
    void ShowShell(bool shown);

    std::int32_t m_currentWorkingTaskCounter = 0;
    std::int32_t m_maxWorkingTaskCount = 0;
    std::vector<loader> m_loaderQueue;
    std::int32_t m_loadingCount = 0;
    engine::Ref<Core> m_playerCore;
    std::vector<engine::Ref<Core>> m_enemyList;
    std::vector<engine::Ref<Core>> m_friendList;
    engine::Vector3 m_originPlayerPos;
    engine::Vector3 m_targetPlayerPos;
    engine::Ref<engine::Transform> m_trans;
    engine::Ref<UAVCore> m_uavCore;
    std::vector<engine::Ref<UAVCore>> m_uavList;
    std::unique_ptr<DeviceShowOff> m_deviceShow;
    std::vector<std::unique_ptr<DeviceShowHUD>> m_deviceShowHudList;
    std::vector<engine::Ref<engine::GameObject>> m_hudObjects;
    std::uint32_t m_run = 0; // bumped by PreLoad and Dispose so late arrivals of an older show are dropped
    float m_loadWait = -1.0f; // the load routine's start delay; < 0 when not running
};

// A ship model in the battle screen's ship panels whose part objects mark destroyed parts.
class previewData {
public:
    void Build(engine::GameObject* model, engine::Transform* parent);
    void Update(const SpaceshipData* ship);
    void Active(bool state);
    void Dispose();

    engine::Ref<engine::GameObject> shipObject;
    engine::Ref<engine::GameObject> bowObject;
    engine::Ref<engine::GameObject> poopObject;
    engine::Ref<engine::GameObject> leftWingObject;
    engine::Ref<engine::GameObject> rightWingObject;
};

// Holds two ship references; no behaviour.
class PreviewSkillManager {
public:
    engine::Ref<Core> player;
    engine::Ref<Core> enemy;
};

} // namespace vor
