/*
 * Builds the vertices, uvs and colours of widgets and measures label text without a real font.
 * UpdateGeometry drives a refill: it clears the geometry, lets the OnFill of the label or sprite
 * add quads in local space, runs the post-fill hook and then transforms the result into the
 * panel's space. It does so only after the widget was marked as changed. Label measuring and
 * filling share the same rule for character widths, where a wide character takes the font size and
 * a narrow one half of it.
 */
#include "platform/ui/UIWidget.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Transform.h"
#include "platform/ui/NGUIText.h"
#include "platform/ui/UIAllocator.h"
#include "platform/ui/UIPanel.h"

namespace vor::ui {
namespace {

// Moves i past the code point it returns, which is why the loops calling it have no increment of
// their own.
char32_t Next(std::string_view s, std::size_t& i) {
    return NGUIText::NextCodePoint(s, i);
}

// Blank characters get no quad, though in a label they still move the pen forward.
bool IsBlank(char32_t c) {
    return c <= 0x20 || c == 0x7F || c == U'\u200A' || c == U'\u200B';
}

// Where the copies of an effect go, in eighths of the effect distance's directions.
constexpr engine::Vector2 kEffectOffsets[8] = {{1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {0, -1}, {0, 1}, {1, 0}, {-1, 0}};

// Counts the text itself as well as its copies: Shadow adds one copy, Outline three and Outline8
// seven.
int EffectFactor(UILabel::Effect e) {
    switch (e) {
    case UILabel::Effect::Shadow:
        return 2;
    case UILabel::Effect::Outline:
        return 4;
    case UILabel::Effect::Outline8:
        return 8;
    default:
        return 1;
    }
}

} // namespace

void WidgetMaterial::SetFloat(std::string_view name, float value) {
    for (auto& [key, v] : m_floats) {
        if (key == name) {
            v = value;
            return;
        }
    }
    // Reached only when the name is new, so each name has one entry.
    m_floats.emplace_back(std::string(name), value);
}

float WidgetMaterial::GetFloat(std::string_view name) const {
    for (const auto& [key, v] : m_floats) {
        if (key == name) {
            return v;
        }
    }
    // An unset name reads as 0, the same as a stored 0; HasProperty tells the two apart.
    return 0.0f;
}

bool WidgetMaterial::HasProperty(std::string_view name) const {
    return std::any_of(m_floats.begin(), m_floats.end(), [name](const auto& p) { return p.first == name; });
}

// Covers Hangul, CJK and fullwidth ranges, and everything from 0x1F000 up.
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
    // Halves are summed before dividing, so rounding happens once per line: three narrow
    // characters at size 15 give 22, not 21.
    return halves * fontSize / 2;
}

void UILabel::SetText(std::string_view value) {
    if (m_text == value) {
        return;
    }
    m_text.assign(value);
    MarkAsChanged();
    if (overflowMethod == Overflow::ResizeHeight) {
        return; // the width stays; the text wraps into it
    }
    const engine::Vector2 size = printedSize();
    m_width = static_cast<int>(size.x);
    // Empty text gets width 0 but keeps the height of one line.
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
        // A trailing newline counts as one more, empty line, so "a\n" is two lines high.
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
            // Only an opening bracket can start a code, so closing ones pass unchanged: [b]
            // becomes [[]b].
            out += "[[]";
        } else {
            out += c;
        }
    }
    return out;
}

void UIWidget::OnEnable() {
    geometry.EnsureLists();
    // Without the mark, a widget whose flag was already clear would not be filled after it is
    // enabled again.
    MarkAsChanged();
}

void UIWidget::OnDisable() {
    geometry.PushAll();
}

void UIWidget::OnDestroy() {
    geometry.PushAll();
}

// Returns left, bottom, right and top in x, y, z and w, relative to the pivot. A 100 by 40 widget
// with pivot offset 0.5, 0.5 gives -50, -20, 50, 20.
engine::Vector4 UIWidget::drawingDimensions() const {
    const float w = static_cast<float>(width());
    const float h = static_cast<float>(height());
    const float x0 = -pivotOffset.x * w;
    const float y0 = -pivotOffset.y * h;
    return {x0, y0, x0 + w, y0 + h};
}

// The order is bottom left, top left, top right, bottom right, the same as in AddQuad.
std::array<engine::Vector3, 4> UIWidget::worldCorners() const {
    const engine::Vector4 r = drawingDimensions();
    const engine::Transform* t = transform();
    return {t->TransformPoint({r.x, r.y, 0.0f}), t->TransformPoint({r.x, r.w, 0.0f}),
            t->TransformPoint({r.z, r.w, 0.0f}), t->TransformPoint({r.z, r.y, 0.0f})};
}

