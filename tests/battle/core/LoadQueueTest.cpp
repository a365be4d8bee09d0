// The scene root's load queue: what the resource checks queue, what the path walks collect,
// and how load runs pace and count their loads.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "battle/rules/BufferData.h"
#include "battle/rules/CharacterData.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/SkillData.h"
#include "battle/rules/SpaceshipData.h"
#include "core/time/HostCoroutineManager.h"
#include "tests/battle/core/SceneRootSupport.h"

namespace vor::test {
namespace {

// Loads answer only when the test says so; every call is kept.
class ManualLoader : public FightResourceFactory::Loader {
public:
    // A waiting load keeps its path beside its callback, so a test can answer the oldest one or
    // look one up by path, as the preload test does.
    struct Pending {
        std::string path;
        FightResourceFactory::Done done;
    };
    // The callback is stored and not called, so a load stays out until a test answers it. Answers
    // shrink pending but leave started alone, which makes started.size() the number of loads begun
    // so far.
    void PreLoad(const std::string& path, eResourceType, bool, FightResourceFactory::Done done) override {
        pending.push_back({path, std::move(done)});
        started.push_back(path);
    }
    bool Exists(const std::string&, eResourceType) override { return true; }
    // Turns the arguments into one line to compare, such as "prefabs/effects/E0 x1 30s"; the idle
    // time loses its fraction in the cast.
    void Cache(const std::string& path, std::int32_t count, eResourceType, float idle) override {
        cached.push_back(path + " x" + std::to_string(count) + " " + std::to_string(static_cast<int>(idle)) + "s");
    }
    // Answers the oldest load still waiting.
    void AnswerOne() {
        // A failed ASSERT returns from this helper only; the calling test is marked failed but
        // runs on.
        ASSERT_FALSE(pending.empty());
        // The callback is moved out and its entry erased before the call, because a callback that
        // led to another PreLoad would push into pending while the front entry was still being
        // used.
        auto done = std::move(pending.front().done);
        pending.erase(pending.begin());
        done();
    }
    std::vector<Pending> pending;
    std::vector<std::string> started;
    std::vector<std::string> cached;
};

// With an empty buffEffect the skill gets no buff at all, and uavEffect is then ignored.
std::shared_ptr<DeviceData> Weapon(const std::string& bullet, const std::string& buffEffect = "",
                                   const std::string& uavEffect = "") {
    auto skill = std::make_shared<SkillData>();
    skill->bulletEffect = bullet;
    if (!buffEffect.empty()) {
        auto buff = std::make_shared<BufferData>();
        buff->effect = buffEffect;
        buff->uavEffect = uavEffect;
        skill->bufferDatas().push_back(buff);
    }
    return std::make_shared<DeviceData>(skill);
}

// Gives each test a scene root whose loads go to a loader the test answers by hand.
class LoadQueueTest : public SceneRootTest {
protected:
    void SetUp() override {
        SceneRootTest::SetUp();
        // The factory gets a plain pointer to a fixture member, so it must be taken back before
        // the fixture is destroyed.
        FightResourceFactory::SetLoader(&loader);
        gm = MakeRoot();
    }
    void TearDown() override {
        // Clears the pointer set in SetUp while loader still exists; otherwise the factory would
        // keep pointing at a destroyed member.
        FightResourceFactory::SetLoader(nullptr);
        SceneRootTest::TearDown();
    }
    // Flattens each entry to "name kind xcount" in queue order, with the kind as its enum number:
    // "Hull 2 x4" is a ship queued four times.
    std::vector<std::string> Queue() const {
        std::vector<std::string> out;
        for (const auto& l : gm->LoaderQueue()) {
            out.push_back(l.name + " " + std::to_string(static_cast<int>(l.type)) + " x" + std::to_string(l.count));
        }
        return out;
    }
    // A run started the way the start routine starts it.
    void Run(Routine routine) { HostCoroutineManager::StartCoroutine(gm, std::move(routine)); }

