/*
 * Answers which ships of an army list stand near a point without reading every transform. Near
 * builds the index when it is stale, Refresh then drains the move list and shifts only the ships
 * that changed square, and the query walks one sorted vector of square and place. That sort order
 * is what makes the index work: Refresh has to keep it, because the lookups are binary searches.
 */
#include "battle/units/ships/ArmyGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "battle/units/ships/Core.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {
constexpr double kFarthestColumn = 1 << 30;
// Columns lie within 2^30 of zero, so adding 2^31 keeps the low half positive and column order
// survives inside the packed key. Column -1 is stored as 2147483647, column 0 as 2147483648.
constexpr std::int64_t kColumnBias = std::int64_t{1} << 31;

std::int64_t Key(std::int64_t row, std::int64_t column) {
    return row * (std::int64_t{1} << 32) + (column + kColumnBias);
}

// A bit per place of the list asked about, all clear between questions (which do not nest): the
// places found are read back from it in list order.
std::vector<std::uint64_t>& Picked() {
    static std::vector<std::uint64_t> picked;
    return picked;
}
} // namespace

ArmyGrid::ArmyGrid() : m_moves(engine::Transform::OpenMoveList()) {}

ArmyGrid::~ArmyGrid() {
    for (const auto& ref : m_watched) {
        if (engine::Transform* t = ref.get()) {
            t->UnwatchMoves(m_moves);
        }
    }
    engine::Transform::CloseMoveList(m_moves);
}

std::int32_t ArmyGrid::Column(double v) {
    VOR_HOOK(&ArmyGrid::Column, v);
    // Floor rather than truncation keeps the squares equal in size across zero: 499 gives 0, 500
    // gives 1 and -1 gives -1. Clamping before the cast keeps huge coordinates inside the 32-bit
    // range.
    const double c = std::floor(v / kSquare);
    return static_cast<std::int32_t>(std::clamp(c, -kFarthestColumn, kFarthestColumn));
}

std::int64_t ArmyGrid::SquareOf(engine::Vector3 p) {
    VOR_HOOK(&ArmyGrid::SquareOf, p);
    if (!std::isfinite(p.x) || !std::isfinite(p.z)) {
        return kNowhere;
    }
    return Key(Column(p.z), Column(p.x));
}

void ArmyGrid::Build(const CoreList& list) {
    VOR_HOOK(&ArmyGrid::Build, this, list);
    for (const auto& ref : m_watched) {
        if (engine::Transform* t = ref.get()) {
            t->UnwatchMoves(m_moves);
        }
    }
    m_list = &list;
    m_size = list.size();
    m_built = true;
    m_reliable = true;
    m_watched.assign(m_size, {});
    // Each place starts as nowhere and the entries start empty. Build puts no ship into a square
    // itself; Refresh does that from the move list.
    m_squareOf.assign(m_size, kNowhere);
    m_entries.clear();
    for (std::size_t place = 0; place < m_size; ++place) {
        const Core* core = list[place].get();
        engine::Transform* t = core != nullptr ? core->transform() : nullptr;
        if (t == nullptr) {
            continue;
        }
        if (!t->WatchMoves(m_moves, static_cast<std::int32_t>(place))) {
            m_reliable = false; // another index follows this ship: this one cannot
            continue;
        }
        m_watched[place] = t;
    }
}

void ArmyGrid::Refresh() {
    VOR_HOOK(&ArmyGrid::Refresh, this);
    engine::Transform::TakeMoves(m_moves, m_moved);
    for (const auto& [t, tag] : m_moved) {
        const auto place = static_cast<std::size_t>(tag);
        // A move noted under an earlier build may carry a tag that is past the end or now names
        // another ship, so the transform has to match as well.
        if (place >= m_size || m_watched[place].get() != t) {
            continue;
        }
        const std::int64_t square = SquareOf(t->position());
        const std::int64_t was = m_squareOf[place];
        if (square == was) {
            continue;
        }
        const auto p = static_cast<std::uint32_t>(place);
        if (was != kNowhere) {
            const auto at = std::lower_bound(m_entries.begin(), m_entries.end(), Entry{was, p});
            if (at != m_entries.end() && at->square == was && at->place == p) {
                m_entries.erase(at);
            }
        }
        if (square != kNowhere) {
            const Entry e{square, p};
            m_entries.insert(std::lower_bound(m_entries.begin(), m_entries.end(), e), e);
        }
        m_squareOf[place] = square;
    }
}

bool ArmyGrid::Near(const CoreList& list, engine::Vector3 point, float radius, std::vector<std::uint32_t>& out) {
    VOR_HOOK(&ArmyGrid::Near, this, list, point, radius, out);
    out.clear();
    // A list is recognised by address and length, so a change that keeps both needs Invalidate.
    if (!m_built || &list != m_list || list.size() != m_size) {
        Build(list);
    }
    if (!m_reliable) {
        return false;
    }
    Refresh();
    // Nothing is nearer than a radius that is not positive, nor near a point off the plane.
    if (!(radius > 0.0f) || !std::isfinite(point.x) || !std::isfinite(point.z)) {
        return true;
    }
    // A little wider than the circle, so that rounding never leaves out a ship inside it.
    const double reach = static_cast<double>(radius) * (1.0 + 1e-4) + 1.0;
    // With radius 1000 around the origin the reach is 1001.1, which gives rows and columns -3 to
    // 2.
    const std::int64_t rowLo = Column(point.z - reach);
    const std::int64_t rowHi = Column(point.z + reach);
    const std::int64_t colLo = Column(point.x - reach);
    const std::int64_t colHi = Column(point.x + reach);
    std::vector<std::uint64_t>& picked = Picked();
    if (picked.size() < (m_size + 63) / 64) {
        picked.resize((m_size + 63) / 64, 0);
    }
    auto at = std::lower_bound(m_entries.begin(), m_entries.end(), Entry{Key(rowLo, colLo), 0});
    while (at != m_entries.end()) {
        const std::int64_t row = at->square >> 32;
        const std::int64_t column = (at->square & 0xffffffff) - kColumnBias;
        if (row > rowHi) {
            break;
        }
        if (column < colLo) {
            // Jumps over the part of the row before the range. The next branch jumps from beyond
            // its far edge to the following row, so only entries in range are stepped through one
            // by one.
            at = std::lower_bound(at, m_entries.end(), Entry{Key(row, colLo), 0});
        } else if (column > colHi) {
            at = std::lower_bound(at, m_entries.end(), Entry{Key(row + 1, colLo), 0});
        } else {
            const std::uint32_t place = at->place;
            // Place 70 sets bit 6 of word 1.
            picked[place >> 6] |= std::uint64_t{1} << (place & 63);
            ++at;
        }
    }
    // In list order: the places marked, read back word by word (the marks cleared as read).
    for (std::size_t w = 0; w < (m_size + 63) / 64; ++w) {
        // Dropping the lowest set bit each round yields the places in ascending order.
        for (std::uint64_t bits = picked[w]; bits != 0; bits &= bits - 1) {
            out.push_back(static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
        }
        picked[w] = 0;
    }
    return true;
}

} // namespace vor
