#pragma once
// Helpers of the fuzz targets: quiet logs that still count error lines, a check that stops the
// run where a reader broke its promise, and a scratch folder of the process's own.

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <unistd.h>

#include "platform/log/Log.h"

namespace vor::fuzz {

inline std::atomic<long> g_errorLines{0};

// Error lines are counted, not printed (VOR_FUZZ_LOG=1 prints them too).
inline void QuietLog() {
    static const bool print = std::getenv("VOR_FUZZ_LOG") != nullptr;
    log::SetSink([](log::Level level, std::string_view text) {
        if (level == log::Level::Error) {
            g_errorLines.fetch_add(1, std::memory_order_relaxed);
        }
        if (print) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
        }
    });
}

inline long ErrorLines() {
    return g_errorLines.load(std::memory_order_relaxed);
}

[[noreturn]] inline void Broken(const char* what, const char* file, int line) {
    std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", file, line, what);
    std::abort();
}

// A folder for this process's files, under TMPDIR (or the system's), made once.
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::filesystem::path p = std::filesystem::path(tmp && *tmp ? tmp : "/tmp") /
                                  ("vor-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    // Registered once the path is built, so the clean-up runs before the path is destroyed.
    static const bool cleanup = [] {
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        });
        return true;
    }();
    (void)cleanup;
    return dir;
}

inline void WriteFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace vor::fuzz

#define VOR_FUZZ_CHECK(cond)                                                                                           \
    do {                                                                                                               \
        if (!(cond)) {                                                                                                 \
            ::vor::fuzz::Broken(#cond, __FILE__, __LINE__);                                                           \
        }                                                                                                              \
    } while (0)
