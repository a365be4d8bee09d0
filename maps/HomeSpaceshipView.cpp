/*
 * Stages a ship in the hangar and turns it. HomeSpaceshipView answers the IShipView calls: model
 * handling goes to its ShowcaseModel base, while drag, pause and rotation calls go to
 * HomeSpaceshipRotate when one is linked. Neither class has an Update here, so turning depends on
 * the view's Run being called each frame, which passes the call on to the rotator's Run. Disabling
 * the view clears the model, so LoadSpaceship is needed again afterwards.
 */
#include "maps/HomeSpaceshipView.h"

#include <cmath>
#include <string>

#include "core/util/Utility.h"
#include "maps/MapsChecks.h"
#include "maps/SpaceshipViewManager.h"
#include "net/NetworkHost.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/system/ApplicationFocus.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {
// One display value from the scripts: a number, or text that reads as one.
std::optional<float> DisplayValue(const lua::Value& v) {
    std::optional<float> out;
    if (v.IsNumber()) {
        out = static_cast<float>(v.AsNumber());
    } else if (v.IsString()) {
        out = text::ParseFloat(v.AsString());
    }
    // Tested after narrowing to float, so a number too large for float, such as 1e300, is refused
    // along with NaN.
    if (out && !std::isfinite(*out)) {
        out.reset();
    }
    return out;
}
} // namespace

// --- the rotator ---------------------------------------------------------------------------

void HomeSpaceshipRotate::Awake() {
    VOR_HOOK(&HomeSpaceshipRotate::Awake, this);
    _instance = this;
    touchBeginPoint = PointerPosition();
    autoRotateTime = autoRotateDelta;
    // Only a fallback: the view's Init sets the target whether it comes before or after this, so
    // the order of the two Awake calls does not matter.
    if (!target) {
        target = gameObject();
    }
    engine::ApplicationFocus::AddFocusListener(this, [this](bool hasFocus) { OnFocus(hasFocus); });
}

void HomeSpaceshipRotate::OnEnable() {
    VOR_HOOK(&HomeSpaceshipRotate::OnEnable, this);
    Restart(20.0f);
}

void HomeSpaceshipRotate::OnFocus(bool hasFocus) {
    VOR_HOOK(&HomeSpaceshipRotate::OnFocus, this, hasFocus);
    // Focus changes overwrite whatever SetIsRotate had chosen.
    isRotate = hasFocus;
    if (hasFocus) {
        Restart(20.0f);
        // Drops a drag that the focus loss cut off, so its leftover movement is not applied on
        // return.
        delta = {};
        isTouch = false;
    }
}

void HomeSpaceshipRotate::Init(engine::GameObject* theTarget, engine::GameObject* pedestal) {
    VOR_HOOK(&HomeSpaceshipRotate::Init, this, theTarget, pedestal);
    target = theTarget;
    yuantai = pedestal;
}

void HomeSpaceshipRotate::StartDragProjection() {
    VOR_HOOK(&HomeSpaceshipRotate::StartDragProjection, this);
    // Changes the running wait only; autoRotateDelta stays as it is, and ShotPause puts the wait
    // back to it.
    autoRotateTime = 10.0f;
}

void HomeSpaceshipRotate::ShotPause() {
    VOR_HOOK(&HomeSpaceshipRotate::ShotPause, this);
    autoRotateTime = autoRotateDelta;
}

void HomeSpaceshipRotate::SetAutoRotateDelta(float time) {
    VOR_HOOK(&HomeSpaceshipRotate::SetAutoRotateDelta, this, time);
    if (!maps::Finite(time)) {
        log::ErrorAt("HomeSpaceshipRotate.SetAutoRotateDelta", "time must be a finite number");
        return;
    }
    // Both are set, so the new delay applies to the current wait as well as to later ones.
    autoRotateDelta = autoRotateTime = time;
}

void HomeSpaceshipRotate::Run() {
    VOR_HOOK(&HomeSpaceshipRotate::Run, this);
    engine::GameObject* turned = target.get();
    if (turned == nullptr || !isRotate) {
        Rest();
        return;
    }
    const float dt = engine::Time::deltaTime();
    Track({1, 2}, dt);
    // One angle serves both objects, so the target and the pedestal turn by the same amount in a
    // frame, the first about its y axis and the second about its z axis.
    const float angle = IdleOr(mDragValue - mNowRotate, autoRotateSpeed, dt);
    turned->transform()->Rotate({0.0f, angle, 0.0f});
    if (engine::GameObject* pedestal = yuantai.get()) {
        pedestal->transform()->Rotate({0.0f, 0.0f, angle});
    }
}

// --- the staging ---------------------------------------------------------------------------

void HomeSpaceshipView::Awake() {
    VOR_HOOK(&HomeSpaceshipView::Awake, this);
    _instance = this;
    if (HomeSpaceshipRotate* rotater = m_rotater.get()) {
        rotater->Init(gameObject(), yuantai.get());
    }
}

