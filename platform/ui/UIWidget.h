#pragma once
// UIWidget and its kinds: what the toolkit would draw, kept as state. Nothing is drawn; a
// widget records its size, depth, colour and alpha, a label its text and printed size, a
// sprite its sprite name.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace vor::ui {

// The float properties a widget's material (shader) reads, by name.
class WidgetMaterial {
public:
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const; // 0 when never set
    bool HasProperty(std::string_view name) const;

private:
    std::vector<std::pair<std::string, float>> m_floats;
};

class UIWidget : public engine::MonoBehaviour {
public:
    // The notched-screen layout of the whole UI; headless, it only counts the calls.
    static void AdaptNotchScreen();
    static int adaptNotchScreenCount();
    WidgetMaterial material;
    int width() const { return m_width; }
    int height() const { return m_height; }
    virtual void SetWidth(int value) { m_width = value < 2 ? 2 : value; }
    virtual void SetHeight(int value) { m_height = value < 2 ? 2 : value; }
    engine::Vector2 localSize() const { return {static_cast<float>(width()), static_cast<float>(height())}; }
    int depth = 0;
    engine::Color color = engine::Color::white();
    float alpha() const { return color.a; }
    void SetAlpha(float value) { color.a = value; }

protected:
    int m_width = 100;
    int m_height = 100;
};

// The headless font: fixed advances, Latin (and every narrow character) half the font size,
// wide characters (CJK, Hangul, full-width forms, emoji) the full size; lines are the font
// size high.
struct HeadlessFont {
    static bool IsWide(char32_t codePoint);
    // Width of one line of UTF-8 text at `fontSize`, in pixels.
    static int LineWidth(std::string_view line, int fontSize);
};

class UILabel : public UIWidget {
public:
    const std::string& text() const { return m_text; }
    void SetText(std::string_view value);
    int fontSize = 20;
    // The size the text prints at: the widest line and the lines' height.
    engine::Vector2 printedSize() const;
    // A label sizes itself to its text.
    void SetWidth(int value) override { m_width = value; }
    // The text with its "[" markup escaped ("[[]"), so any text shows as written.
    static std::string EscapeSymbols(std::string_view text);

private:
    std::string m_text;
};

class UISprite : public UIWidget {
public:
    std::string spriteName;
};

} // namespace vor::ui
