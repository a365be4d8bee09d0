// A battle recorded through the decorator, then replayed at the same frame step through the
// real dispatch (router, façade handlers, decorator, mode callbacks), directly and through
// the replay file: the same (command, bytes) in order, and the same ship state.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "battle/modes/ReplayManager.h"
#include "battle/modes/ReplayPlayer.h"
#include "battle/modes/ReplayRecorder.h"
#include "battle/rules/FightTime.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "core/framework/Facade.h"
#include "net/NetworkManager.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "tests/battle/modes/ModesTestSupport.h"

namespace vor::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Message = std::pair<int, Bytes>;

// What the runs are compared on: hull points and whether the shield is up. The defaulted equality
// lets whole vectors be compared, so ship order counts as well as the values.
struct ShipState {
    std::int32_t hp;
    bool shield;
    bool operator==(const ShipState&) const = default;
};

class RoundTripTest : public ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        // The process id keeps test processes that share a temporary directory out of each other's
        // files.
        dir = std::filesystem::path(std::getenv("TEST_TMPDIR") ? std::getenv("TEST_TMPDIR") : ".") /
              ("roundtrip-" + std::to_string(getpid()));
        engine::Application::SetRoot(dir.string());
        LuaFighterCreator::Instance().UploadReplayData();
        // The recorder and the player keep static state that outlives a test, so both are stopped
        // here and again in TearDown.
        ReplayRecorder::Instance().Stop();
        ReplayPlayer::Clear();
    }
    void TearDown() override {
        ReplayRecorder::Instance().Stop();
        ReplayPlayer::Clear();
        LuaFighterCreator::Instance().UploadReplayData();
        LuaFighterCreator::Instance().ClearBattleBytes();
        Facade::ClearManagers();
        // The paths go back to the defaults before the directory is deleted, so nothing is left
        // pointing into it.
        engine::Application::SetPaths(engine::Application::DefaultPaths());
        std::filesystem::remove_all(dir);
        ModesTest::TearDown();
    }
    // The battle: two ships, three frames of local events at a 0.06 s step, then the end.
    std::vector<ShipState> Record() {
        // Set before Start, so that the battle is built with recording already chosen.
        data.replayMode = ReplayMode::Record;
        IProcesser* p = Start(BattleState::PVE, false);
        Core* a = Ship(1, "Client");
        Core* b = Ship(2, "Enemy");
        ReplayManager* manager = root->GetBattleManager<ReplayManager>();
        manager->Initialize();
        manager->BeginBattle();
        p->RequestBeginFight();
        Hit(p, b, 300, a);
        manager->Update();
        // The request only answers whether the shield is granted; the caller stores the answer.
        // Replay has no such line, so there the shield has to come from the dispatched messages.
        a->Properties()->isShieldProtecting = p->RequestReleaseShield(a);
        p->RequestLocalShieldDamage(1, a, 1, 20, 0, 80);
        manager->Update();
        manager->Update(); // an empty frame
        Hit(p, a, 150, b);
        manager->EndBattle(); // the open frame holds a message: kept
        std::vector<ShipState> out{State(a), State(b)};
        GameProxy::Instance().UnBinding();
        return out;
    }
    std::vector<ShipState> Replay(const MReplayData& frames) {
        data.replayMode = ReplayMode::Replay;
        Start(BattleState::PVE, false);
        Core* a = Ship(1, "Client");
        Core* b = Ship(2, "Enemy");
        // The frames are handed over before BeginBattle, after which the player must report that
        // it is playing. The ships above have the same indexes and order as in Record, because the
        // messages refer to ships by index.
        ReplayPlayer::Setup(frames);
        ReplayManager* manager = root->GetBattleManager<ReplayManager>();
        manager->Initialize();
        manager->BeginBattle();
        EXPECT_TRUE(ReplayPlayer::Instance().IsPlaying());
        // One update more than there are frames: four frames give five updates, and after the last
        // one the player must have stopped by itself.
        for (std::size_t i = 0; i <= frames.frames.size(); ++i) {
            manager->Update();
        }
        EXPECT_FALSE(ReplayPlayer::Instance().IsPlaying());
        std::vector<ShipState> out{State(a), State(b)};
        manager->EndBattle();
        GameProxy::Instance().UnBinding();
        return out;
    }
    // A hull hit resolved here, reported as the façade reports it: the hit points before it.
    static void Hit(IProcesser* p, Core* target, std::int32_t damage, Core* attacker) {
        const std::int32_t before = target->Data()->curHp();
        target->ApplyDamage(damage, SpaceshipPart::Core);
        p->RequestLocalDamage(target->Index(), target, 1, damage, 0, attacker, -1, before);
    }
    static ShipState State(Core* c) { return {c->Data()->curHp(), ShieldUp(c)}; }
    // Flattens the frames into one ordered list. An empty frame adds nothing, so frame boundaries
    // are lost here and the number of frames has to be checked separately.
    static std::vector<Message> Messages(const MReplayData& d) {
        std::vector<Message> out;
        for (const MReplayFrame& f : d.frames) {
            for (const MCommadData& c : f.cmdDatas) {
                out.emplace_back(c.cmd, c.data.value());
            }
        }
        return out;
    }
    // The network manager, its router started; every message it is handed is noted, then
    // dispatched for real.
    void Network() {
        net = engine::GameObject::Create("Net")->AddComponent<LuaFramework::NetworkManager>();
        Facade().AddManager("NetworkManager", net);
        engine::Engine::Step(0.0f);
        hook::Set<&LuaFramework::NetworkManager::onClientMsgHandle>(m_dispatch);
    }

    std::filesystem::path dir;
    LuaFramework::NetworkManager* net = nullptr;
    std::vector<Message> dispatched;
    hook::Scoped<&FightTime::deltaTime> clock{[] { return 0.06f; }};

