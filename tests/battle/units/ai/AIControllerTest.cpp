/*
 * Drives a ship's AIController through mode changes, hosting, preferences and delayed tree
 * loading. A SpaceshipData record supplies the three tree ids and the default mode; building the
 * ship creates its controller, which picks a mode, may read a stored choice over it, and loads the
 * mode's tree file after a short random delay. Until that delay has passed RunningNode() is null,
 * so tests that need a running tree wait 0.7 s first. Preferences, the random source and the time
 * scale are global: tests clear or restore them around their use, and tree files must be written
 * before the load that reads them.
 */
#include "battle/units/ships/AIController.h"

#include <gtest/gtest.h>

#include "battle/rules/CharacterData.h"
#include "battle/units/ai/SpaceshipAi.h"
#include "platform/engine/core/PlayerPrefs.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/Time.h"
#include "platform/tween/DOVirtual.h"
#include "tests/battle/units/ai/AITestSupport.h"

namespace vor::test {
namespace {

using AINamespace::SpaceshipAi;

class AIControllerTest : public AITest {
protected:
    // The ship id 123456 and captain id 77 are what the preference keys are built from, so tests
    // can name "123456_AI_Type" and "77_AI_Captain" literally. A mode id of 0 means that mode has
    // no tree, and default mode 1 starts the ship in Moving.
    std::shared_ptr<SpaceshipData> Keyed(std::int32_t moving, std::int32_t caution, std::int32_t offLine,
                                         std::int32_t defaultMode = 1) {
        auto d = Record();
        d->uniqueId = 123456;
        d->captain = std::make_shared<CaptainData>();
        d->captain->id = 77;
        d->movingModeAiId = moving;
        d->cautionModeAiId = caution;
        d->offLineAiId = offLine;
        d->defaultAiMode = defaultMode;
        return d;
    }
    // Unscaled seconds pass while the battle's clock stands still.
    void WaitUnscaled(float seconds) {
        engine::Time::SetTimeScale(0.0f);
        // The wait is made of whole 0.05 s steps, so it can end slightly after the requested time.
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            engine::Engine::Step(0.05f);
        }
        // The scale goes to 1, not to the value found on entry, so a caller using another scale
        // has to set it again.
        engine::Time::SetTimeScale(1.0f);
    }
};

// Sharing is decided against the Moving tree alone. Ids 5, 5, 5 give one object and 5, 6, 5 give
// two, but 5, 6, 6 give three, although Caution and OffLine name the same file.
TEST_F(AIControllerTest, ModesWithEqualIdsShareOneTree) {
    struct Case {
        std::int32_t moving, caution, offLine;
        bool cautionShared, offLineShared, cautionIsOffLine;
    };
    const Case cases[] = {
        {5, 5, 5, true, true, true},
        {5, 6, 5, false, true, false},
        {5, 6, 6, false, false, false}, // equal to each other only: two objects
    };
    for (const Case& c : cases) {
        Core* ship = Ship({}, Keyed(c.moving, c.caution, c.offLine));
        AIController* ai = ship->AI();
        EXPECT_EQ(ai->Tree(AiType::Caution) == ai->Tree(AiType::Moving), c.cautionShared);
        EXPECT_EQ(ai->Tree(AiType::OffLine) == ai->Tree(AiType::Moving), c.offLineShared);
        EXPECT_EQ(ai->Tree(AiType::Caution) == ai->Tree(AiType::OffLine), c.cautionIsOffLine);
    }
}

TEST_F(AIControllerTest, EachModesTreeCarriesItsIdAndName) {
    SaveStance<AINamespace::Guard>(5);
    SaveStance<AINamespace::Mobility>(6);
    SaveStance<AINamespace::Guard>(7);
    Core* ship = Ship({}, Keyed(5, 6, 7));
    AIController* ai = ship->AI();
    struct Case {
        AiType type;
        std::int32_t id;
        const char* name;
    };
    for (const Case& c : {Case{AiType::Moving, 5, "AI 1"}, Case{AiType::Caution, 6, "AI 2"},
                          Case{AiType::OffLine, 7, "AI 3"}}) {
        ASSERT_NE(ai->Tree(c.type), nullptr);
        EXPECT_EQ(ai->Tree(c.type)->Id(), c.id);
        EXPECT_EQ(ai->Tree(c.type)->Name(), c.name);
        ai->ChangeAI(c.type);
        EXPECT_EQ(ai->AiId(), c.id);
        // The longest load delay is 0.65 s, so 0.7 s is enough whatever the random source answers.
        WaitUnscaled(0.7f);
        ASSERT_NE(ai->RunningNode(), nullptr);
        // LoadAI() on a tree that is already loaded returns the same root, which is why pointers
        // can be compared here.
        EXPECT_EQ(ai->RunningNode(), ai->Tree(c.type)->LoadAI()) << c.name;
    }
    ai->Dispose();
    EXPECT_EQ(ai->Tree(AiType::Moving), nullptr);
    EXPECT_EQ(ai->RunningNode(), nullptr);
}

TEST_F(AIControllerTest, TheRecordsDefaultModeAndWhichShipsKeepTheirChoices) {
    struct Case {
        std::int32_t defaultMode;
        AiType type;
    };
    // Mode 3 maps to OffLine, 2 to Caution, and the other values tried, 0 and 5 included, fall to
    // Moving. These numbers are not those of the stored type, where 1 means Caution.
    for (const Case& c : {Case{3, AiType::OffLine}, Case{2, AiType::Caution}, Case{1, AiType::Moving},
                          Case{0, AiType::Moving}, Case{5, AiType::Moving}}) {
        // A stored type would win over the record's default, so nothing may remain from an earlier
        // pass.
        engine::PlayerPrefs::DeleteAll();
        EXPECT_EQ(Ship({}, Keyed(5, 6, 7, c.defaultMode))->AI()->Type(), c.type) << c.defaultMode;
    }
    struct Keep {
        std::int64_t uniqueId;
        std::int32_t camp;
        bool kept;
    };
    // Keys exist for a positive ship id in camp 3. A changed camp, an id of 0 or a negative id
    // each leaves both keys empty, and with them nothing to store under.
    for (const Keep& k : {Keep{123456, 3, true}, Keep{123456, 4, false}, Keep{0, 3, false}, Keep{-5, 3, false}}) {
        auto d = Keyed(5, 6, 7);
        d->uniqueId = k.uniqueId;
        d->playerCamp = k.camp;
        AIController* ai = Ship({}, d)->AI();
        EXPECT_EQ(!ai->AiKey().empty(), k.kept) << k.uniqueId << " " << k.camp;
        EXPECT_EQ(!ai->CaptainKey().empty(), k.kept) << k.uniqueId << " " << k.camp;
    }
}

TEST_F(AIControllerTest, PreferencesUseThePlainKeysOfShipAndCaptain) {
    Core* ship = Ship({}, Keyed(5, 6, 7));
    AIController* ai = ship->AI();
    EXPECT_EQ(ai->AiKey(), "123456_AI_Type");
    EXPECT_EQ(ai->CaptainKey(), "77_AI_Captain");
    ai->ChangeSelfDiscipline(true);
    // The captain's entry holds the ship id and the flag together, so it speaks for one ship of
    // that captain at a time.
    EXPECT_EQ(engine::PlayerPrefs::GetString("77_AI_Captain"), "123456_1");
    ai->ChangeSelfDiscipline(false);
    EXPECT_EQ(engine::PlayerPrefs::GetString("77_AI_Captain"), "123456_0");
    ai->ChangeAI(AiType::Caution);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("123456_AI_Type", -1), 1);
    ai->ChangeAI(AiType::OffLine); // never stored
    // The switch to OffLine takes effect in Type() but leaves the 1 written for Caution, so the
    // player's last stored choice survives it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("123456_AI_Type", -1), 1);
    EXPECT_EQ(ai->Type(), AiType::OffLine);
}

