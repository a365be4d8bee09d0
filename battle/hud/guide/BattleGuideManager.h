#pragma once
// The tutorial's arm inside a running battle. The tutorial is a Lua script (module
// "GuideHandle"); it steers the battle only through these operations: pausing the battle
// clock, restricting or moving the battle camera, locating and picking ships, forced drags,
// selections and targets, a tactical release at a point, retreats and the screen's
// visibility. The battle manager calls ResetTime and LoadingFinish through the battle's guide
// seam. Unknown ships, a missing camera rig or no battle give the neutral result silently.

#include <cstdint>

#include "core/lifecycle/Singleton.h"
#include "platform/engine/math/Vector.h"

namespace vor::engine {
class Transform;
}

namespace vor {
class Core;
}

namespace vor::Logic::Fight {

class FightCameraController;

class BattleGuideManager : public Singleton<BattleGuideManager> {
public:
    static constexpr float kPickRadius = 45.0f;
    static constexpr float kFollowTime = 0.5f;
    static constexpr float kCameraBack = 300.0f;

    void ResetTime();
    void LoadingFinish(std::int32_t battleId);
    void PauseTime(bool result);
    void PauseGuideTime(bool result);
    void ChangeCamera(std::int32_t result);
    std::int32_t GetPickShip(engine::Vector3 mousePos);
    void DragShipMove(engine::Vector3 pos);
    void DragShipRotate(engine::Vector3 rot);
    engine::Vector3 GetShipScreenPosition(std::int32_t templateId);
    engine::Vector3 GetShipPosition(std::int32_t templateId);
    bool IsExistShip(std::int32_t templateId);
    std::int32_t IsExistCaptainShip();
    engine::Vector3 GetShipPositionByIndex(std::int32_t index);
    void ForceDragShipStart(std::int32_t templateId, engine::Vector3 pos);
    void ForceDragingShip(std::int32_t templateId, engine::Vector3 pos);
    void ForceDragShipEnd(std::int32_t templateId, engine::Vector3 pos);
    void ForceDragShipLine(std::int32_t templateId, float x, float y);
    void ForceShip(std::int32_t templateId);
    void ForceShipByIndex(std::int32_t index);
    void AnimationCamera(engine::Vector3 pos);
    void ForceCamera(engine::Vector3 pos);
    void DragCamera(engine::Vector2 delta);
    void StartViewShip(std::int32_t templateId);
    void EndViewShip();
    void FollowPosition(engine::Vector3 pos);
    void FollowPosition(engine::Vector3 pos, float time);
    void FollowShip(std::int32_t templateId);
    float GetCameraAngle();
    void GameRetreat(std::int32_t num);
    engine::Transform* TrackSkill(std::int32_t templateId);
    void ForceTarget(std::int32_t templateId, std::int32_t targetId);
    void FollowShipFace(std::int32_t templateId, float time);
    void ShowBattleUI(bool isTrue);
    float GetOverPlayingTime();
    void ActiveSkillPlane(bool result);
    void ForceShipAnimation(std::int32_t templateId);
    void ForceConvergeShip(std::int32_t templateId);
    engine::Vector3 ConvertToUIPos(float x, float y, float z);
    void RangeReleaseSkill(std::int32_t templateId, float x, float y, float z);

    // Fills the battle's guide seam (the battle manager's two calls).
    static void Install();

    bool m_guideSwitch = false;
    bool m_isPause = false;
    bool m_isGuidePause = false;

private:
    static Core* FindByTemplate(std::int32_t templateId);
    static Core* FindByIndex(std::int32_t index);
    static FightCameraController* Rig();
    static void TweenFocus(FightCameraController* rig, float x, float z, float time);
    void Select(Core* core);
};

} // namespace vor::Logic::Fight
