/*
 * Keeps the application's paths, platform facts and quit state in the shared engine state,
 * detail::S(), which every getter and setter here reaches directly. SetRoot derives a folder
 * layout and hands it to SetPaths, which merges it into the current paths and creates folders. The
 * string getters return references into that state, so a later setter changes what a held
 * reference shows.
 */
#include "platform/engine/Application.h"

#include <filesystem>
#include <system_error>

#include "platform/engine/EngineState.h"
#include "platform/log/Log.h"

namespace vor::engine {

namespace {

// Creates missing parents too, and an existing folder is no error. A failure is logged rather than
// thrown, so the path stays set even when its folder could not be made.
void MakeFolder(const std::string& path) {
    if (path.empty()) {
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) {
        log::ErrorAt("Application.SetPaths", "cannot create '" + path + "': " + ec.message());
    }
}

} // namespace

// An empty field leaves the current path as it is, so callers can change one path alone.
void Application::SetPaths(const Paths& paths) {
    auto& p = detail::S().paths;
    if (!paths.dataPath.empty()) {
        p.dataPath = paths.dataPath;
        // Must come before the explicit streaming path below, which overrides this default. With
        // only dataPath "/a/Data" given, the result is "/a/Data/StreamingAssets".
        p.streamingAssetsPath = p.dataPath + "/StreamingAssets";
    }
    if (!paths.streamingAssetsPath.empty()) {
        p.streamingAssetsPath = paths.streamingAssetsPath;
    }
    if (!paths.persistentDataPath.empty()) {
        if (paths.persistentDataPath != p.persistentDataPath) {
            // Closed before the path changes; setting the same path again leaves the store open.
            PlayerPrefs::Close(); // the store lives in the persistent folder
        }
        p.persistentDataPath = paths.persistentDataPath;
    }
    if (!paths.temporaryCachePath.empty()) {
        p.temporaryCachePath = paths.temporaryCachePath;
    }
    MakeFolder(p.dataPath);
    MakeFolder(p.persistentDataPath);
    MakeFolder(p.temporaryCachePath);
}

void Application::SetRoot(std::string_view root) {
    std::string r(root);
    // The order follows the fields of Paths. A root of "/run" gives "/run/Data",
    // "/run/Data/StreamingAssets", "/run/Persistent" and "/run/Cache".
    SetPaths({r + "/Data", r + "/Data/StreamingAssets", r + "/Persistent", r + "/Cache"});
}

const std::string& Application::dataPath() {
    return detail::S().paths.dataPath;
}
const std::string& Application::streamingAssetsPath() {
    return detail::S().paths.streamingAssetsPath;
}
const std::string& Application::persistentDataPath() {
    return detail::S().paths.persistentDataPath;
}
const std::string& Application::temporaryCachePath() {
    return detail::S().paths.temporaryCachePath;
}

bool Application::isPlaying() {
    return detail::S().isPlaying;
}
void Application::SetIsPlaying(bool value) {
    detail::S().isPlaying = value;
}
RuntimePlatform Application::platform() {
    return detail::S().platform;
}
void Application::SetPlatform(RuntimePlatform value) {
    detail::S().platform = value;
}
bool Application::isMobilePlatform() {
    auto p = platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}
const std::string& Application::version() {
    return detail::S().version;
}
void Application::SetVersion(std::string_view value) {
    detail::S().version = value;
}
const std::string& Application::identifier() {
    return detail::S().identifier;
}
void Application::SetIdentifier(std::string_view value) {
    detail::S().identifier = value;
}
int Application::targetFrameRate() {
    return detail::S().targetFrameRate;
}
void Application::SetTargetFrameRate(int value) {
    detail::S().targetFrameRate = value;
}
bool Application::runInBackground() {
    return detail::S().runInBackground;
}
void Application::SetRunInBackground(bool value) {
    detail::S().runInBackground = value;
}
NetworkReachability Application::internetReachability() {
    return detail::S().reachability;
}
void Application::SetInternetReachability(NetworkReachability value) {
    detail::S().reachability = value;
}

// Returns to the caller instead of ending the process: the request is read back through isQuitting
// and exitCode. A second call replaces the exit code.
void Application::Quit(int exitCode) {
    auto& s = detail::S();
    s.quitting = true;
    s.exitCode = exitCode;
    PlayerPrefs::Save();
}

bool Application::isQuitting() {
    return detail::S().quitting;
}
int Application::exitCode() {
    return detail::S().exitCode;
}

} // namespace vor::engine
