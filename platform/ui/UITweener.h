#pragma once
// UITweener: the toolkit's tween. It runs its factor from 0 to 1 (forwards) or 1 to 0
// (backwards) over `duration` after `delay`, samples the value in between with its style
// of easing, and when a run ends (style Once) disables itself and runs its finish list.
// Frame time is the engine's unscaled time when `ignoreTimeScale` (the default), else the
// scaled time. Kinds: TweenAlpha, TweenPosition, TweenScale.

#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Vector.h"
#include "platform/ui/EventDelegate.h"

namespace vor::ui {

class UIPanel;
class UIWidget;

// What a play does with a disabled tween object, and when a finished play hides it.
enum class EnableCondition { DoNothing = 0, EnableThenPlay = 1, IgnoreDisabledState = 2 };
enum class DisableCondition { DisableAfterReverse = -1, DoNotDisable = 0, DisableAfterForward = 1 };

class UITweener : public engine::MonoBehaviour {
public:
    enum class Method { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3 };
    enum class Style { Once = 0, Loop = 1, PingPong = 2 };
    enum class Direction { Reverse = -1, Toggle = 0, Forward = 1 };

    Method method = Method::Linear;
    Style style = Style::Once;
    float delay = 0.0f;
    float duration = 1.0f;
    bool ignoreTimeScale = true;
    int tweenGroup = 0;
    std::vector<EventDelegate> onFinished;

    // The tween whose finish list is running, or nullptr.
    static UITweener* current();

    float tweenFactor() const { return m_factor; }
    void SetTweenFactor(float value);
    Direction direction() const { return m_amountPerDelta < 0.0f ? Direction::Reverse : Direction::Forward; }
    // The signed rate: factor change per second, negative while playing backwards.
    float amountPerDelta() const { return m_amountPerDelta < 0.0f ? -RateOf(duration) : RateOf(duration); }

    // Finds the tween of type T on `go` (one of group 0 when the first has another group) or
    // adds one, and restarts it forwards from 0 over `duration`, once, with an empty finish list.
    template <class T> static T* Begin(engine::GameObject* go, float duration) {
        if (go == nullptr) {
            return nullptr;
        }
        T* comp = go->GetComponent<T>();
        if (comp != nullptr && comp->tweenGroup != 0) {
            comp = nullptr;
            for (T* other : go->GetComponents<T>()) {
                if (other->tweenGroup == 0) {
                    comp = other;
                    break;
                }
            }
        }
        if (comp == nullptr) {
            comp = go->AddComponent<T>();
            if (comp == nullptr) {
                return nullptr;
            }
        }
        comp->Restart(duration);
        return comp;
    }

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Plays in the given direction from where the factor is; enables the tween.
    void Play(bool forward);
    // Back to the start of the current direction (factor 0 forwards, 1 backwards).
    void ResetToBeginning();
    void Toggle();
    // Applies the value at `factor`.
    void Sample(float factor, bool isFinished);
    void SetOnFinished(EventDelegate entry);
    void AddOnFinished(EventDelegate entry);
    // `from` and `to` of the kinds that have them, set to the value shown now.
    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}

protected:
    void Update() override;
    virtual void OnUpdate(float factor, bool isFinished) = 0;

private:
    static float RateOf(float seconds) { return seconds > 0.0f ? 1.0f / seconds : 1000.0f; }
    void Restart(float seconds);

    float m_factor = 0.0f;
    float m_amountPerDelta = 1000.0f; // sign is the direction
    float m_delayLeft = 0.0f;
    bool m_started = false;
};

class TweenAlpha : public UITweener {
public:
    float from = 1.0f;
    float to = 1.0f;
    float value() const { return m_value; }
    void SetValue(float v);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    float m_value = 1.0f;
    // What the alpha goes to, found on first use (a widget, else a panel).
    engine::Ref<UIWidget> m_widget;
    engine::Ref<UIPanel> m_panel;
};

class TweenPosition : public UITweener {
public:
    engine::Vector3 from{};
    engine::Vector3 to{};
    bool worldSpace = false;
    engine::Vector3 value() const;
    void SetValue(engine::Vector3 v);

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

class TweenScale : public UITweener {
public:
    engine::Vector3 from{1.0f, 1.0f, 1.0f};
    engine::Vector3 to{1.0f, 1.0f, 1.0f};
    engine::Vector3 value() const;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

} // namespace vor::ui
