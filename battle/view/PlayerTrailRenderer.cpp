/*
 * Moves a trail object by two routes that share the transform. Update glides it toward lastPoint,
 * while SetStartPoint queues a jump that FrameEnd carries out in two passes. The first pass moves
 * the object, the next restores the shadow flag and drops the entry. m_frameEnd is nonzero while
 * the callback is registered, so several jumps share one registration. A jump leaves lastPoint
 * alone, so the glide resumes from the new place.
 */
#include "battle/view/PlayerTrailRenderer.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/hook/Hook.h"

namespace vor::Logic::Fight {

PlayerTrailRenderer::~PlayerTrailRenderer() {
    if (m_frameEnd != 0) {
        engine::Engine::RemoveFrameCallback(m_frameEnd);
    }
}

void PlayerTrailRenderer::Start() {
    VOR_HOOK(&PlayerTrailRenderer::Start, this);
    trailRender = GetComponent<engine::TrailRenderer>();
}

void PlayerTrailRenderer::Update() {
    VOR_HOOK(&PlayerTrailRenderer::Update, this);
    // With threshold 5, a 0.02 s frame covers 0.1 of the way; frames of 0.2 s or more land on
    // lastPoint, since the clamp prevents overshoot.
    const float t = engine::Mathf::Clamp01(engine::Time::deltaTime() * threshold);
    transform()->SetPosition(engine::Vector3::Slerp(transform()->position(), lastPoint, t));
}

void PlayerTrailRenderer::SetEndPoint(engine::Vector3 pos) {
    VOR_HOOK(&PlayerTrailRenderer::SetEndPoint, this, pos);
    lastPoint = pos;
}

void PlayerTrailRenderer::SetStartPoint(engine::Vector3 pos) {
    VOR_HOOK(&PlayerTrailRenderer::SetStartPoint, this, pos);
    if (engine::TrailRenderer* trail = trailRender.get()) {
        trail->receiveShadows = false;
    }
    m_jumps.push_back({pos, false});
    if (m_frameEnd == 0) {
        engine::Ref<PlayerTrailRenderer> self(this);
        m_frameEnd = engine::Engine::AddFrameCallback(engine::FramePhase::EndOfFrame, [self] {
            if (PlayerTrailRenderer* p = self.get()) {
                p->FrameEnd();
            }
        });
    }
}

void PlayerTrailRenderer::FrameEnd() {
    VOR_HOOK(&PlayerTrailRenderer::FrameEnd, this);
    for (std::size_t i = 0; i < m_jumps.size();) {
        Jump& jump = m_jumps[i];
        if (!jump.moved) {
            transform()->SetPosition(jump.to);
            jump.moved = true;
            ++i;
            continue;
        }
        if (engine::TrailRenderer* trail = trailRender.get()) {
            trail->receiveShadows = true;
        }
        // The erase shifts the next jump into slot i, so i must not advance here.
        m_jumps.erase(m_jumps.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (m_jumps.empty()) {
        engine::Engine::RemoveFrameCallback(m_frameEnd);
        m_frameEnd = 0;
    }
}

} // namespace vor::Logic::Fight
