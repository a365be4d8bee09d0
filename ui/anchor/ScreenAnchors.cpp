/*
 * Keeps interface elements at the place of a target object. A setter stores the target and marks
 * the component as active, and the per-frame methods then move the element for as long as the
 * target exists. UIFollowedPanel projects the target through the world camera to the screen and
 * back through the interface camera, and can carry two extra elements along. UIFixedPosition does
 * such a projection or copies the position directly, depending on which setter was called last.
 * UIAdaptPosition takes over only x and y.
 */
#include "ui/anchor/ScreenAnchors.h"

#include "platform/engine/camera/CameraView.h"
#include "platform/hook/Hook.h"
#include "ui/anchor/UICameras.h"

namespace vor {

// Ignored while the panel counts as shown, so a new target needs Destroy() or SetActive(false)
// first. A SetActive(true) before the first call has the same blocking effect, since both share
// `m_isShow`.
void UIFollowedPanel::SetContent(engine::GameObject* trans, engine::Camera* cam, engine::Camera* mainCam) {
    VOR_HOOK(&UIFollowedPanel::SetContent, this, trans, cam, mainCam);
    if (m_isShow) {
        return;
    }
    // A null target still marks the panel as shown; LateUpdate then does nothing.
    m_target = trans != nullptr ? trans->transform() : nullptr;
    m_isShow = true;
    m_mainCamera = mainCam != nullptr ? mainCam : engine::Camera::main();
    m_uiCamera = cam != nullptr ? cam : UICameras::GetCamera(2);
    m_widget = GetComponent<ui::UIWidget>();
    // The panel is looked up only if there is no widget. LateUpdate fades the widget alone, so an
    // object without one is moved but never hidden.
    if (!m_widget) {
        panel = GetComponent<ui::UIPanel>();
    }
}

void UIFollowedPanel::SetActive(bool isShow) {
    VOR_HOOK(&UIFollowedPanel::SetActive, this, isShow);
    m_isShow = isShow;
    gameObject()->SetActive(isShow);
}

// A positive size moves the element down: 2 gives the offset (0, -2, 0), added to the target's
// world position before the projection.
void UIFollowedPanel::SetOffSize(float size) {
    offsize = {0.0f, -size, 0.0f};
}

void UIFollowedPanel::SetOffDonw(float size) {
    offsizeDonw = {0.0f, -size, 0.0f};
}

// Here a positive size moves up, opposite to the two setters above.
void UIFollowedPanel::SetOffUp(float size) {
    offsizeUp = {0.0f, size, 0.0f};
}

void UIFollowedPanel::SetOffSizeDonw(engine::GameObject* obj) {
    offsetObjDonw = obj;
}

void UIFollowedPanel::SetOffSizeUp(engine::GameObject* obj) {
    offsetObjUp = obj;
}

void UIFollowedPanel::RemoveDown() {
    VOR_HOOK(&UIFollowedPanel::RemoveDown, this);
    offsetObjDonw.reset();
}

void UIFollowedPanel::RemoveUp() {
    VOR_HOOK(&UIFollowedPanel::RemoveUp, this);
    offsetObjUp.reset();
}

void UIFollowedPanel::SetFlowObj(engine::GameObject* obj) {
    flowObj = obj;
}

// Places any object once, without the offsets and regardless of whether the panel is shown. The
// depth is dropped, so the object ends at z = 0.
void UIFollowedPanel::SetUIPos(engine::Transform* trans, engine::GameObject* moverObj) {
    VOR_HOOK(&UIFollowedPanel::SetUIPos, this, trans, moverObj);
    engine::Camera* world = m_mainCamera.get();
    engine::Camera* ui = m_uiCamera.get();
    if (trans == nullptr || moverObj == nullptr || world == nullptr || ui == nullptr) {
        return;
    }
    const engine::Vector3 w = ui->ScreenToWorldPoint(world->WorldToScreenPoint(trans->position()));
    moverObj->transform()->SetPosition({w.x, w.y, 0.0f});
}

// Lets go of the target, cameras and extra elements and clears the shown flag, so SetContent is
// accepted again. `flowObj` and the offsets keep their values.
void UIFollowedPanel::Destroy() {
    VOR_HOOK(&UIFollowedPanel::Destroy, this);
    m_widget.reset();
    panel.reset();
    offsetObjDonw.reset();
    offsetObjUp.reset();
    m_target.reset();
    m_mainCamera.reset();
    m_uiCamera.reset();
    m_isShow = false;
}

// Keeps an extra element in one column with the main one, even where perspective would shift it
// sideways. With the main element at screen (400, 300, 12) and its own point at (410, 340, 11), it
// is placed from (400, 340, 12). `element` must not be null; LateUpdate checks that.
void UIFollowedPanel::PlaceExtra(engine::GameObject* element, engine::Vector3 offset, engine::Vector3 mainScreen,
                                 const engine::CameraView& world, const engine::CameraView& ui,
                                 engine::Vector3 target) {
    VOR_HOOK(&UIFollowedPanel::PlaceExtra, this, element, offset, mainScreen, world, ui, target);
    const engine::Vector3 own = world.WorldToScreenPoint(target + offset);
    // The main element's screen x and depth, the element's own screen y.
    const engine::Vector3 w = ui.ScreenToWorldPoint({mainScreen.x, own.y, mainScreen.z});
    m_uiPosition = {w.x, w.y, 0.0f};
    element->transform()->SetPosition(m_uiPosition);
}

void UIFollowedPanel::LateUpdate() {
    VOR_HOOK(&UIFollowedPanel::LateUpdate, this);
    engine::Camera* worldCamera = m_mainCamera.get();
    engine::Camera* uiCamera = m_uiCamera.get();
    engine::Transform* targetTransform = m_target.get();
    if (!m_isShow || worldCamera == nullptr || uiCamera == nullptr || targetTransform == nullptr) {
        return;
    }
    // Each camera read once for the three projections.
    const engine::CameraView world(*worldCamera, engine::CameraView::ToScreen);
    const engine::CameraView ui(*uiCamera, engine::CameraView::ToWorld);
    const engine::Vector3 target = targetTransform->position();
    const engine::Vector3 toTarget = (target - world.position()).normalized();
    // A point behind the camera also projects to a screen position, so the element would show up
    // for a target at the viewer's back. The dot product is positive only in front; exactly
    // sideways counts as hidden.
    const float alpha = engine::Vector3::Dot(toTarget, world.forward()) > 0.0f ? 1.0f : 0.0f;
    // Alpha and scale are written only when the alpha changes, so a scale set elsewhere stays
    // until the target next passes between front and back.
    if (ui::UIWidget* widget = m_widget.get(); widget != nullptr && widget->alpha() != alpha) {
        widget->SetAlpha(alpha);
        const float s = alpha > 0.0f ? 1.0f : 0.0f;
        widget->transform()->SetLocalScale({s, s, s});
    }
    const engine::Vector3 s = world.WorldToScreenPoint(target + offsize);
    const engine::Vector3 w = ui.ScreenToWorldPoint(s);
    m_uiPosition = {w.x, w.y, 0.0f};
    // With `flowObj` set, that object moves and the component's own object stays where it is.
    engine::GameObject* mover = flowObj ? flowObj.get() : gameObject();
    mover->transform()->SetPosition(m_uiPosition);
    if (engine::GameObject* down = offsetObjDonw.get()) {
        PlaceExtra(down, offsizeDonw, s, world, ui, target);
    }
    if (engine::GameObject* up = offsetObjUp.get()) {
        PlaceExtra(up, offsizeUp, s, world, ui, target);
    }
}

// Switches to the projected mode. Cameras already held are kept, and the update at the end moves
// the element at once instead of on the next frame.
void UIFixedPosition::SetPosition(engine::Transform* trans) {
    VOR_HOOK(&UIFixedPosition::SetPosition, this, trans);
    theTarget = trans;
    eUpdateType = UpdateType::Model;
    isInit = true;
    if (!m_mainCamera) {
        m_mainCamera = UICameras::GetCamera(1);
    }
    if (!m_uiCamera) {
        m_uiCamera = UICameras::GetCamera(2);
    }
    UpdatePosition();
}

// This mode needs no cameras, because the target's position is used as it is.
void UIFixedPosition::GuideSetPosition(engine::Transform* trans) {
    VOR_HOOK(&UIFixedPosition::GuideSetPosition, this, trans);
    theTarget = trans;
    eUpdateType = UpdateType::Guide;
    isInit = true;
    UpdatePosition();
}

void UIFixedPosition::UpdatePosition() {
    VOR_HOOK(&UIFixedPosition::UpdatePosition, this);
    engine::Transform* target = theTarget.get();
    if (!isInit || target == nullptr) {
        return;
    }
    engine::Transform* self = transform();
    if (eUpdateType == UpdateType::Guide) {
        self->SetPosition(target->position() + offset);
        return;
    }
    if (!m_mainCamera || !m_uiCamera) {
        return;
    }
    const engine::Vector3 p =
        UICameras::Postion3DTo2D(target->position() + offset, m_mainCamera.get(), m_uiCamera.get());
    // Mode 0 jumps to the point; values other than 0 and 1 leave the element in place.
    if (UpdateMode == 0) {
        self->SetPosition(p);
    } else if (UpdateMode == 1) {
        // Each call covers the share `UpdateLerp` of the distance left: with 0.5, going from 0 to
        // 8 passes 4, 6 and 7. The pace therefore depends on how often updates run.
        self->SetPosition(engine::Vector3::Lerp(self->position(), p, UpdateLerp));
    }
}

void UIFixedPosition::Update() {
    VOR_HOOK(&UIFixedPosition::Update, this);
    UpdatePosition();
}

void UIFixedPosition::OnDisable() {
    VOR_HOOK(&UIFixedPosition::OnDisable, this);
    // A guide target is forgotten on disabling and must be set again. In the other mode the target
    // stays and following resumes once updates run again.
    if (eUpdateType == UpdateType::Guide) {
        theTarget.reset();
        isInit = false;
    }
}

void UIFixedPosition::OnDestroy() {
    VOR_HOOK(&UIFixedPosition::OnDestroy, this);
    isInit = false;
}

void UIAdaptPosition::GuideToObjPosition(engine::Transform* trans) {
    VOR_HOOK(&UIAdaptPosition::GuideToObjPosition, this, trans);
    theTarget = trans;
    isInit = true;
    UpdatePosition();
}

void UIAdaptPosition::UpdatePosition() {
    VOR_HOOK(&UIAdaptPosition::UpdatePosition, this);
    engine::Transform* target = theTarget.get();
    if (!isInit || target == nullptr) {
        return;
    }
    if (!m_uiCamera) {
        m_uiCamera = UICameras::GetCamera(2);
    }
    // Through the camera's viewport and back, which cancel: the target's x and y.
    const engine::Vector3 p = target->position();
    // The depth is set to 0 whatever the target's z is.
    transform()->SetPosition({p.x, p.y, 0.0f});
}

void UIAdaptPosition::Update() {
    VOR_HOOK(&UIAdaptPosition::Update, this);
    UpdatePosition();
}

// The target reference remains, but without `isInit` it has no effect until GuideToObjPosition is
// called again.
void UIAdaptPosition::OnDisable() {
    VOR_HOOK(&UIAdaptPosition::OnDisable, this);
    isInit = false;
}

void UIAdaptPosition::OnDestroy() {
    VOR_HOOK(&UIAdaptPosition::OnDestroy, this);
    isInit = false;
}

} // namespace vor
