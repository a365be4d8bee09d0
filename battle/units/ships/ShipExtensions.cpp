/*
 * Answers side questions by reducing a unit to its scene object and handing that to the tag rules,
 * so the side comes from the object's tag, not from the unit's own fields. IsShip alone asks the
 * unit for its type.
 */
#include "battle/units/ships/ShipExtensions.h"

#include "battle/rules/TagUtility.h"
#include "battle/units/ships/ShipCore.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

// Turns a null unit into a null object, so the tag tests below can pass any pointer on without a
// check of their own.
const engine::GameObject* ObjectOf(const ShipCore* core) {
    return core != nullptr ? core->GoObject() : nullptr;
}

} // namespace

// The object test must come first: it also proves core is not null before Type() is called on it.
bool ShipExtensions::IsShip(const ShipCore* core) {
    VOR_HOOK(&ShipExtensions::IsShip, core);
    return ObjectOf(core) != nullptr && core->Type() == CoreType::Ship;
}

bool ShipExtensions::IsClient(const ShipCore* core) {
    VOR_HOOK(&ShipExtensions::IsClient, core);
    return TagUtility::IsClient(ObjectOf(core));
}

bool ShipExtensions::IsPlayer(const ShipCore* core) {
    VOR_HOOK(&ShipExtensions::IsPlayer, core);
    return TagUtility::IsPlayer(ObjectOf(core));
}

bool ShipExtensions::IsRivalry(const ShipCore* core) {
    VOR_HOOK(&ShipExtensions::IsRivalry, core);
    return TagUtility::IsRivalry(ObjectOf(core));
}

bool ShipExtensions::IsEnemy(const ShipCore* core) {
    VOR_HOOK(&ShipExtensions::IsEnemy, core);
    return TagUtility::IsEnemy(ObjectOf(core));
}

bool ShipExtensions::IsSelfNeutral(const ShipCore* core) {
    VOR_HOOK(&ShipExtensions::IsSelfNeutral, core);
    return TagUtility::IsSelfNeutral(ObjectOf(core));
}

bool ShipExtensions::IsRivalryNeutral(const ShipCore* core) {
    VOR_HOOK(&ShipExtensions::IsRivalryNeutral, core);
    return TagUtility::IsRivalryNeutral(ObjectOf(core));
}

} // namespace vor
