/*
 * Holds the resource layer's switches and paths in one static Settings object that the accessors
 * read and write. A path left empty is worked out from the engine's persistent data folder at each
 * call, while a path that was set is returned unchanged. GetPath and LuaDataPath build on these
 * values. Nothing here takes a lock.
 */
#include "resources/common/ResourceSettings.h"

#include "platform/engine/core/Application.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

struct Settings {
    bool encry = false;
    bool isABEncry = false;
    bool updateMode = false;
    std::string writePath; // empty: derived from the Application paths
    std::string imageCachePath;
    std::string abPath;
};

// Built on first use, so a setter called during static initialisation still finds it ready.
Settings& S() {
    static Settings settings;
    return settings;
}

// An empty string means "not set", so setting a path to "" brings the derived one back. With a
// persistent folder of "/data" and the suffix "/ImageCache/", the result is "/data/ImageCache/".
std::string OrDerived(const std::string& set, std::string_view suffix) {
    return set.empty() ? engine::Application::persistentDataPath() + std::string(suffix) : set;
}

} // namespace

bool ResourceSettings::Encry() {
    VOR_HOOK_AS(bool (*)(), &ResourceSettings::Encry);
    return S().encry;
}
void ResourceSettings::SetEncry(bool value) {
    VOR_HOOK(&ResourceSettings::SetEncry, value);
    S().encry = value;
}
bool ResourceSettings::isABEncry() {
    VOR_HOOK_AS(bool (*)(), &ResourceSettings::isABEncry);
    return S().isABEncry;
}
void ResourceSettings::SetisABEncry(bool value) {
    VOR_HOOK(&ResourceSettings::SetisABEncry, value);
    S().isABEncry = value;
}
bool ResourceSettings::UpdateMode() {
    VOR_HOOK(&ResourceSettings::UpdateMode);
    return S().updateMode;
}
void ResourceSettings::SetUpdateMode(bool value) {
    VOR_HOOK(&ResourceSettings::SetUpdateMode, value);
    S().updateMode = value;
}

std::string ResourceSettings::WritePath() {
    VOR_HOOK(&ResourceSettings::WritePath);
    return OrDerived(S().writePath, "/");
}
// The value is stored as given and must end in "/", because GetPath and LuaDataPath append to it
// directly: "/w/" with "a.txt" gives "/w/a.txt".
void ResourceSettings::SetWritePath(std::string value) {
    VOR_HOOK(&ResourceSettings::SetWritePath, value);
    S().writePath = std::move(value);
}
std::string ResourceSettings::ImageCachePath() {
    VOR_HOOK(&ResourceSettings::ImageCachePath);
    return OrDerived(S().imageCachePath, "/ImageCache/");
}
void ResourceSettings::SetImageCachePath(std::string value) {
    VOR_HOOK(&ResourceSettings::SetImageCachePath, value);
    S().imageCachePath = std::move(value);
}
std::string ResourceSettings::ABPath() {
    VOR_HOOK(&ResourceSettings::ABPath);
    return OrDerived(S().abPath, "/http_res/AssetBundles");
}
void ResourceSettings::SetABPath(std::string value) {
    VOR_HOOK(&ResourceSettings::SetABPath, value);
    S().abPath = std::move(value);
}

std::string ResourceSettings::GetPath(std::string_view name) {
    VOR_HOOK(&ResourceSettings::GetPath, name);
    if (UpdateMode()) {
        return WritePath() + std::string(name);
    }
    return engine::Application::streamingAssetsPath() + "/" + std::string(name);
}

std::string ResourceSettings::LuaDataPath() {
    VOR_HOOK(&ResourceSettings::LuaDataPath);
    return WritePath() + "lua/LuaDataSource";
}

// Goes straight to the engine log, so LogMgr's forwarding switch has no effect on it.
void ResourceSettings::LogErrorForce(std::string_view text) {
    VOR_HOOK(&ResourceSettings::LogErrorForce, text);
    log::Error(text);
}

void ResourceSettings::Reset() {
    VOR_HOOK(&ResourceSettings::Reset);
    S() = Settings{};
}

} // namespace vor
