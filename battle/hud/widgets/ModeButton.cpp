/*
 * Drives the mask and look of a ship-bound button and turns a release over it into a request.
 * LateUpdate works on the frames chosen by Optimize and leaves the details to RefreshLook; the
 * press handler calls Request directly.
 */
#include "battle/hud/widgets/ModeButton.h"

#include "battle/hud/widgets/HudWidgets.h"
#include "battle/rules/Optimize.h"
#include "battle/units/ships/Core.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/hook/Hook.h"
#include "platform/ui/UIEventListener.h"

namespace vor {

void ModeButton::LateUpdate() {
    VOR_HOOK(&ModeButton::LateUpdate, this);
    // Without a ship the mask and the look stay as they last were.
    if (!Optimize::per5Frame() || !m_core) {
        return;
    }
    Core* core = m_core.get();
    const bool controllable = core->CanControl();
    ShowMask(!controllable);
    RefreshLook(core, controllable);
}

void ModeButton::ShowMask(bool state) {
    VOR_HOOK(&ModeButton::ShowMask, this, state);
    hud::ShowIf(m_spriteMask.get(), state);
}

void ModeButton::InstallPress() {
    VOR_HOOK(&ModeButton::InstallPress, this);
    ui::UIEventListener::Get(gameObject())->onPress = [this](engine::GameObject*, bool pressed) {
        Core* core = m_core.get();
        // Control is checked again at the release, because the mask is refreshed only on some
        // frames and may lag behind.
        if (core == nullptr || !core->CanControl() || pressed) {
            return;
        }
        // A finger that slid off before lifting hits another object, or none, and requests
        // nothing.
        if (hud::TouchHit(engine::LayerMask::GetMask({"UI"})) == gameObject()) {
            Request(core);
        }
    };
}

void ModeButton::Line(std::string_view source, Core* core, bool on) const {
    VOR_HOOK(&ModeButton::Line, this, source, core, on);
    std::string text = core != nullptr ? core->gameObject()->name() : std::string("?");
    text += on ? " on" : " off";
    hud::ScreenLine(source, text);
}

} // namespace vor
