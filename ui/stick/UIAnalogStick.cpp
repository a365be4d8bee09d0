/*
 * Turns touches into an on-screen stick and reports where it points. Each frame Update advances
 * the two timed runs, then either passes the controlling touch to ControlStep or looks for a new
 * one to hand to TakeControl. ControlStep places head and base in UI coordinates centred on the
 * screen, and Report sends the shift between them to a listener. When the touch ends or vanishes,
 * Release starts the head's return and the fade-out, both of which TakeControl cancels.
 * m_enableAnalogStick tells whether the stick is under control.
 */
#include "ui/stick/UIAnalogStick.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIPanel.h"
#include "ui/anchor/UICameras.h"

namespace vor {
namespace {

using engine::Vector2;

Vector2 XY(const engine::Vector3& v) {
    return {v.x, v.y};
}

// A touch cancelled by the system lets go of the stick just like a lifted finger.
bool Ending(const engine::Touch& touch) {
    return touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
}

} // namespace

// Calls back once with 0 before returning, so the starting state applies at once and not only at
// the next Advance.
std::optional<UIAnalogStick::LerpTask> UIAnalogStick::Lerp(std::function<void(float, bool)> callback, float speed) {
    VOR_HOOK(&UIAnalogStick::Lerp, callback, speed);
    LerpTask task{std::move(callback), speed, 0.0f};
    task.callback(0.0f, false);
    return task;
}

// A run lasts 1 / speed seconds: speed 5 takes 0.2. The last call passes exactly 1 with finished
// set, however far the frame overshot, so a callback can land precisely on its end state.
void UIAnalogStick::Advance(std::optional<LerpTask>& task) {
    VOR_HOOK(&UIAnalogStick::Advance, task);
    if (!task) {
        return;
    }
    task->t += engine::Time::deltaTime() * task->speed;
    if (task->t < 1.0f) {
        task->callback(task->t, false);
        return;
    }
    // Moved into a local because the reset destroys the task, and with it the function still to be
    // called.
    const auto callback = std::move(task->callback);
    task.reset(); // the callback may start another run
    callback(1.0f, true);
}

Vector2 UIAnalogStick::UIScreenSize() const {
    VOR_HOOK(&UIAnalogStick::UIScreenSize, this);
    const Vector2 pixels(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    const ui::UIRoot* root = mUIRoot.get();
    if (root == nullptr) {
        return pixels;
    }
    // Opposite corners in the root's local space differ by the width and height in UI units, with
    // the root's own scale already taken out.
    if (const auto* panel = root->GetComponent<ui::UIPanel>()) {
        const auto corners = panel->worldCorners();
        const engine::Vector3 a = root->transform()->InverseTransformPoint(corners[0]);
        const engine::Vector3 b = root->transform()->InverseTransformPoint(corners[2]);
        return {b.x - a.x, b.y - a.y};
    }
    return {static_cast<float>(root->manualWidth), static_cast<float>(root->activeHeight())};
}

// Maps pixels counted from the screen's corner to UI units counted from its centre. On a 1920x1080
// screen with a 1280x720 UI, a touch at (480, 810) becomes (320 - 640, 540 - 360) = (-320, 180).
Vector2 UIAnalogStick::ToUIPoint(Vector2 screen) const {
    VOR_HOOK(&UIAnalogStick::ToUIPoint, this, screen);
    const Vector2 size = UIScreenSize();
    // At least 1, so a screen reporting no size can't cause a division by zero.
    const float w = static_cast<float>(std::max(1, engine::Screen::width()));
    const float h = static_cast<float>(std::max(1, engine::Screen::height()));
    return {screen.x / w * size.x - size.x / 2.0f, screen.y / h * size.y - size.y / 2.0f};
}

// Limits a centre point so that a box of size `range` around it stays on screen: with a UI 1280
// wide and a range of 200, x stays within -540 to 540.
Vector2 UIAnalogStick::FitIntoScreen(Vector2 p, Vector2 range) const {
    VOR_HOOK(&UIAnalogStick::FitIntoScreen, this, p, range);
    if (!analogStickBaseSprite) {
        return p;
    }
    const Vector2 size = UIScreenSize();
    // A range larger than the screen gives 0 and pins the point to the centre; a negative
    // half-width would hand std::clamp reversed bounds, which is undefined.
    const float hx = std::max(0.0f, (size.x - range.x) / 2.0f);
    const float hy = std::max(0.0f, (size.y - range.y) / 2.0f);
    return {std::clamp(p.x, -hx, hx), std::clamp(p.y, -hy, hy)};
}

Vector2 UIAnalogStick::BaseRange() const {
    VOR_HOOK(&UIAnalogStick::BaseRange, this);
    return {2.0f * headMaxShift + headImageSize.x / 2.0f, 2.0f * headMaxShift + headImageSize.y / 2.0f};
}

Vector2 UIAnalogStick::BaseXY() const {
    VOR_HOOK(&UIAnalogStick::BaseXY, this);
    const ui::UIWidget* base = analogStickBaseSprite.get();
    return base != nullptr ? XY(base->transform()->localPosition()) : Vector2();
}

void UIAnalogStick::SetXY(ui::UIWidget* widget, Vector2 p) {
    VOR_HOOK(&UIAnalogStick::SetXY, this, widget, p);
    if (widget != nullptr) {
        widget->transform()->SetLocalPosition({p.x, p.y, 0.0f});
    }
}

// Compares local positions, so head and base need the same parent for the difference to mean
// anything.
Vector2 UIAnalogStick::headShift() const {
    VOR_HOOK(&UIAnalogStick::headShift, this);
    const ui::UIWidget* head = analogStickHead.get();
    const Vector2 h = head != nullptr ? XY(head->transform()->localPosition()) : Vector2();
    return h - BaseXY();
}

// The angle is unsigned, so shifts with positive y are given a minus sign, making up -90 and down
// 90. A shift of (10, 30) gives about -71.6 and reads as D_Top. Exact diagonals go to left or
// right, and a zero shift reads as D_Right.
StickDirection UIAnalogStick::DirectionOf(Vector2 shift) {
    VOR_HOOK(&UIAnalogStick::DirectionOf, shift);
    const float unsigned_ = Vector2::Angle({1.0f, 0.0f}, shift); // 0 for a zero shift
    const float a = shift.y > 0.0f ? -unsigned_ : unsigned_;
    if (a >= -45.0f && a <= 45.0f) {
        return StickDirection::D_Right;
    }
    if (a > 45.0f && a < 135.0f) {
        return StickDirection::D_Down;
    }
    if (a > -135.0f && a < -45.0f) {
        return StickDirection::D_Top;
    }
    if ((a >= -180.0f && a <= -135.0f) || (a >= 135.0f && a <= 180.0f)) {
        return StickDirection::D_Left;
    }
    return StickDirection::D_None;
}

void UIAnalogStick::Start() {
    VOR_HOOK(&UIAnalogStick::Start, this);
    if (engine::GameObject* root = analogStickRoot.get()) {
        root->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        root->SetActive(false);
    }
    if (engine::GameObject* rootGo = engine::GameObject::Find("CameraRoot/UI Root")) {
        mUIRoot = rootGo->GetComponent<ui::UIRoot>();
    }
    if (!mainCamera) {
        mainCamera = UICameras::GetCamera(1);
    }
    if (!uiCamera) {
        uiCamera = UICameras::GetCamera(2);
    }
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // From here on the rectangle is in pixels, like the touch positions it is tested against. This
    // conversion must run only once, since a second pass would scale it again.
    activeRect = engine::Rect(activeRect.x * w, activeRect.y * h, activeRect.width * w, activeRect.height * h);
    if (const ui::UIWidget* base = analogStickBaseSprite.get()) {
        baseImageSize = base->localSize();
    }
    if (const ui::UIWidget* head = analogStickHead.get()) {
        headImageSize = head->localSize();
    }
    // Shows the stick without a finger by taking control with a blank touch. It has to come after
    // the sizes are read, because placing the base uses headImageSize.
    if (alwaysActive) {
        TakeControl(engine::Touch{});
    }
}

void UIAnalogStick::Update() {
    VOR_HOOK(&UIAnalogStick::Update, this);
    // Runs advance before touches are read, so a touch that takes control in this frame overrides
    // what they just set.
    Advance(mHeadMoveToZero);
    Advance(mFadoutTask);
    for (const engine::Touch& touch : engine::Input::touches()) {
        // While the stick is held, only the finger that took it counts; other touches are skipped,
        // even inside the active area.
        if (m_enableAnalogStick) {
            if (touch.fingerId != mControllTouch.fingerId) {
                continue;
            }
            mControllTouch = touch;
            ControlStep(touch);
            mPreHeadShift = headShift();
            return;
        }
        if (!activeRect.Contains(touch.position)) {
            continue;
        }
        // The first touch inside the area settles the frame: if it is ending or lies on another
        // interface element, no later touch is tried.
        if (Ending(touch)) {
            return;
        }
        if (!ignoreUIRaycast && ui::UICamera::Raycast({touch.position.x, touch.position.y, 0.0f})) {
            return;
        }
        TakeControl(touch);
        return;
    }
    // Reached while held only if the controlling finger is missing from the touch list, so the
    // stick lets go even when no ending phase was seen.
    if (m_enableAnalogStick) {
        Release();
    }
}

void UIAnalogStick::TakeControl(const engine::Touch& touch) {
    VOR_HOOK(&UIAnalogStick::TakeControl, this, touch);
    // A fade left running would go on to hide the root, and a head return would pull the head off
    // the finger.
    StopTasks();
    Vector2 base;
    // A follow target fixes the base at its own local position, wherever the finger landed.
    if (const engine::GameObject* follow = iFollowTaget.get()) {
        base = XY(follow->transform()->localPosition());
    } else {
        base = FitIntoScreen(ToUIPoint(touch.position), BaseRange());
    }
    // Both start on the same point, so the shift begins at zero.
    SetXY(analogStickBaseSprite.get(), base);
    SetXY(analogStickHead.get(), base);
    m_enableAnalogStick = true;
    mControllTouch = touch;
    if (ui::UIWidget* w = mUIWidget.get()) {
        w->SetAlpha(1.0f);
    }
    if (engine::GameObject* root = analogStickRoot.get()) {
        root->SetActive(true);
    }
}

void UIAnalogStick::ControlStep(const engine::Touch& touch) {
    VOR_HOOK(&UIAnalogStick::ControlStep, this, touch);
    if (!enabled() || !gameObject()->activeSelf()) {
        if (joystickReleaseNotify) {
            joystickReleaseNotify();
        }
        return;
    }
    if (Ending(touch)) {
        Release();
        return;
    }
    const engine::GameObject* follow = iFollowTaget.get();
    if (ui::UIWidget* head = analogStickHead.get()) {
        const Vector2 p = ToUIPoint(mControllTouch.position);
        Vector2 at = FitIntoScreen(p, headImageSize);
        if (follow != nullptr) {
            const Vector2 fixed = XY(follow->transform()->localPosition());
            // With a fixed spot the head is held to a circle around it: for headMaxShift 50 and a
            // finger (90, 120) away, the distance is 150 and the head sits at (30, 40) from the
            // base.
            if ((p - fixed).magnitude() > headMaxShift) {
                at = BaseXY() + (p - fixed).normalized() * headMaxShift;
            }
        }
        SetXY(head, at);
    }
    // Without a fixed spot the base is towed instead: a head 80 to its right with headMaxShift 50
    // pulls it 30 to the right, before the screen limits apply.
    if (follow == nullptr) {
        const Vector2 head = BaseXY() + headShift();
        Vector2 base = BaseXY();
        if ((head - base).magnitude() > headMaxShift) {
            base = head - (head - base).normalized() * headMaxShift;
        }
        SetXY(analogStickBaseSprite.get(), FitIntoScreen(base, BaseRange()));
    }
    Report();
}

void UIAnalogStick::Report() {
    VOR_HOOK(&UIAnalogStick::Report, this);
    const Vector2 shift = headShift();
    if (isArbitrarily && joystickPressNotify) {
        // The screen's up becomes z, the camera turns the vector into the world, and y is then
        // dropped to keep it level. Only the direction is reported, since normalizing removes how
        // far the head was pushed.
        engine::Vector3 v(shift.x, 0.0f, shift.y);
        if (const engine::Camera* camera = mainCamera.get()) {
            v = camera->transform()->TransformDirection(v);
        }
        v.y = 0.0f;
        // The four-way listener is also used when isArbitrarily is set but no free-direction
        // listener is.
        joystickPressNotify(v.normalized());
    } else if (joystickPressNotifyFour) {
        joystickPressNotifyFour(DirectionOf(shift));
    }
}

void UIAnalogStick::Release() {
    VOR_HOOK(&UIAnalogStick::Release, this);
    const engine::Ref<UIAnalogStick> self(this);
    // At speed 12 the head is home in about 0.08 seconds, before the 0.2 second fade ends. The
    // start point is read anew at each step, so the head closes a growing share of what remains.
    mHeadMoveToZero = Lerp(
        [self](float t, bool finished) {
            UIAnalogStick* stick = self.get();
            ui::UIWidget* head = stick != nullptr ? stick->analogStickHead.get() : nullptr;
            if (head == nullptr) {
                return;
            }
            const Vector2 from = XY(head->transform()->localPosition());
            const Vector2 to = stick->BaseXY();
            stick->SetXY(head, finished ? to : from + (to - from) * t);
        },
        12.0f);
    // An always active stick skips the fade, so its root stays shown and only the head returns.
    if (!alwaysActive) {
        mFadoutTask = Lerp(
            [self](float t, bool finished) {
                UIAnalogStick* stick = self.get();
                if (stick == nullptr) {
                    return;
                }
                ui::UIWidget* w = stick->mUIWidget.get();
                if (!finished) {
                    if (w != nullptr) {
                        w->SetAlpha(1.0f - t);
                    }
                    return;
                }
                if (engine::GameObject* root = stick->analogStickRoot.get()) {
                    root->SetActive(false);
                }
                if (w != nullptr) {
                    w->SetAlpha(0.0f);
                }
            },
            5.0f);
    }
    // Cleared before the notice, so a listener asking enableAnalogStick() already sees the stick
    // as released.
    m_enableAnalogStick = false;
    if (joystickReleaseNotify) {
        joystickReleaseNotify();
    }
}

void UIAnalogStick::StopTasks() {
    VOR_HOOK(&UIAnalogStick::StopTasks, this);
    mFadoutTask.reset();
    mHeadMoveToZero.reset();
}

// Drops control at once, with no head return or fade. The release listener is told even if nothing
// was held, and disabling can tell it again through OnDisable, so it must accept repeated calls.
void UIAnalogStick::ScriptEnable(bool isEnable) {
    VOR_HOOK(&UIAnalogStick::ScriptEnable, this, isEnable);
    m_enableAnalogStick = false;
    if (joystickReleaseNotify) {
        joystickReleaseNotify();
    }
    StopTasks();
    SetEnabled(isEnable);
}

// Tells the listener to stop when the stick is disabled in mid-touch, as Update no longer runs to
// notice the finger lifting.
void UIAnalogStick::OnDisable() {
    VOR_HOOK(&UIAnalogStick::OnDisable, this);
    if (joystickReleaseNotify) {
        joystickReleaseNotify();
    }
}

} // namespace vor
