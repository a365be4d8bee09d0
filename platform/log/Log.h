#pragma once
// The engine log: info, warning and error lines, with a capture hook for tests.
// Errors of system operations read "Class.Operation : reason".

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vor::log {

enum class Level { Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

void Write(Level level, std::string_view text);
inline void Info(std::string_view text) { Write(Level::Info, text); }
inline void Warning(std::string_view text) { Write(Level::Warning, text); }
inline void Error(std::string_view text) { Write(Level::Error, text); }

// Writes "<where> : <reason>" as an error line.
void ErrorAt(std::string_view where, std::string_view reason);
void WarningAt(std::string_view where, std::string_view reason);

// Replaces where lines go (nullptr: back to standard error). Safe from any thread.
void SetSink(Sink sink);

// Collects every line written while it lives; lines still reach the previous sink
// only when `passThrough` is set. Nests: the innermost capture receives the lines.
class Capture {
public:
    struct Line {
        Level level;
        std::string text;
    };

    explicit Capture(bool passThrough = false);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::vector<Line> Lines() const;
    std::vector<std::string> Errors() const;
    // True when some line of `level` contains `fragment`.
    bool Contains(std::string_view fragment, Level level = Level::Error) const;
    std::size_t Count(Level level) const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
    Capture* m_previous = nullptr;
    bool m_passThrough;
    friend void Write(Level, std::string_view);
};

}  // namespace vor::log

namespace vor {
// Fallback operation name for code outside a hooked method; a VOR_HOOK line declares a
// local one with the real "Class.Method" that shadows this.
struct OperationName {
    std::string_view text;
    constexpr std::string_view view() const { return text; }
};
inline constexpr OperationName vor_hook_name_{"Unknown.Unknown"};
}  // namespace vor

// Failure macros: log "Class.Operation : reason" and return the neutral value.
#define VOR_ERROR(reason) ::vor::log::ErrorAt(vor_hook_name_.view(), (reason))
#define VOR_WARNING(reason) ::vor::log::WarningAt(vor_hook_name_.view(), (reason))

#define VOR_FAIL_NULL_V(ptr, ret)                                                                                      \
    do {                                                                                                               \
        if (!(ptr)) {                                                                                                  \
            VOR_ERROR(#ptr " is null");                                                                                \
            return ret;                                                                                                \
        }                                                                                                              \
    } while (0)

#define VOR_FAIL_NULL(ptr)                                                                                             \
    do {                                                                                                               \
        if (!(ptr)) {                                                                                                  \
            VOR_ERROR(#ptr " is null");                                                                                \
            return;                                                                                                    \
        }                                                                                                              \
    } while (0)

#define VOR_FAIL_COND_V(cond, ret, reason)                                                                             \
    do {                                                                                                               \
        if (cond) {                                                                                                    \
            VOR_ERROR(reason);                                                                                         \
            return ret;                                                                                                \
        }                                                                                                              \
    } while (0)

#define VOR_FAIL_COND(cond, reason)                                                                                    \
    do {                                                                                                               \
        if (cond) {                                                                                                    \
            VOR_ERROR(reason);                                                                                         \
            return;                                                                                                    \
        }                                                                                                              \
    } while (0)