    ManualLoader loader;
    GameManager* gm = nullptr;
};

// Two weapons share Shell and Burn, so those names stay at their first position and count 2, while
// names met once count 1.
TEST_F(LoadQueueTest, AShipQueuesEachNameOnceWithItsCountAndTheFoeVariants) {
    SpaceshipData ship;
    ship.model = "Cruiser";
    // The drone effect "0" must queue nothing although the buff around it still queues Burn.
    ship.AddDeviceData(Weapon("Shell", "Burn", "0"));
    ship.AddDeviceData(Weapon("Shell", "Burn", "DroneGlow"));
    auto uav = std::make_shared<UavData>();
    uav->model = "Drone";
    uav->AddDeviceData(Weapon("Dart"));
    ship.AddUavData(uav);
    ship.shield = std::make_shared<ShieldData>();
    ship.shield->effect = "Bubble";
    ship.captain = std::make_shared<CaptainData>();
    ship.captain->talent = std::make_shared<TalentData>();
    // Of the three talent effects only Aura may reach the queue; "0" and the empty name both stand
    // for no effect.
    for (const char* effect : {"Aura", "0", ""}) {
        auto tad = std::make_shared<TAData>();
        tad->strEffect = effect;
        ship.captain->talent->AddTAD(tad);
    }
    gm->onCheckSpaceshipResources(&ship);
    EXPECT_EQ(Queue(),
              (std::vector<std::string>{"Cruiser 2 x1", "Shell 3 x2", "Shell_Foe 3 x2", "Burn 3 x2", "Burn_Foe 3 x2",
                                        "DroneGlow 3 x1", "DroneGlow_Foe 3 x1", "Drone 2 x1", "Dart 3 x1",
                                        "Dart_Foe 3 x1", "Bubble 3 x1", "Bubble_Foe 3 x1", "Aura 3 x1"}))
        << "talent and drone effects named 0 queue nothing; talents have no foe variant";

    // The walk fills a set, so Shell appears once although it was queued with count 2. DroneGlow
    // and Aura were queued but must be absent here.
    std::set<std::string> paths;
    gm->UnLoadSpaceshipResources(&ship, paths);
    EXPECT_EQ(paths,
              (std::set<std::string>{"prefabs/ships/Cruiser", "prefabs/ships/Drone", "prefabs/effects/Shell",
                                     "prefabs/effects/Shell_Foe", "prefabs/effects/Burn", "prefabs/effects/Burn_Foe",
                                     "prefabs/effects/Dart", "prefabs/effects/Dart_Foe", "prefabs/effects/Bubble",
                                     "prefabs/effects/Bubble_Foe"}))
        << "the walk stops after the shield and skips the drone effects";
    EXPECT_EQ(Queue().size(), 13u) << "a walk queues nothing";
}

// Each of the seven names yields two neighbouring entries, the name and then its _Foe variant, so
// the queue holds 14.
TEST_F(LoadQueueTest, ADeviceQueuesEveryEffectOfItsWeaponInOrder) {
    auto skill = std::make_shared<SkillData>();
    skill->bulletEffect = "Bullet";
    skill->destroyEffect = "Destroy";
    skill->hitEffect = "Hit";
    skill->muzzleEffect = "Muzzle";
    skill->trailEffect = "Trail";
    skill->haloEffect = "Halo";
    skill->airEffect = "Air";
    DeviceData device(skill);
    gm->onCheckDeviceResources(&device);
    std::vector<std::string> expected;
    // The queue is compared as a vector and so checks order; the paths are compared as a set and
    // check membership only.
    std::set<std::string> expectedPaths;
    for (const char* name : {"Bullet", "Destroy", "Hit", "Muzzle", "Trail", "Halo", "Air"}) {
        expected.push_back(std::string(name) + " 3 x1");
        expected.push_back(std::string(name) + "_Foe 3 x1");
        expectedPaths.insert(std::string("prefabs/effects/") + name);
        expectedPaths.insert(std::string("prefabs/effects/") + name + "_Foe");
    }
    EXPECT_EQ(Queue(), expected);
    std::set<std::string> paths;
    gm->UnLoadDeviceResources(&device, paths);
    EXPECT_EQ(paths, expectedPaths);
}

TEST_F(LoadQueueTest, CountsStopAtFourAndANameKeepsItsFirstKind) {
    // Six additions of one name leave a single entry whose count has stopped at 4.
    for (int i = 0; i < 6; ++i) {
        gm->onAddLoadQueue("Hull", FightResourceType::Ship);
    }
    // Adding the name again under another kind neither makes a second entry nor changes the stored
    // kind.
    gm->onAddLoadQueue("Hull", FightResourceType::Effect);
    EXPECT_EQ(Queue(), std::vector<std::string>{"Hull 2 x4"});
}

TEST_F(LoadQueueTest, AnEmptyRunFinishesOnItsFirstStep) {
    // Set to false first, so that a true afterwards can only come from the run.
    gm->loadFinish = false;
    Run(gm->onLoadQueueResources(2));
    EXPECT_TRUE(gm->loadFinish) << "before any frame";
    EXPECT_EQ(gm->loadingWave, 2);
}

TEST_F(LoadQueueTest, TwelveLoadsWithALimitOfFiveStartOnePerFrameAndWaitForAnswers) {
    LoadAndBegin();
    // Forgets whatever LoadAndBegin started, so the sizes read below belong to this run alone.
    loader.started.clear();
    loader.pending.clear();
    for (int i = 0; i < 12; ++i) {
        gm->onAddLoadQueue("E" + std::to_string(i), FightResourceType::Effect);
    }
    Run(gm->onLoadQueueResources(1));
    // Read before any Step: the routine runs up to its first wait inside StartCoroutine, and by
    // then one load has begun.
    std::vector<std::size_t> perFrame{loader.started.size()};
    for (int f = 0; f < 6; ++f) {
        Step();
        perFrame.push_back(loader.started.size());
    }
    EXPECT_EQ(perFrame, (std::vector<std::size_t>{1, 2, 3, 4, 5, 5, 5})) << "the sixth waits for an answer";
    loader.AnswerOne();
    EXPECT_EQ(loader.cached, std::vector<std::string>{"prefabs/effects/E0 x1 30s"});
    // Five loads were out and one was answered, which leaves 4.
    EXPECT_EQ(gm->LoadingCount(), 4);
    Step();
    EXPECT_EQ(loader.started.size(), 6u);
    // Two answers free two places, yet the following Step may start one load only, taking the
    // total from 6 to 7.
    loader.AnswerOne();
    loader.AnswerOne();
    Step();
    EXPECT_EQ(loader.started.size(), 7u) << "never two in one frame";
    for (int frame = 0; frame < 100 && !gm->loadFinish; ++frame) { // a run that never ends fails, not hangs
        while (!loader.pending.empty()) {
            loader.AnswerOne();
        }
        Step();
    }
    EXPECT_TRUE(gm->loadFinish);
    EXPECT_EQ(gm->CurrentWorkingTaskCounter(), 12);
    EXPECT_EQ(gm->MaxWorkingTaskCount(), 12);
}

TEST_F(LoadQueueTest, ALoadPreparesAsManyInstancesAsItWasQueued) {
    LoadAndBegin();
    loader.pending.clear();
    loader.cached.clear();
    gm->onAddLoadQueue("Twice", FightResourceType::Effect);
    gm->onAddLoadQueue("Twice", FightResourceType::Effect);
    Run(gm->onLoadQueueResources(0));
    // Two additions become one load, so a single answer is enough, and the count of 2 goes on to
    // Cache.
    loader.AnswerOne();
    EXPECT_EQ(loader.cached, std::vector<std::string>{"prefabs/effects/Twice x2 30s"});
}

TEST_F(LoadQueueTest, ANameWithoutAPathIsDoneAtOnce) {
    LoadAndBegin();
    // A kind outside the known ones gives no path. The entry must still count as done, or the run
    // would wait for an answer that cannot come.
    gm->onAddLoadQueue("Odd", static_cast<FightResourceType>(9));
    Run(gm->onLoadQueueResources(0));
    EXPECT_EQ(gm->CurrentWorkingTaskCounter(), 1) << "answered inside the call";
    Step();
    EXPECT_TRUE(gm->loadFinish);
}

// Two runs overlap here, and each has to keep its own count of answers.
TEST_F(LoadQueueTest, APreloadDuringAnotherRunLeavesBothCountsRight) {
    LoadAndBegin();
    loader.started.clear();
    loader.pending.clear();
    gm->onAddLoadQueue("A", FightResourceType::Effect);
    gm->onAddLoadQueue("B", FightResourceType::Effect);
    Run(gm->onLoadQueueResources(3));
    auto support = std::make_shared<SpaceshipData>();
    support->model = "Helper";
    const std::vector<std::shared_ptr<SpaceshipData>> supports{support};
    gm->PreloadSpaceships(&supports);
    EXPECT_TRUE(gm->LoaderQueue().empty()) << "the preload took its own loader";
    Step();
    Step();
    // A and B from the wave plus Helper from the preload make three. The ASSERT guards the lookups
    // that follow.
    ASSERT_EQ(loader.pending.size(), 3u);
    // The preload's answer first: it must not count towards the wave run.
    auto helper = std::find_if(loader.pending.begin(), loader.pending.end(),
                               [](const auto& p) { return p.path == "prefabs/ships/Helper"; });
    ASSERT_NE(helper, loader.pending.end());
    // Taken out before the erase, which invalidates the iterator.
    auto done = std::move(helper->done);
    loader.pending.erase(helper);
    done();
    // Helper is gone from pending, so this answers the older of the wave's two loads.
    loader.AnswerOne();
    Step();
    EXPECT_FALSE(gm->loadFinish) << "one of the wave's two loads is still out";
    EXPECT_EQ(gm->CurrentWorkingTaskCounter(), 1);
    loader.AnswerOne();
    Step();
    EXPECT_TRUE(gm->loadFinish);
    EXPECT_EQ(gm->loadingWave, 3) << "the preload leaves the wave's description alone";
    EXPECT_EQ(gm->LoadingCount(), 0);
}

} // namespace
} // namespace vor::test
