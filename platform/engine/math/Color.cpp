/*
 * Converts colours between float RGB, hue-saturation-value, bytes and hex text, and blends them.
 * Hex text passes through Color32 in both directions, so parsed and printed colours have byte
 * precision. Hue is a fraction of a full turn, with red at both 0 and 1.
 */
#include "platform/engine/math/Color.h"

#include <cstdio>

namespace vor::engine {

Color Color::Lerp(Color a, Color b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(Color a, Color b, float t) {
    return a + (b - a) * t;
}

Color Color::HSVToRGB(float h, float s, float v) {
    if (s == 0.0f) {
        return {v, v, v, 1.0f};
    }
    float hh = Mathf::Repeat(h, 1.0f) * 6.0f;
    // Repeat can return exactly 1, which makes hh 6; the remainder folds that back to sector 0.
    // For h = 0.5 and s = v = 1, hh is 3, f is 0 and case 3 gives (0, 1, 1), cyan.
    int sector = static_cast<int>(Mathf::Floor(hh)) % 6;
    float f = hh - Mathf::Floor(hh);
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
    case 0:
        return {v, t, p, 1.0f};
    case 1:
        return {q, v, p, 1.0f};
    case 2:
        return {p, v, t, 1.0f};
    case 3:
        return {p, q, v, 1.0f};
    case 4:
        return {t, p, v, 1.0f};
    default:
        return {v, p, q, 1.0f};
    }
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    float max = Mathf::Max(Mathf::Max(c.r, c.g), c.b);
    float min = Mathf::Min(Mathf::Min(c.r, c.g), c.b);
    float d = max - min;
    v = max;
    s = max > 0.0f ? d / max : 0.0f;
    // Greys have no hue; leaving here also keeps the divisions below away from zero.
    if (d == 0.0f) {
        h = 0.0f;
        return;
    }
    if (max == c.r) {
        h = (c.g - c.b) / d;
    } else if (max == c.g) {
        h = 2.0f + (c.b - c.r) / d;
    } else {
        h = 4.0f + (c.r - c.g) / d;
    }
    // The red branch can be negative: (1, 0, 0.5) gives -0.5, then about -0.083, which wraps to
    // 0.917.
    h = Mathf::Repeat(h / 6.0f, 1.0f);
}

namespace {
uint8_t ToByte(float f) {
    return static_cast<uint8_t>(Mathf::Round(Mathf::Clamp01(f) * 255.0f));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}
} // namespace

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(Color32 x, Color32 y, float t) {
    t = Mathf::Clamp01(t);
    // The cast drops the fraction, so 0 to 255 at t = 0.5 gives 127, whereas ToByte rounds.
    auto mix = [t](uint8_t p, uint8_t q) { return static_cast<uint8_t>(p + (q - p) * t); };
    return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
}

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
    if (text.empty() || text[0] != '#') {
        return false;
    }
    text.remove_prefix(1);
    int digits[8];
    // Stops at the 8 digits the array holds; longer text is turned down by the switch below.
    for (std::size_t i = 0; i < text.size() && i < 8; ++i) {
        digits[i] = HexDigit(text[i]);
        if (digits[i] < 0) {
            return false;
        }
    }
    uint8_t channel[4] = {255, 255, 255, 255};
    switch (text.size()) {
    case 3:
    case 4:
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Repeats the single digit: 8 becomes 8 * 17 = 136, which is 0x88.
            channel[i] = static_cast<uint8_t>(digits[i] * 17);
        }
        break;
    case 6:
    case 8:
        for (std::size_t i = 0; i < text.size() / 2; ++i) {
            channel[i] = static_cast<uint8_t>(digits[2 * i] * 16 + digits[2 * i + 1]);
        }
        break;
    default:
        return false;
    }
    // The output is assigned only here, so a failed parse leaves the caller's colour as it was.
    color = Color32(channel[0], channel[1], channel[2], channel[3]);
    return true;
}

std::string ColorUtility::ToHtmlStringRGB(Color color) {
    Color32 c(color);
    // Six digits and the terminator need 7 bytes.
    char buffer[8];
    std::snprintf(buffer, sizeof(buffer), "%02X%02X%02X", c.r, c.g, c.b);
    return buffer;
}

std::string ColorUtility::ToHtmlStringRGBA(Color color) {
    Color32 c(color);
    char buffer[10];
    std::snprintf(buffer, sizeof(buffer), "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return buffer;
}

} // namespace vor::engine