// The three lists must already exist, and they grow together by four entries so that one index
// names the same vertex in each.
void UIWidget::AddQuad(UIGeometry& g, float x0, float y0, float x1, float y1) const {
    const engine::Color32 c(color);
    g.verts->Add({x0, y0, 0.0f});
    g.verts->Add({x0, y1, 0.0f});
    g.verts->Add({x1, y1, 0.0f});
    g.verts->Add({x1, y0, 0.0f});
    g.uvs->Add({0.0f, 0.0f});
    g.uvs->Add({0.0f, 1.0f});
    g.uvs->Add({1.0f, 1.0f});
    g.uvs->Add({1.0f, 0.0f});
    for (int k = 0; k < 4; ++k) {
        g.cols->Add(c);
    }
}

bool UIWidget::UpdateGeometry() {
    // An inactive widget keeps its flag, so the pending change is not lost.
    if (!m_changed || !isActiveAndEnabled()) {
        return false;
    }
    // Cleared before the fill, so a mark made by OnFill or the hook lasts until the next call.
    m_changed = false;
    ++m_fills;
    geometry.EnsureLists();
    geometry.Clear();
    OnFill(geometry);
    // The hook sees vertices in the widget's local space, because the transform comes later.
    if (onPostFill && geometry.hasVertices()) {
        onPostFill(this, 0, *geometry.verts, *geometry.uvs, *geometry.cols);
    }
    engine::Matrix4x4 toPanel = transform()->localToWorldMatrix();
    if (auto* panel = GetComponentInParent<UIPanel>()) {
        // The widget's matrix applies first, then the panel's inverse. With no panel above it, the
        // geometry stays in world space.
        toPanel = panel->transform()->worldToLocalMatrix() * toPanel;
    }
    geometry.ApplyTransform(toPanel);
    return true;
}

// These settings are shared by all labels, so they must be written again before text is processed
// for a different one. The value 1000000 stands for no limit: ResizeFreely lifts both region
// limits, ResizeHeight only the vertical one.
void UILabel::UpdateNGUIText() const {
    NGUIText::fontSize = fontSize;
    NGUIText::spacingX = static_cast<float>(spacingX);
    NGUIText::spacingY = static_cast<float>(spacingY);
    NGUIText::rectWidth = width();
    NGUIText::rectHeight = height();
    const bool grows = overflowMethod == Overflow::ResizeFreely;
    NGUIText::regionWidth = grows ? 1000000 : width();
    NGUIText::regionHeight = grows || overflowMethod == Overflow::ResizeHeight ? 1000000 : height();
    NGUIText::maxLines = maxLineCount;
}

int UILabel::CountPrintedQuads(std::string_view text) {
    int quads = 0;
    for (std::size_t i = 0; i < text.size();) {
        // ParseSymbol has moved i past a code it accepts; a bracket it rejects is counted as an
        // ordinary character.
        if (text[i] == '[' && NGUIText::ParseSymbol(text, i)) {
            continue;
        }
        quads += IsBlank(Next(text, i)) ? 0 : 1;
    }
    return quads;
}

// Returns the length of the first match in list order, not the longest, so ":)" listed before
// ":))" wins. Zero can only mean no match, as empty symbols are skipped. The index must not exceed
// the text's length, or compare throws.
std::size_t UIFont::MatchSymbol(std::string_view text, std::size_t i) const {
    for (const std::string& symbol : symbols) {
        if (!symbol.empty() && text.compare(i, symbol.size(), symbol) == 0) {
            return symbol.size();
        }
    }
    return 0;
}

// Has to sort characters the way OnFill does, font symbols before bracket codes, because OnFill
// sizes its buffers from this count.
int UILabel::printedQuadCount() const {
    if (!bitmapFont) {
        return CountPrintedQuads(m_text);
    }
    int quads = 0;
    for (std::size_t i = 0; i < m_text.size();) {
        if (const std::size_t n = bitmapFont->MatchSymbol(m_text, i)) {
            i += n;
            ++quads;
        } else if (m_text[i] == '[' && NGUIText::ParseSymbol(m_text, i)) {
            continue;
        } else {
            quads += IsBlank(Next(m_text, i)) ? 0 : 1;
        }
    }
    return quads;
}

