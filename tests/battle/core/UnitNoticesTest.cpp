// The façade's notices from the simulation: aiming hints and energy shares, shot indices, the
// kill line, units added and removed, and the forwarding guards.

#include <functional>
#include <string>
#include <vector>

#include "battle/rules/CharacterData.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/SkillData.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/effects/TalentController.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/DroneController.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/FightRoot.h"
#include "battle/units/ships/FightShipFactory.h"
#include "battle/units/ships/RadarController.h"
#include "battle/units/ships/ShipViews.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/ships/UAVMuzzle.h"
#include "battle/units/skills/AbstractSkill.h"
#include "battle/units/skills/Muzzle.h"
#include "tests/battle/DroneModels.h"
#include "tests/battle/core/SceneRootSupport.h"

namespace vor::test {
namespace {

// Stands in for the aiming hints of a ship and turns each call into one journal line, such as
// "Line true 100.000000". The tests compare these strings exactly, so a change to the wording, the
// order of the parts or the number format breaks their expected tables.
class RecordingHint final : public HintController {
public:
    explicit RecordingHint(Journal& j) : m_j(j) {}
    void ActiveLineTacticalHint(bool s, float d) override { Add("Line", s, d); }
    void ActiveSidesTacticalHint(bool s, float d) override { Add("Sides", s, d); }
    // The device is dropped and the width alone is written, so the expected line shows which width
    // a launch type asked for, 0.25 or 0.05.
    void ActivePointerTacticalHint(bool s, DeviceData*, float w) override { Add("Pointer", s, w); }
    void ActiveRangeTacticalHint(bool s, float d) override { Add("Range", s, d); }
    void ActiveRingTacticalHint(bool s, float d) override { Add("Ring", s, d); }
    void ActiveFullRingTacticalHint(bool s, float d) override { Add("FullRing", s, d); }
    // The line holds the show flag and the specific flag. The guide flag goes to a list of its
    // own, so the expected hint lines stay the same whatever the battle's tutorial flag is, and
    // another test can check that flag alone.
    void ActiveFreeTacticalHint(bool s, DeviceData*, bool specific, bool guide) override {
        m_j.push_back(std::string("Free ") + Text(s) + " " + Text(specific));
        guides.push_back(guide);
    }
    std::vector<bool> guides; // the tutorial flag of each free hint

private:
    // Shared by the hints that carry a number: name, flag and value with single blanks between
    // them. A float comes out of Text with six decimals, which is why the tables say 0.250000.
    void Add(const char* what, bool s, float v) { m_j.push_back(std::string(what) + " " + Text(s) + " " + Text(v)); }
    Journal& m_j;
};

using HasTacticById = bool (DeviceController::*)(std::int32_t) const;

// Fixture for tests that call GameProxy directly: it has the scene root ready and offers small
// builders for ships and tactics. A test picks the side of a ship by its tag and then changes the
// one record field or controller flag it is about.
class UnitNoticesTest : public SceneRootTest {
protected:
    // The base set-up runs first because MakeRoot and Step work on what it prepares. Tagged hands
    // root to every ship it builds, so this has to be done before a test body creates one.
    void SetUp() override {
        SceneRootTest::SetUp();
        MakeRoot();
        Step();
    }
    // Builds a ship from nothing but a tag and a name. The collider is on the object before the
    // Core is added, and the record is filled before Build receives it. The ship starts with 100
    // of 100 hit points, so it is alive until a test marks it dead. The pointer returned is not an
    // owning one; the component belongs to its game object.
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
    // A client ship with a shield, its defence set up.
    Core* ShieldedShip() {
        Core* core = Tagged("Client");
        auto shield = std::make_shared<ShieldData>();
        shield->maxHp = 100;
        shield->hpLimit = 30;
        core->Data()->shield = shield;
        // Initialize follows the assignment of the shield record, so the defence controller is set
        // up with a shield present. The limit of 30 lies below the maximum of 100.
        core->Defense()->Initialize(core);
        return core;
    }
    // A client ship with one drone in its bay.
    Core* DroneCarrier() {
        Core* core = Tagged("Client");
        core->Data()->uavs().push_back(std::make_shared<UavData>());
        // The bay is filled before Initialize runs, so the drone controller is set up with one
        // drone record to work from.
        core->Drone()->Initialize(core);
        return core;
    }
    // Makes a tactical device around a fresh skill record. The three distances differ on purpose,
    // so a hint line reveals which field was read: 100 is lifeTDistance, 200 is maxShootRange and
    // 300 is rangeOfAction. Giving two of them the same value would let a mix-up of fields pass
    // the hint table.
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

// Journals the requests the simulation's notices make of the battle mode.
class RequestJournal final : public IProcesser {
public:
    RequestJournal(FightData* data, Journal& j) : IProcesser(data), m_j(j) {}
    // The line is written before the answer is given, so a refused request still appears in the
    // journal. The caller decides from the returned value whether the ship counts as protected.
    bool RequestReleaseShield(Core*) override {
        m_j.push_back("RequestReleaseShield");
        return shieldAnswer;
    }
    void RequestCancelReleaseShield(Core*) override { m_j.push_back("RequestCancelReleaseShield"); }
    void RequestReleaseDrone(Core*, std::int32_t drone) override {
        m_j.push_back("RequestReleaseDrone " + Text(drone));
    }
    // Answers that the shot is granted and writes the muzzle tag alone; the ship, transform,
    // device and target are not recorded, so a test may pass null for those it does not need.
    bool RequestMuzzleShoot(Core*, engine::Transform*, std::int32_t tag, DeviceData*, BaseCore*) override {
        m_j.push_back("RequestMuzzleShoot " + Text(tag));
        return true;
    }
    void RequestUavMuzzleShoot(UAVCore*, engine::Transform*, std::int32_t tag, DeviceData*, BaseCore*) override {
        m_j.push_back("RequestUavMuzzleShoot " + Text(tag));
    }
    // Reads SeedType from the skill object at the moment of the request, so the stream has to be
    // chosen before the mode is asked. The number written is the enum's value, and the expected
    // line is built with the same cast.
    void RequestAddSkill(AbstractSkill* s) override {
        m_j.push_back("RequestAddSkill " + Text(static_cast<std::int32_t>(s->SeedType)));
    }
    void RequestRemoveSkill(AbstractSkill*) override { m_j.push_back("RequestRemoveSkill"); }
    void RemoveSkill(std::int32_t index) override { m_j.push_back("RemoveSkill " + Text(index)); }
    void RequestAiAction(Core*, std::int32_t id) override { m_j.push_back("RequestAiAction " + Text(id)); }
    void RequestObstaclesCreat(std::int32_t num) override { m_j.push_back("RequestObstaclesCreat " + Text(num)); }
    // Writes the length of the list and not its members, which is enough to show that the whole
    // list was handed on.
    void RequestCollectFire(const std::vector<Core*>& list, Core*) override {
        m_j.push_back("RequestCollectFire " + Text(static_cast<std::int32_t>(list.size())));
    }
    void RequestSyncFormation(Core*) override { m_j.push_back("RequestSyncFormation"); }
    void RequestAddUav(UAVCore*) override { m_j.push_back("RequestAddUav"); }
    void RequestRemoveUav(UAVCore*) override { m_j.push_back("RequestRemoveUav"); }
    // The effect pointer is ignored and never followed, which lets the tests pass a null effect.
    // The line holds number, action and parameter in that order.
    void RequestAddEffect(BaseEffect*, std::int32_t number, BuffAction action, std::int32_t param) override {
        m_j.push_back("RequestAddEffect " + Text(number) + " " + Text(static_cast<std::int32_t>(action)) + " " +
                      Text(param));
    }
    void RequestRemoveEffect(BaseEffect*) override { m_j.push_back("RequestRemoveEffect"); }
    void RequestReadyReleaseSkill(std::int64_t ship, std::int64_t device) override {
        m_j.push_back("RequestReadyReleaseSkill " + Text(ship) + " " + Text(device));
    }
    void RequestCancelReleaseSkill(std::int64_t ship, std::int64_t device) override {
        m_j.push_back("RequestCancelReleaseSkill " + Text(ship) + " " + Text(device));
    }
    // Grants every release. The test of the player's release depends on this answer, because the
    // reset of the device's rigidity is expected after a granted request.
    bool RequestReleaseSkill(Core*, DeviceData*, ShipCore*, engine::Vector3, bool valide, std::int32_t part) override {
        m_j.push_back("RequestReleaseSkill " + Text(valide) + " " + Text(part));
        return true;
    }
    void RequestSyncPath(Core*) override { m_j.push_back("RequestSyncPath"); }
    void RequestAddSpaceship(Core*) override { m_j.push_back("RequestAddSpaceship"); }
    void RequestRemoveSpaceship(Core*) override { m_j.push_back("RequestRemoveSpaceship"); }
    void RequestTriggerTalent(std::int32_t trigger, std::int32_t, Core*, const std::vector<Core*>&,
                              const std::vector<std::int32_t>&) override {
        m_j.push_back("RequestTriggerTalent " + Text(trigger));
    }
    void RequestTriggerCharacter(std::int32_t id, std::int32_t, std::int32_t, Core*, const std::string&,
                                 const std::string&) override {
        m_j.push_back("RequestTriggerCharacter " + Text(id));
    }
    // The answer RequestReleaseShield gives. It starts as a grant, and the shield table sets it
    // anew for each row before the notice is sent.
    bool shieldAnswer = true;

private:
    Journal& m_j;
};

// Builds the described battle and puts in a mode that writes down every request it gets.
RequestJournal* JournalingMode(FightData& battle, Journal& requests) {
    GameProxy& proxy = GameProxy::Instance();
    // The order matters: the proxy gets its data, then the battle is built from it, and the mode
    // is put in last. Where a test needs a proxy that is not gaming, it leaves out BuildGameData,
    // and the guarded notices then stop before they reach the mode.
    proxy.SetGameData(&battle);
    proxy.BuildGameData(&battle);
    proxy.SetProcesser(std::make_unique<RequestJournal>(&battle, requests));
    // The proxy owns the mode and this is a plain pointer to it. It stays good until the proxy is
    // given another mode. The cast is correct because the line above has just put in a
    // RequestJournal.
    return static_cast<RequestJournal*>(proxy.Processer());
}

TEST_F(UnitNoticesTest, EveryLaunchTypeDrawsItsHintsInOrder) {
    // HasTactic is overloaded, so the cast picks the version that takes an id. The hook says yes
    // for every ship, since a ship without the tactic gets no hints at all. It lasts to the end of
    // the test scope.
    hook::Scoped<static_cast<HasTacticById>(&DeviceController::HasTactic)> has(
        [](const DeviceController*, std::int32_t) { return true; });
    // The order inside each journal counts as well as its content: SpecificRange draws the ring
    // before the range, and FreeSpecificRange draws the free hint before it. Sides and RangeNone
    // share a pointer width of 0.25, while FreeRingNone and SpecificDir use 0.05.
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
        // The first flag is sync and the second is show. With sync off no request goes to the
        // mode, so this checks the drawing by itself.
        GameProxy::Instance().NoticeHintSkill(false, true, ship, device.get());
        EXPECT_EQ(hints, c.hints);
        // Holds for the None type too: it draws nothing, yet the ship still counts as operating a
        // skill.
        EXPECT_TRUE(ship->IsOperatingSkill);
    }
}

TEST_F(UnitNoticesTest, TheEnergyShareAndTheReadyRequestFollowTheSyncFlag) {
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_PREVIEW_SKILL_ENERGY);
    std::vector<std::string> requests;
    // The hooks take the place of the mode's two requests, so the test sees whether ready or
    // cancel was sent without putting in a mode of its own.
    hook::Scoped<&IProcesser::RequestReadyReleaseSkill> ready(
        [&](IProcesser*, std::int64_t, std::int64_t) { requests.push_back("ready"); });
    hook::Scoped<&IProcesser::RequestCancelReleaseSkill> cancel(
        [&](IProcesser*, std::int64_t, std::int64_t) { requests.push_back("cancel"); });
    bool hasTactic = false;
    hook::Scoped<static_cast<HasTacticById>(&DeviceController::HasTactic)> has(
        [&](const DeviceController*, std::int32_t) { return hasTactic; });
    Core* ship = Tagged("Client");
    // A maximum of zero is the edge case of the share. The expected value for a cost of 30 is
    // 30.000000, so the cost comes through unchanged instead of turning into infinity.
    ship->Data()->maxEnergy = 0;
    auto device = Tactic(TacticalLaunchType::None, 30);
    GameProxy::Instance().NoticeHintSkill(true, true, ship, device.get());
    EXPECT_TRUE(journal.empty()) << "without the tactic nothing at all";
    hasTactic = true;
    GameProxy::Instance().NoticeHintSkill(true, true, ship, device.get());
    // A negative cost of -5 is expected as a share of 0.000000. Sync is off in this call, so it
    // adds an event for the screen but no request.
    GameProxy::Instance().NoticeHintSkill(false, true, ship, Tactic(TacticalLaunchType::None, -5).get());
    // Hiding with sync on still reports the share of 30, now with the flag false, and sends the
    // cancel. Of the four calls, one is stopped by the missing tactic, three reach the screen and
    // two reach the mode.
    GameProxy::Instance().NoticeHintSkill(true, false, ship, device.get());
    EXPECT_EQ(Lines("Event"), (Journal{"Event Logic_2_UI_Update_Preview_Skill_Energy true 30.000000",
                                       "Event Logic_2_UI_Update_Preview_Skill_Energy true 0.000000",
                                       "Event Logic_2_UI_Update_Preview_Skill_Energy false 30.000000"}));
    EXPECT_EQ(requests, (std::vector<std::string>{"ready", "cancel"})) << "sync false sends nothing";
}

TEST_F(UnitNoticesTest, ShowingTheAimMakesTheShipScanAndReEvaluateItsWeaponsAtOnce) {
    Journal alerts;
    // Both hooks write to the same list, so the test fixes the order too: the scan comes first,
    // and the weapons are evaluated after it.
    hook::Scoped<&RadarController::ImmediatelyScan> scan([&](RadarController*) { alerts.push_back("scan"); });
    hook::Scoped<&DeviceController::ImmediatelyUpdateWeaponController> weapons(
        [&](DeviceController*) { alerts.push_back("weapons"); });
    bool hasTactic = false;
    hook::Scoped<static_cast<HasTacticById>(&DeviceController::HasTactic)> has(
        [&](const DeviceController*, std::int32_t) { return hasTactic; });
    // Both conditions have to hold. Each of the first two rows takes one away, the tactic or the
    // show flag, and expects nothing; the third has both and expects the scan and the weapon
    // update once each.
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
    // Two virtual muzzles times three shots make six indices, and the halo doubles them to twelve.
    // Sorted order with a distance of 11 between first and last is what twelve consecutive numbers
    // give. Without the halo six are left, and with zero shots the result is empty, however many
    // muzzles there are.
    SkillData skill;
    skill.virtualMuzzleNum = 2;
    skill.perShootNumber = 3;
    skill.haloRange = 1;
    const auto indexes = GameProxy::Instance().GetSkillIndexs(&skill);
    ASSERT_EQ(indexes.size(), 12u);
    EXPECT_TRUE(std::is_sorted(indexes.begin(), indexes.end()));
    EXPECT_EQ(indexes.back() - indexes.front(), 11);
    skill.haloRange = 0;
    EXPECT_EQ(GameProxy::Instance().GetSkillIndexs(&skill).size(), 6u) << "no halo, no doubling";
    skill.perShootNumber = 0;
    EXPECT_TRUE(GameProxy::Instance().GetSkillIndexs(&skill).empty());
}

TEST_F(UnitNoticesTest, AKillLineOncePerDeathNamedAfterTheDronesCarrier) {
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_BATTLELOG);
    std::vector<TalentOccasion> carrierTalents;
    // The name has a bracket in it because the battle log uses brackets for its colour codes. The
    // opening bracket is expected as [[] in the line, so Ace[b] shows as text and does not change
    // the format.
    Core* carrier = Tagged("Client", "Ace[b]");
    // Other ships may report occasions as well, so the hook keeps those of the carrier's own
    // talent controller. That shows the kill is credited to the carrier although the drone is
    // named as the attacker.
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
    // Puts the drone's object on the client's side before the kill is reported. The line is then
    // expected in that side's colours, with the carrier's name in place of the drone's.
    drone->gameObject()->SetTag("Client");
    // The victim has to be dead and marked for display before the notice. The same death is then
    // reported twice, and the expectation is still one line and one Kill occasion, so a repeated
    // report neither fills the log nor triggers the talent again.
    victim->SetIsDead(true);
    victim->SetIsShowDeadBattleLog(true);
    GameProxy::Instance().onShipDeathBattleLog(victim, drone);
    GameProxy::Instance().onShipDeathBattleLog(victim, drone);
    EXPECT_EQ(Lines("Event"),
              (Journal{"Event Logic_2_UI_Refresh_BattleLog '[9fd7f2]Ace[[]b][-] [cbdcf8]击毁了[-] [f44927]Foe[-]' 0"}));
    EXPECT_EQ(carrierTalents, (std::vector<TalentOccasion>{TalentOccasion::Kill}));
}

