#pragma once
// The battle's named physics layers and their single-bit masks, resolved from the engine's
// layer names once, on first use. A name the project does not define resolves to -1 with
// an error line, and its mask to 0 (no layer), so queries with it find nothing.

#include <cstdint>

namespace vor {

class LayerManager {
public:
    static std::int32_t backgroundLayer() { return Get().backgroundLayer; }
    static std::int32_t areaLayer() { return Get().areaLayer; }
    static std::int32_t spaceshipLayer() { return Get().spaceshipLayer; }
    static std::int32_t deviceLayer() { return Get().deviceLayer; }
    static std::int32_t skillLayer() { return Get().skillLayer; }
    static std::int32_t uavLayer() { return Get().uavLayer; }
    static std::int32_t uiLayer() { return Get().uiLayer; }
    static std::int32_t guildLayer() { return Get().guildLayer; }
    static std::int32_t shieldLayer() { return Get().shieldLayer; }

    static std::int32_t backgroundLayerMask() { return Get().backgroundLayerMask; }
    static std::int32_t areaLayerMask() { return Get().areaLayerMask; }
    static std::int32_t spaceShipLayerMask() { return Get().spaceShipLayerMask; }
    static std::int32_t deviceLayerMask() { return Get().deviceLayerMask; }
    static std::int32_t skillLayerMask() { return Get().skillLayerMask; }
    static std::int32_t uavLayerMask() { return Get().uavLayerMask; }
    static std::int32_t uiLayerMask() { return Get().uiLayerMask; }
    static std::int32_t guildLayerMask() { return Get().guildLayerMask; }
    static std::int32_t shieldLayerMask() { return Get().shieldLayerMask; }

    struct Layers {
        std::int32_t backgroundLayer, areaLayer, spaceshipLayer, deviceLayer, skillLayer, uavLayer, uiLayer, guildLayer,
            shieldLayer;
        std::int32_t backgroundLayerMask, areaLayerMask, spaceShipLayerMask, deviceLayerMask, skillLayerMask,
            uavLayerMask, uiLayerMask, guildLayerMask, shieldLayerMask;
    };

private:
    static const Layers& Get();
    static Layers Resolve();
};

} // namespace vor
