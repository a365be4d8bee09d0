/*
 * Defines a float colour for arithmetic and a byte colour for storage and exact comparison, which
 * convert into each other implicitly. Arithmetic happens on Color and is never clamped, so sums
 * and differences may leave 0..1 until a conversion to Color32 brings them back. The hex text
 * helpers take and return Color.
 */
#pragma once
// Color (float channels, usually 0..1) and Color32 (bytes). Converting to Color32 clamps
// each channel and rounds it to the nearest of 0..255.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/math/Vector.h"

namespace vor::engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // A default colour is transparent black, while the constructor below makes three given
    // channels opaque.
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    // Not the pure (1, 1, 0): green is slightly lowered and blue slightly raised.
    static constexpr Color yellow() { return {1, 0.921568632f, 0.0156862754f, 1}; }
    static constexpr Color cyan() { return {0, 1, 1, 1}; }
    static constexpr Color magenta() { return {1, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    // The weights add up to 1, so white gives 1 and a grey keeps its level; alpha has no part in
    // it.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    static Color Lerp(Color a, Color b, float t);
    static Color LerpUnclamped(Color a, Color b, float t);
    static Color HSVToRGB(float h, float s, float v);
    static void RGBToHSV(Color c, float& h, float& s, float& v);

    constexpr operator Vector4() const { return {r, g, b, a}; }
    // Any index other than 0, 1 or 2 reaches alpha; there is no range check.
    float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
    float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
};

// The operators treat alpha like the other channels: adding two opaque colours gives alpha 2, and
// scaling by 0.5 halves the opacity too.
constexpr Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(Color x, Color y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(Color x, float d) {
    return {x.r * d, x.g * d, x.b * d, x.a * d};
}
constexpr Color operator*(float d, Color x) {
    return x * d;
}
constexpr Color operator/(Color x, float d) {
    return {x.r / d, x.g / d, x.b / d, x.a / d};
}
// Equality is whatever Vector4's comparison says, so a change there changes colours as well.
inline bool operator==(Color x, Color y) {
    return Vector4(x) == Vector4(y);
}
inline bool operator!=(Color x, Color y) {
    return !(x == y);
}

struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    Color32(Color c);
    // Dividing by 255 maps 255 to exactly 1, and converting back rounds to the same byte.
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    static Color32 Lerp(Color32 x, Color32 y, float t);
    friend constexpr bool operator==(Color32 x, Color32 y) = default;
};

// Parsing and printing of "#RRGGBB" / "#RRGGBBAA" (and the short "#RGB" / "#RGBA") forms.
struct ColorUtility {
    static bool TryParseHtmlString(std::string_view text, Color& color);
    // Both printers write upper-case digits without the leading '#', which TryParseHtmlString
    // requires; this one drops alpha.
    static std::string ToHtmlStringRGB(Color color);
    static std::string ToHtmlStringRGBA(Color color);
};

} // namespace vor::engine
