// The remote detonation: markings and blasts one drone a frame, last first, after the
// countdown; blasts reaching one ship twice; the cold snap's self bit.

#include "battle/units/skills/RemoteUavExplodeSkill.h"

#include <gtest/gtest.h>

#include <tuple>

#include "battle/units/ships/DroneController.h"
#include "platform/engine/core/Engine.h"
#include "platform/hook/Hook.h"
#include "tests/battle/units/skills/SkillTestSupport.h"

namespace vor::test {
namespace {

// Writes down how each effect is handed back: its scale, whether it rides on something, whether
// it shows, and the time it is given.
class HandBackLoader : public PlainLoader {
public:
    // The newest object is kept because a test has to look at it while the skill still holds it,
    // before it has been handed back.
    engine::GameObject* LoadObject(std::string_view name) override {
        engine::GameObject* go = PlainLoader::LoadObject(name);
        last = go;
        return go;
    }
    // The description is built before the base class takes the object, since its unload may
    // destroy it and the scale, parent and active flag could no longer be read.
    void UnloadObject(std::string_view name, engine::GameObject* obj, float time) override {
        if (obj != nullptr) {
            engine::Transform* t = obj->transform();
            // Three characters of std::to_string are kept, so 2.0 gives "2.000000" and then "2.0".
            // An entry reads "LongMark x2.0 on drone1 shown 2.5". A value of 10 or more would lose
            // its decimals.
            handedBack.push_back(std::string(name) + " x" + std::to_string(t->localScale().x).substr(0, 3) +
                                 (t->parent() != nullptr ? " on " + t->parent()->gameObject()->name() : " free") +
                                 (obj->activeSelf() ? " shown " : " hidden ") + std::to_string(time).substr(0, 3));
        }
        PlainLoader::UnloadObject(name, obj, time);
    }
    engine::Ref<engine::GameObject> last;
    std::vector<std::string> handedBack;
};

class RemoteExplodeTest : public SkillTest {
protected:
    // The base fixture goes first, then its loader is replaced by the recording one. The factory
    // gets a battle manager, so hits show up as entries in routes. The record is held as a raw
    // pointer, so the shared fixture has to keep it alive for the whole test.
    void SetUp() override {
        SkillTest::SetUp();
        SkillResourcer::SetLoader(&handBack);
        SkillFactory::Init(&mgr);
        owner = Ship("owner", TagUtility::Client);
        record = Record(SkillType::RemoteUavExplode).get();
        record->muzzleEffect = "Mark";
        record->bulletEffect = "Blast";
        record->connectTime = 0.2f;
        record->rangeOfAction = 5;
        record->SetEnemyValideMask("1,2");
    }
    // Makes a drone of the owner's side and enters it in the list the detonation works through.
    // The index also goes into the object's name, which is what the journals compare, so indices
    // should differ within a test.
    UAVCore* Drone(std::int32_t index, engine::Vector3 at) {
        auto d = std::make_shared<UavData>();
        d->index = index;
        d->curHp = 100;
        engine::GameObject* go = engine::GameObject::Create("drone" + std::to_string(index));
        go->SetTag(TagUtility::Client);
        go->transform()->SetPosition(at);
        UAVCore* drone = go->AddComponent<UAVCore>();
        drone->Build(owner, d, index); // joins the owner's drone list
        return drone;
    }
    // The position is where the skill object stands, not where the blasts happen: those are
    // centred on the drones. It does matter for the reported distance.
    AbstractSkill* Detonate(engine::Vector3 at = {}) {
        return SkillFactory::CreateDef(SkillType::RemoteUavExplode)
            .SetSkill(record)
            .SetName("remote")
            .SetTag(TagUtility::Client)
            .SetPosition(at)
            .SetOwner(owner->gameObject())
            .SetBufferProps()
            .Create();
    }
    // A frame is 0.1 s here, so the record's default countdown of 0.2 s is about two frames.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Engine::Step(0.1f);
        }
    }
    HandBackLoader handBack;
    RoutingSkillManager mgr{&routes};
    Core* owner = nullptr;
    SkillData* record = nullptr;
};

