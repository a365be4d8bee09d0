#pragma once
// UISymbolLabel: a text with emoji keys ("[smile]") shown by two child labels laid on top of
// each other: "textLabel" prints the whole text in the dynamic font, "symbolLabel" prints the
// known keys back to back in a bitmap font whose symbols draw one emoji each. After each fill
// the emoji quads are moved over the place where the text label printed their key, and the
// key's own characters turn transparent.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/ui/UIWidget.h"

namespace vor {

class UISymbolLabel : public engine::MonoBehaviour {
public:
    int fontSize = 26;
    int symbolSize = 26;
    int spacingX = 0;
    int spacingY = 0;
    int width = 400;
    int depth = 10;
    int maxLine = 0;
    int symbolOffsetY = -22;
    ui::UILabel::Overflow overflowMethod = ui::UILabel::Overflow::ResizeHeight;
    ui::UILabel::Alignment alignment = ui::UILabel::Alignment::Left;
    std::shared_ptr<const ui::UIFont> uifont;
    std::string font;

    const std::string& text() const { return m_text; }
    void SetText(std::string_view value);
    void UpdateLabelSetting();
    int height() const;
    ui::UILabel* labelText() const { return m_labelText.get(); }
    ui::UILabel* labelSymbol() const { return m_labelSymbol.get(); }

protected:
    void Awake() override;

private:
    struct Match {
        int length; // characters
        int quadsBefore; // quads the text prints before the key
    };
    void SetUp();
    void ApplySettings();
    void SymbolOffset();

    engine::Ref<ui::UILabel> m_labelText;
    engine::Ref<ui::UILabel> m_labelSymbol;
    std::string m_text;
    std::vector<Match> m_matches; // known keys, in order
    bool m_initialised = false;
};

} // namespace vor