// Keeps the ships for which a skill warning was raised, in order, so a test can tell both whether
// and for whom the warning came. The pointers are for comparison and own nothing.
class WarningAssist final : public IAssistRendererManager {
public:
    void SkillWarning(Core* core, DeviceData*) override { warned.push_back(core); }
    std::vector<Core*> warned;
};

TEST_F(UnitNoticesTest, AGrantedReleaseUsesTheShipsObjectLaunchesOnSubTypeEightAndWarnsOfEnemies) {
    WarningAssist assist;
    // The renderer is handed over as a pointer to a local object, so it has to be taken out again
    // before the test returns; the last line of the test does that.
    FightRoot::SetAssistRenderer(&assist);
    // Varies three things: side, release part and sub-type. A launch follows sub-type 8 on either
    // side, and a warning follows the rival tag for either sub-type. Part 3 and part -1 both end
    // at the ship's own transform.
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
        // Takes the place of the real release and answers true, so what comes after a granted
        // release can be checked without the skill itself running. It keeps the place of release
        // and the index queue for the checks below.
        hook::Scoped<&Core::ReleaseTacticSkill> release([&](Core*, DeviceData*, engine::Transform* at, ShipCore*,
                                                            engine::Vector3, bool, SkillIndexQueue indexes, float) {
            releases.push_back(at);
            handed = std::move(indexes);
            return true;
        });
        hook::Scoped<&EngineController::Launch> launch([&](EngineController*) { ++launches; });
        // Filters by this ship's talent controller, so occasions of ships from earlier rows cannot
        // slip into the list.
        hook::Scoped<&TalentController::Once> once([&](TalentController* t, TalentOccasion o, std::string_view, Core*) {
            if (t == ship->Talent()) {
                occasions.push_back(o);
            }
        });
        GameProxy::Instance().NoticeFireSkill(ship, device.get(), nullptr, c.releasePart, false, {},
                                              SkillIndexQueue{4, 5}, 1.0f);
        EXPECT_EQ(releases, (std::vector<engine::Transform*>{ship->transform()}));
        // The indices given by the caller arrive unchanged and in the same order; a release that
        // already has its indices does not draw new ones.
        EXPECT_EQ(handed, (SkillIndexQueue{4, 5}));
        EXPECT_EQ(launches, c.launches);
        EXPECT_EQ(assist.warned, c.warned ? std::vector<Core*>{ship} : std::vector<Core*>{});
        EXPECT_EQ(occasions, (std::vector<TalentOccasion>{TalentOccasion::TacticRelease}));
    }
    FightRoot::SetAssistRenderer(nullptr);
}

