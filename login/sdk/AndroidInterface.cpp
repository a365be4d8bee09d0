#include "login/sdk/AndroidInterface.h"

#include "platform/engine/core/Application.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/native/NativeBridge.h"

#include <filesystem>
#include <limits>

namespace vor {

namespace {
bool OnAndroid() {
    return engine::Application::platform() == engine::RuntimePlatform::Android;
}
} // namespace

int64_t AndroidInterface::GetFreeStorage() {
    VOR_HOOK(&AndroidInterface::GetFreeStorage);
    if (!OnAndroid()) {
        return std::numeric_limits<int64_t>::max();
    }
    return native::NativeBridge::CallStatic<int64_t>(kToolClass, "GetHostFreeStorage");
}

bool AndroidInterface::FileExist(const std::string& folderName, const std::string& filename) {
    VOR_HOOK(&AndroidInterface::FileExist, folderName, filename);
    if (!OnAndroid()) {
        return false;
    }
    return native::NativeBridge::CallStatic<bool>(kToolClass, "FileExists", {folderName, filename});
}

std::optional<std::vector<uint8_t>> AndroidInterface::LoadFileFromStreamAssets(const std::string& filename) {
    VOR_HOOK(&AndroidInterface::LoadFileFromStreamAssets, filename);
    if (!OnAndroid()) {
        return std::nullopt;
    }
    native::NativeValue v = native::NativeBridge::CallStatic(kToolClass, "LoadFromAssets", {filename});
    if (auto* bytes = std::get_if<std::vector<uint8_t>>(&v)) {
        return std::move(*bytes);
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> AndroidInterface::GetFileList(const std::string& folderName) {
    VOR_HOOK(&AndroidInterface::GetFileList, folderName);
    if (!OnAndroid()) {
        return std::nullopt;
    }
    native::NativeValue v = native::NativeBridge::CallStatic(kToolClass, "GetFileList", {folderName});
    if (auto* names = std::get_if<std::vector<std::string>>(&v)) {
        return std::move(*names);
    }
    return std::nullopt;
}

void AndroidInterface::CopyAssetFilesToSDCard(const std::string& desFilePath, const std::string& srcFilePath) {
    VOR_HOOK(&AndroidInterface::CopyAssetFilesToSDCard, desFilePath, srcFilePath);
    const std::filesystem::path folder = std::filesystem::path(desFilePath).parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::exists(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            log::ErrorAt("AndroidInterface.CopyAssetFilesToSDCard",
                         "cannot create '" + folder.string() + "': " + ec.message());
        }
    }
    if (OnAndroid()) {
        native::NativeBridge::CallStatic(kToolClass, "CopyAssetFilesToSDCard", {desFilePath, srcFilePath});
    }
}

} // namespace vor
