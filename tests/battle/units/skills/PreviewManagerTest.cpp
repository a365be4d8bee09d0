// The skill preview: effect queueing and progress, enemies capped by their records, the
// stagings' targets and points, enemies' own skills, hit-point bars, and showing or hiding.

#include "battle/units/skills/PreviewManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "battle/core/BattleLuaBinding.h"
#include "battle/rules/FightRange.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/FightTime.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/VirtualSkill.h"
#include "battle/units/skills/WeaponController.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/media/Audio.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/lua/State.h"
#include "platform/ui/UIPanel.h"
#include "resources/facade/ResourcesManager.h"
#include "tests/battle/units/skills/SkillTestSupport.h"

namespace vor::test {
namespace {

// Ship models are plain copies that arrive when the test says; "Drone" models carry a drone,
// "Bang" models a ship with a destruction effect, "Nozzle" models an engine nozzle, "Armed"
// models weapon parts.
// Effects named "Loaded" exist already; effect loads answer when the test says.
class ModelLoader : public FightResourceFactory::Loader {
public:
    bool Exists(const std::string& path, eResourceType) override {
        // A name counts as existing either by its spelling or because FinishEffects has answered
        // for it. An effect that is asked for but still pending does not exist yet, as PreLoad
        // writes to preloads and not to loadedEffects.
        return path.find("Loaded") != std::string::npos ||
               std::find(loadedEffects.begin(), loadedEffects.end(), path) != loadedEffects.end();
    }
    void LoadAlone(const std::string& path, bool, FightResourceFactory::OnObject callback) override {
        // The request is noted at once while the model itself waits, so a test can check what was
        // asked for before anything has arrived.
        alone.push_back(path);
        // The path and the callback are captured by value, because the closure runs long after
        // this call has returned.
        pendingShips.emplace_back([path, callback] {
            engine::GameObject* go = nullptr;
            // A path with "Missing" in it still gets its callback, but with a null object; that is
            // how a failed load looks to the preview.
            if (path.find("Missing") == std::string::npos) {
                // The object is named after its full path, which is why the tests look ships up as
                // "prefabs/ships/E1" and the like.
                go = engine::GameObject::Create(path);
                // This gives the model a first child, which DroneStagings reads with GetChild(0)
                // to see that the tag reaches the children too.
                engine::GameObject::Create("Part", go->transform());
                // These checks are independent substring tests, not alternatives, so one path can
                // collect several features: "BangNozzleShip" gets both a nozzle and a destruction
                // effect.
                if (path.find("Sized") != std::string::npos) {
                    go->AddComponent<engine::SphereCollider>()->radius = 10.0f;
                }
                if (path.find("Drone") != std::string::npos) {
                    go->AddComponent<UAVCore>()->bigBang.name = "DroneBang";
                }
                if (path.find("Nozzle") != std::string::npos) {
                    engine::GameObject::Create("Target_Engine", go->transform());
                }
                if (path.find("Armed") != std::string::npos) { // weapon parts on the bow and the poop
                    // The offsets lie on the local z axis, so the bow is 30 ahead of the ship's
                    // centre and the poop 30 behind it. ShotsLeaveFromTheBowOrTheShipByKind uses
                    // the same 30 for its expected launch point.
                    for (auto [name, z] : {std::pair{"part1", 30.0f}, {"part2", -30.0f}}) {
                        engine::GameObject* part = engine::GameObject::Create(name, go->transform());
                        part->transform()->SetLocalPosition({0.0f, 0.0f, z});
                        part->AddComponent<WeaponController>();
                    }
                }
                if (path.find("Bang") != std::string::npos) {
                    go->AddComponent<Core>()->bigBang.name = "ShipBang";
                }
            }
            callback(go);
        });
    }
    void PreLoad(const std::string& path, eResourceType, bool, FightResourceFactory::Done done) override {
        preloads.push_back(path);
        pendingEffects.push_back(std::move(done));
    }
    void Cache(const std::string& path, std::int32_t count, eResourceType, float) override {
        cached.emplace_back(path, count);
    }
    // Delivers the waiting ship models, last asked first when `reversed`.
    void ArriveShips(bool reversed = false) {
        // The queue is moved out before the callbacks run. A callback that asks for a further
        // model appends to pendingShips without disturbing this loop, and that model then waits
        // for the next ArriveShips. The explicit clear leaves the moved-from vector in a known,
        // empty state.
        auto ships = std::move(pendingShips);
        pendingShips.clear();
        if (reversed) {
            std::reverse(ships.begin(), ships.end());
        }
        for (auto& arrive : ships) {
            arrive();
        }
    }
    void FinishEffects() {
        auto effects = std::move(pendingEffects);
        pendingEffects.clear();
        // This comes before the callbacks, so code run from a callback already finds these effects
        // through Exists. As preloads keeps the whole list of requests, effects finished earlier
        // stay loaded.
        loadedEffects = preloads;
        for (auto& done : effects) {
            done();
        }
    }
    // ArriveShips does not shorten this list. A test that counts the requests of one stage clears
    // it first.
    std::vector<std::string> alone;
    std::vector<std::string> preloads;
    std::vector<std::string> loadedEffects;
    // Holds the path and instance count of the Cache calls in call order; nothing is created for
    // them.
    std::vector<std::pair<std::string, std::int32_t>> cached;
    std::vector<std::function<void()>> pendingShips;
    std::vector<FightResourceFactory::Done> pendingEffects;
};

struct Release {
    // The values are copied at the moment of release, so they can be checked after the skill
    // object has moved on or gone.
    bool hasTarget;
    bool atDrone;
    engine::Vector3 point;
    bool usePoint;
    std::string tag;
    std::string name;
    engine::Vector3 at; // where the shot leaves
};

class PreviewTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        // The factory is given a pointer to a fixture member. TearDown resets it, since the member
        // dies with the fixture while the factory's setting would outlast it.
        FightResourceFactory::SetLoader(&models);
        preview = engine::GameObject::Create("Preview")->AddComponent<PreviewManager>();
        // The tests write straight into the show the preview hands out, so what they set before
        // PreLoad is what gets staged.
        show = preview->GetShowInfo();
        // This name contains none of the loader's keywords, so the default player ship is a bare
        // object with one child. Tests that need a nozzle, a size or weapons replace it before
        // Build.
        show->player->model = "PlayerShip";
        show->playerSkill = std::make_shared<SkillData>();
        show->playerSkill->SetType(SkillType::Bullet);
    }
    void TearDown() override {
        FightResourceFactory::SetLoader(nullptr);
        SkillTest::TearDown();
    }
    std::shared_ptr<SpaceshipData> EnemyRecord(const char* model) {
        auto d = std::make_shared<SpaceshipData>();
        d->model = model;
        // Only the maximum is set here. Tests that later read 50 from curHp() thereby prove that
        // the preview filled the hit points.
        d->maxHp = 50;
        return d;
    }
    // PreLoad with every ship model delivered.
    void Build() {
        // The requests have to be made before there is anything to deliver. Drones are asked for
        // later, by PlaySelf, and so need another ArriveShips; effects stay pending until
        // FinishEffects.
        preview->PreLoad();
        models.ArriveShips();
    }
    ModelLoader models;
    PreviewManager* preview = nullptr;
    DeviceShowOff* show = nullptr;
    std::vector<Release> releases;
    // Declared after releases, so it is destroyed first and the hook cannot write into a vector
    // that is already gone. A skill without a target gives false for both flags, as a dynamic_cast
    // of null is null.
    hook::Scoped<&VirtualSkill::Release> released{[this](VirtualSkill* v) {
        releases.push_back({v->Target() != nullptr, dynamic_cast<UAVCore*>(v->Target()) != nullptr, v->TargetPoint,
                            v->ValideTargetPoint, v->gameObject()->tag(), v->gameObject()->name(),
                            v->transform()->position()});
    }};
};