TEST_F(AIControllerTest, StoredValuesAreReadBackAndOutOfRangeOnesIgnored) {
    struct Case {
        int type;
        const char* captain;
        AiType expectType;
        bool expectDiscipline;
    };
    // Types 7 and -1 fall back to the record's default, Moving. The captain's entry must have
    // exactly two parts, this ship's id and a flag: another ship's id, a letter as flag, a third
    // part or a missing separator all read as no discipline.
    const Case cases[] = {
        {1, "123456_1", AiType::Caution, true},   {2, "123456_0", AiType::OffLine, false},
        {7, "999_1", AiType::Moving, false},      {-1, "123456_x", AiType::Moving, false},
        {0, "123456_1_2", AiType::Moving, false}, {0, "123456", AiType::Moving, false},
    };
    for (const Case& c : cases) {
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetInt("123456_AI_Type", c.type);
        engine::PlayerPrefs::SetString("77_AI_Captain", c.captain);
        Core* ship = Ship({}, Keyed(5, 6, 7));
        EXPECT_EQ(ship->AI()->Type(), c.expectType) << c.type;
        EXPECT_EQ(ship->AI()->SelfDiscipline(), c.expectDiscipline) << c.captain;
    }
}

TEST_F(AIControllerTest, WithoutReadingNothingIsReadOrWritten) {
    engine::PlayerPrefs::SetInt("123456_AI_Type", 1);
    Core* ship = Ship({}, Keyed(5, 6, 7));
    // A second controller on the same ship, initialised without reading, has to ignore the stored
    // Caution and fall to the default Moving.
    AIController replay;
    replay.Initialize(ship, false);
    EXPECT_EQ(replay.Type(), AiType::Moving);
    EXPECT_TRUE(replay.AiKey().empty());
    EXPECT_TRUE(replay.CaptainKey().empty());
    // Clearing the store first makes the HasKey checks below show what the replay controller's own
    // changes wrote.
    engine::PlayerPrefs::DeleteAll();
    replay.ChangeAI(AiType::Caution);
    replay.ChangeSelfDiscipline(true);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("123456_AI_Type"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("77_AI_Captain"));
}

