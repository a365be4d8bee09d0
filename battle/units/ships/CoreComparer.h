#pragma once
// Orders ships for sorting: ascending by the records' playerId, then subType, then index.

namespace vor {

class Core;

class CoreComparer {
public:
    static const CoreComparer& Default() {
        static const CoreComparer instance;
        return instance;
    }
    // -1, 0 or 1; the first differing key decides.
    int Compare(const Core* x, const Core* y) const;
    // For std::sort and the like.
    bool operator()(const Core* x, const Core* y) const { return Compare(x, y) < 0; }
};

} // namespace vor
