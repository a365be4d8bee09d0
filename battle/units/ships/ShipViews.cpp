/*
 * Supplies the view pieces when no other factory is registered. The Create methods here ignore the
 * ship and return new base controllers whose methods do nothing, so a derived factory can override
 * some and inherit the rest.
 */
#include "battle/units/ships/ShipViews.h"

#include "platform/hook/Hook.h"

namespace vor {

namespace {

ShipViewFactory* g_factory = nullptr;

} // namespace

std::unique_ptr<HightlightController> ShipViewFactory::CreateHightlight(Core* core) {
    VOR_HOOK(&ShipViewFactory::CreateHightlight, this, core);
    return std::make_unique<HightlightController>();
}

std::unique_ptr<DecalController> ShipViewFactory::CreateDecal(Core* core) {
    VOR_HOOK(&ShipViewFactory::CreateDecal, this, core);
    return std::make_unique<DecalController>();
}

std::unique_ptr<HintController> ShipViewFactory::CreateHint(Core* core) {
    VOR_HOOK(&ShipViewFactory::CreateHint, this, core);
    return std::make_unique<HintController>();
}

std::unique_ptr<MsgController> ShipViewFactory::CreateMsg(Core* core) {
    VOR_HOOK(&ShipViewFactory::CreateMsg, this, core);
    return std::make_unique<MsgController>();
}

ShipViewFactory& ShipViewFactory::Current() {
    VOR_HOOK(&ShipViewFactory::Current);
    // Built on the first call and kept for the program's life, so the returned reference is valid
    // even with nothing registered.
    static ShipViewFactory neutral;
    return g_factory != nullptr ? *g_factory : neutral;
}

// Affects later Current() calls only; pieces already created stay as they are.
void ShipViewFactory::Register(ShipViewFactory* factory) {
    VOR_HOOK(&ShipViewFactory::Register, factory);
    g_factory = factory;
}

} // namespace vor
