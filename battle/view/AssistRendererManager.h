#pragma once
// The battle-plane aids: the own and the foe deployment area, the battle grid, the default
// grid layout of a fleet and the formation memory (the string in which ships' places and
// headings inside an area are saved and restored), the selection rings, the sighting marker
// and line, and the skill warnings of enemy ships.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "battle/rules/IAssistRendererManager.h"
#include "core/time/Routine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class Core;
class DeviceData;
class ShipCore;

class AssistRendererManager : public IAssistRendererManager {
public:
    // The longest formation string read, from the other player or the preference store.
    static inline std::size_t MaxFormationLength = 16 * 1024;

    void InitAssist(AssisType type, engine::GameObject* go) override;

    void SetEmBattlePoint(engine::Vector3 point, engine::Vector3 rotate) override;
    void SetEmBattleFoePoint(engine::Vector3 point, engine::Vector3 rotate) override;
    void SetEmBattleActive(bool active) override;
    void SetEmBattleFoeActive(bool active) override;
    void SetBattleGirdActive(bool active) override;
    void BattleGird(float x, float z) override;
    void SetEmBattleScale(const CoreList& ships, float maxRadius) override;
    void SetEmBattleFoeScale(const CoreList& ships, float maxRadius) override;
    void SetEmBattleScale(std::int32_t x, std::int32_t z);
    engine::Vector3 CheckEmBattleBounds(engine::Vector3 point) override;

    void SetArmyPosition(engine::Vector3 point, engine::Vector3 rotate, const CoreList& ships,
                         float maxRadius) override;
    void SetArmyRotation(const CoreList& ships) override;
    void SetArmyPosition(float maxLength, const CoreList& ships);

    void SaveLocalArmyPosition(std::int32_t state, std::int32_t fleetId, const CoreList& ships) override;
    void SetLocalArmyPosition(std::int32_t state, std::int32_t fleetId, const CoreList& ships) override;
    std::string SaveNetArmyPosition(const CoreList& ships) override;
    void SetNetArmyPosition(bool isBlue, const std::string& positionValue, const CoreList& ships) override;

    void DisplayActiving(bool active, Core* core) override;
    void DisplaySighting(bool active, ShipCore* self, ShipCore* target) override;
    void SkillWarning(Core* core, DeviceData* deviceData) override;
    // Touch control's markers on the ship itself: its highlight, weapon hint and tactical hints.
    void SetFlashing(Core* core, bool on, bool red) override;
    void ShowWeaponHint(Core* core, bool show) override;
    void HideTacticalHints(Core* core) override;

    engine::GameObject* Assist(AssisType type) const { return m_objects[static_cast<std::size_t>(type)].get(); }
    // The preference key of a battle type and fleet.
    static std::string FormationKey(std::int32_t state, std::int32_t fleetId);

protected:
    void OnDestroy() override;

private:
    engine::GameObject* Get(AssisType type) const { return Assist(type); }
    void SetEmBattleScale(engine::GameObject* area, const CoreList& ships, float maxRadius);
    // The formation string of the ships in the frame of `area`.
    std::string BuildFormation(const engine::Transform& area, const CoreList& ships) const;
    // Checks the whole string, then places the ships; false (nothing moved) with one line
    // naming `operation` on any fault.
    bool ApplyFormation(const engine::Transform& area, std::string_view text, const CoreList& ships,
                        std::string_view operation);
    void activeSkillWaring(bool state, Core* core, DeviceData* deviceData);
    void HideSightingLine();

    Routine ActivingRoutine(bool active, engine::Ref<Core> core);
    Routine SightingRoutine(bool active, engine::Ref<ShipCore> self, engine::Ref<ShipCore> target);
    Routine WarningRoutine(engine::Ref<Core> core, std::weak_ptr<DeviceData> deviceData);

    std::array<engine::Ref<engine::GameObject>, kAssisTypeCount> m_objects;
    engine::Ref<engine::Transform> m_sightingLT;
    engine::Ref<engine::Transform> m_sightingBT;
    int m_activingRoutine = 0;
    int m_sightingRoutine = 0;
};

} // namespace vor