TEST_F(RemoteExplodeTest, MarksThenBlowsUpOneDroneAFrameLastFirst) {
    Drone(1, {100, 0, 0});
    Drone(2, {200, 0, 0});
    Drone(3, {300, 0, 0});
    std::vector<std::string> journal;
    // The hook below captures this variable by reference, so the loop must count with it and not
    // declare its own. A shadowing counter would leave the journal at frame 0.
    int frame = 0;
    hook::Scoped<&UAVCore::SelfDestruction> boom(
        [&](UAVCore* d) { journal.push_back(std::to_string(frame) + " " + d->gameObject()->name()); });
    std::vector<int> markFrames;
    handBack.loaded.clear();
    Detonate();
    for (frame = 1; frame <= 12; ++frame) {
        // The size before the step separates what this frame loads from what came earlier. Blast
        // effects land in the same list, hence the test on the name.
        const std::size_t before = handBack.loaded.size();
        engine::Engine::Step(0.1f);
        for (std::size_t i = before; i < handBack.loaded.size(); ++i) {
            if (handBack.loaded[i] == "Mark") {
                markFrames.push_back(frame);
            }
        }
    }
    EXPECT_EQ(markFrames, (std::vector<int>{1, 2, 3}));
    // Countdown of 0.2 s after the third marking shows; then one blast a frame, each a frame
    // after its effect.
    ASSERT_EQ(journal.size(), 3u);
    // An entry looks like "7 drone3": cutting at the space leaves " drone3", and std::stoi stops
    // at the space and gives 7. The first blast's frame is left open; the order and the one-frame
    // spacing are what is fixed.
    EXPECT_EQ(journal[0].substr(journal[0].find(' ')), " drone3");
    EXPECT_EQ(journal[2].substr(journal[2].find(' ')), " drone1");
    const int first = std::stoi(journal[0]);
    EXPECT_EQ(std::stoi(journal[1]), first + 1);
    EXPECT_EQ(std::stoi(journal[2]), first + 2);
}

// Drones at x = 0 and x = 1 both have the enemy at x = 2 within their radius of 5. Hits are not
// merged per ship, so two requests are expected.
TEST_F(RemoteExplodeTest, TwoBlastsReachingAShipAreTwoRequestsAndRangeZeroHitsNothing) {
    Drone(1, {0, 0, 0});
    Drone(2, {1, 0, 0});
    Core* enemy = Ship("enemy", TagUtility::Rivalry, 2, {2, 0, 0});
    enemy->gameObject()->AddComponent<engine::SphereCollider>();
    Detonate();
    for (int i = 0; i < 12; ++i) {
        engine::Engine::Step(0.1f);
    }
    EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Ship enemy"), 2);
    EXPECT_TRUE(owner->Drone()->GetUAVs().empty()) << "both drones destroyed themselves";

    routes.calls.clear();
    // The radius is taken from the shared record, so the change holds for the next detonation.
    // Zero must hit nothing even with the drone standing in the ship's collider, yet the drone
    // still has to destroy itself.
    record->rangeOfAction = 0;
    engine::Ref<UAVCore> last(Drone(3, {2, 0, 0})); // inside the ship
    Detonate();
    for (int i = 0; i < 12; ++i) {
        engine::Engine::Step(0.1f);
    }
    EXPECT_EQ(std::count(routes.calls.begin(), routes.calls.end(), "Ship enemy"), 0);
    // The reference must still be set: after the blast the drone is dead and inactive, but its
    // object has not been destroyed.
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->IsDead()) << "still self-destructs";
    EXPECT_FALSE(last->gameObject()->activeSelf()) << "hidden and its model handed back";
    EXPECT_TRUE(owner->Drone()->GetUAVs().empty());
}

// With no countdown the blast falls in frame 3. A countdown of 0.25 s needs three frames of 0.1 s
// to run out, which moves it to frame 6.
TEST_F(RemoteExplodeTest, TheCountdownRunsTheConnectTimeOfBattleTime) {
    struct Case {
        float connectTime;
        int blastFrame;
    };
    // One drone: marked in the first frame, shown in the second, then the countdown.
    for (const Case& c : {Case{0.0f, 3}, Case{0.25f, 6}}) {
        SCOPED_TRACE(c.connectTime);
        record->connectTime = c.connectTime;
        engine::Ref<UAVCore> drone(Drone(1, {100, 0, 0}));
        int blast = 0;
        Detonate();
        // The loop ends at the first blast. If none comes within 12 frames, blast stays 0 and the
        // comparison fails.
        for (int frame = 1; frame <= 12 && blast == 0; ++frame) {
            engine::Engine::Step(0.1f);
            // A destroyed drone and one that is merely marked dead both count, so the test does
            // not depend on which of the two the self-destruction does.
            if (!drone || drone->IsDead()) {
                blast = frame;
            }
        }
        EXPECT_EQ(blast, c.blastFrame);
    }
}

