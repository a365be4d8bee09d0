#pragma once
// ARShipManager: the AR ship showcase the scripts drive ("ARShipManager.Instance"). The player
// scans the floor with the focus square; once it is found the scripts are told, a ship flies in
// from the side and hovers above the chosen point, turns under the finger, fires the skills the
// scripts added and raises its shield. Effects of the skills are cached while the floor is
// scanned, two loads at a time.
//
// On a device whose AR support query answers -1 or less, OpenAR says so in one line and the
// showcase stays closed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/rules/FightResourceFactory.h"
#include "core/lifecycle/Singleton.h"
#include "core/time/Routine.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class RVARkitManager;
class RVPointCloudParticleExample;
class ShakeCamera;
class SkillData;
class SpaceshipRotate;
namespace Logic::Fight {
class MaskPlane;
}
namespace ui {
class TweenPosition;
}

class ARShipManager : public Singleton<ARShipManager> {
public:
    // One queued effect load.
    struct loader {
        std::string name;
        FightResourceType type = FightResourceType::Effect;
        std::int32_t count = 0;
    };
    // The most instances an effect is cached with, and loads in flight at once.
    static constexpr std::int32_t kMaxCache = 4;
    static constexpr std::int32_t kMaxLoading = 2;

    void OpenAR(float disScale, float shipScale1, float shipScale2, float heightScale, float disLimit);
    void CloseAR();
    bool ShowModel(const std::string& path, engine::GameObject* uiRoot);
    void RemoveModel();
    void ClearFun();
    std::shared_ptr<SkillData> GetSkill();
    void AddSkill(std::shared_ptr<SkillData> skill);
    float Play(std::int32_t index);
    void OperShield();

    engine::Ref<engine::GameObject> m_arkit;
    engine::Ref<RVARkitManager> m_arManager;
    engine::Ref<engine::GameObject> m_goARUI;
    engine::Ref<engine::Camera> m_camMain, m_camClear;
    bool m_isAction = false;
    float m_disScale = 1.0f;
    float m_shipScale1 = 1.0f;
    float m_shipScale2 = 1.0f;
    float m_shipHeightScale = 1.0f;
    engine::Ref<engine::GameObject> m_curShip;
    std::string m_curPath;
    std::vector<std::shared_ptr<SkillData>> m_listSkill;
    engine::Ref<engine::Transform> m_playerMuzzle;
    std::string shieldEffect = "function0300p";
    std::string appearEffect = "Effect_prefab_ui_lz/JC_chuxian_lanse_kpf";
    engine::Ref<engine::GameObject> m_goShiled, m_goEffect;
    engine::Ref<engine::GameObject> m_quad;
    bool m_isLoadFinish = false;
    std::vector<loader> m_loaderQueue;
    std::int32_t m_loadingCount = 0;
    std::int32_t m_currentWorkingTaskCounter = 0;
    std::int32_t m_maxWorkingTaskCount = 0;
    engine::Ref<engine::GameObject> m_root;
    engine::Ref<ShakeCamera> m_shakeCamera;
    engine::Ref<SpaceshipRotate> m_spaceshipRotate;
    engine::Ref<engine::Camera> goARCam;
    engine::Ref<ui::TweenPosition> twPosition;
    engine::Ref<RVPointCloudParticleExample> m_pointCloud;
    engine::Ref<Logic::Fight::MaskPlane> m_maskPanel;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::GameObject> goCube;
    bool isAction = false;

    // The ship's radius from its collider: box, sphere, else 50.
    static float Radius(const engine::GameObject* ship);

private:
    void Enqueue(const std::string& name);
    Routine WaitRoutine(std::uint32_t session);
    Routine LoadRoutine(std::uint32_t session);
    void OnModel(engine::GameObject* ship, const std::string& path, engine::GameObject* uiRoot, std::uint32_t session);
    void FlyIn();
    void OnArrived();
    void Release(engine::Ref<engine::GameObject>& effect, const std::string& name);
    static void Warn(const char* text);

    // Which opening a routine or a load answer belongs to: a close makes earlier ones stale.
    std::uint32_t m_session = 0;
};

} // namespace vor
