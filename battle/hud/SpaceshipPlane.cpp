/*
 * Records the selected ship and the energy cost preview, each as a note under the method's name.
 */
#include "battle/hud/SpaceshipPlane.h"

#include "platform/hook/Hook.h"

namespace vor {

void SpaceshipPlane::SetContent(Core* core) {
    VOR_HOOK(&SpaceshipPlane::SetContent, this, core);
    Note("SetContent", core);
}

void SpaceshipPlane::SetPreview(bool preview, float costValue) {
    VOR_HOOK(&SpaceshipPlane::SetPreview, this, preview, costValue);
    Note("SetPreview", preview, costValue);
}

} // namespace vor
