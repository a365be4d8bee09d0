/*
 * Turns layer names into indices and bit masks by searching one table shared by all callers,
 * seeded with the engine's names on first use.
 */
#include "platform/engine/physics/LayerMask.h"

#include <array>

#include "platform/log/Log.h"

namespace vor::engine {
namespace {

std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this test an empty name would match the first
    // unnamed layer, 3 by default.
    if (name.empty()) {
        return -1;
    }
    const auto& names = Names();
    // Names are not checked for repeats when set; the lowest layer with the name wins.
    for (int i = 0; i < kLayerCount; ++i) {
        if (names[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        return {};
    }
    return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view n : names) {
        if (int layer = NameToLayer(n); layer >= 0) {
            // Water (4) and UI (5) give 16 + 32 = 48. Repeated names change nothing, and the
            // unsigned shift also covers layer 31.
            mask |= 1u << layer;
        }
    }
    return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer >= kLayerCount) {
        log::ErrorAt("LayerMask.SetLayerName", "the layer must lie in [0, 31]");
        return;
    }
    Names()[static_cast<std::size_t>(layer)] = std::string(name);
}

} // namespace vor::engine
