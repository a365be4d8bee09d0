#pragma once
// UILabel: the widget toolkit's text label. Its text may carry the toolkit's colour and style
// markup in square brackets; EscapeSymbols makes any text show as written.

#include "platform/engine/Component.h"

#include <string>
#include <string_view>

namespace vor::ui {

class UILabel : public engine::MonoBehaviour {
public:
    std::string text;

    // "[" becomes "[[]", which the toolkit shows as a plain bracket.
    static std::string EscapeSymbols(std::string_view text) {
        std::string out;
        out.reserve(text.size());
        for (const char c : text) {
            if (c == '[') {
                out += "[[]";
            } else {
                out += c;
            }
        }
        return out;
    }
};

} // namespace vor::ui
