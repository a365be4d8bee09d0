#pragma once
// FlitEmoji: keeps characters the game cannot show out of the text input on the same object,
// while the player types. Each frame the field's text is filtered and written back: characters
// outside the Basic Multilingual Plane (emoji; each removed whole) and invalid bytes go, then
// optionally white space at both ends, then line feeds and carriage returns.

#include <string>
#include <string_view>

#include "platform/engine/core/Component.h"
#include "platform/ui/UIEventListener.h"

namespace vor {

class FlitEmoji : public engine::MonoBehaviour {
public:
    engine::Ref<ui::UIInput> mInput;
    bool flitEmoji = true;
    bool flitBlank = false;
    bool flitLineFeed = true;

    // The filter itself, with the given switches.
    static std::string Filter(std::string_view text, bool emoji, bool blank, bool lineFeed);

protected:
    void Awake() override;
    void Update() override;
};

} // namespace vor
