/*
 * Steps talent links through simulated frames and checks when a link is built, how its effect
 * object moves or stretches, and when it ends. The fixture hooks resource loading and unloading,
 * so an effect is a bare game object and its return becomes a line in a list. Ending takes two
 * frames: one step marks a link complete and the next removes it, so the tests ask IsComplete
 * after one Frame and count the list after another. Line links also look only on every third
 * frame, which is why their tests step to such a frame before they check anything.
 */
#include <gtest/gtest.h>

#include "battle/rules/FightResourceFactory.h"
#include "battle/units/effects/BufferProperties.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/effects/TalentEffectManager.h"
#include "platform/engine/core/Time.h"
#include "platform/log/Log.h"
#include "tests/battle/units/effects/TalentTestSupport.h"

namespace vor::test {
namespace {

using TE = TalentEffectType;

class TalentEffectTest : public TalentTest {
protected:
    void SetUp() override {
        TalentTest::SetUp();
        // Loading hands back an empty object with the requested name and ignores both type
        // arguments, so a test needs no real effect resources.
        hook::Set<&FightResourceFactory::LoadResource>(
            [](std::string_view name, FightResourceType, eResourceType) { return engine::GameObject::Create(name); });
        hook::Set<&FightResourceFactory::UnLoadResource>([this](std::string_view name, engine::GameObject*,
                                                                FightResourceType, eResourceType, float delay,
                                                                bool isDespawn) {
            // The delay is cut to a whole number: a return after 1 without despawn reads
            // "Hit00523_t 1 destroyed", and a delay of 1.9 would read the same.
            returned.push_back(std::string(name) + " " + std::to_string(static_cast<int>(delay)) +
                               (isDespawn ? " kept" : " destroyed"));
        });
        // The manager is created on gm, so this has to come after the base SetUp.
        links = BattleManager::Create<TalentEffectManager>(gm);
    }
    // Steps until the frame count is divisible by 3 (a geometry frame) has just run.
    static void ToGeometryFrame() {
        // At least one frame runs even when the count is already divisible by 3. Called at frame 6
        // it stops at 9, so a change made just after a geometry frame is seen by the next one.
        do {
            Frame(0.1f);
        } while (engine::Time::frameCount() % 3 != 0);
    }
    std::size_t Live() const { return links->TalentEffects().size(); }

