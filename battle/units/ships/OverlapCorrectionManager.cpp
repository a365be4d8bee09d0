/*
 * Gives registered ships a height that parts overlapping ones and glides them there. Add measures
 * a ship once and files it in a list sorted by volume, and Tick then drives two passes over that
 * list. CheckPass, run when the check timer is due, turns overlaps into each entry's depth;
 * MovePass, run on every enabled Tick, moves y towards depth × height. The timer takes the frame
 * time given to Tick, while the glide uses battle time.
 */
#include "battle/units/ships/OverlapCorrectionManager.h"

#include <algorithm>
#include <cmath>

#include "battle/rules/FightRuntimes.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/ships/Core.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

constexpr std::int32_t kLargestCorrectedClass = 6;
constexpr float kDepthLimit = 2.0f;
constexpr float kHeightPerBulk = 0.4f;
constexpr float kGlideRate = 2.0f;

bool Live(const Core* core) {
    return core != nullptr && !core->IsDead();
}

// Ship A (at `a`) meets ship B (at `b`) when they are nearer than their reaches.
void Meet(OverlapCorrectionManager::OverlapC& A, const OverlapCorrectionManager::OverlapC& B, engine::Vector3 a,
          engine::Vector3 b) {
    // Changes A alone, so a pair has to be met from both sides. Height counts in the distance too.
    // Reaches of 14.5 and 29 meet below 43.5, not at it.
    const float reach = A.corrRadius + B.corrRadius;
    if ((a - b).sqrMagnitude() >= reach * reach) {
        return;
    }
    // The smaller volume sinks. Between equal volumes the lower index rises: of indexes 3 and 7,
    // ship 3 gets +1 and ship 7 gets -1, so like ships part.
    float s = 1.0f;
    if (A.volume < B.volume) {
        s = -1.0f;
    } else if (A.volume == B.volume && B.index < A.index) {
        s = -1.0f;
    }
    A.depth = std::clamp(A.depth + s, -kDepthLimit, kDepthLimit);
}

} // namespace

// Switching off leaves ships at the height they have reached. Depths and timer are kept too, and
// carry on when it is switched on again.
void OverlapCorrectionManager::Toggle(bool enabled) {
    VOR_HOOK(&OverlapCorrectionManager::Toggle, this, enabled);
    m_enabled = enabled;
}

void OverlapCorrectionManager::Reset() {
    VOR_HOOK(&OverlapCorrectionManager::Reset, this);
    m_overlaps.clear();
}

void OverlapCorrectionManager::Add(Core* core) {
    VOR_HOOK(&OverlapCorrectionManager::Add, this, core);
    if (core == nullptr || core->Data() == nullptr || core->Data()->subType > kLargestCorrectedClass) {
        return;
    }
    if (std::any_of(m_overlaps.begin(), m_overlaps.end(), [core](const OverlapC& e) { return e.core.get() == core; })) {
        return;
    }
    OverlapC entry;
    entry.core = core;
    // These are copies: a later change to the ship's size, or to sRadiusFactor, does not reach an
    // entry already in the list.
    entry.volume = core->MaxVolume();
    entry.height = kHeightPerBulk * core->Bulk().y;
    entry.corrRadius = core->MaxRadius() * sRadiusFactor;
    entry.index = core->Data()->index;
    // Stable: equal volumes keep the order they came in, so every run checks alike.
    const auto at = std::upper_bound(m_overlaps.begin(), m_overlaps.end(), entry.volume,
                                     [](float volume, const OverlapC& e) { return volume > e.volume; });
    // The list runs from large to small: with 9, 5, 5, 2 present, a new 5 goes in just before the
    // 2.
    m_overlaps.insert(at, std::move(entry));
}

// The ship's y is not put back; it stays where the last glide left it. An unregistered ship is
// ignored.
void OverlapCorrectionManager::Remove(Core* core) {
    VOR_HOOK(&OverlapCorrectionManager::Remove, this, core);
    const auto it =
        std::find_if(m_overlaps.begin(), m_overlaps.end(), [core](const OverlapC& e) { return e.core.get() == core; });
    if (it != m_overlaps.end()) {
        m_overlaps.erase(it);
    }
}

float OverlapCorrectionManager::DepthOf(const Core* core) const {
    VOR_HOOK(&OverlapCorrectionManager::DepthOf, this, core);
    for (const OverlapC& e : m_overlaps) {
        if (e.core.get() == core) {
            return e.depth;
        }
    }
    return 0.0f;
}

void OverlapCorrectionManager::LateUpdate() {
    VOR_HOOK(&OverlapCorrectionManager::LateUpdate, this);
    // The heights reach the fight (3D distances, contacts), so the check cadence must not run on
    // while the battle clock stands still; at any running battle speed it keeps the engine's time.
    if (FightTime::deltaTime() > 0.0f) {
        Tick(engine::Time::deltaTime());
    }
}

void OverlapCorrectionManager::Tick(float frameTime) {
    VOR_HOOK(&OverlapCorrectionManager::Tick, this, frameTime);
    if (!m_enabled) {
        return;
    }
    m_timer += frameTime;
    // At most one check per call, however long the frame, as the time beyond checkTime is dropped.
    if (m_timer > checkTime) {
        m_timer = 0.0f;
        CheckPass();
    }
    MovePass();
}

