#pragma once
// The tooltip panel of the battle screen, in its least form: it keeps the calls it gets (see
// PanelRecord); the tooltip's own screen work fills it in.

#include <string>

#include "battle/hud/PanelRecord.h"
#include "platform/engine/Component.h"
#include "platform/hook/Hook.h"

namespace vor {

class HintPlane final : public engine::MonoBehaviour, public PanelRecord {
public:
    void SetFadeOut() {
        VOR_HOOK(&HintPlane::SetFadeOut, this);
        Note("SetFadeOut");
    }
    void Reset() {
        VOR_HOOK(&HintPlane::Reset, this);
        Note("Reset");
    }
    // A tip that shows on a tap and fades by itself.
    void SetClickFadeIn(bool state, const std::string& text) {
        VOR_HOOK(&HintPlane::SetClickFadeIn, this, state, text);
        Note("SetClickFadeIn", state, text);
    }
    // A tip that shows while a button is held.
    void SetPressFadeIn(bool state, const std::string& text) {
        VOR_HOOK(&HintPlane::SetPressFadeIn, this, state, text);
        Note("SetPressFadeIn", state, text);
    }
};

} // namespace vor
