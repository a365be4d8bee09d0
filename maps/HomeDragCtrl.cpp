/*
 * Turns a sideways one-finger drag into a position along a camera path, and separately pins an
 * interface element over a 3D anchor. The drag goes through SetProcess, which clamps, stores and
 * seeks. For the pinned element, Start resolves the references once and Update projects the anchor
 * again each frame.
 */
#include "maps/HomeDragCtrl.h"

#include "core/input/CustomInput.h"
#include "maps/MapsChecks.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

HomeDragCtrl::HomeDragCtrl() = default;
// Defined here, where CustomInput is a complete type; the header only declares it, and unique_ptr
// needs the full class to delete it.
HomeDragCtrl::~HomeDragCtrl() = default;

void HomeDragCtrl::Awake() {
    VOR_HOOK(&HomeDragCtrl::Awake, this);
    if (engine::CameraPathAnimator* path = pathAnimator.get()) {
        path->Seek(moverate);
    }
    m_customInput = std::make_unique<CustomInput>(this);
}

void HomeDragCtrl::SetProcess(float pc) {
    VOR_HOOK(&HomeDragCtrl::SetProcess, this, pc);
    // Checked before clamping, because comparisons with NaN are false and a clamp may let it
    // through into moverate.
    if (!maps::Finite(pc)) {
        log::ErrorAt("HomeDragCtrl.SetProcess", "the position must be a finite number");
        return;
    }
    moverate = engine::Mathf::Clamp01(pc);
    if (engine::CameraPathAnimator* path = pathAnimator.get()) {
        path->Seek(moverate);
    }
}

void HomeDragCtrl::Update() {
    VOR_HOOK(&HomeDragCtrl::Update, this);
    CustomInput* input = m_customInput.get();
    if (input == nullptr) {
        return;
    }
    input->UpdateInput();
    // A drag of 100 at moverate 0.5 gives 0.5 - 0.1 = 0.4; at 0.05 it gives -0.05, which
    // SetProcess clamps to 0.
    if (input->PointCount() == 1 && input->IsDragging()) {
        // A drag to the right moves the camera towards the path's start.
        SetProcess(moverate + input->GetPointDelta(0).x / -1000.0f);
    }
}

void HomeLabPosition::Start() {
    VOR_HOOK(&HomeLabPosition::Start, this);
    const engine::GameObject* ui = engine::GameObject::Find("UI");
    if (ui == nullptr) {
        return;
    }
    // An empty path or a missing object gives null, and the field then keeps what it already held.
    const auto below = [ui](const std::string& path) -> engine::Transform* {
        return path.empty() ? nullptr : ui->transform()->Find(path);
    };
    if (const engine::Transform* t = below(widgetCameraPath)) {
        widgetCamera = t->gameObject()->GetComponent<engine::Camera>();
    }
    if (const engine::Transform* t = below(wroldCameraPath)) {
        wroldCamera = t->gameObject()->GetComponent<engine::Camera>();
    }
    if (engine::Transform* t = below(anchorPath)) {
        anchorTran = t;
    }
}

void HomeLabPosition::Update() {
    VOR_HOOK(&HomeLabPosition::Update, this);
    const engine::Transform* anchor = anchorTran.get();
    const engine::Camera* world = wroldCamera.get();
    const engine::Camera* widget = widgetCamera.get();
    if (anchor == nullptr || world == nullptr || widget == nullptr) {
        return;
    }
    // Screen coordinates link the two cameras: the world camera projects the anchor, the widget
    // camera turns that point back into its own world. The depth is then flattened to 0.
    engine::Vector3 at = widget->ScreenToWorldPoint(world->WorldToScreenPoint(anchor->position()));
    at.z = 0.0f;
    transform()->SetPosition(at);
}

} // namespace vor