TEST_F(AIControllerTest, TheTreeLoadsWithinTheDelayOfUnscaledTimeAndThenRuns) {
    SaveStance<AINamespace::Guard>(5);
    engine::Random::SetSource([] { return 0xFFFFFFFFu; }); // the longest delay
    Core* ship = Ship({}, Keyed(5, 0, 0));
    AIController* ai = ship->AI();
    // The id is known at once, while the node itself appears after the delay.
    EXPECT_EQ(ai->AiId(), 5);
    EXPECT_EQ(ai->RunningNode(), nullptr);
    WaitUnscaled(0.6f);
    EXPECT_EQ(ai->RunningNode(), nullptr);
    WaitUnscaled(0.1f);
    ASSERT_NE(ai->RunningNode(), nullptr);
    // The source is global, so the fixed one is taken out before other code draws from it.
    engine::Random::SetSource(nullptr);
    ai->Check();
    EXPECT_EQ(ship->Properties()->combatPreferences, CombatPreferences::Guard);
    EXPECT_FALSE(ai->LastResult().empty());
}

TEST_F(AIControllerTest, TwoChangesWithinTheDelayBothLoadTheTreeCurrentAtTheirTime) {
    SaveStance<AINamespace::Guard>(5);
    SaveStance<AINamespace::Mobility>(6);
    Core* ship = Ship({}, Keyed(5, 6, 0));
    // Lets the load started by the ship's creation finish, so it is not among the calls counted
    // below.
    WaitUnscaled(0.7f);
    AIController* ai = ship->AI();
    engine::Random::SetSource([] { return 0xFFFFFFFFu; }); // every delay 0.65 s
    const int pending = tween::DOVirtual::PendingCount();
    ai->ChangeAI(AiType::Caution);
    WaitUnscaled(0.3f);
    // The first load is due 0.65 s after the Caution change and the second 0.95 s after it. At 0.7
    // s the first has fired, yet it takes the Moving tree, because the tree is looked up when the
    // delay ends and not when it starts.
    ai->ChangeAI(AiType::Moving);
    EXPECT_EQ(tween::DOVirtual::PendingCount(), pending + 2);
    WaitUnscaled(0.4f);
    // The first load ran and took the tree current then; the second is still to come.
    EXPECT_EQ(ai->RunningNode(), ai->Tree(AiType::Moving)->LoadAI());
    EXPECT_EQ(tween::DOVirtual::PendingCount(), pending + 1);
    WaitUnscaled(0.4f);
    EXPECT_EQ(tween::DOVirtual::PendingCount(), pending);
    EXPECT_EQ(ai->RunningNode(), ai->Tree(AiType::Moving)->LoadAI());
    engine::Random::SetSource(nullptr);
}

