/*
 * Carries a beam's length and width to its effect. The setters only pass the value to the base
 * class and store it; Update compares it with the cached one and writes to the beams and lines
 * when it differs, so several changes within a frame cost one write.
 */
#include "battle/view/LineLengthController.h"

#include <algorithm>

#include "platform/hook/Hook.h"

namespace vor {

void LineLengthController::SetLength(float value) {
    VOR_HOOK(&LineLengthController::SetLength, this, value);
    BeamLineDriver::SetLength(value);
    length = value;
}

void LineLengthController::SetWidthScale(float value) {
    VOR_HOOK(&LineLengthController::SetWidthScale, this, value);
    BeamLineDriver::SetWidthScale(value);
    widthScale = value;
}

void LineLengthController::NullCheck() {
    VOR_HOOK(&LineLengthController::NullCheck, this);
    std::erase_if(m_LightningComponents, [](const engine::Ref<spacefx::LightningBeam>& beam) { return !beam; });
}

void LineLengthController::Start() {
    VOR_HOOK(&LineLengthController::Start, this);
    if (!m_LightningComponents.empty()) {
        NullCheck();
    }
}

void LineLengthController::Update() {
    VOR_HOOK(&LineLengthController::Update, this);
    if (length != cacheLength) {
        for (const auto& ref : m_LightningComponents) {
            if (spacefx::LightningBeam* beam = ref.get()) {
                beam->maxLength = length;
            }
        }
        cacheLength = length;
    }
    // Widths are worked out from the stored defaults, not from the line's present width, so
    // repeated changes do not build up. With scales 2 and 1.5, w is 3 and a default start of 0.1
    // becomes 0.3.
    const float w = widthScale * animationScale;
    if (w != cacheWidthScale) {
        for (const LineRendererWidth& data : defaultLineWidthDatas) {
            if (engine::LineRenderer* line = data.lineRenderer.get()) {
                line->startWidth = w * data.start;
                line->endWidth = w * data.end;
            }
        }
        cacheWidthScale = w;
    }
}

} // namespace vor
