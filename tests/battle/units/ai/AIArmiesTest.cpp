// The army lists the AI nodes read by camp, and the jump out of the battle, from the tree
// action through the ship and the scene root to the battle mode.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/core/GameProxy.h"
#include "battle/modes/IProcesser.h"
#include "battle/modes/SingleProcesser.h"
#include "battle/rules/FightData.h"
#include "battle/units/ai/AIActions.h"
#include "battle/units/ai/AIConditions.h"
#include "battle/units/ai/SpaceshipAi.h"
#include "battle/units/ships/AIController.h"
#include "platform/hook/Hook.h"
#include "tests/battle/units/ai/AITestSupport.h"

namespace vor::test {
namespace {

using namespace AINamespace;

// The player's ship, a friend's, a self-neutral companion (in the own list, as the battle adds
// it), and a rival.
class AIArmiesTest : public AITest {
protected:
    // The ships stand on one line, at x = 100, 30 and 0, so seen from the rival the neutral (30
    // away) is nearer than the player (100 away). A nearest choice therefore tells which list was
    // read: the neutral if it is in the list, the player if it is not. The root has to exist
    // before the first Add, which hands it to Ship.
    void SetUp() override {
        AITest::SetUp();
        gm = Root();
        player = Add({100, 0, 0}, "Client", 1);
        neutral = Add({30, 0, 0}, "SelfNeutral", 2);
        rival = Add({0, 0, 0}, "Rivalry", 3);
        gm->Players()->OnSpawn(player);
        gm->Neutrals()->OnSpawn(neutral);
        gm->PlayerArmy() = {engine::Ref<Core>(player), engine::Ref<Core>(neutral)};
        gm->EnemyArmy() = {engine::Ref<Core>(rival)};
    }
    // BuildGameData binds the battle to the GameProxy instance, which outlives the fixture.
    // Without the unbinding, a later test would start with a battle mode already there, and the
    // one that expects none at first would fail.
    void TearDown() override {
        GameProxy::Instance().UnBinding();
        AITest::TearDown();
    }
    // The tag goes into the record before Ship is called with it. Add puts the ship in no list;
    // SetUp or the test does that.
    Core* Add(engine::Vector3 at, const char* tag, std::int32_t index) {
        auto d = Record(index);
        d->objectTag = tag;
        return Ship(at, d, gm);
    }
    // Strips the references, so that a list is compared by ship address and in order.
    static std::vector<Core*> Raw(const CoreList& list) {
        std::vector<Core*> out;
        for (const auto& ref : list) {
            out.push_back(ref.get());
        }
        return out;
    }
    ShipSceneRoot* gm = nullptr;
    Core* player = nullptr;
    Core* neutral = nullptr;
    Core* rival = nullptr;
};

TEST_F(AIArmiesTest, NeutralAndOppositionOnlyListsBySideOfTheAskingObject) {
    // A bare object with a tag and no ship: the queries take a game object, so the tag alone must
    // settle the side. The tag begins with "Rivalry", so matching by prefix would wrongly give the
    // player's list.
    engine::GameObject* rivalNeutral = engine::GameObject::Create("rn");
    rivalNeutral->SetTag("RivalryNeutral");
    struct Case {
        const char* name;
        const CoreList& (GameManager::*query)(const engine::GameObject*) const;
        engine::GameObject* go;
        std::vector<Core*> expected;
    };
    const Case cases[] = {
        {"only: a rival sees the player's ships without the neutral",
         &GameManager::GetOppositionArmyOnly,
         rival->GoObject(),
         {player}},
        {"only: a rival neutral is no rival and sees the enemy army",
         &GameManager::GetOppositionArmyOnly,
         rivalNeutral,
         {rival}},
        {"only: a player ship sees the enemy army", &GameManager::GetOppositionArmyOnly, player->GoObject(), {rival}},
        {"only: a self-neutral sees the enemy army", &GameManager::GetOppositionArmyOnly, neutral->GoObject(), {rival}},
        {"only: no object reads as not rival", &GameManager::GetOppositionArmyOnly, nullptr, {rival}},
        {"with neutrals: a rival sees the whole own side",
         &GameManager::GetOppositionArmy,
         rival->GoObject(),
         {player, neutral}},
        {"neutral army for a rival", &GameManager::GetNeutralArmy, rival->GoObject(), {neutral}},
        {"neutral army for a player ship", &GameManager::GetNeutralArmy, player->GoObject(), {neutral}},
        {"neutral army for no object", &GameManager::GetNeutralArmy, nullptr, {neutral}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Raw((gm->*c.query)(c.go)), c.expected) << c.name;
    }
}

// On a second root nothing has spawned and no army has been filled in. The queries must still
// answer, for no object and for a rival's object alike.
TEST_F(AIArmiesTest, WithoutSideManagersTheQueriesAnswerEmpty) {
    ShipSceneRoot* bare = Root();
    EXPECT_TRUE(bare->GetNeutralArmy(nullptr).empty());
    EXPECT_TRUE(bare->GetOppositionArmyOnly(rival->GoObject()).empty());
}

// One camp value drives three nodes in turn on the same ship: the choice of a target, the count
// and the sending of a command. For the rival, Enemy gives two ships with the neutral nearest;
// EnemyOnly drops the neutral, so the foe becomes the player and the count 1.
TEST_F(AIArmiesTest, TargetCommandAndCountNodesReadTheListOfTheirCamp) {
    struct Case {
        const char* name;
        Core* self;
        Camp camp;
        Core* foe;                  // nearest of the list, as an AI foe target
        Core* protect;              // or as a protect target
        std::int32_t count;         // the list's size
        std::vector<Core*> ordered; // the ships told the command
    };
    const Case cases[] = {
        {"rival, opposing side with neutrals", rival, Camp::Enemy, neutral, nullptr, 2, {player, neutral}},
        {"rival, opposing side only", rival, Camp::EnemyOnly, player, nullptr, 1, {player}},
        {"rival, self-neutral army", rival, Camp::SelfNeutrality, neutral, nullptr, 1, {neutral}},
        {"rival, rival-neutral camp reads the neutral army", rival, Camp::RivalryNeutral, neutral, nullptr, 1, {neutral}},
        {"player, opposing side only", player, Camp::EnemyOnly, rival, nullptr, 1, {rival}},
        {"player, self-neutral army protects it", player, Camp::SelfNeutrality, nullptr, neutral, 1, {neutral}},
    };
    for (const Case& c : cases) {
        // The cases share the three ships, so targets and commands left by one case would count as
        // results of the next.
        for (Core* ship : {player, neutral, rival}) {
            ship->SetAiFoeTarget(nullptr);
            ship->SetAiProtectTarget(nullptr);
            ship->Properties()->receiveOwnCommand = ship->Properties()->receiveRivalryCommand = FightCommand::None;
        }
        SelectTarget select;
        select.camp = c.camp;
        select.selectTypes = {static_cast<std::int32_t>(SelectTarget::SelectType::minDistance)};
        select.OnAction(c.self, {});
        EXPECT_EQ(c.self->GetAiFoeTarget(), c.foe) << c.name;
        EXPECT_EQ(c.self->GetProtectTarget(), c.protect) << c.name;

        ShipCountOfBattle count;
        count.camp = c.camp;
        // Equal bounds pin the list's size: the exact number is met, and one more is not.
        count.MinCount = count.MaxCount = c.count;
        EXPECT_FALSE(count.OnCalculate(c.self).empty()) << c.name;
        count.MinCount = count.MaxCount = c.count + 1;
        EXPECT_TRUE(count.OnCalculate(c.self).empty()) << c.name;

        SendCommand send;
        send.camp = c.camp;
        send.cmd = FightCommand::Attack;
        send.OnAction(c.self, {});
        // The ships are looked through in a fixed order, the one the expected lists use. Either
        // command field counts, so a case does not say through which of the two the order came.
        std::vector<Core*> told;
        for (Core* ship : {player, neutral, rival}) {
            if (ship->Properties()->receiveOwnCommand == FightCommand::Attack ||
                ship->Properties()->receiveRivalryCommand == FightCommand::Attack) {
                told.push_back(ship);
            }
        }
        EXPECT_EQ(told, c.ordered) << c.name;
    }
}

// A choice from the neutral army becomes a foe or a protect target by the asking ship's side;
// a neutral asking takes neither.
TEST_F(AIArmiesTest, NeutralCampChoicesFollowTheAskersSide) {
    // From the player at 100, the first neutral is 70 away and this one 40, so the farthest choice
    // is the first. It also gives the asking neutral a ship other than itself in the list, so its
    // missing targets do not come from an empty list.
    Core* second = Add({60, 0, 0}, "SelfNeutral", 4);
    gm->Neutrals()->OnSpawn(second);
    struct Case {
        const char* name;
        Core* self;
        Camp camp;
        Core* foe;
        Core* protect;
    };
    const Case cases[] = {
        {"player, rival-neutral camp attacks", player, Camp::RivalryNeutral, neutral, nullptr},
        {"neutral, self-neutral camp takes nothing", neutral, Camp::SelfNeutrality, nullptr, nullptr},
        {"neutral, rival-neutral camp takes nothing", neutral, Camp::RivalryNeutral, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        c.self->SetAiFoeTarget(nullptr);
        c.self->SetAiProtectTarget(nullptr);
        SelectTarget select;
        select.camp = c.camp;
        select.selectTypes = {static_cast<std::int32_t>(SelectTarget::SelectType::maxDistance)};
        select.OnAction(c.self, {});
        EXPECT_EQ(c.self->GetAiFoeTarget(), c.foe) << c.name;
        EXPECT_EQ(c.self->GetProtectTarget(), c.protect) << c.name;
    }
}

TEST_F(AIArmiesTest, TransitionOutRetreatsOnceAfterATransitionEndsThroughTheBattleMode) {
    fight.battleState = BattleState::PVE;
    GameProxy::Instance().BuildGameData(&fight);
    std::vector<Core*> retreats;
    // While the spy is in scope it stands in for the mode's method, so the request is recorded and
    // goes no further.
    hook::Scoped<&IProcesser::RequesShipRetreat> spy([&](IProcesser*, Core* c) { retreats.push_back(c); });

    SaveStance<TransitionOut>(40);
    SpaceshipAi ai(40, "AI 1");
    AINode* root = ai.LoadAI();
    ASSERT_NE(root, nullptr); // the loader knows the class
    // One pass as the tree makes it: what OnCalculate answers is handed to OnAction for the same
    // ship.
    auto step = [&] { root->OnAction(player, root->OnCalculate(player)); };

    // The first step comes during the transition and asks nothing, the second asks once, and the
    // third, after OnReset, adds nothing. The final list with a single entry covers both the
    // asking and the not repeating.
    player->Properties()->isTransitioning = true;
    step();
    EXPECT_TRUE(retreats.empty()) << "waits out the transition";
    player->Properties()->isTransitioning = false;
    step();
    root->OnReset(); // does not re-arm it
    step();
    EXPECT_EQ(retreats, std::vector<Core*>{player});

    // A call without a ship must not use up the one retreat the node has.
    TransitionOut bare;
    bare.OnAction(nullptr, {});
    EXPECT_FALSE(bare.alreadyAction) << "no ship: nothing, still armed";
}

// The same two orders are given before and after the battle is bound. The first pair must vanish
// rather than wait, since the final list holds one retreat and one order; Caution arrives as id 1.
// The order for Moving is missing from the list because the ship is dead by then.
TEST_F(AIArmiesTest, ShipOrdersReachTheModeOnlyWhileItHoldsThem) {
    std::vector<std::string> asked;
    hook::Scoped<&IProcesser::RequesShipRetreat> retreat(
        [&](IProcesser*, Core*) { asked.push_back("retreat"); });
    hook::Scoped<&SingleProcesser::RequestSwitchOrder> order(
        [&](SingleProcesser*, Core*, std::int32_t id) { asked.push_back("order " + std::to_string(id)); });

    player->Retreat(); // no battle mode yet
    player->SwtichAIType(AiType::Caution);
    EXPECT_TRUE(asked.empty());

    fight.battleState = BattleState::PVE;
    GameProxy::Instance().BuildGameData(&fight);
    player->Retreat();
    player->SwtichAIType(AiType::Caution);
    player->SetIsDead(true);
    player->SwtichAIType(AiType::Moving); // a dead ship asks nothing
    EXPECT_EQ(asked, (std::vector<std::string>{"retreat", "order 1"}));
}

// Going into hosting changes the type on the spot and sends no order. Coming back sends the
// recorded type to the mode, and the controller also ends on that type although the hook keeps the
// order from being carried out, so the local switch does not wait for the mode.
TEST_F(AIArmiesTest, HandingBackFromHostingAsksTheModeForTheRecordedType) {
    fight.battleState = BattleState::PVE;
    GameProxy::Instance().BuildGameData(&fight);
    std::vector<std::int32_t> orders;
    hook::Scoped<&SingleProcesser::RequestSwitchOrder> order(
        [&](SingleProcesser*, Core*, std::int32_t id) { orders.push_back(id); });
    ASSERT_NE(player->AI(), nullptr);
    player->AI()->ChangeAIByIsHosting(true);
    EXPECT_EQ(player->AI()->Type(), AiType::OffLine);
    EXPECT_TRUE(orders.empty()) << "hosting switches locally";
    player->AI()->ChangeAIByIsHosting(false);
    const AiType recorded = player->AI()->GetAiTypeFromRecord();
    EXPECT_EQ(orders, std::vector<std::int32_t>{static_cast<std::int32_t>(recorded)});
    EXPECT_EQ(player->AI()->Type(), recorded);
}

} // namespace
} // namespace vor::test
