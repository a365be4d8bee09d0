/*
 * Decides where the process keeps its files and exposes the engine state's application settings.
 * DefaultPaths picks folders from the data root, or else from the environment; InitPaths uses them
 * for a new state, and SetPaths changes them later. The data root and the temporary folder live in
 * statics outside that state, so they survive its reset. Quit notifies behaviours, records the
 * request and saves the preferences.
 */
#include "platform/engine/core/Application.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include <unistd.h>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/EngineState.h"
#include "platform/log/Log.h"

namespace vor::engine {

#ifndef VOR_PACKAGED_DATA_DIR
#define VOR_PACKAGED_DATA_DIR "data"
#endif

namespace {

namespace fs = std::filesystem;

// An empty path fails silently; a folder that already exists counts as success. The operation name
// only labels the error line.
bool MakeFolder(const std::string& path, const char* operation = "Application.SetPaths") {
    if (path.empty()) {
        return false;
    }
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) {
        log::ErrorAt(operation, "cannot create '" + path + "': " + ec.message());
        return false;
    }
    return true;
}

// An environment folder counts only when absolute, as the desktop conventions say.
std::string EnvFolder(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

std::string& DataRootSetting() {
    // The environment is read once, on first use. Later changes to the variable have no effect;
    // SetDataRoot replaces the value.
    static std::string root = EnvFolder("VORTHANE_DATA_ROOT");
    return root;
}

// Made on first use, removed with the process (at a normal exit).
class TemporaryFolder {
public:
    ~TemporaryFolder() { Remove(); }

    const std::string& Path() {
        std::lock_guard lock(m_mutex);
        // A failed Make leaves the path empty, so the next call tries again.
        if (m_path.empty()) {
            m_path = Make();
            m_owner = ::getpid();
        }
        return m_path;
    }

    // A new data root: the next use makes a folder there.
    void Forget() {
        // Deletes the old folder with its contents; strings built from its path then point at
        // nothing.
        std::lock_guard lock(m_mutex);
        Remove();
        m_path.clear();
    }

private:
    static std::string Make() {
        std::string parent;
        if (!DataRootSetting().empty()) {
            parent = DataRootSetting() + "/Temp";
        } else {
            std::error_code ec;
            parent = fs::temp_directory_path(ec).string();
            if (ec || parent.empty()) {
                parent = "/tmp";
            }
        }
        if (!MakeFolder(parent, "Application.temporaryPath")) {
            return {};
        }
        // mkdtemp replaces the six X characters in place with a unique suffix, which is why it
        // gets the string's own writable buffer.
        std::string pattern = parent + "/vorthane-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            log::ErrorAt("Application.temporaryPath", "cannot create a folder in '" + parent + "'");
            return {};
        }
        return pattern;
    }

    // Takes no lock itself: Forget calls it with the mutex already held, and locking again would
    // deadlock.
    void Remove() {
        if (!m_path.empty() && m_owner == ::getpid()) { // a forked child leaves its parent's folder alone
            std::error_code ec;
            fs::remove_all(m_path, ec);
        }
    }

    std::mutex m_mutex;
    std::string m_path;
    pid_t m_owner = 0;
};

TemporaryFolder& Temporary() {
    // A function static is destroyed at normal exit, and that removes the folder; a crash or _exit
    // leaves it behind.
    static TemporaryFolder folder;
    return folder;
}

} // namespace

namespace detail {

// Fills the state it is given rather than calling SetPaths, which would reach for the state
// through detail::S(). The packaged data folder is not created here.
void InitPaths(State& s) {
    s.paths = Application::DefaultPaths();
    MakeFolder(s.paths.persistentDataPath, "Application.Paths");
    MakeFolder(s.paths.temporaryCachePath, "Application.Paths");
}

} // namespace detail

