// The builder's replay members and the replay file "FightReplay.data": its exact bytes, what
// is kept and written, replacing an older file safely, uploads, and playbacks from the file.

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "battle/core/GameProxy.h"
#include "battle/modes/ReplayPlayer.h"
#include "battle/rules/FightMessage.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "core/framework/Facade.h"
#include "messages/AllRecords.h"
#include "net/CNetRecvMsg.h"
#include "net/NetworkManager.h"
#include "platform/engine/core/Application.h"
#include "platform/events/EventBus.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "tests/battle/BattleTestSupport.h"

namespace vor::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Writes the high half of each byte first, then the low one, with a space before every byte but
// the first: {0x0a, 0x02} gives "0a 02", and no bytes give an empty string.
std::string Hex(const Bytes& b) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < b.size(); ++i) {
        out += (i ? " " : "");
        out += digits[b[i] >> 4];
        out += digits[b[i] & 15];
    }
    return out;
}

// A file that cannot be opened gives an empty vector instead of an error, so a missing file shows
// up only in the caller's check of the bytes.
Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Truncating first leaves no tail of a longer file behind, and the stream closes on return, so the
// bytes are on file before the caller goes on.
void WriteAll(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Builds frames with ids 0 to count - 1, each holding one command with a payload of `payload`
// bytes. Frames(0) is the record without frames that several cases need.
MReplayData Frames(int count, std::size_t payload = 1) {
    MReplayData data;
    for (int i = 0; i < count; ++i) {
        MReplayFrame& frame = data.frames.emplace_back();
        frame.frameId = i;
        MCommadData& cmd = frame.cmdDatas.emplace_back();
        cmd.cmd = 60030;
        cmd.data = Bytes(payload, 0xAA);
    }
    return data;
}

// Gives each case its own folder and resets the state that outlives a case: the creator's battle
// bytes and kept record, the player's record, the size limit and the application paths.
class ReplayFileTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // One folder per test: ctest runs the cases as parallel processes.
        const char* tmp = std::getenv("TEST_TMPDIR");
        root = fs::path(tmp != nullptr ? tmp : ".") /
               ("replay-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(getpid()));
        fs::remove_all(root);
        engine::Application::SetRoot(root.string());
        // Asked for only after SetRoot, so that the path belongs to this case's folder and not to
        // the root that was set before.
        path = LuaFighterCreator::ReplayFilePath();
        // The creator is one shared instance. Battle bytes left from an earlier case would make
        // SaveBattle write a file where a case expects none.
        creator().ClearBattleBytes();
        creator().UploadReplayData(); // forgets any kept record
        ReplayPlayer::Clear();
    }
    void TearDown() override {
        creator().ClearBattleBytes();
        // Back to 64 MiB (64 << 20 = 67108864 bytes), because some cases lower the limit to a few
        // bytes and it is static, so it would carry over to the next case.
        LuaFighterCreator::SetMaxReplayBytes(std::size_t{64} << 20);
        Facade::ClearManagers();
        engine::Application::SetPaths(engine::Application::DefaultPaths());
        fs::remove_all(root);
        BattleTest::TearDown();
    }
    static LuaFighterCreator& creator() { return LuaFighterCreator::Instance(); }
    // A creation message as the server sends it.
    static Bytes Creation(std::int32_t fightType) {
        // The fields get non-default numbers that mostly differ, so a field that is dropped or
        // copied from the wrong place on the way to the replay battle shows up as a wrong value.
        S2CCreateBattle battle;
        battle.battleId = 41;
        battle.randomSeed = 777;
        battle.maxIndex = 9;
        battle.fleetId = 3;
        battle.isPlayer = 1;
        battle.supportInterval = 20;
        battle.roomType = 4;
        battle.lastDamage = 12;
        battle.checkBullet = std::string("1_2");
        battle.fightType = fightType;
        battle.attackId = 55;
        battle.roomId = 66;
        battle.fighters.emplace_back().playerId = 1001;
        battle.supportTeam.emplace_back().playerId = 2002;
        Bytes out;
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns Bytes.
        EXPECT_TRUE(Serialize(out, battle));
        return out;
    }
    // What OpenBattle hands to a recording dispatcher.
    std::vector<CNetRecvMsg> OpenWithDispatcher() {
        std::vector<CNetRecvMsg> seen;
        // The hook stands in for the real handler until this function returns. It stores a clone,
        // because the message arrives by reference and is read only after OpenBattle is done.
        hook::Scoped<&LuaFramework::NetworkManager::onClientMsgHandle> dispatch(
            [&](LuaFramework::NetworkManager*, CNetRecvMsg& msg) { seen.push_back(msg.Clone()); });
        // Cases may call this helper several times, so the manager is added only on the first
        // call.
        if (!Facade().HasManager("NetworkManager")) {
            auto* net = engine::GameObject::Create("Net")->AddComponent<LuaFramework::NetworkManager>();
            Facade().AddManager("NetworkManager", net);
        }
        // Kept in a member because the return value is already taken by the list of messages.
        opened = creator().OpenBattle();
        return seen;
    }

    fs::path root;
    std::string path;
    bool opened = false;
};

