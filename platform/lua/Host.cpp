/*
 * Makes the engine's quit and time values readable from Lua, then drives a script to its exit
 * code. The search path and bindings are set up in the constructor, so they exist before the main
 * file runs. A failed load or a missing `Main` ends the run with 1 before any frame is stepped.
 */
#include "platform/lua/Host.h"

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
#include "platform/log/Log.h"

#include <optional>

namespace vor::lua {

namespace {
// Names for the engine's static faces in the binding.
struct ApplicationFace {};
struct TimeFace {};
} // namespace

Host::Host(Options options) : m_options(std::move(options)) {
    if (!m_options.scriptFolder.empty()) {
        m_lua.AddSearchPath(m_options.scriptFolder);
    }
    Expose();
}

void Host::Expose() {
    using engine::Application;
    using engine::Time;
    m_lua.Bind<ApplicationFace>("Application")
        .Static("Quit", [](std::optional<int> code) { Application::Quit(code.value_or(0)); })
        .StaticProperty("isPlaying", [] { return Application::isPlaying(); });
    m_lua.Bind<TimeFace>("Time")
        .StaticProperty("deltaTime", [] { return Time::deltaTime(); })
        .StaticProperty("time", [] { return Time::time(); })
        .StaticProperty("frameCount", [] { return Time::frameCount(); });
}

int Host::Run() {
    using engine::Application;
    if (!m_lua.DoFile(m_options.mainFile).ok) {
        return 1;
    }
    if (!m_lua.Exists("", "Main")) {
        log::ErrorAt("Host.Run", m_options.mainFile + " defines no function Main");
        return 1;
    }
    // An error raised inside `Main` is only logged, and the frames still run. If `Main` quits, the
    // loop below steps none.
    m_lua.Call("", "Main");
    while (m_frames < m_options.maxFrames && !Application::isQuitting()) {
        engine::Engine::Step(m_options.frameStep);
        ++m_frames;
        // Looked up anew each frame, so a script may define `Update` late; `Call` alone would log
        // an error while it is absent.
        if (m_lua.Exists("", "Update")) {
            m_lua.Call("", "Update");
        }
    }
    return Application::isQuitting() ? Application::exitCode() : 0;
}

} // namespace vor::lua
