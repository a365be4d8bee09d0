/*
 * Resolves nine layer names to indices, derives a one-bit mask from each, and keeps both sets in a
 * single static table. The header's accessors all read that table through Get, so the first of
 * them to run triggers the lookup.
 */
#include "battle/rules/LayerManager.h"

#include <string>
#include <string_view>

#include "platform/engine/physics/LayerMask.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

std::int32_t LayerOf(std::string_view name) {
    int layer = engine::LayerMask::NameToLayer(name);
    if (layer < 0) {
        log::ErrorAt("LayerManager.Resolve", "no layer is named '" + std::string(name) + "'");
    }
    return layer;
}

std::int32_t MaskOf(std::int32_t layer) {
    // Layer 5 gives 32. The negative test comes first because shifting by -1 is undefined, and the
    // unsigned 1 lets layer 31 reach the top bit.
    return layer < 0 ? 0 : static_cast<std::int32_t>(1u << layer);
}

} // namespace

const LayerManager::Layers& LayerManager::Get() {
    VOR_HOOK_AS(const LayerManager::Layers& (*)(), &LayerManager::Get);
    // Initialised once, even with threads racing; names registered after that are not picked up.
    static const Layers layers = Resolve();
    return layers;
}

LayerManager::Layers LayerManager::Resolve() {
    VOR_HOOK(&LayerManager::Resolve);
    Layers l{};
    l.backgroundLayer = LayerOf("background");
    l.areaLayer = LayerOf("area");
    l.spaceshipLayer = LayerOf("spaceship");
    l.deviceLayer = LayerOf("device");
    l.skillLayer = LayerOf("skill");
    l.uavLayer = LayerOf("uav");
    l.uiLayer = LayerOf("UI");
    l.guildLayer = LayerOf("Guild");
    l.shieldLayer = LayerOf("shield");
    // Masks are computed from the fields above, so the indices must be filled first.
    l.backgroundLayerMask = MaskOf(l.backgroundLayer);
    l.areaLayerMask = MaskOf(l.areaLayer);
    l.spaceShipLayerMask = MaskOf(l.spaceshipLayer);
    l.deviceLayerMask = MaskOf(l.deviceLayer);
    l.skillLayerMask = MaskOf(l.skillLayer);
    l.uavLayerMask = MaskOf(l.uavLayer);
    l.uiLayerMask = MaskOf(l.uiLayer);
    l.guildLayerMask = MaskOf(l.guildLayer);
    l.shieldLayerMask = MaskOf(l.shieldLayer);
    return l;
}

} // namespace vor
