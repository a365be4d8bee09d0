// The façade's notices from the simulation: aiming hints and energy shares, shot indices, the
// kill line, units added and removed, and the forwarding guards.

#include <functional>
#include <string>
#include <vector>

#include "battle/rules/DeviceData.h"
#include "battle/rules/SkillData.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/effects/TalentController.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/FightRoot.h"
#include "battle/units/ships/FightShipFactory.h"
#include "battle/units/ships/RadarController.h"
#include "battle/units/ships/ShipViews.h"
#include "battle/units/ships/UAVCore.h"
#include "tests/battle/DroneModels.h"
#include "tests/battle/core/SceneRootSupport.h"

namespace vor::test {
namespace {

class RecordingHint final : public HintController {
public:
    explicit RecordingHint(Journal& j) : m_j(j) {}
    void ActiveLineTacticalHint(bool s, float d) override { Add("Line", s, d); }
    void ActiveSidesTacticalHint(bool s, float d) override { Add("Sides", s, d); }
    void ActivePointerTacticalHint(bool s, DeviceData*, float w) override { Add("Pointer", s, w); }
    void ActiveRangeTacticalHint(bool s, float d) override { Add("Range", s, d); }
    void ActiveRingTacticalHint(bool s, float d) override { Add("Ring", s, d); }
    void ActiveFullRingTacticalHint(bool s, float d) override { Add("FullRing", s, d); }
    void ActiveFreeTacticalHint(bool s, DeviceData*, bool specific, bool) override {
        m_j.push_back(std::string("Free ") + Text(s) + " " + Text(specific));
    }

private:
    void Add(const char* what, bool s, float v) { m_j.push_back(std::string(what) + " " + Text(s) + " " + Text(v)); }
    Journal& m_j;
};

using HasTacticById = bool (DeviceController::*)(std::int32_t) const;

class UnitNoticesTest : public SceneRootTest {
protected:
    void SetUp() override {
        SceneRootTest::SetUp();
        MakeRoot();
        Step();
    }
    Core* Tagged(const char* tag, const char* name = "") {
        auto* go = engine::GameObject::Create("ship");
        go->AddComponent<engine::BoxCollider>()->size = {10, 4, 10};
        Core* core = go->AddComponent<Core>();
        auto record = std::make_shared<SpaceshipData>();
        record->objectTag = tag;
        record->maxHp = 100;
        record->SetCurHp(100);
        core->Build(root, record, name, battle.warRange);
        return core;
    }
    std::shared_ptr<DeviceData> Tactic(TacticalLaunchType type, std::int32_t cost = 30) {
        auto skill = std::make_shared<SkillData>();
        skill->templateId = 77;
        skill->SetTacticalLaunchType(type);
        skill->SetEnergyCost(cost);
        skill->lifeTDistance = 100;
        skill->maxShootRange = 200;
        skill->rangeOfAction = 300;
        return std::make_shared<DeviceData>(skill);
    }
};

TEST_F(UnitNoticesTest, EveryLaunchTypeDrawsItsHintsInOrder) {
    hook::Scoped<static_cast<HasTacticById>(&DeviceController::HasTactic)> has(
        [](const DeviceController*, std::int32_t) { return true; });
    const struct {
        TacticalLaunchType type;
        Journal hints;
    } cases[] = {
        {TacticalLaunchType::Line, {"Line true 100.000000"}},
        {TacticalLaunchType::Sides, {"Sides true 200.000000", "Pointer true 0.250000"}},
        {TacticalLaunchType::None, {}},
        {TacticalLaunchType::RangeRease, {"Range true 200.000000"}},
        {TacticalLaunchType::RangeNone, {"Range true 200.000000", "Pointer true 0.250000"}},
        {TacticalLaunchType::SpecificRange, {"Ring true 200.000000", "Range true 200.000000"}},
        {TacticalLaunchType::FullRing, {"FullRing true 300.000000"}},
        {TacticalLaunchType::FreeRingNone, {"Range true 200.000000", "Pointer true 0.050000", "Free true false"}},
        {TacticalLaunchType::FreeSpecificRange, {"Free true true", "Range true 200.000000"}},
        {TacticalLaunchType::SpecificDir, {"Range true 200.000000", "Pointer true 0.050000", "Free true false"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Journal hints;
        Core* ship = Tagged("Client");
        ship->SetHint(std::make_unique<RecordingHint>(hints));
        auto device = Tactic(c.type);
        GameProxy::Instance().NoticeHintSkill(false, true, ship, device.get());
        EXPECT_EQ(hints, c.hints);
        EXPECT_TRUE(ship->IsOperatingSkill);
    }
}

TEST_F(UnitNoticesTest, TheEnergyShareAndTheReadyRequestFollowTheSyncFlag) {
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_PREVIEW_SKILL_ENERGY);
    std::vector<std::string> requests;
    hook::Scoped<&IProcesser::RequestReadyReleaseSkill> ready(
        [&](IProcesser*, std::int64_t, std::int64_t) { requests.push_back("ready"); });
    hook::Scoped<&IProcesser::RequestCancelReleaseSkill> cancel(
        [&](IProcesser*, std::int64_t, std::int64_t) { requests.push_back("cancel"); });
    bool hasTactic = false;
    hook::Scoped<static_cast<HasTacticById>(&DeviceController::HasTactic)> has(
        [&](const DeviceController*, std::int32_t) { return hasTactic; });
    Core* ship = Tagged("Client");
    ship->Data()->maxEnergy = 0;
    auto device = Tactic(TacticalLaunchType::None, 30);
    GameProxy::Instance().NoticeHintSkill(true, true, ship, device.get());
    EXPECT_TRUE(journal.empty()) << "without the tactic nothing at all";
    hasTactic = true;
    GameProxy::Instance().NoticeHintSkill(true, true, ship, device.get());
    GameProxy::Instance().NoticeHintSkill(false, true, ship, Tactic(TacticalLaunchType::None, -5).get());
    GameProxy::Instance().NoticeHintSkill(true, false, ship, device.get());
    EXPECT_EQ(Lines("Event"), (Journal{"Event Logic_2_UI_Update_Preview_Skill_Energy true 30.000000",
                                       "Event Logic_2_UI_Update_Preview_Skill_Energy true 0.000000",
                                       "Event Logic_2_UI_Update_Preview_Skill_Energy false 30.000000"}));
    EXPECT_EQ(requests, (std::vector<std::string>{"ready", "cancel"})) << "sync false sends nothing";
}

TEST_F(UnitNoticesTest, ShowingTheAimMakesTheShipScanAndReEvaluateItsWeaponsAtOnce) {
    Journal alerts;
    hook::Scoped<&RadarController::ImmediatelyScan> scan([&](RadarController*) { alerts.push_back("scan"); });
    hook::Scoped<&DeviceController::ImmediatelyUpdateWeaponController> weapons(
        [&](DeviceController*) { alerts.push_back("weapons"); });
    bool hasTactic = false;
    hook::Scoped<static_cast<HasTacticById>(&DeviceController::HasTactic)> has(
        [&](const DeviceController*, std::int32_t) { return hasTactic; });
    const struct {
        bool hasTactic, show;
        Journal alerts;
    } cases[] = {{false, true, {}}, {true, false, {}}, {true, true, {"scan", "weapons"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Text(c.hasTactic) + " " + Text(c.show));
        alerts.clear();
        hasTactic = c.hasTactic;
        Core* ship = Tagged("Client");
        GameProxy::Instance().NoticeHintSkill(false, c.show, ship, Tactic(TacticalLaunchType::None).get());
        EXPECT_EQ(alerts, c.alerts);
    }
}

TEST_F(UnitNoticesTest, AShotGetsFreshIncreasingIndicesForEveryVirtualMuzzle) {
    SkillData skill;
    skill.virtualMuzzleNum = 2;
    skill.perShootNumber = 3;
    skill.haloRange = 1;
    const auto indexes = GameProxy::Instance().GetSkillIndexs(&skill);
    ASSERT_EQ(indexes.size(), 12u);
    EXPECT_TRUE(std::is_sorted(indexes.begin(), indexes.end()));
    EXPECT_EQ(indexes.back() - indexes.front(), 11);
    skill.perShootNumber = 0;
    EXPECT_TRUE(GameProxy::Instance().GetSkillIndexs(&skill).empty());
}

TEST_F(UnitNoticesTest, AKillLineOncePerDeathNamedAfterTheDronesCarrier) {
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_BATTLELOG);
    std::vector<TalentOccasion> carrierTalents;
    Core* carrier = Tagged("Client", "Ace[b]");
    hook::Scoped<&TalentController::Once> once([&](TalentController* t, TalentOccasion o, std::string_view, Core*) {
        if (t == carrier->Talent()) {
            carrierTalents.push_back(o);
        }
    });
    Core* victim = Tagged("Rivalry", "Foe");
    const DroneModels models;
    auto record = std::make_shared<UavData>();
    record->model = DroneModels::kModel;
    UAVCore* drone = FightShipFactory::CreateUav(record, 0, carrier, {0, 0, 0}, {});
    ASSERT_NE(drone, nullptr);
    drone->gameObject()->SetTag("Client");
    victim->SetIsDead(true);
    victim->SetIsShowDeadBattleLog(true);
    GameProxy::Instance().onShipDeathBattleLog(victim, drone);
    GameProxy::Instance().onShipDeathBattleLog(victim, drone);
    EXPECT_EQ(Lines("Event"),
              (Journal{"Event Logic_2_UI_Refresh_BattleLog '[9fd7f2]Ace[[]b][-] [cbdcf8]击毁了[-] [f44927]Foe[-]' 0"}));
    EXPECT_EQ(carrierTalents, (std::vector<TalentOccasion>{TalentOccasion::Kill}));
}

class WarningAssist final : public IAssistRendererManager {
public:
    void SkillWarning(Core* core, DeviceData*) override { warned.push_back(core); }
    std::vector<Core*> warned;
};

TEST_F(UnitNoticesTest, AGrantedReleaseUsesTheShipsObjectLaunchesOnSubTypeEightAndWarnsOfEnemies) {
    WarningAssist assist;
    FightRoot::SetAssistRenderer(&assist);
    const struct {
        const char* tag;
        std::int32_t releasePart;
        std::int32_t subType;
        int launches;
        bool warned;
    } cases[] = {
        {"Client", 3, 0, 0, false},
        {"Client", 3, 8, 1, false},
        {"Rivalry", 3, 0, 0, true},
        {"Rivalry", -1, 8, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << " part " << c.releasePart << " sub " << c.subType);
        Core* ship = Tagged(c.tag);
        auto device = Tactic(TacticalLaunchType::Line);
        device->subType = c.subType;
        std::vector<engine::Transform*> releases;
        SkillIndexQueue handed;
        int launches = 0;
        std::vector<TalentOccasion> occasions;
        assist.warned.clear();
        hook::Scoped<&Core::ReleaseTacticSkill> release(
            [&](Core*, DeviceData*, engine::Transform* at, ShipCore*, engine::Vector3, bool, SkillIndexQueue indexes,
                float) {
                releases.push_back(at);
                handed = std::move(indexes);
                return true;
            });
        hook::Scoped<&EngineController::Launch> launch([&](EngineController*) { ++launches; });
        hook::Scoped<&TalentController::Once> once([&](TalentController* t, TalentOccasion o, std::string_view, Core*) {
            if (t == ship->Talent()) {
                occasions.push_back(o);
            }
        });
        GameProxy::Instance().NoticeFireSkill(ship, device.get(), nullptr, c.releasePart, false, {},
                                              SkillIndexQueue{4, 5}, 1.0f);
        EXPECT_EQ(releases, (std::vector<engine::Transform*>{ship->transform()}));
        EXPECT_EQ(handed, (SkillIndexQueue{4, 5}));
        EXPECT_EQ(launches, c.launches);
        EXPECT_EQ(assist.warned, c.warned ? std::vector<Core*>{ship} : std::vector<Core*>{});
        EXPECT_EQ(occasions, (std::vector<TalentOccasion>{TalentOccasion::TacticRelease}));
    }
    FightRoot::SetAssistRenderer(nullptr);
}

TEST_F(UnitNoticesTest, FrozenOrUnreleasableTacticsSayWhyOnlyToTheClient) {
    std::vector<std::string> sounds;
    BattleHost::Instance().PlayInterfaceSound = [&](std::string_view s) { sounds.emplace_back(s); };
    Core* client = Tagged("Client");
    Core* friendShip = Tagged("Friend");
    auto device = Tactic(TacticalLaunchType::Line);
    client->Properties()->isFreezeTactic = true;
    GameProxy::Instance().NoticeFireSkill(client, device.get());
    EXPECT_TRUE(sounds.empty()) << "frozen: silent";
    client->Properties()->isFreezeTactic = false;
    GameProxy::Instance().NoticeFireSkill(client, device.get());
    GameProxy::Instance().NoticeFireSkill(friendShip, device.get());
    EXPECT_EQ(sounds, (std::vector<std::string>{"ui0112_Cannot_Select"}));
}

TEST_F(UnitNoticesTest, AddAndRemoveTellTheScreenByModeAndSide) {
    const struct {
        const char* name;
        BattleState state;
        const char* tag;
        std::int64_t owner;
        std::int32_t templateId;
        Journal added, removed;
    } cases[] = {
        {"PGB boss", BattleState::PGB, "Rivalry", 0, 50, {"Event Logic_2_UI_Refresh_Boss 13 obj"}, {}},
        {"WOLF wave boss",
         BattleState::WOLF,
         "Rivalry",
         0,
         60,
         {"Event LOGIC_2_UI_SHOW_BOSS_HUB 21 obj"},
         {"Event LOGIC_2_UI_HIDE_BOSS_HUB 21 obj"}},
        {"DUEL other player's client ship",
         BattleState::DUEL,
         "Client",
         2,
         1,
         {},
         {"Event Logic_Remove_Faster_Spaceship obj"}},
        {"DUEL own ship",
         BattleState::DUEL,
         "Client",
         1,
         1,
         {"Event Logic_Add_Faster_Spaceship obj true 2", "Event Logic_2_UI_Active_TeamFight 7"},
         {"Event Logic_Remove_Faster_Spaceship obj"}},
        {"PTE team",
         BattleState::PTE,
         "Client",
         2,
         1,
         {"Event Logic_Add_Faster_Spaceship obj true 4", "Event Logic_2_UI_Active_TeamFight 7"},
         {"Event Logic_Remove_Faster_Spaceship obj", "Event Logic_2_UI_Destory_TeamFight 7"}},
    };
    Listen(FIGHT_MESSAGE::LOGIC_ADD_FASTER_SPACESHIP);
    Listen(FIGHT_MESSAGE::LOGIC_REMOVE_FASTER_SPACESHIP);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_BOSS);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_ACTIVE_TEAMFIGHT);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_DESTORY_TEAMFIGHT);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_SHOW_BOSS_HUB);
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_HIDE_BOSS_HUB);
    std::vector<TalentOccasion> dead;
    hook::Scoped<&TalentController::Once> once(
        [&](TalentController*, TalentOccasion o, std::string_view, Core*) { dead.push_back(o); });
    battle.clientId = 1;
    battle.fightBossId = 50;
    battle.waveBossId = 60;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        battle.battleState = c.state;
        Core* ship = Tagged(c.tag);
        ship->Data()->playerId = c.owner;
        ship->Data()->templateId = c.templateId;
        ship->Data()->index = 7;
        journal.clear();
        GameProxy::Instance().NoticeAddSpaceship(ship);
        EXPECT_EQ(Lines("Event"), c.added);
        journal.clear();
        GameProxy::Instance().NoticeRemoveSpaceship(ship);
        EXPECT_EQ(Lines("Event"), c.removed);
    }
    EXPECT_EQ(dead, std::vector<TalentOccasion>(5, TalentOccasion::ShipDead));
}

