#pragma once
// UIWidget and its kinds: what the toolkit would draw, kept as state. Nothing is drawn; a
// widget records its size, depth, colour and alpha, a label its text and printed size, a
// sprite its sprite name. Each widget also fills its geometry (one quad per printed
// character or sprite piece) when it is marked as changed, with element lists from the
// UIAllocator: pulled when the widget is enabled or needs more room, pushed back when it is
// disabled or destroyed.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Texture.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIGeometry.h"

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
    // Whether the screen is notched, as the platform's notch adapter reported it.
    static inline bool IsNotchPhone = false;

    // One side of the widget held to a target: at `relative` (0..1) of the target's extent
    // on that axis plus `absolute` pixels.
    struct AnchorPoint {
        engine::Ref<engine::Transform> target;
        float relative = 0.0f;
        int absolute = 0;
        void Set(engine::Transform* t, float rel, float abs) {
            target = t;
            relative = rel;
            absolute = static_cast<int>(abs);
        }
        void Set(float rel, float abs) {
            relative = rel;
            absolute = static_cast<int>(abs);
        }
    };
    enum class AnchorUpdate { OnEnable = 0, OnUpdate = 1, OnStart = 2 };
    AnchorPoint leftAnchor;
    AnchorPoint rightAnchor;
    AnchorPoint bottomAnchor;
    AnchorPoint topAnchor;
    AnchorUpdate updateAnchors = AnchorUpdate::OnStart;
    // Every side targets `t` (or none).
    void SetAnchor(engine::Transform* t);
    bool isAnchored() const {
        return leftAnchor.target || rightAnchor.target || bottomAnchor.target || topAnchor.target;
    }
    // Applies the anchors now: an axis whose two sides target one widget takes its size from
    // that widget's. Panels apply them every frame for widgets in the every-frame mode.
    // Recorded: how often anchors were applied.
    void ResetAndUpdateAnchors();
    int anchorUpdateCount() const { return m_anchorUpdates; }
    WidgetMaterial material;
    int width() const { return m_width; }
    int height() const { return m_height; }
    virtual void SetWidth(int value) { m_width = value < 2 ? 2 : value; }
    virtual void SetHeight(int value) { m_height = value < 2 ? 2 : value; }
    engine::Vector2 localSize() const { return {static_cast<float>(width()), static_cast<float>(height())}; }
    int depth = 0;
    // Which side of the rectangle follows the other when its aspect is kept.
    enum class AspectRatioSource { Free = 0, BasedOnWidth = 1, BasedOnHeight = 2 };
    AspectRatioSource keepAspectRatio = AspectRatioSource::Free;
    engine::Color color = engine::Color::white();
    float alpha() const { return color.a; }
    void SetAlpha(float value) { color.a = value; }
    // Where the widget's origin sits in its rectangle, 0..1 per axis (0, 0: bottom-left).
    engine::Vector2 pivotOffset{0.5f, 0.5f};

    // After each fill: the widget, the index of its first vertex, and its lists.
    using OnPostFillCallback =
        std::function<void(UIWidget* widget, int bufferOffset, ElementList<engine::Vector3>& verts,
                           ElementList<engine::Vector2>& uvs, ElementList<engine::Color32>& cols)>;
    OnPostFillCallback onPostFill;

    // The rectangle's corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<engine::Vector3, 4> worldCorners() const;

    UIGeometry geometry;
    void MarkAsChanged() { m_changed = true; }
    bool isChanged() const { return m_changed; }
    // Refills the geometry when the widget changed and moves it into its panel's space; true
    // when it refilled. Panels call it each frame; tests may call it directly.
    bool UpdateGeometry();
    // Recorded: how many fills ran.
    int fillCount() const { return m_fills; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Writes the widget's vertices (pulling the lists for what it needs first).
    virtual void OnFill(UIGeometry& /*geometry*/) {}
    // The widget's rectangle in local space, from its pivot: left, bottom, right, top.
    engine::Vector4 drawingDimensions() const;
    // Appends one quad (bottom-left, top-left, top-right, bottom-right) in `color`.
    void AddQuad(UIGeometry& g, float x0, float y0, float x1, float y1) const;

    int m_width = 100;
    int m_height = 100;

private:
    bool m_changed = true;
    int m_fills = 0;
    int m_anchorUpdates = 0;
};