void UILabel::OnFill(UIGeometry& g) {
    const int quads = printedQuadCount();
    const int factor = EffectFactor(effectStyle);
    // The buffers are sized for the text plus the effect's factor times it.
    const int count = quads * 4 * (factor > 1 ? 1 + factor : 1);
    // Pulls only when the present buffer is too small, so text of the same length or shorter
    // reuses it.
    if (count != 0 && (!g.verts || g.verts->bufferLength() < count)) {
        g.Pull(count);
    }
    if (count == 0) {
        return;
    }
    // Text from the top-left of the rectangle, one line per font size (and line spacing); a
    // label that grows in height wraps at its width.
    const engine::Vector4 r = drawingDimensions();
    const bool wraps = overflowMethod == Overflow::ResizeHeight;
    const float size = static_cast<float>(fontSize);
    float x = r.x;
    float top = r.w;
    for (std::size_t i = 0; i < m_text.size();) {
        float advance = 0.0f;
        bool blank = false;
        if (const std::size_t n = bitmapFont ? bitmapFont->MatchSymbol(m_text, i) : 0) {
            i += n;
            advance = size;
        } else if (m_text[i] == '[' && NGUIText::ParseSymbol(m_text, i)) {
            continue;
        } else {
            const char32_t ch = Next(m_text, i);
            if (ch == U'\n') {
                x = r.x;
                top -= size + static_cast<float>(spacingY);
                continue;
            }
            advance = static_cast<float>(HeadlessFont::IsWide(ch) ? fontSize : fontSize / 2);
            blank = IsBlank(ch);
        }
        // The check against the left edge keeps a character wider than the label from leaving an
        // empty line before it.
        if (wraps && x > r.x && x + advance > r.z) {
            x = r.x;
            top -= size + static_cast<float>(spacingY);
        }
        if (!blank) {
            AddQuad(g, x, top - size, x + advance, top);
        }
        x += advance + static_cast<float>(spacingX);
    }
    // The effect's copies go first and the text itself last, as the toolkit draws them.
    const int own = g.verts->size;
    const engine::Color32 shade(effectColor);
    for (int copy = factor - 1; copy >= 1; --copy) {
        const engine::Vector2 d = kEffectOffsets[copy - 1];
        for (int v = 0; v < own; ++v) {
            const engine::Vector3 p = (*g.verts)[v];
            g.verts->Add({p.x + d.x * effectDistance.x, p.y + d.y * effectDistance.y, p.z});
            g.uvs->Add((*g.uvs)[v]);
            g.cols->Add(shade);
        }
    }
    if (factor > 1) {
        // Moves the text behind its copies, in all three lists alike. Two shadowed glyphs give 16
        // vertices: the text goes from 0-7 to 8-15.
        std::rotate(g.verts->buffer(), g.verts->buffer() + own, g.verts->buffer() + g.verts->size);
        std::rotate(g.uvs->buffer(), g.uvs->buffer() + own, g.uvs->buffer() + g.uvs->size);
        std::rotate(g.cols->buffer(), g.cols->buffer() + own, g.cols->buffer() + g.cols->size);
    }
}

void UISprite::OnFill(UIGeometry& g) {
    const engine::Vector4 r = drawingDimensions();
    switch (type) {
    case Type::Simple:
        if (!g.verts || g.verts->bufferLength() < 4) {
            g.Pull(4);
        }
        AddQuad(g, r.x, r.y, r.z, r.w);
        break;
    case Type::Sliced: {
        // Up to three columns and rows: the borders that have a size, and the centre.
        const float xs[4] = {r.x, r.x + border.x, r.z - border.z, r.z};
        const float ys[4] = {r.y, r.y + border.y, r.w - border.w, r.w};
        int slices = 0;
        // The first pass counts the slices so the buffer can be sized, and the second adds them;
        // both use the same skip test. Borders on all sides give nine slices, or 36 vertices, and
        // eight slices without the centre.
        for (int pass = 0; pass < 2; ++pass) {
            for (int col = 0; col < 3; ++col) {
                for (int row = 0; row < 3; ++row) {
                    if (xs[col + 1] - xs[col] <= 0.0f || ys[row + 1] - ys[row] <= 0.0f ||
                        (!fillCenter && col == 1 && row == 1)) {
                        continue;
                    }
                    if (pass == 0) {
                        ++slices;
                    } else {
                        AddQuad(g, xs[col], ys[row], xs[col + 1], ys[row + 1]);
                    }
                }
            }
            if (pass == 0 && (!g.verts || g.verts->bufferLength() < slices * 4)) {
                g.Pull(slices * 4);
            }
        }
        break;
    }
    case Type::Tiled: {
        // A tile size of zero or less on an axis means one tile spanning the whole sprite.
        const float tw = tileSize.x > 0.0f ? tileSize.x : r.z - r.x;
        const float th = tileSize.y > 0.0f ? tileSize.y : r.w - r.y;
        if (tw <= 0.0f || th <= 0.0f) {
            break;
        }
        // Rounds up to cover the remainder: 100 wide with tiles of 30 gives four columns, the last
        // cut to end at 100 by the min below.
        const int cols = static_cast<int>(std::ceil((r.z - r.x) / tw));
        const int rows = static_cast<int>(std::ceil((r.w - r.y) / th));
        if (!g.verts || g.verts->bufferLength() < cols * rows * 4) {
            g.Pull(cols * rows * 4);
        }
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < cols; ++col) {
                const float x0 = r.x + col * tw;
                const float y0 = r.y + row * th;
                AddQuad(g, x0, y0, std::min(x0 + tw, r.z), std::min(y0 + th, r.w));
            }
        }
        break;
    }
    }
}

} // namespace vor::ui
