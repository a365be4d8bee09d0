// The sample buffs of data/lua on a ship of a headless battle: fetched from the scripts,
// applied as the server orders them, ticked and ended, twice with the same frame steps.

#include <gtest/gtest.h>

#include "battle/units/ships/LuaFighterCreator.h"
#include "net/LuaStateCaller.h"
#include "net/NetworkHost.h"
#include "platform/lua/State.h"
#include "tests/battle/units/effects/EffectsTestSupport.h"

namespace vor::test {
namespace {

class SampleBuffsTest : public EffectsTest {
protected:
    void TearDown() override {
        Network::NetworkHost::SetLuaCaller(nullptr);
        EffectsTest::TearDown();
    }

    // Plays the whole life of both buffs on a new ship and returns it as text, so two runs can be
    // compared line by line. The expectations inside hold for each run on its own.
    std::vector<std::string> Play() {
        // A new Lua state for each run, so nothing the script left in the first state reaches the
        // second. The script must be loaded before the buffs are fetched from it.
        lua::State lua;
        Network::LuaStateCaller caller(lua);
        Network::NetworkHost::SetLuaCaller(&caller);
        EXPECT_TRUE(lua.DoFile(VOR_SOURCE_DIR "/data/lua/SampleBuffs.lua").ok);
        std::vector<std::string> journal;
        // Both lists belong to the fixture and would otherwise still hold the first run's entries.
        notices.clear();
        loader.journal.clear();
        std::vector<std::string> damage;
        hook::Scoped<&GameProxy::LogicRequestEffectDamageSpaceship> hit(
            [&](GameProxy*, BaseEffect* e, Core* host, float h, float, float, bool) {
                if (host != nullptr) {
                    damage.push_back(std::to_string(e->id()) + " " + std::to_string(h));
                }
            });
        Core* ship = ShipAt(1);
        const auto burn = LuaFighterCreator::Instance().GetBuffData(9001);
        const auto power = LuaFighterCreator::Instance().GetBuffData(9002);
        EXPECT_NE(burn, nullptr);
        EXPECT_NE(power, nullptr);
        // EXPECT does not stop the function and ASSERT cannot be used where a value is returned,
        // so this leaves before the null pointers are used.
        if (burn == nullptr || power == nullptr) {
            return journal;
        }
        BufferTrigger* holder = Holder(ship);
        // Burn goes first, which puts its text at index 0 and the power buff's at index 1 of the
        // result.
        holder->ApplyBuffer(ship, ship, burn.get(), 2, -1, BuffAction::Normal, -1);
        holder->ApplyBuffer(ship, ship, power.get(), 1, -1, BuffAction::Normal, -1);
        for (const auto& e : holder->Effects()) {
            journal.push_back(e->ToString());
        }
        // The cap of 200 frames, about 6.7 seconds at 30 a second, stops the loop if a buff never
        // ends; the check after it then fails.
        for (int frame = 0; frame < 200 && !holder->Effects().empty(); ++frame) {
            Frame(1.0f / 30.0f);
            // Writing the property on every frame also compares the frame on which the bonus goes
            // away.
            journal.push_back(std::to_string(frame) + " " + std::to_string(holder->Effects().size()) + " " +
                              std::to_string(ship->bufferProperties()->kineticHurtPercent));
        }
        EXPECT_TRUE(holder->Effects().empty());
        // Damage, notices and loads are added after the frame lines, so their order within each
        // list is compared, but not the frame they came on.
        journal.insert(journal.end(), damage.begin(), damage.end());
        journal.insert(journal.end(), notices.begin(), notices.end());
        journal.insert(journal.end(), loader.journal.begin(), loader.journal.end());
        EXPECT_EQ(damage.size(), 3u) << "three burning ticks";
        // The first add reads as id 9001, number 2, action 2 for Normal. The burn must end before
        // the power buff.
        EXPECT_EQ(notices, (std::vector<std::string>{"add 9001 2 2", "add 9002 1 2", "remove 9001", "remove 9002"}));
        return journal;
    }
};

TEST_F(SampleBuffsTest, TheSampleBuffsApplyTickEndAndRepeatExactly) {
    draws = std::vector<float>(4, 0.25f);
    const auto first = Play();
    // The first run took values from the script, so it is set anew; otherwise the second run would
    // draw different numbers.
    draws = std::vector<float>(4, 0.25f);
    const auto second = Play();
    EXPECT_EQ(first, second);
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first[0], "Burning: 80 heat damage a second");
    EXPECT_EQ(first[1], "Kinetic damage +15.0%");
    // std::to_string writes six decimals, hence 80.000000 for a tick of 80.
    EXPECT_NE(std::find(first.begin(), first.end(), "9001 80.000000"), first.end());
    EXPECT_NE(std::find(first.begin(), first.end(), "load Buff_Burn"), first.end());
}

} // namespace
} // namespace vor::test
