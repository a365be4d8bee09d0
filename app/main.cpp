// vorthane: the headless client. For now it hosts the sample script data/lua/Main.lua.
//   vorthane [--frames N] [--scripts DIR] [--main FILE]

#include "platform/lua/Host.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#ifndef VOR_DATA_DIR
#define VOR_DATA_DIR "data"
#endif

int main(int argc, char** argv) {
    vor::lua::Host::Options options;
    options.scriptFolder = VOR_DATA_DIR "/lua";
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
            options.scriptFolder = argv[++i];
        } else if (arg == "--main" && hasValue) {
            options.mainFile = argv[++i];
        } else {
            std::fprintf(stderr, "usage: vorthane [--frames N] [--scripts DIR] [--main FILE]\n");
            return arg == "--help" ? 0 : 2;
        }
    }
    vor::lua::Host host(options);
    return host.Run();
}
