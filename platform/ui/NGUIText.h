#pragma once
// NGUIText: the toolkit's shared text settings and the text operations that read them: glyph
// widths of the headless font, the inline markup ("[b]", "[i]", "[u]", "[s]", "[sub]", "[sup]"
// and their closing forms, "[RRGGBB]", "[RRGGBBAA]", "[-]", "[url=...]", "[/url]"), stripping
// it, printed sizes and word wrap. Main thread only, like the toolkit.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/engine/math/Vector.h"

namespace vor::ui {

struct NGUIText {
    // Shared settings, as the last label that applied them left them.
    static inline int fontSize = 20;
    static inline float spacingX = 0.0f;
    static inline float spacingY = 0.0f;
    static inline int rectWidth = 1000000;
    static inline int rectHeight = 1000000;
    static inline int regionWidth = 1000000;
    static inline int regionHeight = 1000000;
    static inline int maxLines = 0;
    static inline bool encoding = true;

    static float lineHeight() { return static_cast<float>(fontSize) + spacingY; }
    // Back to the defaults above.
    static void Reset();

    // Advance of one code point (half the size for narrow characters, the full size for wide
    // ones); 0 for control characters.
    static float GetGlyphWidth(char32_t ch);
    // Reads the markup symbol at `index` ("[" there); on success `index` moves past it.
    // Never reads past the text.
    static bool ParseSymbol(std::string_view text, std::size_t& index);
    static std::string StripSymbols(std::string_view text);
    // Widest line and lines' height of a text (markup costs nothing).
    static engine::Vector2 CalculatePrintedSize(std::string_view text);
    // Breaks `text` into the region's width at spaces (or anywhere in eastern text); false when
    // not all of it fits in the region's lines (`finalText` then holds what fits).
    static bool WrapText(std::string_view text, std::string& finalText);

    // One UTF-8 code point at `i`, moving past it; invalid bytes read as U+FFFD, one byte each.
    static char32_t NextCodePoint(std::string_view s, std::size_t& i);
};

} // namespace vor::ui