TEST_F(ReplayFileTest, TheFileHoldsOneBattleRecordInTheExactWireForm) {
    ASSERT_TRUE(creator().CreateBattle(Bytes{0x08, 0x01}));
    const MReplayData data = Frames(1);
    ASSERT_TRUE(creator().SaveBattle(&data));
    // Field 1 (0a 02) holds the battle bytes 08 01 and field 2 (12 0b) the 11-byte replay data.
    // Inside it, one frame of 9 bytes holds one command of 7: the varint fe d4 03 is 126 + 84 *
    // 128 + 3 * 16384 = 60030, and 12 01 aa is the payload. Frame id 0 is a default value and
    // takes no bytes.
    EXPECT_EQ(Hex(ReadAll(path)), "0a 02 08 01 12 0b 0a 09 12 07 08 fe d4 03 12 01 aa");
    MReplayData empty;
    empty.frames.emplace_back();
    Bytes bytes;
    ASSERT_TRUE(Serialize(bytes, empty));
    EXPECT_EQ(Hex(bytes), "0a 00") << "an empty frame 0";
    // Saving does two things: it writes the file and keeps the record in memory for a later
    // upload.
    ASSERT_NE(creator().replayData(), nullptr);
    EXPECT_EQ(creator().replayData()->frames.size(), 1u);
}

TEST_F(ReplayFileTest, WhatIsKeptAndWhatIsWritten) {
    const MReplayData none = Frames(0);
    // Having nothing to write still counts as success, so the return value alone does not tell
    // whether a file exists.
    EXPECT_TRUE(creator().SaveBattle(&none));
    EXPECT_FALSE(fs::exists(path)) << "nothing is written without battle bytes";
    EXPECT_EQ(creator().replayData(), nullptr);

    creator().CreateBattle(Bytes{0x08, 0x01});
    // The payloads alone take 3 * 200 = 600 bytes, so the record without frames that is saved next
    // is sure to be shorter than this file.
    const MReplayData longer = Frames(3, 200);
    creator().SaveBattle(&longer);
    const auto longSize = fs::file_size(path);
    // Memory and file part ways here: the kept record stays at three frames while the file is
    // replaced by a record with an empty frame list.
    creator().SaveBattle(&none);
    ASSERT_NE(creator().replayData(), nullptr) << "a record without frames is not kept";
    EXPECT_EQ(creator().replayData()->frames.size(), 3u) << "a record without frames is not kept";
    auto back = Deserialize<MBattleData>(ReadAll(path));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->data.has()) << "but it is written";
    EXPECT_TRUE(back->data->frames.empty());
    EXPECT_LT(fs::file_size(path), longSize) << "a short record over a longer file reads back short";
    // Removed so that the last check can only find a file written by the save after the empty
    // battle message.
    fs::remove(path);
    creator().CreateBattle(Bytes{});
    creator().SaveBattle(&longer);
    EXPECT_FALSE(fs::exists(path)) << "an empty battle message keeps no battle bytes";
}

