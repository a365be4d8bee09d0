#pragma once
// LayerMask: the project's 32 layer names. The engine names layers 0 (Default),
// 1 (TransparentFX), 2 (Ignore Raycast), 4 (Water) and 5 (UI); a project names the others
// once at start-up. Names are project settings: they survive Engine::Reset.

#include <initializer_list>
#include <string>
#include <string_view>

namespace vor::engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    // The layer of that name, or -1 when no layer carries it.
    static int NameToLayer(std::string_view name);
    // The name of a layer; empty for an unnamed layer or one outside 0 to 31.
    static std::string LayerToName(int layer);
    // The mask of the named layers (unknown names add nothing).
    static int GetMask(std::initializer_list<std::string_view> names);
    // Names a layer (an empty name clears it); outside 0 to 31 is refused with an error line.
    static void SetLayerName(int layer, std::string_view name);
};

} // namespace vor::engine
