// Fleet spawning through the ship factory: the built ship (name, material, dressing), the own
// fleet's formation and layout, the start-up supports of PTE and WOLF, and the duel top-ups.

#include <algorithm>
#include <string>
#include <vector>

#include "battle/core/EnemyManager.h"
#include "battle/core/FightMissionSystem.h"
#include "battle/core/NeutralManager.h"
#include "battle/core/PVPManager.h"
#include "battle/core/PlayerManager.h"
#include "battle/rules/Aux.h"
#include "battle/rules/FightResourceFactory.h"
#include "battle/rules/SupportData.h"
#include "battle/rules/WaveData.h"
#include "battle/units/ships/AIController.h"
#include "battle/units/ships/FightShipFactory.h"
#include "battle/units/ships/UAVCore.h"
#include "platform/engine/core/Random.h"
#include "resources/facade/ResourcesManager.h"
#include "tests/battle/core/SceneRootSupport.h"

namespace vor::test {
namespace {

// Ship models made on demand: "hull*" models carry no ship unit, "lower*" have the child
// "Ship/ship_0", others "Ship/Ship_0"; "missing*" load nothing.
class ModelLoader final : public FightResourceFactory::Loader {
public:
    // Keyed on the model's name, past the folder the factory puts it in.
    static std::string Name(const std::string& path) { return path.substr(path.rfind('/') + 1); }
    // Gives the factory a bare hierarchy whose shape is picked by the start of the model's name,
    // matched with case. "lowerHull" begins with "lower" and not with "hull", so it gets the child
    // "ship_0" as well as a collider and a Core; "hull" gets "Ship_0" but neither component. A
    // path with no slash is taken whole, since npos + 1 wraps to 0.
    engine::GameObject* Load(const std::string& fullPath, eResourceType) override {
        const std::string path = Name(fullPath);
        if (path.starts_with("missing")) {
            return nullptr;
        }
        auto* go = engine::GameObject::Create(path);
        auto* ship = engine::GameObject::Create("Ship", go->transform());
        engine::GameObject::Create(path.starts_with("lower") ? "ship_0" : "Ship_0", ship->transform());
        if (!path.starts_with("hull")) {
            go->AddComponent<engine::BoxCollider>()->size = {20, 4, 20};
            go->AddComponent<Core>();
        }
        return go;
    }
    // Only notes the name, leaving the object in the scene, so a test can tell that the factory
    // handed a model back and in what order.
    void UnLoad(const std::string& path, engine::GameObject*, eResourceType, float) override {
        unloaded.push_back(Name(path));
    }
    std::vector<std::string> unloaded;
};

// Ship models whose explosion is named after "bang_" in the model's name; records the
// effect pre-loads and caches, and counts a pre-loaded effect as loaded.
class ExplosionLoader final : public FightResourceFactory::Loader {
public:
    // Builds one flat object carrying either a UAVCore or a Core, then writes the explosion name
    // straight into that component through the reference. The name is all that follows "bang_"
    // (five characters): "drone_bang_Zap" gives a drone with "Zap", "second_bang_Boom" gives a
    // ship with "Boom", and "plain" leaves the name as the component made it.
    engine::GameObject* Load(const std::string& path, eResourceType) override {
        auto* go = engine::GameObject::Create("model");
        go->AddComponent<engine::BoxCollider>()->size = {20, 4, 20};
        // A drone model when the name says so, else a ship.
        Bang& bang = path.find("drone") != std::string::npos ? go->AddComponent<UAVCore>()->bigBang
                                                             : go->AddComponent<Core>()->bigBang;
        if (const auto at = path.find("bang_"); at != std::string::npos) {
            bang.name = path.substr(at + 5);
        }
        return go;
    }
    // Answers from what PreLoad has recorded, so the first ship with a given explosion finds it
    // absent and a later one finds it present.
    bool Exists(const std::string& path, eResourceType) override {
        return std::find(loaded.begin(), loaded.end(), path) != loaded.end();
    }
    // Calls done before returning, so whatever the factory hangs on the end of a pre-load has
    // already happened when a test reads the calls. The path is put in the loaded list first, so
    // Exists is already true for it inside done.
    void PreLoad(const std::string& path, eResourceType scope, bool, FightResourceFactory::Done done) override {
        calls.push_back("preload " + path + Scope(scope));
        loaded.push_back(path);
        done();
    }
    // Writes path, count and scope into one text, for example "cache prefabs/effects/Boom 1
    // global". It shares the list with PreLoad, which lets a test check that the pre-load comes
    // before the cache.
    void Cache(const std::string& path, std::int32_t count, eResourceType scope, float) override {
        calls.push_back("cache " + path + " " + std::to_string(count) + Scope(scope));
    }
    // The leading space lets both recorders append the result directly. Every scope but Global
    // reads as " other", so the tests tell these two groups apart and no more.
    static std::string Scope(eResourceType scope) { return scope == eResourceType::Global ? " global" : " other"; }
    // Kept apart from the calls because tests clear the calls between cases while an effect has to
    // stay loaded.
    std::vector<std::string> loaded;
    std::vector<std::string> calls;
};

// Replaces the dressing of ships with a log, so a test can compare which dressings a tag gets and
// in what order.
class RecordingAux final : public Aux {
public:
    // Writes "tag:number", for example "Friend:5". The number is the enumerator's own value, so
    // renumbering Dressing changes what the tests must expect even if the factory behaves the
    // same.
    void Dress(Core&, Dressing what, std::string_view tag) override {
        steps.push_back(std::string(tag) + ":" + std::to_string(static_cast<int>(what)));
    }
    std::vector<std::string> steps;
};

// Stands in for the renderer that lays fleets out and keeps one text per call, in call order. No
// ship is moved by it, so the tests that read it check what the spawning code asks for and not
// where ships end up.
class RecordingAssist final : public IAssistRendererManager {
public:
    // Keeps just the point's x, the turn's z and the fleet's size. That is enough to show which
    // side's point was used, whether the z part of the turn was passed on, and how many ships had
    // been built by then: "Position 250.000000 40.000000 1" is x 250, z turn 40, one ship.
    void SetArmyPosition(engine::Vector3 point, engine::Vector3 rotate, const CoreList& army, float) override {
        calls.push_back("Position " + Text(point.x) + " " + Text(rotate.z) + " " + std::to_string(army.size()));
    }
    void SetEmBattleScale(const CoreList&, float) override { calls.push_back("Scale"); }
    void SetEmBattleFoeScale(const CoreList&, float) override { calls.push_back("FoeScale"); }
    void SetArmyRotation(const CoreList&) override { calls.push_back("Rotation"); }
    void SetLocalArmyPosition(std::int32_t, std::int32_t, const CoreList&) override { calls.push_back("Local"); }
    // The flag tells the own side from the rival's and the text is the formation picked, so "Net
    // true B" is the own fleet in player B's formation.
    void SetNetArmyPosition(bool self, const std::string& formation, const CoreList&) override {
        calls.push_back("Net " + Text(self) + " " + formation);
    }
    std::vector<std::string> calls;
};

// Common ground for the spawn tests: fills `battle`, swaps the loader, the dressing and the layout
// renderer for recorders, and offers short builders for records, players and supports. The
// recorders are members registered by address, so they must be taken out again before the fixture
// goes.
class SpawnTest : public SceneRootTest {
protected:
    // The base set-up comes first and the battle is adjusted after it. The blue turn has three
    // different non-zero parts so that a dropped or swapped part shows: the own fleet's layout is
    // expected to receive a z turn of 0 although 30 is set here.
    void SetUp() override {
        SceneRootTest::SetUp();
        FightResourceFactory::SetLoader(&loader);
        Aux::Set(&aux);
        FightRoot::SetAssistRenderer(&assist);
        battle.blueBattlePoint = {-300, 0, 0};
        battle.blueRotate = {10, 20, 30};
    }
    // Undoes SetUp in reverse. The globals hold pointers to this fixture's members, which are
    // destroyed after this call, so each one is cleared before the base tears the scene down.
    void TearDown() override {
        FightRoot::SetAssistRenderer(nullptr);
        Aux::Set(nullptr);
        FightResourceFactory::SetLoader(nullptr);
        SceneRootTest::TearDown();
    }
    // Makes a full-health record. The tag picks the ship's side and dressings, and the index
    // becomes the built object's name, so index 12 is later found as the ship "12". Tests that
    // identify ships by name therefore give each record its own index.
    std::shared_ptr<SpaceshipData> Record(const std::string& model, const char* tag, std::int64_t owner = 1,
                                          std::int32_t index = 1) {
        auto r = std::make_shared<SpaceshipData>();
        r->model = model;
        r->objectTag = tag;
        r->playerId = owner;
        r->index = index;
        r->maxHp = 100;
        r->SetCurHp(100);
        return r;
    }
    // The player shares the records with the caller, in the order given. A null formation leaves
    // the player's own default in place, which is not the same as passing an empty text.
    std::shared_ptr<Player> PlayerWith(std::int64_t id, std::vector<std::shared_ptr<SpaceshipData>> ships,
                                       const char* formation = nullptr) {
        auto p = std::make_shared<Player>();
        p->uniqueId = id;
        for (auto& s : ships) {
            p->AddSpaceshipData(s);
        }
        if (formation != nullptr) {
            p->alignFormation = formation;
        }
        return p;
    }
    // A support starts with none of its records used. Its count goes up by one for each record
    // drawn, so it serves the tests both as the number used and as the place of the next: a count
    // of 3 over records 10 to 15 means that 13 comes next.
    std::shared_ptr<SupportData> Support(std::shared_ptr<Player> p) {
        auto s = std::make_shared<SupportData>();
        s->player = std::move(p);
        return s;
    }
    // Builds the root from `battle` and runs one step. Tests fill in the fleets and the battle
    // state before this call, and trigger the spawning themselves afterwards through the Refresh
    // methods.
    void Begin() {
        MakeRoot();
        Step();
    }
    ModelLoader loader;
    RecordingAux aux;
    RecordingAssist assist;
};

// Follows one rival ship and one own ship through the factory, then the inputs for which it
// returns null: a model without a Core, a model that does not load, and a null record.
TEST_F(SpawnTest, TheFactoryNamesPlacesDressesAndGivesBackModelsWithoutAShip) {
    Begin();
    std::vector<std::string> materials;
    // Takes the place of the real call while in scope, so no material file is needed; the object's
    // name shows which child was picked.
    hook::Scoped<&ResourcesManager::SetRenderMaterial> material(
        [&](ResourcesManager*, std::string_view file, engine::GameObject* go, bool) {
            materials.push_back(std::string(file) + " on " + go->name());
        });
    // The "lower" model checks that the factory also finds the child spelled "ship_0"; another
    // test covers "Ship_0".
    auto record = Record("lowerHull", "Rivalry", 1, 12);
    record->material = "Red";
    record->position = {5, 0, 6};
    Core* ship = FightShipFactory::CreateSpaceship(root, ShipStatus::Idle, record, root->CacheTransform(), {});
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->gameObject()->name(), "12");
    EXPECT_EQ(ship->transform()->position(), (engine::Vector3{5, 0, 6}));
    EXPECT_EQ(materials, (std::vector<std::string>{"Materials/Ships/Red on ship_0"}));
    EXPECT_FALSE(ship->Switch()->pathSwitch);
    EXPECT_FALSE(ship->Switch()->skillMessageSwitch);
    // The whole sequence is compared, so both the set of dressings and their order are fixed for a
    // rival. Note that 9 comes before 6.
    EXPECT_EQ(aux.steps, (std::vector<std::string>{"Rivalry:1", "Rivalry:2", "Rivalry:4", "Rivalry:9", "Rivalry:6",
                                                   "Rivalry:8", "Rivalry:10", "Rivalry:11"}));

