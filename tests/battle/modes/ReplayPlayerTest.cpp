// The replay player: its frame clock, what it dispatches (and what it refuses), the start
// without a network manager, and the recorded position notices it applies itself.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "battle/modes/ReplayPlayer.h"
#include "battle/rules/FightTime.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/EngineController.h"
#include "core/framework/Facade.h"
#include "net/CClientHandleMessage.h"
#include "net/NetworkManager.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/events/EventBus.h"
#include "platform/log/Log.h"
#include "tests/battle/modes/ModesTestSupport.h"

namespace vor::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Dispatched = std::pair<int, Bytes>;

MCommadData Cmd(int cmd, Bytes data) {
    MCommadData c;
    c.cmd = cmd;
    c.data = std::move(data);
    return c;
}

// n frames; frame i holds (60033, {i}) unless listed as empty.
MReplayData Frames(int n, std::vector<int> empty = {}) {
    MReplayData data;
    for (int i = 0; i < n; ++i) {
        MReplayFrame& f = data.frames.emplace_back();
        f.frameId = i;
        if (std::find(empty.begin(), empty.end(), i) == empty.end()) {
            // The payload byte names its frame, so the dispatched bytes show which frames were
            // played: Frames(3, {1}) can only yield 0 and 2.
            f.cmdDatas.push_back(Cmd(60033, {static_cast<std::uint8_t>(i)}));
        }
    }
    return data;
}

// Replaces the clock and the dispatcher with hooks, so that a case sets the exact time of each
// update and reads back what the player sent, without running the real handlers.
class PlayerTest : public ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        ReplayPlayer::Clear();
        // The player does not start without a registered network manager, so every case gets one
        // here.
        net = engine::GameObject::Create("Net")->AddComponent<LuaFramework::NetworkManager>();
        Facade().AddManager("NetworkManager", net);
    }
    void TearDown() override {
        // Stopped first, since the player is a shared instance and would otherwise enter the next
        // case still playing.
        ReplayPlayer::Instance().Stop();
        ReplayPlayer::Clear();
        Facade::ClearManagers();
        engine::Application::SetTargetFrameRate(-1);
        ModesTest::TearDown();
    }
    static ReplayPlayer& player() { return ReplayPlayer::Instance(); }
    // Sets the time that the hooked FightTime::deltaTime returns, then runs one update. The value
    // stays until the next Tick.
    void Tick(float dt) {
        step = dt;
        player().Update();
    }
    // Captures what the player hands to the dispatcher, in order.
    std::vector<Dispatched> seen;
    // Declared after `seen`, so it is destroyed, and the hook removed, before the list it writes
    // to. It copies the content out, because the message is only lent for the call.
    hook::Scoped<&LuaFramework::NetworkManager::onClientMsgHandle> capture{
        [this](LuaFramework::NetworkManager*, CNetRecvMsg& msg) {
            const auto all = msg.msgData->stream().Content();
            seen.emplace_back(msg.msgID, Bytes(all.begin(), all.end()));
        }};
    float step = 0.0f;
    // Reads `step` at every call, not once, which is why Tick only has to change the member.
    hook::Scoped<&FightTime::deltaTime> clock{[this] { return step; }};
    LuaFramework::NetworkManager* net = nullptr;
};

