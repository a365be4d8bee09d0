#pragma once
// The views of three map scenes opened by scripts. Logic::GalaxyMapViewController orbits a
// galaxy: a drag turns the yaw, a pinch the distance, the pitch follows a curve of the
// distance, with scripted flights to a planet and back. Logic::UniverseMapViewController and
// Logic::CorpMapViewController are twin flat maps: a drag moves the map itself within borders,
// a pinch changes the field of view. All three poll the touch input each frame.

#include <memory>

#include "platform/engine/animation/Animation.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Skybox.h"
#include "platform/lua/Value.h"

namespace vor {
class CustomInput;
}

namespace vor::Logic {

// The pinch measure of two touches: positive when they spread, in shorter-screen-sides.
float PinchMeasure(CustomInput& input, float scale);

class GalaxyMapViewController : public engine::MonoBehaviour {
public:
    GalaxyMapViewController();
    ~GalaxyMapViewController() override;

    float thickness = 0.2f;
    bool useZoom = true;
    bool useMove = true;
    float zoomSpeed = 100.0f;
    float moveSpeed = 100.0f;
    engine::AnimationCurve zoomPitchCurve;
    float zoom = 0.0f;
    engine::Vector2 zoomRange{20.0f, 100.0f};
    engine::Vector4 focusRange{-100.0f, 100.0f, -100.0f, 100.0f};
    engine::Vector2 focusPoint{};
    float angle = 0.0f;
    int height = 1000;
    engine::Ref<engine::Skybox> m_originSkybox;
    engine::Ref<engine::Skybox> m_cameraSkybox;

    void InitTrack(engine::GameObject* go, float radius);
    void TrackCamera(engine::Transform* trans, float radius);
    void UnTrackCamera(float time, float delay, lua::Function luaFuc);
    engine::SphereCollider* GetSphereCollider(engine::GameObject* obj);
    engine::Transform* GetJ5BillBoard(engine::GameObject* obj);
    void GalaxyAnimation(engine::Transform* trans, engine::Vector3 originPos, engine::Vector3 targetPos,
                         lua::Function luaFuc);
    void RecordCamera();
    void RestoreCamera();
    void FixCamera();
    engine::Camera* GetOperateCamera();
    void Operate(bool state) { m_isOpertate = state; }

    bool isExecute() const { return m_isExecute; }
    float shownAngle() const { return m_angle; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::Camera> m_originCamera;
    engine::Ref<engine::Transform> m_cameraTrans;
    std::unique_ptr<CustomInput> m_customInput;
    bool m_isExecute = true;
    bool m_isOpertate = true;
    bool m_isDrag = false;
    float m_angle = 0.0f;
    engine::Vector3 m_lastPosition{};
    engine::Vector3 m_lastRotate{};
    engine::Vector3 m_recordRotate{};
    bool m_recordExecute = true;
    engine::Ref<engine::Camera> m_mainCamera;
};

// What the universe and corps views share; the twins differ in the map root, the plane of the
// map and the camera they drive.
class FlatMapView : public engine::MonoBehaviour {
public:
    ~FlatMapView() override;

    bool excute = true;
    bool useZoom = true;
    bool useMove = true;
    bool moveLimit = true;
    bool moveLimit2 = false;
    engine::Ref<engine::Camera> m_cameraBigyMap;
    engine::Ref<engine::Transform> m_rootBigMap;
    std::unique_ptr<CustomInput> m_customInput;
    float moveSpeed = 1.0f;
    float mapMoveSpeed = 0.2f;
    float areaLeftBorder = 28000.0f;
    float areaRightBorder = -28000.0f;
    float areaTopBorder = 0.0f;
    float areaBottomBorder = 15000.0f;
    float strongholdsLeftBorder = 28000.0f;
    float strongholdsRightBorder = -28000.0f;
    float strongholdsTopBorder = 0.0f;
    float strongholdsBottomBorder = 15000.0f;
    float mapZoomSpeed = 85.0f;
    float minFov = 30.0f;
    float maxFov = 60.0f;
    float defaultFov = 50.0f;
    float minFovGalaxyScale = 10.0f;
    float maxFovGalaxyScale = 10.0f;
    engine::Vector3 m_orginPos{};
    bool m_mapMoveToggle = true;
    engine::Vector3 m_lastPosition{};

    void SetUpdateExcute(bool value) { excute = value; }
    void Reset();
    void SwtichMode(bool toggle);

protected:
    FlatMapView(const char* rootName, bool vertical);
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Drag(engine::Vector2 d);
    const char* m_rootName;
    bool m_vertical;
};

class UniverseMapViewController : public FlatMapView {
public:
    UniverseMapViewController();
    void SetPointViewBorder(float leftBorder, float rightBorder, float topBorder, float bottomBorder);
};

class CorpMapViewController : public FlatMapView {
public:
    CorpMapViewController();
    engine::Ref<engine::Skybox> m_skyBox;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace vor::Logic
