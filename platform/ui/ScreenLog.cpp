/*
 * Passes visible lines to one process-wide sink and drops them while none is set. Show joins its
 * three parts and gives the result to Write, which escapes line breaks before it calls the sink.
 * Capture installs itself as that sink and puts the former one back when destroyed.
 */
#include "platform/ui/ScreenLog.h"

namespace vor::ui {
namespace {

ScreenLog::Sink& CurrentSink() {
    static ScreenLog::Sink sink;
    return sink;
}

} // namespace

ScreenLog::Sink ScreenLog::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

bool ScreenLog::HasSink() {
    return static_cast<bool>(CurrentSink());
}

void ScreenLog::Write(std::string_view line) {
    if (!CurrentSink()) {
        return;
    }
    if (line.find_first_of("\r\n") == std::string_view::npos) {
        CurrentSink()(line);
        return;
    }
    std::string escaped;
    escaped.reserve(line.size() + 8);
    for (char c : line) {
        if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\r') {
            escaped += "\\r";
        } else {
            escaped += c;
        }
    }
    CurrentSink()(escaped);
}

void ScreenLog::Show(std::string_view source, std::string_view field, std::string_view text) {
    if (!CurrentSink()) {
        return; // nothing is built when nobody watches
    }
    std::string line;
    // The 3 counts the ": " and the single space.
    line.reserve(source.size() + field.size() + text.size() + 3);
    line.append(source).append(": ").append(field).append(" ").append(text);
    Write(line);
}

ScreenLog::Capture::Capture() {
    // The sink keeps this object's address, so nested captures must end in reverse order of
    // creation.
    m_previous = SetSink([this](std::string_view line) { m_lines.emplace_back(line); });
}

ScreenLog::Capture::~Capture() {
    SetSink(std::move(m_previous));
}

} // namespace vor::ui
