/*
 * Produces random numbers and shapes from a generator state kept in the shared engine state. The
 * other draws come down to NextUInt, so a seed or a restored state fixes the sequence that
 * follows. The shapes are drawn by rejection and use a varying number of values per call.
 */
#include "platform/engine/core/Random.h"

#include "platform/engine/core/EngineState.h"

namespace vor::engine {

void Random::InitState(int seed) {
    auto& r = detail::S().random;
    r.s0 = static_cast<uint32_t>(seed);
    // Adding 1 keeps seed 0 from giving four zero words, a state xorshift can never leave: s0 = 0
    // leads to s1 = 1.
    r.s1 = r.s0 * 1812433253u + 1u;
    r.s2 = r.s1 * 1812433253u + 1u;
    r.s3 = r.s2 * 1812433253u + 1u;
}

Random::State Random::state() {
    return detail::S().random;
}
void Random::SetState(const State& value) {
    detail::S().random = value;
}
void Random::SetSource(std::function<uint32_t()> source) {
    detail::S().randomSource = std::move(source);
}

uint32_t Random::NextUInt() {
    auto& s = detail::S();
    // The seeded state does not advance while a source is set, so removing the source resumes
    // where it stopped.
    if (s.randomSource) {
        return s.randomSource();
    }
    auto& r = s.random;
    uint32_t t = r.s0 ^ (r.s0 << 11);
    r.s0 = r.s1;
    r.s1 = r.s2;
    r.s2 = r.s3;
    r.s3 = r.s3 ^ (r.s3 >> 19) ^ t ^ (t >> 8);
    return r.s3;
}

float Random::value() {
    // Keeps 23 bits, which a float holds exactly; all ones is 8388607, giving exactly 1.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Subtracting in 64 bits avoids int overflow on wide ranges, and the check above keeps span
    // from being zero. Range(5, 8) has span 3, so a draw of 7 gives 5 + 1 = 6.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(static_cast<int64_t>(min) + NextUInt() % span);
}

// Rejection sampling keeps the distributions uniform; the bound only matters for an
// injected source that keeps answering the same value.
constexpr int kMaxTries = 64;

Vector2 Random::insideUnitCircle() {
    Vector2 v;
    for (int i = 0; i < kMaxTries; ++i) {
        v = Vector2(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (v.sqrMagnitude() <= 1.0f) {
            return v;
        }
    }
    return v.normalized();
}

Vector3 Random::insideUnitSphere() {
    Vector3 v;
    for (int i = 0; i < kMaxTries; ++i) {
        v = Vector3(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (v.sqrMagnitude() <= 1.0f) {
            return v;
        }
    }
    return v.normalized();
}

Vector3 Random::onUnitSphere() {
    Vector3 v = insideUnitSphere();
    // A vector this close to zero has no usable direction, so up stands in for it.
    return v.sqrMagnitude() > 1e-12f ? v.normalized() : Vector3::up();
}

Quaternion Random::rotation() {
    Quaternion q;
    for (int i = 0; i < kMaxTries; ++i) {
        q = Quaternion(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        float d = Quaternion::Dot(q, q);
        // The lower bound rejects values too short to normalise reliably.
        if (d > 1e-6f && d <= 1.0f) {
            return q.normalized();
        }
    }
    return q.normalized();
}

} // namespace vor::engine