Application::Paths Application::DefaultPaths() {
    Paths p;
    p.dataPath = VOR_PACKAGED_DATA_DIR;
    p.streamingAssetsPath = p.dataPath + "/StreamingAssets";
    // A data root wins over the home and XDG variables, which are then not read at all.
    if (const std::string& root = DataRootSetting(); !root.empty()) {
        p.persistentDataPath = root + "/Persistent";
        p.temporaryCachePath = root + "/Cache";
        return p;
    }
    const std::string home = EnvFolder("HOME");
    std::string data = EnvFolder("XDG_DATA_HOME");
    // Data and cache fall back separately. With XDG_DATA_HOME=/d and HOME=/home/u, data goes to
    // /d/vorthane and cache to /home/u/.cache/vorthane.
    if (data.empty() && !home.empty()) {
        data = home + "/.local/share";
    }
    std::string cache = EnvFolder("XDG_CACHE_HOME");
    if (cache.empty() && !home.empty()) {
        cache = home + "/.cache";
    }
    // No home at all: the process's own folder, so nothing lands in the working directory.
    p.persistentDataPath = data.empty() ? temporaryPath() + "/Persistent" : data + "/vorthane";
    p.temporaryCachePath = cache.empty() ? temporaryPath() + "/Cache" : cache + "/vorthane";
    return p;
}

void Application::SetDataRoot(std::string_view root) {
    std::string absolute;
    if (!root.empty()) {
        std::error_code ec;
        // With /home/u as the working directory, "x/../y/" becomes "/home/u/y/", and the loop
        // below trims it to "/home/u/y". One spelling per folder lets the comparison below
        // recognise an unchanged root.
        absolute = fs::absolute(fs::path(root), ec).lexically_normal().string();
        if (ec) {
            absolute = std::string(root);
        }
        while (absolute.size() > 1 && absolute.back() == '/') {
            absolute.pop_back();
        }
    }
    // An unchanged root returns early, which keeps the current temporary folder and its contents.
    if (absolute == DataRootSetting()) {
        return;
    }
    // Set before the engine state is first made, so it never creates the desktop folders.
    DataRootSetting() = std::move(absolute);
    // Must come before DefaultPaths, which may make a new temporary folder when there is no home;
    // forgetting afterwards would delete the folder just chosen.
    Temporary().Forget();
    Paths p = DefaultPaths();
    p.dataPath.clear(); // packaged data does not move with the data root
    SetPaths(p);
}

const std::string& Application::dataRoot() {
    return DataRootSetting();
}

const std::string& Application::temporaryPath() {
    return Temporary().Path();
}

void Application::SetPaths(const Paths& paths) {
    auto& p = detail::S().paths;
    // An empty field leaves the current value alone. The data path is handled first because it
    // also resets the streaming path, which an explicit streaming path then overrides.
    if (!paths.dataPath.empty()) {
        p.dataPath = paths.dataPath;
        p.streamingAssetsPath = p.dataPath + "/StreamingAssets";
    }
    if (!paths.streamingAssetsPath.empty()) {
        p.streamingAssetsPath = paths.streamingAssetsPath;
    }
    if (!paths.persistentDataPath.empty()) {
        // The store is closed while the old path is still in place, and only for a real change, so
        // setting the same path again does not disturb it.
        if (paths.persistentDataPath != p.persistentDataPath) {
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
    // The values follow the declaration order of the Paths fields; reordering that struct would
    // silently swap folders.
    SetPaths({r + "/Data", r + "/Data/StreamingAssets", r + "/Persistent", r + "/Cache"});
}

const std::string& Application::dataPath() {
    // Refers to the live state, so the text changes with the next SetPaths; copy it to keep the
    // old value.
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
    // Goes by the platform set in the state, not the machine the code runs on.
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

void Application::Quit(int exitCode) {
    if (!detail::S().quitting) {
        // During these callbacks isQuitting() still returns false.
        detail::DispatchApplicationQuit(); // once, before the quit is recorded
    }
    // A repeated Quit skips the callbacks but replaces the exit code and saves again. Saving last
    // includes preferences written by the callbacks.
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

namespace {
bool g_isEditor = false;
// This flag lives outside the engine state, so it needs its own hook to return to false on reset.
[[maybe_unused]] const bool g_editorResetHook = (Engine::AddResetHook([] { g_isEditor = false; }), true);
} // namespace

bool Application::isEditor() {
    return g_isEditor;
}
void Application::SetIsEditor(bool value) {
    g_isEditor = value;
}

} // namespace vor::engine
