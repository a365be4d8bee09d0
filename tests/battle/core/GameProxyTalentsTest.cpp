/*
 * Feeds talent answers and talent requests to GameProxy and reads the resulting confirmations from
 * the fixture's `calls` record. A test starts a battle, makes the asking ship and gives it a
 * captain; the answer tests also initialize the ship's talent controller from a two-slot talent
 * first. An answer leads to a confirmation when its result is not a refusal and its target list
 * keeps to the bound, and the talent's kind then decides which slots are confirmed. The record and
 * the ProcesserLimits instance are shared state, so a test that loops or lowers the bound puts
 * them back.
 */
#include <gtest/gtest.h>

#include "battle/units/effects/Talent.h"
#include "messages/AllRecords.h"
#include "platform/log/Log.h"
#include "tests/battle/modes/ModesTestSupport.h"

namespace vor::test {
namespace {

using TalentAnswerTest = ModesTest;

// One row holds two slots because its columns are split at "|": "0|0" fills slots 0 and 1, and the
// lone "|" gives both an empty parameter.
std::shared_ptr<TalentData> TwoSlotTalent(bool isServer) {
    auto talent = std::make_shared<TalentData>();
    talent->talentId = 9;
    talent->isServer = isServer;
    auto row = std::make_shared<TAData>();
    row->occasion = 4;
    row->action = "0|0";
    row->actionParam = "|";
    row->targetType = "0|0";
    row->targetNum = "0|0";
    talent->AddTAD(row);
    return talent;
}

// The notice names slot 1, so a confirmed slot 0 can only come from the talent's own row. The part
// is ten times the target id: target 2 carries part 20.
S2CTriggerTalent Answer(std::int32_t result, std::vector<std::int32_t> targets) {
    S2CTriggerTalent msg;
    msg.result = result;
    msg.index = 1;
    msg.triggerIndex = 0;
    msg.actionIndex = 1;
    for (std::int32_t t : targets) {
        MTalentTarget& target = msg.targets.emplace_back();
        target.tarIndex = t;
        target.partType = t * 10;
    }
    return msg;
}

TEST_F(TalentAnswerTest, ARefusalEndsTheCoolDownAndConfirmsNothing) {
    Start(BattleState::PVE, true);
    Core* ship = Ship(1, "Client");
    ship->Data()->captain = std::make_shared<CaptainData>();
    ship->Data()->captain->talent = TwoSlotTalent(false);
    ship->Talent()->Initialize(ship, true);
    ship->Talent()->Valide();
    int resets = 0;
    hook::Scoped<&TalentController::Reset> reset([&](TalentController*) { ++resets; });
    // The answer still lists ship 1, so the empty record below follows from result 0 and not from
    // an empty target list.
    GameProxy::Instance().onTriggerTalentCallback(Answer(0, {1}));
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(calls.Talents(ship).empty());
}

TEST_F(TalentAnswerTest, ServerTalentsConfirmEverySlotAndOthersTheNamedOne) {
    struct Case {
        const char* name;
        bool isServer;
        std::vector<std::int32_t> slots;
    };
    const Case cases[] = {
        {"server talent: every slot of the row", true, {0, 1}},
        {"client talent: the notice's slot", false, {1}},
    };
    for (const Case& c : cases) {
        Start(BattleState::PVE, true);
        Core* ship = Ship(1, "Client");
        Ship(2, "Rivalry");
        ship->Data()->captain = std::make_shared<CaptainData>();
        ship->Data()->captain->talent = TwoSlotTalent(c.isServer);
        ship->Talent()->Initialize(ship, true);
        // Ship 2 exists and ship 5 does not, so one target is left, and part 50 has to go together
        // with its ship to keep both lists aligned.
        GameProxy::Instance().onTriggerTalentCallback(Answer(1, {2, 5}));
        std::vector<std::int32_t> slots;
        for (const auto& call : calls.Talents(ship)) {
            slots.push_back(call.actionIndex);
            EXPECT_EQ(call.targets.size(), 1u) << c.name << ": ship 5 does not exist";
            EXPECT_EQ(call.parts, (std::vector<std::int32_t>{20})) << c.name;
        }
        EXPECT_EQ(slots, c.slots) << c.name;
        // The next case starts a fresh battle; calls left here would be counted again.
        calls.talents.clear();
        GameProxy::Instance().UnBinding();
    }
}

TEST_F(TalentAnswerTest, ATargetListOverTheNoticeBoundIsDroppedWhole) {
    Start(BattleState::PVE, true);
    Core* ship = Ship(1, "Client");
    ship->Data()->captain = std::make_shared<CaptainData>();
    ship->Data()->captain->talent = TwoSlotTalent(false);
    ship->Talent()->Initialize(ship, true);
    ProcesserLimits::Instance().maxNoticeEntries = 3;
    log::Capture capture;
    GameProxy::Instance().onTriggerTalentCallback(Answer(1, {1, 1, 1, 1}));
    EXPECT_TRUE(calls.Talents(ship).empty());
    EXPECT_TRUE(capture.Contains("GameProxy.onTriggerTalentCallback : too many entries : 4"));
    // Three entries equal the bound and pass, so the bound is inclusive.
    GameProxy::Instance().onTriggerTalentCallback(Answer(1, {1, 1, 1}));
    // Restored before the ASSERT, which leaves the test on failure and would carry the bound of 3
    // into later tests.
    ProcesserLimits::Instance() = ProcesserLimits{};
    ASSERT_EQ(calls.Talents(ship).size(), 1u);
    EXPECT_EQ(calls.Talents(ship)[0].targets, (std::vector<Core*>{ship, ship, ship})) << "each naming counts";
}

TEST_F(TalentAnswerTest, RequestsNeedARunningBattleAndACaptain) {
    IProcesser* p = Start(BattleState::PVE, false);
    ASSERT_NE(p, nullptr);
    Core* ship = Ship(1, "Client");
    GameProxy::Instance().NoticeTriggerTalent(0, 0, ship, {ship}, {});
    EXPECT_TRUE(calls.Talents(ship).empty()) << "no captain";
    ship->Data()->captain = std::make_shared<CaptainData>();
    GameProxy::Instance().NoticeTriggerTalent(0, 0, ship, {ship}, {});
    EXPECT_EQ(calls.Talents(ship).size(), 1u) << "offline: confirmed at once";
    GameProxy::Instance().NoticeTriggerCharacter(30, 1, 8, ship, "", "");
    EXPECT_EQ(calls.Traits(ship).size(), 1u);
    ship->SetIsDead(true);
    // The count stays at the 1 reached while the ship was alive.
    GameProxy::Instance().NoticeTriggerCharacter(30, 1, 8, ship, "", "");
    EXPECT_EQ(calls.Traits(ship).size(), 1u) << "a dead ship asks nothing";
}

} // namespace
} // namespace vor::test
