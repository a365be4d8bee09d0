#pragma once
// SpaceshipViewManager: owns the showcase's two stagings (hangar and orbit), forwards the
// scripts' requests to the active one, copies its template camera onto the main camera when
// it switches, and runs its frame step after every update. The first manager of a scene stays;
// a later one destroys itself.

#include <string>
#include <string_view>

#include "maps/HomeSpaceshipView.h"
#include "maps/SpaceshipView.h"

namespace vor {

class SpaceshipViewManager : public engine::MonoBehaviour {
public:
    static inline engine::Ref<SpaceshipViewManager> _instance;
    static SpaceshipViewManager* Instance() { return _instance.get(); }

    engine::Ref<SpaceshipView> spaceshipView;
    engine::Ref<HomeSpaceshipView> homeSpaceshipView;
    bool isHome = true;

    // The active staging; none while it is missing from the scene.
    IShipView* shipView() const;
    bool isRotate() const;
    void SetIsRotate(bool value);

    void SwitchView(engine::GameObject* ship, bool home, std::string_view path);
    void LoadSpaceship(engine::GameObject* ship, bool home, std::string_view path);
    void AdapteScene(std::string_view spaceshipName);
    void ClearGameObject();
    void StartDragProjection();
    void ShotPause();
    std::string GetModelPath();
    void SetCameraCullingMask(int mask);
    void DisableEffects();
    void SetAutoRotateDelta(float time);
    void StopAnimation();
    void Run();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    bool m_shipViewIsHome = true;
    void SwitchCamera();
};

namespace maps {
// A staging takes a model: the manager adapts the active staging to the model's class (the
// staging itself without a manager), then the model goes under `holder`.
void StageInto(IShipView& view, ShowcaseModel& model, engine::GameObject* go, engine::Transform* holder,
               std::string_view path);
} // namespace maps

} // namespace vor
