#pragma once
// Application: facts about the running application.
//
// Where it keeps its files, by default the desktop conventions:
//   persistent data   $XDG_DATA_HOME/vorthane   (~/.local/share/vorthane)
//   cache             $XDG_CACHE_HOME/vorthane  (~/.cache/vorthane)
//   temporary         a fresh folder per process below $TMPDIR, removed at exit
//   packaged data     the installed data folder (the repository's data/ in a build tree)
// A data root (SetDataRoot, or the environment setting VORTHANE_DATA_ROOT) puts the first three
// under one folder instead: <root>/Persistent, <root>/Cache, <root>/Temp. Folders are created
// when the paths are set; one that cannot be created gets one error line naming it, and the
// engine goes on without it.

#include <string>
#include <string_view>
#include <vector>

namespace vor::engine {

// The engine's platform ids (numeric values as the engine numbers them).
enum class RuntimePlatform {
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
    LinuxEditor = 16,
};

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class Application {
public:
    struct Paths {
        std::string dataPath;            // packaged data
        std::string streamingAssetsPath; // empty: dataPath + "/StreamingAssets"
        std::string persistentDataPath;  // survives restarts (preferences live here)
        std::string temporaryCachePath;
    };

    // Sets every path (creating the folders); an empty field keeps its default.
    static void SetPaths(const Paths& paths);
    // Roots all four paths below one folder: <root>/Data, <root>/Data/StreamingAssets,
    // <root>/Persistent and <root>/Cache.
    static void SetRoot(std::string_view root);
    // The program's data root (empty: the desktop folders). It outlives Engine::Reset and
    // applies at once; the temporary folder follows it from its next first use.
    static void SetDataRoot(std::string_view root);
    static const std::string& dataRoot();
    // The default paths for the current data root and environment.
    static Paths DefaultPaths();
    static const std::string& dataPath();
    static const std::string& streamingAssetsPath();
    static const std::string& persistentDataPath();
    static const std::string& temporaryCachePath();
    // This process's own scratch folder, made on first use and removed with its contents when
    // the process ends; empty when it cannot be made.
    static const std::string& temporaryPath();

    static bool isPlaying();
    // Not playing: Destroy acts at once.
    static void SetIsPlaying(bool value);
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform value);
    static bool isMobilePlatform();
    static const std::string& version();
    static void SetVersion(std::string_view value);
    static const std::string& identifier();
    static void SetIdentifier(std::string_view value);
    static int targetFrameRate();
    static void SetTargetFrameRate(int value);
    static bool runInBackground();
    static void SetRunInBackground(bool value);
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability value);

    // Calls OnApplicationQuit on every live behaviour (the first time only), then records the
    // request (and saves the preferences); the frame loop reads isQuitting().
    static void Quit(int exitCode = 0);
    static bool isQuitting();
    // Running inside the editor: off in the headless engine unless a test turns it on;
    // Engine::Reset turns it off.
    static bool isEditor();
    static void SetIsEditor(bool value);
    static int exitCode();
    // Opens an address in the platform's browser or store; headless, the address is recorded.
    static void OpenURL(std::string_view url);
    static const std::vector<std::string>& openedURLs();
};

} // namespace vor::engine
