// The teleport: jump distance by mass, landing inside the edge at height 0, and the owners
// and headings that move nothing.

#include "battle/units/skills/TeleportSkill.h"

#include <gtest/gtest.h>

#include <cmath>

#include <limits>
#include <map>

#include "battle/rules/FightRange.h"
#include "battle/units/ships/EngineController.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "tests/battle/units/skills/SkillTestSupport.h"

namespace vor::test {
namespace {

TEST(TeleportDistanceTest, MassDividesTheStrengthWithinBounds) {
    struct Case {
        std::int32_t mass;
        float distance;
    };
    // The jump is strength over mass, held between 50 and 350. 30000 / 200 = 150 lies inside;
    // 30000 / 1000 = 30 is raised to 50 and 30000 / 50 = 600 is cut to 350. Mass 0 divides to
    // positive infinity and so gives 350, while mass -5 gives -6000 and so 50.
    const Case cases[] = {{200, 150.0f}, {1000, 50.0f}, {50, 350.0f}, {0, 350.0f}, {-5, 50.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(TeleportSkill::JumpDistance(30000.0f, c.mass), c.distance) << c.mass;
    }
    // A negative strength over zero mass is minus infinity, which lands on the lower bound. Zero
    // over zero is NaN, and the bounds must let it through, because a NaN distance is what tells
    // the caller to leave the ship where it is.
    EXPECT_FLOAT_EQ(TeleportSkill::JumpDistance(-30000.0f, 0), 50.0f);
    EXPECT_TRUE(std::isnan(TeleportSkill::JumpDistance(0.0f, 0))) << "no strength over no mass: no jump";
}

// Fixture for jumps in a fight range with sides of 1000. The default strength of 30000 gives a
// ship of mass 200 a jump of 150, the distance the landing points below are built on.
class TeleportTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        SkillFactory::Init(nullptr);
        // These are full side lengths: 1000 means that z runs from -500 to 500. The edge case,
        // with its landing at 430, depends on this size.
        FightRange::Initialize({1000, 1000, 1000});
        // A borrowed pointer: the record must stay owned elsewhere for as long as a test changes
        // it or a skill reads it.
        record = Record(SkillType::Teleport).get();
        record->transitionValue = 30000.0f;
    }
    void Jump(engine::GameObject* owner) {
        SkillFactory::CreateDef(SkillType::Teleport)
            .SetSkill(record)
            .SetName("jump")
            .SetTag(TagUtility::Client)
            .SetOwner(owner)
            .SetBufferProps()
            .Create();
        // Ten steps of 0.05 s make half a second, well past the 0.1 s between departure and jump,
        // so the ship has landed, or has been left alone, by the time this returns.
        for (int i = 0; i < 10; ++i) {
            engine::Engine::Step(0.05f);
        }
    }
    SkillData* record = nullptr;
};

TEST_F(TeleportTest, JumpsForwardAndLandsInsideTheEdgeAtHeightZero) {
    struct Case {
        engine::Vector3 from;
        engine::Vector3 heading;
        engine::Vector3 to;
    };
    // The first ship starts at height 5 and must land at 0. The second would reach 400 + 150 = 550
    // and is held at 430. In the last case the heading is flattened and brought back to length 1
    // before it is scaled; otherwise the pitch would shorten the jump to about 106.
    const Case cases[] = {
        {{0, 5, 0}, {0, 0, 1}, {0, 0, 150}},
        {{0, 0, 400}, {0, 0, 1}, {0, 0, 430}}, // half extent 500, 70 inside
        {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}},     // straight up: no direction
        {{0, 0, 0}, {0, 1, 1}, {0, 0, 150}},   // pitched up: the full jump, flat
    };
    for (const Case& c : cases) {
        Core* ship = Ship("ship", TagUtility::Client, 2, c.from);
        // ships.back() is the data of the ship built on the line before, so nothing may add
        // another ship in between. The mass is read when the jump is worked out, so setting it
        // after the build still counts.
        ships.back()->mass = 200;
        ship->transform()->SetForward(c.heading);
        Jump(ship->gameObject());
        const engine::Vector3 at = ship->transform()->position();
        EXPECT_NEAR(at.x, c.to.x, 1e-3f);
        EXPECT_NEAR(at.y, c.to.y, 1e-3f);
        EXPECT_NEAR(at.z, c.to.z, 1e-3f);
        engine::Object::DestroyImmediate(ship->gameObject());
    }
}

