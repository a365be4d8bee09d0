/*
 * Builds logical resource paths by putting a fixed folder prefix before a name. Effect, ship and
 * fight paths go through Cached, each with its own static map that lasts until Reset, while UI and
 * sound paths are joined anew on each call. AI names must pass a containment check before
 * ResourceSettings turns them into a path.
 */
#include "resources/files/FilesTools.h"

#include "platform/engine/core/Application.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "resources/common/ResourceSettings.h"
#include "resources/files/PathRules.h"

namespace vor::Common {

namespace {

std::string Join(std::string_view prefix, std::string_view name, bool lower) {
    std::string path;
    path.reserve(prefix.size() + name.size());
    path.append(prefix);
    for (char c : name) {
        // Only the letters A to Z are folded, whatever the locale, so the bytes of multi-byte
        // UTF-8 characters stay intact. The prefix is never folded: "Boom" as a sound gives
        // "sound/VFX/boom".
        path.push_back(lower && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return path;
}

} // namespace

std::string FilesTools::Cached(Cache& cache, std::string_view prefix, std::string_view name, bool lower) {
    VOR_HOOK(&FilesTools::Cached, cache, prefix, name, lower);
    if (name.empty()) {
        return {};
    }
    // The key is the name as given, without prefix or folding, so one map must serve a single
    // prefix and a single `lower` setting. In the fight map "Hero" and "hero" are two entries with
    // the same path.
    std::string key(name);
    if (auto it = cache.find(key); it != cache.end()) {
        return it->second;
    }
    std::string path = Join(prefix, name, lower);
    cache.emplace(std::move(key), path);
    return path;
}

std::string FilesTools::GetEffectPath(std::string_view name) {
    VOR_HOOK(&FilesTools::GetEffectPath, name);
    return Cached(s_effect_path_dict, "prefabs/effects/", name, false);
}

std::string FilesTools::GetShipPath(std::string_view name) {
    VOR_HOOK(&FilesTools::GetShipPath, name);
    return Cached(s_ship_path_dict, "prefabs/ships/", name, false);
}

std::string FilesTools::GetFightPath(std::string_view name) {
    VOR_HOOK(&FilesTools::GetFightPath, name);
    return Cached(s_fight_path_dict, "prefabs/fight/", name, true);
}

std::string FilesTools::GetUIPath(std::string_view name) {
    VOR_HOOK(&FilesTools::GetUIPath, name);
    return name.empty() ? std::string() : Join("prefabs/ui/", name, true);
}

std::string FilesTools::GetSoundPath(std::string_view name) {
    VOR_HOOK(&FilesTools::GetSoundPath, name);
    return name.empty() ? std::string() : Join("sound/VFX/", name, true);
}

std::string FilesTools::GetAIPath(std::string_view name) {
    VOR_HOOK(&FilesTools::GetAIPath, name);
    if (name.empty()) {
        return {};
    }
    // Subfolders pass, so "boss/one" is looked up as "ai/boss/one", while "../one" gives the empty
    // path.
    VOR_FAIL_COND_V(!Utils::IsContainedRelativePath(name), std::string(),
                    "refused AI file name '" + std::string(name) + "': it would leave the ai folder");
    return ResourceSettings::GetPath("ai/" + std::string(name));
}

std::string FilesTools::GetLuaDataPath() {
    VOR_HOOK(&FilesTools::GetLuaDataPath);
    return ResourceSettings::LuaDataPath();
}

std::string FilesTools::getDataPath() {
    VOR_HOOK(&FilesTools::getDataPath);
    return engine::Application::persistentDataPath() + "/AssetBundles/";
}

void FilesTools::Reset() {
    VOR_HOOK(&FilesTools::Reset);
    s_effect_path_dict.clear();
    s_ship_path_dict.clear();
    s_fight_path_dict.clear();
}

std::size_t FilesTools::CachedCount() {
    VOR_HOOK(&FilesTools::CachedCount);
    return s_effect_path_dict.size() + s_ship_path_dict.size() + s_fight_path_dict.size();
}

} // namespace vor::Common
