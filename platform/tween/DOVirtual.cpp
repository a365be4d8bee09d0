/*
 * Runs delayed calls, moves of transforms and values, and sequences from one shared list of
 * entries. Each starting function calls Ensure, which hooks Tick into the engine's frame, then
 * adds an entry and returns a handle that finds it by id. Tick advances the entries, sweeps the
 * ended ones and only then runs the completion callbacks it gathered. A killed or appended entry
 * gets id 0 and stays in the list until the next sweep.
 */
#include "platform/tween/DOVirtual.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"

namespace vor::tween {

namespace {

// One entry in one of three shapes: a delayed call uses `left` and `callback`, a move adds `step`,
// a sequence has `steps`. Entries are built by position, so the order of the fields matters. Id 0
// marks a dead entry.
struct Pending {
    std::uint64_t id = 0;
    float left = 0.0f; // of a delay, or of a move's duration
    // Which clock drives the entry; inside a sequence the sequence's own flag counts instead.
    bool unscaled = true;
    std::function<void()> callback; // on completion
    // A move: gets the eased fraction 0..1 each frame; `duration` is its whole length.
    std::function<void(float)> step;
    float duration = 0.0f;
    float delay = 0.0f; // before a move starts; its start value is read when it does
    Ease ease = Ease::OutQuad;
    std::int64_t tag = 0; // SetId; 0 untagged
    // Tells a tag of 0 given through SetId from no tag at all.
    bool hasTag = false;
    // A sequence: its steps in order, played by this entry.
    std::shared_ptr<std::vector<Pending>> steps = nullptr;
    std::size_t current = 0;
};

// At t = 0.5 Linear gives 0.5, OutSine about 0.71 and OutQuad 0.75. An ease without a case of its
// own runs as OutQuad.
float Eased(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::OutSine:
        return std::sin(t * 1.57079632679f);
    case Ease::OutQuad:
    default:
        return -t * (t - 2.0f);
    }
}

// `nextId` is not reset with the list, so a handle from before an engine reset cannot match a
// later entry. `frameCallback` is 0 while Tick is not registered.
struct Calls {
    std::vector<Pending> list;
    std::uint64_t nextId = 0;
    int frameCallback = 0;
    bool hooked = false;
};

// Never destroyed: objects torn down at exit (a battle left mid-fight) still kill their tweens
// after the statics of this file would have gone.
Calls& State() {
    static Calls* const calls = new Calls();
    return *calls;
}

// Advances one entry by `dt`; true when it ended. A sequence plays its steps in turn, the
// time one step leaves over going to the next; step completions run in `due`.
bool Advance(Pending& p, float dt, std::vector<std::function<void()>>& due) {
    if (p.delay > 0.0f) {
        p.delay -= dt;
        if (p.delay > 0.0f) {
            return false;
        }
        // A delay of 0.1 in a frame of 0.25 has become -0.15, so the move gets 0.15.
        dt = -p.delay; // the rest of the frame goes to the move
        p.delay = 0.0f;
    }
    if (p.steps) {
        std::vector<Pending>& steps = *p.steps;
        while (p.current < steps.size()) {
            Pending& s = steps[p.current];
            // Read before Advance lowers it: a step with 0.3 left in a frame of 0.5 passes 0.2 on,
            // so several short steps can end in one frame.
            const float before = std::max(s.left, 0.0f) + std::max(s.delay, 0.0f);
            if (!Advance(s, dt, due)) {
                return false;
            }
            dt = std::max(dt - before, 0.0f);
            ++p.current;
        }
        return true;
    }
    p.left -= dt;
    if (p.step) {
        // Duration 2 with 0.5 left gives 0.75. Clamping `left` makes the last step land on exactly
        // 1, and a duration of 0 goes straight to 1 instead of dividing by zero.
        const float done = p.duration > 0.0f ? 1.0f - std::max(p.left, 0.0f) / p.duration : 1.0f;
        p.step(Eased(p.ease, std::min(done, 1.0f)));
    }
    if (p.left <= 0.0f) {
        if (p.callback) {
            // Queued rather than run here, because a callback that starts a tween could make the
            // list reallocate while Tick is walking it.
            due.push_back(std::move(p.callback));
        }
        return true;
    }
    return false;
}

void Tick() {
    Calls& c = State();
    const float scaled = engine::Time::deltaTime();
    const float unscaled = engine::Time::unscaledDeltaTime();
    // Calls added by a callback wait for the next frame.
    const std::size_t count = c.list.size();
    std::vector<std::function<void()>> due;
    for (std::size_t i = 0; i < count; ++i) {
        Pending& p = c.list[i];
        if (p.id == 0) {
            continue;
        }
        if (Advance(p, p.unscaled ? unscaled : scaled, due)) {
            // Advance queues the callbacks of the steps but not the sequence's own, which
            // therefore follows them here.
            if (p.steps && p.callback) {
                due.push_back(std::move(p.callback));
            }
            p.id = 0;
        }
    }
    // Sweeping comes before the callbacks, so inside its own callback a tween already reads as
    // inactive.
    std::erase_if(c.list, [](const Pending& p) { return p.id == 0; });
    for (auto& fn : due) {
        if (fn) {
            fn();
        }
    }
}

// The reset hook is added once, but the frame callback must be registered again after each reset,
// which is why every starting function comes through here.
void Ensure() {
    Calls& c = State();
    if (!c.hooked) {
        c.hooked = true;
        engine::Engine::AddResetHook([] {
            Calls& r = State();
            r.list.clear();
            r.frameCallback = 0; // the reset dropped it
        });
    }
    if (c.frameCallback == 0) {
        c.frameCallback = engine::Engine::AddFrameCallback(engine::FramePhase::Routines, Tick);
    }
}

} // namespace

