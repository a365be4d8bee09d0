#pragma once
// The damage numbers' pools, shared by every damage layer for the whole run: number records
// (10 at first, growing by 20) and parked scene objects, one list per pool number, copied
// from the templates the current layer handed in. Trimmed to 20 per list when a layer is
// switched on or off or destroyed.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/hud/ships/DamageHUD.h"
#include "battle/hud/ships/UIDamageType.h"
#include "core/pools/UtilsObjectPool.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"

namespace vor {

class DamageFactory {
public:
    static constexpr int DefaultMaxPool = 10;
    static constexpr int Growth = 20;
    static constexpr int DefaultGAMEOBJECTCOUNT = 20;

    static std::unique_ptr<DamageHUD> Allocate();
    static void Release(std::unique_ptr<DamageHUD> hud);
    static void CheckPool();
    static int GetHUDCount();

    static engine::GameObject* AllocateGameObject(std::int32_t type);
    static void ReleaseGameObject(std::int32_t type, engine::GameObject* go);
    static void CheckGameobjectPool(engine::GameObject* common, engine::GameObject* shield, engine::GameObject* crit,
                                    engine::GameObject* miss, engine::GameObject* immunity);
    static void ReleaseGameobjectPool();
    // The scene's main camera, kept between hits (the engine's lookup walks every camera).
    static engine::Camera* MainCamera();
    // Parked objects of a pool number (tests, benchmarks).
    static int ParkedCount(std::int32_t type);

private:
    using List = std::vector<engine::Ref<engine::GameObject>>;
    struct Pools {
        Pools();
        Utils::ObjectPool<DamageHUD> records;
        std::array<List, hud::PoolCount> parked; // s_commonList .. s_immunityList, oldest first
        std::array<engine::Ref<engine::GameObject>, hud::PoolCount> templates;
        engine::Ref<engine::Camera> mainCamera;
    };
    static Pools& State();
    static void Trim(List& list, std::size_t n);
};

} // namespace vor
