/*
 * Sends each line to the innermost active Capture, then to the sink or stderr unless that capture
 * keeps it to itself. ErrorAt and WarningAt join place and reason into one line and hand it to
 * Write. One global mutex guards the sink and the capture pointer; each Capture has a second mutex
 * for its own lines, which Write takes after the global one.
 */
#include "platform/log/Log.h"

#include <cstdio>

namespace vor::log {
namespace {

std::mutex g_mutex;
Sink g_sink;
// Not owned; the head of a chain linked through m_previous.
Capture* g_capture = nullptr;

const char* Prefix(Level level) {
    switch (level) {
    case Level::Info:
        return "[info] ";
    case Level::Warning:
        return "[warning] ";
    case Level::Error:
        return "[error] ";
    }
    return "";
}

void WriteDefault(Level level, std::string_view text) {
    // The precision bounds the read, since a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

}  // namespace

void Write(Level level, std::string_view text) {
    // Held while the sink runs, so a sink must not log or call SetSink: the mutex is not
    // recursive.
    std::lock_guard lock(g_mutex);
    if (g_capture != nullptr) {
        {
            std::lock_guard captureLock(g_capture->m_mutex);
            g_capture->m_lines.push_back({level, std::string(text)});
        }
        // Passing through leads to the sink, not to an enclosing capture.
        if (!g_capture->m_passThrough) {
            return;
        }
    }
    if (g_sink) {
        g_sink(level, text);
    } else {
        WriteDefault(level, text);
    }
}

void ErrorAt(std::string_view where, std::string_view reason) {
    std::string line;
    // The 3 is for " : ", so a place of 4 characters and a reason of 5 reserve 12.
    line.reserve(where.size() + reason.size() + 3);
    line.append(where).append(" : ").append(reason);
    Write(Level::Error, line);
}

void WarningAt(std::string_view where, std::string_view reason) {
    std::string line;
    line.reserve(where.size() + reason.size() + 3);
    line.append(where).append(" : ").append(reason);
    Write(Level::Warning, line);
}

void SetSink(Sink sink) {
    std::lock_guard lock(g_mutex);
    // An empty sink brings back the stderr output.
    g_sink = std::move(sink);
}

Capture::Capture(bool passThrough) : m_passThrough(passThrough) {
    std::lock_guard lock(g_mutex);
    m_previous = g_capture;
    g_capture = this;
}

// Captures must end in reverse order of creation, since this restores the pointer saved at
// construction. Taking the global mutex also waits for a Write that is still using this capture.
Capture::~Capture() {
    std::lock_guard lock(g_mutex);
    g_capture = m_previous;
}

std::vector<Capture::Line> Capture::Lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

std::vector<std::string> Capture::Errors() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    for (const auto& line : m_lines) {
        if (line.level == Level::Error) {
            out.push_back(line.text);
        }
    }
    return out;
}

bool Capture::Contains(std::string_view fragment, Level level) const {
    std::lock_guard lock(m_mutex);
    for (const auto& line : m_lines) {
        if (line.level == level && line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::size_t Capture::Count(Level level) const {
    std::lock_guard lock(m_mutex);
    std::size_t n = 0;
    for (const auto& line : m_lines) {
        n += line.level == level ? 1 : 0;
    }
    return n;
}

void Capture::Clear() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

}  // namespace vor::log
