#include "platform/engine/system/ApplicationFocus.h"

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Object.h"

#include <algorithm>
#include <vector>

namespace vor::engine {

namespace {
struct Listener {
    int id = 0;
    bool pause = true; // else focus
    Ref<MonoBehaviour> owner;
    ApplicationFocus::Handler handler;
};

struct State {
    std::vector<Listener> listeners;
    int nextId = 0;
    bool paused = false;
    bool focused = true;
    bool hooked = false;
};

State& S() {
    static State s;
    if (!s.hooked) {
        s.hooked = true;
        Engine::AddResetHook([] {
            State& r = S();
            r.listeners.clear();
            r.paused = false;
            r.focused = true;
        });
    }
    return s;
}

int Add(MonoBehaviour* owner, bool pause, ApplicationFocus::Handler handler) {
    if (owner == nullptr || !handler) {
        return 0;
    }
    State& s = S();
    s.listeners.push_back(Listener{++s.nextId, pause, Ref<MonoBehaviour>(owner), std::move(handler)});
    return s.nextId;
}

void Send(bool pause, bool flag) {
    State& s = S();
    std::erase_if(s.listeners, [](const Listener& l) { return !l.owner; });
    // A copy: a handler may add or remove listeners.
    const std::vector<Listener> now = s.listeners;
    for (const Listener& l : now) {
        if (l.pause == pause && l.owner) {
            l.handler(flag);
        }
    }
}
} // namespace

int ApplicationFocus::AddPauseListener(MonoBehaviour* owner, Handler onPause) {
    return Add(owner, true, std::move(onPause));
}

int ApplicationFocus::AddFocusListener(MonoBehaviour* owner, Handler onFocus) {
    return Add(owner, false, std::move(onFocus));
}

void ApplicationFocus::Remove(int id) {
    std::erase_if(S().listeners, [id](const Listener& l) { return l.id == id; });
}

void ApplicationFocus::Pause(bool pause) {
    S().paused = pause;
    Send(true, pause);
}

void ApplicationFocus::Focus(bool hasFocus) {
    S().focused = hasFocus;
    Send(false, hasFocus);
}

bool ApplicationFocus::isPaused() {
    return S().paused;
}

bool ApplicationFocus::isFocused() {
    return S().focused;
}

} // namespace vor::engine
