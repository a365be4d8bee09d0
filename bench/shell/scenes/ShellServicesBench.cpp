// The player settings' save (record and atomic replace; goal for the record: under 20 us), a
// 1920 x 1080 photo share (PNG and Base64) and the texture scaling (goal: at least 50
// megapixels per second).
#include <benchmark/benchmark.h>

#include "core/files/AtomicFile.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/rendering/Texture.h"
#include "shell/host/LoginBridge.h"
#include "shell/host/Util.h"
#include "shell/scenes/SettingManager.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace vor;

// Times separate pieces of the shell: encoding the player settings, writing them to disk, sharing
// a camera picture and scaling a texture. The benchmarks that touch the data directory or create
// engine objects first call this function, which points the data root at a scratch folder and
// resets the engine. Fill supplies the same synthetic picture to the share and to the scaling.
void UseScratchRoot() {
    const char* tmp = std::getenv("TMPDIR");
    // TMPDIR may be unset, and a std::string must not be built from a null pointer, hence the
    // fallback.
    const std::string root = std::string(tmp ? tmp : "/tmp") + "/vorthane-shell-bench";
    engine::Application::SetDataRoot(root);
    engine::Engine::Reset();
}

void BM_SettingsRecord(benchmark::State& state) {
    Manager::SettingManager s;
    s.lastData = "2026-12-29";
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.ToBytes());
    }
}
BENCHMARK(BM_SettingsRecord);

void BM_SettingsSave(benchmark::State& state) {
    UseScratchRoot();
    // The folder has to exist before the first save; if it is already there, this does nothing.
    std::filesystem::create_directories(engine::Application::persistentDataPath());
    Manager::SettingManager s;
    const std::string path = Manager::SettingManager::FilePath();
    std::string error;
    for (auto _ : state) {
        // Encoding is inside the timed call, so this figure includes the cost measured by
        // BM_SettingsRecord. After SkipWithError the loop has to be left explicitly.
        if (!detail::ReplaceFileAtomically(path, s.ToBytes(), error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
}
BENCHMARK(BM_SettingsSave)->Unit(benchmark::kMicrosecond);

// A frame-sized picture with some structure, so the PNG is not trivially small.
void Fill(std::vector<uint8_t>& pixels, int w) {
    // Writes four bytes per pixel, so the buffer size must be a multiple of 4 and w must not be 0.
    // Channels wrap at 256: with w = 1920, pixel 1921 is column 1 of row 1 and gets 1, 1, 144 and
    // an opaque 255, where 144 is 13447 >> 3 = 1680, modulo 256.
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const std::size_t p = i / 4;
        pixels[i] = static_cast<uint8_t>(p % static_cast<std::size_t>(w));
        pixels[i + 1] = static_cast<uint8_t>(p / static_cast<std::size_t>(w));
        pixels[i + 2] = static_cast<uint8_t>((p * 7) >> 3);
        pixels[i + 3] = 255;
    }
}

void BM_ShareTo1080p(benchmark::State& state) {
    UseScratchRoot();
    engine::GameObject* go = engine::GameObject::Create("ShareCam");
    auto* camera = go->AddComponent<engine::Camera>();
    engine::RenderTexture target(1920, 1080, 24);
    Fill(target.pixels, 1920);
    camera->targetTexture = &target;
    std::size_t base64 = 0;
    // Stands in for the receiver and keeps just the length of the text. It refers to the local
    // base64, so the bridge has to be reset before this function returns.
    LoginBridge::SendToVessinWithPhoto = [&](int32_t, const std::string&, const std::string&, const std::string& text,
                                             int32_t, const std::string&) { base64 = text.size(); };
    for (auto _ : state) {
        Util::ShareTo(go, 1, "");
    }
    state.counters["base64_bytes"] = static_cast<double>(base64);
    LoginBridge::Reset();
}
BENCHMARK(BM_ShareTo1080p)->Unit(benchmark::kMillisecond);

void BM_ScaleTexture(benchmark::State& state) {
    engine::Texture2D source(1920, 1080, engine::TextureFormat::RGBA32);
    Fill(source.pixels, 1920);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Util::ScaleTexture(source, 1280, 720));
    }
    // Counts output pixels, 921,600 per pass, so 50 megapixels per second means about 18.4 ms a
    // pass.
    state.SetItemsProcessed(state.iterations() * 1280 * 720);
}
BENCHMARK(BM_ScaleTexture)->Unit(benchmark::kMillisecond);

} // namespace

// Defines main, so an executable can contain one such line.
BENCHMARK_MAIN();