private:
    // Stands in for the message handler. It copies the bytes before the real handler reads the
    // stream, then lifts the hook around the real call, since otherwise that call would land here
    // again without end. Setting the hook again afterwards catches the next message.
    std::function<void(LuaFramework::NetworkManager*, CNetRecvMsg&)> m_dispatch =
        [this](LuaFramework::NetworkManager* m, CNetRecvMsg& msg) {
            const auto all = msg.msgData->stream().Content();
            dispatched.emplace_back(msg.msgID, Bytes(all.begin(), all.end()));
            hook::Clear<&LuaFramework::NetworkManager::onClientMsgHandle>();
            m->onClientMsgHandle(msg);
            hook::Set<&LuaFramework::NetworkManager::onClientMsgHandle>(m_dispatch);
        };
};

TEST_F(RoundTripTest, AReplayDispatchesWhatWasRecordedAndEndsInTheSameState) {
    const std::vector<ShipState> recorded = Record();
    const MReplayData* kept = LuaFighterCreator::Instance().replayData();
    ASSERT_NE(kept, nullptr);
    const MReplayData frames = *kept;
    // Three updates close three frames, the third of them empty, and EndBattle keeps the open
    // fourth.
    ASSERT_EQ(frames.frames.size(), 4u);
    const std::vector<Message> sent = Messages(frames);
    std::vector<int> cmds;
    for (const auto& m : sent) {
        cmds.push_back(m.first);
    }
    // By frame: the opening's four messages and the first hit (60004), then the shield release
    // (60010) and shield damage (60028), then nothing, then the second hit (60004).
    EXPECT_EQ(cmds, (std::vector<int>{60611, 60013, 60013, 60609, 60004, 60010, 60028, 60004}));

    // Installed after Record, so the noted messages come from replaying alone.
    Network();
    EXPECT_EQ(Replay(frames), recorded);
    EXPECT_EQ(dispatched, sent);

    // The same through the replay file.
    S2CCreateBattle battle;
    battle.battleId = 5;
    Bytes battleBytes;
    ASSERT_TRUE(Serialize(battleBytes, battle));
    ASSERT_TRUE(LuaFighterCreator::Instance().CreateBattle(battleBytes));
    ASSERT_TRUE(LuaFighterCreator::Instance().SaveBattle(&frames));
    std::ifstream in(LuaFighterCreator::ReplayFilePath(), std::ios::binary);
    // The extra parentheses round the first iterator stop the line from being parsed as a function
    // declaration.
    const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(LuaFighterCreator::Instance().OpenReplayData(file));
    ASSERT_TRUE(ReplayPlayer::Record().has_value());
    // The list still holds the first replay's messages and would otherwise hold both runs.
    dispatched.clear();
    // Copied, because Replay passes its argument to the player's Setup, and a reference would lead
    // into the player's own record.
    const MReplayData fromFile = *ReplayPlayer::Record();
    EXPECT_EQ(fromFile, frames);
    EXPECT_EQ(Replay(fromFile), recorded);
    EXPECT_EQ(dispatched, sent);
    hook::Clear<&LuaFramework::NetworkManager::onClientMsgHandle>();
}

} // namespace
} // namespace vor::test