TEST_F(TeleportTest, ANonFiniteJumpMovesNothingWithItsLine) {
    // NaN over a mass of 200 stays NaN, so the distance cannot be used. Writing it to the
    // transform would spoil the position, hence the check that the ship still stands at exactly
    // (10, 0, 10).
    record->transitionValue = std::numeric_limits<float>::quiet_NaN();
    Core* ship = Ship("ship", TagUtility::Client, 2, {10, 0, 10});
    ships.back()->mass = 200;
    log::Capture capture;
    Jump(ship->gameObject());
    EXPECT_EQ(ship->transform()->position(), (engine::Vector3{10, 0, 10}));
    EXPECT_TRUE(capture.Contains("TeleportSkill.Jump : non-finite jump, the ship stays"));
}

TEST_F(TeleportTest, ADroneOwnerMovesNothing) {
    // The owner carries a UAVCore where the ships carry a Core. Its height of 2 has to survive
    // too, which shows that the landing step, which would put it at height 0, was not reached.
    engine::GameObject* go = engine::GameObject::Create("drone");
    go->AddComponent<UAVCore>();
    go->transform()->SetPosition({1, 2, 3});
    Jump(go);
    EXPECT_EQ(go->transform()->position(), (engine::Vector3{1, 2, 3}));
}

// The two effects carry sphere colliders of the radius named for them, or boxes whose largest
// side is twice a negative one.
class JumpEffects : public PlainLoader {
public:
    engine::GameObject* LoadObject(std::string_view name) override {
        engine::GameObject* go = PlainLoader::LoadObject(name);
        if (auto it = radius.find(std::string(name)); go != nullptr && it != radius.end()) {
            // A negative radius asks for a box: -8 gives sides of 1, 16 and 2, whose largest half
            // side is 8. The collider is added before the object is returned, so the skill can
            // measure it as soon as it has the effect.
            if (it->second < 0.0f) {
                go->AddComponent<engine::BoxCollider>()->size = {1.0f, -2.0f * it->second, 2.0f};
            } else {
                go->AddComponent<engine::SphereCollider>()->radius = it->second;
            }
            shown[std::string(name)] = go;
        }
        return go;
    }
    // Given back as a pool would take it after its duration: it stays in the scene, seen by the
    // test, until the case ends.
    void UnloadObject(std::string_view name, engine::GameObject* obj, float duration) override {
        if (obj != nullptr) {
            // std::to_string writes a float with six decimals, so a duration of 0.75 is recorded
            // as "0.750000", the form the expected list uses.
            unloaded.push_back(std::string(name) + "@" + std::to_string(duration));
            given.emplace_back(obj);
        }
    }
    void DestroyGiven() {
        // A reference whose object is already gone tests false and is skipped. The list is emptied
        // afterwards, so the call at the end of a case and the one from the destructor do not
        // destroy anything twice.
        for (const auto& obj : given) {
            if (obj) {
                engine::Object::DestroyImmediate(obj.get());
            }
        }
        given.clear();
    }
    ~JumpEffects() { DestroyGiven(); }
    std::map<std::string, float> radius;
    std::map<std::string, engine::Ref<engine::GameObject>> shown;
    std::vector<engine::Ref<engine::GameObject>> given;
};

