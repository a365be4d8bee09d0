#pragma once
// The toolkit's rotation and width tweens, on the same factor as every UITweener.

#include "platform/engine/math/Color.h"
#include "platform/ui/UITweener.h"

namespace vor::ui {

// Turns the local rotation from the Euler angles `from` to `to`.
class TweenRotation : public UITweener {
public:
    engine::Vector3 from{};
    engine::Vector3 to{};

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

// Sizes the widget on the same object from `from` to `to` pixels wide.
class TweenWidth : public UITweener {
public:
    int from = 100;
    int to = 100;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

// Colours the widget on the same object from `from` to `to`.
class TweenColor : public UITweener {
public:
    engine::Color from = engine::Color::white();
    engine::Color to = engine::Color::white();

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

} // namespace vor::ui
