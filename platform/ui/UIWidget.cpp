#include "platform/ui/UIWidget.h"

#include <algorithm>

namespace vor::ui {
namespace {

// Decodes one UTF-8 sequence at `i`; invalid bytes read as one narrow character.
char32_t Next(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
        ++i;
        return b;
    }
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return U'?';
    }
    char32_t cp = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

} // namespace

void WidgetMaterial::SetFloat(std::string_view name, float value) {
    for (auto& [key, v] : m_floats) {
        if (key == name) {
            v = value;
            return;
        }
    }
    m_floats.emplace_back(std::string(name), value);
}

float WidgetMaterial::GetFloat(std::string_view name) const {
    for (const auto& [key, v] : m_floats) {
        if (key == name) {
            return v;
        }
    }
    return 0.0f;
}

bool WidgetMaterial::HasProperty(std::string_view name) const {
    return std::any_of(m_floats.begin(), m_floats.end(), [name](const auto& p) { return p.first == name; });
}

bool HeadlessFont::IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x1F000;
}

int HeadlessFont::LineWidth(std::string_view line, int fontSize) {
    int halves = 0;
    for (std::size_t i = 0; i < line.size();) {
        halves += IsWide(Next(line, i)) ? 2 : 1;
    }
    return halves * fontSize / 2;
}

void UILabel::SetText(std::string_view value) {
    if (m_text == value) {
        return;
    }
    m_text.assign(value);
    const engine::Vector2 size = printedSize();
    m_width = static_cast<int>(size.x);
    m_height = std::max(static_cast<int>(size.y), fontSize);
}

engine::Vector2 UILabel::printedSize() const {
    if (m_text.empty()) {
        return {0.0f, 0.0f};
    }
    int widest = 0;
    int lines = 0;
    std::string_view rest = m_text;
    while (true) {
        const std::size_t nl = rest.find('\n');
        widest = std::max(widest, HeadlessFont::LineWidth(rest.substr(0, nl), fontSize));
        ++lines;
        if (nl == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(nl + 1);
    }
    return {static_cast<float>(widest), static_cast<float>(lines * fontSize)};
}

std::string UILabel::EscapeSymbols(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '[') {
            out += "[[]";
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace vor::ui
