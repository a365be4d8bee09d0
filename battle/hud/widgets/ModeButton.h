#pragma once
// What the captain, engine and AI mode buttons share: the ship they are bound to, the mask
// shown while it cannot be controlled, a look refreshed on every fifth frame, and (engine
// and AI) a request on a release over the button itself.

#include <string_view>

#include "battle/hud/widgets/PanelRecord.h"
#include "platform/engine/core/Component.h"

namespace vor {

class Core;

class ModeButton : public engine::MonoBehaviour, public PanelRecord {
protected:
    void LateUpdate() override;
    // The look on a working frame; `controllable` tells whether the mask is off.
    virtual void RefreshLook(Core* core, bool controllable) = 0;
    // Installs the press handler whose release over the button calls Request.
    void InstallPress();
    virtual void Request(Core* core) = 0;
    void ShowMask(bool state);
    // "<source>: <ship> on|off" when a light changes.
    void Line(std::string_view source, Core* core, bool on) const;

    engine::Ref<Core> m_core;
    engine::Ref<engine::GameObject> m_spriteMask;
};

} // namespace vor
