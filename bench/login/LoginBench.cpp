// The login layer's costs: one telemetry node built and written as JSON, and a 4 MiB Base64
// photo share built and sent through the request channel, with the peak of extra live memory
// it needs (as a ratio to the text's size).
#include <benchmark/benchmark.h>

#include "login/sdk/GBaseNode.h"
#include "login/sdk/HostSDKController.h"
#include "login/sdk/SDKCallRegistry.h"
#include "login/sdk/SDKManager.h"
#include "platform/log/Log.h"

#include <nlohmann/json.hpp>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Live bytes and their peak, counted by the replaced global allocation functions.
std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};

void Track(void* p) {
    if (p != nullptr) {
        const long long now = g_live.fetch_add(static_cast<long long>(malloc_usable_size(p))) +
                              static_cast<long long>(malloc_usable_size(p));
        long long peak = g_peak.load();
        while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
        }
    }
}
void Untrack(void* p) {
    if (p != nullptr) {
        g_live.fetch_sub(static_cast<long long>(malloc_usable_size(p)));
    }
}
} // namespace

namespace {
[[gnu::noinline]] void* Allocate(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    Track(p);
    return p;
}
[[gnu::noinline]] void Free(void* p) noexcept {
    Untrack(p);
    std::free(p);
}
} // namespace

// GCC takes the replaced pair for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    Free(p);
}
void operator delete[](void* p) noexcept {
    Free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Free(p);
}
#pragma GCC diagnostic pop

namespace {

void BM_TelemetryNodeAsJson(benchmark::State& state) {
    vor::Account::SDKManager::Instance().InitClientInfo();
    for (auto _ : state) {
        auto node = std::make_shared<vor::GLoginNode>();
        node->Tag = 6;
        node->SubTag = 0;
        node->Status = true;
        node->Msg = "entered";
        nlohmann::json object = nlohmann::json::object();
        node->WriteMembers(object);
        std::string body = object.dump();
        benchmark::DoNotOptimize(body);
    }
}
BENCHMARK(BM_TelemetryNodeAsJson);

void BM_PhotoShare4MiB(benchmark::State& state) {
    vor::log::SetSink([](vor::log::Level, std::string_view) {});
    std::size_t received = 0;
    vor::SDKCallRegistry::AddOperation("Kessum.HostSDKBase.SendMsgToSDK",
                                       [&](auto args) { received = args.empty() ? 0 : args[0].size(); });
    const vor::OptText image = std::string(4u << 20, 'Q'); // Base64 text of a photo, as the script hands it
    vor::HostSDKController ctrl;
    double ratio = 0.0;
    for (auto _ : state) {
        const long long before = g_live.load();
        g_peak.store(before);
        ctrl.SendToVessinWithPhoto(vor::SDKEnum::eVessinScene::VessinScene_Timeline, "VESSIN_SNS_JUMP_APP",
                                   "MSG_INVITE", image, static_cast<int>(image->size()), "ext");
        ratio = static_cast<double>(g_peak.load() - before) / static_cast<double>(image->size());
        benchmark::DoNotOptimize(received);
    }
    state.counters["peak_extra_per_text"] = ratio;
    vor::SDKCallRegistry::RemoveOperation("Kessum.HostSDKBase.SendMsgToSDK");
    vor::log::SetSink(nullptr);
}
BENCHMARK(BM_PhotoShare4MiB)->Unit(benchmark::kMillisecond);

} // namespace