// Marks the entry instead of erasing it, since a step may kill a tween while Tick walks the list.
// The callback is dropped without being called, and the value stays where the last step left it.
void Tween::Kill() {
    if (m_id == 0) {
        return;
    }
    for (Pending& p : State().list) {
        if (p.id == m_id) {
            p.id = 0;
            p.callback = nullptr;
        }
    }
}

// Does nothing once the tween has ended or joined a sequence. On a sequence it has no effect on
// the steps, which keep their own ease.
Tween& Tween::SetEase(Ease ease) {
    for (Pending& p : State().list) {
        if (p.id != 0 && p.id == m_id) {
            p.ease = ease;
        }
    }
    return *this;
}

// Several tweens may share a tag; DOTween::Kill then ends them together.
Tween& Tween::SetId(std::int64_t id) {
    for (Pending& p : State().list) {
        if (p.id != 0 && p.id == m_id) {
            p.tag = id;
            p.hasTag = true;
        }
    }
    return *this;
}

bool Tween::IsActive() const {
    // Without this check an empty handle would match dead entries, which hold id 0 until the
    // sweep.
    if (m_id == 0) {
        return false;
    }
    const auto& list = State().list;
    return std::any_of(list.begin(), list.end(), [this](const Pending& p) { return p.id == m_id; });
}

// Even a delay of 0 waits for a Tick; the callback is not run inside this call.
Tween DOVirtual::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    Ensure();
    Calls& c = State();
    const std::uint64_t id = ++c.nextId;
    c.list.push_back(Pending{id, delay, ignoreTimeScale, std::move(callback), nullptr, 0.0f, 0.0f});
    return Tween(id);
}

