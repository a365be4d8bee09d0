#pragma once
// The ship's view pieces the battle view draws (hints, highlight, dissolve); the message
// queue stays the screen's. InstallBattleView registers one.

#include "battle/units/ships/ShipViews.h"

namespace vor::Logic::Fight {

class ShipViewPieces : public ShipViewFactory {
public:
    std::unique_ptr<::vor::HightlightController> CreateHightlight(Core* core) override;
    std::unique_ptr<::vor::DecalController> CreateDecal(Core* core) override;
    std::unique_ptr<::vor::HintController> CreateHint(Core* core) override;
};

} // namespace vor::Logic::Fight
