// A 4 MiB Base64 photo share through the in-process SDK layer: the dispatcher's parse, the
// component's parse, the decode and the SDK call. Reports the peak of extra heap memory
// against the message's size ("peak_x_message").
#include <benchmark/benchmark.h>

#include "core/crypto/Base64.h"
#include "login/sdk/BaseComponentAchieve.h"
#include "login/sdk/HostSDKBase.h"
#include "platform/tavlo/DapraPlatform.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The counting allocator below pairs its own new and delete over malloc and free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

void Count(std::size_t n) {
    const std::size_t live = g_live.fetch_add(n) + n;
    std::size_t peak = g_peak.load();
    while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
    }
}
} // namespace

void* operator new(std::size_t n) {
    void* p = std::malloc(n + 16);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    *static_cast<std::size_t*>(p) = n;
    Count(n);
    return static_cast<char*>(p) + 16;
}
void operator delete(void* p) noexcept {
    if (p != nullptr) {
        char* base = static_cast<char*>(p) - 16;
        g_live.fetch_sub(*reinterpret_cast<std::size_t*>(base));
        std::free(base);
    }
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

class CountingSDK : public vor::Tavlo::DapraPlatform {
public:
    std::size_t bytes = 0;
    void DapraSendToVessinWithPhoto(int, const std::string&, Bytes imgData, int, const std::string&,
                                    const std::string&) override {
        bytes += imgData.size();
    }
};

void BM_PhotoShareThroughTheSdkLayer(benchmark::State& state) {
    using namespace vor;
    Kessum::HostSDKBase::RegisterNames();
    BaseComponentAchieve::RegisterClass();
    auto sdk = std::make_unique<CountingSDK>();
    CountingSDK* counting = sdk.get();
    Tavlo::DapraPlatform::SetInstance(std::move(sdk));
    const std::vector<uint8_t> photo(3u << 20, 0x5A); // 4 MiB of Base64
    const std::string message =
        R"({"type":"5801","function":"DapraSendToVessinWithPhoto","scene":"1","mediaTagName":"m","imgData":")" +
        detail::Base64Encode(photo) + R"(","imgDataLen":0,"messageExt":"e","messageAction":"a"})";
    Kessum::HostSDKBase::SendMsgToSDK("{}"); // the component, made once
    std::size_t worst = 0;
    for (auto _ : state) {
        BaseComponentAchieve::ResetStatics(); // no share gap between runs
        const std::size_t base = g_live.load();
        g_peak.store(base);
        Kessum::HostSDKBase::SendMsgToSDK(message);
        worst = std::max(worst, g_peak.load() - base);
    }
    if (counting->bytes != photo.size() * state.iterations()) {
        state.SkipWithError("the photo did not reach the SDK");
    }
    state.counters["message_MiB"] = static_cast<double>(message.size()) / (1 << 20);
    state.counters["peak_x_message"] = static_cast<double>(worst) / static_cast<double>(message.size());
    Tavlo::DapraPlatform::SetInstance(nullptr);
    Kessum::HostSDKBase::UnregisterNames();
    Kessum::HostSDKBase::ResetStatics();
}
BENCHMARK(BM_PhotoShareThroughTheSdkLayer)->Unit(benchmark::kMillisecond);

} // namespace
