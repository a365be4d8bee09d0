#pragma once
// The engine's pause and focus calls. A behaviour that wants them listens here (the engine
// calls the listeners of live owners, in the order they listened); Pause and Focus are what
// the platform calls when the application is paused or resumed, or gains or loses focus.
// Engine::Reset drops every listener. Main thread.

#include <functional>

namespace vor::engine {

class MonoBehaviour;

class ApplicationFocus {
public:
    using Handler = std::function<void(bool)>;
    // Returns an id for Remove; the listener ends with its owner.
    static int AddPauseListener(MonoBehaviour* owner, Handler onPause);
    static int AddFocusListener(MonoBehaviour* owner, Handler onFocus);
    static void Remove(int id);

    static void Pause(bool pause);
    static void Focus(bool hasFocus);
    static bool isPaused();
    static bool isFocused();
};

} // namespace vor::engine
