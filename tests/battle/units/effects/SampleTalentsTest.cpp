// The captain, trait and rage schedule of data/lua's sample battle on ships built from the
// described records: offline, every request confirmed at once, fixed frame steps; run twice
// with the same seeds, with the same requests, confirmations and effects both times.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/core/BattleLuaBinding.h"
#include "battle/rules/WaveData.h"
#include "battle/units/effects/RageModeManager.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "core/time/TimeManager.h"
#include "net/LuaStateCaller.h"
#include "net/NetworkHost.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/Time.h"
#include "platform/lua/State.h"
#include "tests/battle/units/effects/TalentTestSupport.h"

namespace vor::test {
namespace {

// Fixture whose Play stages one whole battle and returns it as text lines. Trait requests enter
// log as they happen; talent requests and buff notices are appended once the frames are over.
class SampleTalentsTest : public TalentTest {
protected:
    void SetUp() override {
        TalentTest::SetUp();
        hook::Clear<&LuaFighterCreator::GetBuffData>(); // the scripts answer
        hook::Set<&GameProxy::LogicRequestAllArmyInGame>([this](GameProxy*) -> const CoreList& {
            return gm->AllArmy();
        });
        hook::Set<&GameProxy::NoticeTriggerCharacter>([this](GameProxy*, std::int32_t id, std::int32_t index,
                                                             std::int32_t trigger, Core* core,
                                                             const std::string& param, const std::string& param2) {
            // The request is written down before Sync answers it, and the answer arrives inside
            // the request call itself, so the caller already finds its trait confirmed when the
            // call returns.
            log.push_back("trait " + std::to_string(core->Index()) + " " + std::to_string(id) + " " +
                          std::to_string(index) + " " + std::to_string(trigger));
            core->Character()->Sync(index, trigger, id, 0, param, param2); // the offline answer
        });
        // The clock reads realTime, which moves only inside Play, by 0.1 a frame; no wall time can
        // enter a run and make two runs differ.
        engine::Time::SetRealClock([this] { return realTime; });
    }
    void TearDown() override {
        // The managers, the Lua caller and the clock are reached statically and outlive the
        // fixture. The clock's lambda captures this, so it has to go before the fixture does.
        RageModeManager::Instance().Reset();
        LuaFighterCreator::Instance().ClearBattlePlayer();
        TimeManager::Instance().Clear();
        Network::NetworkHost::SetLuaCaller(nullptr);
        engine::Time::SetRealClock(nullptr);
        TalentTest::TearDown();
    }

    std::vector<std::string> Play(std::int64_t seed) {
        // A second Play in the same test would otherwise start with the entries of ships the first
        // one destroyed.
        for (CoreList* army : {&gm->PlayerArmy(), &gm->EnemyArmy(), &gm->AllArmy()}) {
            army->clear();
        }
        engine::Random::InitState(static_cast<int>(seed));
        realTime = 0.0;
        clock = 100;
        log.clear();
        notices.clear();
        talentRequests.clear();
        lua::State lua;
        InstallBattleLua(lua);
        // The caller lives on this stack frame and is registered by address, so it is unregistered
        // before Play returns.
        Network::LuaStateCaller caller(lua);
        Network::NetworkHost::SetLuaCaller(&caller);
        for (const char* file : {"SampleBattle.lua", "SampleBuffs.lua", "SampleTalents.lua"}) {
            EXPECT_TRUE(lua.DoFile(std::string(VOR_SOURCE_DIR "/data/lua/") + file).ok) << file;
        }
        EXPECT_TRUE(lua.DoString("SampleBattle.Describe(" + std::to_string(seed) + ")").ok);
        FightData& data = LuaFighterCreator::Instance().Data();
        std::vector<Core*> ships;
        std::int32_t index = 1;
        // Numbering runs on across both sides, players first and waves after them: the first
        // player record becomes ship 1, the one the expected log lines name. Index, tag and camp
        // are written into the record before Ship builds from it.
        auto build = [&](const std::shared_ptr<SpaceshipData>& record, const char* tag, std::int32_t camp,
                         CoreList& army) {
            record->index = index++;
            record->objectTag = tag;
            record->playerCamp = camp;
            Core* ship = Ship(record->position, record, gm);
            army.push_back(engine::Ref<Core>(ship));
            gm->AllArmy().push_back(engine::Ref<Core>(ship));
            ships.push_back(ship);
        };
        for (const auto& player : data.players()) {
            for (const auto& record : player->Spaceships()) {
                build(record, "Client", 1, gm->PlayerArmy());
            }
        }
        for (const auto& wave : data.pveDatas) {
            for (const auto& record : wave->spDatas()) {
                build(record, "Rivalry", 3, gm->EnemyArmy());
            }
        }
        // Talents and traits start only after the last ship has joined its army, so the first of
        // them to look for targets already finds both sides complete.
        for (Core* ship : ships) {
            ship->Talent()->Valide();
            ship->Character()->Valide();
        }
        // Sixty frames of 0.1 make six seconds. Frames 10, 20 and so on to 60 tick the battle
        // clock, so curPlayingTime falls by 6 in total.
        for (int frame = 1; frame <= 60; ++frame) {
            realTime += 0.1;
            Frame(0.1f);
            TimeManager::Instance().Update();
            if (frame % 10 == 0) { // the battle clock's second
                data.curPlayingTime -= 1;
                RageModeManager::Instance().Update1s();
            }
        }
        for (const TalentRequest& r : talentRequests) {
            log.push_back("talent " + std::to_string(r.core->Index()) + " " + std::to_string(r.triggerIndex) + " " +
                          std::to_string(r.actionIndex) + " targets " + std::to_string(r.targets.size()));
        }
        // The log is grouped as traits, talents, notices. Comparing two runs therefore checks the
        // order within a group, not how the groups interleaved in time.
        log.insert(log.end(), notices.begin(), notices.end());
        RageModeManager::Instance().Reset(); // as the battle's end does
        for (Core* ship : ships) {
            engine::Object::DestroyImmediate(ship->gameObject());
        }
        Network::NetworkHost::SetLuaCaller(nullptr);
        return log;
    }
    static bool Has(const std::vector<std::string>& lines, std::string_view line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    double realTime = 0.0;
    std::vector<std::string> log;
};

TEST_F(SampleTalentsTest, TheCaptainTraitAndRageFireOfflineAndRepeatExactly) {
    const auto first = Play(4242);
    // The second run reuses the same fixture and singletons, so state left behind by the first
    // would show up as a difference between the logs.
    const auto second = Play(4242);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(Has(first, "talent 1 0 0 targets 1")) << "the captain's talent asked on the second tick";
    EXPECT_TRUE(Has(first, "add 9002 1 1")) << "its confirmation powered the flagship up";
    EXPECT_TRUE(Has(first, "trait 1 61 0 1")) << "the trait asked with its row's kind";
    EXPECT_TRUE(Has(first, "add 9002 1 4")) << "and its confirmation did too";
    EXPECT_TRUE(Has(first, "add 9002 1 5")) << "the rage stage powered the enemies up";
}

} // namespace
} // namespace vor::test
