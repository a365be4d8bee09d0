#pragma once
// Application: facts about the running application. Paths are rooted in folders a test (or
// the executable) chooses with SetPaths; by default they lie below the system's temporary
// folder. Folders are created when set.

#include <string>
#include <string_view>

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
    static const std::string& dataPath();
    static const std::string& streamingAssetsPath();
    static const std::string& persistentDataPath();
    static const std::string& temporaryCachePath();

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

    // Records the request (and saves the preferences); the frame loop reads isQuitting().
    static void Quit(int exitCode = 0);
    static bool isQuitting();
    static int exitCode();
};

} // namespace vor::engine
