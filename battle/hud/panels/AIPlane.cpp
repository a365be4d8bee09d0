/*
 * Lights the button whose AI type matches the ship's and, on request, switches the ship to that
 * type. SetContent binds ship and type before it installs the press handling, so a press finds
 * both set.
 */
#include "battle/hud/panels/AIPlane.h"

#include "battle/hud/widgets/HudWidgets.h"
#include "battle/hud/widgets/ScreenFind.h"
#include "battle/units/ships/Core.h"
#include "platform/hook/Hook.h"

namespace vor {

void AIPlane::Awake() {
    VOR_HOOK(&AIPlane::Awake, this);
    m_light = hud::Child(gameObject(), "UI_Bg_Light");
    m_spriteMask = hud::Child(gameObject(), "Sprite_Mask");
    hud::ShowIf(m_light.get(), false);
    hud::ShowIf(m_spriteMask.get(), false);
}

void AIPlane::SetContent(Core* core, AiType type) {
    VOR_HOOK(&AIPlane::SetContent, this, core, type);
    Note("SetContent", core, type);
    m_core = core;
    m_aiType = type;
    InstallPress();
}

// While the ship cannot be controlled the light keeps its last state.
void AIPlane::RefreshLook(Core* core, bool controllable) {
    VOR_HOOK(&AIPlane::RefreshLook, this, core, controllable);
    if (!controllable) {
        return;
    }
    // A ship without an AI counts as not matching, so the light goes off. `core` itself is used
    // unchecked and must not be null.
    const bool on = core->AI() != nullptr && core->AI()->Type() == m_aiType;
    engine::GameObject* light = m_light.get();
    if (light != nullptr && light->activeSelf() != on) {
        light->SetActive(on);
        Line("AIPlane", core, on);
    }
}

// The light is not touched here; it follows once RefreshLook sees the ship's new type.
void AIPlane::Request(Core* core) {
    VOR_HOOK(&AIPlane::Request, this, core);
    core->SwtichAIType(m_aiType);
}

} // namespace vor
