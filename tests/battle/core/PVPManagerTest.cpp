// The rival fleets' manager: its four phase states, the army and host ship, the dead sweep,
// the support pacing, the interval talents and the unloading of its ships.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/core/PVPManager.h"
#include "battle/rules/FightResourceFactory.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/SupportData.h"
#include "platform/engine/core/Engine.h"
#include "tests/battle/modes/ModesTestSupport.h"

namespace vor::test {
namespace {

// The two hooks replace the calls that bring in the rival fleet and its support for as long as the
// fixture lives, so the army holds just the ships a test hands to OnSpawn. Manager() starts the
// PVP battle; the tests then drive the manager by its phase calls, by CheckBattle and
// UpdateSupport, or by engine frames.
class PVPManagerTest : public ModesTest {
protected:
    PVPManager* Manager() {
        Start(BattleState::PVP, true);
        engine::Engine::Step(0.0f); // the manager makes its states before its first frame
        return root->GetBattleManager<PVPManager>();
    }
    Core* Rival(std::int32_t index, bool custom = false) {
        Core* core = Ship(index, "Rivalry");
        if (custom) {
            // A mark equal to the ship's own template id makes OnSpawn take it as the host instead
            // of adding it to the army.
            core->Data()->mark = std::to_string(core->Data()->templateId);
        }
        return core;
    }
    // True needs all three switches on, so a false result says only that at least one of them is
    // off.
    static bool Compelled(const Core* c) {
        const SwitchController* sw = c->Switch();
        return sw->moveSwitch && sw->produceDeviceSwitch && sw->recoverSwitch;
    }
    static bool Hud(const Core* c) { return c->Switch()->hudSwitch; }