// Frame by frame: the departure effect hidden for a frame, then shown; the jump 0.1 s later;
// the arrival effect at the landing place, hidden a frame, then shown; each effect scaled to
// half the ship's radius over its own (at least 1) and given back after its own duration; the
// engine launched; the skill ends.
TEST_F(TeleportTest, DepartsJumpsAfterATenthAndArrivesWithEffectsScaledToTheShip) {
    JumpEffects effects;
    effects.duration = 0.75f;
    SkillResourcer::SetLoader(&effects);
    record->muzzleEffect = "Depart";
    record->destroyEffect = "Arrive";
    struct Case {
        float departRadius, arriveRadius;
        float departScale, arriveScale; // ship radius 20: 20 * 0.5 / max(radius, 1)
    };
    // Half the ship's radius is 10. The first case gives 10 / 4 = 2.5 and 10 / max(0.5, 1) = 10;
    // the second gives 10 / max(0.25, 1) = 10 and 10 / 8 = 1.25.
    const Case cases[] = {{4.0f, 0.5f, 2.5f, 10.0f}, {0.25f, -8.0f, 10.0f, 1.25f}}; // -8: a box 16 long
    for (const Case& c : cases) {
        SCOPED_TRACE(c.departRadius);
        effects.radius = {{"Depart", c.departRadius}, {"Arrive", c.arriveRadius}};
        effects.shown.clear();
        effects.unloaded.clear();
        engine::GameObject* go = engine::GameObject::Create("ship");
        go->SetTag(TagUtility::Client);
        go->SetLayer(BattleLayers::spaceship);
        go->AddComponent<engine::SphereCollider>()->radius = 20.0f;
        auto data = std::make_shared<SpaceshipData>();
        data->mass = 200;
        ships.push_back(data);
        Core* ship = go->AddComponent<Core>();
        ship->Build(nullptr, data, "", {1000.0f, 1000.0f, 1000.0f});
        ASSERT_FLOAT_EQ(ship->MaxRadius(), 20.0f);
        int launches = 0;
        hook::Scoped<&EngineController::Launch> launch([&](EngineController*) { ++launches; });
        AbstractSkill* skill = SkillFactory::CreateDef(SkillType::Teleport)
                                   .SetSkill(record)
                                   .SetName("jump")
                                   .SetTag(TagUtility::Client)
                                   .SetOwner(go)
                                   .SetBufferProps()
                                   .Create();
        constexpr float dt = 0.02f;
        // -1 stands for "not seen yet", which works because engine time does not go below zero
        // here.
        float shownAt = -1.0f, jumpedAt = -1.0f;
        bool departHidden = false, arriveHidden = false, arriveShown = false;
        for (int i = 0; i < 30; ++i) {
            engine::Engine::Step(dt);
            // The map is asked with contains first, since operator[] on a missing name would
            // insert an empty entry.
            engine::GameObject* depart = effects.shown.contains("Depart") ? effects.shown["Depart"].get() : nullptr;
            engine::GameObject* arrive = effects.shown.contains("Arrive") ? effects.shown["Arrive"].get() : nullptr;
            if (depart != nullptr && shownAt < 0.0f) {
                if (!depart->activeSelf()) {
                    departHidden = true;
                    EXPECT_NEAR(depart->transform()->localScale().x, c.departScale, 1e-4f);
                } else {
                    shownAt = engine::Time::time();
                }
            }
            // The ship starts at z 0 and goes to 150 in one move, so the first frame with z above
            // 1 is the frame of the jump. In that same frame the arrival effect must already be
            // loaded, placed and still hidden.
            if (jumpedAt < 0.0f && go->transform()->position().z > 1.0f) {
                jumpedAt = engine::Time::time();
                ASSERT_NE(arrive, nullptr) << "the arrival effect loads with the jump";
                EXPECT_EQ(arrive->transform()->position(), go->transform()->position());
                EXPECT_FALSE(arrive->activeSelf());
                arriveHidden = true;
                EXPECT_NEAR(arrive->transform()->localScale().x, c.arriveScale, 1e-4f);
            } else if (arrive != nullptr && arrive->activeSelf()) {
                arriveShown = true;
            }
        }
        EXPECT_TRUE(departHidden);
        ASSERT_GE(shownAt, 0.0f);
        ASSERT_GE(jumpedAt, 0.0f);
        // Frames are 0.02 s apart, so the jump is seen up to one frame after the tenth of a second
        // has passed. The lower bound gives way by 1e-4 for rounding in the summed time.
        EXPECT_GE(jumpedAt - shownAt, 0.1f - 1e-4f);
        EXPECT_LT(jumpedAt - shownAt, 0.1f + dt);
        EXPECT_TRUE(arriveHidden);
        EXPECT_TRUE(arriveShown);
        EXPECT_NEAR(go->transform()->position().z, 150.0f, 1e-3f);
        EXPECT_EQ(launches, 1);
        EXPECT_EQ(effects.unloaded, (std::vector<std::string>{"Depart@0.750000", "Arrive@0.750000"}));
        // The skill pointer can still be read here because an ended skill goes back to its pool
        // and is not destroyed.
        EXPECT_TRUE(skill->InPool()) << "the teleport ends once landed";
        effects.DestroyGiven();
        engine::Object::DestroyImmediate(go);
    }
}

} // namespace
} // namespace vor::test