TEST_F(UnitNoticesTest, FrozenOrUnreleasableTacticsSayWhyOnlyToTheClient) {
    std::vector<std::string> sounds;
    // The interface sound is a replaceable function on the battle host, so the test can collect
    // the names instead of playing anything.
    BattleHost::Instance().PlayInterfaceSound = [&](std::string_view s) { sounds.emplace_back(s); };
    Core* client = Tagged("Client");
    Core* friendShip = Tagged("Friend");
    auto device = Tactic(TacticalLaunchType::Line);
    // Three calls lead to one sound. The frozen client gets none, the same client no longer frozen
    // hears that the tactic cannot be selected, and the friend's ship in the same position stays
    // silent.
    client->Properties()->isFreezeTactic = true;
    GameProxy::Instance().NoticeFireSkill(client, device.get());
    EXPECT_TRUE(sounds.empty()) << "frozen: silent";
    client->Properties()->isFreezeTactic = false;
    GameProxy::Instance().NoticeFireSkill(client, device.get());
    GameProxy::Instance().NoticeFireSkill(friendShip, device.get());
    EXPECT_EQ(sounds, (std::vector<std::string>{"ui0112_Cannot_Select"}));
}

TEST_F(UnitNoticesTest, AddAndRemoveTellTheScreenByModeAndSide) {
    // Each row gives a mode, a side, an owner and a template, with the events expected on adding
    // and on removing. The duel rows differ in the owner alone: the ship of player 2 is not
    // announced when added, but its removal is. In PTE the owner does not hold back the
    // announcement, and the team fight entry is taken down again on removal.
    const struct {
        const char* name;
        BattleState state;
        const char* tag;
        std::int64_t owner;
        std::int32_t templateId;
        Journal added, removed;
    } cases[] = {
        {"PGB boss", BattleState::PGB, "Rivalry", 0, 50, {"Event Logic_2_UI_Refresh_Boss 13 obj"}, {}},
        {"ROUTE boss", BattleState::ROUTE, "Rivalry", 0, 50, {"Event Logic_2_UI_Refresh_Boss 18 obj"}, {}},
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
    // Replaces the occasion call and collects what it is given. The six rows add and remove one
    // ship each, and the final check expects exactly six ShipDead entries, so adding a ship raises
    // no occasion here.
    hook::Scoped<&TalentController::Once> once(
        [&](TalentController*, TalentOccasion o, std::string_view, Core*) { dead.push_back(o); });
    // The rows are read against these three values: owner 1 is the client, template 50 is the
    // fight boss and template 60 is the wave boss.
    battle.clientId = 1;
    battle.fightBossId = 50;
    battle.waveBossId = 60;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        battle.battleState = c.state;
        Core* ship = Tagged(c.tag);
        ship->Data()->playerId = c.owner;
        ship->Data()->templateId = c.templateId;
        // This index is the 7 at the end of the team fight events, which name the ship by its
        // index and not by its player or template.
        ship->Data()->index = 7;
        // Cleared after the ship is built and again before the removal, so each check sees the
        // events of its own notice alone.
        journal.clear();
        GameProxy::Instance().NoticeAddSpaceship(ship);
        EXPECT_EQ(Lines("Event"), c.added);
        journal.clear();
        GameProxy::Instance().NoticeRemoveSpaceship(ship);
        EXPECT_EQ(Lines("Event"), c.removed);
    }
    EXPECT_EQ(dead, std::vector<TalentOccasion>(6, TalentOccasion::ShipDead));
}

