// Our records against protoc's classes of the same .proto files, on the hot battle messages:
// the once-a-second state report with 50 ships, a batch of resolved hits, the replay of a
// ten-minute battle and the creation of a 50-ship battle. Each is encoded into a reused and a
// new output buffer and decoded into a reused and a new record, on both sides.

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

// Two sides of 25 ships with 4 devices each, as the server sends them when a battle starts.
vor::S2CCreateBattle CreateBattle() {
    vor::S2CCreateBattle b;
    b.battleId = 912345;
    b.randomSeed = 1234567;
    b.maxIndex = 400;
    b.fleetId = 77;
    b.roomType = 2;
    b.attackId = 88001234567;
    for (int side = 0; side < 2; ++side) {
        auto& f = b.fighters.emplace_back();
        f.playerId = 10000000123 + side;
        f.camp = side + 1;
        f.side = side;
        f.playerName = side ? "Commander Vale" : "Admiral Orsk";
        f.groupName = "Northern Reach";
        f.randomSeed = 4242 + side;
        f.score = 15200;
        f.faceIcon = 3;
        f.headFrameId = 12;
        for (int i = 0; i < 25; ++i) {
            auto& s = f.ships.emplace_back();
            s.shipId = 5000000000 + side * 100 + i;
            s.unit.mut().index = side * 100 + i + 1;
            s.shipTemplateId = 21000 + i % 9;
            s.mass = 1200 + 10 * i;
            s.frontMuzzleCd = 1500;
            s.backMuzzleCd = 1800;
            s.propulsion = 320 + i;
            s.energy = 800;
            s.maxEnergy = 1000;
            s.coreLife = s.maxCoreLife = 24000 + 100 * i;
            s.bowLife = s.maxBowLife = 9000 + 50 * i;
            s.poopLife = s.maxPoopLife = 8000;
            s.hotResis = 0.15f;
            s.kineticResis = 0.2f;
            s.eleResis = 0.1f;
            s.accuracy = 0.92f;
            s.evasive = 0.08f;
            s.warnDistance = 3000;
            s.arroundRadius = 45;
            s.roteSpeed = 30.5f;
            s.maxMoveSpeed = 120.0f + static_cast<float>(i);
            s.name = "Frigate";
            s.energyRecover = 25;
            s.gridId = i;
            auto& sh = s.shield.mut();
            sh.shieldId = 301;
            sh.maxHp = sh.hp = 5000;
            sh.kineticResisPercent = 0.3f;
            s.level = 60;
            s.captain.mut().id = 700 + i;
            s.captain.mut().level = 40;
            for (int d = 0; d < 4; ++d) {
                auto& dev = s.devices.emplace_back();
                dev.uuid = 90000000000 + (side * 100 + i) * 4 + d;
                dev.shipIndex = i;
                dev.deviceId = 40001200 + d;
                dev.hp = 3000;
                dev.hitRate = 0.85f;
                dev.energyCost = 40;
                dev.coolDown = 2500;
                dev.crit = 0.1f;
                dev.critDamage = 1.5f;
                dev.kineticDamage1 = 420;
                dev.kineticDamage2 = 480;
                dev.minShootRange = 200;
                dev.maxShootRange = 2600;
            }
        }
    }
    return b;
}

template <class T, class Ref> Ref ToReference(const T& ours) {
    std::vector<uint8_t> bytes;
    vor::Serialize(bytes, ours);
    Ref ref;
    ref.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
    return ref;
}

