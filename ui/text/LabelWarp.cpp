/*
 * Wraps the label's text once with the shared NGUIText settings, which have to be loaded from the
 * label and given its size before the wrap.
 */
#include "ui/text/LabelWarp.h"

#include <string>

#include "platform/engine/core/GameObject.h"
#include "platform/hook/Hook.h"
#include "platform/ui/NGUIText.h"
#include "platform/ui/UIWidget.h"

namespace vor {

void LabelWarp::Start() {
    VOR_HOOK(&LabelWarp::Start, this);
    auto* label = GetComponent<ui::UILabel>();
    if (label == nullptr) {
        return;
    }
    label->UpdateNGUIText();
    ui::NGUIText::regionWidth = label->width();
    ui::NGUIText::regionHeight = label->height();
    std::string fitted;
    if (ui::NGUIText::WrapText(label->text(), fitted)) {
        label->SetText(fitted);
        return;
    }
    // Without its last character (a whole character, not a byte of one).
    std::size_t end = 0;
    // Leaves `end` at the start of the last character: "abc" stops at 2 and shows "ab...", an
    // empty result shows "...".
    for (std::size_t i = 0; i < fitted.size();) {
        end = i;
        ui::NGUIText::NextCodePoint(fitted, i);
    }
    label->SetText(fitted.substr(0, end) + "...");
}

} // namespace vor
