#pragma once
// UIAnalogStick: an on-screen stick for touch screens. A touch that starts inside `activeRect`
// (and not on another interface element) places the base under the finger, or at a fixed
// spot, and takes control; the head follows the finger within `headMaxShift` of the base,
// which is dragged along beyond that, and each frame the stick reports a free world direction
// or one of four screen directions. On release the head glides back and the stick fades out.

#include <functional>
#include <optional>

#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/math/Rect.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIWidget.h"

namespace vor {

enum class StickDirection { D_None = 0, D_Top = 1, D_Down = 2, D_Left = 3, D_Right = 4 };

class UIAnalogStick : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> analogStickRoot;
    engine::Ref<ui::UIWidget> analogStickBaseSprite;
    engine::Ref<ui::UIWidget> analogStickHead;
    engine::Ref<ui::UIWidget> mUIWidget;
    bool headCanMoveByThumnb = false;
    float headMaxShift = 50.0f;
    int headExhumationAngle = 30;
    std::function<void(engine::Vector3)> joystickPressNotify;
    std::function<void(StickDirection)> joystickPressNotifyFour;
    std::function<void()> joystickReleaseNotify;
    bool isArbitrarily = false;
    engine::Touch mControllTouch;
    engine::Vector2 baseImageSize{};
    engine::Vector2 headImageSize{};
    engine::Vector2 mPreHeadShift{};
    engine::Rect activeRect{0.0f, 0.0f, 1.0f, 1.0f}; // fractions of the screen until started
    engine::Ref<ui::UIRoot> mUIRoot;
    bool ignoreUIRaycast = false;
    bool alwaysActive = false;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::GameObject> iFollowTaget;
    bool isOver = false;

    void ScriptEnable(bool isEnable);
    engine::Vector2 headShift() const;
    bool enableAnalogStick() const { return m_enableAnalogStick; }
    // The direction a head shift reports among the four.
    static StickDirection DirectionOf(engine::Vector2 shift);

    // A frame-stepped linear run: t from 0 to 1 at `speed` per second of scaled time.
    struct LerpTask {
        std::function<void(float t, bool finished)> callback;
        float speed = 1.0f;
        float t = 0.0f;
    };
    bool fadingOut() const { return mFadoutTask.has_value(); }
    bool headReturning() const { return mHeadMoveToZero.has_value(); }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Vector2 UIScreenSize() const;
    engine::Vector2 ToUIPoint(engine::Vector2 screen) const;
    engine::Vector2 FitIntoScreen(engine::Vector2 p, engine::Vector2 range) const;
    engine::Vector2 BaseRange() const;
    void TakeControl(const engine::Touch& touch);
    void ControlStep(const engine::Touch& touch);
    void Release();
    void Report();
    void StopTasks();
    static std::optional<LerpTask> Lerp(std::function<void(float, bool)> callback, float speed);
    static void Advance(std::optional<LerpTask>& task);
    engine::Vector2 BaseXY() const;
    void SetXY(ui::UIWidget* widget, engine::Vector2 p);

    bool m_enableAnalogStick = false;
    std::optional<LerpTask> mFadoutTask;
    std::optional<LerpTask> mHeadMoveToZero;
};

} // namespace vor
