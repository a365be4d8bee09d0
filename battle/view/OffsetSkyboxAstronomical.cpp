/*
 * Looks up the sky material once at the start, then sets its texture offset each frame.
 */
#include "battle/view/OffsetSkyboxAstronomical.h"

#include "platform/engine/core/Time.h"
#include "platform/engine/rendering/RenderSettings.h"
#include "platform/hook/Hook.h"

namespace vor {

void OffsetSkyboxAstronomical::Start() {
    VOR_HOOK(&OffsetSkyboxAstronomical::Start, this);
    skybox_mat = engine::RenderSettings::skybox();
}

void OffsetSkyboxAstronomical::Update() {
    VOR_HOOK(&OffsetSkyboxAstronomical::Update, this);
    if (engine::Material* m = skybox_mat.get()) {
        const float t = engine::Time::time();
        // Computed from absolute time, so no error accumulates: OffsetX 0.02 at 10 seconds gives
        // 0.2.
        m->SetTextureOffset("_AstronomicalTex", {t * OffsetX, t * OffsetY});
    }
}

} // namespace vor