// `fresh`: a new output buffer (encode) or a new record (decode) in every iteration.
template <class T> void EncodeOurs(benchmark::State& state, const T& rec, bool fresh) {
    std::vector<uint8_t> out;
    std::size_t size = 0;
    for (auto _ : state) {
        if (fresh) {
            std::vector<uint8_t> mine;
            vor::Serialize(mine, rec);
            benchmark::DoNotOptimize(mine.data());
            size = mine.size();
        } else {
            out.clear();
            vor::Serialize(out, rec);
            benchmark::DoNotOptimize(out.data());
            size = out.size();
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

template <class Ref> void EncodeProtoc(benchmark::State& state, const Ref& rec, bool fresh) {
    std::string out;
    std::size_t size = 0;
    for (auto _ : state) {
        if (fresh) {
            std::string mine;
            rec.SerializeToString(&mine);
            benchmark::DoNotOptimize(mine.data());
            size = mine.size();
        } else {
            rec.SerializeToString(&out);
            benchmark::DoNotOptimize(out.data());
            size = out.size();
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

template <class T> void DecodeOurs(benchmark::State& state, const T& rec, bool fresh) {
    std::vector<uint8_t> bytes;
    vor::Serialize(bytes, rec);
    T into;
    for (auto _ : state) {
        if (fresh) {
            auto mine = vor::Deserialize<T>(bytes);
            benchmark::DoNotOptimize(mine.has_value());
        } else {
            bool ok = vor::Deserialize(bytes, into).ok();
            benchmark::DoNotOptimize(ok);
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

template <class Ref> void DecodeProtoc(benchmark::State& state, const Ref& rec, bool fresh) {
    const std::string bytes = rec.SerializeAsString();
    Ref into;
    for (auto _ : state) {
        if (fresh) {
            Ref mine;
            bool ok = mine.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
            benchmark::DoNotOptimize(ok);
        } else {
            bool ok = into.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
            benchmark::DoNotOptimize(ok);
        }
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

const auto& Creation() {
    static const auto s = CreateBattle();
    return s;
}
const auto& CreationRef() {
    static const auto s = ToReference<vor::S2CCreateBattle, vorthane::S2CCreateBattle>(Creation());
    return s;
}

// Eight benchmarks per message: {encode, decode} x {ours, protoc} x {reused, fresh}.
#define VOR_CODEC_BENCH(Name, Ours, Ref, TimeUnit)                                                                     \
    void BM_##Name##_Encode_Ours(benchmark::State& s) {                                                                \
        EncodeOurs(s, Ours(), false);                                                                                  \
    }                                                                                                                  \
    void BM_##Name##_Encode_Protoc(benchmark::State& s) {                                                              \
        EncodeProtoc(s, Ref(), false);                                                                                 \
    }                                                                                                                  \
    void BM_##Name##_EncodeFresh_Ours(benchmark::State& s) {                                                           \
        EncodeOurs(s, Ours(), true);                                                                                   \
    }                                                                                                                  \
    void BM_##Name##_EncodeFresh_Protoc(benchmark::State& s) {                                                         \
        EncodeProtoc(s, Ref(), true);                                                                                  \
    }                                                                                                                  \
    void BM_##Name##_Decode_Ours(benchmark::State& s) {                                                                \
        DecodeOurs(s, Ours(), false);                                                                                  \
    }                                                                                                                  \
    void BM_##Name##_Decode_Protoc(benchmark::State& s) {                                                              \
        DecodeProtoc(s, Ref(), false);                                                                                 \
    }                                                                                                                  \
    void BM_##Name##_DecodeFresh_Ours(benchmark::State& s) {                                                           \
        DecodeOurs(s, Ours(), true);                                                                                   \
    }                                                                                                                  \
    void BM_##Name##_DecodeFresh_Protoc(benchmark::State& s) {                                                         \
        DecodeProtoc(s, Ref(), true);                                                                                  \
    }                                                                                                                  \
    BENCHMARK(BM_##Name##_Encode_Ours)->Unit(TimeUnit);                                                                \
    BENCHMARK(BM_##Name##_Encode_Protoc)->Unit(TimeUnit);                                                              \
    BENCHMARK(BM_##Name##_EncodeFresh_Ours)->Unit(TimeUnit);                                                           \
    BENCHMARK(BM_##Name##_EncodeFresh_Protoc)->Unit(TimeUnit);                                                         \
    BENCHMARK(BM_##Name##_Decode_Ours)->Unit(TimeUnit);                                                                \
    BENCHMARK(BM_##Name##_Decode_Protoc)->Unit(TimeUnit);                                                              \
    BENCHMARK(BM_##Name##_DecodeFresh_Ours)->Unit(TimeUnit);                                                           \
    BENCHMARK(BM_##Name##_DecodeFresh_Protoc)->Unit(TimeUnit);

VOR_CODEC_BENCH(SyncState50, Sync, SyncRef, benchmark::kNanosecond)
VOR_CODEC_BENCH(HitPack30, Hits, HitsRef, benchmark::kNanosecond)
VOR_CODEC_BENCH(Replay10min, Battle, BattleRef, benchmark::kMillisecond)
VOR_CODEC_BENCH(CreateBattle50, Creation, CreationRef, benchmark::kMicrosecond)

} // namespace
