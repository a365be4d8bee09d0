/*
 * Moves a factor each frame, eases it in Sample and passes the result to the OnUpdate of the
 * concrete tween, which blends its two ends and writes to a transform, widget or panel. The sign
 * of m_amountPerDelta is the direction, while its size is taken again from the duration on each
 * update. Clearing m_started makes the next Update load the delay again.
 */
#include "platform/ui/UITweener.h"

#include <cmath>

#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"

namespace vor::ui {
namespace {

UITweener* g_current = nullptr;

engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

} // namespace

UITweener* UITweener::current() {
    return g_current;
}

// Leaves delay, easing method and time scale choice as an earlier use set them. Nothing is sampled
// until Update runs.
void UITweener::Restart(float seconds) {
    m_started = false;
    m_factor = 0.0f;
    duration = seconds;
    m_amountPerDelta = RateOf(seconds);
    style = Style::Once;
    onFinished.clear();
    SetEnabled(true);
}

void UITweener::SetTweenFactor(float value) {
    m_factor = value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
}

void UITweener::Play(bool forward) {
    m_amountPerDelta = forward ? RateOf(duration) : -RateOf(duration);
    // Only a disabled tween waits for its delay again; one that is already running just changes
    // direction.
    if (!enabled()) {
        SetEnabled(true);
        m_started = false;
    }
    Sample(m_factor, false);
}

void UITweener::ResetToBeginning() {
    m_started = false;
    // The end is chosen from the direction already set, so Play(false) has to come first to start
    // from 1.
    m_factor = m_amountPerDelta < 0.0f ? 1.0f : 0.0f;
    Sample(m_factor, false);
}

void UITweener::Toggle() {
    // At either end it plays towards the other; in between it reverses the current direction.
    Play(m_factor <= 0.0f ? true : m_factor >= 1.0f ? false : m_amountPerDelta < 0.0f);
}

void UITweener::Sample(float factor, bool isFinished) {
    float val = factor < 0.0f ? 0.0f : factor > 1.0f ? 1.0f : factor;
    constexpr float kPi = 3.14159265358979f;
    switch (method) {
    // Halfway through, EaseIn gives about 0.29 and EaseOut about 0.71.
    case Method::EaseIn:
        val = 1.0f - std::sin(0.5f * kPi * (1.0f - val));
        break;
    case Method::EaseOut:
        val = std::sin(0.5f * kPi * val);
        break;
    case Method::EaseInOut:
        val = val - std::sin(val * 2.0f * kPi) / (2.0f * kPi);
        break;
    case Method::Linear:
        break;
    }
    OnUpdate(val, isFinished);
}

void UITweener::SetOnFinished(EventDelegate entry) {
    onFinished.clear();
    onFinished.push_back(std::move(entry));
}

void UITweener::AddOnFinished(EventDelegate entry) {
    onFinished.push_back(std::move(entry));
}

void UITweener::Update() {
    const float delta = ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    if (!m_started) {
        m_started = true;
        m_delayLeft = delay;
    }
    // A duration changed while running takes effect at once.
    m_amountPerDelta = amountPerDelta();
    // The frame that uses up the delay also returns, so the factor first moves on the update after
    // it.
    if (m_delayLeft > 0.0f) {
        m_delayLeft -= delta;
        return;
    }
    m_factor += m_amountPerDelta * delta;
    if (style == Style::Loop) {
        // Wraps in both directions: 1.2 becomes 0.2 and -0.2 becomes 0.8.
        m_factor -= std::floor(m_factor);
    } else if (style == Style::PingPong) {
        if (m_factor > 1.0f) {
            // Overshoot is reflected, so 1.2 becomes 0.8, and the flipped sign carries into the
            // next update.
            m_factor = 1.0f - (m_factor - std::floor(m_factor));
            m_amountPerDelta = -m_amountPerDelta;
        } else if (m_factor < 0.0f) {
            m_factor = -m_factor;
            m_factor -= std::floor(m_factor);
            m_amountPerDelta = -m_amountPerDelta;
        }
    }
    const bool done = style == Style::Once && (duration <= 0.0f || m_factor > 1.0f || m_factor < 0.0f);
    if (!done) {
        Sample(m_factor, false);
        return;
    }
    m_factor = m_factor > 1.0f ? 1.0f : m_factor < 0.0f ? 0.0f : m_factor;
    Sample(m_factor, true);
    // Disabled before the list runs, so an entry that plays this tween again leaves it enabled.
    SetEnabled(false);
    UITweener* before = g_current;
    g_current = this;
    EventDelegate::Execute(onFinished);
    g_current = before;
}

void TweenAlpha::SetValue(float v) {
    m_value = v;
    UIWidget* widget = m_widget.get();
    // A widget takes precedence over a panel. While neither is found, each call searches again and
    // only m_value changes.
    UIPanel* panel = widget == nullptr ? m_panel.get() : nullptr;
    if (widget == nullptr && panel == nullptr) {
        m_widget = widget = GetComponent<UIWidget>();
        if (widget == nullptr) {
            m_panel = panel = GetComponent<UIPanel>();
        }
    }
    if (widget != nullptr) {
        widget->SetAlpha(v);
    } else if (panel != nullptr) {
        panel->alpha = v;
    }
}

void TweenAlpha::OnUpdate(float factor, bool) {
    SetValue(from + (to - from) * factor);
}

engine::Vector3 TweenPosition::value() const {
    return worldSpace ? transform()->position() : transform()->localPosition();
}

void TweenPosition::SetValue(engine::Vector3 v) {
    if (worldSpace) {
        transform()->SetPosition(v);
    } else {
        transform()->SetLocalPosition(v);
    }
}

void TweenPosition::OnUpdate(float factor, bool) {
    SetValue(Lerp(from, to, factor));
}

engine::Vector3 TweenScale::value() const {
    return transform()->localScale();
}

void TweenScale::OnUpdate(float factor, bool) {
    transform()->SetLocalScale(Lerp(from, to, factor));
}

} // namespace vor::ui