namespace {
// A move of one value of `target` from where it is when the move starts to `end`.
template <class V, class Get, class Set>
Tween Move(engine::Transform* target, V end, float duration, float delay, std::function<void()> onComplete, Get get,
           Set set) {
    // The handle is empty and onComplete is dropped without being called.
    if (target == nullptr) {
        return {};
    }
    Ensure();
    Calls& c = State();
    const std::uint64_t id = ++c.nextId;
    const engine::Ref<engine::Transform> ref(target);
    Pending p{id, duration, false, std::move(onComplete), nullptr, duration, delay};
    using S = decltype(get(*target));
    p.step = [ref, end, get, set, start = std::optional<S>()](float t) mutable {
        engine::Transform* tr = ref.get();
        // The target is gone: nothing is written, but the entry runs on and its onComplete still
        // fires at the end.
        if (tr == nullptr) {
            return;
        }
        // Steps begin after the delay, so a change made to the target during the delay counts as
        // its start.
        if (!start) {
            start = get(*tr);
        }
        set(*tr, *start, end, t);
    };
    c.list.push_back(std::move(p));
    return Tween(id);
}

engine::Vector3 Snapped(engine::Vector3 v, bool snapping) {
    if (!snapping) {
        return v;
    }
    // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}
} // namespace

Tween DOLocalMove(engine::Transform* target, engine::Vector3 endValue, float duration, std::function<void()> onComplete,
                  bool snapping, float delay) {
    return Move(
        target, endValue, duration, delay, std::move(onComplete),
        [](const engine::Transform& t) { return t.localPosition(); },
        [snapping](engine::Transform& t, engine::Vector3 a, engine::Vector3 b, float k) {
            // Snapping rounds every frame's value, the last included, so an end of 1.4 lands on 1.
            t.SetLocalPosition(Snapped(a + (b - a) * k, snapping));
        });
}

Tween DOMove(engine::Transform* target, engine::Vector3 endValue, float duration, std::function<void()> onComplete,
             bool snapping, float delay) {
    return Move(
        target, endValue, duration, delay, std::move(onComplete),
        [](const engine::Transform& t) { return t.position(); },
        [snapping](engine::Transform& t, engine::Vector3 a, engine::Vector3 b, float k) {
            // The same as DOLocalMove but in world position, so a parent that moves meanwhile does
            // not shift the path.
            t.SetPosition(Snapped(a + (b - a) * k, snapping));
        });
}

Tween DOScale(engine::Transform* target, engine::Vector3 endValue, float duration, std::function<void()> onComplete,
              float delay) {
    return Move(
        target, endValue, duration, delay, std::move(onComplete),
        [](const engine::Transform& t) { return t.localScale(); },
        [](engine::Transform& t, engine::Vector3 a, engine::Vector3 b, float k) { t.SetLocalScale(a + (b - a) * k); });
}

Tween DOLookAt(engine::Transform* target, engine::Vector3 towards, float duration, std::function<void()> onComplete,
               float delay) {
    return Move(
        target, towards, duration, delay, std::move(onComplete),
        [](const engine::Transform& t) { return t.rotation(); },
        [](engine::Transform& t, engine::Quaternion a, engine::Vector3 b, float k) {
            // `towards` is a point and the direction is taken anew each frame, so the turn still
            // ends facing it when the target moves meanwhile.
            const engine::Vector3 dir = b - t.position();
            // A target standing on the point has no direction to face and keeps its rotation for
            // this frame.
            if (dir.sqrMagnitude() <= 0.0f) {
                return;
            }
            t.SetRotation(engine::Quaternion::Slerp(a, engine::Quaternion::LookRotation(dir), k));
        });
}

Tween DORotate(engine::Transform* target, engine::Vector3 endValue, float duration, std::function<void()> onComplete,
               float delay) {
    // The angles become a single orientation, so whole turns in endValue are lost.
    const engine::Quaternion end = engine::Quaternion::Euler(endValue);
    return Move(
        target, end, duration, delay, std::move(onComplete), [](const engine::Transform& t) { return t.rotation(); },
        [](engine::Transform& t, engine::Quaternion a, engine::Quaternion b, float k) {
            t.SetRotation(engine::Quaternion::Slerp(a, b, k));
        });
}

// The start is given, not read. An empty setter is accepted: the entry then only waits out its
// time and calls onComplete.
Tween DOFloat(float from, float to, float duration, std::function<void(float)> setter, std::function<void()> onComplete,
              float delay) {
    Ensure();
    Calls& c = State();
    const std::uint64_t id = ++c.nextId;
    Pending p{id, duration, false, std::move(onComplete), nullptr, duration, delay};
    p.step = [from, to, setter = std::move(setter)](float t) {
        if (setter) {
            setter(from + (to - from) * t);
        }
    };
    c.list.push_back(std::move(p));
    return Tween(id);
}

Tween To(std::function<engine::Vector2()> getter, std::function<void(engine::Vector2)> setter, engine::Vector2 endValue,
         float duration) {
    if (!getter || !setter) {
        return {};
    }
    Ensure();
    Calls& c = State();
    const std::uint64_t id = ++c.nextId;
    // The start is read at the call, unlike the float overload below, which reads it at its first
    // step.
    const engine::Vector2 start = getter();
    Pending p{id, duration, false, nullptr, nullptr, duration};
    p.step = [setter = std::move(setter), start, endValue](float t) {
        setter(engine::Vector2{start.x + (endValue.x - start.x) * t, start.y + (endValue.y - start.y) * t});
    };
    c.list.push_back(std::move(p));
    return Tween(id);
}

Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
    if (!getter || !setter) {
        return {};
    }
    Ensure();
    Calls& c = State();
    const std::uint64_t id = ++c.nextId;
    Pending p{id, duration, false, nullptr, nullptr, duration};
    p.step = [getter = std::move(getter), setter = std::move(setter), endValue,
              start = std::optional<float>()](float t) mutable {
        // Kept in the closure after the first read, so later steps do not start again from values
        // the setter wrote.
        if (!start) {
            start = getter();
        }
        setter(*start + (endValue - *start) * t);
    };
    c.list.push_back(std::move(p));
    return Tween(id);
}

