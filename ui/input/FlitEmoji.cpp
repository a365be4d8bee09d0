/*
 * Decodes UTF-8 by hand so that text is cut only at character boundaries. Filter uses Sequence to
 * walk forward and Before to walk back from the end, with IsSpace deciding what is trimmed. Update
 * passes the field's text through Filter and writes it back only when something changed.
 */
#include "ui/input/FlitEmoji.h"

#include "platform/engine/core/GameObject.h"
#include "platform/hook/Hook.h"

namespace vor {
namespace {

// Length of the valid UTF-8 sequence at `i` and its code point; 0 when the bytes are invalid
// (overlong forms, encoded surrogates, beyond U+10FFFF, truncated).
std::size_t Sequence(std::string_view s, std::size_t i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    if ((b0 & 0xE0) == 0xC0) {
        n = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // Checked before the loop, which would otherwise read past the end of the text.
    if (i + n > s.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x02 to 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // min is the smallest code point that needs n bytes, so C0 80, which decodes to 0, is refused.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    return n;
}

bool IsSpace(char32_t c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The code point that ends at `end` (exclusive), valid UTF-8 assumed; its start in `start`.
char32_t Before(std::string_view s, std::size_t end, std::size_t& start) {
    // Requires end > 0; Filter's loop ensures it with last > first.
    start = end - 1;
    while (start > 0 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) {
        --start;
    }
    char32_t cp = 0;
    // Text that skipped the emoji pass may hold broken bytes. Taking one byte then still moves
    // start below end, so the trimming loop ends.
    if (Sequence(s, start, cp) != end - start) {
        start = end - 1;
        return static_cast<unsigned char>(s[start]);
    }
    return cp;
}

} // namespace

std::string FlitEmoji::Filter(std::string_view text, bool emoji, bool blank, bool lineFeed) {
    VOR_HOOK(&FlitEmoji::Filter, text, emoji, blank, lineFeed);
    std::string out;
    out.reserve(text.size());
    if (emoji) {
        for (std::size_t i = 0; i < text.size();) {
            char32_t cp = 0;
            const std::size_t n = Sequence(text, i, cp);
            if (n == 0) {
                // Only one byte is skipped, so a good character right after a broken lead byte
                // survives.
                ++i; // an invalid byte goes
                continue;
            }
            // Symbols inside the plane, such as U+2764, stay.
            if (cp <= 0xFFFF) {
                out.append(text, i, n);
            }
            i += n;
        }
    } else {
        out.assign(text);
    }
    if (blank) {
        std::size_t first = 0;
        while (first < out.size()) {
            char32_t cp = 0;
            const std::size_t n = Sequence(out, first, cp);
            if (n == 0 || !IsSpace(cp)) {
                break;
            }
            first += n;
        }
        std::size_t last = out.size();
        while (last > first) {
            std::size_t start = 0;
            if (!IsSpace(Before(out, last, start))) {
                break;
            }
            last = start;
        }
        // For text of nothing but white space, first reaches the end and the result is empty.
        out = out.substr(first, last - first);
    }
    if (lineFeed) {
        // Neither byte occurs inside a multi-byte UTF-8 character, so erasing by byte splits none.
        std::erase_if(out, [](char c) { return c == '\n' || c == '\r'; });
    }
    return out;
}

void FlitEmoji::Awake() {
    VOR_HOOK(&FlitEmoji::Awake, this);
    mInput = GetComponent<ui::UIInput>();
}

void FlitEmoji::Update() {
    VOR_HOOK(&FlitEmoji::Update, this);
    if (!mInput) {
        return;
    }
    const std::string& text = mInput->value();
    if (text.empty()) {
        return;
    }
    std::string filtered = Filter(text, flitEmoji, flitBlank, flitLineFeed);
    if (filtered != text) {
        mInput->SetValue(filtered);
    }
}

} // namespace vor
