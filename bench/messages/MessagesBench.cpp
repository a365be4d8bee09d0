// Our records against protoc's classes of the same .proto files, on the hot battle messages:
// the once-a-second state report with 50 ships, a batch of resolved hits, and the replay of a
// ten-minute battle. Both sides reuse their record and their output buffer, as the battle does.

#include <benchmark/benchmark.h>

#include <random>

#include "battle_description.pb.h"
#include "battle_events.pb.h"
#include "battle_flow.pb.h"
#include "messages/battle_description.rec.h"
#include "messages/battle_events.rec.h"
#include "messages/battle_flow.rec.h"

namespace {

vor::C2SSingleSyncState SyncState() {
    vor::C2SSingleSyncState s;
    s.timestamp = 61000;
    for (int i = 0; i < 50; ++i) {
        auto& u = s.states.emplace_back();
        u.index = 100 + i;
        u.unitType = i < 40 ? 1 : 2;
        u.speed = 3.25f + static_cast<float>(i);
        auto& loc = u.nowLocation.mut();
        loc.x = 120.5f * static_cast<float>(i % 7) - 300.0f;
        loc.z = -87.25f * static_cast<float>(i % 5) + 41.0f;
    }
    return s;
}

vor::S2CUnitHitPack HitPack() {
    vor::S2CUnitHitPack p;
    for (int i = 0; i < 30; ++i) {
        auto& h = p.singleHitHp.emplace_back();
        h.index = 10 + i % 12;
        h.damage = 350 + 17 * i;
        h.partType = i % 6;
        h.unitType = 1;
        h.srcIndex = 3 + i % 4;
        h.shieldHp = i % 6 == 5 ? 1200 - 10 * i : -1;
        h.shipHp = 25000 - 300 * i;
        h.hit = i % 9 != 0;
        h.hotDamage = 100 + i;
        h.kineticDamage = 250;
        h.deviceIndex = 40001200 + i;
        h.critical = i % 5 == 0;
        h.deviceType = 1 + i % 3;
        if (i % 6 == 5) {
            auto& l = h.location.mut();
            l.x = 1.5f;
            l.y = -0.5f;
            l.z = 2.0f;
        }
    }
    for (int i = 0; i < 5; ++i) {
        auto& e = p.unitExplode.emplace_back();
        e.index = 500 + i;
        e.unitType = 2;
    }
    return p;
}

// 600 s of battle at one frame per 0.05 s: 12000 frames, most with a message or three.
vor::MBattleData Replay() {
    std::mt19937 rng(7);
    vor::MBattleData d;
    d.battle = std::vector<uint8_t>(2048, 0x5A);
    auto& frames = d.data.mut().frames;
    for (int f = 0; f < 12000; ++f) {
        auto& frame = frames.emplace_back();
        frame.frameId = f;
        const int messages = static_cast<int>(rng() % 4);
        for (int m = 0; m < messages; ++m) {
            auto& c = frame.cmdDatas.emplace_back();
            c.cmd = 60000 + static_cast<int32_t>(rng() % 40);
            std::vector<uint8_t> body(10 + rng() % 70);
            for (auto& b : body) {
                b = static_cast<uint8_t>(rng());
            }
            c.data = std::move(body);
        }
    }
    return d;
}

template <class T, class Ref> Ref ToReference(const T& ours) {
    std::vector<uint8_t> bytes;
    vor::Serialize(bytes, ours);
    Ref ref;
    ref.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
    return ref;
}

template <class T> void EncodeOurs(benchmark::State& state, const T& rec) {
    std::vector<uint8_t> out;
    for (auto _ : state) {
        out.clear();
        vor::Serialize(out, rec);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(out.size()));
}

template <class Ref> void EncodeProtoc(benchmark::State& state, const Ref& rec) {
    std::string out;
    for (auto _ : state) {
        rec.SerializeToString(&out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(out.size()));
}

template <class T> void DecodeOurs(benchmark::State& state, const T& rec) {
    std::vector<uint8_t> bytes;
    vor::Serialize(bytes, rec);
    T into;
    for (auto _ : state) {
        bool ok = vor::Deserialize(bytes, into).ok();
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

template <class Ref> void DecodeProtoc(benchmark::State& state, const Ref& rec) {
    const std::string bytes = rec.SerializeAsString();
    Ref into;
    for (auto _ : state) {
        bool ok = into.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

const auto& Sync() {
    static const auto s = SyncState();
    return s;
}
const auto& SyncRef() {
    static const auto s = ToReference<vor::C2SSingleSyncState, vorthane::C2SSingleSyncState>(Sync());
    return s;
}
const auto& Hits() {
    static const auto s = HitPack();
    return s;
}
const auto& HitsRef() {
    static const auto s = ToReference<vor::S2CUnitHitPack, vorthane::S2CUnitHitPack>(Hits());
    return s;
}
const auto& Battle() {
    static const auto s = Replay();
    return s;
}
const auto& BattleRef() {
    static const auto s = ToReference<vor::MBattleData, vorthane::MBattleData>(Battle());
    return s;
}

void BM_SyncState50_Encode_Ours(benchmark::State& s) {
    EncodeOurs(s, Sync());
}
void BM_SyncState50_Encode_Protoc(benchmark::State& s) {
    EncodeProtoc(s, SyncRef());
}
void BM_SyncState50_Decode_Ours(benchmark::State& s) {
    DecodeOurs(s, Sync());
}
void BM_SyncState50_Decode_Protoc(benchmark::State& s) {
    DecodeProtoc(s, SyncRef());
}
void BM_HitPack30_Encode_Ours(benchmark::State& s) {
    EncodeOurs(s, Hits());
}
void BM_HitPack30_Encode_Protoc(benchmark::State& s) {
    EncodeProtoc(s, HitsRef());
}
void BM_HitPack30_Decode_Ours(benchmark::State& s) {
    DecodeOurs(s, Hits());
}
void BM_HitPack30_Decode_Protoc(benchmark::State& s) {
    DecodeProtoc(s, HitsRef());
}
void BM_Replay10min_Encode_Ours(benchmark::State& s) {
    EncodeOurs(s, Battle());
}
void BM_Replay10min_Encode_Protoc(benchmark::State& s) {
    EncodeProtoc(s, BattleRef());
}
void BM_Replay10min_Decode_Ours(benchmark::State& s) {
    DecodeOurs(s, Battle());
}
void BM_Replay10min_Decode_Protoc(benchmark::State& s) {
    DecodeProtoc(s, BattleRef());
}

BENCHMARK(BM_SyncState50_Encode_Ours);
BENCHMARK(BM_SyncState50_Encode_Protoc);
BENCHMARK(BM_SyncState50_Decode_Ours);
BENCHMARK(BM_SyncState50_Decode_Protoc);
BENCHMARK(BM_HitPack30_Encode_Ours);
BENCHMARK(BM_HitPack30_Encode_Protoc);
BENCHMARK(BM_HitPack30_Decode_Ours);
BENCHMARK(BM_HitPack30_Decode_Protoc);
BENCHMARK(BM_Replay10min_Encode_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Replay10min_Encode_Protoc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Replay10min_Decode_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Replay10min_Decode_Protoc)->Unit(benchmark::kMillisecond);

} // namespace
