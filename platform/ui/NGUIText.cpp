/*
 * Measures, strips and wraps label text using the shared static settings, so a caller must set
 * these before calling in. The operations walk the UTF-8 text the same way: ParseSymbol first
 * tries to skip markup at a bracket, and what is not markup counts as ordinary text. Measuring and
 * wrapping then decode a character with NextCodePoint and take its advance from GetGlyphWidth.
 * WrapText also builds its output as it goes and may turn an earlier space into a line break.
 */
#include "platform/ui/NGUIText.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UIWidget.h"

namespace vor::ui {
namespace {

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool AllHex(std::string_view s) {
    return std::all_of(s.begin(), s.end(), IsHex);
}

bool StartsWith(std::string_view text, std::size_t at, std::string_view prefix) {
    // Needs `at` <= text.size(), as the unsigned subtraction would wrap round otherwise.
    return text.size() - at >= prefix.size() && text.compare(at, prefix.size(), prefix) == 0;
}

bool IsSpaceCp(char32_t c) {
    // The characters WrapText may break at; a no-break space is not among them, so it holds its
    // words together.
    return c == U' ' || c == U'\u200A' || c == U'\u200B';
}

} // namespace

void NGUIText::Reset() {
    fontSize = 20;
    spacingX = spacingY = 0.0f;
    rectWidth = rectHeight = regionWidth = regionHeight = 1000000;
    maxLines = 0;
    encoding = true;
}

char32_t NGUIText::NextCodePoint(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that cannot
    // start a character.
    const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
        ++i;
        return b;
    }
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return U'\uFFFD';
    }
    // The mask keeps the lead byte's payload bits: for C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) |
    // 0x29 gives U+00E9.
    char32_t cp = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

float NGUIText::GetGlyphWidth(char32_t ch) {
    if (ch < 0x20 || ch == 0x7F) {
        return 0.0f;
    }
    return HeadlessFont::IsWide(ch) ? static_cast<float>(fontSize) : static_cast<float>(fontSize) * 0.5f;
}

bool NGUIText::ParseSymbol(std::string_view text, std::size_t& index) {
    if (!encoding || index >= text.size() || text[index] != '[') {
        return false;
    }
    const std::size_t close = text.find(']', index + 1);
    if (close == std::string_view::npos) {
        return false;
    }
    const std::string_view body = text.substr(index + 1, close - index - 1);
    static constexpr std::string_view kStyles[] = {"b",  "i",  "u",  "s",  "sub",  "sup",  "-",
                                                   "/b", "/i", "/u", "/s", "/sub", "/sup", "/url"};
    bool known = std::find(std::begin(kStyles), std::end(kStyles), body) != std::end(kStyles);
    // Any six or eight hex digits pass as a colour, so "[facade]" is markup while "[12]" stays
    // text.
    known = known || ((body.size() == 6 || body.size() == 8) && AllHex(body));
    known = known || (StartsWith(body, 0, "url=") && body.size() > 4);
    if (!known) {
        return false;
    }
    index = close + 1;
    return true;
}

std::string NGUIText::StripSymbols(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '[' && ParseSymbol(text, i)) {
            continue;
        }
        out += text[i++];
    }
    return out;
}

engine::Vector2 NGUIText::CalculatePrintedSize(std::string_view text) {
    if (text.empty()) {
        return {0.0f, 0.0f};
    }
    float widest = 0.0f;
    float x = 0.0f;
    int lines = 1;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            // The spacing after a line's last glyph is not part of its width. The test on x keeps
            // a negative spacing from giving an empty line a width.
            widest = std::max(widest, x - (x > 0.0f ? spacingX : 0.0f));
            x = 0.0f;
            ++lines;
            ++i;
            continue;
        }
        if (text[i] == '[' && ParseSymbol(text, i)) {
            continue;
        }
        const float w = GetGlyphWidth(NextCodePoint(text, i));
        if (w > 0.0f) {
            x += w + spacingX;
        }
    }
    widest = std::max(widest, x - (x > 0.0f ? spacingX : 0.0f));
    // Spacing lies only between lines: size 20, spacingY 4 and two lines give 2 * 24 - 4 = 44. A
    // trailing newline counts as a further line.
    return {widest, lines * lineHeight() - spacingY};
}

bool NGUIText::WrapText(std::string_view text, std::string& finalText) {
    finalText.clear();
    if (regionWidth < 1 || regionHeight < 1 || lineHeight() < 1.0f || text.empty()) {
        return text.empty();
    }
    const float height = maxLines > 0 ? std::min(static_cast<float>(regionHeight), lineHeight() * maxLines)
                                      : static_cast<float>(regionHeight);
    // Whole lines only: height 50 at line height 20 gives 2. The 0.01 keeps a quotient that rounds
    // to just under a whole number, such as 2.9999 for three lines, from losing a line.
    const int lineLimit =
        static_cast<int>(std::floor(std::min(maxLines > 0 ? maxLines : 1000000.0f, height / lineHeight()) + 0.01f));
    if (lineLimit <= 0) {
        return false;
    }
    int lines = 1;
    float remaining = static_cast<float>(regionWidth);
    std::size_t lineStart = 0;                 // where the current line starts in `finalText`
    std::size_t lastSpace = std::string::npos; // in `finalText`, the last space of this line
    float widthAtSpace = 0.0f;                 // remaining width just after that space
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            if (++lines > lineLimit) {
                return false;
            }
            finalText += '\n';
            ++i;
            lineStart = finalText.size();
            lastSpace = std::string::npos;
            remaining = static_cast<float>(regionWidth);
            continue;
        }
        const std::size_t from = i;
        if (text[i] == '[' && ParseSymbol(text, i)) {
            finalText.append(text.substr(from, i - from));
            continue;
        }
        const char32_t ch = NextCodePoint(text, i);
        const float w = GetGlyphWidth(ch);
        // Control characters are left out of the wrapped text altogether.
        if (w <= 0.0f) {
            continue;
        }
        remaining -= w + spacingX;
        // The second test lets a glyph wider than the region stand at the start of a line instead
        // of breaking before it for ever.
        if (remaining < 0.0f && finalText.size() > lineStart) {
            if (++lines > lineLimit) {
                return false;
            }
            if (IsSpaceCp(ch)) { // the break eats the space
                finalText += '\n';
                lineStart = finalText.size();
                lastSpace = std::string::npos;
                remaining = static_cast<float>(regionWidth);
                continue;
            }
            // A wide character breaks right where it overflows, even when the line has an earlier
            // space.
            if (lastSpace != std::string::npos && !HeadlessFont::IsWide(ch)) {
                finalText[lastSpace] = '\n'; // the word moves whole to the next line
                lineStart = lastSpace + 1;
                // Example with width 45 and glyphs of 10, "aa bb": 15 is left after the space and
                // -5 at the second b, so the moved word costs 20 and the new line has 25 left.
                remaining = widthAtSpace - remaining; // what the moved word costs, this character included
                remaining = static_cast<float>(regionWidth) - remaining;
            } else {
                finalText += '\n';
                lineStart = finalText.size();
                remaining = static_cast<float>(regionWidth) - (w + spacingX);
            }
            // The recorded space now belongs to the finished line and must not be used for another
            // break.
            lastSpace = std::string::npos;
        }
        finalText.append(text.substr(from, i - from));
        if (IsSpaceCp(ch)) {
            lastSpace = finalText.size() - (i - from);
            widthAtSpace = remaining;
        }
    }
    return true;
}

} // namespace vor::ui