TEST_F(AIControllerTest, NoTreeForAModeStopsTheRunningNode) {
    SaveStance<AINamespace::Guard>(5);
    Core* ship = Ship({}, Keyed(5, 0, 0));
    WaitUnscaled(0.7f);
    AIController* ai = ship->AI();
    ASSERT_NE(ai->RunningNode(), nullptr);
    ai->ChangeAI(AiType::Caution);
    EXPECT_EQ(ai->AiId(), 0);
    // No wait is needed: with id 0 the running node is dropped within the change itself.
    EXPECT_EQ(ai->RunningNode(), nullptr);
}

TEST_F(AIControllerTest, HostingSwitchesToTheOffLineTreeAndBackToTheRecordedType) {
    struct Case {
        std::int32_t defaultMode;
        int stored; // -1: nothing stored
        AiType initial, afterHosting;
    };
    // The second column wins over the first: default 2 with a stored 0 starts in Moving. Default 3
    // with nothing stored starts in OffLine, but the end of hosting maps it to Caution.
    const Case cases[] = {
        {3, -1, AiType::OffLine, AiType::Caution}, // the two default mappings differ
        {1, -1, AiType::Moving, AiType::Moving},
        {2, 0, AiType::Moving, AiType::Moving},
        {1, 2, AiType::OffLine, AiType::OffLine},
    };
    for (const Case& c : cases) {
        engine::PlayerPrefs::DeleteAll();
        if (c.stored >= 0) {
            engine::PlayerPrefs::SetInt("123456_AI_Type", c.stored);
        }
        Core* ship = Ship({}, Keyed(5, 6, 7, c.defaultMode));
        EXPECT_EQ(ship->AI()->Type(), c.initial);
        ship->SetIsHosting(true);
        EXPECT_EQ(ship->AI()->Type(), AiType::OffLine);
        EXPECT_EQ(ship->AI()->AiId(), 7);
        ship->SetIsHosting(false);
        EXPECT_EQ(ship->AI()->Type(), c.afterHosting) << c.defaultMode;
    }

    // The end of hosting asks the battle for the switch back.
    struct AskingRoot : ShipSceneRoot {
        // Records the request without switching anything, so the test sees what the ship asked
        // for.
        void SwtichAIType(Core*, AiType type) override { asked.push_back(type); }
        std::vector<AiType> asked;
    };
    auto* gm = engine::GameObject::Create("GameManager")->AddComponent<AskingRoot>();
    gm->BindingData(&fight);
    engine::PlayerPrefs::DeleteAll();
    Core* ship = Ship({}, Keyed(5, 6, 7, 2), gm);
    ship->SetIsHosting(true);
    // Starting to host makes no request to the root; ending it makes exactly one.
    EXPECT_TRUE(gm->asked.empty());
    ship->SetIsHosting(false);
    EXPECT_EQ(gm->asked, std::vector<AiType>{AiType::Caution});
}

TEST_F(AIControllerTest, SelfDisciplineResetsTheRunningTree) {
    SaveTree(5, [](AINamespace::AITree& t) {
        auto* root = t.Create<AINamespace::DelayParallelNode>();
        // A time of 100 s keeps the node unmet through the test, so its timer keeps growing until
        // something resets it.
        root->time = 100.0f;
        return root;
    });
    Core* ship = Ship({}, Keyed(5, 0, 0));
    WaitUnscaled(0.7f);
    AIController* ai = ship->AI();
    auto* root = dynamic_cast<AINamespace::DelayParallelNode*>(ai->RunningNode());
    ASSERT_NE(root, nullptr);
    engine::Engine::Step(1.0f);
    ai->Check();
    EXPECT_GT(root->m_timer, 0.0f);
    ai->ChangeSelfDiscipline(true);
    EXPECT_EQ(root->m_timer, 0.0f);
}

} // namespace
} // namespace vor::test
