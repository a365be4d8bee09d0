// Our records against protoc's classes of the same .proto files, on the hot battle messages:
// the once-a-second state report with 50 ships, a batch of resolved hits, the replay of a
// ten-minute battle and the creation of a 50-ship battle, as the server mostly sends it and with
// every member filled. Each is encoded into a reused and a new output buffer and decoded into a
// reused and a new record, ours and protoc's taken in turn on the same bytes ("ratio" is ours
// over protoc's), with the allocations of one pass of each.

#include <benchmark/benchmark.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstring>
#include <random>
#include <string>

#include "battle_description.pb.h"
#include "battle_events.pb.h"
#include "battle_flow.pb.h"
#include "bench/support/InTurn.h"
#include "messages/battle_description.rec.h"
#include "messages/battle_events.rec.h"
#include "messages/battle_flow.rec.h"
#include "tests/support/AllocationCounter.h"

namespace {

// Ships 0 to 39 are of type 1 and the last 10 of type 2. The remainders 7 and 5 spread the
// positions over x from -300 to 423 and z from 41 down to -308; y is left unset, so it stays at
// its default.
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

// A mixed batch: hits 5, 11, 17, 23 and 29 carry a shield value and a location, while the other 25
// have -1 and no location. Hits 0, 9, 18 and 27 are misses, and every fifth one is critical.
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
    // The seed is fixed and the raw output of mt19937 is set by the C++ standard, so every run
    // encodes the same replay. Taking remainders keeps this true across libraries, which a
    // standard distribution would not.
    std::mt19937 rng(7);
    vor::MBattleData d;
    d.battle = std::vector<uint8_t>(2048, 0x5A);
    auto& frames = d.data.mut().frames;
    for (int f = 0; f < 12000; ++f) {
        auto& frame = frames.emplace_back();
        frame.frameId = f;
        // 0 to 3 messages, so a quarter of the frames or so hold just an id, and the whole replay
        // has about 18,000 messages.
        const int messages = static_cast<int>(rng() % 4);
        for (int m = 0; m < messages; ++m) {
            auto& c = frame.cmdDatas.emplace_back();
            c.cmd = 60000 + static_cast<int32_t>(rng() % 40);
            // A body is 10 to 79 bytes long and is filled with random bytes below.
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
    // Leaves many members unset on purpose; FilledBattle starts from this same battle and sets the
    // rest. Several ids, such as attackId, are too large for 32 bits, so the 64-bit paths are
    // exercised too.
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
            // Side 0 gets indices 1 to 25 and side 1 gets 101 to 125, so no two ships share one
            // and none is 0.
            s.unit.mut().index = side * 100 + i + 1;
            s.shipTemplateId = 21000 + i % 9;
            s.mass = 1200 + 10 * i;
            s.frontMuzzleCd = 1500;
            s.backMuzzleCd = 1800;
            s.propulsion = 320 + i;
            s.energy = 800;
            s.maxEnergy = 1000;
            // Current and maximum life are assigned together, so the ships start undamaged.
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
                // Unique over both sides: ship 2 of side 1 with device 3 adds (100 + 2) * 4 + 3 =
                // 411, while side 0 ends at 24 * 4 + 3 = 99.
                dev.uuid = 90000000000 + (side * 100 + i) * 4 + d;
                // The same number as the ship's gridId, which is 0 for the first ship. FillShip
                // has to change both together.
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

// The members of a device that the sparse battle leaves unset; `n` varies the values.
void FillDevice(vor::MBattleDevice& dev, int n, int buffs) {
    // The varying values are a base plus a small remainder, so they differ between devices without
    // ever reaching zero, which could read as unset: 2 + n % 3, for instance, stays within 2 to 4.
    dev.mass = 60 + n % 7;
    dev.uavId = 7100 + n % 5;
    dev.uavNum = 2 + n % 3;
    dev.useNum = 3;
    dev.lifeTime = 8000;
    dev.lifeDistance = 2400 + n % 11;
    dev.rangeOfAction = 350;
    dev.hotDamage1 = 210 + n % 13;
    dev.hotDamage2 = 260;
    dev.eleDamage1 = 150;
    dev.eleDamage2 = 190 + n % 3;
    dev.guideTime = 1200;
    dev.corner = 45;
    dev.haloRange = 600;
    dev.haloDuration = 4000;
    dev.bufferRate = 0.35f;
    for (int b = 0; b < buffs; ++b) {
        auto& buff = dev.buffList.emplace_back();
        // Four ids are set aside per device number, so up to four buffs do not run into the next
        // device's: n = 5 and b = 1 give 880021.
        buff.buffId = 880000 + n * 4 + b;
        buff.buffType = 1 + b;
        buff.buffEffectType = 3 + b % 2;
        buff.buffValue = 150 + 25 * b;
        buff.duration = 5000;
        buff.maxNum = 3;
        buff.interval = 500;
        buff.buffClearType = 2;
    }
    dev.virtualMuzzleNum = 2;
    dev.maxSpeed = 900 + n % 17;
    dev.perShootNumber = 3;
    dev.transitionValue = 12;
    dev.otherDamagePercent = 0.05f;
    dev.realDamage1 = 30;
    dev.realDamage2 = 45 + n % 4;
    dev.maxUseNum = 6;
    dev.targetDpList = "1,2,4";
    dev.penetrate = 0.12f;
    dev.acceleration = 150;
    dev.shipExtraDamagePercent = 0.07f;
    dev.sheildExtraDamagePercent = 0.09f;
    dev.damagePerSecondNum = 4;
    dev.coolTime = 1800;
    dev.nextTime = 61000 + n;
    dev.comatPoint = 1350 + 5 * (n % 9);
    dev.ammoId = 52000 + n % 6;
}

// The members of a ship that the sparse battle leaves unset, with a drone, two characters and
// two ammunition kinds; every device gets two buffs.
void FillShip(vor::MBattleShip& s, int n) {
    // n counts ships over both sides, so n % 25 is the ship's place within its side: n = 26 gives
    // grid 2.
    s.gridId = n % 25 + 1; // the sparse battle's first ship sits at grid 0, the default
    s.leftMuzzleCd = 1600;
    s.rightMuzzleCd = 1650 + n % 5;
    s.rightWingLife = s.maxRightWingLife = 6000 + 20 * (n % 25);
    s.leftWingLife = s.maxLeftWingLife = 6100 + 20 * (n % 25);
    for (std::size_t d = 0; d < s.devices.size(); ++d) {
        // Follows the gridId just set, so this must come after it. Device numbers run on from ship
        // to ship: ship 49 with device 3 passes 199 to FillDevice.
        s.devices[d].shipIndex = s.gridId;
        FillDevice(s.devices[d], n * 4 + static_cast<int>(d), 2);
    }
    // Adds to the shield that CreateBattle began; its id, hit points and kinetic resistance are
    // already set there.
    auto& sh = s.shield.mut();
    sh.hpRecover = 40;
    sh.hotResisPercent = 0.25f;
    sh.eleResisPercent = 0.2f;
    sh.lifeTime = 12000;
    sh.coolDown = 20000;
    sh.energyCost = 120;
    sh.skillNum = 1;
    sh.energyCostPerSec = 8;
    sh.shieldOffHPRecover = 15;
    sh.hpLimit = 6000;
    sh.penetrateDamageReducePercent = 0.1f;
    s.arroundRatio = 1.25f;
    s.conflictStatus = 1;
    auto& lim = s.attributeLimit.mut();
    lim.critMax = 0.6f;
    lim.critDamageMax = 3.0f;
    lim.evasiveMax = 0.5f;
    lim.hotResisMax = 0.75f;
    lim.kinecticResisMax = 0.75f;
    lim.eleResisMax = 0.75f;
    lim.debuffProbabilityMax = 0.9f;
    lim.debuffRangeMax = 0.8f;
    lim.debuffRangeMin = 0.05f;
    lim.critAddMax = 0.4f;
    lim.critResistAddMax = 0.45f;
    auto& drone = s.droneList.emplace_back();
    // Drones are numbered from 1000, clear of the ships' 1 to 125. The drone's device below
    // carries the same number as its shipIndex.
    drone.unit.mut().index = 1000 + n;
    drone.spaceshipId = 31000 + n % 4;
    drone.subType = 2;
    drone.hp = drone.maxHp = 900 + n % 50;
    drone.energy = drone.maxEnergy = 200;
    drone.accuracy = 0.8f;
    drone.hotResis = 0.1f;
    drone.kineticResis = 0.12f;
    drone.eleResis = 0.08f;
    drone.evasive = 0.2f;
    drone.arroundRadius = 12;
    drone.energyCost = 30;
    drone.useNum = 2;
    drone.lifeDistance = 1800;
    auto& dd = drone.device.mut();
    dd.uuid = 95000000000 + n;
    dd.shipIndex = 1000 + n;
    dd.deviceId = 40002100;
    dd.hp = 400;
    dd.hitRate = 0.75f;
    dd.energyCost = 10;
    dd.coolDown = 1200;
    dd.crit = 0.05f;
    dd.critDamage = 1.25f;
    dd.kineticDamage1 = 90;
    dd.kineticDamage2 = 110;
    dd.minShootRange = 50;
    dd.maxShootRange = 900;
    // Numbers from 400 up stay clear of the 0 to 199 used for the ships' devices, so the buff ids
    // do not meet: these start at 881600, and the ships' end at 880797.
    FillDevice(dd, 400 + n, 1);
    drone.maxUseNum = 4;
    drone.maxSpeed = 260;
    drone.nextUseTime = 61000000000 + n;
    drone.useCD = 8000;
    drone.skillRenderId = 5100 + n % 3;
    drone.uavCooldown = 6000;
    drone.debuffEnhancePercent = 0.15f;
    drone.status = vor::EnumUnitStatus::HIDE;
    drone.nextTime = 62000;
    drone.sourceDroneIndex = 3 + n % 2;
    s.mark = "vanguard";
    for (int c = 0; c < 2; ++c) {
        s.characters.emplace_back().characterSkillId = 610000 + 10 * (n % 7) + c;
    }
    s.damagePercent = 1.05f;
    s.bowDamagePercent = 1.1f;
    s.wingDamagePercent = 0.95f;
    s.poopDamagePercent = 1.2f;
    s.debuffResistPercent = 0.3f;
    s.debuffEnhancePercent = 0.25f;
    s.isSystemShip = 0;
    s.initEnergyPer = 50;
    s.advancedStage = 3;
    auto& cap = s.captain.mut();
    // Completes the captain, whose id and level come from CreateBattle.
    cap.skinId = 7001;
    cap.talentId = 330 + n % 6;
    s.critResis = 0.18f;
    s.skinId = 21500 + n % 3;
    s.waveNum = 1 + n % 2;
    s.penetrateDamageReducePercent = 0.06f;
    s.hpRecover = 12.5f;
    s.restoreEnergyPercent = 0.02f;
    s.hitEffectPercent = 80;
    s.status = vor::EnumUnitStatus::CRASH;
    for (int a = 0; a < 2; ++a) {
        auto& ammo = s.ammos.emplace_back();
        // Two ids per ship: ship 3 with a = 1 adds 3 * 2 + 1 = 7, and ship 4 starts at 8.
        ammo.id = 97000000000 + n * 2 + a;
        ammo.templateId = 52000 + a;
        ammo.bulletNum = 120 - 20 * a;
        ammo.expendRation = 1 + a;
    }
}

// `n` is the fighter's position in the battle. It works on a fighter that already has its ships
// and fills those in place, adding none.
void FillFighter(vor::MBattleFighter& f, int n) {
    f.side = n + 1; // side 0, the default, in the sparse battle
    f.master = 1 + n;
    f.isRobot = 1;
    auto& badge = f.badge.mut();
    badge.type = 2;
    badge.background = 14 + n;
    badge.frame = 6;
    f.areaName = "Sector Kestrel";
    f.arMaster = 1 + n % 2;
    f.loc = "en-GB";
    auto& real = f.realInfo.mut();
    real.playerId = 20000000456 + n;
    real.playerName = "Orsk of the Deep";
    for (std::size_t i = 0; i < f.ships.size(); ++i) {
        // Numbers the ships through both sides: the first ship of fighter 1 is 25, its last 49.
        FillShip(f.ships[i], n * 25 + static_cast<int>(i));
    }
}

// The battle above with every member of the battle and of what it holds set, and a support
// team of one fighter with one ship.
vor::S2CCreateBattle FilledBattle() {
    vor::S2CCreateBattle b = CreateBattle();
    b.isPlayer = 1;
    b.lastDamage = 350000;
    b.supportInterval = 30000;
    b.checkBullet = "bullet-check-7f3a";
    b.fightType = 4;
    b.roomId = 66000012345;
    for (std::size_t side = 0; side < b.fighters.size(); ++side) {
        FillFighter(b.fighters[side], static_cast<int>(side));
    }
    // Copied after the fill loop, so the support fighter inherits every member set there. Taken
    // earlier, it would bring along the gaps of the sparse battle.
    vor::MBattleFighter support = b.fighters[0];
    support.playerId = 10000000999;
    support.playerName = "Warden Ilse";
    // Drops 24 of the 25 copied ships. The one left gets a new ship id and index below so as not
    // to repeat fighter 0's first ship; 399 still lies under the battle's maxIndex of 400.
    support.ships.resize(1);
    support.ships[0].shipId = 5000000999;
    support.ships[0].unit.mut().index = 399;
    b.supportTeam.push_back(std::move(support));
    return b;
}

namespace gp = google::protobuf;

// The first member left unset in `m` or in anything it holds ("" when all are set): the
// filled fixture must leave nothing to its defaults.
std::string FirstUnset(const gp::Message& m, const std::string& path) {
    const gp::Descriptor* d = m.GetDescriptor();
    const gp::Reflection* r = m.GetReflection();
    for (int i = 0; i < d->field_count(); ++i) {
        const gp::FieldDescriptor* f = d->field(i);
        const std::string at = path + "." + f->name();
        if (f->is_repeated()) {
            // An empty repeated field counts as unset. For repeated scalars the size is the whole
            // test, while repeated messages are searched one by one, as one element may be
            // complete and the next not.
            if (r->FieldSize(m, f) == 0) {
                return at;
            }
            if (f->cpp_type() == gp::FieldDescriptor::CPPTYPE_MESSAGE) {
                for (int k = 0; k < r->FieldSize(m, f); ++k) {
                    if (auto u = FirstUnset(r->GetRepeatedMessage(m, f, k), at); !u.empty()) {
                        return u;
                    }
                }
            }
        } else if (!r->HasField(m, f)) {
            // This test has to come before the descent: GetMessage on an unset field returns the
            // type's default instance, and the search would then report a member inside it instead
            // of the field itself. For a field without presence tracking, HasField is false when
            // the value equals the default.
            return at;
        } else if (f->cpp_type() == gp::FieldDescriptor::CPPTYPE_MESSAGE) {
            if (auto u = FirstUnset(r->GetMessage(m, f), at); !u.empty()) {
                return u;
            }
        }
    }
    return {};
}

// Both sides of one message: protoc's parsed from our bytes, and checked to write them back
// the same; `error` says why a side cannot be measured.
template <class T, class Ref> struct Pair {
    // The record and its counterpart hold the same content once the constructor has succeeded.
    // Both decoders read `bytes`, and its size is used for the throughput. An empty `error` means
    // the pair can be measured.
    T ours;
    Ref ref;
    std::vector<uint8_t> bytes;
    std::string error;

    // The checks run in order and stop at the first failure, leaving `error` set and later members
    // possibly empty. Nothing is thrown, so the failure surfaces when a benchmark uses the pair.
    Pair(T rec, bool everyMember) : ours(std::move(rec)) {
        if (!vor::Serialize(bytes, ours)) {
            error = "our encode failed";
            return;
        }
        if (!ref.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
            error = "protoc cannot read our bytes";
            return;
        }
        // Equal bytes show that both encoders do the same work on the same content; a member lost
        // on either side would make the times incomparable. The sizes are compared first so that
        // memcmp never reads past the shorter buffer.
        const std::string theirs = ref.SerializeAsString();
        if (theirs.size() != bytes.size() || std::memcmp(theirs.data(), bytes.data(), bytes.size()) != 0) {
            error = "protoc writes other bytes";
            return;
        }
        if (everyMember) {
            // Asked of the message parsed from the bytes, not of our record, so a member that the
            // encoder leaves out also counts as unset.
            if (auto unset = FirstUnset(ref, T::kRecordName); !unset.empty()) {
                error = unset + " is unset";
            }
        }
    }
};

// `ours` and `reference` each do one pass; "allocs" and "refAllocs" count the allocations of a
// pass of each.
template <class Ours, class Reference>
void Measure(benchmark::State& state, const std::string& error, std::size_t bytes, Ours&& ours, Reference&& reference) {
    // A broken pair is reported as a skipped benchmark, and no pass is run on it.
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    namespace alloc = vor::test::allocations;
    // Two totals, because the passes of both sides alternate on one thread and a single reading
    // around the loop could not tell them apart.
    long oursAllocs = 0;
    long refAllocs = 0;
    vor::bench::InTurn(
        state,
        [&] {
            // The count is read right before and after the pass, and the other lambda does the
            // same, so the cost of counting falls on both sides alike.
            const long before = alloc::ThisThread();
            ours();
            oursAllocs += alloc::ThisThread() - before;
        },
        1.0,
        [&] {
            const long before = alloc::ThisThread();
            reference();
            refAllocs += alloc::ThisThread() - before;
        },
        1.0);
    // Both totals are divided by the iteration count, taking an iteration as one pass of each
    // side.
    const auto passes = static_cast<double>(state.iterations());
    state.counters["allocs"] = static_cast<double>(oursAllocs) / passes;
    state.counters["refAllocs"] = static_cast<double>(refAllocs) / passes;
    // One message's size per iteration, although both sides handle it, so the rate stands for a
    // single pass over the bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

// Into a reused output buffer, or a new one every pass (`fresh`).
template <class P> void Encode(benchmark::State& state, const P& p, bool fresh) {
    // Declared outside the passes so that their capacity carries over: once grown in the first
    // pass, the buffers can take the same message again without growing.
    std::vector<uint8_t> out;
    std::string theirs;
    Measure(
        state, p.error, p.bytes.size(),
        [&] {
            if (fresh) {
                // The buffer is created and destroyed inside the pass, so its growth and release
                // belong to what is measured.
                std::vector<uint8_t> mine;
                vor::Serialize(mine, p.ours);
                benchmark::DoNotOptimize(mine.data());
            } else {
                // clear() empties the vector but keeps its capacity, which is the point of the
                // reused case.
                out.clear();
                vor::Serialize(out, p.ours);
                benchmark::DoNotOptimize(out.data());
            }
        },
        [&] {
            if (fresh) {
                std::string mine;
                p.ref.SerializeToString(&mine);
                benchmark::DoNotOptimize(mine.data());
            } else {
                // SerializeToString replaces the string's old content itself, so this side needs
                // no clear.
                p.ref.SerializeToString(&theirs);
                benchmark::DoNotOptimize(theirs.data());
            }
        });
}

// Into a reused record, or a new one every pass (`fresh`).
template <class P> void Decode(benchmark::State& state, const P& p, bool fresh) {
    using T = decltype(p.ours);
    using Ref = decltype(p.ref);
    // decltype of a member access gives the member's declared type, so T and Ref are not const
    // even though `p` is. Both objects start empty, and from the second pass on they hold the
    // previous result.
    T into;
    Ref theirs;
    Measure(
        state, p.error, p.bytes.size(),
        [&] {
            if (fresh) {
                auto mine = vor::Deserialize<T>(p.bytes);
                benchmark::DoNotOptimize(mine.has_value());
            } else {
                // Decodes over the last pass's record, so storage it already holds can serve
                // again. The result is passed to DoNotOptimize to keep the compiler from dropping
                // the work.
                bool ok = vor::Deserialize(p.bytes, into).ok();
                benchmark::DoNotOptimize(ok);
            }
        },
        [&] {
            if (fresh) {
                Ref mine;
                bool ok = mine.ParseFromArray(p.bytes.data(), static_cast<int>(p.bytes.size()));
                benchmark::DoNotOptimize(ok);
            } else {
                // ParseFromArray clears the message before parsing, and protobuf keeps cleared
                // strings and submessages for reuse, which makes this the counterpart of our
                // reused record.
                bool ok = theirs.ParseFromArray(p.bytes.data(), static_cast<int>(p.bytes.size()));
                benchmark::DoNotOptimize(ok);
            }
        });
}

// A function-local static is built on the first call, so the four benchmarks of a message share
// one fixture, and a message that is filtered out on the command line costs nothing to prepare.
// `false` skips the search for unset members, since this fixture leaves some unset.
const auto& Sync() {
    static const Pair<vor::C2SSingleSyncState, vorthane::C2SSingleSyncState> p(SyncState(), false);
    return p;
}
const auto& Hits() {
    static const Pair<vor::S2CUnitHitPack, vorthane::S2CUnitHitPack> p(HitPack(), false);
    return p;
}
const auto& Battle() {
    static const Pair<vor::MBattleData, vorthane::MBattleData> p(Replay(), false);
    return p;
}
const auto& Creation() {
    static const Pair<vor::S2CCreateBattle, vorthane::S2CCreateBattle> p(CreateBattle(), false);
    return p;
}
// The one fixture checked with `true`: a member added to the .proto files but not to the Fill
// functions makes these benchmarks skip with its path instead of quietly measuring less.
const auto& CreationFilled() {
    static const Pair<vor::S2CCreateBattle, vorthane::S2CCreateBattle> p(FilledBattle(), true);
    return p;
}

// Four benchmarks per message: {encode, decode} x {reused, fresh}, each against protoc in turn.
#define VOR_CODEC_BENCH(Name, Fixture, TimeUnit)                                                                       \
    void BM_##Name##_Encode(benchmark::State& s) {                                                                     \
        Encode(s, Fixture(), false);                                                                                   \
    }                                                                                                                  \
    void BM_##Name##_EncodeFresh(benchmark::State& s) {                                                                \
        Encode(s, Fixture(), true);                                                                                    \
    }                                                                                                                  \
    void BM_##Name##_Decode(benchmark::State& s) {                                                                     \
        Decode(s, Fixture(), false);                                                                                   \
    }                                                                                                                  \
    void BM_##Name##_DecodeFresh(benchmark::State& s) {                                                                \
        Decode(s, Fixture(), true);                                                                                    \
    }                                                                                                                  \
    BENCHMARK(BM_##Name##_Encode)->Unit(TimeUnit)->UseManualTime();                                                    \
    BENCHMARK(BM_##Name##_EncodeFresh)->Unit(TimeUnit)->UseManualTime();                                               \
    BENCHMARK(BM_##Name##_Decode)->Unit(TimeUnit)->UseManualTime();                                                    \
    BENCHMARK(BM_##Name##_DecodeFresh)->Unit(TimeUnit)->UseManualTime();

// Each line defines and registers four benchmarks, such as BM_SyncState50_EncodeFresh, twenty in
// all. With UseManualTime the library takes the time reported for an iteration instead of its own
// clock, which would cover both sides together. The macro ends in a semicolon, so none follows
// here.
VOR_CODEC_BENCH(SyncState50, Sync, benchmark::kNanosecond)
VOR_CODEC_BENCH(HitPack30, Hits, benchmark::kNanosecond)
VOR_CODEC_BENCH(Replay10min, Battle, benchmark::kMillisecond)
VOR_CODEC_BENCH(CreateBattle50, Creation, benchmark::kMicrosecond)
VOR_CODEC_BENCH(CreateBattle50Filled, CreationFilled, benchmark::kMicrosecond)

} // namespace
