/*
 * Each frame compares the target's mean local scale and the two configured widths with the
 * remembered values, and rewrites the trail's widths only when one differs.
 */
#include "battle/view/TrailWidthScaler.h"

#include "platform/hook/Hook.h"

namespace vor {

void TrailWidthScaler::Start() {
    VOR_HOOK(&TrailWidthScaler::Start, this);
    // A renderer that is already set is kept.
    if (!Renderer_) {
        Renderer_ = GetComponent<engine::TrailRenderer>();
    }
}

void TrailWidthScaler::Update() {
    VOR_HOOK(&TrailWidthScaler::Update, this);
    engine::TrailRenderer* trail = Renderer_.get();
    const engine::Transform* target = Target.get();
    if (trail == nullptr || target == nullptr) {
        return;
    }
    const engine::Vector3 scale = target->localScale();
    // A scale of (1, 2, 3) gives 2, so a StartWidth of 0.5 becomes 1.
    const float s = (scale.x + scale.y + scale.z) / 3.0f;
    if (s != LastScale_ || StartWidth != LastStartWidth_ || EndWidth != LastEndWidth_) {
        trail->startWidth = s * StartWidth;
        trail->endWidth = s * EndWidth;
        LastScale_ = s;
        LastStartWidth_ = StartWidth;
        LastEndWidth_ = EndWidth;
    }
}

} // namespace vor
