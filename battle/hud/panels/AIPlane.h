#pragma once
// An AI mode button: a release over it sets the selected ship's AI type to the button's.

#include "battle/hud/widgets/ModeButton.h"
#include "battle/units/ships/AIController.h"

namespace vor {

class AIPlane final : public ModeButton {
public:
    void SetContent(Core* core, AiType type);

protected:
    void Awake() override;
    void RefreshLook(Core* core, bool controllable) override;
    void Request(Core* core) override;

private:
    AiType m_aiType = AiType::Moving;
    engine::Ref<engine::GameObject> m_light;
};

} // namespace vor
