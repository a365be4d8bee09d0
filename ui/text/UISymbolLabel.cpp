/*
 * Shows emoji inside a text by driving two child labels. SetText finds the known keys in the text
 * as it will print, records each key's length and the number of quads printed before it, then
 * gives the text to one label and the joined keys to the other. When either label refills, its
 * post-fill callback runs SymbolOffset, which uses the records to move the emoji quads and hide
 * the keys. The records and both labels' contents therefore have to come from the same SetText
 * call.
 */
#include "ui/text/UISymbolLabel.h"

#include <cmath>
// libstdc++'s regex trips a false maybe-uninitialized warning in sanitizer builds.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "platform/ui/NGUIText.h"
#include "ui/text/EmojiLibaray.h"

namespace vor {
namespace {

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
float RoundEven(float v) {
    return std::nearbyint(v);
}

} // namespace

void UISymbolLabel::Awake() {
    VOR_HOOK(&UISymbolLabel::Awake, this);
    SetUp();
}

// Runs its body once, from Awake or from a SetText that comes earlier. A child that isn't found
// leaves its Ref empty, which the other methods test for.
void UISymbolLabel::SetUp() {
    VOR_HOOK(&UISymbolLabel::SetUp, this);
    if (m_initialised) {
        return;
    }
    m_initialised = true;
    engine::Transform* t = transform();
    if (engine::Transform* text = t->Find("textLabel")) {
        m_labelText = text->GetComponent<ui::UILabel>();
    }
    if (engine::Transform* symbol = t->Find("symbolLabel")) {
        m_labelSymbol = symbol->GetComponent<ui::UILabel>();
    }
    ApplySettings();
    // The child labels keep this callback, so it holds a Ref and tests it instead of trusting a
    // raw pointer to this component.
    const engine::Ref<UISymbolLabel> self(this);
    auto placed = [self](ui::UIWidget*, int, ui::ElementList<engine::Vector3>&, ui::ElementList<engine::Vector2>&,
                         ui::ElementList<engine::Color32>&) {
        if (self) {
            self->SymbolOffset();
        }
    };
    if (m_labelText) {
        m_labelText->onPostFill = placed;
    }
    if (m_labelSymbol) {
        m_labelSymbol->onPostFill = placed;
    }
}

void UISymbolLabel::ApplySettings() {
    VOR_HOOK(&UISymbolLabel::ApplySettings, this);
    if (ui::UILabel* l = m_labelText.get()) {
        l->trueTypeFont = font;
        l->spacingX = spacingX;
        l->spacingY = spacingY;
        l->fontSize = fontSize;
        l->overflowMethod = overflowMethod;
        l->alignment = alignment;
        // With pivot (0, 1) the px and py corrections in SymbolOffset both come out as 0.
        l->pivotOffset = {0.0f, 1.0f};
        l->SetWidth(width);
        l->depth = depth;
        l->color = engine::Color::white();
        l->transform()->SetLocalPosition({});
        if (overflowMethod == ui::UILabel::Overflow::ClampContent) {
            l->SetHeight(fontSize);
            l->maxLineCount = maxLine;
        }
    }
    if (ui::UILabel* l = m_labelSymbol.get()) {
        l->spacingX = spacingX;
        l->spacingY = spacingY;
        l->bitmapFont = uifont;
        l->fontSize = symbolSize;
        l->overflowMethod = ui::UILabel::Overflow::ResizeHeight;
        l->alignment = alignment;
        l->pivotOffset = {0.0f, 1.0f};
        // One above the text label, so the emoji draw over the text.
        l->depth = depth + 1;
        l->transform()->SetLocalPosition({});
    }
}

void UISymbolLabel::UpdateLabelSetting() {
    VOR_HOOK(&UISymbolLabel::UpdateLabelSetting, this);
    ApplySettings();
    // SetText takes a view and reassigns m_text, so the text is handed over from a copy. Running
    // it again redoes the wrap and the key records under the new settings.
    const std::string value = m_text;
    m_text.clear();
    SetText(value);
}

int UISymbolLabel::height() const {
    VOR_HOOK(&UISymbolLabel::height, this);
    return m_labelText ? m_labelText->height() : 0;
}

void UISymbolLabel::SetText(std::string_view value) {
    VOR_HOOK(&UISymbolLabel::SetText, this, value);
    SetUp();
    m_matches.clear();
    // Stored before the label check, so text() returns the value even when a child label is
    // absent.
    m_text.assign(value);
    ui::UILabel* textLabel = m_labelText.get();
    ui::UILabel* symbolLabel = m_labelSymbol.get();
    if (textLabel == nullptr || symbolLabel == nullptr) {
        return;
    }
    if (value.empty()) {
        textLabel->SetText("");
        symbolLabel->SetText("");
    } else {
        std::string processed(value);
        if (overflowMethod != ui::UILabel::Overflow::ResizeHeight) {
            // Wrapping depends on the label's font and size settings, so they are loaded into
            // NGUIText first. With ResizeHeight the unwrapped text serves as well, since line
            // breaks add no quads.
            textLabel->UpdateNGUIText();
            ui::NGUIText::WrapText(value, processed);
        }
        // Formatting codes print no quads and would spoil the count, so keys are searched in the
        // stripped text.
        const std::string real = ui::NGUIText::StripSymbols(processed);
        // Lowercase letters only: "[smile]" matches, "[Smile]" and "[01]" don't. A match that the
        // library doesn't know stays visible as plain text.
        static const std::regex key(R"(\[[a-z]+\])");
        std::string symbols;
        const auto& library = Manager::EmojiLibaray::Instance();
        for (auto it = std::sregex_iterator(real.begin(), real.end(), key); it != std::sregex_iterator(); ++it) {
            const std::string found = it->str();
            if (!library.ExistEmojiByKey(found)) {
                continue;
            }
            Match m;
            const auto at = static_cast<std::size_t>(it->position());
            m.length = static_cast<int>(found.size());
            // Spaces and line breaks print no quad, the breaks of the wrap included.
            m.quadsBefore = ui::UILabel::CountPrintedQuads(std::string_view(real).substr(0, at));
            // Match k and the k-th key in symbols are added together; SymbolOffset relies on this
            // shared order. For "hi [smile]" the record is length 7 and quadsBefore 2, as the
            // space prints nothing.
            m_matches.push_back(m);
            symbols += found;
        }
        textLabel->SetText(value);
        symbolLabel->SetText(symbols);
        // The size is copied after the text label has received its new text, so that it belongs to
        // that text.
        symbolLabel->SetWidth(textLabel->width());
        symbolLabel->SetHeight(textLabel->height());
    }
    textLabel->MarkAsChanged();
    symbolLabel->MarkAsChanged();
}

// Can run once for each label's fill without drift: a quad is placed relative to its own first
// vertex, so a second pass puts it in the same place.
void UISymbolLabel::SymbolOffset() {
    VOR_HOOK(&UISymbolLabel::SymbolOffset, this);
    ui::UILabel* textLabel = m_labelText.get();
    ui::UILabel* symbolLabel = m_labelSymbol.get();
    if (textLabel == nullptr || symbolLabel == nullptr || !textLabel->geometry.hasVertices() ||
        !symbolLabel->geometry.hasVertices()) {
        return;
    }
    auto& tv = *textLabel->geometry.verts;
    auto& sv = *symbolLabel->geometry.verts;
    const engine::Vector2 pivot = textLabel->pivotOffset;
    const float w = RoundEven(static_cast<float>(textLabel->width()));
    const float h = RoundEven(static_cast<float>(textLabel->height()));
    const float printed = textLabel->printedSize().y;
    const float px = -w * pivot.x;
    const float py = h + (0.0f - h) * pivot.y + (printed - h) * (1.0f - pivot.y);
    for (std::size_t k = 0; k < m_matches.size(); ++k) {
        const Match& m = m_matches[k];
        const int c = m.quadsBefore;
        // Four vertices per quad, one quad per key character. With quadsBefore 2 and length 7 the
        // key covers vertices 8 to 35.
        const int firstV = c * 4;
        const int lastV = (c + m.length - 1) * 4 + 3;
        const int symV = static_cast<int>(k) * 4;
        if (c < 0 || lastV >= tv.size || symV + 3 >= sv.size) {
            return; // not both labels refilled yet: stop for this fill
        }
        const engine::Vector3 first0 = tv[firstV];
        const engine::Vector3 last3 = tv[lastV];
        float dx = 0.0f;
        // Equal heights mean that the key sits on one line, so the emoji is centred on it: a key
        // 70 wide and an emoji 26 wide give dx 22. A key broken across lines keeps dx 0, and the
        // emoji stands at its start.
        if (first0.y == last3.y) {
            dx = (std::abs(first0.x - last3.x) - std::abs(sv[symV].x - sv[symV + 3].x)) * 0.5f;
        }
        const engine::Vector3 target = first0 + engine::Vector3{dx, static_cast<float>(symbolOffsetY), 0.0f};
        const engine::Vector3 move = target - sv[symV];
        for (int v = symV; v < symV + 4; ++v) {
            sv[v] = sv[v] + move - engine::Vector3{px, py, 0.0f};
        }
        if (textLabel->geometry.cols) {
            auto& cols = *textLabel->geometry.cols;
            for (int v = firstV; v <= lastV && v < cols.size; ++v) {
                cols[v] = engine::Color32(0, 0, 0, 0);
            }
        }
    }
}

} // namespace vor