// The marking rides on its drone while the blast has no parent, so hiding the drone does not hide
// the explosion. A scale of zero leaves the effect at its own size of 1.0.
TEST_F(RemoteExplodeTest, EffectsAreScaledShownAFrameLateAndHandedBackAfterTheirTime) {
    struct Case {
        float scale;
        const char* mark;
        const char* blast;
    };
    const Case cases[] = {{2.0f, "LongMark x2.0 on drone1 shown 2.5", "LongBlast x2.0 free shown 2.5"},
                          {0.0f, "LongMark x1.0 on drone1 shown 2.5", "LongBlast x1.0 free shown 2.5"}};
    handBack.duration = 2.5f; // effects' times are kept by name: these names are this test's own
    record->muzzleEffect = "LongMark";
    record->bulletEffect = "LongBlast";
    record->connectTime = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        handBack.handedBack.clear();
        record->scalingFactor = c.scale;
        Drone(1, {100, 0, 0});
        Detonate();
        engine::Engine::Step(0.1f);
        ASSERT_TRUE(handBack.last);
        EXPECT_FALSE(handBack.last->activeSelf()) << "loaded hidden";
        // Five frames in all are 0.5 s, far less than the 2.5 s expected in the entries: the
        // duration is passed on with the hand-back and not waited out by the skill.
        Frames(4);
        EXPECT_EQ(handBack.handedBack, (std::vector<std::string>{c.mark, c.blast}));
    }
}

TEST_F(RemoteExplodeTest, OnlyLiveDronesAreMarkedAndBlownUp) {
    Drone(1, {100, 0, 0});
    UAVCore* dead = Drone(2, {200, 0, 0});
    dead->SetIsDead(true);
    std::vector<std::string> blasts;
    hook::Scoped<&UAVCore::SelfDestruction> boom([&](UAVCore* d) { blasts.push_back(d->gameObject()->name()); });
    handBack.loaded.clear();
    Detonate();
    Frames(10);
    EXPECT_EQ(std::count(handBack.loaded.begin(), handBack.loaded.end(), "Mark"), 1);
    EXPECT_EQ(blasts, std::vector<std::string>{"drone1"});
}

// The skill stands at z = 10, which is about 10.8 from the ship at x = 4. That ship is still hit,
// so the radius of 5 is measured from the drone at the origin. The mate at x = -3 is in reach too
// and is spared by its side.
TEST_F(RemoteExplodeTest, ABlastHitsValidShipsWithinItsRadiusFromWhereTheObjectWasPlaced) {
    record->connectTime = 0.0f;
    Drone(1, {0, 0, 0});
    for (const auto& [name, tag, x] : {std::tuple{"inside", TagUtility::Rivalry, 4.0f},
                                       std::tuple{"outside", TagUtility::Rivalry, 6.0f},
                                       std::tuple{"mate", TagUtility::Client, -3.0f}}) {
        Ship(name, tag, 2, {x, 0, 0})->gameObject()->AddComponent<engine::SphereCollider>();
    }
    AbstractSkill* remote = Detonate({0, 0, 10});
    Frames(10);
    EXPECT_EQ(routes.calls, std::vector<std::string>{"Ship inside"}) << "a friend is no valid target";
    EXPECT_FLOAT_EQ(routes.lastDistance, 10.0f) << "from where it was placed to where its owner stood";
    EXPECT_TRUE(remote->InPool()) << "dead once done";
}

// The mask "20" carries the self bit and buffs the owner once, "2" does not. In both cases the
// skill is dead as soon as Create returns, and the next frame puts it back into its pool.
TEST_F(RemoteExplodeTest, ColdSnapWithoutTheSelfBitAppliesNothing) {
    for (const char* mask : {"20", "2"}) {
        SCOPED_TRACE(mask);
        auto cold = Record(SkillType::ColdSnap);
        cold->SetAttakMask(mask);
        int buffs = 0;
        hook::Scoped<&Core::ApplyEffect> apply([&](Core*, AbstractSkill*) { ++buffs; });
        routes.calls.clear();
        AbstractSkill* s = SkillFactory::CreateDef(SkillType::ColdSnap)
                               .SetSkill(cold.get())
                               .SetName("cold")
                               .SetOwner(owner->gameObject())
                               .Create();
        EXPECT_TRUE(s->IsDead());
        // The mask is wrapped in a std::string because comparing two const char pointers would
        // compare addresses, not text.
        EXPECT_EQ(buffs, std::string(mask) == "20" ? 1 : 0);
        engine::Engine::Step(0.1f);
        EXPECT_TRUE(s->InPool());
        EXPECT_EQ(routes.calls, std::vector<std::string>{"Remove cold"}) << "its end reports the removal";
    }
}

} // namespace
} // namespace vor::test
