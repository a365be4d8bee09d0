#pragma once
// A trail object that glides toward a point, and jumps to a start point without drawing a
// streak: shadows off at once, moved at the end of the frame, shadows on at the end of the
// next one.

#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector.h"
#include "platform/engine/rendering/Renderer.h"

namespace vor::Logic::Fight {

class PlayerTrailRenderer : public engine::MonoBehaviour {
public:
    float threshold = 5.0f;
    engine::Vector3 lastPoint{};
    engine::Ref<engine::TrailRenderer> trailRender;

    ~PlayerTrailRenderer() override;
    void SetEndPoint(engine::Vector3 pos);
    void SetStartPoint(engine::Vector3 pos);

protected:
    void Start() override;
    void Update() override;

private:
    struct Jump {
        engine::Vector3 to;
        bool moved = false;
    };
    void FrameEnd();

    std::vector<Jump> m_jumps;
    int m_frameEnd = 0; // the end-of-frame callback while jumps run
};

} // namespace vor::Logic::Fight
