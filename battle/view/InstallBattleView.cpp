#include "battle/view/InstallBattleView.h"

#include <memory>

#include "battle/view/FreeHint.h"
#include "battle/view/PointerHint.h"
#include "battle/view/SectorHint.h"
#include "battle/view/ShipViewPieces.h"
#include "battle/view/WeaponHint.h"
#include "platform/engine/ComponentRegistry.h"

namespace vor {

namespace {

void RegisterKinds() {
    using namespace Logic::Fight;
    engine::ComponentRegistry::Register<BaseHint>("BaseHint");
    engine::ComponentRegistry::Register<PointHint>("PointHint");
    engine::ComponentRegistry::Register<FreeHint>("FreeHint");
    engine::ComponentRegistry::Register<PointerHint>("PointerHint");
    engine::ComponentRegistry::Register<SectorHint>("SectorHint");
    engine::ComponentRegistry::Register<WeaponHint>("WeaponHint");
}

} // namespace

void InstallBattleView() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    static Logic::Fight::ShipViewPieces views;
    ShipViewFactory::Register(&views);
    RegisterKinds();
}

} // namespace vor