TEST_F(UnitNoticesTest, SelectingAndDraggingAgreeThatTheClientsShipIsTheOneTaggedClient) {
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_SELECTED_SPACESHIP);
    battle.clientId = 1;
    const struct {
        const char* name;
        const char* tag;
        std::int64_t owner;
        const char* line;
    } cases[] = {
        {"own ship", "Client", 1, "Event Logic_2_UI_Selected_Spaceship true obj"},
        {"a support tagged Client with its own player's id", "Client", 2,
         "Event Logic_2_UI_Selected_Spaceship true obj"},
        {"a friend's ship", "Friend", 1, "Event Logic_2_UI_Selected_Spaceship false obj"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Core* ship = Tagged(c.tag);
        ship->Data()->playerId = c.owner;
        journal.clear();
        GameProxy::Instance().NoticeFocusSpaceship(ship, true);
        GameProxy::Instance().NoticeBeginDragShip(ship, true, false);
        EXPECT_EQ(Lines("Event"), (Journal{c.line, c.line}));
    }
}

TEST_F(UnitNoticesTest, AnAimingLockIsReleasedWhenAimingEndsWithoutAHideCall) {
    hook::Scoped<static_cast<HasTacticById>(&DeviceController::HasTactic)> has(
        [](const DeviceController*, std::int32_t) { return true; });
    hook::Scoped<&Core::GetTacticSkillLockTime> lock([](const Core*, const SkillData*) { return 2.0f; });
    std::vector<float> locks;
    hook::Scoped<&Core::SetLockTarget> target([&](Core*, float t) { locks.push_back(t); });
    auto device = Tactic(TacticalLaunchType::Line);
    const struct {
        const char* name;
        std::function<void(Core* aiming, Core* other)> end;
        std::vector<float> locks;
    } cases[] = {
        {"another ship selected",
         [this](Core*, Core* other) { root->FocusSpaceship(other, true, true); },
         {20000.0f, 0.0f}},
        {"the aiming ship selected again",
         [this](Core* aiming, Core*) { root->FocusSpaceship(aiming, true, true); },
         {20000.0f}},
        {"the selection freed", [this](Core*, Core*) { root->FreeSpaceship(nullptr, true); }, {20000.0f, 0.0f}},
        {"the battle leaves Playing", [](Core*, Core*) { GameProxy::Instance().NoticeEndPlay(); }, {20000.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        locks.clear();
        Core* aiming = Tagged("Client");
        Core* other = Tagged("Client");
        GameProxy::Instance().NoticeHintSkill(false, true, aiming, device.get());
        EXPECT_TRUE(aiming->IsMarking);
        c.end(aiming, other);
        EXPECT_EQ(locks, c.locks);
        EXPECT_EQ(aiming->IsMarking, c.locks.size() == 1u);
        GameProxy::Instance().ReleaseAimingLock();
    }
}

} // namespace
} // namespace vor::test
