#pragma once
// What the resource layer reads of the shell's start-up switches and paths (AppConst and
// Util). The shell fills it at start-up; until then the switches are off and the paths
// follow the engine's Application paths, read at each call.

#include <string>
#include <string_view>

namespace vor {

class ResourceSettings {
public:
    // AppConst.Encry: the data-encryption switch. With isABEncry it makes every bundle file
    // open from byte offset 3.
    static bool Encry();
    static void SetEncry(bool value);
    // AppConst.isABEncry: the bundle-encryption switch.
    static bool isABEncry();
    static void SetisABEncry(bool value);
    // Both switches on: bundle files carry a 3-byte prefix.
    static bool IsBundlePrefixed() { return Encry() && isABEncry(); }
    static constexpr int kBundlePrefixLength = 3;

    // AppConst.UpdateMode: downloaded data is read from the writable folder.
    static bool UpdateMode();
    static void SetUpdateMode(bool value);

    // Util.WritePath: the writable data folder with a trailing "/" (persistent data + "/").
    static std::string WritePath();
    static void SetWritePath(std::string value);
    // AppConst.ImageCachePath: persistent data + "/ImageCache/".
    static std::string ImageCachePath();
    static void SetImageCachePath(std::string value);
    // Util.ABPath: persistent data + "/http_res/AssetBundles" (no trailing separator).
    static std::string ABPath();
    static void SetABPath(std::string value);

    // Util.GetPath: WritePath + name in update mode, else the streaming-assets folder + "/" + name.
    static std::string GetPath(std::string_view name);
    // Util.LuaDataPath: WritePath + "lua/LuaDataSource".
    static std::string LuaDataPath();
    // Util.LogErrorForce: always reaches the engine's error log.
    static void LogErrorForce(std::string_view text);

    // Back to the defaults (tests).
    static void Reset();
};

} // namespace vor