    TalentEffectManager* links = nullptr;
    std::vector<std::string> returned;
};

TEST_F(TalentEffectTest, ADedicationFliesToItsTargetAndOnlyOnceAtATime) {
    Core* source = Friend(3);
    Core* target = Friend(7, {}, nullptr, {100, 0, 0});
    links->AddTalentEffect(TE::Dedication, "Hit00523_t", source, target);
    // Capturing starts after the first request, so the message can only come from the second one.
    // Its id joins the kind with the source and target indexes, 3 and 7.
    log::Capture capture;
    links->AddTalentEffect(TE::Dedication, "Hit00523_t", source, target);
    EXPECT_TRUE(capture.Contains("TalentEffectManager.AddTalentEffect : already exist : combineId(Dedication_3_7)"));
    ASSERT_EQ(Live(), 1u);
    const engine::GameObject* fx = links->TalentEffects()[0]->EffectObject();
    Frame(0.1f);
    EXPECT_NEAR(fx->transform()->position().x, 20.0f, 0.01f) << "200 units a second of frame time";
    int frames = 1;
    // The count starts at 1 for the step above, and the bound of 20 stops the loop should the link
    // never end.
    while (Live() > 0 && frames < 20) {
        Frame(0.1f);
        ++frames;
    }
    EXPECT_EQ(frames, 7) << "at 20, 40, 60, 80, 100; complete on arrival, removed on the next frame";
    EXPECT_EQ(returned, (std::vector<std::string>{"Hit00523_t 1 destroyed"}));
    // Removal frees the id Dedication_3_7, so the same pair can be linked again.
    links->AddTalentEffect(TE::Dedication, "Hit00523_t", source, target);
    EXPECT_EQ(Live(), 1u);
}

TEST_F(TalentEffectTest, ASelfLinkCompletesOnItsFirstStep) {
    Core* source = Friend(3);
    // With the source as its own target the distance is 0, already within the arrival distance, so
    // nothing has to fly.
    links->AddTalentEffect(TE::Dedication, "Hit00523_t", source, source);
    Frame(0.1f);
    EXPECT_TRUE(links->TalentEffects()[0]->IsComplete());
    Frame(0.1f);
    EXPECT_EQ(Live(), 0u);
}

TEST_F(TalentEffectTest, ABalanceLineShowsWithinTheAveragingRangeAndEndsWithIt) {
    Core* source = Friend(3);
    Core* target = Friend(7, {}, nullptr, {30, 0, 0});
    source->bufferProperties()->averageRange = 50.0f;
    links->AddTalentEffect(TE::Balance, "Line123_blue", source, target);
    links->AddTalentEffect(TE::Balance, "Line123_blue", source, target); // silently refused
    ASSERT_EQ(Live(), 1u);
    const engine::GameObject* fx = links->TalentEffects()[0]->EffectObject();
    ToGeometryFrame();
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_NEAR(fx->transform()->localScale().x, 150.0f, 0.01f) << "5 times the distance";
    // At 80 the target is beyond the range of 50. That only hides the line: the link stays, and
    // the same object shows again once the target is back at 40.
    target->transform()->SetPosition({80, 0, 0});
    ToGeometryFrame();
    EXPECT_FALSE(fx->activeSelf());
    target->transform()->SetPosition({40, 0, 0});
    ToGeometryFrame();
    EXPECT_TRUE(fx->activeSelf());
    // Here the range itself drops below 1, which ends the link, unlike a target that has merely
    // moved out of range.
    source->bufferProperties()->averageRange = 0.5f;
    ToGeometryFrame();
    EXPECT_TRUE(links->TalentEffects()[0]->IsComplete());
}

TEST_F(TalentEffectTest, ALeadLineEndsOnTheFirstGeometryFrameAfterTheWarCry) {
    Core* source = Friend(3);
    Core* target = Friend(7, {}, nullptr, {0, 0, 50});
    // A lead link lasts while its target's war cry does, so the flag has to be set before the
    // first geometry frame looks at it.
    target->Properties()->isWarCry = true;
    links->AddTalentEffect(TE::TakeTheLead, "Line123", source, target);
    ToGeometryFrame();
    EXPECT_FALSE(links->TalentEffects()[0]->IsComplete());
    target->Properties()->isWarCry = false;
    Frame(0.1f);
    if (engine::Time::frameCount() % 3 != 0) {
        EXPECT_FALSE(links->TalentEffects()[0]->IsComplete()) << "only geometry frames look";
    }
    ToGeometryFrame();
    EXPECT_TRUE(links->TalentEffects()[0]->IsComplete());
    Frame(0.1f);
    EXPECT_EQ(Live(), 0u);
}

TEST_F(TalentEffectTest, MissingShipsAndUnknownKindsBuildNothing) {
    Core* source = Friend(3);
    log::Capture capture;
    links->AddTalentEffect(TE::Dedication, "Hit00523_t", source, nullptr);
    // Neither a missing target nor the kind None may leave a link behind. The log check below does
    // not tell which of the two calls wrote its line.
    links->AddTalentEffect(TE::None, "x", source, source);
    EXPECT_EQ(Live(), 0u);
    EXPECT_TRUE(capture.Contains("TalentEffectManager.AddTalentEffect"));
}

TEST_F(TalentEffectTest, TalentIdsChooseTheirLinks) {
    // The proxy is reached through one shared Instance, so the binding is undone at the end of the
    // test and does not reach the next one.
    GameProxy::Instance().Binding(gm);
    // The proxy asks the GameManager for links. This hook passes the request on to the manager
    // under test, where the ids can be read back.
    hook::Scoped<&GameManager::AddTalentEffect> add(
        [this](GameManager*, TalentEffectType type, const std::string& name, Core* s, Core* t) {
            links->AddTalentEffect(type, name, s, t);
        });
    Core* source = Friend(3);
    Core* a = Friend(4, {}, nullptr, {500, 0, 0});
    Core* b = Friend(5, {}, nullptr, {0, 0, 500});
    // Four talent ids over two targets leave six links, not eight: three kinds for each target,
    // listed in the order they were added.
    for (std::int32_t id : {215, 311, 314, 216}) {
        GameProxy::Instance().TriggerTalentEffect(id, source, {a, b});
    }
    std::vector<std::string> ids;
    for (const auto& link : links->TalentEffects()) {
        ids.push_back(link->CombineId());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"Dedication_3_4", "Dedication_3_5", "TakeTheLead_3_4",
                                             "TakeTheLead_3_5", "Balance_3_4", "Balance_3_5"}));
    GameProxy::Instance().UnBinding();
}


