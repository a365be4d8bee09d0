#pragma once
// The player-data flags the resource façade sets: login owns the player data and fills
// hasPlayer while its data object exists; the façade only sets TempleteFinish.

namespace vor {

struct PlayerDALFlags {
    static inline bool hasPlayer = false;
    static inline bool TempleteFinish = false;
};

} // namespace vor
