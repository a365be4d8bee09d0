// Util: the photo share, the screen capture and the texture scaling.
#include "core/crypto/Base64.h"
#include "core/files/AtomicFile.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/rendering/ImageConversion.h"
#include "platform/engine/rendering/Texture.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "shell/host/LoginBridge.h"
#include "shell/host/Util.h"
#include "shell/host/WidgetLuaTools.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace vor {

namespace {
// Puts the render target back whatever happens.
class ActiveTarget {
public:
    explicit ActiveTarget(engine::RenderTexture* target) : m_previous(engine::RenderTexture::active()) {
        engine::RenderTexture::SetActive(target);
    }
    ~ActiveTarget() { engine::RenderTexture::SetActive(m_previous.get()); }

private:
    engine::Ref<engine::RenderTexture> m_previous;
};

void WriteOrThrow(const std::string& path, std::span<const uint8_t> bytes) {
    std::string error;
    if (!detail::ReplaceFileAtomically(path, bytes, error)) {
        throw std::runtime_error(error);
    }
}
} // namespace

void Util::ShareTo(engine::GameObject* go, int shareType, std::string_view extra) {
    VOR_HOOK(&Util::ShareTo, go, shareType, extra);
    try {
        engine::Camera* camera = go ? go->GetComponent<engine::Camera>() : nullptr;
        if (camera == nullptr) {
            throw std::runtime_error("no camera");
        }
        engine::RenderTexture* target = camera->targetTexture.get();
        if (target == nullptr) {
            throw std::runtime_error("no render target");
        }
        const ActiveTarget active(target);
        engine::Texture2D photo(target->width, target->height, engine::TextureFormat::RGB24);
        photo.ReadPixels(0, 0, target->width, target->height, 0, 0);
        photo.Apply();
        const std::vector<uint8_t> png = engine::ImageConversion::EncodeToPNG(photo);
        if (png.empty()) {
            throw std::runtime_error("the picture does not encode");
        }
        const std::string base64 = detail::Base64Encode(png);
        switch (shareType) {
        case 1:
        case 2:
            LoginBridge::Call(LoginBridge::SendToVessinWithPhoto, shareType == 1 ? 0 : 1,
                              std::string("VESSIN_SNS_JUMP_APP"), std::string("MSG_heart_send"), base64,
                              static_cast<int32_t>(base64.size()), std::string(extra));
            break;
        case 3:
        case 4: {
            const std::string folder = engine::Application::persistentDataPath();
            std::filesystem::create_directories(folder);
            const std::string path = folder + "/Share.png";
            WriteOrThrow(path, png);
            LoginBridge::Call(LoginBridge::SendToOrrinWithPhoto, shareType == 4 ? 1 : 2, path, std::string(), 0);
            break;
        }
        default:
            return;
        }
        if (extra == "shareShip") {
            const lua::Value args[] = {lua::Value(std::string(extra))};
            CallMethod("SpaceshipRewardCtrl", "ReadyToShare", args);
        }
    } catch (const std::exception& e) {
        log::Error(std::string("Vessin分享失败") + e.what());
    }
}

namespace {
Routine Capture(int index, std::function<void(std::string, std::vector<uint8_t>)> callback) {
    engine::Camera* camera = WidgetLuaTools::GetCamera(CameraType::CT_UiCamera);
    if (camera == nullptr) {
        co_return;
    }
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    std::vector<uint8_t> png;
    {
        engine::RenderTexture target(w, h, 0);
        camera->targetTexture = &target;
        camera->Render();
        engine::RenderTexture::SetActive(&target);
        engine::Texture2D shot(w, h, engine::TextureFormat::RGB24);
        shot.ReadPixels(0, 0, w, h, 0, 0);
        shot.Apply();
        camera->targetTexture = nullptr;
        engine::RenderTexture::SetActive(nullptr);
        png = engine::ImageConversion::EncodeToPNG(shot);
    }
    const std::string folder = engine::Application::temporaryCachePath() + "/ScreenIcon";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::remove(folder + "/screencapture-1.png", ec);
    const std::string path = folder + "/screencapture-" + std::to_string(index) + ".png";
    std::string error;
    if (!detail::ReplaceFileAtomically(path, png, error)) {
        log::Error("Util.GetCapture : " + error);
        co_return;
    }
    if (callback) {
        callback(path, std::move(png));
    }
}
} // namespace

Routine Util::GetCapture(int index, float scale, std::function<void(std::string, std::vector<uint8_t>)> callback) {
    VOR_HOOK(&Util::GetCapture, index, scale, std::move(callback));
    scale = std::clamp(scale, 0.1f, 1.0f); // kept for the caller; the image is the full screen
    (void)scale;
    return Capture(index, std::move(callback));
}

std::unique_ptr<engine::Texture2D> Util::ScaleTexture(const engine::Texture2D& source, int targetWidth,
                                                      int targetHeight) {
    VOR_HOOK(&Util::ScaleTexture, source, targetWidth, targetHeight);
    auto out = std::make_unique<engine::Texture2D>(std::max(targetWidth, 0), std::max(targetHeight, 0),
                                                   engine::TextureFormat::ARGB32);
    const int sw = source.width;
    const int sh = source.height;
    if (sw <= 0 || sh <= 0 || targetWidth <= 0 || targetHeight <= 0 ||
        source.pixels.size() != static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh) * 4) {
        return out;
    }
    // The sample columns are the same for every row: work them out once.
    struct Tap {
        int x0, x1;
        float f;
    };
    std::vector<Tap> taps(static_cast<std::size_t>(targetWidth));
    for (int x = 0; x < targetWidth; ++x) {
        const float u = static_cast<float>(x) / static_cast<float>(targetWidth) * static_cast<float>(sw) - 0.5f;
        const float fl = std::floor(u);
        const int x0 = std::clamp(static_cast<int>(fl), 0, sw - 1);
        taps[static_cast<std::size_t>(x)] = {x0, std::min(x0 + 1, sw - 1), u < 0.0f ? 0.0f : u - fl};
    }
    const uint8_t* src = source.pixels.data();
    uint8_t* dst = out->pixels.data();
    for (int y = 0; y < targetHeight; ++y) {
        const float v = static_cast<float>(y) / static_cast<float>(targetHeight) * static_cast<float>(sh) - 0.5f;
        const float fl = std::floor(v);
        const int y0 = std::clamp(static_cast<int>(fl), 0, sh - 1);
        const int y1 = std::min(y0 + 1, sh - 1);
        const float fy = v < 0.0f ? 0.0f : v - fl;
        const uint8_t* row0 = src + static_cast<std::size_t>(y0) * static_cast<std::size_t>(sw) * 4;
        const uint8_t* row1 = src + static_cast<std::size_t>(y1) * static_cast<std::size_t>(sw) * 4;
        for (const Tap& t : taps) {
            const uint8_t* a = row0 + t.x0 * 4;
            const uint8_t* b = row0 + t.x1 * 4;
            const uint8_t* c = row1 + t.x0 * 4;
            const uint8_t* d = row1 + t.x1 * 4;
            for (int k = 0; k < 4; ++k) {
                const float top = static_cast<float>(a[k]) + (static_cast<float>(b[k]) - static_cast<float>(a[k])) * t.f;
                const float bottom =
                    static_cast<float>(c[k]) + (static_cast<float>(d[k]) - static_cast<float>(c[k])) * t.f;
                *dst++ = static_cast<uint8_t>(top + (bottom - top) * fy + 0.5f);
            }
        }
    }
    return out;
}

} // namespace vor