TEST_F(UnitNoticesTest, SelectingAndDraggingAgreeThatTheClientsShipIsTheOneTaggedClient) {
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_SELECTED_SPACESHIP);
    battle.clientId = 1;
    // Tag and owner disagree in the last two rows, which shows that the tag decides: owner 2 with
    // the Client tag is selected as the client's ship, and owner 1 with the Friend tag is not.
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
        // Starting a drag in play selects the ship just as focusing does, so each row expects its
        // line twice. If the two notices told the client's ship in different ways, the second line
        // would differ.
        GameProxy::Instance().NoticeBeginDragShip(ship, true, false);
        EXPECT_EQ(Lines("Event"), (Journal{c.line, c.line}));
    }
    journal.clear();
    GameProxy::Instance().NoticeBeginDragShip(Tagged("Client"), false, false);
    EXPECT_TRUE(Lines("Event").empty()) << "a drag outside play selects nothing";
}

TEST_F(UnitNoticesTest, AnAimingLockIsReleasedWhenAimingEndsWithoutAHideCall) {
    hook::Scoped<static_cast<HasTacticById>(&DeviceController::HasTactic)> has(
        [](const DeviceController*, std::int32_t) { return true; });
    // The lock time of 2 turns into a lock of 20000, as the time is multiplied by 10000. A later
    // lock of 0 stands for the release.
    hook::Scoped<&Core::GetTacticSkillLockTime> lock([](const Core*, const SkillData*) { return 2.0f; });
    std::vector<float> locks;
    hook::Scoped<&Core::SetLockTarget> target([&](Core*, float t) { locks.push_back(t); });
    auto device = Tactic(TacticalLaunchType::Line);
    // Each row ends the aiming in another way, without a hide call. Selecting another ship,
    // freeing the selection and ending play all release the lock. Selecting the aiming ship again
    // is the exception: the aim goes on, so the release is missing from its list.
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
        // One recorded lock means that the lock was set and not released, so the ship must still
        // be marking. Two mean that it was released, and the mark has to be gone with it.
        EXPECT_EQ(aiming->IsMarking, c.locks.size() == 1u);
        // The row that selects the aiming ship again ends with the lock still held. The proxy is
        // shared by all rows, so the lock is let go here and does not run over into the next one.
        GameProxy::Instance().ReleaseAimingLock();
    }
}

