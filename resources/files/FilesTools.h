#pragma once
// Logical paths under which the battle asks for effects, ships, battle objects, windows,
// sounds and AI files. The first three are cached per name until Reset. An empty name
// gives the empty path.

#include <string>
#include <string_view>
#include <unordered_map>

namespace vor::Common {

class FilesTools {
public:
    static std::string GetEffectPath(std::string_view name); // "prefabs/effects/" + name
    static std::string GetShipPath(std::string_view name);   // "prefabs/ships/" + name
    static std::string GetFightPath(std::string_view name);  // "prefabs/fight/" + lower-cased name
    static std::string GetUIPath(std::string_view name);     // "prefabs/ui/" + lower-cased name
    static std::string GetSoundPath(std::string_view name);  // "sound/VFX/" + lower-cased name
    // The AI file "ai/<name>" in the writable or packaged data folder. The name comes from
    // battle data: an absolute name, a ".." segment or a backslash is refused.
    static std::string GetAIPath(std::string_view name);
    static std::string GetLuaDataPath();
    static std::string getDataPath(); // persistent data + "/AssetBundles/"
    static std::string getPreFix() { return {}; }
    static void Reset();

    // Names answered from the caches (tests).
    static std::size_t CachedCount();

private:
    using Cache = std::unordered_map<std::string, std::string>;
    static std::string Cached(Cache& cache, std::string_view prefix, std::string_view name, bool lower);

    static inline Cache s_effect_path_dict;
    static inline Cache s_ship_path_dict;
    static inline Cache s_fight_path_dict;
};

} // namespace vor::Common
