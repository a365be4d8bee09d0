#pragma once
// AndroidInterface: files of the packaged content and free storage through the product's own
// native tool class, on Android only; elsewhere the fixed answers, without touching the native
// layer.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vor {

class AndroidInterface {
public:
    static constexpr std::string_view kToolClass = "com.ravik.kelsyn.K9AndroidTool";

    static int64_t GetFreeStorage();
    static bool FileExist(const std::string& folderName, const std::string& filename);
    static std::optional<std::vector<uint8_t>> LoadFileFromStreamAssets(const std::string& filename);
    static std::optional<std::vector<std::string>> GetFileList(const std::string& folderName);
    // Creates the folder of desFilePath first, on every platform.
    static void CopyAssetFilesToSDCard(const std::string& desFilePath, const std::string& srcFilePath);
};

} // namespace vor