// A link's effect starts shown at the source; a dedication ends within 10 of its target, or at
// once when its effect did not load; an ended link hides its effect.
TEST_F(TalentEffectTest, ADedicationStartsAtItsSourceAndEndsWithinTenOfItsTarget) {
    Core* source = Friend(3, {}, nullptr, {-100, 0, 0});
    Core* target = Friend(7, {}, nullptr, {8, 0, 0});
    links->AddTalentEffect(TE::Dedication, "Hit00523_t", source, target);
    ASSERT_EQ(Live(), 1u);
    const engine::GameObject* fx = links->TalentEffects()[0]->EffectObject();
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_EQ(fx->transform()->position(), (engine::Vector3{-100, 0, 0}));
    for (int i = 0; i < 5; ++i) {
        Frame(0.1f); // -80 ... 0: 8 short of the target
    }
    // The fifth step began at -20, 28 short of the target, so it still flew 20. The distance is
    // compared before moving, and only the sixth step finds the remaining 8.
    EXPECT_FALSE(links->TalentEffects()[0]->IsComplete());
    Frame(0.1f);
    EXPECT_TRUE(links->TalentEffects()[0]->IsComplete()) << "within 10: arrived";
    EXPECT_NEAR(fx->transform()->position().x, 0.0f, 0.01f) << "it does not fly the last stretch";
    Frame(0.1f);
    EXPECT_EQ(Live(), 0u);
    // The pointer can still be read after the link has gone because the unload hook only records
    // the return and destroys nothing.
    EXPECT_FALSE(fx->activeSelf()) << "the ended link hides its effect";

    // This overrides the fixture's loader until the end of the test. The first link has been
    // removed by now, so the same pair is accepted again, this time without an effect object.
    hook::Scoped<&FightResourceFactory::LoadResource> none(
        [](std::string_view, FightResourceType, eResourceType) -> engine::GameObject* { return nullptr; });
    links->AddTalentEffect(TE::Dedication, "Hit00523_t", source, target);
    Frame(0.1f);
    EXPECT_TRUE(links->TalentEffects().back()->IsComplete()) << "no effect: nothing to fly";
}

