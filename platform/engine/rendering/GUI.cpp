/*
 * Records each texture draw in one process-wide list, which GUI::draws exposes and an engine reset
 * empties. A null texture is logged and adds no entry.
 */
#include "platform/engine/rendering/GUI.h"
#include "platform/engine/core/Engine.h"

#include "platform/log/Log.h"

namespace vor::engine {
namespace {

[[maybe_unused]] const bool g_resetHook = (Engine::AddResetHook([] { GUI::Clear(); }), true);

// Built on first use, so code running during static initialisation cannot find it unconstructed.
std::vector<GUI::Draw>& Draws() {
    static std::vector<GUI::Draw> draws;
    return draws;
}

} // namespace

void GUI::DrawTexture(Rect position, Texture* image) {
    if (image == nullptr) {
        log::ErrorAt("GUI.DrawTexture", "texture is null");
        return;
    }
    Draws().push_back({position, Ref<Texture>(image)});
}

const std::vector<GUI::Draw>& GUI::draws() {
    return Draws();
}
void GUI::Clear() {
    Draws().clear();
}

} // namespace vor::engine
