/*
 * Drives the map views by turning one- and two-finger gestures into camera or map movement. The
 * galaxy view keeps an orbit state (angle, zoom, focus point) and rebuilds the camera pose from it
 * in LateUpdate, unless m_isExecute is off while tweens own the camera. The flat maps instead move
 * a root object under the camera and zoom by field of view, with two subclasses choosing the root,
 * the plane and the camera. Awake must run before the per-frame methods, since it creates the
 * input reader they use without a check.
 */
#include "maps/MapViewControllers.h"

#include <cmath>
#include <string>

#include "battle/rules/BattleHost.h"
#include "core/input/CustomInput.h"
#include "core/util/HelpTools.h"
#include "maps/J5BillBoard.h"
#include "maps/MapsChecks.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/spacefx/SpaceEffects.h"
#include "platform/tween/DOVirtual.h"

namespace vor::Logic {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {
engine::Camera* ChildCamera(const engine::Component* owner) {
    const engine::Transform* child = owner->transform()->Find("Camera");
    return child != nullptr ? child->gameObject()->GetComponent<engine::Camera>() : nullptr;
}
} // namespace

// Measures a pinch as a share of the shorter screen side: positive when the fingers spread,
// negative when they close. Each finger's movement is projected on the line between them, and the
// larger one wins. With a side of 1000, scale 1 and fingers side by side, moving 50 and 20 pixels
// outwards gives 0.05 and 0.02, so 0.05 is returned. The caller must make sure that two points
// exist.
float PinchMeasure(CustomInput& input, float scale) {
    const float side = static_cast<float>(std::min(engine::Screen::width(), engine::Screen::height()));
    // Guards the divisions by the side below.
    if (side <= 0.0f) {
        return 0.0f;
    }
    const Vector2 u = (input.GetPoint(0) - input.GetPoint(1)).normalized();
    const Vector2 d0 = input.GetPointDelta(0) / side * scale;
    const Vector2 d1 = input.GetPointDelta(1) / side * scale;
    const float a = Vector2::Dot(d0, u);
    const float b = Vector2::Dot(d1, -u);
    return std::fabs(a) >= std::fabs(b) ? a : b;
}

// ---- the galaxy view ------------------------------------------------------------------------

GalaxyMapViewController::GalaxyMapViewController() = default;
// Defined here, where CustomInput is a complete type, as destroying m_customInput requires.
GalaxyMapViewController::~GalaxyMapViewController() = default;

void GalaxyMapViewController::Awake() {
    VOR_HOOK(&GalaxyMapViewController::Awake, this);
    transform()->SetLocalPosition({0.0f, static_cast<float>(height), 0.0f});
    m_customInput = std::make_unique<CustomInput>(this);
    m_camera = ChildCamera(this);
    m_originCamera = m_camera;
    if (m_camera) {
        m_cameraTrans = m_camera->transform();
    }
    m_isExecute = true;
}

void GalaxyMapViewController::Start() {
    VOR_HOOK(&GalaxyMapViewController::Start, this);
    // Scales the field in place, so running this twice would apply the screen density twice.
    moveSpeed *= maps::DpiScale(400.0f);
}

void GalaxyMapViewController::OnEnable() {
    VOR_HOOK(&GalaxyMapViewController::OnEnable, this);
    m_mainCamera = BattleHost::Camera(CameraType::CT_MainCamera);
    if (m_originSkybox && m_cameraSkybox) {
        m_cameraSkybox->SetMaterial(m_originSkybox->material());
    }
    // The callback may run after this object is gone; the checked reference then turns it into a
    // no-op. When it does run, it puts back what OnDisable recorded.
    const engine::Ref<GalaxyMapViewController> self(this);
    BattleHost::CameraProperty(gameObject()->name() + "@MainCameraData", m_mainCamera.get(), [self] {
        if (self) {
            self->RestoreCamera();
        }
    });
}

void GalaxyMapViewController::OnDisable() {
    VOR_HOOK(&GalaxyMapViewController::OnDisable, this);
    RecordCamera();
    if (m_cameraSkybox) {
        m_cameraSkybox->SetMaterial(nullptr);
    }
}

void GalaxyMapViewController::InitTrack(engine::GameObject* go, float radius) {
    VOR_HOOK(&GalaxyMapViewController::InitTrack, this, go, radius);
    auto* ring = go != nullptr ? go->GetComponentInChildren<spacefx::Ring>() : nullptr;
    // A missing object, a missing ring or a bad radius is ignored without a message, unlike in
    // TrackCamera.
    if (ring == nullptr || !maps::Finite(radius)) {
        return;
    }
    ring->innerRadius = radius;
    ring->outerRadius = radius + thickness;
    ring->UpdateMesh();
}

// Flies the camera to a spot behind and to the right of the target and levels its pitch. For a
// level camera facing +z, a target at the origin and radius 10, it ends at (6.5, 0, -30).
void GalaxyMapViewController::TrackCamera(engine::Transform* trans, float radius) {
    VOR_HOOK(&GalaxyMapViewController::TrackCamera, this, trans, radius);
    engine::Transform* cam = m_cameraTrans.get();
    VOR_FAIL_NULL(trans);
    VOR_FAIL_NULL(cam);
    VOR_FAIL_COND(!maps::Finite(radius), "the radius is not finite");
    // The pose must be saved before the tweens start, because UnTrackCamera flies back to it.
    m_lastPosition = cam->position();
    m_lastRotate = cam->eulerAngles();
    Vector3 f = cam->forward();
    // The flattened direction is not normalised again, so a tilted camera stops nearer: at 60
    // degrees of pitch its length is 0.5 and the distance back is 1.5 radii instead of 3.
    f.y = 0.0f;
    const Vector3 target = trans->position() - f * 3.0f * radius + cam->right() * radius * 0.65f;
    tween::DORotate(cam, {0.0f, m_lastRotate.y, m_lastRotate.z}, 0.5f);
    tween::DOMove(cam, target, 0.5f);
    // Stops LateUpdate, which would otherwise overwrite the tweened pose on each frame.
    m_isExecute = false;
}

void GalaxyMapViewController::UnTrackCamera(float time, float delay, lua::Function luaFuc) {
    VOR_HOOK(&GalaxyMapViewController::UnTrackCamera, this, time, delay, luaFuc);
    engine::Transform* cam = m_cameraTrans.get();
    VOR_FAIL_NULL(cam);
    VOR_FAIL_COND(!maps::Finite(Vector2{time, delay}), "the time is not finite");
    tween::DORotate(cam, m_lastRotate, maps::Duration(time), {}, maps::Duration(delay));
    const engine::Ref<GalaxyMapViewController> self(this);
    // Rotation and movement share one duration and delay, so the completion of the move can stand
    // for both. Only then does LateUpdate take the camera back.
    tween::DOMove(
        cam, m_lastPosition, maps::Duration(time),
        [self, luaFuc = std::move(luaFuc)] {
            if (self) {
                self->m_isExecute = true;
            }
            // Outside the check on self, so the script hears of the end even if the view has been
            // destroyed meanwhile.
            if (luaFuc) {
                luaFuc.Call();
            }
        },
        false, maps::Duration(delay));
}

engine::SphereCollider* GalaxyMapViewController::GetSphereCollider(engine::GameObject* obj) {
    VOR_HOOK(&GalaxyMapViewController::GetSphereCollider, this, obj);
    return obj != nullptr ? obj->GetComponentInChildren<engine::SphereCollider>() : nullptr;
}

engine::Transform* GalaxyMapViewController::GetJ5BillBoard(engine::GameObject* obj) {
    VOR_HOOK(&GalaxyMapViewController::GetJ5BillBoard, this, obj);
    J5BillBoard* board = obj != nullptr ? obj->GetComponentInChildren<J5BillBoard>() : nullptr;
    if (board == nullptr) {
        return nullptr;
    }
    // More than a lookup: the board found is also bound to this view's camera.
    board->referenceCamera = m_camera.get();
    return board->transform();
}

void GalaxyMapViewController::GalaxyAnimation(engine::Transform* trans, Vector3 originPos, Vector3 targetPos,
                                              lua::Function luaFuc) {
    VOR_HOOK(&GalaxyMapViewController::GalaxyAnimation, this, trans, originPos, targetPos, luaFuc);
    VOR_FAIL_NULL(trans);
    VOR_FAIL_COND(!maps::Finite(originPos) || !maps::Finite(targetPos), "a point is not finite");
    // Both the wanted and the smoothed angle are cleared, so the view jumps to zero yaw; clearing
    // only the first would make LateUpdate ease back to it.
    angle = 0.0f;
    m_angle = 0.0f;
    trans->SetLocalPosition(originPos);
    tween::DOLocalMove(trans, targetPos, 0.5f, [luaFuc = std::move(luaFuc)] {
        if (luaFuc) {
            luaFuc.Call();
        }
    });
}

// Saves the running state with the rotation, so a view disabled during tracking comes back with
// its gestures still off.
void GalaxyMapViewController::RecordCamera() {
    VOR_HOOK(&GalaxyMapViewController::RecordCamera, this);
    m_recordExecute = m_isExecute;
    if (engine::Transform* cam = m_cameraTrans.get()) {
        m_recordRotate = cam->eulerAngles();
    }
}

void GalaxyMapViewController::RestoreCamera() {
    VOR_HOOK(&GalaxyMapViewController::RestoreCamera, this);
    if (engine::Transform* cam = m_cameraTrans.get()) {
        cam->SetEulerAngles(m_recordRotate);
    }
    m_isExecute = m_recordExecute;
}

void GalaxyMapViewController::FixCamera() {
    VOR_HOOK(&GalaxyMapViewController::FixCamera, this);
    // The recorded flag is set as well; otherwise a later RestoreCamera could switch the view off
    // again.
    m_recordExecute = true;
    m_isExecute = true;
}

engine::Camera* GalaxyMapViewController::GetOperateCamera() {
    VOR_HOOK(&GalaxyMapViewController::GetOperateCamera, this);
    // The lookup lets this work before Awake has filled the member.
    return m_camera ? m_camera.get() : ChildCamera(this);
}

void GalaxyMapViewController::LateUpdate() {
    VOR_HOOK(&GalaxyMapViewController::LateUpdate, this);
    engine::Transform* cam = m_cameraTrans.get();
    if (!m_isExecute || cam == nullptr) {
        return;
    }
    CustomInput& input = *m_customInput;
    // Over the interface the gestures are skipped, but the easing further down still runs, so a
    // movement already begun settles.
    if (!Common::HelpTools::IsOverUI() && m_isOpertate) {
        input.UpdateInput();
        const int count = input.PointCount();
        if (count == 1 && useMove) {
            if (input.GetDown()) {
                m_isDrag = true;
            } else if (input.GetUp()) {
                m_isDrag = false;
            } else if (m_isDrag) {
                angle += input.GetPointDelta(0).x * moveSpeed * 0.001f;
            }
        } else {
            // A second finger ends the drag. Going back to one finger does not resume it; that
            // takes a new press.
            m_isDrag = false;
        }
        if (count == 2 && useZoom) {
            // Spreading the fingers gives a positive measure and lowers zoom, which is the
            // camera's distance from the focus point, so the view moves closer.
            zoom -= PinchMeasure(input, 1.0f) * zoomSpeed;
        }
    }
    const float k = engine::Time::deltaTime() * 5.0f;
    // Zoom may overshoot its range and is eased back, not cut off. With a maximum of 100, a zoom
    // of 120 and a 0.02 s frame, k is 0.1 and zoom becomes 118. Inside the range the value is its
    // own target and stays put.
    zoom = Mathf::Lerp(zoom, Mathf::Clamp(zoom, zoomRange.x, zoomRange.y), k);
    m_angle = Mathf::Lerp(m_angle, angle, k);
    // focusRange packs two ranges: x and y bound the first coordinate, z and w the second.
    focusPoint.x = Mathf::Clamp(focusPoint.x, focusRange.x, focusRange.y);
    focusPoint.y = Mathf::Clamp(focusPoint.y, focusRange.z, focusRange.w);
    const float span = zoomRange.y - zoomRange.x;
    // The curve is read at zoom's fraction of the range. A range of zero width reads it at 0
    // instead of dividing by zero.
    const float pitch = zoomPitchCurve.Evaluate(span != 0.0f ? (zoom - zoomRange.x) / span : 0.0f);
    cam->SetLocalRotation(engine::Quaternion::Euler(pitch, m_angle, 0.0f));
    // Steps back from the focus point along the view direction, so the rotation must be set first.
    // At pitch 90 and zoom 10 the camera hangs 10 units above the point, looking down.
    cam->SetLocalPosition(Vector3{focusPoint.x, 0.0f, focusPoint.y} - cam->localRotation() * Vector3::forward() * zoom);
}

// ---- the flat maps --------------------------------------------------------------------------

FlatMapView::FlatMapView(const char* rootName, bool vertical) : m_rootName(rootName), m_vertical(vertical) {}
FlatMapView::~FlatMapView() = default;

void FlatMapView::Awake() {
    VOR_HOOK(&FlatMapView::Awake, this);
    m_customInput = std::make_unique<CustomInput>(this);
    m_cameraBigyMap = ChildCamera(this);
    m_rootBigMap = transform()->Find(m_rootName);
    if (m_rootBigMap) {
        // This starting position is the home that Reset and SwtichMode return to.
        m_orginPos = m_rootBigMap->localPosition();
    }
}

void FlatMapView::Start() {
    VOR_HOOK(&FlatMapView::Start, this);
    moveSpeed *= maps::DpiScale(400.0f);
    if (engine::Camera* camera = m_cameraBigyMap.get()) {
        camera->fieldOfView = Mathf::Clamp(defaultFov, minFov, maxFov);
    }
}

void FlatMapView::Reset() {
    VOR_HOOK(&FlatMapView::Reset, this);
    if (m_rootBigMap) {
        m_rootBigMap->SetLocalPosition(m_orginPos);
    }
    if (m_cameraBigyMap) {
        m_cameraBigyMap->fieldOfView = defaultFov;
    }
    // The remembered position is reset too, so a later SwtichMode(false) does not bring back an
    // old drag.
    m_lastPosition = m_orginPos;
    m_mapMoveToggle = true;
}

// Turning the mode on stores the map's position, centres the map and makes Drag use the stronghold
// borders. Turning it off restores the position and the area borders, but leaves the field of view
// as it is.
void FlatMapView::SwtichMode(bool toggle) {
    VOR_HOOK(&FlatMapView::SwtichMode, this, toggle);
    m_mapMoveToggle = !toggle;
    engine::Transform* root = m_rootBigMap.get();
    if (toggle) {
        if (root != nullptr) {
            m_lastPosition = root->localPosition();
            root->SetLocalPosition(m_orginPos);
        }
        if (m_cameraBigyMap) {
            m_cameraBigyMap->fieldOfView = defaultFov;
        }
    } else if (root != nullptr) {
        root->SetLocalPosition(m_lastPosition);
    }
}

void FlatMapView::Drag(Vector2 d) {
    VOR_HOOK(&FlatMapView::Drag, this, d);
    engine::Transform* root = m_rootBigMap.get();
    if (!useMove || root == nullptr) {
        return;
    }
    const Vector3 a = root->right() * d.x;
    const Vector3 b = (m_vertical ? root->up() : root->forward()) * d.y;
    // Drops the component across the map's plane, so a tilted root cannot drift towards or away
    // from the camera: z for a vertical map, y for a lying one.
    const Vector3 v = m_vertical ? Vector3{a.x + b.x, a.y + b.y, 0.0f} : Vector3{a.x + b.x, 0.0f, a.z + b.z};
    root->SetPosition(root->position() + v * mapMoveSpeed * moveSpeed);
    const bool area = m_mapMoveToggle;
    const float left = area ? areaLeftBorder : strongholdsLeftBorder;
    const float right = area ? areaRightBorder : strongholdsRightBorder;
    const float top = area ? areaTopBorder : strongholdsTopBorder;
    const float bottom = area ? areaBottomBorder : strongholdsBottomBorder;
    // The move is made in world space, but the borders are in the parent's space, so the position
    // is read back as local before clamping.
    Vector3 p = root->localPosition();
    // The right border is the lower bound and the left one the upper, because the map itself
    // moves: pushing it left uncovers its right side. With left 100 and right -100, an x of 130
    // becomes 100. In the same way top is the lower bound on the other axis.
    p.x = Mathf::Clamp(p.x, right, left);
    (m_vertical ? p.y : p.z) = Mathf::Clamp(m_vertical ? p.y : p.z, top, bottom);
    root->SetLocalPosition(p);
}

void FlatMapView::Update() {
    VOR_HOOK(&FlatMapView::Update, this);
    if (!excute) {
        return;
    }
    CustomInput& input = *m_customInput;
    // Read before the interface test, so the gesture state stays current while the pointer is over
    // the interface.
    input.UpdateInput();
    if (Common::HelpTools::IsOverUI()) {
        return;
    }
    const int count = input.PointCount();
    if (count == 1 && input.IsDragging()) {
        Drag(input.GetPointDelta(0));
    } else if (count >= 2 && useZoom && m_cameraBigyMap) {
        const float height = transform()->localPosition().y;
        // The pinch is weighted by the view's height: at 100 the scale is 400 * 0.355 = 142,
        // before mapZoomSpeed and the factor 0.01.
        const float s = PinchMeasure(input, std::fabs(height + 300.0f) * 0.355f) * mapZoomSpeed * 0.01f;
        if (s != 0.0f) {
            // Spreading the fingers narrows the field of view, which enlarges the map. Further
            // fingers beyond two are not measured.
            m_cameraBigyMap->fieldOfView = Mathf::Clamp(m_cameraBigyMap->fieldOfView - s, minFov, maxFov);
        }
    }
}

UniverseMapViewController::UniverseMapViewController() : FlatMapView("Universe", false) {}

void UniverseMapViewController::SetPointViewBorder(float leftBorder, float rightBorder, float topBorder,
                                                   float bottomBorder) {
    VOR_HOOK(&UniverseMapViewController::SetPointViewBorder, this, leftBorder, rightBorder, topBorder, bottomBorder);
    // The four values are checked together, so one bad border leaves the old set whole. Right must
    // not exceed left, nor top exceed bottom, since Drag uses them as lower and upper bounds.
    VOR_FAIL_COND(!maps::Finite(engine::Vector4{leftBorder, rightBorder, topBorder, bottomBorder}),
                  "a border is not finite");
    strongholdsLeftBorder = leftBorder;
    strongholdsRightBorder = rightBorder;
    strongholdsTopBorder = topBorder;
    strongholdsBottomBorder = bottomBorder;
}

CorpMapViewController::CorpMapViewController() : FlatMapView("Galaxy", true) {}

void CorpMapViewController::Awake() {
    VOR_HOOK(&CorpMapViewController::Awake, this);
    // The base must run first: it finds the camera child that is switched off next.
    FlatMapView::Awake();
    if (engine::Transform* child = transform()->Find("Camera")) {
        child->gameObject()->SetActive(false);
    }
    // The search includes inactive objects, so a skybox on the child just switched off is still
    // found.
    m_skyBox = GetComponentInChildren<engine::Skybox>(true);
}

void CorpMapViewController::OnEnable() {
    VOR_HOOK(&CorpMapViewController::OnEnable, this);
    engine::Camera* main = BattleHost::Camera(CameraType::CT_MainCamera);
    // Replaces the child camera found in Awake, so zooming and Reset act on the main camera while
    // this map is shown.
    m_cameraBigyMap = main;
    BattleHost::CameraProperty(gameObject()->name() + "@CameraData", main, {});
    BattleHost::SkyBox(m_skyBox ? m_skyBox->material() : nullptr);
}

void CorpMapViewController::OnDisable() {
    VOR_HOOK(&CorpMapViewController::OnDisable, this);
    // Takes back the skybox set in OnEnable, so it does not outlast this map.
    BattleHost::SkyBox(nullptr);
}

} // namespace vor::Logic