namespace {
// The pointer is good only until the list grows or is swept, so look the entry up again after
// either.
Pending* Find(std::uint64_t id) {
    for (Pending& p : State().list) {
        if (id != 0 && p.id == id) {
            return &p;
        }
    }
    return nullptr;
}
} // namespace

// Runs on scaled time. An empty sequence ends at its first Tick, so add the steps before then;
// later additions find no entry and are ignored.
Sequence DOTween::MakeSequence() {
    Ensure();
    Calls& c = State();
    const std::uint64_t id = ++c.nextId;
    Pending p{id, 0.0f, false, nullptr, nullptr, 0.0f};
    p.steps = std::make_shared<std::vector<Pending>>();
    c.list.push_back(std::move(p));
    return Sequence(Tween(id));
}

Sequence& Sequence::AppendInterval(float interval) {
    if (Pending* p = Find(m_tween.id())) {
        // Steps get the fixed id 1, which only marks them as live; no handle looks them up.
        p->steps->push_back(Pending{1, interval, false, nullptr, nullptr, interval});
    }
    return *this;
}

// Takes the tween's entry over, so its old handle finds nothing afterwards: set its ease first.
// When the sequence has already ended, the tween is left in the list and runs on its own.
Sequence& Sequence::Append(Tween tween) {
    Pending* p = Find(m_tween.id());
    Pending* t = Find(tween.id());
    if (p == nullptr || t == nullptr || t == p) {
        return *this;
    }
    Pending step = std::move(*t);
    t->id = 0; // leaves the running list; the entry is swept on the next tick
    t->callback = nullptr;
    p = Find(m_tween.id());
    step.id = 1;
    p->steps->push_back(std::move(step));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (Pending* p = Find(m_tween.id())) {
        // A step of no length runs in the same frame as the end of the step before it.
        p->steps->push_back(Pending{1, 0.0f, false, std::move(callback), nullptr, 0.0f});
    }
    return *this;
}

// A second call replaces the first callback.
Sequence& Sequence::OnComplete(std::function<void()> onComplete) {
    if (Pending* p = Find(m_tween.id())) {
        p->callback = std::move(onComplete);
    }
    return *this;
}

// The tag sits on the whole sequence, so killing by it ends the steps too.
Sequence& Sequence::SetId(std::int64_t id) {
    m_tween.SetId(id);
    return *this;
}

// Looks only at the running list: a tag set on a tween before Append no longer matches. A sequence
// adds one to the count, however many steps it has.
int DOTween::Kill(std::int64_t id) {
    int killed = 0;
    for (Pending& p : State().list) {
        if (p.id != 0 && p.hasTag && p.tag == id) {
            p.id = 0;
            p.callback = nullptr;
            ++killed;
        }
    }
    return killed;
}

// Dead entries awaiting the sweep are left out, and a sequence counts as one.
int DOVirtual::PendingCount() {
    const auto& list = State().list;
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const Pending& p) { return p.id != 0; }));
}

} // namespace vor::tween
