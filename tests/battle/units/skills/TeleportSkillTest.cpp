// The teleport: jump distance by mass, landing inside the edge at height 0, and the owners
// and headings that move nothing.

#include "battle/units/skills/TeleportSkill.h"

#include <gtest/gtest.h>

#include <cmath>

#include "battle/rules/FightRange.h"
#include <limits>

#include "platform/engine/core/Engine.h"
#include "platform/log/Log.h"
#include "tests/battle/units/skills/SkillTestSupport.h"

namespace vor::test {
namespace {

TEST(TeleportDistanceTest, MassDividesTheStrengthWithinBounds) {
    struct Case {
        std::int32_t mass;
        float distance;
    };
    const Case cases[] = {{200, 150.0f}, {1000, 50.0f}, {50, 350.0f}, {0, 350.0f}, {-5, 50.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(TeleportSkill::JumpDistance(30000.0f, c.mass), c.distance) << c.mass;
    }
    EXPECT_FLOAT_EQ(TeleportSkill::JumpDistance(-30000.0f, 0), 50.0f);
    EXPECT_TRUE(std::isnan(TeleportSkill::JumpDistance(0.0f, 0))) << "no strength over no mass: no jump";
}

class TeleportTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        SkillFactory::Init(nullptr);
        FightRange::Initialize({1000, 1000, 1000});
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
    const Case cases[] = {
        {{0, 5, 0}, {0, 0, 1}, {0, 0, 150}},
        {{0, 0, 400}, {0, 0, 1}, {0, 0, 430}}, // half extent 500, 70 inside
        {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}},     // straight up: no direction
    };
    for (const Case& c : cases) {
        Core* ship = Ship("ship", TagUtility::Client, 2, c.from);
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
    record->transitionValue = std::numeric_limits<float>::quiet_NaN();
    Core* ship = Ship("ship", TagUtility::Client, 2, {10, 0, 10});
    ships.back()->mass = 200;
    log::Capture capture;
    Jump(ship->gameObject());
    EXPECT_EQ(ship->transform()->position(), (engine::Vector3{10, 0, 10}));
    EXPECT_TRUE(capture.Contains("TeleportSkill.Jump : non-finite jump, the ship stays"));
}

TEST_F(TeleportTest, ADroneOwnerMovesNothing) {
    engine::GameObject* go = engine::GameObject::Create("drone");
    go->AddComponent<UAVCore>();
    go->transform()->SetPosition({1, 2, 3});
    Jump(go);
    EXPECT_EQ(go->transform()->position(), (engine::Vector3{1, 2, 3}));
}

} // namespace
} // namespace vor::test
