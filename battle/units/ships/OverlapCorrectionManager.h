#pragma once
// Hides ships drawing through each other by moving overlapping ships apart in height only:
// of two that overlap the bigger rises and the smaller sinks, one whole "depth" step per
// overlap (within ±2), and every ship glides towards depth × its step height. x and z never
// change, so movement, targeting and the outcome are untouched. A behaviour on the
// persistent battle root; the scene root registers its ships and switches it on for play.

#include <cstdint>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class Core;

class OverlapCorrectionManager : public engine::MonoBehaviour {
public:
    struct OverlapC {
        engine::Ref<Core> core;
        float depth = 0.0f;
        float volume = 0.0f;
        float height = 0.0f;
        float corrRadius = 0.0f;
        std::int32_t index = 0;
    };

    static inline float sRadiusFactor = 1.45f;
    float corrSpeed = 1.5f;
    float checkTime = 0.5f;

    void Toggle(bool enabled);
    // Drops every entry.
    void Reset();
    // Nothing for a ship already registered or of a class above 6 (titans and larger).
    void Add(Core* core);
    void Remove(Core* core);

    bool IsOn() const { return m_enabled; }
    // Largest volume first; equal volumes in the order added.
    const std::vector<OverlapC>& Entries() const { return m_overlaps; }
    // The depth of a registered ship; 0 for any other.
    float DepthOf(const Core* core) const;

    // The frame's work, exposed for the benchmark: the check when due, then the movement.
    void Tick(float frameTime);

protected:
    void LateUpdate() override;

private:
    void CheckPass();
    void MovePass();

    std::vector<OverlapC> m_overlaps;
    bool m_enabled = false;
    float m_timer = 0.0f;
    std::int32_t m_overlapCount = 0;
    // Per check: the positions of the entries that take part (a flag per entry), reused.
    std::vector<engine::Vector3> m_positions;
    std::vector<char> m_checked;
    // The entries that take part in position order along the sweep axis, each one's place in
    // it, and the ones near the ship being checked.
    std::vector<std::uint32_t> m_sweep;
    std::vector<std::uint32_t> m_sweepRank;
    std::vector<std::uint32_t> m_near;
};

} // namespace vor
