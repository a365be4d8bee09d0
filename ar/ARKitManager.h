#pragma once
// ARKitManager: the battle manager of an AR battle against the computer. The room is seen
// through the device with the star gate placed in it; the open button turns and opens the gate
// (sounds, effect, the through-door camera); walking through it starts the battle clock and the
// gate shrinks with the distance; walking back shows the room again. The battle's
// GameManager makes it through the factory InstallAR registers in the battle's AR seam.
//
// On a device whose AR support query answers -1 or less, Initialize says so in one line and the
// battle plays in its non-AR form: nothing else here does anything.

#include <string_view>
#include <vector>

#include "battle/core/ARKitManager.h"
#include "core/time/Routine.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector.h"
#include "platform/engine/media/Audio.h"

namespace vor {
class RVARkitManager;
class RVARCameraBlend;
class PlanRotate;
class FightData;
namespace ui {
class TweenRotation;
}
} // namespace vor

namespace vor::AR {

class ARKitManager : public vor::ARKitManager {
public:
    // The gate's sounds, by clip name.
    static constexpr std::string_view kWelcome = "welcomear";
    static constexpr std::string_view kScaned = "scaned";
    static constexpr std::string_view kTurn = "turn";
    static constexpr std::string_view kOpenDoor = "opendoor";

    void Initialize() override;
    void EndBattle() override;
    bool IsInitialized() const override { return BattleManager::IsInitialized(); }
    void SetIsInitialized(bool value) override { BattleManager::SetIsInitialized(value); }

    void onShowThrounghDoor(bool show) override;
    // Starts the door routine; a second call, while it runs or after, is ignored.
    void OpenARDoor() override;
    // From RVARCameraBlend.WorldChangeEvent: the side the camera is on now (true = the room).
    void onEnterThrounghDoor(bool side);
    void Dispose() override;
    void CloseAR();
    void Reset() {}

    engine::Ref<engine::GameObject> arkit;
    engine::Ref<RVARkitManager> m_arManager;
    engine::Ref<engine::Camera> m_camUI;
    engine::Ref<RVARCameraBlend> m_camBlend;
    engine::Ref<engine::Camera> m_camARUI;
    engine::Ref<engine::Camera> m_camAR;
    engine::Ref<ui::TweenRotation> m_rotaDoor;
    engine::Ref<PlanRotate> m_planDoor;
    engine::Ref<engine::GameObject> m_effect;
    engine::Ref<engine::GameObject> m_flag;
    bool m_isOpen = false;
    bool m_isGameOver = false;
    bool m_isReal = true;
    engine::Ref<engine::Transform> m_goDoor;
    engine::Vector3 m_prePosition{};
    std::vector<engine::Ref<engine::AudioSource>> m_audio;

    // The device answered that it has no AR: the battle runs in its non-AR form.
    bool unsupported() const { return m_unsupported; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // The running battle is an AR battle against the computer on a device that has AR.
    bool IsARPVE() const;
    FightData* Data() const;
    Routine ActionDoor();
    void PlaySound(std::string_view name, float delay = 0.0f);
    void StopSound(std::string_view name);
    void StopAllSound();
    engine::AudioSource* LastSource(std::string_view name) const;
    void Unsubscribe();

    bool m_unsupported = false;
    bool m_subscribed = false;
    std::vector<int> m_doorRoutines; // one per press of the open button
};

} // namespace vor::AR