// The headless font: fixed advances, Latin (and every narrow character) half the font size,
// wide characters (CJK, Hangul, full-width forms, emoji) the full size; lines are the font
// size high.
struct HeadlessFont {
    static bool IsWide(char32_t codePoint);
    // Width of one line of UTF-8 text at `fontSize`, in pixels.
    static int LineWidth(std::string_view line, int fontSize);
};

// A bitmap font: headless, only its symbols matter, each printed as one quad of the label's
// size in place of its sequence ("[smile]").
struct UIFont {
    std::string name;
    std::vector<std::string> symbols;
    // The length of the symbol that starts at `i`, 0 when none does.
    std::size_t MatchSymbol(std::string_view text, std::size_t i) const;
};

class UILabel : public UIWidget {
public:
    enum class Effect { None = 0, Shadow = 1, Outline = 2, Outline8 = 3 };
    enum class Overflow { ShrinkContent = 0, ClampContent = 1, ResizeFreely = 2, ResizeHeight = 3 };
    enum class Alignment { Automatic = 0, Left = 1, Center = 2, Right = 3, Justified = 4 };
    Overflow overflowMethod = Overflow::ShrinkContent;
    Alignment alignment = Alignment::Left;
    int spacingX = 0;
    int spacingY = 0;
    int maxLineCount = 0;
    // The font the label prints with: a bitmap font (its symbols print as one quad each) or a
    // dynamic font by name.
    std::shared_ptr<const UIFont> bitmapFont;
    std::string trueTypeFont;
    // Puts this label's font size, spacing, rectangle and line limit into the shared settings.
    void UpdateNGUIText() const;
    Effect effectStyle = Effect::None;
    engine::Vector2 effectDistance{1.0f, 1.0f};
    engine::Color effectColor = engine::Color::black();
    // Printed quads of the text: one per code point that is not a space or control character,
    // markup left out.
    static int CountPrintedQuads(std::string_view text);
    // The same for this label, its font's symbols counted as one quad each.
    int printedQuadCount() const;

    const std::string& text() const { return m_text; }
    void SetText(std::string_view value);
    int fontSize = 20;
    // The size the text prints at: the widest line and the lines' height.
    engine::Vector2 printedSize() const;
    // A label sizes itself to its text.
    void SetWidth(int value) override { m_width = value; }
    // The text with its "[" markup escaped ("[[]"), so any text shows as written.
    static std::string EscapeSymbols(std::string_view text);

protected:
    void OnFill(UIGeometry& geometry) override;

private:
    std::string m_text;
};

// Draws a named sprite of an atlas. Its material is its own one when set, else the atlas's
// sprite material; its main texture its own one when set, else that material's.
class UISprite : public UIWidget {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2 };
    UIAtlas* atlas() const { return m_atlas.get(); }
    void SetAtlas(UIAtlas* value) {
        m_atlas = value;
        MarkAsChanged();
    }
    virtual engine::Material* drawMaterial() const {
        if (engine::Material* own = m_material.get()) {
            return own;
        }
        return m_atlas ? m_atlas->spriteMaterial() : nullptr;
    }
    void SetDrawMaterial(engine::Material* value) {
        m_material = value;
        MarkAsChanged();
    }
    engine::Texture* mainTexture() const {
        if (engine::Texture* own = m_mainTexture.get()) {
            return own;
        }
        engine::Material* mat = drawMaterial();
        return mat != nullptr ? mat->mainTexture() : nullptr;
    }
    void SetMainTexture(engine::Texture* value) {
        m_mainTexture = value;
        MarkAsChanged();
    }
    std::string spriteName;
    Type type = Type::Simple;
    engine::Vector4 border{}; // left, bottom, right, top, in pixels (sliced)
    bool fillCenter = true;
    engine::Vector2 tileSize{}; // the sprite's own size when tiled; 0 gives one tile
    float fillAmount = 1.0f;    // the filled share, 0..1

protected:
    void OnFill(UIGeometry& geometry) override;

private:
    engine::Ref<UIAtlas> m_atlas;
    engine::Ref<engine::Material> m_material;
    engine::Ref<engine::Texture> m_mainTexture;
};

} // namespace vor::ui
