// Web images for texture widgets: fetched once, kept as files named by the address's hash,
// read back from the file after that.

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "core/time/HostCoroutineManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/UITextureWidgets.h"
#include "platform/web/Http.h"
#include "platform/web/WWW.h"
#include "resources/common/ResourceSettings.h"
#include "resources/facade/ResourcesManager.h"
#include "resources/files/FilePathMgr.h"

namespace vor {
namespace {

uint32_t BigEndian32(const std::vector<uint8_t>& b, std::size_t at) {
    return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 |
           static_cast<uint32_t>(b[at + 2]) << 8 | static_cast<uint32_t>(b[at + 3]);
}

// A texture of the size in the PNG's header chunk; none (with an error line) when the
// bytes are not a PNG that far.
engine::Texture2D* TextureFromPng(const std::vector<uint8_t>& bytes, const std::string& url) {
    static constexpr std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static constexpr std::size_t kHeaderEnd = 8 + 4 + 4 + 8; // signature, length, type, width and height
    const bool png = bytes.size() >= kHeaderEnd && std::equal(kSignature.begin(), kSignature.end(), bytes.begin()) &&
                     BigEndian32(bytes, 8) >= 8 && bytes[12] == 'I' && bytes[13] == 'H' && bytes[14] == 'D' &&
                     bytes[15] == 'R';
    const uint32_t width = png ? BigEndian32(bytes, 16) : 0;
    const uint32_t height = png ? BigEndian32(bytes, 20) : 0;
    constexpr uint32_t kMaxSide = 1u << 24;
    if (!png || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        log::ErrorAt("ResourcesManager.SetNetUITexture", "'" + url + "' is not a readable PNG image");
        return nullptr;
    }
    return engine::Object::Adopt(
        std::make_unique<engine::Texture2D>(url, static_cast<int>(width), static_cast<int>(height)));
}

// Written beside the cache file and renamed over it, so a reader never sees half a file.
void WriteCacheFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string temp = path + ".part";
    bool ok = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ok = static_cast<bool>(out);
    }
    std::error_code ec;
    if (ok) {
        std::filesystem::rename(temp, path, ec);
    }
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        log::ErrorAt("ResourcesManager.SetNetUITexture", "cannot write the image cache file '" + path + "'");
    }
}

// Fetches one address; a fetch that fails hands nothing over and shows nothing.
Routine FetchImage(std::string url, std::string cacheFile, bool writeCache, engine::Ref<ui::UITexture> widget) {
    std::shared_ptr<engine::WWW> www = engine::WWW::Create(url);
    if (!www) {
        co_return;
    }
    while (!www->isDone()) {
        co_yield nullptr;
    }
    if (!www->error().empty()) {
        co_return;
    }
    engine::Texture2D* texture = TextureFromPng(www->bytes(), url);
    if (texture == nullptr) {
        co_return;
    }
    if (writeCache) {
        // The stand-in texture keeps no pixels, so the cache keeps the PNG as it came.
        WriteCacheFile(cacheFile, www->bytes());
    }
    if (widget) {
        widget->SetMainTexture(texture);
    }
}

} // namespace

std::string ResourcesManager::ImageCacheName(std::string_view imageUrl) {
    VOR_HOOK(&ResourcesManager::ImageCacheName, imageUrl);
    int32_t h = Utils::FilePathMgr::InitHashValue();
    for (char c : imageUrl) {
        Utils::FilePathMgr::HashCode(h, static_cast<uint8_t>(c));
    }
    return std::to_string(h);
}

void ResourcesManager::SetNetUITexture(std::string_view imageUrl, engine::GameObject* go) {
    VOR_HOOK(&ResourcesManager::SetNetUITexture, this, imageUrl, go);
    ui::UITexture* widget = engine::Ref<engine::GameObject>(go) ? go->GetComponent<ui::UITexture>() : nullptr;
    if (widget == nullptr) {
        return;
    }
    if (imageUrl.empty()) {
        widget->SetMainTexture(nullptr);
        return;
    }
    const std::string url(imageUrl);
    if (!web::Http::IsSupportedUrl(url)) {
        log::ErrorAt("ResourcesManager.SetNetUITexture", "only http, https and file addresses are fetched: '" + url +
                                                             "'");
        return;
    }
    const std::string folder = ResourceSettings::ImageCachePath();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string cacheFile = (std::filesystem::path(folder) / ImageCacheName(url)).string();
    const bool cached = std::filesystem::is_regular_file(cacheFile, ec);
    const std::string fetch = cached ? "file://" + std::filesystem::absolute(cacheFile, ec).string() : url;

    HostCoroutineManager* host = HostCoroutineManager::Instance();
    // Scene changes run as routines of this object too: it must outlive them.
    engine::Object::DontDestroyOnLoad(host->gameObject());
    host->DoStartCoroutine(FetchImage(fetch, cacheFile, !cached, engine::Ref<ui::UITexture>(widget)));
}

} // namespace vor
