// vorthane: the headless client. For now it hosts the sample script data/lua/Main.lua.
//   vorthane [--frames N] [--scripts DIR] [--main FILE] [--data-root DIR]

#include "battle/core/BattleLuaBinding.h"
#include "platform/engine/Application.h"
#include "platform/lua/Host.h"
#include "platform/ui/ScreenLog.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {
constexpr const char* kUsage = "usage: vorthane [--frames N] [--scripts DIR] [--main FILE] [--data-root DIR]\n";
}

int main(int argc, char** argv) {
    vor::lua::Host::Options options;
    std::optional<std::string> scripts;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--frames" && hasValue) {
            const std::string_view value = argv[++i];
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), options.maxFrames);
            if (ec != std::errc() || end != value.data() + value.size() || options.maxFrames < 0) {
                std::fprintf(stderr, "vorthane: --frames wants a count, not '%s'\n", argv[i]);
                return 2;
            }
        } else if (arg == "--scripts" && hasValue) {
            scripts = argv[++i];
        } else if (arg == "--data-root" && hasValue) {
            const std::string_view root = argv[++i];
            if (root.empty()) {
                std::fprintf(stderr, "vorthane: --data-root wants a folder\n");
                return 2;
            }
            vor::engine::Application::SetDataRoot(root);
        } else if (arg == "--main" && hasValue) {
            options.mainFile = argv[++i];
        } else {
            std::fputs(kUsage, stderr);
            return arg == "--help" ? 0 : 2;
        }
    }
    // What the player would see goes to stdout, one line per thing; logs go to stderr.
    vor::ui::ScreenLog::SetSink([](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    });
    options.scriptFolder = scripts ? *scripts : vor::engine::Application::dataPath() + "/lua";
    vor::lua::Host host(options);
    vor::InstallBattleLua(host.Lua());
    return host.Run();
}