TEST_F(PreviewTest, EffectsAreQueuedOncePerNameWithCappedCounts) {
    SkillData& s = *show->playerSkill;
    // "Three" is named by three fields and gets a count of 3. "Five" is named by four fields here
    // and two of the enemy's, six in all, yet the expected count is 4, which is the cap.
    s.bulletEffect = s.hitEffect = s.muzzleEffect = "Three";
    s.destroyEffect = s.trailEffect = s.haloEffect = s.airEffect = "Five";
    auto enemySkill = std::make_shared<SkillData>();
    enemySkill->templateId = 1;
    enemySkill->bulletEffect = enemySkill->hitEffect = "Five";
    // The loader reports this name as existing, so it must not show up in the queue.
    enemySkill->muzzleEffect = "Loaded";
    show->enemies[0] = EnemyRecord("Enemy");
    show->enemySkills[0] = enemySkill;
    show->enemyValideCount = 1;
    show->enemySkillCount = 1;
    preview->PreLoad();
    ASSERT_EQ(preview->LoaderQueue().size(), 2u);
    EXPECT_EQ(preview->LoaderQueue()[0].name, "Three");
    EXPECT_EQ(preview->LoaderQueue()[0].count, 3);
    EXPECT_EQ(preview->LoaderQueue()[1].name, "Five");
    EXPECT_EQ(preview->LoaderQueue()[1].count, 4);
    // One load at a time: the next starts only after the last one answered.
    for (int i = 0; i < 10; ++i) {
        // Ten frames pass without an answer, and still a single request may have gone out.
        engine::Engine::Step(0.05f);
    }
    ASSERT_EQ(models.preloads, std::vector<std::string>{"prefabs/effects/Three"});
    EXPECT_FLOAT_EQ(preview->Process(), 0.0f);
    models.FinishEffects();
    // One of two entries has answered, so progress is 1/2. It counts answers, not requests: it was
    // still 0 while the first load was under way.
    EXPECT_FLOAT_EQ(preview->Process(), 0.5f);
    // The answer alone does not start the next load; the preview does that on a later frame.
    engine::Engine::Step(0.05f);
    ASSERT_EQ(models.preloads.size(), 2u);
    models.FinishEffects();
    EXPECT_FLOAT_EQ(preview->Process(), 1.0f);
    EXPECT_TRUE(preview->LoaderQueue().empty());
    using Cached = std::vector<std::pair<std::string, std::int32_t>>;
    // Caching gets the full path and the capped count from the queue, in the order in which the
    // loads finished.
    EXPECT_EQ(models.cached, (Cached{{"prefabs/effects/Three", 3}, {"prefabs/effects/Five", 4}}));
}

