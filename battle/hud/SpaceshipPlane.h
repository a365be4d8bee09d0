#pragma once
// The panel of the selected ship: name, class, energy bar with the preview of a held skill's
// cost, and the ship's buff icons.

#include "battle/hud/PanelRecord.h"
#include "platform/engine/Component.h"

namespace vor {

class SpaceshipPlane final : public engine::MonoBehaviour, public PanelRecord {
public:
    void SetContent(Core* core); // none clears
    void SetPreview(bool preview, float costValue);
};

} // namespace vor
