// vorthane-peers: the client's loopback peers for a demo or a test run.
//   vorthane-peers --work DIR [--data DIR] [--seconds N]
// writes DIR/package (the sample package, update mode on), DIR/player.txt, DIR/settings.json (the
// package's scramble key and the private key that unwraps the session key, for the client's
// --settings) and the sample patch, prints
// "peers: platform-server 127.0.0.1:<port>", "peers: content <dir>", "peers: player <file>",
// "peers: settings <file>",
// then serves until its standard input closes, SIGINT/SIGTERM, or N seconds (default 120).

#include "peers/SamplePeers.h"
#include "platform/engine/core/Application.h"

#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>

namespace {
std::atomic<bool> g_stop{false};

// True once standard input is closed (the client's side went away).
bool InputClosed() {
    pollfd p{STDIN_FILENO, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) {
        return false;
    }
    if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) {
        return true;
    }
    char buffer[256];
    return ::read(STDIN_FILENO, buffer, sizeof buffer) == 0;
}
} // namespace

int main(int argc, char** argv) {
    std::string work;
    std::string data = vor::engine::Application::dataPath();
    int seconds = 120;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--work" && i + 1 < argc) {
            work = argv[++i];
        } else if (arg == "--data" && i + 1 < argc) {
            data = argv[++i];
        } else if (arg == "--seconds" && i + 1 < argc) {
            const std::string_view value = argv[++i];
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
            if (ec != std::errc() || end != value.data() + value.size() || seconds <= 0) {
                std::fprintf(stderr, "vorthane-peers: --seconds wants a positive count, not '%s'\n", argv[i]);
                return 2;
            }
        } else {
            std::fputs("usage: vorthane-peers --work DIR [--data DIR] [--seconds N]\n", stderr);
            return arg == "--help" ? 0 : 2;
        }
    }
    if (work.empty()) {
        std::fputs("vorthane-peers: --work DIR is needed\n", stderr);
        return 2;
    }
    vor::test::SamplePeers peers(data, work);
    if (!peers.Error().empty()) {
        std::fprintf(stderr, "vorthane-peers: %s\n", peers.Error().c_str());
        return 1;
    }
    std::printf("peers: platform-server %s\npeers: content %s\npeers: player %s\npeers: settings %s\n",
                peers.PlatformServer().c_str(), peers.Package().c_str(), peers.Player().c_str(),
                peers.Settings().c_str());
    std::fflush(stdout);
    std::signal(SIGINT, [](int) { g_stop = true; });
    std::signal(SIGTERM, [](int) { g_stop = true; });
    std::signal(SIGPIPE, SIG_IGN);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!g_stop && !InputClosed() && std::chrono::steady_clock::now() < until) {
        ::usleep(50 * 1000);
    }
    return 0;
}
