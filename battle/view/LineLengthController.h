#pragma once
// Hands a beam's length to the lightning beams of its effect and scales the effect's line
// widths; writes only what changed since the last frame.

#include <vector>

#include "battle/units/skills/BeamLineDriver.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/spacefx/SpaceEffects.h"

namespace vor {

class LineLengthController : public BeamLineDriver {
public:
    struct LineRendererWidth {
        engine::Ref<engine::LineRenderer> lineRenderer;
        float start = 0.0f;
        float end = 0.0f;
    };

    float length = 0.0f;
    float widthScale = 1.0f;
    float animationScale = 1.0f;
    std::vector<engine::Ref<spacefx::LightningBeam>> m_LightningComponents;
    std::vector<LineRendererWidth> defaultLineWidthDatas;
    float cacheLength = -1.0f;
    float cacheWidthScale = -1.0f;

    void SetLength(float value) override;
    void SetWidthScale(float value) override;

protected:
    void Start() override;
    void Update() override;

private:
    void NullCheck();
};

} // namespace vor