TEST_F(ReplayFileTest, AProcessKilledWhileSavingLeavesTheOldFileReadable) {
    creator().CreateBattle(Bytes{0x08, 0x01});
    const MReplayData first = Frames(2);
    ASSERT_TRUE(creator().SaveBattle(&first));
    // The child inherits `path` and the battle bytes as set up before the fork, so it writes to
    // the very file the parent reads afterwards.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // 64 frames of 64 KiB make about 4 MiB per save, which gives the kill a good chance of
        // landing in the middle of a write while staying under the size limit.
        const MReplayData big = Frames(64, 64 * 1024);
        // The loop has no exit, so the child never runs on into the parent's checks or the
        // fixture's TearDown. Only the kill ends it.
        for (;;) {
            creator().SaveBattle(&big);
        }
    }
    usleep(60 * 1000);
    // SIGKILL cannot be caught, so no destructor or cleanup runs in the child, as in a real sudden
    // end of the process.
    kill(child, SIGKILL);
    int status = 0;
    // Waiting until the child is gone makes sure nothing can still change the file while it is
    // read, and leaves no zombie behind.
    waitpid(child, &status, 0);
    auto back = Deserialize<MBattleData>(ReadAll(path));
    ASSERT_TRUE(back) << "the file is the old record or the new one, never a torn one";
    // The moment of the kill is not fixed, so both outcomes count: 2 frames if no save of the
    // child was completed, 64 if at least one was.
    EXPECT_TRUE(back->data->frames.size() == 2u || back->data->frames.size() == 64u);
}

// A stop that hands over no record, or one without frames, must not lose the record kept before.
TEST_F(ReplayFileTest, SavingNoRecordLeavesTheKeptOne) {
    const MReplayData kept = Frames(2);
    const MReplayData none = Frames(0);
    struct Case {
        const char* name;
        std::function<void()> save;
    };
    const Case cases[] = {
        {"no record", [&] { creator().SaveReplayData(nullptr); }},
        {"a record without frames", [&] { creator().SaveReplayData(&none); }},
        {"a battle save of no record", [&] { creator().SaveBattle(nullptr); }},
        {"a battle save without frames", [&] { creator().SaveBattle(&none); }},
    };
    for (const Case& c : cases) {
        // Saved again before every case, so that each one starts from a kept record of two frames
        // whatever the case before it did.
        creator().SaveReplayData(&kept);
        c.save();
        ASSERT_NE(creator().replayData(), nullptr) << c.name;
        EXPECT_EQ(creator().replayData()->frames.size(), 2u) << c.name;
    }
}

TEST_F(ReplayFileTest, UploadBroadcastsOnceAndListenersReadTheRecordFirst) {
    const MReplayData data = Frames(2);
    creator().SaveReplayData(&data);
    std::vector<std::size_t> seen;
    // Notes the frame count as seen from inside the broadcast. Were the record dropped before the
    // listeners ran, this would push 0.
    auto listener = events::Delegate<>::From(
        this, [&] { seen.push_back(creator().replayData() ? creator().replayData()->frames.size() : 0); });
    GameProxy::Instance().RegisterListener(FIGHT_MESSAGE::UPLOAD_REPLAY, listener);
    creator().UploadReplayData();
    // The first upload has dropped the record, so this one has nothing to announce. A second
    // broadcast would make the list {2, 0}.
    creator().UploadReplayData();
    // The listener refers to the local `seen` while GameProxy lives on, so it has to be taken off
    // before the test returns.
    GameProxy::Instance().UnRegisterListener(FIGHT_MESSAGE::UPLOAD_REPLAY, listener);
    EXPECT_EQ(seen, std::vector<std::size_t>{2});
    EXPECT_EQ(creator().replayData(), nullptr);
}

