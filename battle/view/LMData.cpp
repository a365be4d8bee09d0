/*
 * Copies the lightmap index and scale-offset between the component and the Renderer on the same
 * object: Start writes the stored pair out, CatchLMData reads the current pair in, and without a
 * Renderer neither does anything.
 */
#include "battle/view/LMData.h"

#include "platform/engine/rendering/Renderer.h"
#include "platform/hook/Hook.h"

namespace vor {

void LMData::Start() {
    VOR_HOOK(&LMData::Start, this);
    RestoreLMData();
}

void LMData::RestoreLMData() {
    VOR_HOOK(&LMData::RestoreLMData, this);
    if (auto* r = GetComponent<engine::Renderer>()) {
        r->lightmapIndex = index;
        r->lightmapScaleOffset = offset;
    }
}

void LMData::CatchLMData() {
    VOR_HOOK(&LMData::CatchLMData, this);
    if (const auto* r = GetComponent<engine::Renderer>()) {
        index = r->lightmapIndex;
        offset = r->lightmapScaleOffset;
    }
}

} // namespace vor
