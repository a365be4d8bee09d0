/*
 * Turns touches and mouse input into movement, rotation and scale, polled once per frame in
 * LateUpdate. Both classes measure a pinch by comparing the current finger positions with
 * oldPosition1 and oldPosition2, which each pinch frame rewrites at its end. RVGesture works on
 * its own transform, while RVGesture2 works on Triger and uses sighn to switch between held, where
 * dragging applies, and free, where pinching and turning apply.
 */
#include "ar/RVGesture.h"

#include <string>

#include "ar/RVARkitManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/math/Mathf.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

bool isEnlarge(Vector2 oP1, Vector2 oP2, Vector2 nP1, Vector2 nP2, float& change) {
    const float a = Vector2::Distance(oP1, oP2);
    const float b = Vector2::Distance(nP1, nP2);
    // The sign tells the direction: distances of 100 and then 120 give a change of 20 and true,
    // while equal distances give 0 and false.
    change = b - a;
    return a < b;
}

namespace {
// A pinch frame: two or more touches and one of the first two moved.
bool Pinching() {
    // The count comes first because both touches are indexed below.
    if (Input::touchCount() < 2) {
        return false;
    }
    const auto& t = Input::touches();
    return t[0].phase == TouchPhase::Moved || t[1].phase == TouchPhase::Moved;
}
} // namespace

void RVGesture::LateUpdate() {
    VOR_HOOK(&RVGesture::LateUpdate, this);
    engine::Transform* self = transform();
    if (Input::touchCount() == 1) {
        const engine::Touch& touch = Input::touches().front();
        if (touch.phase == TouchPhase::Began) {
            startFingerPos = touch.position;
        }
        nowFingerPos = touch.position;
        xMoveDistance = engine::Mathf::Abs(nowFingerPos.x - startFingerPos.x);
        yMoveDistance = engine::Mathf::Abs(nowFingerPos.y - startFingerPos.y);
        // Both distances run from where the finger went down, not from the last frame, so the
        // object keeps turning by 1 per frame while the sideways part is the larger. Going from x
        // 100 to 140 with 10 of vertical travel turns it by -1.
        if (xMoveDistance > yMoveDistance) {
            self->Rotate(Vector3::up(), nowFingerPos.x - startFingerPos.x > 0.0f ? -1.0f : 1.0f);
        }
    }
    if (Pinching()) {
        const auto& t = Input::touches();
        const Vector2 p1 = t[0].position, p2 = t[1].position;
        float change = 0.0f;
        const bool spread = isEnlarge(oldPosition1, oldPosition2, p1, p2, change);
        const engine::Transform* dir = target.get();
        // The step length depends on the frame time, not on the size of the pinch; change only
        // picks the direction. Without a target the step is zero and the object stays put.
        const Vector3 step = dir != nullptr ? dir->forward() * engine::Time::deltaTime() : Vector3::zero();
        if (spread && change > 0.0f) {
            self->SetPosition(self->position() + step);
        } else if (!spread && change < 0.0f) {
            self->SetPosition(self->position() - step);
        }
        RVARkitManager::Log("distance：" + std::to_string(spread ? change - 0.1f : change + 0.1f));
        oldPosition1 = p1;
        oldPosition2 = p2;
    }
}

void RVGesture::EditorPosition() {
    VOR_HOOK(&RVGesture::EditorPosition, this);
    const engine::Transform* dir = target.get();
    if (dir == nullptr) {
        return;
    }
    const float wheel = Input::GetAxis("Mouse ScrollWheel");
    const Vector3 step = dir->forward() * engine::Time::deltaTime();
    if (wheel > 0.0f) {
        transform()->SetPosition(transform()->position() + step);
    } else if (wheel < 0.0f) {
        transform()->SetPosition(transform()->position() - step);
    }
}

void RVGesture::EditorRotate() {
    VOR_HOOK(&RVGesture::EditorRotate, this);
    if (!Input::GetMouseButton(0)) {
        return;
    }
    const float x = Input::GetAxis("Mouse X");
    // Only the sign of x matters: each frame turns by a fixed 3, and an x of 0 neither turns nor
    // logs.
    if (x > 0.0f) {
        RVARkitManager::Log("Mouse X：" + std::to_string(x));
        transform()->Rotate(Vector3::up(), 3.0f);
    } else if (x < 0.0f) {
        RVARkitManager::Log("Mouse X：" + std::to_string(x));
        transform()->Rotate(Vector3::up(), -3.0f);
    }
}