    // The recorder is shared by both ships, so the rival's steps have to go before the own ship's
    // are counted.
    aux.steps.clear();
    Core* own = FightShipFactory::CreateSpaceship(root, ShipStatus::Idle, Record("ship", "Client"), nullptr, {});
    EXPECT_TRUE(own->Switch()->pathSwitch);
    // For an own ship just the number of steps and the two ends are fixed: twelve steps, from 0 to
    // 12. A change in the middle of the sequence would not be noticed here.
    EXPECT_EQ(aux.steps.size(), 12u);
    EXPECT_EQ(aux.steps.front(), "Client:0");
    EXPECT_EQ(aux.steps.back(), "Client:12");

    // This model loads but has no Core, so the factory has an object in hand that it cannot use.
    // It must give it back as well as return null, or the pool would lose one model per failed
    // build.
    EXPECT_EQ(FightShipFactory::CreateSpaceship(root, ShipStatus::Idle, Record("hull", "Client"), nullptr, {}),
              nullptr);
    EXPECT_EQ(loader.unloaded, (std::vector<std::string>{"hull"})) << "the model goes back to its pool";
    EXPECT_EQ(FightShipFactory::CreateSpaceship(root, ShipStatus::Idle, Record("missing", "Client"), nullptr, {}),
              nullptr);
    EXPECT_EQ(FightShipFactory::CreateSpaceship(root, ShipStatus::Idle, nullptr, nullptr, {}), nullptr);
}

// Own-side neutrals and friends get only the in-game jump plane, highlight, trail and damage of the
// dressings, with messages and paths off; a ship on neither side is not dressed.
TEST_F(SpawnTest, FriendsAndNeutralsGetTheFewDressingsAndOtherTagsNone) {
    Begin();
    struct Case {
        const char* tag;
        std::vector<std::string> steps;
        bool muted;
    };
    // Neutrals on the rival side get the same eight dressings as a rival ship, yet are muted like
    // friends. The last two tags show the default: no dressing, and skill messages left on.
    const Case cases[] = {
        {"Friend", {"Friend:5", "Friend:8", "Friend:10", "Friend:11"}, true},
        {"SelfNeutral", {"SelfNeutral:5", "SelfNeutral:8", "SelfNeutral:10", "SelfNeutral:11"}, true},
        {"RivalryNeutral",
         {"RivalryNeutral:1", "RivalryNeutral:2", "RivalryNeutral:4", "RivalryNeutral:9", "RivalryNeutral:6",
          "RivalryNeutral:8", "RivalryNeutral:10", "RivalryNeutral:11"},
         true},
        {"Obstacle", {}, false},
        {"", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Without this each case would also hold the steps of the cases before it, and the two
        // empty expectations could not be met.
        aux.steps.clear();
        Core* ship = FightShipFactory::CreateSpaceship(root, ShipStatus::Idle, Record("ship", c.tag), nullptr, {});
        ASSERT_NE(ship, nullptr);
        EXPECT_EQ(aux.steps, c.steps);
        EXPECT_EQ(ship->Switch()->skillMessageSwitch, !c.muted);
    }
}

// Checks what the first factory test leaves out: the parent, the turn from the record, the child
// spelled "Ship_0", and a record that names no material.
TEST_F(SpawnTest, TheFactoryTurnsAndParentsTheShipPutsItsMaterialOnShipZeroAndMutesFriends) {
    Begin();
    std::vector<std::string> materials;
    hook::Scoped<&ResourcesManager::SetRenderMaterial> material(
        [&](ResourcesManager*, std::string_view file, engine::GameObject* go, bool) {
            materials.push_back(std::string(file) + " on " + go->name());
        });
    auto record = Record("ship", "Friend", 1, 3);
    record->rotation = {0, 45, 0};
    record->material = "Blue";
    Core* ship = FightShipFactory::CreateSpaceship(root, ShipStatus::Idle, record, root->CacheTransform(), {});
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->transform()->parent(), root->CacheTransform());
    EXPECT_NEAR(ship->transform()->eulerAngles().y, 45.0f, 1e-3);
    EXPECT_EQ(materials, (std::vector<std::string>{"Materials/Ships/Blue on Ship_0"}));
    EXPECT_FALSE(ship->Switch()->skillMessageSwitch) << "a friend shows no skill messages";
    // Emptied so that the next ship, whose record has no material, can be shown to make no
    // material call at all.
    materials.clear();
    ASSERT_NE(FightShipFactory::CreateSpaceship(root, ShipStatus::Idle, Record("ship", "Client"), nullptr, {}),
              nullptr);
    EXPECT_TRUE(materials.empty()) << "no material named: the model keeps its own";
}

// A ship's explosion is pre-loaded if the loader does not have it yet, and then one instance is
// cached. Both calls use the global scope and the path "prefabs/effects/" plus the name.
TEST_F(SpawnTest, AShipsExplosionIsPreloadedOnceWithOneInstanceReady) {
    Begin();
    ExplosionLoader effects;
    FightResourceFactory::SetLoader(&effects);
    // The order of the cases matters: the second relies on the first having loaded "Boom". Put it
    // first and it would make the two calls itself.
    const struct {
        const char* model;
        std::vector<std::string> calls;
    } cases[] = {
        {"bang_Boom", {"preload prefabs/effects/Boom global", "cache prefabs/effects/Boom 1 global"}},
        {"second_bang_Boom", {}}, // already loaded by the first ship
        {"plain", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        // Clears the calls but not the loaded list, which is what carries "Boom" over to the
        // second case.
        effects.calls.clear();
        ASSERT_NE(FightShipFactory::CreateSpaceship(root, ShipStatus::Idle, Record(c.model, "Client"), nullptr, {}),
                  nullptr);
        EXPECT_EQ(effects.calls, c.calls);
    }
    // The fixture's loader is put back while `effects` still exists, since the factory holds it by
    // address and it is a local of this test.
    FightResourceFactory::SetLoader(&loader);
}

// A drone takes its name and tag from the carrier object. The carrier's record has the default
// index 1, so the drones are called "1_Uav_3" and "1_Uav_4".
TEST_F(SpawnTest, ADroneIsNamedAfterItsCarrierAndPreloadsItsExplosionEveryTime) {
    Begin();
    ExplosionLoader effects;
    FightResourceFactory::SetLoader(&effects);
    Core* carrier = FightShipFactory::CreateSpaceship(root, ShipStatus::Idle, Record("plain", "Client"), nullptr, {});
    ASSERT_NE(carrier, nullptr);
    // Set by hand so that the tag expected on the drone has a known source on the carrier.
    carrier->gameObject()->SetTag("Client");
    auto record = std::make_shared<UavData>();
    record->model = "drone_bang_Zap";
    // The same record is used twice. By the second round the effect is in the loaded list, so
    // repeated calls prove that the list was not consulted.
    for (const std::int32_t label : {3, 4}) {
        SCOPED_TRACE(label);
        effects.calls.clear();
        UAVCore* drone = FightShipFactory::CreateUav(record, label, carrier, {}, {});
        ASSERT_NE(drone, nullptr);
        EXPECT_EQ(drone->gameObject()->name(), carrier->gameObject()->name() + "_Uav_" + std::to_string(label));
        EXPECT_EQ(drone->gameObject()->tag(), "Client");
        // Unlike a ship's, a drone's explosion is preloaded without asking whether it is loaded.
        EXPECT_EQ(effects.calls, (std::vector<std::string>{"preload prefabs/effects/Zap global",
                                                           "cache prefabs/effects/Zap 1 global"}));
    }
    // Without "drone" in the name the loader puts a Core on the model instead of a UAVCore, so the
    // model loads but cannot serve as a drone.
    record->model = "plain";
    EXPECT_EQ(FightShipFactory::CreateUav(record, 5, carrier, {}, {}), nullptr) << "a ship model is no drone";
    FightResourceFactory::SetLoader(&loader);
}

// The formation text does not come from the player whose ship was built. Once any ship stands,
// each later player's text replaces the one before, even if that player builds nothing: player 1
// builds with "A", player 2 fails with "B", and the fleet takes "B". With no ship built there is
// no formation call.
TEST_F(SpawnTest, TheOwnFleetTakesTheFormationOfTheLastPlayerAfterTheFirstSpawnedShip) {
    // The guide flag comes last and has a default, so just the one case that needs it has to name
    // it. The number ending each Position text is the fleet's size: 0 when the first model is
    // missing, else 1, as the second player's model is missing in every case.
    const struct {
        const char* name;
        BattleState state;
        bool firstBuilds;
        std::vector<std::string> calls;
        bool guide = false;
    } cases[] = {
        {"no ship: no formation", BattleState::PVP, false, {"Position -300.000000 0.000000 0", "Scale", "Rotation"}},
        {"the last player's text",
         BattleState::PVP,
         true,
         {"Position -300.000000 0.000000 1", "Scale", "Rotation", "Net true B"}},
        {"saved formation", BattleState::PVE, true, {"Position -300.000000 0.000000 1", "Scale", "Rotation", "Local"}},
        {"a guide battle keeps no saved formation",
         BattleState::PVE,
         true,
         {"Position -300.000000 0.000000 1", "Scale", "Rotation"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty scene and an unbound proxy. This has to come before the
        // battle is filled and the root built, or objects and listeners of the previous case would
        // still be around.
        engine::Engine::Reset();
        GameProxy::Instance().UnBinding();
        assist.calls.clear();
        battle.battleState = c.state;
        battle.isGuide = c.guide;
        battle.oneSelfDatas = {PlayerWith(1, {Record(c.firstBuilds ? "ship" : "missing", "Client")}, "A"),
                               PlayerWith(2, {Record("missing", "Friend", 2)}, "B")};
        Begin();
        root->RefreshPlayerFleet();
        EXPECT_EQ(assist.calls, c.calls);
        // The turn is written into the record even in the case where its model does not load, so
        // it does not depend on a ship having been built.
        EXPECT_EQ(battle.oneSelfDatas[0]->Spaceships()[0]->rotation, (engine::Vector3{0, 90, 0})) << "side 1";
    }
}

// The rival side differs from the own side in three ways: the foe scale comes before the position,
// no rotation call follows, and the z turn of 40 reaches the layout instead of 0. The rule for
// choosing the text is the same, so "B" wins again.
TEST_F(SpawnTest, TheRivalFleetIsScaledAsAFoeThenLaidOutAtTheRivalPointWithTheWholeTurn) {
    const struct {
        const char* name;
        BattleState state;
        const char* firstModel;
        std::vector<std::string> calls;
    } cases[] = {
        // Only the first player's ship is built; the second player's text still comes after it.
        {"two-side battle: the last player's text",
         BattleState::PVP,
         "ship",
         {"FoeScale", "Position 250.000000 40.000000 1", "Net false B"}},
        {"no ship built: no text, no network formation",
         BattleState::PVP,
         "missing",
         {"FoeScale", "Position 250.000000 40.000000 0"}},
        {"a level has no network formation", BattleState::PVE, "ship", {"FoeScale", "Position 250.000000 40.000000 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        GameProxy::Instance().UnBinding();
        assist.calls.clear();
        battle.battleState = c.state;
        battle.redBattlePoint = {250, 0, 0};
        battle.redRotate = {0, 0, 40};
        battle.rivalryDatas = {PlayerWith(2, {Record(c.firstModel, "Rivalry", 2, 1)}, "A"),
                               PlayerWith(3, {Record("missing", "Rivalry", 3, 2)}, "B")};
        Begin();
        root->RefreshRivalryFleet();
        EXPECT_EQ(assist.calls, c.calls);
    }
}

// The start-up fill stops at four ships: one own ship draws three supports, four own ships draw
// none. Helpers have indices 10 to 13, clear of the own ships' 1 to 4.
TEST_F(SpawnTest, PteFillsTheFleetToFourAtTheStartWithSpecialSupports) {
    for (int own : {1, 4}) {
        SCOPED_TRACE(own);
        engine::Engine::Reset();
        GameProxy::Instance().UnBinding();
        battle.battleState = BattleState::PTE;
        std::vector<std::shared_ptr<SpaceshipData>> mine;
        for (int i = 0; i < own; ++i) {
            mine.push_back(Record("ship", "Client", 1, i + 1));
        }
        battle.oneSelfDatas = {PlayerWith(1, mine)};
        auto helpers = Support(PlayerWith(5, {Record("ship", "Friend", 5, 10), Record("ship", "Friend", 5, 11),
                                              Record("ship", "Friend", 5, 12), Record("ship", "Friend", 5, 13)}));
        battle.friendPlayerDatas = {helpers};
        Begin();
        root->RefreshPlayerFleet();
        const CoreList& army = root->GetBattleManager<PlayerManager>()->GetArmy();
        EXPECT_EQ(army.size(), 4u);
        EXPECT_EQ(helpers->count, 4 - own);
        // Just the supports carry the special switch, so counting it separates them from the own
        // ships without looking at names: 3 of 4, then 0 of 4.
        const auto special =
            std::count_if(army.begin(), army.end(), [](const auto& e) { return e->Switch()->specialSwitch; });
        EXPECT_EQ(special, 4 - own);
    }
}

// The start-up top-up looks at each player separately. Player 1 has one ship and draws record 4;
// player 2 already has two, so its support stays untouched. That makes 2 + 2 = 4 ships.
TEST_F(SpawnTest, WolfStartsWithOneLocalSupportWhenTheLocalPlayerHasOneShip) {
    battle.battleState = BattleState::WOLF;
    battle.clientId = 1;
    battle.oneSelfDatas = {PlayerWith(1, {Record("ship", "Client", 1, 1)}),
                           PlayerWith(2, {Record("ship", "Friend", 2, 2), Record("ship", "Friend", 2, 3)})};
    auto local = Support(PlayerWith(1, {Record("ship", "Client", 1, 4), Record("ship", "Client", 1, 5)}));
    auto partner = Support(PlayerWith(2, {Record("ship", "Friend", 2, 6)}));
    battle.friendPlayerDatas = {local, partner};
    Begin();
    root->RefreshPlayerFleet();
    EXPECT_EQ(root->GetBattleManager<PlayerManager>()->GetArmy().size(), 4u);
    EXPECT_EQ(local->count, 1);
    EXPECT_EQ(partner->count, 0);
    // Counts the local player's start ship and the support drawn for it, and leaves out the two
    // friends.
    EXPECT_EQ(battle.total_ClientSpaceship_InWar, 2);
}

// The count has to rise even if the build fails. Otherwise each refresh would try record 4 again
// and record 5 would never be reached. The first refresh takes the count to 1 with no ship, the
// second to 2 with one.
TEST_F(SpawnTest, ADuelTopUpAdvancesPastARecordThatCannotBeBuilt) {
    battle.battleState = BattleState::DUEL;
    battle.clientId = 1;
    battle.oneSelfDatas = {PlayerWith(1, {})};
    auto support = Support(PlayerWith(1, {Record("missing", "Client", 1, 4), Record("ship", "Client", 1, 5)}));
    battle.friendPlayerDatas = {support};
    Begin();
    // The screen is told of each top-up once its record has been counted.
    std::vector<std::int32_t> countsTold;
    // Reads the count at the moment of the message, which shows that it was raised before the
    // message went out. The message is sent for the failed record too, hence the two entries 1 and
    // 2.
    const auto join = events::Delegate<bool>::From(this, [&](bool self) {
        EXPECT_TRUE(self);
        countsTold.push_back(support->count);
    });
    GameProxy::Instance().RegisterListener(FIGHT_MESSAGE::LOGIC_2_UI_SHOW_TEAMFIGHT_JOIN, join);
    log::Capture logs;
    root->RefreshPlayerSupportFleet();
    EXPECT_EQ(support->count, 1) << "the broken record does not block the next";
    EXPECT_TRUE(logs.Contains("support ship 4 could not be built"));
    root->RefreshPlayerSupportFleet();
    EXPECT_EQ(support->count, 2);
    // Uses the same delegate as the registration, and comes before the test ends because the
    // callback refers to its locals.
    GameProxy::Instance().UnRegisterListener(FIGHT_MESSAGE::LOGIC_2_UI_SHOW_TEAMFIGHT_JOIN, join);
    EXPECT_EQ(countsTold, (std::vector<std::int32_t>{1, 2}));
    const CoreList& army = root->GetBattleManager<PlayerManager>()->GetArmy();
    ASSERT_EQ(army.size(), 1u);
    EXPECT_TRUE(army[0]->IsInState(ShipStatus::JumpIn));
}

// The player has no ships here, which is within the limit of one. Wolf and duel each draw one
// record per refresh; a level draws none and so serves as the counter-example.
TEST_F(SpawnTest, WolfAndDuelTopUpAPlayerDownToOneShipDuringPlay) {
    for (const BattleState state : {BattleState::WOLF, BattleState::DUEL, BattleState::PVE}) {
        SCOPED_TRACE(static_cast<int>(state));
        engine::Engine::Reset();
        GameProxy::Instance().UnBinding();
        battle.battleState = state;
        battle.clientId = 1;
        battle.oneSelfDatas = {PlayerWith(1, {})};
        auto support = Support(PlayerWith(1, {Record("ship", "Client", 1, 4)}));
        battle.friendPlayerDatas = {support};
        Begin();
        root->RefreshPlayerSupportFleet();
        EXPECT_EQ(support->count, state == BattleState::PVE ? 0 : 1);
    }
}

// Steps through the life of rival supports in four calls: not due, the first support's two ships,
// the second support's one ship, then nothing left. The army goes 0, 2, 3, 3.
TEST_F(SpawnTest, ARivalSupportComesOnlyWhenDueOnePerCallAroundTheCentreFacingIt) {
    battle.battleState = BattleState::PVP;
    battle.rivalrySupportDatas = {
        Support(PlayerWith(2, {Record("ship", "Rivalry", 2, 10), Record("ship", "Rivalry", 2, 11)})),
        Support(PlayerWith(2, {Record("ship", "Rivalry", 2, 12)}))};
    Begin();
    PVPManager* pvp = root->GetBattleManager<PVPManager>();
    ASSERT_NE(pvp, nullptr);
    bool due = false;
    // Replaces the timing rule, so the test alone decides when a support is due.
    hook::Scoped<&PVPManager::UpdateSupport> update([&](PVPManager*, const SupportData&) { return due; });
    // x takes the top of its range, z the bottom: ±0.2 of the 1600 × 1200 battlefield.
    const std::uint32_t draws[] = {0x7FFFFFu, 0u};
    int next = 0;
    // The two values alternate, the first going to x and the second to z. 0.2 × 1600 puts x at 320
    // and 0.2 × 1200 puts z at -240. A further draw in between would swap the ends of the ranges.
    engine::Random::SetSource([&] { return draws[next++ % 2]; });
    std::vector<Player*> told;
    hook::Scoped<&GameProxy::NoticeUpdateSupports> notice([&](GameProxy*, Player* p) { told.push_back(p); });
    // A non-zero start makes both outcomes visible: it stays 7 while nothing is due and drops to 0
    // once a support has come.
    battle.supportTime = 7;
    root->RefreshRivalrySupportFleet();
    EXPECT_EQ(pvp->ArmyCount(), 0) << "not due";
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(battle.supportTime, 7);
    due = true;
    assist.calls.clear();
    root->RefreshRivalrySupportFleet();
    ASSERT_EQ(pvp->ArmyCount(), 2) << "the first support's ships only";
    EXPECT_EQ(assist.calls, (std::vector<std::string>{"Position 320.000000 0.000000 2"}));
    EXPECT_EQ(told, (std::vector<Player*>{battle.rivalrySupportDatas[0]->player.get()}));
    EXPECT_EQ(battle.supportTime, 0) << "the support timer starts again";
    EXPECT_EQ(root->GetAllArmy(true).size(), 2u);
    // The vector from the spawn point to the centre is (-320, 0, 240) with length 400, so each
    // ship should look along (-0.8, 0, 0.6).
    const engine::Vector3 facing = (engine::Vector3{} - engine::Vector3{320, 0, -240}).normalized();
    for (const auto& ship : pvp->GetArmy()) {
        EXPECT_EQ(ship->AI()->Type(), AiType::OffLine);
        EXPECT_TRUE(ship->IsInState(ShipStatus::JumpIn));
        EXPECT_NEAR(ship->transform()->forward().x, facing.x, 1e-4);
        EXPECT_NEAR(ship->transform()->forward().z, facing.z, 1e-4);
    }
    root->RefreshRivalrySupportFleet();
    EXPECT_EQ(pvp->ArmyCount(), 3);
    root->RefreshRivalrySupportFleet();
    EXPECT_EQ(pvp->ArmyCount(), 3) << "every support spawns once";
    // The source refers to `draws` and `next`, locals of this test, so it is removed before they
    // go.
    engine::Random::SetSource(nullptr);
}

// Two limits work together. The army as a whole stops at two ships per rival player, here 2 × 2 =
// 4, and below that a player is topped up if it holds at most one ship.
TEST_F(SpawnTest, DuelRivalSupportsStopOnceTheRivalArmyHoldsTwiceTheRivalPlayers) {
    battle.battleState = BattleState::DUEL;
    battle.rivalryDatas = {PlayerWith(2, {}), PlayerWith(3, {})};
    Begin();
    PVPManager* pvp = root->GetBattleManager<PVPManager>();
    ASSERT_NE(pvp, nullptr);
    std::vector<std::int64_t> toppedUp;
    // Records the player instead of adding a ship, so the army keeps exactly the size the loop
    // gave it.
    hook::Scoped<&GameManager::AddRivalrySupportSpaceshipDuel> add(
        [&](GameManager*, const Player& p) { toppedUp.push_back(p.uniqueId); });
    // Player 2 holds two ships, player 3 one: only a player with at most one is topped up.
    hook::Scoped<&PVPManager::GetArmyCountByPlayerId> own(
        [](const PVPManager*, std::int64_t id) { return id == 2 ? 2 : 1; });
    for (const std::size_t held : {3u, 4u}) {
        SCOPED_TRACE(held);
        // The army is kept between the two cases: three ships are spawned for the first, one more
        // for the second.
        while (static_cast<std::size_t>(pvp->ArmyCount()) < held) {
            pvp->OnSpawn(MakeShip(7, pvp->CacheTransform()));
        }
        toppedUp.clear();
        root->RefreshRivalrySupportFleet();
        // At three ships player 3 is topped up and player 2, with two, is passed over. At four
        // nobody is, although player 3 still counts one ship.
        EXPECT_EQ(toppedUp, held < 4 ? std::vector<std::int64_t>{3} : std::vector<std::int64_t>{});
    }
}

// Where the order of a fleet carries its formation, sorting would destroy it. The table shows that
// the decision is made per side: in GVG a titan on one side stops the sort of that side and leaves
// the other sorted.
TEST_F(SpawnTest, TheStartSortsEachFleetExceptWhereItsOrderIsTheFormation) {
    const struct {
        const char* name;
        BattleState state;
        bool clientTitan, enemyTitan;
        bool ownSorted, rivalSorted;
    } cases[] = {
        {"a level", BattleState::PVE, false, false, true, true},
        {"VVV keeps the own order", BattleState::VVV, false, false, false, true},
        {"GVG with the client's titan keeps the own order", BattleState::GVG, true, false, false, true},
        {"GVG with the enemy's titan keeps the rival order", BattleState::GVG, false, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        GameProxy::Instance().UnBinding();
        battle.battleState = c.state;
        battle.oneSelfDatas = {PlayerWith(1, {Record("ship", "Client", 1, 1)})};
        battle.rivalryDatas = {PlayerWith(2, {Record("ship", "Rivalry", 2, 2)})};
        Begin();
        // Fixes the titan answers per case, so no titan has to be put into the battle data. It
        // must be in place before the refreshes below, which ask for them.
        hook::Scoped<&GameProxy::IsClientUseTitan> client([&](GameProxy*) { return c.clientTitan; });
        hook::Scoped<&GameProxy::IsEnemyUseTitan> enemy([&](GameProxy*) { return c.enemyTitan; });
        bool ownSorted = false, rivalSorted = false;
        // Notes that a sort was asked for and does nothing else, so these cases test the decision
        // and not the resulting order.
        hook::Scoped<&PlayerManager::Sort> own([&](PlayerManager*, const CoreComparer&) { ownSorted = true; });
        hook::Scoped<&PVPManager::Sort> rival([&](PVPManager*, const CoreComparer&) { rivalSorted = true; });
        root->RefreshPlayerFleet();
        root->RefreshRivalryFleet();
        EXPECT_EQ(ownSorted, c.ownSorted);
        EXPECT_EQ(rivalSorted, c.rivalSorted);
    }
}

// Compares two records of a ship's arrival. The own ship is checked against the missions while its
// three supports and the rival are not, but all five end up in the list of every ship: four after
// the own refresh, five after the rival's.
TEST_F(SpawnTest, OnlyTheOwnPlayersStartShipsMeetTheMissionsWhileEveryStartShipIsListed) {
    battle.battleState = BattleState::PTE;
    battle.oneSelfDatas = {PlayerWith(1, {Record("ship", "Client", 1, 1)})};
    auto helpers = Support(PlayerWith(
        5, {Record("ship", "Friend", 5, 10), Record("ship", "Friend", 5, 11), Record("ship", "Friend", 5, 12)}));
    battle.friendPlayerDatas = {helpers};
    battle.rivalryDatas = {PlayerWith(2, {Record("ship", "Rivalry", 2, 2)})};
    Begin();
    // Set before the rival refresh, which derives the turn from it; see the last check of this
    // test.
    battle.rivalryDatas[0]->side = 2;
    std::vector<std::string> checked;
    hook::Scoped<&FightMissionSystem::CheckMissionCore> mission(
        [&](FightMissionSystem*, Core* core) { checked.push_back(core->gameObject()->name()); });
    // Counts notices per refresh, not per ship: the own fleet brings in four ships and is still
    // announced once.
    int ownTold = 0, rivalTold = 0;
    hook::Scoped<&GameProxy::NoticeUpdatePlayer> own([&](GameProxy*) { ++ownTold; });
    hook::Scoped<&GameProxy::NoticeUpdatePvp> rival([&](GameProxy*) { ++rivalTold; });
    root->RefreshPlayerFleet();
    EXPECT_EQ(checked, (std::vector<std::string>{"1"})) << "the supports that fill the fleet are not checked";
    EXPECT_EQ(root->GetAllArmy(true).size(), 4u);
    EXPECT_EQ(ownTold, 1);
    root->RefreshRivalryFleet();
    EXPECT_EQ(checked.size(), 1u) << "nor the rival fleet";
    EXPECT_EQ(root->GetAllArmy(true).size(), 5u);
    EXPECT_EQ(rivalTold, 1);
    // The rival side turns by its player's side as the own side does: side 2 faces -90.
    EXPECT_EQ(battle.rivalryDatas[0]->Spaceships()[0]->rotation, (engine::Vector3{0, -90, 0}));
}

// Both players start with one ship and each draws one record from the support with its own player
// id: 4 for player 1 and 6 for player 2. The second record of each support stays unused because
// two ships per player is the limit.
TEST_F(SpawnTest, WolfTopsEachPlayerUpToTwoShipsAtTheStartFromItsOwnSupports) {
    battle.battleState = BattleState::WOLF;
    battle.clientId = 1;
    battle.oneSelfDatas = {PlayerWith(1, {Record("ship", "Client", 1, 1)}),
                           PlayerWith(2, {Record("ship", "Friend", 2, 2)})};
    auto local = Support(PlayerWith(1, {Record("ship", "Client", 1, 4), Record("ship", "Client", 1, 5)}));
    auto partner = Support(PlayerWith(2, {Record("ship", "Friend", 2, 6), Record("ship", "Friend", 2, 7)}));
    battle.friendPlayerDatas = {local, partner};
    Begin();
    root->RefreshPlayerFleet();
    EXPECT_EQ(local->count, 1);
    EXPECT_EQ(partner->count, 1);
    const CoreList& army = root->GetBattleManager<PlayerManager>()->GetArmy();
    EXPECT_EQ(army.size(), 4u);
    EXPECT_EQ(root->GetAllArmy(true).size(), 4u);
    // Separates these from other supports: in PTE the added ships are marked special, and supports
    // arriving in play jump in. Wolf's start-up supports do neither.
    for (const auto& ship : army) {
        EXPECT_FALSE(ship->Switch()->specialSwitch) << ship->gameObject()->name();
        EXPECT_FALSE(ship->IsInState(ShipStatus::JumpIn)) << "start ships keep their place";
    }
}

// Runs the same enemy wave and neutral wave in both phases. The phase decides how ships arrive and
// whether the wave is begun at once; mission check, listing, sorting and notices are the same in
// both.
TEST_F(SpawnTest, WaveShipsJumpInDuringPlayAndStandBeforeItCheckedListedAndSorted) {
    for (const LogicState phase : {LogicState::Playing, LogicState::Prepare}) {
        SCOPED_TRACE(static_cast<int>(phase));
        engine::Engine::Reset();
        GameProxy::Instance().UnBinding();
        auto enemyWave = std::make_shared<WaveData>();
        enemyWave->AddSpaceship(Record("ship", "Rivalry", 0, 21));
        auto neutralWave = std::make_shared<WaveData>();
        neutralWave->AddSpaceship(Record("ship", "SelfNeutral", 0, 31));
        battle.pveDatas = {enemyWave};
        battle.selfNeturalDatas = {neutralWave};
        Begin();
        // Changed after the battle is built, as the refreshes read the phase at the moment the
        // wave is spawned.
        battle.logicState = phase;
        // Makes every wave due, so the refresh calls below depend on the wave data and not on the
        // clock.
        hook::Scoped<&EnemyManager::UpdateWave> enemyDue([](EnemyManager*, const WaveData&) { return true; });
        hook::Scoped<&NeutralManager::UpdateWave> neutralDue([](NeutralManager*, const WaveData&) { return true; });
        // Both lists are filled by enemy and neutral hooks alike, so their order also shows that
        // the enemy refresh ran to its end before the neutral one.
        std::vector<std::string> checked, sorted;
        hook::Scoped<&FightMissionSystem::CheckMissionCore> mission(
            [&](FightMissionSystem*, Core* core) { checked.push_back(core->gameObject()->name()); });
        hook::Scoped<&EnemyManager::Sort> enemySort(
            [&](EnemyManager*, const CoreComparer&) { sorted.push_back("enemy"); });
        hook::Scoped<&NeutralManager::Sort> neutralSort(
            [&](NeutralManager*, const CoreComparer&) { sorted.push_back("neutral"); });
        int begun = 0, neutralTold = 0;
        hook::Scoped<&EnemyManager::CmdBegin> begin([&](EnemyManager*) { ++begun; });
        hook::Scoped<&GameProxy::NoticeUpdateNeutralWave> neutralNotice([&](GameProxy*) { ++neutralTold; });
        std::vector<bool> boss;
        // Keeps the value of each notice and not just a count. The expected single `false` covers
        // both fleets together: one notice, and it turns the warning off.
        hook::Scoped<&GameProxy::NoticBossCome> bossNotice([&](GameProxy*, bool on) { boss.push_back(on); });
        root->RefreshEnemyWaveFleet();
        root->RefreshNeutralWaveFleet();
        root->RefreshNeutralWaveFleet(); // no second neutral wave: nothing more

        const CoreList& enemies = root->GetBattleManager<EnemyManager>()->GetArmy();
        const CoreList& neutrals = root->GetBattleManager<NeutralManager>()->GetSelfNeutralArmy();
        ASSERT_EQ(enemies.size(), 1u);
        ASSERT_EQ(neutrals.size(), 1u);
        // The one expectation about the ships that differs by phase: arrivals in play jump in,
        // those before it stand idle.
        const ShipStatus arrival = phase == LogicState::Playing ? ShipStatus::JumpIn : ShipStatus::Idle;
        EXPECT_TRUE(enemies[0]->IsInState(arrival));
        EXPECT_TRUE(neutrals[0]->IsInState(arrival));
        EXPECT_EQ(checked, (std::vector<std::string>{"21", "31"}));
        EXPECT_EQ(root->GetAllArmy(true).size(), 2u);
        EXPECT_EQ(sorted, (std::vector<std::string>{"enemy", "neutral"}));
        EXPECT_EQ(begun, phase == LogicState::Playing ? 1 : 0) << "a wave arriving during play begins at once";
        EXPECT_EQ(neutralTold, 1);
        EXPECT_EQ(boss, (std::vector<bool>{false})) << "a plain wave clears the boss warning";
    }
}

// Expects `ship` at `want` within a small tolerance, naming the case.
void ExpectAt(const Core* ship, engine::Vector3 want) {
    // Comes first because everything below reads through the pointer. ASSERT leaves the function
    // with a plain return, so this helper has to return void.
    ASSERT_NE(ship, nullptr);
    const engine::Vector3 at = ship->transform()->position();
    EXPECT_NEAR(at.x, want.x, 1e-3) << ship->gameObject()->name();
    EXPECT_NEAR(at.y, want.y, 1e-3) << ship->gameObject()->name();
    EXPECT_NEAR(at.z, want.z, 1e-3) << ship->gameObject()->name();
}

// The own side stands at red here: blue, the rival side, is turned the other way, so a swap of
// the sides' points or turns moves every support.
class SupportPlacementTest : public SpawnTest {
protected:
    // Runs after the base set-up because it overwrites the blue point and turn set there. The two
    // points differ in both x and z and the turns are opposite, so no coordinate can come out
    // right by chance if the sides are mixed up.
    void SetUp() override {
        SpawnTest::SetUp();
        battle.clientBlue = false;
        battle.clientId = 1;
        battle.redBattlePoint = {100, 0, 50};
        battle.redRotate = {0, 90, 0}; // the right axis turns to -z
        battle.blueBattlePoint = {-400, 0, -60};
        battle.blueRotate = {0, -90, 0};
    }
};

// How many supports come depends on the counters of ships brought in and destroyed, not on the
// size of the army. Supports line up along the side's right axis, and the first to spawn stands
// farthest out.
TEST_F(SupportPlacementTest, PteSupportsComeWhileTheFleetIsShortStandingOneRadiusApartBesideTheOwnPoint) {
    const struct {
        const char* name;
        std::int32_t destroyed;
        bool allClientsIn;
        std::vector<std::string> spawned; // names, i.e. record indices, in spawn order
    } cases[] = {
        {"two places free: two supports, the farther first", 2, false, {"13", "14"}},
        {"one place free: one support", 1, false, {"13"}},
        {"no place free", 0, false, {}},
        {"every client ship taken in", 2, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        GameProxy::Instance().UnBinding();
        battle.battleState = BattleState::PTE;
        // `battle` lives through all cases and spawning raises these counters, so they go back to
        // zero or a later case would start with the earlier ships counted.
        battle.total_OneSelfSpaceship_InWar = battle.destroyed_OneSelfSpaceship_InWar = 0;
        battle.total_ClientSpaceship_InWar = 0;
        battle.oneSelfDatas = {PlayerWith(1, {Record("ship", "Client", 1, 1)})};
        std::vector<std::shared_ptr<SpaceshipData>> helpers;
        // Six records, 10 to 15. The start-up fill uses 10, 11 and 12, which is why the supports
        // drawn in play begin at 13.
        for (int i = 10; i < 16; ++i) {
            helpers.push_back(Record("ship", "Friend", 5, i));
        }
        auto support = Support(PlayerWith(5, helpers));
        battle.friendPlayerDatas = {support};
        Begin();
        root->RefreshPlayerFleet(); // the own ship and three supports fill the fleet to four
        ASSERT_EQ(support->count, 3);
        PlayerManager* pm = root->GetBattleManager<PlayerManager>();
        const float radius = pm->MaxRadius();
        ASSERT_GT(radius, 0.0f);
        // Raises the counter without removing a ship. The army still holds four, and with two
        // marked as destroyed it grows to six.
        battle.destroyed_OneSelfSpaceship_InWar = c.destroyed;
        if (c.allClientsIn) {
            // Shuts the top-up from the other end: two places are free, yet nothing comes once the
            // client total has been reached.
            battle.total_ClientSpaceship_InWar = battle.totalClient();
        }
        std::vector<bool> told;
        hook::Scoped<&GameProxy::NoticeUpdateSupportPlayer> notice(
            [&](GameProxy*, bool self) { told.push_back(self); });
        std::vector<std::string> shields;
        hook::Scoped<&GameProxy::NoticeFireShield> shield(
            [&](GameProxy*, Core* core, bool force) { shields.push_back(core->gameObject()->name() + Text(force)); });
        // Taken after the start-up fill, so the checks below look at the ships added in play
        // alone.
        const std::size_t before = pm->GetArmy().size();
        const std::size_t everBefore = root->GetAllArmy(true).size();
        root->RefreshPlayerSupportFleet();

        const CoreList& army = pm->GetArmy();
        ASSERT_EQ(army.size(), before + c.spawned.size());
        EXPECT_EQ(root->GetAllArmy(true).size(), everBefore + c.spawned.size());
        EXPECT_EQ(support->count, 3 + static_cast<std::int32_t>(c.spawned.size()));
        EXPECT_EQ(told, std::vector<bool>(c.spawned.size(), false)) << "one notice per ship, not the local player's";
        std::vector<std::string> wantShields;
        for (std::size_t i = 0; i < c.spawned.size(); ++i) {
            // New ships join at the end of the army, so the support spawned as number i stands at
            // `before + i`.
            const Core* ship = army[before + i].get();
            EXPECT_EQ(ship->gameObject()->name(), c.spawned[i]);
            EXPECT_TRUE(ship->Switch()->specialSwitch);
            EXPECT_TRUE(ship->IsInState(ShipStatus::JumpIn));
            // lifeCount radii first, then one radius less for each ship after it.
            const float steps = static_cast<float>(c.spawned.size() - i);
            ExpectAt(ship, {100, 0, 50 - steps * radius});
            wantShields.push_back(c.spawned[i] + "false");
        }
        EXPECT_EQ(shields, wantShields) << "each arrival raises its shield, unforced";
    }
}

// Both sides get their supports in one test, so a mix-up of points, turns or hosting flags between
// them would show. Here a support stands one radius out and is not marked special, unlike in PTE.
TEST_F(SupportPlacementTest, DuelSupportsStandOneRadiusBesideTheirSidesPointAndTakeTheHostingFlag) {
    battle.battleState = BattleState::DUEL;
    // A player whose master mark is 2 is hosted once the battle is built.
    auto mine = PlayerWith(1, {});
    // Set before the battle is built, as that is when the mark turns into hosting. The supports
    // spawned later must pick the flag up from their player.
    mine->isMaster = 2;
    auto rival = PlayerWith(2, {});
    rival->isMaster = 2;
    battle.oneSelfDatas = {mine, PlayerWith(3, {})};
    battle.rivalryDatas = {rival};
    battle.friendPlayerDatas = {Support(PlayerWith(1, {Record("ship", "Client", 1, 4)})),
                                Support(PlayerWith(3, {Record("ship", "Friend", 3, 5)}))};
    // A duel draws its rival supports from this list, while the PVP test fills
    // rivalrySupportDatas.
    battle.opponentSupportDatas = {Support(PlayerWith(2, {Record("ship", "Rivalry", 2, 8)}))};
    Begin();
    PlayerManager* pm = root->GetBattleManager<PlayerManager>();
    PVPManager* pvp = root->GetBattleManager<PVPManager>();
    // Player 1 and the rival player keep one ship each, still few enough for a top-up; the
    // ships also give each side a radius to stand the support off by.
    Core* kept = MakeShip(7, pm->CacheTransform());
    // Ties the hand-placed ship to player 1, who then holds one ship, the most that still allows a
    // top-up.
    kept->Data()->playerId = 1;
    pm->OnSpawn(kept);
    Core* rivalKept = MakeShip(7, pvp->CacheTransform());
    rivalKept->Data()->playerId = 2;
    pvp->OnSpawn(rivalKept);
    // Read before any support joins, because these are the radii the supports are expected to
    // stand off by.
    const float ownRadius = pm->MaxRadius();
    const float rivalRadius = pvp->MaxRadius();
    std::vector<std::string> shields;
    hook::Scoped<&GameProxy::NoticeFireShield> shield(
        [&](GameProxy*, Core* core, bool force) { shields.push_back(core->gameObject()->name() + Text(force)); });
    std::vector<bool> told;
    hook::Scoped<&GameProxy::NoticeUpdateSupportPlayer> notice([&](GameProxy*, bool self) { told.push_back(self); });
    root->RefreshPlayerSupportFleet();
    root->RefreshRivalrySupportFleet();
    ASSERT_EQ(pm->GetArmy().size(), 3u);
    ASSERT_EQ(pvp->GetArmy().size(), 2u);
    EXPECT_EQ(told, (std::vector<bool>{true, false})) << "the local player's top-up, then the partner's";
    // Index 0 is the ship placed by hand, index 1 the first support. On the own side index 2 is
    // the partner's ship, whose place is not checked.
    const Core* own = pm->GetArmy()[1].get();
    const Core* foe = pvp->GetArmy()[1].get();
    ExpectAt(own, {100, 0, 50 - ownRadius});
    ExpectAt(foe, {-400, 0, -60 + rivalRadius}); // turned -90: the right axis is +z
    for (const Core* ship : {own, foe}) {
        EXPECT_TRUE(ship->IsHosting()) << ship->gameObject()->name();
        EXPECT_TRUE(ship->IsInState(ShipStatus::JumpIn)) << ship->gameObject()->name();
        EXPECT_FALSE(ship->Switch()->specialSwitch) << ship->gameObject()->name();
    }
    // Three supports came in through the refreshes: 4 and 5 on the own side, 8 on the rival's. The
    // two ships handed straight to the managers are not in this list, although the army sizes
    // above include them.
    EXPECT_EQ(root->GetAllArmy(true).size(), 3u) << "the supports, not the ships placed by hand";
    EXPECT_EQ(shields, (std::vector<std::string>{"4false", "5false", "8false"}));
}

} // namespace
} // namespace vor::test