void OverlapCorrectionManager::CheckPass() {
    VOR_HOOK(&OverlapCorrectionManager::CheckPass, this);
    const std::size_t n = m_overlaps.size();
    m_positions.resize(n);
    m_checked.resize(n);
    m_sweep.clear();
    bool sweepable = true;
    float widest = 0.0f;
    engine::Vector3 lo{};
    engine::Vector3 hi{};
    for (std::size_t i = 0; i < n; ++i) {
        OverlapC& e = m_overlaps[i];
        // Depth fades one step towards 0 before overlaps are counted, so a ship that no longer
        // overlaps returns to 0 within two checks. A ship still over one smaller ship goes 1, 0,
        // then +1, and so holds at 1. Entries that take no part fade as well.
        if (e.depth > 0.0f) {
            e.depth -= 1.0f;
        } else if (e.depth < 0.0f) {
            e.depth += 1.0f;
        }
        const Core* core = e.core.get();
        const bool takesPart = Live(core) && core->gameObject()->activeInHierarchy() &&
                               (core->Switch() == nullptr || !core->Switch()->overlapSwitch);
        m_checked[i] = takesPart ? 1 : 0;
        if (takesPart) {
            const engine::Vector3 p = core->transform()->position();
            m_positions[i] = p;
            // NaN would break the ordering std::sort relies on, and a negative reach would make
            // the sweep's bound too small, so one such entry sends the whole check to the
            // pair-by-pair loop.
            sweepable = sweepable && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) &&
                        std::isfinite(e.corrRadius) && e.corrRadius >= 0.0f;
            if (m_sweep.empty()) {
                lo = hi = p;
            }
            lo = engine::Vector3::Min(lo, p);
            hi = engine::Vector3::Max(hi, p);
            widest = std::max(widest, e.corrRadius);
            m_sweep.push_back(static_cast<std::uint32_t>(i));
        }
    }
    if (!sweepable) {
        // A position or reach off the number line, or a negative reach: every pair, as the
        // plain rule reads.
        for (std::size_t a = 0; a < n; ++a) {
            if (m_checked[a] == 0) {
                continue;
            }
            for (std::size_t b = 0; b < n; ++b) {
                if (b != a && m_checked[b] != 0) {
                    Meet(m_overlaps[a], m_overlaps[b], m_positions[a], m_positions[b]);
                }
            }
        }
        return;
    }
    // Along the wider of x and z, only the ships nearer than the widest reach can meet: every
    // other pair is at least that far apart on that axis alone. Each ship meets the ones found
    // in their order in the list, as with every pair.
    const int axis = hi.z - lo.z > hi.x - lo.x ? 2 : 0;
    std::sort(m_sweep.begin(), m_sweep.end(), [this, axis](std::uint32_t x, std::uint32_t y) {
        const float cx = m_positions[x][axis];
        const float cy = m_positions[y][axis];
        return cx != cy ? cx < cy : x < y;
    });
    // Ranks are written just for ships that take part; other slots may hold values from an earlier
    // check and must not be read.
    m_sweepRank.resize(n);
    for (std::size_t r = 0; r < m_sweep.size(); ++r) {
        m_sweepRank[m_sweep[r]] = static_cast<std::uint32_t>(r);
    }
    for (std::size_t a = 0; a < n; ++a) {
        if (m_checked[a] == 0) {
            continue;
        }
        // No reach of a pair with this ship exceeds this sum. With a corrRadius of 10 and a widest
        // of 30, the walk ends at the first neighbour 40 or more away on the axis, since those
        // behind it are farther still.
        const float bound = m_overlaps[a].corrRadius + widest;
        const float at = m_positions[a][axis];
        const std::size_t r = m_sweepRank[a];
        m_near.clear();
        // q is unsigned: testing before the decrement ends the loop at rank 0 without reading in
        // front of the list.
        for (std::size_t q = r; q-- > 0 && at - m_positions[m_sweep[q]][axis] < bound;) {
            m_near.push_back(m_sweep[q]);
        }
        for (std::size_t q = r + 1; q < m_sweep.size() && m_positions[m_sweep[q]][axis] - at < bound; ++q) {
            m_near.push_back(m_sweep[q]);
        }
        // Depth is clamped after each meeting, so the order changes the result. From depth 1, the
        // steps -1, +1, +1 give 0, 1, 2, but +1, +1, -1 give 2, 2, 1.
        std::sort(m_near.begin(), m_near.end());
        for (const std::uint32_t b : m_near) {
            Meet(m_overlaps[a], m_overlaps[b], m_positions[a], m_positions[b]);
        }
    }
}

void OverlapCorrectionManager::MovePass() {
    VOR_HOOK(&OverlapCorrectionManager::MovePass, this);
    m_overlapCount = static_cast<std::int32_t>(m_overlaps.size());
    const float battleFrame = FightTime::deltaTime();
    for (std::int32_t i = 0; i < m_overlapCount; ++i) {
        OverlapC& e = m_overlaps[static_cast<std::size_t>(i)];
        Core* core = e.core.get();
        if (!Live(core)) {
            continue;
        }
        engine::Transform* trans = core->transform();
        engine::Vector3 pos = trans->position();
        const float target = e.depth * e.height;
        if (engine::Mathf::Approximately(pos.y, target)) {
            continue;
        }
        // Far off, the ship climbs at a steady 1.5 × 2 = 3 units per battle second; within
        // corrSpeed of the target it slows as the gap closes. In a frame of 0.02 s a gap of 8
        // gives 0.06 and a gap of 0.5 gives 0.02. Battle frames under half a second do not
        // overshoot.
        const float step = std::clamp(target - pos.y, -corrSpeed, corrSpeed);
        pos.y += step * battleFrame * kGlideRate;
        trans->SetPosition(pos);
    }
}

} // namespace vor
