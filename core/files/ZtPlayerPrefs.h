#pragma once
// The preference store scoped by player: a player-scoped key is "{PlayerUid}_{key}", and nothing
// player-scoped is read or written while no player is known (PlayerUid 0). Plain keys pass
// through unchanged; both kinds share the one store. Main thread.

#include <cstdint>
#include <string>
#include <string_view>

namespace vor {

class ZtPlayerPrefs {
public:
    // The logged-in player's id; 0: none. The Lua scripts set it.
    static inline int64_t PlayerUid = 0;

    static void SetInt(std::string_view strKey, int nValue, bool bWithId = true);
    static int GetInt(std::string_view strKey, bool bWithId = true);
    static int GetInt(std::string_view strKey, int nDefaultValue, bool bWithId = true);
    static void SetString(std::string_view strKey, std::string_view nValue, bool bWithId = true);
    static std::string GetString(std::string_view strKey, bool bWithId = true);
    static std::string GetString(std::string_view strKey, std::string_view nDefaultValue, bool bWithId = true);
    // Keeps a literal default from converting to the flag.
    static std::string GetString(std::string_view strKey, const char* nDefaultValue, bool bWithId = true) {
        return GetString(strKey, std::string_view(nDefaultValue), bWithId);
    }
    static void SetFloat(std::string_view strKey, float nValue, bool bWithId = true);
    static float GetFloat(std::string_view strKey, bool bWithId = true);
    static float GetFloat(std::string_view strKey, float fDefaultValue, bool bWithId = true);
    static bool HasKey(std::string_view strKey, bool bWithId = true);
    static void DeleteKey(std::string_view strKey, bool bWithId = true);
    // Unscoped: the whole store.
    static void Save();
    static void DeleteAll();

    // The store key for the caller's key ("{0}_{1}" when scoped).
    static std::string StoreKey(std::string_view strKey, bool bWithId);
};

} // namespace vor
