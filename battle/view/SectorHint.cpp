/*
 * Hands one angle to both the object's sector component and its renderer's _SectorAngle property,
 * skipping whichever is absent.
 */
#include "battle/view/SectorHint.h"

#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/hook/Hook.h"
#include "ui/scene/SceneHelpers.h"

namespace vor::Logic::Fight {

void SectorHint::SetAngle(float angle) {
    VOR_HOOK(&SectorHint::SetAngle, this, angle);
    if (auto* sector = GetComponent<::vor::Sector>()) {
        sector->angle = angle;
    }
    if (auto* renderer = GetComponent<engine::Renderer>()) {
        static const int kSectorAngle = engine::Shader::PropertyToID("_SectorAngle");
        // This block starts empty and is not filled from the renderer first, so it carries the
        // angle alone.
        engine::MaterialPropertyBlock block;
        block.SetFloat(kSectorAngle, angle);
        renderer->SetPropertyBlock(block);
    }
}

} // namespace vor::Logic::Fight
