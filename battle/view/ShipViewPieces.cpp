/*
 * Creates the ship's highlight, decal and hint controllers, each a new object built on the given
 * core and owned by the caller.
 */
#include "battle/view/ShipViewPieces.h"

#include "battle/view/DecalController.h"
#include "battle/view/HightlightController.h"
#include "battle/view/HintController.h"
#include "platform/hook/Hook.h"

namespace vor::Logic::Fight {

std::unique_ptr<::vor::HightlightController> ShipViewPieces::CreateHightlight(Core* core) {
    VOR_HOOK(&ShipViewPieces::CreateHightlight, this, core);
    // Unqualified, the class is looked up in Logic::Fight before vor, whereas the return type
    // names the one in vor explicitly.
    return std::make_unique<HightlightController>(core);
}

std::unique_ptr<::vor::DecalController> ShipViewPieces::CreateDecal(Core* core) {
    VOR_HOOK(&ShipViewPieces::CreateDecal, this, core);
    return std::make_unique<DecalController>(core);
}

std::unique_ptr<::vor::HintController> ShipViewPieces::CreateHint(Core* core) {
    VOR_HOOK(&ShipViewPieces::CreateHint, this, core);
    return std::make_unique<HintController>(core);
}

} // namespace vor::Logic::Fight
