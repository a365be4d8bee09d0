#pragma once
// ScreenLog: the one sink of what a player would see. Each thing that becomes visible is one
// line ("MessageManager: tip Hello"). The executable sends the lines to stdout, tests capture
// them; by default they go nowhere. Line breaks inside a text print as the two characters "\n"
// so that every thing stays one line. Main thread.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vor::ui {

class ScreenLog {
public:
    using Sink = std::function<void(std::string_view line)>;

    // Replaces the sink (nullptr: lines go nowhere) and gives the previous one.
    static Sink SetSink(Sink sink);
    static bool HasSink();
    static void Write(std::string_view line);
    // "<source>: <field> <text>", with the text's line breaks escaped.
    static void Show(std::string_view source, std::string_view field, std::string_view text);

    // Collects every line while it lives (tests); restores the previous sink at the end.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;
        const std::vector<std::string>& Lines() const { return m_lines; }
        void Clear() { m_lines.clear(); }

    private:
        std::vector<std::string> m_lines;
        Sink m_previous;
    };
};

} // namespace vor::ui