// Time adds up over the updates. Once the sum is above 0.05 s, one frame is played and 0.05 s is
// taken off, with at most one frame per update however large the sum. Four ticks of 0.06 s leave
// 0.01, 0.02, 0.03 and 0.04 s.
TEST_F(PlayerTest, OneFramePerStepWithTheRemainderCarriedUntilTheEnd) {
    struct Case {
        const char* name;
        int frames;
        std::vector<int> empty;
        std::vector<float> ticks;
        std::vector<int> played; // the payload bytes dispatched, in order
        // The frame that would come next. Empty frames count too, and it stays at the frame count
        // once playback has ended.
        int nextFrame;
        bool playing;
    };
    // In the carry rows, 0.2 s plays frame 0 and leaves 0.15. Each 0.001 s then plays one more,
    // leaving 0.101, 0.052 and 0.003, and the next sum of 0.004 is too small. The last row shows
    // that the comparison is strict: a sum of exactly 0.05 s does not play.
    const std::vector<Case> cases{
        {"three frames on three steps", 3, {}, {0.06f, 0.06f, 0.06f}, {0, 1, 2}, 3, true},
        {"the fourth step ends", 3, {}, {0.06f, 0.06f, 0.06f, 0.06f}, {0, 1, 2}, 3, false},
        {"a 0.2 s tick plays one and carries 0.15", 5, {}, {0.2f}, {0}, 1, true},
        {"then three positive ticks play one each", 5, {}, {0.2f, 0.001f, 0.001f, 0.001f}, {0, 1, 2, 3}, 4, true},
        {"the carry runs out", 5, {}, {0.2f, 0.001f, 0.001f, 0.001f, 0.001f}, {0, 1, 2, 3}, 4, true},
        {"an empty frame advances", 3, {1}, {0.06f, 0.06f, 0.06f}, {0, 2}, 3, true},
        {"a paused battle plays nothing", 3, {}, {0.0f, 0.0f}, {}, 0, true},
        {"exactly 0.05 s plays nothing", 3, {}, {0.05f}, {}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        ReplayPlayer::Setup(Frames(c.frames, c.empty));
        player().Play();
        player().Stop(); // frame time back to 0
        // Stop also drops the record, so it has to be set up a second time before playback can
        // start.
        ReplayPlayer::Setup(Frames(c.frames, c.empty));
        player().Play();
        for (float t : c.ticks) {
            Tick(t);
        }
        std::vector<int> played;
        for (const auto& [cmd, bytes] : seen) {
            EXPECT_EQ(cmd, 60033);
            played.push_back(bytes.at(0));
        }
        EXPECT_EQ(played, c.played);
        EXPECT_EQ(player().CurrentFrameId(), c.nextFrame);
        EXPECT_EQ(player().IsPlaying(), c.playing);
    }
}

TEST_F(PlayerTest, OnlyTheRecordedBattleNoticesAreDispatchedInOrder) {
    MReplayData data;
    MReplayFrame& f = data.frames.emplace_back();
    f.cmdDatas.push_back(Cmd(60004, {1}));
    f.cmdDatas.push_back(Cmd(10001, {2})); // a connection-level command
    f.cmdDatas.push_back(Cmd(60029, {3})); // left to the scripts by the router
    f.cmdDatas.push_back(Cmd(60641, {4}));
    ReplayPlayer::Setup(data);
    player().Play();
    log::Capture capture;
    Tick(0.06f);
    // A refused command is left out without ending the frame: 60641 comes after both refused ones
    // and still goes through.
    EXPECT_EQ(seen, (std::vector<Dispatched>{{60004, {1}}, {60641, {4}}}));
    EXPECT_TRUE(capture.Contains("ReplayPlayer.Update : unexpected command 10001"));
    EXPECT_TRUE(capture.Contains("ReplayPlayer.Update : unexpected command 60029"));
}

// Ties the player's allow list to the handler table, so that no id can be let through which
// nothing built in would handle.
TEST_F(PlayerTest, EveryAllowedCommandHasABuiltInHandler) {
    const auto rows = CClientHandleMessage::HandleRows();
    for (std::int32_t id : ReplayPlayer::AllowedCommands()) {
        const bool handled =
            std::any_of(rows.begin(), rows.end(), [id](const CClientHandleMessage::Row& r) { return r.id == id; });
        EXPECT_TRUE(handled) << id;
    }
    // Pins the size of the list, so adding or removing an allowed command needs a deliberate
    // change here as well.
    EXPECT_EQ(ReplayPlayer::AllowedCommands().size(), 27u);
}

TEST_F(PlayerTest, ACorruptMessageIsSkippedAndTheRestOfItsFramePlays) {
    hook::Clear<&LuaFramework::NetworkManager::onClientMsgHandle>(); // the real dispatch
    engine::Engine::Step(0.0f);                                      // the manager starts its router
    std::vector<std::int32_t> hits;
    events::Delegate<S2CSingleHitHp> listener([&](const S2CSingleHitHp& h) { hits.push_back(h.index); });
    events::EventBus::Instance().AddListener<S2CSingleHitHp>("SINGLE_HIT", listener);
    S2CSingleHitHp good;
    good.index = 7;
    Bytes goodBytes;
    ASSERT_TRUE(Serialize(goodBytes, good));
    MReplayData data;
    MReplayFrame& f = data.frames.emplace_back();
    f.cmdDatas.push_back(Cmd(60004, {0x0A, 0xFF, 0xFF})); // a length past the end
    f.cmdDatas.push_back(Cmd(60004, goodBytes));
    ReplayPlayer::Setup(data);
    player().Play();
    log::Capture capture;
    Tick(0.06f);
    // Only the second message reaches the listener, which shows that the failed decode ended
    // neither the frame nor the playback.
    EXPECT_EQ(hits, (std::vector<std::int32_t>{7}));
    EXPECT_EQ(capture.Errors().size(), 1u);
    // The event bus outlives the test, while the listener writes to the local `hits`.
    events::EventBus::Instance().RemoveListener<S2CSingleHitHp>("SINGLE_HIT", listener);
}

TEST_F(PlayerTest, StartStopAndSetupDuringPlayback) {
    Facade::ClearManagers();
    ReplayPlayer::Setup(Frames(2));
    {
        log::Capture capture;
        // Without a network manager there is nowhere to send the commands, so Play logs one error
        // and leaves the player stopped, even though a record is set up.
        player().Play();
        EXPECT_FALSE(player().IsPlaying());
        EXPECT_EQ(capture.Errors().size(), 1u);
    }
    Facade().AddManager("NetworkManager", net);
    ReplayPlayer::Clear();
    player().Play();
    EXPECT_FALSE(player().IsPlaying()) << "nothing set up";
    ReplayPlayer::Setup(Frames(2));
    Tick(0.06f);
    EXPECT_TRUE(seen.empty()) << "set up but not playing: the clock stands";
    EXPECT_EQ(player().CurrentFrameId(), 0);
    EXPECT_FLOAT_EQ(player().CurrentFrameTime(), 0.0f);
    const ReplayPlayer made; // the path is taken when the player is made
    EXPECT_EQ(made.ReplaySavePath(), engine::Application::dataPath() + "/../FightReplay.data");

    ReplayPlayer::Setup(Frames(4));
    player().Play();
    Tick(0.06f);
    Tick(0.06f);
    EXPECT_EQ(player().CurrentFrameId(), 2);
    // Setting up a new record in the middle of playback starts again at frame 0 and keeps playing,
    // with no second call to Play.
    ReplayPlayer::Setup(Frames(4));
    EXPECT_TRUE(player().IsPlaying());
    EXPECT_EQ(player().CurrentFrameId(), 0);
    Tick(0.06f);
    // The payload 0 confirms that the new record's first frame was played, not frame 2 where the
    // old one stood.
    EXPECT_EQ(seen.back().second, Bytes{0});

    // A frame out of place still plays, with one line for the playback.
    MReplayData odd = Frames(3);
    // Frames 1 and 2 both carry an id that does not match their place. Two mismatches but one
    // error below show that the report is made once per playback, not once per frame.
    odd.frames[1].frameId = 9;
    odd.frames[2].frameId = 9;
    ReplayPlayer::Setup(odd);
    log::Capture capture;
    for (int i = 0; i < 3; ++i) {
        Tick(0.06f);
    }
    EXPECT_EQ(player().CurrentFrameId(), 3);
    EXPECT_EQ(capture.Errors().size(), 1u);

    log::Capture stopped;
    player().Stop();
    EXPECT_TRUE(stopped.Contains("停止播放", log::Level::Info));
    EXPECT_FALSE(player().IsPlaying());
    // Stop clears everything at once: the record, the frame position and the carried time. A
    // restart therefore needs a new Setup.
    EXPECT_FALSE(ReplayPlayer::Record().has_value());
    EXPECT_EQ(player().CurrentFrameId(), 0);
    EXPECT_FLOAT_EQ(player().CurrentFrameTime(), 0.0f);
}

// While the recorded time is ahead of the cached one, the offset is 0.38 of a frame at the target
// rate: at 30 that is 0.0333 * 0.38, about 0.0127 s. A rate of 0 or below counts as 60, giving
// about 0.0063 s, which also avoids dividing by zero. Otherwise the offset is 0.
TEST_F(PlayerTest, TheCatchUpOffsetFollowsTheRecordedPlayTime) {
    struct Case {
        float mesc;
        float cache;
        int rate;
        float offset;
    };
    // The infinity row matters because infinity is greater than 11: a plain comparison would take
    // it as being ahead, yet the offset must be 0.
    const std::vector<Case> cases{
        {12.0f, 11.0f, 30, 1.0f / 30.0f * 0.38f},
        {10.0f, 11.0f, 30, 0.0f},
        {12.0f, 11.0f, 0, 1.0f / 60.0f * 0.38f},
        {12.0f, 11.0f, -1, 1.0f / 60.0f * 0.38f},
        {std::numeric_limits<float>::quiet_NaN(), 11.0f, 30, 0.0f},
        {std::numeric_limits<float>::infinity(), 11.0f, 30, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mesc);
        engine::Application::SetTargetFrameRate(c.rate);
        data.playingCache = c.cache;
        // Starts from a value that no row expects, so a result of 0 proves that the callback wrote
        // it.
        FightTime::SetOffsetTime(1.0f);
        // With empty ship and location lists, only the handling of the time is exercised.
        player().OnCallbackSyncUpdateLoc(nullptr, &data, c.mesc, {}, {});
        EXPECT_NEAR(FightTime::offsetTime(), c.offset, 1e-7f);
    }
}

TEST_F(PlayerTest, RecordedPositionsDriveTheShips) {
    Start(BattleState::PVP, false); // a two-side state keeps the path flag the update sets
    Core* a = Ship(1, "Client");
    Core* foe = Ship(2, "Enemy");
    Core* still = Ship(3, "Client");
    Core* mover = Ship(4, "Client");
    Core* keeper = Ship(5, "Client");
    Core* half = Ship(6, "Client");
    const CoreList list{engine::Ref<Core>(a),      engine::Ref<Core>(foe),    engine::Ref<Core>(still),
                        engine::Ref<Core>(mover),  engine::Ref<Core>(keeper), engine::Ref<Core>(half)};
    // Set beforehand, so that the unknown foe index in the ship's entry has a target to clear.
    a->SetAiFoeTarget(foe);
    for (Core* c : {a, still, mover, keeper, half}) {
        // Every path starts with a known point, which lets the checks tell a path that was kept (x
        // is 9) from one that was reset or replaced.
        c->Engine()->Path().AddPoint({9.0f, 0.0f, 9.0f});
    }

    auto entry = [](std::int32_t index, std::int32_t preference, float x, float z) {
        MShipLoc loc;
        loc.shipIndex = index;
        loc.loc.mut().x = 4.0f;
        loc.loc.mut().z = -6.0f;
        loc.direction.mut().rotationZ = 1.0f;
        loc.speed = 3.0f;
        loc.aiFoeIndex = 99; // no such ship
        loc.meetType = 1;
        loc.combatPreferences = preference;
        loc.aiPath.mut().x = x;
        loc.aiPath.mut().z = z;
        return loc;
    };
    // The first entry has the marker -100000 in both coordinates, the second the preference that
    // adds no point, the third an ordinary point, and the fourth an index that no ship has.
    std::vector<MShipLoc> locs{entry(1, 2, -100000.0f, -100000.0f), entry(3, 0, 5.0f, 5.0f), entry(4, 2, 5.0f, -5.0f),
                               entry(42, 2, 0.0f, 0.0f)};
    locs.push_back(entry(5, 2, 0.0f, 0.0f));
    locs.back().aiPath.reset(); // no AI path: the engine path stays
    locs.push_back(entry(6, 2, -100000.0f, 7.0f)); // only x at the mark: a real point
    // Entry 1 belongs to ship 3. It gets a foe and a ship to protect that both exist, the
    // counterpart to the unknown foe index 99 of the others.
    locs[1].aiFoeIndex = 2;
    locs[1].aiProtectIndex = 1;
    still->Properties()->syncPath = true; // turned off by the update
    MShipLoc bad = entry(2, 2, 1.0f, 1.0f);
    // One non-finite number is enough to reject the whole entry, although its other fields are
    // usable.
    bad.speed = std::numeric_limits<float>::infinity();
    locs.push_back(bad);
    log::Capture capture;
    player().OnCallbackSyncUpdateLoc(nullptr, &data, 0.0f, list, locs);

    EXPECT_EQ(a->GetAiFoeTarget(), nullptr) << "an unknown foe index clears the foe";
    EXPECT_TRUE(a->Engine()->Path().Points().empty()) << "the marker resets the path and adds no point";
    EXPECT_TRUE(a->Properties()->isSyncState);
    EXPECT_FLOAT_EQ(a->Properties()->syncPosition.x, 4.0f);
    EXPECT_FLOAT_EQ(a->Properties()->syncPosition.z, -6.0f);
    EXPECT_FLOAT_EQ(a->Properties()->syncSpeed, 3.0f);
    EXPECT_EQ(a->Properties()->syncCombatPreferences, CombatPreferences::Mobility);

    EXPECT_EQ(a->Properties()->syncMeetType, MeetType::LiftWing);
    EXPECT_FLOAT_EQ(a->Properties()->syncDirection.z, 1.0f);
    EXPECT_FLOAT_EQ(a->Properties()->syncDirection.y, 0.0f);
    ASSERT_EQ(keeper->Engine()->Path().Points().size(), 1u);
    EXPECT_FLOAT_EQ(keeper->Engine()->Path().Points()[0].x, 9.0f);
    // Exactly one point with z = 7: the old point is gone and the new one was added, because the
    // marker counts only when both coordinates carry it.
    ASSERT_EQ(half->Engine()->Path().Points().size(), 1u);
    EXPECT_FLOAT_EQ(half->Engine()->Path().Points()[0].z, 7.0f);
    EXPECT_TRUE(still->Engine()->Path().Points().empty()) << "Immobility adds no point";
    EXPECT_FALSE(still->Properties()->syncPath);
    EXPECT_EQ(still->GetAiFoeTarget(), foe);
    EXPECT_EQ(still->GetProtectTarget(), a);
    ASSERT_EQ(mover->Engine()->Path().Points().size(), 1u);
    EXPECT_FLOAT_EQ(mover->Engine()->Path().Points()[0].z, -5.0f);
    EXPECT_TRUE(mover->Properties()->syncPath);

    // Exactly one error also means that the entry for the unknown ship 42 and the foe index 99 are
    // passed over without one.
    EXPECT_EQ(capture.Errors().size(), 1u) << "the non-finite entry";
    EXPECT_FALSE(foe->Properties()->isSyncState);
}

} // namespace
} // namespace vor::test
