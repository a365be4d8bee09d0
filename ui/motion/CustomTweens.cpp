/*
 * Animates alpha, position and sprite names frame by frame, with each component holding its own
 * progress. The alpha fade and the sprite animation share a pattern: a play call stores a start
 * time and a direction, and Update compares the chosen clock with that start. The marker mover
 * works out its direction anew in each frame and jumps back to its start marker, the local move
 * goes to the tweening library behind a one-shot flag, and the image pulse follows game time
 * directly.
 */
#include "ui/motion/CustomTweens.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/tween/DOVirtual.h"

namespace vor {
namespace {

// Real time runs on while the time scale is 0, game time does not. A stored start time is only
// comparable with the clock it came from, so the choice should not change during a run.
float Clock(bool unscaled) {
    return unscaled ? engine::Time::realtimeSinceStartup() : engine::Time::time();
}

std::string AsText(const lua::Value& v) {
    switch (v.GetType()) {
    case lua::Type::Integer:
        return std::to_string(v.AsInteger());
    case lua::Type::Number: {
        // Fourteen significant digits without trailing zeros: 2.5 becomes "2.5" and 3.0 becomes
        // "3". The longest such text, with sign and exponent, fits the buffer.
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.14g", v.AsNumber());
        return buffer;
    }
    case lua::Type::Boolean:
        return v.AsBool() ? "true" : "false";
    default:
        return std::string(v.AsString());
    }
}

} // namespace

void CustomTweenAlpha::Awake() {
    VOR_HOOK(&CustomTweenAlpha::Awake, this);
    // The rectangle on the object, widget or panel; a plain widget only when it has neither.
    curWidget = GetComponent<ui::UIWidget>();
    if (!curWidget) {
        m_panel = GetComponent<ui::UIPanel>();
    }
    if (!curWidget && !m_panel) {
        curWidget = gameObject()->AddComponent<ui::UIWidget>();
    }
}

void CustomTweenAlpha::OnEnable() {
    VOR_HOOK(&CustomTweenAlpha::OnEnable, this);
    if (isPlayOnEnable) {
        PlayForward();
    }
}

float CustomTweenAlpha::Now() const {
    VOR_HOOK(&CustomTweenAlpha::Now, this);
    return Clock(isIngoreTimeScale);
}

// The widget wins over the panel; before Awake has found either one, the call has no effect.
void CustomTweenAlpha::SetAlpha(float a) {
    VOR_HOOK(&CustomTweenAlpha::SetAlpha, this, a);
    if (ui::UIWidget* w = curWidget.get()) {
        w->SetAlpha(a);
    } else if (ui::UIPanel* p = m_panel.get()) {
        p->alpha = a;
    }
}

void CustomTweenAlpha::Play(bool forward) {
    VOR_HOOK_AS(void(CustomTweenAlpha::*)(bool), &CustomTweenAlpha::Play, this, forward);
    if (forward) {
        PlayForward();
    } else {
        PlayRewine();
    }
}

void CustomTweenAlpha::PlayForward() {
    VOR_HOOK(&CustomTweenAlpha::PlayForward, this);
    // The starting value is written at once, so the old alpha does not stay visible until the next
    // Update. Calling this during a run starts the fade over.
    SetAlpha(from);
    startTime = Now();
    isPlaying = true;
    isForward = true;
}

void CustomTweenAlpha::PlayRewine() {
    VOR_HOOK(&CustomTweenAlpha::PlayRewine, this);
    SetAlpha(to);
    startTime = Now();
    isPlaying = true;
    isForward = false;
}

void CustomTweenAlpha::Update() {
    VOR_HOOK(&CustomTweenAlpha::Update, this);
    if (!isPlaying) {
        return;
    }
    const float elapsed = Now() - startTime;
    const float a = isForward ? from : to;
    const float b = isForward ? to : from;
    // A duration of 0 or less fails this test, so it goes straight to the end value without
    // dividing. With from 0.3, to 1 and duration 1, a forward fade at 0.25 s has alpha 0.3 + 0.7 *
    // 0.25 = 0.475.
    if (duration > elapsed) {
        SetAlpha(engine::Mathf::Lerp(a, b, elapsed / duration));
        return;
    }
    SetAlpha(b);
    isPlaying = false;
}

void CustomTweenPosition::Update() {
    VOR_HOOK(&CustomTweenPosition::Update, this);
    engine::GameObject* target = tweenTarget.get();
    engine::GameObject* start = from.get();
    engine::GameObject* end = to.get();
    if (target == nullptr || start == nullptr || end == nullptr) {
        return;
    }
    engine::Transform* t = target->transform();
    const engine::Vector3 goal = end->transform()->position();
    tweenForward = (goal - t->position()).normalized();
    // The scaled frame time times the time scale: the scale counts twice, as configured
    // layouts expect.
    const engine::Vector3 step = tweenForward * (engine::Time::deltaTime() * engine::Time::timeScale()) * tweenSpeed;
    const engine::Vector3 before = t->position();
    t->SetPosition(before + step);
    // Compares the step just made with the distance that remains. After a step of 0.5 with 0.6
    // left the target goes on; with 0.3 left, or 0.3 past the goal, it jumps back to the start
    // marker, so the loop needs no exact hit.
    if (engine::Vector3::Distance(before, t->position()) > engine::Vector3::Distance(t->position(), goal)) {
        t->SetPosition(start->transform()->position());
    }
}

CustomTweenSprite* CustomTweenSprite::Create(ui::UISprite* sprite, std::vector<std::string> spriteNames, float interval,
                                             bool isForward) {
    VOR_HOOK_AS(CustomTweenSprite * (*)(ui::UISprite*, std::vector<std::string>, float, bool),
                &CustomTweenSprite::Create, sprite, spriteNames, interval, isForward);
    VOR_FAIL_NULL_V(sprite, nullptr);
    // With NaN the waiting test in Update would fail in each frame and the names would change
    // every frame; with infinity they would not change at all.
    VOR_FAIL_COND_V(!std::isfinite(interval), nullptr, "interval is not finite");
    CustomTweenSprite* comp = sprite->GetComponent<CustomTweenSprite>();
    // An existing animator is reused, so a second call on the same sprite replaces the names and
    // restarts instead of adding a rival component.
    if (comp == nullptr) {
        comp = sprite->gameObject()->AddComponent<CustomTweenSprite>();
    }
    comp->sprite = sprite;
    comp->spriteNames = std::move(spriteNames);
    comp->interval = interval;
    comp->Play(isForward);
    return comp;
}

CustomTweenSprite* CustomTweenSprite::Create(ui::UISprite* sprite, const lua::Table& spriteNames, float interval,
                                             bool isForward) {
    VOR_HOOK_AS(CustomTweenSprite * (*)(ui::UISprite*, const lua::Table&, float, bool), &CustomTweenSprite::Create,
                sprite, spriteNames, interval, isForward);
    std::vector<std::string> names;
    // Lua arrays start at 1. A table with nothing at index 1 still yields a component, whose
    // Update stays idle for lack of names.
    for (std::int64_t i = 1;; ++i) {
        const lua::Value v = spriteNames.Get(lua::Value(i));
        if (v.IsNil()) {
            break;
        }
        names.push_back(AsText(v));
    }
    return Create(sprite, std::move(names), interval, isForward);
}

float CustomTweenSprite::Now() const {
    VOR_HOOK(&CustomTweenSprite::Now, this);
    return Clock(isIngoreTimeScale);
}

void CustomTweenSprite::Play(bool forward) {
    VOR_HOOK_AS(void(CustomTweenSprite::*)(bool), &CustomTweenSprite::Play, this, forward);
    if (forward) {
        PlayForward();
    } else {
        PlayRewine();
    }
}

void CustomTweenSprite::PlayForward() {
    VOR_HOOK(&CustomTweenSprite::PlayForward, this);
    // The clock starts now, so the first name appears after one full interval; until then the
    // sprite keeps the name it had.
    startTime = Now();
    isPlaying = true;
    isForward = true;
    curIndex = 0;
}

void CustomTweenSprite::PlayRewine() {
    VOR_HOOK(&CustomTweenSprite::PlayRewine, this);
    startTime = Now();
    isPlaying = true;
    isForward = false;
    // An empty list gives -1 here; Update returns before using the index in that case.
    curIndex = static_cast<int>(spriteNames.size()) - 1;
}

void CustomTweenSprite::Stop() {
    VOR_HOOK(&CustomTweenSprite::Stop, this);
    isPlaying = false;
}

void CustomTweenSprite::Update() {
    VOR_HOOK(&CustomTweenSprite::Update, this);
    // Without names there is nothing to show.
    if (!isPlaying || spriteNames.empty()) {
        return;
    }
    const float now = Now();
    if (now - startTime < interval) {
        return;
    }
    const int count = static_cast<int>(spriteNames.size());
    // The name list is public and may shrink during a run: index 5 with 3 names left becomes 2.
    curIndex = std::clamp(curIndex, 0, count - 1);
    if (ui::UISprite* s = sprite.get()) {
        s->spriteName = spriteNames[static_cast<std::size_t>(curIndex)];
        s->MarkAsChanged();
    }
    // Wraps at both ends, so the animation loops until Stop. Three names run 0, 1, 2, 0 forward
    // and 2, 1, 0, 2 backward.
    curIndex = isForward ? (curIndex + 1) % count : (curIndex == 0 ? count - 1 : curIndex - 1);
    // Counting restarts from this frame, so a long frame advances one name only and the lost time
    // is not caught up.
    startTime = now;
}

void UIMoveTween::SetMoveTarget(engine::Vector3 point, float time) {
    VOR_HOOK(&UIMoveTween::SetMoveTarget, this, point, time);
    // Only the first call starts a move. Later ones are ignored, even after the move has ended,
    // until SetMoveState(false); that call clears the flag and leaves a running move alone.
    if (isInit) {
        return;
    }
    isInit = true;
    tween::DOLocalMove(transform(), point, time);
}

void UIMoveTween::SetMoveState(bool init) {
    VOR_HOOK(&UIMoveTween::SetMoveState, this, init);
    isInit = init;
}

namespace UIPlugins {

void PingPong::Awake() {
    VOR_HOOK(&PingPong::Awake, this);
    image = GetComponent<engine::Image>();
}

void PingPong::Update() {
    VOR_HOOK(&PingPong::Update, this);
    if (engine::Image* i = image.get()) {
        // Rises from 0 to 1 and falls back over 2 s of game time: 0.25 at 0.25 s, 0.75 at 1.25 s.
        // The other colour channels are untouched.
        i->color.a = engine::Mathf::PingPong(engine::Time::time(), 1.0f);
    }
}

} // namespace UIPlugins

} // namespace vor
