// Runs the built executable as a user would and reads what it prints.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct Outcome {
    std::string out;
    int exitCode = -1;
};

Outcome RunVorthane(const std::string& args) {
    Outcome o;
    const std::string command = std::string("'") + VORTHANE_EXE + "' " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return o;
    }
    char buffer[512];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
        o.out.append(buffer, n);
    }
    const int status = pclose(pipe);
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
}

TEST(Vorthane, RunsTheSampleScriptOnItsDefaults) {
    auto o = RunVorthane("");
    EXPECT_EQ(o.exitCode, 0);
    EXPECT_EQ(o.out.rfind("Vorthane client core: Lua host up (Lua 5.4)\n", 0), 0u) << o.out;
    EXPECT_NE(o.out.find("frame 5, time 0.167 s\nasking to quit after 5 frames\n"), std::string::npos) << o.out;
}

TEST(Vorthane, Arguments) {
    struct Case {
        const char* args;
        int exitCode;
        const char* inOutput;
        const char* notInOutput;
    };
    const Case cases[] = {
        {"--frames 2", 0, "frame 2, time 0.067 s\n", "frame 3"},
        {"--frames 0", 0, "Main runs before the first frame", "frame 1,"},
        {"--frames x", 2, "", "Main"},
        {"--unknown", 2, "", "Main"},
        {"--main Missing.lua", 1, "", "Main"},
    };
    for (const auto& c : cases) {
        auto o = RunVorthane(c.args);
        EXPECT_EQ(o.exitCode, c.exitCode) << c.args;
        EXPECT_NE(o.out.find(c.inOutput), std::string::npos) << c.args << "\n" << o.out;
        EXPECT_EQ(o.out.find(c.notInOutput), std::string::npos) << c.args << "\n" << o.out;
    }
}

} // namespace
