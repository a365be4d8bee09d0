#pragma once
// What the battle asks of the formation and marker display: the deployment areas, the grid,
// the fleet layout and its memory, the selection and sighting markers and the skill warnings.
// The view's AssistRendererManager fills it (registered by that name); without the view the
// root carries this neutral form, which shows nothing and answers neutrally.

#include <cstdint>
#include <string>

#include "battle/rules/CoreList.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class Core;
class ShipCore;
class DeviceData;

class IAssistRendererManager : public engine::MonoBehaviour {
public:
    // The kind of template the battle root hands over.
    enum class AssisType : std::int32_t {
        Activing = 0,
        ActivingFoe = 1,
        ActivingNeu = 2,
        Sighting = 3,
        EmBattle = 4,
        EmBattleFoe = 5,
        BattleGrid = 6,
        SightingLine = 7,
    };
    static constexpr std::int32_t kAssisTypeCount = 8;

    virtual void InitAssist(AssisType type, engine::GameObject* go) { (void)type, (void)go; }

    virtual void SetEmBattleActive(bool active) { (void)active; }
    virtual void SetEmBattleFoeActive(bool active) { (void)active; }
    virtual void SetEmBattlePoint(engine::Vector3 point, engine::Vector3 rotate) { (void)point, (void)rotate; }
    virtual void SetEmBattleFoePoint(engine::Vector3 point, engine::Vector3 rotate) { (void)point, (void)rotate; }
    virtual void BattleGird(float x, float z) { (void)x, (void)z; }
    virtual void SetBattleGirdActive(bool active) { (void)active; }
    // Fleet layout at the start of a battle (the rival side has its own area).
    virtual void SetArmyPosition(engine::Vector3 point, engine::Vector3 rotate, const CoreList& army, float radius) {
        (void)point, (void)rotate, (void)army, (void)radius;
    }
    virtual void SetEmBattleScale(const CoreList& army, float radius) { (void)army, (void)radius; }
    virtual void SetEmBattleFoeScale(const CoreList& army, float radius) { (void)army, (void)radius; }
    virtual void SetArmyRotation(const CoreList& army) { (void)army; }
    virtual void SaveLocalArmyPosition(std::int32_t state, std::int32_t fleetId, const CoreList& army) {
        (void)state, (void)fleetId, (void)army;
    }
    virtual void SetLocalArmyPosition(std::int32_t state, std::int32_t fleetId, const CoreList& army) {
        (void)state, (void)fleetId, (void)army;
    }
    // `isBlue`: the formation is placed in the own area, else in the foe area.
    virtual void SetNetArmyPosition(bool isBlue, const std::string& formation, const CoreList& army) {
        (void)isBlue, (void)formation, (void)army;
    }
    // The formation text of the army as two-side battles exchange it; empty when there is
    // nothing to save.
    virtual std::string SaveNetArmyPosition(const CoreList& army) {
        (void)army;
        return {};
    }
    // The point inside the own deployment area nearest to `point`.
    virtual engine::Vector3 CheckEmBattleBounds(engine::Vector3 point) { return point; }

    virtual void DisplayActiving(bool active, Core* core) { (void)active, (void)core; }
    virtual void DisplaySighting(bool active, ShipCore* self, ShipCore* target) {
        (void)active, (void)self, (void)target;
    }
    virtual void SkillWarning(Core* core, DeviceData* deviceData) { (void)core, (void)deviceData; }

    // A ship's own markers as touch control drives them: the highlight flashing (red while a
    // formation move overlaps), the weapon hint and the tactical hints.
    virtual void SetFlashing(Core* core, bool on, bool red) { (void)core, (void)on, (void)red; }
    virtual void ShowWeaponHint(Core* core, bool show) { (void)core, (void)show; }
    virtual void HideTacticalHints(Core* core) { (void)core; }
};

} // namespace vor