    hook::Scoped<&GameManager::RefreshRivalryFleet> m_fleet{[](GameManager*) {}};
    hook::Scoped<&GameManager::RefreshRivalrySupportFleet> m_support{[](GameManager*) {}};
};

TEST_F(PVPManagerTest, ItKeepsTheLargestRadiusOfItsArmy) {
    PVPManager* m = Manager();
    ASSERT_NE(m, nullptr);
    // A ship measures its collider as it wakes.
    auto sized = [&](std::int32_t index, float radius) {
        auto d = std::make_shared<SpaceshipData>();
        d->index = index;
        d->playerId = 2;
        d->objectTag = "Rivalry";
        d->maxHp = 1000;
        d->SetCurHp(1000);
        engine::GameObject* go = engine::GameObject::Create("sized" + std::to_string(index));
        go->SetTag("Rivalry");
        go->AddComponent<engine::SphereCollider>()->radius = radius;
        Core* core = go->AddComponent<Core>();
        core->Build(root, d, "", data.warRange);
        return core;
    };
    m->OnSpawn(sized(1, 6.0f));
    m->OnSpawn(sized(2, 2.0f));
    EXPECT_FLOAT_EQ(m->MaxRadius(), 6.0f) << "never lowered by a smaller ship";
}

TEST_F(PVPManagerTest, PhaseStatesSwitchTheArmyButNotTheHost) {
    PVPManager* m = Manager();
    ASSERT_NE(m, nullptr);
    Core* a = Rival(1);
    Core* b = Rival(2);
    Core* host = Rival(3, true);
    for (Core* c : {a, b, host}) {
        m->OnSpawn(c);
    }
    EXPECT_EQ(m->ArmyCount(), 2);
    EXPECT_EQ(m->GetHost(), host);
    EXPECT_FALSE(Hud(host));
    // With these two off, and device production off since the spawn, Compelled(host) in the
    // Playing row can turn true only through the start of the host.
    host->Switch()->moveSwitch = false; // held until CmdBegin starts it
    host->Switch()->recoverSwitch = false;
    struct Step {
        std::function<void()> change;
        GameState state;
        bool compelled, hud;
        ShipStatus status; // not set on Initialize
    };
    EXPECT_FALSE(m->IsInitialized()) << "only its Initialize state makes it so";
    const Step steps[] = {
        {[&] { m->Initialize(); }, GameState::Initialize, false, false, ShipStatus::JumpIn},
        {[&] { m->Prepare(); }, GameState::Prepare, false, false, ShipStatus::Idle},
        {[&] { m->BeginBattle(); }, GameState::Playing, true, true, ShipStatus::Custom},
        {[&] { m->EndBattle(); }, GameState::Cancel, false, true, ShipStatus::Idle}, // HUDs stay on
    };
    // The rows run in order on one manager and build on each other: the HUDs switched on by
    // Playing are still on in Cancel, while the three command switches no longer are.
    for (const Step& s : steps) {
        s.change();
        const int row = static_cast<int>(&s - steps);
        ASSERT_NE(m->GetStateMachine()->GetCurrentState(), nullptr);
        EXPECT_EQ(m->GetStateMachine()->GetCurrentState()->StateID(), s.state) << row;
        for (Core* c : {a, b}) {
            EXPECT_EQ(Compelled(c), s.compelled) << row;
            EXPECT_EQ(Hud(c), s.hud) << row;
            if (s.state != GameState::Initialize) {
                EXPECT_TRUE(c->IsInState(s.status)) << row;
            }
        }
        if (s.state == GameState::Playing) {
            for (Core* c : {a, b}) {
                EXPECT_TRUE(c->Character()->IsValide()) << "traits validated on entering Playing";
                EXPECT_TRUE(c->Talent()->IsValide()) << "talents validated on entering Playing";
            }
            EXPECT_TRUE(Compelled(host)) << "started by CmdBegin";
            EXPECT_FALSE(Hud(host)) << "the host keeps its HUD off";
            EXPECT_TRUE(host->IsInState(ShipStatus::AI));
        }
    }
    EXPECT_TRUE(m->IsInitialized());
    EXPECT_TRUE(host->IsInState(ShipStatus::AI)) << "the host gets no army command";
}

TEST_F(PVPManagerTest, SpawnTakesTheHostingFlagAndCheckBattleMovesTheDeadOnce) {
    auto p1 = std::make_shared<Player>();
    p1->uniqueId = 2;
    p1->SetIsHosting(false);
    auto p2 = std::make_shared<Player>();
    p2->uniqueId = 2;
    p2->SetIsHosting(true); // a later match overwrites
    // Both players carry id 2, the id of the rival ships. The flag of the later entry wins, so a
    // spawns as hosting although p1 says false.
    data.rivalryDatas = {p1, p2};
    PVPManager* m = Manager();
    // Set once more after start-up, so that the flag is true at the spawns whatever the start did
    // with it.
    p2->SetIsHosting(true);
    Core* a = Rival(1);
    Core* b = Rival(2);
    Core* host = Rival(3, true);
    std::vector<Core*> added;
    {
        hook::Scoped<&GameManager::AddSpaceship> add([&](GameManager*, Core* c) { added.push_back(c); });
        m->OnSpawn(a);
        m->OnSpawn(b);
        m->OnSpawn(host);
    }
    EXPECT_EQ(added, (std::vector<Core*>{a, b})) << "each army ship reported added, the host ship not";
    EXPECT_FALSE(host->Switch()->produceDeviceSwitch) << "the host makes no devices until it starts";
    EXPECT_TRUE(a->IsHosting());
    EXPECT_EQ(m->GetArmyCountByPlayerId(2), 2);
    int removed = 0;
    hook::Scoped<&GameManager::RemoveSpaceship> remove([&](GameManager*, Core* c) {
        EXPECT_EQ(c, b);
        ++removed;
    });
    // The army is switched off, then b dies, then the army is switched on. At that point b is
    // still in the army list, so its switches staying off show that the walk passes over the dead.
    m->CompelArmy(false);
    b->SetIsDead(true);
    m->CompelArmy(true);
    EXPECT_FALSE(Compelled(b)) << "a dead ship is skipped until the sweep";
    // The first call moves b from the army to the dead list and reports it; the second finds
    // nothing left to report.
    m->CheckBattle();
    m->CheckBattle();
    EXPECT_EQ(removed, 1) << "reported once";
    EXPECT_EQ(m->ArmyCount(), 1);
    ASSERT_EQ(m->GetDeathArmy().size(), 1u);
    EXPECT_EQ(m->GetDeathArmy()[0].get(), b);

    // The dead list holds a ship only while its scene object lives.
    engine::Object::DestroyImmediate(b->gameObject());
    m->CheckBattle();
    EXPECT_TRUE(m->GetDeathArmy().empty()) << "the destroyed dead ship leaves the dead list";
    EXPECT_EQ(removed, 1) << "and is not reported again";
}

TEST_F(PVPManagerTest, SupportIsDueByTimeOrArmySize) {
    PVPManager* m = Manager();
    float dt = 10.0f;
    // Each UpdateSupport call reads 10 s from this clock, so the timing depends on the number of
    // calls, not on frames.
    hook::Scoped<&FightTime::deltaTime> clock([&] { return dt; });
    SupportData wave;
    wave.playingTime = 30;
    wave.overNumber = 2;
    // This release has to leave the timer at 0: the later calls then reach 10, 20 and 30, and only
    // the third is due. A leftover 10 would make the second one due.
    EXPECT_TRUE(m->UpdateSupport(wave)) << "an empty army releases at once";
    for (std::int32_t i = 1; i <= 3; ++i) {
        m->OnSpawn(Rival(i));
    }
    EXPECT_FALSE(m->UpdateSupport(wave));
    EXPECT_FALSE(m->UpdateSupport(wave));
    EXPECT_TRUE(m->UpdateSupport(wave)) << "after 30 s";
    EXPECT_EQ(m->PvpTimer(), 0.0f) << "and the timer restarts";
    m->GetArmy()[0]->SetIsDead(true);
    hook::Scoped<&GameManager::RemoveSpaceship> quiet([](GameManager*, Core*) {});
    // A dead ship counts towards the army until the sweep. After it two of three remain, equal to
    // overNumber, and the wave is due long before the timer reaches 30 again.
    m->CheckBattle();
    EXPECT_TRUE(m->UpdateSupport(wave)) << "two ships left";
}

TEST_F(PVPManagerTest, IntervalTalentsFireOncePerTickForOneShip) {
    PVPManager* m = Manager();
    Core* a = Rival(1);
    Core* b = Rival(2);
    m->OnSpawn(a);
    m->OnSpawn(b);
    std::vector<const TalentController*> asked;
    // Returning true stands for a talent that fired. The walk stops there, so b is not asked in
    // this tick.
    hook::Scoped<&TalentController::Single> single([&](TalentController* t) {
        asked.push_back(t);
        return true;
    });
    float dt = 0.95f;
    hook::Scoped<&FightTime::deltaTime> clock([&] { return dt; });
    engine::Engine::Step(0.01f);
    EXPECT_TRUE(asked.empty());
    // 0.95 + 0.1 = 1.05 crosses the interval, and the timer goes to 0, not 0.05. The 0.01 given to
    // Step plays no part, as the hooked clock supplies the time.
    dt = 0.1f;
    engine::Engine::Step(0.01f);
    ASSERT_EQ(asked.size(), 1u) << "the first ready ship ends the walk";
    EXPECT_EQ(asked[0], a->Talent());
    EXPECT_EQ(m->TalentTimer(), 0.0f) << "the remainder is dropped";
}

TEST_F(PVPManagerTest, AReplacedHostAndTeardownUnloadTheirShips) {
    PVPManager* m = Manager();
    std::vector<const engine::GameObject*> unloaded;
    hook::Scoped<&FightResourceFactory::UnLoadResource> unload(
        [&](std::string_view, engine::GameObject* go, FightResourceType, eResourceType, float, bool isDespawn) {
            unloaded.push_back(go);
            EXPECT_FALSE(isDespawn) << "destroyed, not kept in the pool for reuse";
        });
    Core* first = Rival(1, true);
    Core* second = Rival(2, true);
    Core* army = Rival(3);
    Core* dead = Rival(4);
    m->OnSpawn(first);
    m->OnSpawn(second);
    EXPECT_EQ(unloaded, (std::vector<const engine::GameObject*>{first->gameObject()})) << "not leaked";
    m->OnSpawn(army);
    m->OnSpawn(dead);
    dead->SetIsDead(true);
    hook::Scoped<&GameManager::RemoveSpaceship> quiet([](GameManager*, Core*) {}); // counted elsewhere
    // The sweep puts the dead ship on its own list, so the teardown below has to unload from both
    // lists as well as the host.
    m->CheckBattle();
    // Clearing drops the replaced host, so the 3 counts the teardown alone: army, dead and second.
    unloaded.clear();
    engine::Object::DestroyImmediate(m->gameObject());
    EXPECT_EQ(unloaded.size(), 3u) << "army, dead list and host";
}

TEST_F(PVPManagerTest, InitializeSpawnsTheFleetAndPlayingBringsSupportEachFrame) {
    PVPManager* m = Manager();
    int fleets = 0;
    int supports = 0;
    // These hooks take over from the fixture's no-op ones on the same methods until the test ends.
    hook::Scoped<&GameManager::RefreshRivalryFleet> fleet{[&](GameManager*) { ++fleets; }};
    hook::Scoped<&GameManager::RefreshRivalrySupportFleet> support{[&](GameManager*) { ++supports; }};
    // The fleet is asked for inside Initialize itself: the count is 1 before another frame runs.
    m->Initialize();
    EXPECT_EQ(fleets, 1);
    engine::Engine::Step(0.1f);
    EXPECT_EQ(supports, 0) << "not before Playing";
    m->BeginBattle();
    engine::Engine::Step(0.1f);
    engine::Engine::Step(0.1f);
    // Two frames give two calls, so BeginBattle adds none of its own.
    EXPECT_EQ(supports, 2) << "once a frame while Playing";
}

} // namespace
} // namespace vor::test
