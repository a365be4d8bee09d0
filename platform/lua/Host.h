#pragma once
// The headless host of a Lua script: runs the main file and its global function `Main`,
// then steps engine frames at a fixed step until the script asks to quit
// (`Application.Quit([code])`) or the frame limit passes. After each frame it calls the
// script's global `Update` when one is defined. Scripts also read `Time.deltaTime`,
// `Time.time` and `Time.frameCount`.

#include "platform/lua/State.h"

#include <string>

namespace vor::lua {

class Host {
public:
    struct Options {
        std::string scriptFolder;          // where scripts are found
        std::string mainFile = "Main.lua"; // run first
        int maxFrames = 300;
        float frameStep = 1.0f / 30.0f;
    };

    explicit Host(Options options);

    State& Lua() { return m_lua; }
    // Runs the script. Returns the exit code: the one the script quit with, 0 when the frame
    // limit passed, 1 when the script could not be started.
    int Run();
    int FramesRun() const { return m_frames; }

private:
    void Expose();

    Options m_options;
    State m_lua;
    int m_frames = 0;
};

} // namespace vor::lua
