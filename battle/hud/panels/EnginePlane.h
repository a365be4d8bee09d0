#pragma once
// The engine button: a release over it switches the selected ship's main engine on or off.

#include "battle/hud/widgets/ModeButton.h"

namespace vor {

class EnginePlane final : public ModeButton {
public:
    void SetContent(Core* core);

protected:
    void Awake() override;
    void RefreshLook(Core* core, bool controllable) override;
    void Request(Core* core) override;

private:
    engine::Ref<engine::GameObject> m_light;
    engine::Ref<engine::GameObject> m_dark;
    int m_shown = -1; // the engine state last shown, -1 before the first
};

} // namespace vor
