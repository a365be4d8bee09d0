#pragma once
// Side tests on a ship or drone; each is false for an empty or destroyed unit.

namespace vor {

class ShipCore;

class ShipExtensions {
public:
    static bool IsShip(const ShipCore* core);
    static bool IsClient(const ShipCore* core);
    static bool IsPlayer(const ShipCore* core);
    static bool IsRivalry(const ShipCore* core);
    static bool IsEnemy(const ShipCore* core);
    static bool IsSelfNeutral(const ShipCore* core);
    static bool IsRivalryNeutral(const ShipCore* core);
};

} // namespace vor
