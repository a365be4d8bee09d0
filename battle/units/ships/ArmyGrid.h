#pragma once
// An index of one army list by place on the plane (x, z): squares of the field, each with the
// list's ships in it, so that a radar looks only at the squares its circle touches instead of
// at the whole army. The ships' transforms are watched: only those that moved since the last
// question are read again, so the answer is as fresh as the transforms themselves. It is
// built again after the list changes (the owner tells it) and holds only handles.

#include <cstdint>
#include <utility>
#include <vector>

#include "battle/rules/CoreList.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/math/Vector.h"

namespace vor {

namespace engine {
class Transform;
}

class ArmyGrid {
public:
    // Side of a square of the field.
    static constexpr float kSquare = 500.0f;

    ArmyGrid();
    ~ArmyGrid();
    ArmyGrid(const ArmyGrid&) = delete;
    ArmyGrid& operator=(const ArmyGrid&) = delete;

    // The list changed (or will be another one): built again at the next question.
    void Invalidate() { m_built = false; }

    // The places in `list`, in list order, of its ships that may stand nearer than `radius` to
    // `point` on the plane: all that do, and some just beyond; never a ship whose position is
    // not finite. `out` is cleared first. False when the index cannot answer for this list
    // (another index follows one of its ships): the caller looks at every ship then.
    bool Near(const CoreList& list, engine::Vector3 point, float radius, std::vector<std::uint32_t>& out);

private:
    struct Entry {
        std::int64_t square = 0; // row (z) in the high half, column (x) in the low half
        std::uint32_t place = 0; // in the list
        bool operator<(const Entry& o) const { return square != o.square ? square < o.square : place < o.place; }
    };
    static constexpr std::int64_t kNowhere = INT64_MAX; // a position that is not finite

    static std::int32_t Column(double v);
    static std::int64_t SquareOf(engine::Vector3 p);
    void Build(const CoreList& list);
    // Reads again the ships that moved; keeps the entries in order.
    void Refresh();

    std::uint32_t m_moves = 0; // the move list the ships' transforms are watched on
    const CoreList* m_list = nullptr;
    std::size_t m_size = 0;
    bool m_built = false;
    bool m_reliable = false;
    std::vector<engine::Ref<engine::Transform>> m_watched; // by place; empty for a ship gone
    std::vector<std::int64_t> m_squareOf;                  // by place
    std::vector<Entry> m_entries;                          // by square, then place
    std::vector<std::pair<engine::Transform*, std::int32_t>> m_moved;
};

} // namespace vor
