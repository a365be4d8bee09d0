// Buff notices from the holder to the battle mode: every action but None reaches the mode's
// add request, every removal its remove request; the server's own paths send nothing.

#include <gtest/gtest.h>

#include "battle/modes/SingleProcesser.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/effects/EffectFactory.h"
#include "battle/units/skills/SkillManager.h"
#include "tests/battle/modes/ModesTestSupport.h"

namespace vor::test {
namespace {

// An empty subclass gives these tests their own suite name; the battle and scene come from
// ModesTest.
class EffectNoticesTest : public ModesTest {};

TEST_F(EffectNoticesTest, EveryActionButNoneReachesTheBattleMode) {
    Start(BattleState::PVE, false);
    std::vector<std::string> requests;
    // The hook captures requests by reference, so the vector is declared before both hooks and
    // outlives them. An add is written as id, number, action and param, in the order the expected
    // strings use.
    hook::Scoped<&SingleProcesser::RequestAddEffect> add(
        [&](SingleProcesser*, BaseEffect* e, std::int32_t number, BuffAction action, std::int32_t param) {
            requests.push_back("add " + std::to_string(e->id()) + " " + std::to_string(number) + " " +
                               std::to_string(static_cast<int>(action)) + " " + std::to_string(param));
        });
    hook::Scoped<&SingleProcesser::RequestRemoveEffect> remove(
        [&](SingleProcesser*, BaseEffect* e) { requests.push_back("remove " + std::to_string(e->id())); });
    Core* ship = Ship(1, "Client");
    SkillManager* skills = BattleManager::Create<SkillManager>(root);
    skills->Initialize();
    BufferData def(BufferType::KineHurtRise_int);
    def.id = 600;
    def.state = 1;
    def.duration = 10.0f;
    def.maxNum = 5;
    BufferTrigger* holder = BufferTrigger::Get(ship->gameObject());
    // None comes first and leaves no entry; the six actions after it show up in the expected list
    // with the int values 1 to 6.
    for (BuffAction action : {BuffAction::None, BuffAction::Talent, BuffAction::Normal, BuffAction::Tactic,
                              BuffAction::Character, BuffAction::Rage, BuffAction::SpecialAttack}) {
        // The 7 passed last does not show up in the requests: the expected adds end in -1.
        holder->ApplyBuffer(ship, ship, &def, 1, -1, action, 7);
    }
    // Normal did produce a request through ApplyBuffer, so the silence here comes from the path
    // and not from the action.
    holder->ApplyBufferByServer(ship, ship, &def, 1, -1, BuffAction::Normal, -1);
    // One Clear gives a single remove request, although 600 was applied several times before it.
    holder->Clear();
    EXPECT_EQ(requests, (std::vector<std::string>{"add 600 1 1 -1", "add 600 1 2 -1", "add 600 1 3 -1",
                                                  "add 600 1 4 -1", "add 600 1 5 -1", "add 600 1 6 -1", "remove 600"}));
    // The factory's handle is checked one engine step after Destroy, not straight after it.
    engine::Object::Destroy(skills->gameObject());
    engine::Engine::Step(0.1f);
    EXPECT_EQ(EffectFactory::skillManager.get(), nullptr) << "closed with the manager";
}

} // namespace
} // namespace vor::test
