/*
 * Cuts outside text by characters, then escapes its markup.
 */
#include "battle/hud/widgets/ScreenText.h"

#include "platform/ui/NGUIText.h"
#include "platform/ui/UIWidget.h"

namespace vor::hud {

std::size_t& PeerTextLength() {
    static std::size_t length = 256;
    return length;
}

std::string PeerText(std::string_view text) {
    return PeerText(text, PeerTextLength());
}

std::string PeerText(std::string_view text, std::size_t maxChars) {
    std::size_t bytes = 0;
    // The limit counts code points: 2 characters of "é1x" are 3 bytes. A shorter text ends the
    // loop early.
    for (std::size_t n = 0; n < maxChars && bytes < text.size(); ++n) {
        ui::NGUIText::NextCodePoint(text, bytes);
    }
    return ui::UILabel::EscapeSymbols(text.substr(0, bytes));
}

} // namespace vor::hud
