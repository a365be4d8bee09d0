/*
 * Shows the main engine's state by switching between a light and a dark background, and hands a
 * press on to the GameManager. Awake finds the parts and hides them until RefreshLook, which reads
 * the state from the ship itself, so the look follows the engine and not the press.
 */
#include "battle/hud/panels/EnginePlane.h"

#include "battle/core/GameManager.h"
#include "battle/hud/widgets/HudWidgets.h"
#include "battle/hud/widgets/ScreenFind.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/EngineController.h"
#include "platform/hook/Hook.h"

namespace vor {

void EnginePlane::Awake() {
    VOR_HOOK(&EnginePlane::Awake, this);
    m_light = hud::Child(gameObject(), "UI_Bg_Light");
    m_dark = hud::Child(gameObject(), "UI_Bg_Dark");
    m_spriteMask = hud::Child(gameObject(), "Sprite_Mask");
    for (engine::GameObject* go : {m_light.get(), m_dark.get(), m_spriteMask.get()}) {
        hud::ShowIf(go, false);
    }
}

void EnginePlane::SetContent(Core* core) {
    VOR_HOOK(&EnginePlane::SetContent, this, core);
    Note("SetContent", core);
    m_core = core;
    InstallPress();
}

void EnginePlane::RefreshLook(Core* core, bool controllable) {
    VOR_HOOK(&EnginePlane::RefreshLook, this, core, controllable);
    const bool on = core->Engine() != nullptr && core->Engine()->Switch();
    hud::ShowIf(m_light.get(), on);
    hud::ShowIf(m_dark.get(), !on);
    // The starting -1 matches neither 0 nor 1, so the first refresh writes a line and later ones
    // do so on a change.
    if (m_shown != static_cast<int>(on)) {
        m_shown = static_cast<int>(on);
        Line("EnginePlane", core, on);
    }
}

void EnginePlane::Request(Core* core) {
    VOR_HOOK(&EnginePlane::Request, this, core);
    if (GameManager* gm = core->GM()) {
        gm->SwtichEngine(core);
    }
}

} // namespace vor