// Each notice asks the battle mode under its guard, with the arguments the mode needs.
TEST_F(UnitNoticesTest, SimulationNoticesReachTheModeUnderTheirGuards) {
    Journal requests;
    battle.battleState = BattleState::PVP;
    battle.isMaster = false;
    battle.clientId = 1;
    GameProxy& proxy = GameProxy::Instance();
    auto* processer = JournalingMode(battle, requests);

    Core* ship = Tagged("Client");
    auto* muzzleGo = engine::GameObject::Create("muzzle");
    muzzleGo->AddComponent<Muzzle>()->MuzzleTag = 3;
    auto* uavMuzzleGo = engine::GameObject::Create("uavMuzzle");
    uavMuzzleGo->AddComponent<UAVMuzzle>()->MuzzleTag = 4;
    AbstractSkill* skill = engine::GameObject::Create("skill")->AddComponent<AbstractSkill>();
    // The skill belongs to player 1, the same as clientId, so the expected seed type is the
    // client's stream.
    skill->SetPlayerID(1);
    // A null effect will do, because the journal does not look at it and the guard under test
    // depends on the action.
    BaseEffect* effect = nullptr;
    struct Case {
        const char* name;
        std::function<void()> notice;
        Journal expected;
    };
    // The rows run in order on one proxy. The last row swaps the mode and leaves the proxy not
    // gaming, so new rows that need a running battle belong before it.
    const std::vector<Case> cases = {
        {"a muzzle shot carries its tag",
         [&] { proxy.NoticeMuzzleShoot(ship, muzzleGo->transform(), nullptr, nullptr); },
         {"RequestMuzzleShoot 3"}},
        {"a drone's muzzle shot carries its tag",
         [&] { proxy.NoticeUavMuzzleShoot(nullptr, uavMuzzleGo->transform(), nullptr, nullptr); },
         {"RequestUavMuzzleShoot 4"}},
        {"an added skill object draws from its player's stream",
         [&] { proxy.NoticeAddSkill(skill); },
         {"RequestAddSkill " + Text(static_cast<std::int32_t>(SeedType::Client))}},
        {"a removed skill object", [&] { proxy.NoticeRemoveSkill(skill); }, {"RequestRemoveSkill"}},
        {"the screen's skill removal", [&] { proxy.RemoveSkill(12); }, {"RemoveSkill 12"}},
        {"an AI action", [&] { proxy.NoticeAiAction(ship, 5); }, {"RequestAiAction 5"}},
        {"obstacles", [&] { proxy.NoticeObstaclesCreat(6); }, {"RequestObstaclesCreat 6"}},
        {"focused fire while gaming",
         [&] {
             // The same ship stands in the list twice and the mode is told 2, so the list is
             // passed on as given, without removing duplicates.
             proxy.NoticeCollectFire({ship, ship}, ship);
         },
         {"RequestCollectFire 2"}},
        {"a formation", [&] { proxy.NoticeChangeFormation(ship); }, {"RequestSyncFormation"}},
        {"a buff with an action",
         [&] { proxy.NoticeAddEffect(effect, 2, BuffAction::Tactic, 9); },
         {"RequestAddEffect 2 3 9"}},
        {"a buff without an action", [&] { proxy.NoticeAddEffect(effect, 2, BuffAction::None, 9); }, {}},
        {"a removed buff", [&] { proxy.NoticeRemoveEffect(effect); }, {"RequestRemoveEffect"}},
        {"a drone removed", [&] { proxy.NoticeRemoveUav(nullptr); }, {"RequestRemoveUav"}},
        {"the client's drag ends", [&] { proxy.NoticeEndDragShip(ship, false); }, {"RequestSyncPath"}},
        {"the jammed client's drag ends",
         [&] {
             // The jam is lifted again after the notice because the ship is shared with the other
             // rows. While it lasts, the end of a drag sends no path to the mode.
             ship->Properties()->isInterferenced = true;
             proxy.NoticeEndDragShip(ship, false);
             ship->Properties()->isInterferenced = false;
         },
         {}},
        {"no focused fire while not gaming",
         [&] {
             // Takes the proxy out of the battle and gives it data and a mode again, but does not
             // build the battle. The new mode writes to the same journal, so a notice that got
             // through would show up; the empty result comes from the gaming guard and not from a
             // missing mode.
             proxy.SetProcesser(nullptr);
             proxy.UnBinding();
             proxy.SetGameData(&battle);
             proxy.SetProcesser(std::make_unique<RequestJournal>(&battle, requests));
             proxy.NoticeCollectFire({ship}, ship);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share one journal, so it is emptied just before the notice and holds that notice's
        // requests alone.
        requests.clear();
        c.notice();
        EXPECT_EQ(requests, c.expected);
    }
    (void)processer;
}

// A shield opens when ready, at full power, above its limit and closed, or when forced; the
// ship is protected as the mode answers. A drone leaves a bay that is ready and has the power.
TEST_F(UnitNoticesTest, ShieldAndDroneLaunchesAskTheModeOnlyWhenTheyCan) {
    Journal requests;
    battle.battleState = BattleState::PVE;
    GameProxy& proxy = GameProxy::Instance();
    auto* processer = JournalingMode(battle, requests);

    // The hooks below read these switches at each call, so changing one between rows changes what
    // the controllers answer without setting up real power or charge. They start out so that both
    // a shield and a drone could be launched.
    bool full = true, limit = false, open = false, droneReady = true, power = true;
    hook::Scoped<&DefenseController::IsFullPower> fullHook([&](const DefenseController*) { return full; });
    hook::Scoped<&DefenseController::IsLimit> limitHook([&](const DefenseController*) { return limit; });
    hook::Scoped<&DefenseController::IsOpen> openHook([&](const DefenseController*) { return open; });
    hook::Scoped<&DroneController::IsReady> readyHook([&](const DroneController*) { return droneReady; });
    hook::Scoped<&DroneController::IsPowerEnough> powerHook(
        [&](const DroneController*, std::int32_t) { return power; });
    // Each blocked row differs from the ready one in a single condition, so a failure points to
    // the guard at fault. The forced row turns full power, limit and open the wrong way at once
    // and still expects the request. The refused row asks the mode but leaves the ship
    // unprotected.
    struct Case {
        const char* name;
        bool full, limit, open, force, answer;
        Journal expected;
        bool protecting;
        bool cooling = false;
    } const shields[] = {
        {"ready", true, false, false, false, true, {"RequestReleaseShield"}, true},
        {"refused by the mode", true, false, false, false, false, {"RequestReleaseShield"}, false},
        {"not at full power", false, false, false, false, true, {}, false},
        {"at its limit", true, true, false, false, true, {}, false},
        {"already open", true, false, true, false, true, {}, false},
        {"forced", false, true, true, true, true, {"RequestReleaseShield"}, true},
        {"cooling down", true, false, false, false, true, {}, false, true},
    };
    for (const Case& c : shields) {
        SCOPED_TRACE(c.name);
        Core* ship = ShieldedShip();
        // The shield's readiness is not hooked, so the cooldown is brought about for real by
        // launching and shutting down. The assertion makes sure that the shield is not ready;
        // otherwise the row would not test the cooldown. The other conditions in this row would
        // allow a launch.
        if (c.cooling) {
            ship->Defense()->LaunchImmediately();
            ship->Defense()->ShutDown();
            ASSERT_FALSE(ship->Defense()->IsReady());
        }
        full = c.full;
        limit = c.limit;
        open = c.open;
        processer->shieldAnswer = c.answer;
        requests.clear();
        proxy.NoticeFireShield(ship, c.force);
        EXPECT_EQ(requests, c.expected);
        EXPECT_EQ(ship->Properties()->isShieldProtecting, c.protecting);
    }
    Core* shielded = ShieldedShip();
    // Cancelling looks at whether the shield is open: a closed one has nothing to cancel and the
    // mode is not asked.
    for (const bool isOpen : {false, true}) {
        open = isOpen;
        requests.clear();
        proxy.NoticeCancelShield(shielded);
        EXPECT_EQ(requests, isOpen ? Journal{"RequestCancelReleaseShield"} : Journal{}) << "open " << isOpen;
    }

    // Readiness and power come from the hooks, while the freeze is set on the ship's own
    // properties. The last row is ready and has the power, so the frozen weapons alone hold the
    // drone back. The 2 given to the notice reaches the mode as it is.
    struct Drone {
        const char* name;
        bool ready, power, frozen;
        Journal expected;
    } const drones[] = {
        {"ready", true, true, false, {"RequestReleaseDrone 2"}},
        {"not ready", false, true, false, {}},
        {"short of power", true, false, false, {}},
        {"frozen weapons", true, true, true, {}},
    };
    for (const Drone& d : drones) {
        SCOPED_TRACE(d.name);
        Core* carrier = DroneCarrier();
        droneReady = d.ready;
        power = d.power;
        carrier->Properties()->isFreezeWeapon = d.frozen;
        requests.clear();
        proxy.NoticeFireDrone(carrier, 2);
        EXPECT_EQ(requests, d.expected);
    }
}

// The synced aim names the ship and its weapon record; a lock-on tactic marks and locks the
// aiming ship for its lock time × 10000 and unlocks it when hidden, one without lock time not.
TEST_F(UnitNoticesTest, TheAimNamesShipAndWeaponAndLocksOnlyWithALockTime) {
    Journal requests;
    battle.battleState = BattleState::PVE;
    GameProxy& proxy = GameProxy::Instance();
    JournalingMode(battle, requests);
    hook::Scoped<static_cast<HasTacticById>(&DeviceController::HasTactic)> has(
        [](const DeviceController*, std::int32_t) { return true; });
    // Zero for the first half of the test and 0.5 for the second. The hook reads it at each call,
    // so the same ship and device serve as a tactic without a lock and then as one with it.
    float lockTime = 0.0f;
    hook::Scoped<&Core::GetTacticSkillLockTime> lock([&](const Core*, const SkillData*) { return lockTime; });
    std::vector<float> locks;
    hook::Scoped<&Core::SetLockTarget> target([&](Core*, float t) { locks.push_back(t); });
    Core* ship = Tagged("Client");
    // Two different ids show which is which in the request: 41 comes from the ship's record and 42
    // from the skill record inside the device, and the ship stands first.
    ship->Data()->uniqueId = 41;
    auto device = Tactic(TacticalLaunchType::None);
    device->Skill()->uniqueId = 42;
    proxy.NoticeHintSkill(true, true, ship, device.get());
    proxy.NoticeHintSkill(true, false, ship, device.get());
    EXPECT_EQ(requests, (Journal{"RequestReadyReleaseSkill 41 42", "RequestCancelReleaseSkill 41 42"}));
    EXPECT_TRUE(locks.empty()) << "no lock time, no lock";
    EXPECT_FALSE(ship->IsMarking);

    lockTime = 0.5f;
    // Sync is off here, so the second half is about the lock alone and sends no request. 0.5 times
    // 10000 gives the 5000 recorded on showing, and hiding adds the 0 that releases it.
    proxy.NoticeHintSkill(false, true, ship, device.get());
    EXPECT_TRUE(ship->IsMarking);
    proxy.NoticeHintSkill(false, false, ship, device.get());
    EXPECT_FALSE(ship->IsMarking);
    EXPECT_EQ(locks, (std::vector<float>{5000.0f, 0.0f}));
}

// The player's release asks the mode with the release object's answers, and a granted request
// resets the device's rigidity; a ship short of energy or a device not usable asks nothing.
TEST_F(UnitNoticesTest, APlayersReleaseAsksTheModeOnlyWhenItCanPay) {
    Journal requests;
    battle.battleState = BattleState::PVE;
    GameProxy& proxy = GameProxy::Instance();
    JournalingMode(battle, requests);
    engine::GameObject* releaser = engine::GameObject::Create("releaser");
    // Answers through its reference parameters as well as its return value. The expected request
    // "true 2" is made of the validity and the part set here, which shows that both are passed on
    // to the mode and not worked out anew.
    hook::Scoped<&DeviceController::GetReleaseObject> object(
        [&](DeviceController*, DeviceData*, ShipCore*&, engine::Vector3&, bool& valide, std::int32_t& part) {
            valide = true;
            part = 2;
            return releaser;
        });
    bool energy = true, usable = true;
    int resets = 0;
    // CanEnergy is overloaded, and the cast picks the version that takes a device. It and the
    // canUse hook read the switches that each row sets.
    hook::Scoped<static_cast<bool (Core::*)(const DeviceData*) const>(&Core::CanEnergy)> pay(
        [&](const Core*, const DeviceData*) { return energy; });
    hook::Scoped<&DeviceData::canUse> use([&](const DeviceData*) { return usable; });
    hook::Scoped<&DeviceData::resetRigidity> reset([&](DeviceData*) { ++resets; });
    Core* ship = Tagged("Client");
    auto device = Tactic(TacticalLaunchType::Line);
    // The first row passes every check, and each of the others fails exactly one: energy,
    // usability or the weapon freeze. The freeze has a default, so the rows that do not need it
    // can leave it out.
    struct Case {
        const char* name;
        bool energy, usable;
        Journal expected;
        bool frozenWeapons = false;
    } const cases[] = {
        {"paid and usable", true, true, {"RequestReleaseSkill true 2"}},
        {"short of energy", false, true, {}},
        {"not usable", true, false, {}},
        {"frozen weapons", true, true, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        energy = c.energy;
        usable = c.usable;
        ship->Properties()->isFreezeWeapon = c.frozenWeapons;
        requests.clear();
        resets = 0;
        proxy.NoticeFireSkill(ship, device.get());
        EXPECT_EQ(requests, c.expected);
        // The rigidity is reset once when a request went out and not at all otherwise, so a
        // release that was held back does not touch the device.
        EXPECT_EQ(resets, c.expected.empty() ? 0 : 1);
    }
}

// The free aiming hints carry the battle's tutorial flag.
TEST_F(UnitNoticesTest, FreeHintsCarryTheTutorialFlag) {
    hook::Scoped<static_cast<HasTacticById>(&DeviceController::HasTactic)> has(
        [](const DeviceController*, std::int32_t) { return true; });
    for (const bool guide : {true, false}) {
        battle.isGuide = guide;
        Journal hints;
        Core* ship = Tagged("Client");
        auto hint = std::make_unique<RecordingHint>(hints);
        // The plain pointer is taken before the hint is moved into the ship, because the unique
        // pointer is empty afterwards. The ship owns the hint, and this pointer is used while the
        // ship still holds it.
        RecordingHint* recording = hint.get();
        ship->SetHint(std::move(hint));
        // Both launch types with a free hint are shown on the same ship, so two flags are recorded
        // per pass. Running with the flag on and off rules out a fixed value.
        for (const TacticalLaunchType type :
             {TacticalLaunchType::FreeRingNone, TacticalLaunchType::FreeSpecificRange}) {
            GameProxy::Instance().NoticeHintSkill(false, true, ship, Tactic(type).get());
        }
        EXPECT_EQ(recording->guides, (std::vector<bool>{guide, guide})) << "guide " << guide;
    }
}

// A self-neutral attacker is named as one of the client's side; a freed living ship is no
// release on screen; only the client's drag slows the battle; a captain trait needs a battle.
TEST_F(UnitNoticesTest, SidesOfTheKillLineTheFreeNoticeTheDragAndTheTrait) {
    Listen(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_BATTLELOG);
    Journal lines;
    // Both attackers have the same name and meet a victim of the same name, so the two lines can
    // differ in the format of the side alone.
    for (const char* tag : {"Client", "SelfNeutral"}) {
        Core* attacker = Tagged(tag, "Ally");
        Core* victim = Tagged("Rivalry", "Foe");
        victim->SetIsDead(true);
        victim->SetIsShowDeadBattleLog(true);
        journal.clear();
        GameProxy::Instance().onShipDeathBattleLog(victim, attacker);
        // Asserted and not just expected, because the next line takes the first entry, which does
        // not exist if no line was written.
        ASSERT_EQ(Lines("Event").size(), 1u) << tag;
        lines.push_back(Lines("Event")[0]);
    }
    EXPECT_EQ(lines[0], lines[1]) << "a self-neutral attacker takes the own side's format";

    Listen(FIGHT_MESSAGE::LOGIC_2_UI_RELEASE_SPACESHIP);
    Core* living = Tagged("Client");
    Core* dead = Tagged("Client");
    dead->SetIsDead(true);
    journal.clear();
    // The first two calls each miss one condition: the living ship has the flag set, and the dead
    // one does not. Only the dead ship with the flag leads to the release event.
    GameProxy::Instance().NoticeFreeSpaceship(living, true);
    GameProxy::Instance().NoticeFreeSpaceship(dead, false);
    EXPECT_TRUE(journal.empty());
    GameProxy::Instance().NoticeFreeSpaceship(dead, true);
    EXPECT_EQ(journal, Journal{"Event Logic_2_UI_Release_Spaceship"});

    Listen(FIGHT_MESSAGE::LOGIC_2_UI_OPERATE_DRAG_SLOWDOWN_SPACESHIP);
    // The prefix is taken from the message's own name, so the filter follows the constant and the
    // check needs no second copy of the text.
    const std::string slow = "Event " + std::string(FIGHT_MESSAGE::LOGIC_2_UI_OPERATE_DRAG_SLOWDOWN_SPACESHIP.name);
    journal.clear();
    GameProxy::Instance().NoticeBeginDragShip(Tagged("Friend"), false, true);
    EXPECT_TRUE(Lines(slow).empty()) << "a friend's drag";
    // The second flag is false, so nothing is selected, and the third asks for the slowdown. The
    // client's ship gets it, while the same call for a friend's ship did not.
    GameProxy::Instance().NoticeBeginDragShip(living, false, true);
    EXPECT_EQ(Lines(slow), Journal{slow + " true"});
    journal.clear();
    GameProxy::Instance().NoticeEndDragShip(living, true);
    EXPECT_EQ(Lines(slow), Journal{slow + " false"}) << "the drag's end restores the speed";

    Journal requests;
    // The talent tests' fixture leaves its own answers in these slots.
    hook::Clear<&GameProxy::NoticeTriggerTalent>();
    hook::Clear<&GameProxy::NoticeTriggerCharacter>();
    GameProxy& proxy = GameProxy::Instance();
    // The proxy gets data and a mode but no built battle, so it is not gaming. The mode is there
    // to record, and its empty journal therefore shows that both trigger notices were stopped by
    // the guard.
    proxy.UnBinding();
    proxy.SetGameData(&battle);
    proxy.SetProcesser(std::make_unique<RequestJournal>(&battle, requests));
    Core* ship = Tagged("Client");
    // The ship is given a captain record before the character notices, so what separates the two
    // passes is the state of the battle and not a missing captain.
    ship->Data()->captain = std::make_shared<CaptainData>();
    proxy.NoticeTriggerCharacter(5, 0, 0, ship, "", "");
    proxy.NoticeTriggerTalent(6, 0, ship, {ship}, {});
    EXPECT_TRUE(requests.empty()) << "not gaming";
    // The same two notices are repeated after the battle is built in a real mode. The second
    // journal object writes to the same list, which was empty until now, so the two lines come
    // from this pass.
    battle.battleState = BattleState::PVE;
    proxy.BuildGameData(&battle);
    proxy.SetProcesser(std::make_unique<RequestJournal>(&battle, requests));
    proxy.NoticeTriggerCharacter(5, 0, 0, ship, "", "");
    proxy.NoticeTriggerTalent(6, 0, ship, {ship}, {});
    EXPECT_EQ(requests, (Journal{"RequestTriggerCharacter 5", "RequestTriggerTalent 6"}));

    // An added ship's object is announced and the ship reaches the mode; so does a drone.
    Listen(FIGHT_MESSAGE::LOGIC_ADD_GAMEOBJECT);
    const std::string added = "Event " + std::string(FIGHT_MESSAGE::LOGIC_ADD_GAMEOBJECT.name);
    journal.clear();
    requests.clear();
    proxy.NoticeAddSpaceship(Tagged("Rivalry"));
    EXPECT_EQ(Lines(added), Journal{added + " obj"});
    const DroneModels models;
    auto record = std::make_shared<UavData>();
    record->model = DroneModels::kModel;
    UAVCore* drone = FightShipFactory::CreateUav(record, 0, ship, {0, 0, 0}, {});
    ASSERT_NE(drone, nullptr);
    // Emptied after the drone is created, so the journal holds the request of NoticeAddUav and
    // nothing left over from the added ship or the creation.
    requests.clear();
    proxy.NoticeAddUav(drone);
    EXPECT_EQ(requests, Journal{"RequestAddUav"});

    // A removed ship's ShipDead occasion reaches the screen, and the ship the mode.
    Listen(FIGHT_MESSAGE::LOGIC_TRIGGER_TALENT);
    const std::string talent = "Event " + std::string(FIGHT_MESSAGE::LOGIC_TRIGGER_TALENT.name);
    journal.clear();
    requests.clear();
    // The occasion call is not hooked in this test, so ShipDead travels through the ship's talent
    // controller to the screen message. One removal thus leads to two results: the talent event
    // with the ship's object, and the request to the mode.
    proxy.NoticeRemoveSpaceship(Tagged("Rivalry"));
    EXPECT_EQ(Lines(talent), Journal{talent + " " + Text(TalentOccasion::ShipDead) + " obj"});
    EXPECT_EQ(requests, Journal{"RequestRemoveSpaceship"});
}

} // namespace
} // namespace vor::test
