/*
 * Runs whole scripts through Host. Each test writes its Lua files into a temporary folder, then
 * Run builds a host on that folder, which calls Main once and Update every frame until the script
 * quits or the frame limit is reached. The tests compare the exit code, the frames run, the
 * printed lines and the logged errors. Engine state is shared by the process, so it is reset
 * around every test.
 */
#include "platform/lua/Host.h"
#include "platform/engine/core/Engine.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
using vor::log::Capture;
using vor::lua::Host;

class LuaHost : public ::testing::Test {
protected:
    void SetUp() override {
        vor::engine::Engine::Reset();
        // The test's name is part of the folder name, so different tests do not write to the same
        // Main.lua.
        folder = std::filesystem::temp_directory_path() /
                 ("vor_host_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder);
        // Quitting saves the preferences: keep them in this test's folder.
        vor::engine::Application::SetRoot((folder / "app").string());
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        vor::engine::Engine::Reset();
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a host reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
    // The host lives just for this call, so the frame count is copied out before it is destroyed.
    // Printed lines are added to the fixture's list, which is not emptied between runs.
    int Run(Host::Options options, int* frames = nullptr) {
        Host host(std::move(options));
        host.Lua().SetPrintSink([this](std::string_view line) { printed.emplace_back(line); });
        int code = host.Run();
        if (frames != nullptr) {
            *frames = host.FramesRun();
        }
        return code;
    }

    std::filesystem::path folder;
    std::vector<std::string> printed;
};

// A script of a few files: Main requires a module from the script folder, prints, counts
// frames through the engine's time and asks to quit after five.
TEST_F(LuaHost, RunsAScriptUntilItQuits) {
    Write("Counter.lua", "Counter = { seen = 0 }\n");
    Write("Main.lua", R"(require("Counter")
function Main()
    print("up (" .. _VERSION .. "), frame count " .. Time.frameCount)
end
function Update()
    Counter.seen = Counter.seen + 1
    print(string.format("frame %d, time %.3f s", Time.frameCount, Time.time))
    if Counter.seen >= 5 then
        print("asking to quit after " .. Counter.seen .. " frames")
        Application.Quit(0)
    end
end
)");
    Host::Options options;
    options.scriptFolder = folder.string();
    int frames = 0;
    Capture capture;
    // Quit is called inside the fifth Update, and that frame still counts, so 5 frames have run.
    EXPECT_EQ(Run(options, &frames), 0);
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(capture.Count(vor::log::Level::Error), 0u);
    // No step is set in the options, so the default of a thirtieth of a second shows: 1/30 prints
    // as 0.033 and 5/30 as 0.167. Main runs before the first frame and sees frame count 0.
    const std::vector<std::string> expected{
        "up (Lua 5.4), frame count 0",
        "frame 1, time 0.033 s",
        "frame 2, time 0.067 s",
        "frame 3, time 0.100 s",
        "frame 4, time 0.133 s",
        "frame 5, time 0.167 s",
        "asking to quit after 5 frames",
    };
    EXPECT_EQ(printed, expected);
}

TEST_F(LuaHost, StartsStepsAndStops) {
    struct Case {
        const char* what;
        const char* script; // empty: no main file at all
        int maxFrames;
        int exitCode;
        int frames;
        std::size_t errors;
        const char* errorFragment;
    };
    // A script that cannot start, for want of a file, a Main or correct syntax, gives exit code 1
    // and no frames. An error raised inside Main or Update is logged and the loop goes on, so the
    // code stays 0; an Update that fails in each of 3 frames logs 3 errors.
    const Case cases[] = {
        {"no Update: the frame limit ends it", "function Main() end", 7, 0, 7, 0, ""},
        {"quit in Main: no frame runs", "function Main() Application.Quit(3) end", 10, 3, 0, 0, ""},
        {"quit without a code",
         "function Main() end function Update() if Time.frameCount == 2 then "
         "Application.Quit() end end",
         10, 0, 2, 0, ""},
        {"an Update that fails every frame keeps the loop going",
         "function Main() end function Update() error('bad frame') end", 3, 0, 3, 3, "State.Call : Update : "},
        {"a failing Main is reported, the frames still run", "function Main() error('no start') end", 2, 0, 2, 1,
         "State.Call : Main : "},
        {"no Main", "x = 1", 5, 1, 0, 1, "Host.Run : Main.lua defines no function Main"},
        {"a syntax error", "function Main(", 5, 1, 0, 1, "State.DoFile : "},
        {"no main file", "", 5, 1, 0, 1, "State.DoFile : cannot find Main.lua"},
    };
    for (const auto& c : cases) {
        // The cases share one test, so SetUp does not run between them. The frame count has to
        // start from 0 again, since one script quits when it reaches 2.
        vor::engine::Engine::Reset();
        vor::engine::Application::SetRoot((folder / "app").string());
        // Without this, the case with no main file would find the script of the case before it.
        std::filesystem::remove(folder / "Main.lua");
        if (*c.script != '\0') {
            Write("Main.lua", c.script);
        }
        Host::Options options;
        options.scriptFolder = folder.string();
        options.maxFrames = c.maxFrames;
        int frames = -1;
        Capture capture;
        EXPECT_EQ(Run(options, &frames), c.exitCode) << c.what;
        EXPECT_EQ(frames, c.frames) << c.what;
        auto errors = capture.Errors();
        EXPECT_EQ(errors.size(), c.errors) << c.what;
        // Only the first message is compared, and only when there is one; the count above catches
        // a missing error.
        if (!errors.empty()) {
            EXPECT_NE(errors[0].find(c.errorFragment), std::string::npos) << c.what << "\n" << errors[0];
        }
    }
}

TEST_F(LuaHost, StepsTheEngineAtTheFixedStep) {
    Write("Main.lua", "function Main() end function Update() print(Time.frameCount, Time.deltaTime) end");
    Host::Options options;
    options.scriptFolder = folder.string();
    options.maxFrames = 2;
    // A quarter is exact in binary, so it prints as 0.25. Both frames show this step and not the
    // real time that passed.
    options.frameStep = 0.25f;
    EXPECT_EQ(Run(options), 0);
    EXPECT_EQ(printed, (std::vector<std::string>{"1\t0.25", "2\t0.25"}));
    // The count belongs to the engine and not to the host, so it can still be read after Run has
    // destroyed the host.
    EXPECT_EQ(vor::engine::Time::frameCount(), 2);
}

} // namespace