// Lines lie flat at height 0 over their source, turned towards the target and stretched by
// the distance: a lead line 1 : 1 : 1, a balance line 5 : 5 : 1. Both look every third frame.
TEST_F(TalentEffectTest, LinesLieFlatOverTheirSourceStretchedByTheDistance) {
    struct Case {
        TE type;
        const char* name;
        engine::Vector3 scale;
    };
    const Case cases[] = {{TE::TakeTheLead, "Line123", {1, 1, 1}}, {TE::Balance, "Line123_blue", {5, 5, 1}}};
    // Indexes run on across the cases because the first line is still alive during the second.
    // Fresh ships keep the ids apart, and back() finds the newest link.
    std::int32_t index = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Core* source = Friend(index++, {}, nullptr, {0, 5, 0});
        // The length uses all three axes: 24, 30 and 32 give 50. The direction is flat: 24 and 32
        // give 40, so forward x is 24 / 40 = 0.6.
        Core* target = Friend(index++, {}, nullptr, {24, 35, 32}); // 50 away, 30 above
        // Each case needs just one of these two settings to stay alive, the war cry for the lead
        // line and the range for the balance line. Setting both keeps the loop free of branches.
        target->Properties()->isWarCry = true;
        source->bufferProperties()->averageRange = 100.0f;
        links->AddTalentEffect(c.type, c.name, source, target);
        const engine::GameObject* fx = links->TalentEffects().back()->EffectObject();
        ToGeometryFrame();
        const engine::Transform* t = fx->transform();
        EXPECT_NEAR(t->localScale().x, c.scale.x * 50.0f, 0.01f);
        EXPECT_NEAR(t->localScale().y, c.scale.y * 50.0f, 0.01f);
        EXPECT_NEAR(t->localScale().z, c.scale.z * 50.0f, 0.01f);
        EXPECT_NEAR(t->position().y, 0.0f, 1e-4f);
        EXPECT_NEAR(t->forward().y, 0.0f, 1e-4f);
        EXPECT_NEAR(t->forward().x, 0.6f, 1e-4f);
        // The next two frames leave the line where it is.
        target->transform()->SetPosition({60, 5, 80});
        Frame(0.1f);
        EXPECT_NEAR(t->localScale().z, c.scale.z * 50.0f, 0.01f) << "frame " << engine::Time::frameCount();
        Frame(0.1f);
        EXPECT_NEAR(t->localScale().z, c.scale.z * 50.0f, 0.01f) << "frame " << engine::Time::frameCount();
        Frame(0.1f);
        // The third step is the next geometry frame, and only now does the target's move to 100
        // away show in the scale.
        EXPECT_NEAR(t->localScale().z, c.scale.z * 100.0f, 0.01f) << "frame " << engine::Time::frameCount();
    }
}

// A balance link ends when the averaging range falls below 1 (1 still holds), or when either
// ship dies.
TEST_F(TalentEffectTest, ABalanceLinkEndsBelowRangeOneOrWithEitherShip) {
    enum class End { Range1, Range09, SourceDies, TargetDies };
    std::int32_t index = 10;
    for (End end : {End::Range1, End::Range09, End::SourceDies, End::TargetDies}) {
        Core* source = Friend(index++);
        // The ships stand 0.5 apart, inside even the range of 0.9, so a link that ends here ends
        // by the limit of 1 and not by distance.
        Core* target = Friend(index++, {}, nullptr, {0.5f, 0, 0});
        source->bufferProperties()->averageRange = 50.0f;
        links->AddTalentEffect(TE::Balance, "Line123_blue", source, target);
        ToGeometryFrame();
        ASSERT_FALSE(links->TalentEffects().back()->IsComplete());
        switch (end) {
        case End::Range1: source->bufferProperties()->averageRange = 1.0f; break;
        case End::Range09: source->bufferProperties()->averageRange = 0.9f; break;
        case End::SourceDies: source->SetIsDead(true); break;
        case End::TargetDies: target->SetIsDead(true); break;
        }
        ToGeometryFrame();
        // back() still finds a link that has just ended, since the list drops it only on the
        // following frame.
        EXPECT_EQ(links->TalentEffects().back()->IsComplete(), end != End::Range1) << static_cast<int>(end);
    }
}

TEST_F(TalentEffectTest, ASecondBalanceRequestIsRefusedWithoutALine) {
    Core* source = Friend(3);
    Core* target = Friend(7, {}, nullptr, {30, 0, 0});
    source->bufferProperties()->averageRange = 50.0f;
    links->AddTalentEffect(TE::Balance, "Line123_blue", source, target);
    log::Capture capture;
    links->AddTalentEffect(TE::Balance, "Line123_blue", source, target);
    // A repeated balance request is dropped without a message, whereas a repeated dedication is
    // logged.
    EXPECT_FALSE(capture.Contains("already exist"));
    EXPECT_EQ(Live(), 1u);
}

} // namespace
} // namespace vor::test