void HomeSpaceshipView::OnEnable() {
    VOR_HOOK(&HomeSpaceshipView::OnEnable, this);
    maps::SetActive(lights.get(), true);
}

void HomeSpaceshipView::OnDisable() {
    VOR_HOOK(&HomeSpaceshipView::OnDisable, this);
    maps::SetActive(lights.get(), false);
    ClearGameObject();
}

bool HomeSpaceshipView::isRotate() const {
    VOR_HOOK(&HomeSpaceshipView::isRotate, this);
    const HomeSpaceshipRotate* rotater = m_rotater.get();
    // Without a rotator this reads false, and SetIsRotate does nothing.
    return rotater != nullptr && rotater->isRotate;
}

void HomeSpaceshipView::SetIsRotate(bool value) {
    VOR_HOOK(&HomeSpaceshipView::SetIsRotate, this, value);
    if (HomeSpaceshipRotate* rotater = m_rotater.get()) {
        rotater->isRotate = value;
    }
}

void HomeSpaceshipView::LoadSpaceship(engine::GameObject* go, std::string_view path) {
    VOR_HOOK(&HomeSpaceshipView::LoadSpaceship, this, go, path);
    // The previous model is cleared first, so that two ships do not stand in the holder together.
    ClearGameObject();
    maps::StageInto(*this, *this, go, modelTrans.get(), path);
}

void HomeSpaceshipView::AdapteScene(int shipType) {
    VOR_HOOK(&HomeSpaceshipView::AdapteScene, this, shipType);
    lua::Results call =
        Network::NetworkHost::CallObjectMethod("define", "GetShipViewData", {lua::Value(std::int64_t{shipType})});
    // A negative scale mirrors the model as asked; a zero one would flatten the holder into a
    // transform with no inverse, so it is refused like a count other than four.
    float v[4] = {};
    bool valid = call.ok && call.values.size() == 4;
    // Stops at the first bad value, and nothing is applied until all four pass, so a refusal keeps
    // the previous scale and height. The height, at index 3, may be zero: 1, 1, 1, 0 passes, while
    // 1, 0, 1, 2 fails at index 1.
    for (std::size_t i = 0; valid && i < 4; ++i) {
        const std::optional<float> n = DisplayValue(call.values[i]);
        valid = n.has_value() && (i == 3 || *n != 0.0f);
        v[i] = n.value_or(0.0f);
    }
    if (!valid) {
        log::Error("缩放比例错误 shipType is " + std::to_string(shipType));
        return;
    }
    engine::Transform* holder = modelTrans.get();
    if (holder == nullptr) {
        return;
    }
    holder->SetLocalScale({v[0], v[1], v[2]});
    // The current position is read back because only the height is replaced; x and z keep the
    // values they have.
    const engine::Vector3 at = holder->localPosition();
    holder->SetLocalPosition({at.x, v[3], at.z});
}

void HomeSpaceshipView::StartDragProjection() {
    VOR_HOOK(&HomeSpaceshipView::StartDragProjection, this);
    if (HomeSpaceshipRotate* rotater = m_rotater.get()) {
        rotater->StartDragProjection();
    }
}

void HomeSpaceshipView::ClearGameObject() {
    VOR_HOOK(&HomeSpaceshipView::ClearGameObject, this);
    ClearModel();
}

void HomeSpaceshipView::ShotPause() {
    VOR_HOOK(&HomeSpaceshipView::ShotPause, this);
    if (HomeSpaceshipRotate* rotater = m_rotater.get()) {
        rotater->ShotPause();
    }
}

std::string HomeSpaceshipView::GetModelPath() {
    VOR_HOOK(&HomeSpaceshipView::GetModelPath, this);
    return ModelPath();
}

void HomeSpaceshipView::SetCameraCullingMask(int mask) {
    VOR_HOOK(&HomeSpaceshipView::SetCameraCullingMask, this, mask);
    (void)mask; // the hangar keeps the camera's mask
}

void HomeSpaceshipView::DisableEffects() {
    VOR_HOOK(&HomeSpaceshipView::DisableEffects, this);
    HideEffects();
}

void HomeSpaceshipView::SetAutoRotateDelta(float time) {
    VOR_HOOK(&HomeSpaceshipView::SetAutoRotateDelta, this, time);
    if (HomeSpaceshipRotate* rotater = m_rotater.get()) {
        rotater->SetAutoRotateDelta(time);
    }
}

// IShipView requires this method; in this staging the call changes nothing.
void HomeSpaceshipView::StopAnimation() {
    VOR_HOOK(&HomeSpaceshipView::StopAnimation, this);
}

void HomeSpaceshipView::Run() {
    VOR_HOOK(&HomeSpaceshipView::Run, this);
    if (HomeSpaceshipRotate* rotater = m_rotater.get()) {
        rotater->Run();
    }
}

} // namespace vor