void RVGesture2::Start() {
    VOR_HOOK(&RVGesture2::Start, this);
    // A camera that is already assigned wins. If the lookup fails as well, camera stays empty and
    // LateUpdate leaves out only the dragging.
    if (camera) {
        return;
    }
    if (engine::GameObject* rig = engine::GameObject::Find("RVARkit")) {
        if (const auto* manager = rig->GetComponent<RVARkitManager>()) {
            camera = manager->CameraTrans;
        }
    }
}

void RVGesture2::LateUpdate() {
    VOR_HOOK(&RVGesture2::LateUpdate, this);
    engine::Transform* obj = Triger.get();
    if (obj == nullptr) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    const int count = Input::touchCount();
    // 1. long press
    if (count > 0) {
        const engine::Touch& first = Input::touches().front();
        // Only frames in which the finger rests add to TouchTime. Once it passes two seconds the
        // object shrinks to 0.8 as a sign that it is held, and sighn keeps that from repeating
        // every frame.
        if (first.phase == TouchPhase::Stationary) {
            TouchTime += dt;
            if (TouchTime > 2.0f && !sighn) {
                obj->SetLocalScale(obj->localScale() * 0.8f);
                sighn = true;
            }
        }
    }
    // 2. release and drag while held
    if (sighn) {
        if (count > 0 && Input::touches().front().phase == TouchPhase::Ended) {
            // Dividing by the same factor undoes the shrink: a scale of 1 went to 0.8 and returns
            // to 1.
            obj->SetLocalScale(obj->localScale() / 0.8f);
            TouchTime = 0.0f;
            sighn = false;
        }
        const engine::Transform* cam = camera.get();
        if (count > 0 && Input::touches().front().phase == TouchPhase::Moved && cam != nullptr) {
            const Vector2 d = Input::touches().front().deltaPosition;
            // Dropping y keeps the drag on the floor, and normalizing afterwards keeps its speed
            // independent of the camera's tilt.
            auto flat = [](Vector3 v) { return Vector3{v.x, 0.0f, v.z}.normalized(); };
            // Looking (almost) straight down, the flattened forward vanishes: the camera's up
            // points the way instead.
            const Vector3 f = engine::Mathf::Abs(Vector3::Dot(cam->forward(), Vector3::up())) >= 1.0f - 0.001f
                                  ? flat(cam->up())
                                  : flat(cam->forward());
            const Vector3 r = flat(cam->right());
            // Screen x follows the camera's right and screen y its forward. At the default speed
            // of 0.0005 a move of 200 pixels shifts the object by 0.1.
            obj->SetPosition(obj->position() + r * (d.x * speed) + f * (d.y * speed));
        }
    }
    // 3. mouse scaling, without limits
    const float wheel = Input::GetAxis("Mouse ScrollWheel");
    if (wheel > 0.0f) {
        obj->SetLocalScale(obj->localScale() + Vector3{dt, dt, dt});
    } else if (wheel < 0.0f) {
        obj->SetLocalScale(obj->localScale() - Vector3{dt, dt, dt});
    }
    // 4. pinch scaling within 0.05 .. 5
    if (!sighn && Pinching()) {
        const auto& t = Input::touches();
        const Vector2 p1 = t[0].position, p2 = t[1].position;
        float change = 0.0f;
        const bool spread = isEnlarge(oldPosition1, oldPosition2, p1, p2, change);
        // The x scale stands for all three axes. It is tested before the step, so the last step
        // may pass a limit slightly: 4.99 plus a dt of 0.016 ends at 5.006, and further spreading
        // then does nothing.
        const float x = obj->localScale().x;
        if (spread && x < 5.0f) {
            obj->SetLocalScale(obj->localScale() + Vector3{dt, dt, dt});
        } else if (!spread && x > 0.05f) {
            obj->SetLocalScale(obj->localScale() - Vector3{dt, dt, dt});
        }
        RVARkitManager::Log("distance：" + std::to_string(change));
        oldPosition1 = p1;
        oldPosition2 = p2;
    }
    // 5. turning
    if (!sighn && count == 1) {
        // The turn follows this frame's finger travel, so 10 to the right gives -10 and a resting
        // finger gives none. World space keeps the axis vertical even if the object is tilted.
        obj->Rotate(Vector3::up(), -Input::touches().front().deltaPosition.x, engine::Space::World);
    }
}

} // namespace vor