// Models arrive later, in any order; the enemies are listed as they arrive, a model that
// fails leaves its ship out, and one arriving after the show was taken down is destroyed.
TEST_F(PreviewTest, EveryEffectOfARecordAndOfItsBuffsIsQueuedInOrder) {
    SkillData& s = *show->playerSkill;
    // The eight names are distinct, so each gets an entry with count 1 and the order of the queue
    // reveals the order in which the fields are read, with the buff's effect last.
    s.bulletEffect = "Bul";
    s.destroyEffect = "Des";
    s.hitEffect = "Hit";
    s.muzzleEffect = "Muz";
    s.trailEffect = "Tra";
    s.haloEffect = "Hal";
    s.airEffect = "Air";
    auto buff = std::make_shared<BufferData>();
    buff->effect = "Buf";
    s.AddBufferData(buff);
    preview->PreLoad();
    std::vector<std::string> names;
    for (const auto& entry : preview->LoaderQueue()) {
        names.push_back(entry.name);
        EXPECT_EQ(entry.count, 1);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Bul", "Des", "Hit", "Muz", "Tra", "Hal", "Air", "Buf"}));
}

TEST_F(PreviewTest, OneQueuedEffectIsTheWholeProgress) {
    // With a single entry the answer takes progress from 0 straight to 1/1.
    show->playerSkill->bulletEffect = "Only";
    preview->PreLoad();
    for (int i = 0; i < 10; ++i) {
        engine::Engine::Step(0.05f);
    }
    models.FinishEffects();
    EXPECT_FLOAT_EQ(preview->Process(), 1.0f);
}

TEST_F(PreviewTest, EnemyAndDroneEffectsAreQueuedOnlyWhenTheyCanPlay) {
    auto enemySkill = std::make_shared<SkillData>();
    enemySkill->bulletEffect = "Foe";
    show->enemies[0] = EnemyRecord("E1");
    show->enemySkills[0] = enemySkill;
    show->enemyValideCount = 1;
    auto droneSkill = std::make_shared<SkillData>();
    droneSkill->bulletEffect = "Sting";
    show->uav->AddDeviceData(std::make_shared<DeviceData>(droneSkill));
    // The drone starts at 0 of 30 so that the check after the loop can tell a refill by PreLoad
    // from a value that was there before.
    show->uav->maxHp = 30;
    show->uav->curHp = 0;
    struct Case {
        std::int32_t skillCount;
        std::int32_t templateId;
        const char* droneModel;
        bool foe;
        bool sting;
    };
    // The rows open one condition after another. With no enemy skill counted, or with template 0,
    // the enemy's effect stays out; with a count of 1 and template 1 it is queued. The drone's
    // effect also needs a model name, which the last row alone supplies.
    for (const Case& c : {Case{0, 1, "", false, false}, Case{1, 0, "", false, false}, Case{1, 1, "", true, false},
                          Case{1, 1, "Drone", true, true}}) {
        SCOPED_TRACE(std::to_string(c.skillCount) + "/" + std::to_string(c.templateId) + c.droneModel);
        show->enemySkillCount = c.skillCount;
        enemySkill->templateId = c.templateId;
        show->uav->model = c.droneModel;
        preview->PreLoad();
        auto queued = [&](const char* name) {
            return std::any_of(preview->LoaderQueue().begin(), preview->LoaderQueue().end(),
                               [name](const auto& e) { return e.name == name; });
        };
        EXPECT_EQ(queued("Foe"), c.foe);
        EXPECT_EQ(queued("Sting"), c.sting);
    }
    EXPECT_EQ(show->uav->curHp, 30) << "the drone starts with full hit points";
}

TEST_F(PreviewTest, ShipsArriveAsynchronously) {
    show->enemies = {EnemyRecord("E1"), EnemyRecord("Missing"), EnemyRecord("E3")};
    show->enemyValideCount = 3;
    preview->PreLoad();
    EXPECT_EQ(preview->Player(), nullptr);
    EXPECT_TRUE(preview->Enemies().empty());
    // The player is asked for first and then the enemies in record order, without waiting for one
    // model before asking for the next.
    EXPECT_EQ(models.alone, (std::vector<std::string>{"prefabs/ships/PlayerShip", "prefabs/ships/E1",
                                                      "prefabs/ships/Missing", "prefabs/ships/E3"}));
    // The delivery runs E3, Missing, E1, PlayerShip. The enemy list follows arrival, so its index
    // 0 is E3 although that is record 2; an index into Enemies() is not an index into the show's
    // records.
    models.ArriveShips(true);
    ASSERT_NE(preview->Player(), nullptr);
    EXPECT_EQ(preview->Player()->gameObject()->tag(), "Client");
    EXPECT_EQ(preview->Player()->transform()->parent(), preview->transform());
    ASSERT_EQ(preview->Enemies().size(), 2u);
    EXPECT_EQ(preview->Enemies()[0]->gameObject()->name(), "prefabs/ships/E3");
    EXPECT_EQ(preview->Enemies()[1]->gameObject()->name(), "prefabs/ships/E1");

    // The second show is taken down while its four models are still on the way. Delivering them
    // afterwards must neither fill the player or the enemy list nor leave objects under the
    // preview.
    preview->Dispose();
    preview->PreLoad();
    preview->Dispose();
    engine::Engine::Step(0.02f);
    models.ArriveShips();
    engine::Engine::Step(0.02f);
    EXPECT_EQ(preview->Player(), nullptr);
    EXPECT_TRUE(preview->Enemies().empty());
    EXPECT_EQ(engine::GameObject::Find("prefabs/ships/PlayerShip"), nullptr);
    EXPECT_EQ(preview->transform()->childCount(), 0);
}

TEST_F(PreviewTest, ShipsStandWhereTheShowPutsThem) {
    auto enemy = EnemyRecord("E1");
    enemy->position = {30, 0, 40};
    show->enemies = {enemy};
    show->enemyValideCount = 1;
    auto ally = EnemyRecord("F1");
    ally->position = {-30, 0, 10};
    show->friends = {ally};
    show->friendValideCount = 1;
    show->fov = 42.0f;
    // The camera and the bar are handed over before Build, because the ships are placed and fitted
    // with their bars as they arrive.
    preview->camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    preview->playerHp = engine::GameObject::Create("Bar");
    // The "Sized" part of the name makes the loader add a sphere collider, as the bar's height is
    // checked against a radius that must be above zero.
    show->player->model = "SizedShip";
    Build();
    Core* player = preview->Player();
    ASSERT_NE(player, nullptr);
    ASSERT_GT(player->MaxRadius(), 0.0f);
    EXPECT_EQ(player->transform()->localPosition(), engine::Vector3(-100, 0, 0));
    // A turn of 90 degrees about y carries the forward axis from +z to +x, so an x component near
    // 1 proves the heading.
    EXPECT_NEAR(player->transform()->forward().x, 1.0f, 1e-4f); // Euler (0, 90, 0)
    EXPECT_TRUE(player->UsedContinueSkill);
    ASSERT_NE(player->Engine(), nullptr);
    EXPECT_FALSE(player->Engine()->Switch()); // built with its engine off
    EXPECT_EQ(player->transform()->parent(), preview->transform());
    ASSERT_EQ(preview->Enemies().size(), 1u);
    Core* foe = preview->Enemies()[0].get();
    EXPECT_EQ(foe->gameObject()->tag(), "Rivalry");
    EXPECT_EQ(foe->transform()->localPosition(), engine::Vector3(30, 0, 40));
    EXPECT_EQ(enemy->curHp(), 50);
    EXPECT_EQ(preview->camera->fieldOfView, 42.0f);
    // The friend is looked for among the preview's children by its model path, which also shows
    // that it was parented there.
    engine::GameObject* mate = nullptr;
    for (int i = 0; i < preview->transform()->childCount(); ++i) {
        if (preview->transform()->GetChild(i)->gameObject()->name() == "prefabs/ships/F1") {
            mate = preview->transform()->GetChild(i)->gameObject();
        }
    }
    ASSERT_NE(mate, nullptr);
    EXPECT_EQ(mate->tag(), "Client");
    EXPECT_EQ(mate->transform()->localPosition(), engine::Vector3(-30, 0, 10));
    EXPECT_NEAR(mate->transform()->forward().x, 1.0f, 1e-4f) << "a friend faces along Euler (0, 90, 0)";
    // The bar floats over the player at its largest radius over 2.5, at scale 0.4.
    engine::Transform* bar = nullptr;
    for (int i = 0; i < player->transform()->childCount(); ++i) {
        if (player->transform()->GetChild(i)->gameObject()->name() == "Bar") {
            bar = player->transform()->GetChild(i);
        }
    }
    ASSERT_NE(bar, nullptr);
    // The height scales with the ship: a largest radius of 10 would put the bar at 4.
    EXPECT_NEAR(bar->localPosition().y, player->MaxRadius() / 2.5f, 1e-4f);
    EXPECT_EQ(bar->localScale(), engine::Vector3(0.4f, 0.4f, 0.4f));
    // Ready turns each enemy flat towards the player.
    mate->SetActive(false);
    preview->Ready();
    EXPECT_TRUE(mate->activeSelf()) << "Ready shows the friends";
    const engine::Vector3 f = foe->transform()->forward();
    // From the enemy at (30, 0, 40) to the player at (-100, 0, 0) the offset is (-130, 0, -40),
    // about (-0.956, 0, -0.294) once normalized. The dot product of two unit vectors is 1 only
    // when they point the same way, so this checks the full heading in one number.
    engine::Vector3 to = player->transform()->position() - foe->transform()->position();
    to.y = 0.0f;
    EXPECT_NEAR(engine::Vector3::Dot(f, to.normalized()), 1.0f, 1e-3f);
}

// Every preview ship has its engine shut down, so its nozzles go dark; an enemy's destruction
// effect is loaded and one instance made ready.
TEST_F(PreviewTest, ShipsStandWithDarkNozzlesAndAnEnemysDestructionIsMadeReady) {
    show->player->model = "NozzleShip";
    // The name matches two of the loader's keywords, so this one enemy serves both the nozzle
    // check and the destruction check.
    show->enemies = {EnemyRecord("BangNozzleShip")};
    show->enemyValideCount = 1;
    Build();
    ASSERT_NE(preview->Player(), nullptr);
    ASSERT_EQ(preview->Enemies().size(), 1u);
    engine::Engine::Step(0.02f);
    for (Core* ship : {preview->Player(), preview->Enemies()[0].get()}) {
        engine::Transform* nozzle = ship->transform()->Find("Target_Engine");
        ASSERT_NE(nozzle, nullptr);
        EXPECT_FALSE(nozzle->gameObject()->activeSelf()) << ship->gameObject()->name();
    }
    // The instance is cached only after its effect has been loaded, so the pending load must be
    // answered before the cached list is searched.
    models.FinishEffects();
    EXPECT_TRUE(std::any_of(models.cached.begin(), models.cached.end(),
                            [](const auto& entry) { return entry.first.ends_with("/ShipBang") && entry.second == 1; }));
}

TEST_F(PreviewTest, ClearingResetsTheRecordsAndEmptiesTheDrone) {
    show->playerSkill->bulletEffect = "Shot";
    // The cool-down is set to show that clearing is partial: the effect name goes, while this
    // value has to survive.
    show->playerSkill->coolTime = 2.0f;
    show->uav->model = "Drone";
    show->uav->AddDeviceData(std::make_shared<DeviceData>(std::make_shared<SkillData>()));
    show->enemySkills[0] = std::make_shared<SkillData>();
    // A non-zero template is needed here to see the reset to 0, the value with which an enemy's
    // skill counts as none.
    show->enemySkills[0]->templateId = 5;
    preview->Clear();
    EXPECT_TRUE(show->playerSkill->bulletEffect.empty());
    EXPECT_EQ(show->playerSkill->coolTime, 2.0f);
    EXPECT_TRUE(show->uav->model.empty());
    EXPECT_TRUE(show->uav->devices().empty());
    EXPECT_EQ(show->enemySkills[0]->templateId, 0);
}

TEST_F(PreviewTest, StoppingClearsEverySkillObject) {
    Build();
    // The pool must hold something before Stop, or the zero afterwards would prove nothing.
    ASSERT_NE(SkillFactory::CreateDef(SkillType::Bullet).SetSkill(show->playerSkill.get()).Create(), nullptr);
    EXPECT_EQ(SkillFactory::CachedSkills(), 1u);
    preview->Stop();
    EXPECT_EQ(SkillFactory::CachedSkills(), 0u);
}

// The preview's battlefield is 10000 across every way, centred on the scene's origin.
TEST_F(PreviewTest, TheBattlefieldIsTenThousandAcross) {
    // A deliberately small range is set first, so the limits checked below can only come from
    // PreLoad.
    FightRange::Initialize({100.0f, 100.0f, 100.0f});
    preview->PreLoad();
    EXPECT_EQ(FightRange::ClampGameRange({4900, -4900, 4900}, 0.0f), engine::Vector3(4900, -4900, 4900));
    // 10000 across means 5000 to either side of the centre: 5100 is pulled back to 5000 and -5100
    // to -5000, while the 4900s above pass unchanged.
    EXPECT_EQ(FightRange::ClampGameRange({5100, 0, -5100}, 0.0f), engine::Vector3(5000, 0, -5000));
}

TEST_F(PreviewTest, NothingQueuedLeavesProgressAtZero) {
    preview->PreLoad();
    for (int i = 0; i < 20; ++i) {
        engine::Engine::Step(0.05f);
    }
    // An empty queue reports 0 and not 1, however many frames pass. Progress reaching 1 is
    // therefore no usable sign of readiness when no effect was queued.
    EXPECT_FLOAT_EQ(preview->Process(), 0.0f);
}

TEST_F(PreviewTest, EnemiesAreCappedByTheirRecords) {
    show->enemies = {EnemyRecord("E1"), EnemyRecord("E2"), EnemyRecord("E3")};
    // Both counts ask for five with three records present. The records win, which gives 1 + 3 + 3
    // = 7 model requests.
    show->enemyValideCount = 5;
    show->friends = {EnemyRecord("F1"), EnemyRecord("F2"), EnemyRecord("F3")};
    show->friendValideCount = 5;
    Build();
    EXPECT_EQ(preview->Enemies().size(), 3u);
    EXPECT_EQ(models.alone.size(), 7u) << "the player, three enemies and three friends";
    EXPECT_EQ(show->enemies[2]->curHp(), 50) << "hit points filled";
}

TEST_F(PreviewTest, StagingsChooseTargetAndPoint) {
    Build();
    ASSERT_NE(preview->Player(), nullptr);
    // Taken before the stagings run, as staging 15 is expected to aim at the player's own
    // position.
    const engine::Vector3 own = preview->Player()->transform()->position();
    struct Case {
        std::int32_t subType;
        bool released;
        engine::Vector3 point;
        bool usePoint;
    };
    // Staging 4 releases nothing even though no drone can be loaded here. Stagings 14 and 3
    // release without a point, so the point stays at zero and its flag off. With an enemy present
    // staging 9 aims at that enemy instead, as ScriptsDriveThePreview shows.
    const Case cases[] = {{4, false, {}, false},
                          {9, true, {100, 0, 0}, true}, // no enemy: a fixed point
                          {15, true, own, true},
                          {14, true, {}, false},
                          {3, true, {}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subType);
        releases.clear();
        preview->PlaySelf(c.subType);
        ASSERT_EQ(releases.size(), c.released ? 1u : 0u);
        if (c.released) {
            EXPECT_EQ(releases[0].point, c.point);
            EXPECT_EQ(releases[0].usePoint, c.usePoint);
            EXPECT_EQ(releases[0].tag, "Client");
            EXPECT_EQ(releases[0].name, "Skill");
        }
    }
    // Staging 3 ran after staging 14, so the mass set by the latter outlasts the next play.
    EXPECT_EQ(preview->Player()->Data()->mass, 8000) << "staging 14";
}

// Shells, beams and main guns leave from the bow part's launch point; other kinds from the ship.
TEST_F(PreviewTest, ShotsLeaveFromTheBowOrTheShipByKind) {
    show->player->model = "ArmedShip";
    Build();
    Core* player = preview->Player();
    ASSERT_NE(player, nullptr);
    const engine::Vector3 ship = player->transform()->position();
    // The player stands at (-100, 0, 0) facing +x, so the local offset of 30 along z lands at
    // (-70, 0, 0). The two possible origins are 30 apart, far beyond the tolerance used below.
    const engine::Vector3 bow = player->transform()->TransformPoint({0.0f, 0.0f, 30.0f});
    const std::pair<SkillType, bool> cases[] = {{SkillType::Bullet, true},    {SkillType::Beam, true},
                                                {SkillType::MainGun, true},   {SkillType::Halo, false},
                                                {SkillType::Landmine, false}, {SkillType::EMP, false}};
    for (auto [kind, fromBow] : cases) {
        SCOPED_TRACE(static_cast<int>(kind));
        // The kind is changed on the record between plays without another PreLoad; PlaySelf reads
        // it afresh.
        show->playerSkill->SetType(kind);
        releases.clear();
        preview->PlaySelf(3);
        ASSERT_EQ(releases.size(), 1u);
        EXPECT_NEAR((releases[0].at - (fromBow ? bow : ship)).magnitude(), 0.0f, 1e-3f);
    }
}

TEST_F(PreviewTest, AShotIsCountedOneToMuzzlesTimesShots) {
    Build();
    std::vector<std::int32_t> dealt;
    // The list is copied out during the release, so the checks do not depend on how long the skill
    // keeps it.
    hook::Scoped<&VirtualSkill::Release> capture(
        [&](VirtualSkill* v) { dealt.assign(v->skillIndexs->begin(), v->skillIndexs->end()); });
    struct Case {
        std::int32_t muzzles;
        std::int32_t shots;
        float haloRange;
        std::size_t count;
    };
    // Two muzzles with three shots give 2 x 3 = 6 indices, and a halo range above zero doubles
    // them to 12. If either factor is 0 the list is empty, and doubling leaves it so.
    for (const Case& c : {Case{2, 3, 0.0f, 6}, Case{2, 3, 5.0f, 12}, Case{0, 3, 0.0f, 0}, Case{1, 0, 5.0f, 0}}) {
        SCOPED_TRACE(std::to_string(c.muzzles) + "x" + std::to_string(c.shots));
        show->playerSkill->virtualMuzzleNum = c.muzzles;
        show->playerSkill->perShootNumber = c.shots;
        show->playerSkill->haloRange = c.haloRange;
        // The -1 is a marker. If no skill were released the size would stay 1, so an expected
        // count of 0 cannot pass by accident.
        dealt.assign(1, -1);
        preview->PlaySelf(3);
        ASSERT_EQ(dealt.size(), c.count);
        for (std::size_t i = 0; i < dealt.size(); ++i) {
            EXPECT_EQ(dealt[i], static_cast<std::int32_t>(i + 1));
        }
    }
}

// Drone devices: staging 4 sets the own drone beside the player and releases nothing; the
// default staging with a drone record sets an enemy drone beside the first enemy and releases
// at it; without an enemy, or without a drone model, the skill goes at once.
TEST_F(PreviewTest, DroneStagings) {
    // The fraction matters: useCD is expected to be 7, so the life time is cut off and not rounded
    // to 8. The two times differ so that the checks can tell which one a drone's life was taken
    // from: 7.8 for the own drone, 12 for the enemy's.
    show->playerSkill->lifeTime = 7.8f;
    show->totalTime = 12.0f;
    struct Case {
        const char* name;
        std::int32_t subType;
        const char* droneModel;
        bool withEnemy;
        bool loadsDrone;
        const char* droneTag;
        std::size_t releasesAfter; // once the drone arrived
        bool atDrone;
    };
    const Case cases[] = {
        {"own drone", 4, "Drone", true, true, "Client", 0, false},
        {"own drone, empty model", 4, "", true, false, nullptr, 0, false},
        {"enemy drone", 3, "Drone", true, true, "Rivalry", 1, true},
        {"enemy drone, no enemy", 3, "Drone", false, false, nullptr, 1, false},
        {"no drone model", 3, "", true, false, nullptr, 1, false},
    };
    std::vector<engine::Color> trails; // every colour a drone's trail was given, in order
    hook::Scoped<&UAVCore::SetTrailColor> trail([&](UAVCore*, engine::Color color) { trails.push_back(color); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        trails.clear();
        show->uav->model = c.droneModel;
        show->enemies[0] = c.withEnemy ? EnemyRecord("E1") : nullptr;
        show->enemyValideCount = c.withEnemy ? 1 : 0;
        Build();
        // Forgets the ships requested by Build, so the count after PlaySelf covers the drone
        // alone.
        models.alone.clear();
        releases.clear();
        preview->PlaySelf(c.subType);
        EXPECT_EQ(models.alone.size(), c.loadsDrone ? 1u : 0u);
        if (c.loadsDrone) {
            EXPECT_TRUE(releases.empty()) << "nothing before the drone arrives";
            // The second delivery brings the drone, and the enemy staging releases its skill from
            // within this call.
            models.ArriveShips();
        }
        EXPECT_EQ(releases.size(), c.releasesAfter);
        if (!releases.empty()) {
            EXPECT_EQ(releases[0].atDrone, c.atDrone);
            // The shot belongs to the player's side even when it is aimed at the enemy's drone.
            EXPECT_EQ(releases[0].tag, "Client");
        }
        // A drone that has been put in place goes by the name "Uav" and no longer by its model
        // path. A null droneTag in the row means that no such object may exist.
        engine::GameObject* drone = engine::GameObject::Find("Uav");
        ASSERT_EQ(drone != nullptr, c.droneTag != nullptr);
        if (drone != nullptr) {
            Core* beside = c.subType == 4 ? preview->Player() : preview->Enemies()[0].get();
            EXPECT_EQ(drone->transform()->position(), beside->transform()->position());
            EXPECT_EQ(drone->tag(), c.droneTag);
            EXPECT_EQ(drone->transform()->GetChild(0)->gameObject()->tag(), c.droneTag) << "children too";
            EXPECT_EQ(drone->transform()->parent(), preview->transform());
            EXPECT_EQ(show->uav->lifeTDistance, 500.0f);
            EXPECT_EQ(show->uav->useCD, 7);
            EXPECT_FLOAT_EQ(beside->Data()->uavLifeTime, c.subType == 4 ? 7.8f : 12.0f);
            // The drone's ship targets the other side's ship.
            Core* other = c.subType == 4 ? preview->Enemies()[0].get() : preview->Player();
            EXPECT_EQ(beside->GetTarget(), static_cast<ShipCore*>(other));
            // The side shows in the trail, whatever the owner's engine holds.
            ASSERT_FALSE(trails.empty());
            EXPECT_EQ(trails.back(), c.subType == 4 ? engine::Color::blue() : engine::Color::red());
            // Its destruction effect is made ready, one instance.
            models.FinishEffects();
            EXPECT_TRUE(std::any_of(models.cached.begin(), models.cached.end(), [](const auto& entry) {
                return entry.first.ends_with("/DroneBang") && entry.second == 1;
            }));
        }
        // The rows share one preview. Without the emptied list, the Dispose and the frame after
        // it, the next row could find this row's drone or its cached effect.
        models.cached.clear();
        preview->Dispose();
        engine::Engine::Step(0.02f);
    }
}

// Disposing takes every drone made down, not only the last one.
TEST_F(PreviewTest, DisposingDestroysEveryDroneMade) {
    show->uav->model = "Drone";
    show->enemies[0] = EnemyRecord("E1");
    show->enemyValideCount = 1;
    Build();
    std::vector<engine::Ref<engine::GameObject>> drones;
    // Staging 4 is played twice with no Dispose in between, so two drones exist at the same time.
    for (int i = 0; i < 2; ++i) {
        preview->PlaySelf(4);
        models.ArriveShips();
        // A Ref reads as null once its object is destroyed, which lets the test ask about the
        // drones after Dispose; a raw pointer would dangle.
        drones.emplace_back(engine::GameObject::Find("Uav"));
        ASSERT_NE(drones.back().get(), nullptr);
        drones.back()->SetName("Uav made"); // the next one is found by name too
    }
    preview->Dispose();
    engine::Engine::Step(0.02f);
    for (const auto& drone : drones) {
        EXPECT_EQ(drone.get(), nullptr);
    }
}

TEST_F(PreviewTest, AnEnemyDroneWithoutItsShipIsDestroyed) {
    show->uav->model = "Drone";
    show->enemies[0] = EnemyRecord("E1");
    show->enemyValideCount = 1;
    Build();
    preview->PlaySelf(3);
    ASSERT_EQ(models.pendingShips.size(), 1u);
    // The enemy goes while its drone is still being loaded, and at once, so the arrival callback
    // finds the ship already missing.
    engine::Object::DestroyImmediate(preview->Enemies()[0]->gameObject());
    models.ArriveShips();
    engine::Engine::Step(0.02f);
    EXPECT_EQ(engine::GameObject::Find("prefabs/ships/Drone"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Uav"), nullptr);
    // From here on this counter hides the fixture's loader of the same name, so anything the
    // loader has to do must come earlier.
    int models = 0; // hidden ones too: the model is destroyed, not left aside
    for (const engine::Transform* t : engine::Object::FindObjectsOfType<engine::Transform>(true)) {
        models += t->gameObject()->name() == "prefabs/ships/Drone";
    }
    EXPECT_EQ(models, 0);
}

// The moving demonstration: enemies hidden, the engine on, and the ship heads for the point
// 200 along x from its start.
TEST_F(PreviewTest, MovingStagingDrivesTheShipToItsTarget) {
    show->enemies[0] = EnemyRecord("E1");
    show->enemyValideCount = 1;
    show->player->mass = 1000;
    show->player->propulsion = 1000; // bound 80
    show->player->roteSpeed = 10;
    show->player->maxPoopLife = show->player->curPoopLife = 20; // a working stern
    show->player->maxHp = 100;
    show->player->SetCurHp(100);
    Build();
    Core* player = preview->Player();
    ASSERT_NE(player, nullptr);
    // The start is (-100, 0, 0), which puts the end of the path checked below at (100, 0, 0).
    const engine::Vector3 start = player->transform()->position();
    preview->PlaySelf(8);
    EXPECT_EQ(releases.size(), 1u);
    EXPECT_FALSE(preview->Enemies()[0]->gameObject()->activeSelf());
    // 56 is seven tenths of the bound of 80 noted at the propulsion above.
    EXPECT_EQ(player->Data()->maxMoveSpeed, 56);
    EXPECT_TRUE(player->IsInState(ShipStatus::Custom));
    EXPECT_EQ(player->Engine()->motionState(), MotionPattern::MoveToPoint);
    // The path is built as the frames run, not inside PlaySelf, so one frame must pass before its
    // points are read.
    engine::Engine::Step(0.05f);
    ASSERT_FALSE(player->Engine()->Path().Points().empty());
    EXPECT_EQ(player->Engine()->Path().Points().back(), start + engine::Vector3(200.0f, 0.0f, 0.0f));
    // Sixty steps of 0.05 make three seconds. The check asks for more than 1 unit of progress
    // along x, not for arrival, so it does not depend on the exact acceleration.
    for (int i = 0; i < 60; ++i) {
        engine::Engine::Step(0.05f);
    }
    EXPECT_GT(player->transform()->position().x, start.x + 1.0f) << "under way towards the point";
    // Stop halts the ship where it is; the return to the start and the reappearance of the enemies
    // are left to Ready, so the order of the two calls matters.
    preview->Stop();
    EXPECT_EQ(player->Data()->maxMoveSpeed, 0);
    EXPECT_EQ(player->Engine()->motionState(), MotionPattern::Immobility) << "set immobile";
    EXPECT_FALSE(player->Engine()->Switch()) << "shut down";
    preview->Ready(); // the player back at its start and the enemies shown again
    EXPECT_EQ(player->transform()->position(), start);
    EXPECT_TRUE(preview->Enemies()[0]->gameObject()->activeSelf());
}

TEST_F(PreviewTest, EnemiesReleaseTheirOwnSkillsSkippingTemplateZero) {
    // The null third record lies beyond the count of two and must not be touched.
    show->enemies = {EnemyRecord("E1"), EnemyRecord("E2"), nullptr};
    show->enemyValideCount = 2;
    show->enemySkillCount = 2;
    for (int i = 0; i < 2; ++i) {
        show->enemySkills[static_cast<std::size_t>(i)] = std::make_shared<SkillData>();
        show->enemySkills[static_cast<std::size_t>(i)]->SetType(SkillType::Bullet);
    }
    // Only the second enemy gets a template other than 0, so of two enemies exactly one may fire.
    show->enemySkills[1]->templateId = 7;
    Build();
    releases.clear();
    preview->PlayOther();
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0].tag, "Rivalry");
    EXPECT_TRUE(releases[0].hasTarget) << "at the player's ship";
    show->enemySkillCount = 0; // no enemy skill: the enemies play nothing
    releases.clear();
    preview->PlayOther();
    EXPECT_TRUE(releases.empty());
}

TEST_F(PreviewTest, HitPointBarsRefreshEveryFifthFrame) {
    preview->playerHp = engine::GameObject::Create("Bar");
    Build();
    ASSERT_EQ(preview->Huds().size(), 1u);
    // One bar exists, for the player, and it has been updated once on creation. Ten frames add the
    // updates on frames 5 and 10, hence 3 below; the interval is counted in frames, not in
    // seconds.
    EXPECT_EQ(preview->Huds()[0]->updates, 1) << "once when made";
    for (int i = 0; i < 10; ++i) {
        engine::Engine::Step(0.02f);
    }
    EXPECT_EQ(preview->Huds()[0]->updates, 3) << "then on frames 5 and 10";
    preview->Dispose();
    EXPECT_TRUE(preview->Huds().empty());
}

TEST_F(PreviewTest, ShowingAndHidingToggleTheListener) {
    engine::GameObject* go = engine::GameObject::Create("AudioListener");
    auto* listener = go->AddComponent<engine::AudioListener>();
    // The preview has been active since SetUp, before this listener existed. Hiding it first makes
    // the next SetActive(true) a real change, which is what switches the listener off.
    preview->gameObject()->SetActive(false);
    EXPECT_TRUE(listener->enabled());
    preview->gameObject()->SetActive(true);
    EXPECT_FALSE(listener->enabled());
    preview->gameObject()->SetActive(false);
    EXPECT_TRUE(listener->enabled());
}

TEST_F(PreviewTest, ShowingPausesPoolRecyclingAndHidingTakesEverythingDown) {
    std::vector<bool> recycle;
    hook::Scoped<&ResourcesManager::SetPoolRecycle> pools([&](ResourcesManager*, bool on) { recycle.push_back(on); });
    // Hidden first for the same reason: activating an object that is already active would not
    // count as showing it. The ships and the skill are then made while it is hidden, so showing
    // has a pool to empty.
    preview->gameObject()->SetActive(false);
    Build();
    ASSERT_NE(SkillFactory::CreateDef(SkillType::Bullet).SetSkill(show->playerSkill.get()).Create(), nullptr);
    preview->gameObject()->SetActive(true); // shown: the pools start afresh
    EXPECT_EQ(SkillFactory::CachedSkills(), 0u);
    // The last entry is compared rather than the whole list, as the earlier toggles add entries of
    // their own.
    EXPECT_EQ(recycle.back(), false);
    preview->gameObject()->SetActive(false); // hidden: the units go too
    EXPECT_EQ(preview->Player(), nullptr);
    EXPECT_EQ(recycle.back(), true);
}

// The scripts fill the show and drive the stages; wrong argument types and missing records
// are one line each and change nothing.
TEST_F(PreviewTest, ScriptsDriveThePreview) {
    lua::State lua;
    InstallBattleLua(lua);
    // The script works on the fixture's own preview, so the player record and skill prepared in
    // SetUp are already in place and only the enemy has to be added.
    lua.Set("preview", lua.Wrap(preview));
    ASSERT_TRUE(lua.DoString(R"(
        local show = preview:GetShowInfo()
        local enemy = SpaceshipData.New()
        enemy.model = "E1"
        show:SetEnemy(0, enemy)
        show.enemyValideCount = 1
        preview:PreLoad()
    )").ok);
    models.ArriveShips();
    ASSERT_EQ(preview->Enemies().size(), 1u);
    ASSERT_TRUE(lua.DoString("preview:PlaySelf(9)").ok);
    ASSERT_EQ(releases.size(), 1u);
    // With an enemy present staging 9 aims at its position, not at the fixed point (100, 0, 0)
    // used when there is none.
    EXPECT_EQ(releases[0].point, preview->Enemies()[0]->transform()->position());

    struct Case {
        const char* script;
        const char* line;
    };
    // The rows share one show and are not undone: once a row has set the skill or the player to
    // nil it stays so for the rows after it. New rows that need either record belong above those.
    const Case cases[] = {
        {"preview:PlaySelf('9')", "PreviewManager.PlaySelf : subType must be a whole number, not string"},
        {"preview:PlaySelf(9.5)", "PreviewManager.PlaySelf : subType must be a whole number"},
        {"preview:PlaySelf(nil)", "PreviewManager.PlaySelf : subType must be a whole number, not nil"},
        {"preview:GetShowInfo().playerSkill = nil; preview:PlaySelf(9)", "PreviewManager.PlaySelf : no skill record"},
        {"preview:GetShowInfo().player = nil; preview:PreLoad()", "PreviewManager.PreLoad : no player record"},
        {"preview:GetShowInfo():SetEnemy(3, SpaceshipData.New())", "DeviceShowOff.SetEnemy : index must be 0, 1 or 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        releases.clear();
        models.alone.clear();
        // A new capture per row, so a line logged by an earlier script cannot satisfy this one.
        log::Capture capture;
        EXPECT_TRUE(lua.DoString(c.script).ok) << "no error reaches the script";
        EXPECT_TRUE(capture.Contains(c.line));
        EXPECT_TRUE(releases.empty());
        EXPECT_TRUE(models.alone.empty());
    }
    // PreLoad has to notice the missing player record before it takes the current show down;
    // otherwise this enemy would be gone.
    EXPECT_EQ(preview->Enemies().size(), 1u) << "the failed PreLoad kept the show";
}

// The record the scripts fill and build is what the preview stages.
TEST_F(PreviewTest, StagesTheBuiltRecord) {
    show->playerModel = "PlayerShip";
    show->enemyModel = "Enemy";
    show->enemyMaxHp = 80;
    show->enemyValideCount = 5;
    show->friendModel = "Ally";
    show->friendValideCount = 1;
    // This turns the plain fields set above into records. It must run before the fixture's Build,
    // which stages the records and not these fields.
    show->Build();
    Build();
    ASSERT_EQ(preview->Enemies().size(), 3u) << "three enemies whatever the count says";
    for (const auto& enemy : preview->Enemies()) {
        EXPECT_TRUE(enemy->gameObject()->name().ends_with("/Enemy")) << enemy->gameObject()->name();
    }
    // Counts requests by the end of the path, so a model asked for twice would show as 2.
    const auto loaded = [this](const char* model) {
        return std::count_if(models.alone.begin(), models.alone.end(),
                             [model](const std::string& path) { return path.ends_with(model); });
    };
    EXPECT_EQ(loaded("/Ally"), 1);
    EXPECT_EQ(loaded("/PlayerShip"), 1);
    EXPECT_EQ(show->enemies[0]->curHp(), 80);
}

// The ship model of a battle-screen panel: it sits above the screen's panels, and each part
// object marks its part destroyed (shown once that part's life is below 1).
TEST_F(PreviewTest, APanelShipModelMarksItsDestroyedParts) {
    engine::GameObject* parent = engine::GameObject::Create("Slot");
    engine::GameObject* model = engine::GameObject::Create("Model");
    // The scale and position are set to unusual values so that the reset to one and zero below is
    // visible.
    model->transform()->SetLocalScale({3.0f, 3.0f, 3.0f});
    model->transform()->SetPosition({5.0f, 6.0f, 7.0f});
    auto* panel = engine::GameObject::Create("Panel", model->transform())->AddComponent<ui::UIPanel>();
    engine::GameObject* hull = engine::GameObject::Create("Hull", model->transform());
    const char* names[] = {"Ship_1", "Ship_2", "Ship_3", "Ship_4"};
    engine::GameObject* parts[4];
    for (int i = 0; i < 4; ++i) {
        // The parts are grandchildren of the model, so a lookup among its direct children would
        // miss them. Their order is bow, poop, left wing, right wing, the same as in the lives of
        // the table below.
        parts[i] = engine::GameObject::Create(names[i], hull->transform()); // deeper than a child
    }
    previewData shown;
    shown.Build(model, parent->transform());
    EXPECT_EQ(panel->depth, 300);
    EXPECT_FALSE(model->activeSelf());
    EXPECT_EQ(model->transform()->parent(), parent->transform());
    EXPECT_EQ(model->transform()->localPosition(), engine::Vector3::zero());
    EXPECT_EQ(model->transform()->localScale(), engine::Vector3::one());
    ASSERT_EQ(shown.bowObject.get(), parts[0]);
    ASSERT_EQ(shown.poopObject.get(), parts[1]);
    ASSERT_EQ(shown.leftWingObject.get(), parts[2]);
    ASSERT_EQ(shown.rightWingObject.get(), parts[3]);

    struct Case {
        const char* name;
        std::int32_t lives[4]; // bow, poop, left wing, right wing
    };
    const Case cases[] = {
        {"all whole", {1, 1, 1, 1}}, {"bow gone", {0, 1, 1, 1}},       {"poop gone", {1, 0, 1, 1}},
        {"left gone", {1, 1, 0, 1}}, {"right gone", {1, 1, 1, -3}},    {"all gone", {0, 0, 0, 0}},
    };
    // The rows reuse one model, so they also prove that a mark goes off again: the bow's is on in
    // the second row and must be off in the third.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpaceshipData record;
        record.curBowLife = c.lives[0];
        record.curPoopLife = c.lives[1];
        record.curLeftWingLife = c.lives[2];
        record.curRightWingLife = c.lives[3];
        shown.Update(&record);
        for (int i = 0; i < 4; ++i) {
            // The logic is inverted: a part object is active when its part is lost. Any life below
            // 1 counts, so -3 does as well as 0. The model itself is still hidden here, which is
            // why the object's own flag is read.
            EXPECT_EQ(parts[i]->activeSelf(), c.lives[i] < 1) << names[i];
        }
    }
    // The last row left the marks on, so a null record that cleared them would be noticed here.
    shown.Update(nullptr); // nothing to show: the marks stay
    EXPECT_TRUE(parts[0]->activeSelf());

    shown.Active(true);
    EXPECT_TRUE(model->activeSelf());
    shown.Active(false);
    EXPECT_FALSE(model->activeSelf());
    // Taken before Dispose, since the raw pointer may not be used once the model is destroyed.
    const engine::Ref<engine::GameObject> held(model);
    shown.Dispose();
    engine::Engine::Step(0.02f);
    EXPECT_EQ(held.get(), nullptr) << "the model is destroyed";

    previewData empty; // no model: nothing is looked up
    empty.Build(nullptr, parent->transform());
    empty.Update(nullptr);
    empty.Active(true);
    empty.Dispose();
    EXPECT_EQ(empty.bowObject.get(), nullptr);
}

} // namespace
} // namespace vor::test
