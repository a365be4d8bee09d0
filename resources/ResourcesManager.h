#pragma once
// The resource pools' switches that the battle sets: whether released instances go back to
// their pools, and whether despawned ones do. The pools join with the resource manager.

namespace vor {

class ResourcesManager {
public:
    static void SetPoolRecycle(bool value);
    static void SetPoolRecycleDespawn(bool value);
    static bool PoolRecycle();
    static bool PoolRecycleDespawn();
};

} // namespace vor
