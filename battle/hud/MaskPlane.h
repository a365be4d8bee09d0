#pragma once
// The off-screen marker of one ship or mission location, a component on its marker copy.

#include "battle/hud/PanelRecord.h"
#include "battle/ships/ShipViews.h"
#include "platform/engine/Component.h"

namespace vor::Logic::Fight {

class MaskPlane final : public engine::MonoBehaviour, public MaskPlaneSlot, public PanelRecord {
public:
    // No main camera: the scene's.
    void SetContent(engine::GameObject* target, engine::Camera* uiCamera, engine::Camera* mainCamera);
    void SetActive(bool state);
    // Destroys the marker's scene object (the ship is gone).
    void Destroy() override;

protected:
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> m_target;
};

} // namespace vor::Logic::Fight