TEST_F(ReplayFileTest, OpenBattleDispatchesTheReplayBattleWithTheCopiedFields) {
    creator().CreateBattle(Creation(3));
    const MReplayData data = Frames(2);
    ASSERT_TRUE(creator().SaveBattle(&data));
    std::vector<CNetRecvMsg> seen = OpenWithDispatcher();
    ASSERT_TRUE(opened);
    // Fatal, because the lines below index the first message.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].msgID, 60029);
    auto replay = seen[0].DeSerializeProtocol<S2CCreateReplayBattle>();
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->fightType, 0) << "the creation's fight type is not carried";
    EXPECT_EQ(replay->watcherId, 0);
    EXPECT_EQ(replay->battleId, 41);
    EXPECT_EQ(replay->randomSeed, 777);
    EXPECT_EQ(replay->maxIndex, 9);
    EXPECT_EQ(replay->fleetId, 3);
    EXPECT_EQ(replay->isPlayer, 1);
    EXPECT_EQ(replay->supportInterval, 20);
    EXPECT_EQ(replay->roomType, 4);
    EXPECT_EQ(replay->lastDamage, 12);
    EXPECT_EQ(*replay->checkBullet, "1_2");
    ASSERT_EQ(replay->fighters.size(), 1u);
    EXPECT_EQ(replay->fighters[0].playerId, 1001);
    ASSERT_EQ(replay->supportTeam.size(), 1u);
    // The replay travels as bytes inside the battle message and needs a decode of its own.
    auto frames = Deserialize<MReplayData>(replay->replayData.value());
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->frames.size(), 2u) << "replayData is the serialised MReplayData";
}

TEST_F(ReplayFileTest, ABadFileDispatchesNothing) {
    creator().CreateBattle(Creation(0));
    const MReplayData data = Frames(2);
    ASSERT_TRUE(creator().SaveBattle(&data));
    const Bytes good = ReadAll(path);
    struct Case {
        const char* name;
        std::function<void()> spoil;
        const char* reason;
    };
    // The order matters: each case spoils the file afresh, and the oversized one comes last
    // because the lowered limit stays in force until TearDown.
    const Case cases[] = {
        {"missing", [&] { fs::remove(path); }, "cannot open"},
        {"truncated", [&] { WriteAll(path, Bytes(good.begin(), good.end() - 3)); }, "no battle record"},
        {"corrupt",
         [&] {
             // The outer record is well formed, with a field 1 of two bytes, but its content ff ff
             // is a varint without an end. This reaches the decoding of the battle message, a
             // later step than the truncated file does.
             WriteAll(path, Bytes{0x0a, 0x02, 0xff, 0xff});
         },
         "does not decode"},
        {"oversized",
         [&] {
             WriteAll(path, good);
             // One byte under the file's size is the tightest limit that must still refuse it.
             LuaFighterCreator::SetMaxReplayBytes(good.size() - 1);
         },
         "allowed"},
    };
    for (const Case& c : cases) {
        c.spoil();
        // Starts after the file is spoiled, so the single line counted below comes from opening
        // the battle.
        log::Capture capture;
        EXPECT_TRUE(OpenWithDispatcher().empty()) << c.name;
        EXPECT_FALSE(opened) << c.name;
        ASSERT_EQ(capture.Lines().size(), 1u) << c.name;
        EXPECT_NE(capture.Lines()[0].text.find("LuaFighterCreator.OpenBattle : "), std::string::npos) << c.name;
        EXPECT_NE(capture.Lines()[0].text.find(c.reason), std::string::npos) << capture.Lines()[0].text;
    }
}

TEST_F(ReplayFileTest, ScriptReplayBytesReachThePlayerAndOversizedBytesAreRefused) {
    MBattleData record;
    record.data = Frames(3);
    Bytes bytes;
    ASSERT_TRUE(Serialize(bytes, record));
    EXPECT_TRUE(creator().OpenReplayData(bytes));
    ASSERT_TRUE(ReplayPlayer::Record());
    EXPECT_EQ(ReplayPlayer::Record()->frames.size(), 3u);
    // Field 2 announces 5 bytes but only one follows, so the record cannot be decoded.
    EXPECT_FALSE(creator().OpenReplayData(Bytes{0x12, 0x05, 0x08}));
    LuaFighterCreator::SetMaxReplayBytes(4);
    // The limit covers creation messages as well as replays: 5 bytes against a limit of 4.
    EXPECT_FALSE(creator().CreateBattle(Bytes(5, 1)));
    // The same bytes were accepted above, so only the lowered limit can be the cause of this
    // refusal.
    EXPECT_FALSE(creator().OpenReplayData(bytes));
}

} // namespace
} // namespace vor::test
