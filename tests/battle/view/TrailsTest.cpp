/*
 * Checks components that set line, beam and trail widths or move a trail, by stepping the engine
 * and reading the renderers and transforms. Where a component should write only on change, the
 * test puts a foreign value such as 7 on the renderer: if it survives the next step, nothing was
 * written. In the glide tests the step length sets the share of the way covered in a frame.
 */
#include <gtest/gtest.h>

#include "battle/view/LineLengthController.h"
#include "battle/view/PlayerTrailRenderer.h"
#include "battle/view/TrailWidthScaler.h"
#include "platform/spacefx/SpaceEffects.h"
#include "tests/battle/view/LookTestSupport.h"

namespace vor {
namespace {

using engine::GameObject;
using engine::Vector3;

class TrailsTest : public test::LookTest {};

TEST_F(TrailsTest, LineLengthFirstFrameThenOnlyOnChange) {
    GameObject* fx = GameObject::Create("beam");
    auto* beam = fx->AddComponent<spacefx::LightningBeam>();
    auto* gone = GameObject::Create("gone")->AddComponent<spacefx::LightningBeam>();
    auto* line = fx->AddComponent<engine::LineRenderer>();
    auto* ctl = fx->AddComponent<LineLengthController>();
    ctl->m_LightningComponents = {beam, gone};
    ctl->defaultLineWidthDatas = {{line, 2.0f, 3.0f}};
    // Destroyed at once, so the first step already meets a dead entry in the list and has to drop
    // it.
    engine::Object::DestroyImmediate(gone->gameObject());
    beam->maxLength = 99;
    engine::Engine::Step(0.02f);
    EXPECT_EQ(ctl->m_LightningComponents.size(), 1u);
    EXPECT_FLOAT_EQ(beam->maxLength, 0); // the first frame passes length 0
    EXPECT_FLOAT_EQ(line->startWidth, 2);

    line->startWidth = 7; // no change: nothing written again
    beam->maxLength = 5;
    engine::Engine::Step(0.02f);
    EXPECT_FLOAT_EQ(line->startWidth, 7);
    EXPECT_FLOAT_EQ(beam->maxLength, 5);

    // 2 x 0.5 is 1, the product the first frame used, so the 7 must survive.
    ctl->SetWidthScale(2);
    ctl->animationScale = 0.5f; // the same product
    engine::Engine::Step(0.02f);
    EXPECT_FLOAT_EQ(line->startWidth, 7);

    // The product becomes 2 x 1.5 = 3, giving a start width of 2 x 3 = 6 and an end width of 3 x 3
    // = 9.
    ctl->SetLength(40);
    ctl->animationScale = 1.5f;
    engine::Engine::Step(0.02f);
    EXPECT_FLOAT_EQ(beam->maxLength, 40);
    EXPECT_FLOAT_EQ(line->startWidth, 6);
    EXPECT_FLOAT_EQ(line->endWidth, 9);
}

// The second row has the mean scale (2 + 4 + 6) / 3 = 4, giving widths 6 and 2. At scale 1 with
// the scaler's widths left alone nothing is written, so the trail keeps 0.3 and 0.2.
TEST_F(TrailsTest, TrailWidthFollowsTheMeanScale) {
    struct Case {
        Vector3 scale;
        float start, end;
    };
    for (const Case c : {Case{{1, 1, 1}, 0.3f, 0.2f}, Case{{2, 4, 6}, 4 * 1.5f, 4 * 0.5f}}) {
        GameObject* go = GameObject::Create("trail");
        auto* trail = go->AddComponent<engine::TrailRenderer>();
        trail->startWidth = 0.3f;
        trail->endWidth = 0.2f;
        GameObject* target = GameObject::Create("ship");
        target->transform()->SetLocalScale(c.scale);
        auto* scaler = go->AddComponent<TrailWidthScaler>();
        scaler->Target = target->transform();
        if (c.scale.x != 1) {
            scaler->StartWidth = 1.5f;
            scaler->EndWidth = 0.5f;
        }
        engine::Engine::Step(0.02f);
        EXPECT_FLOAT_EQ(trail->startWidth, c.start);
        EXPECT_FLOAT_EQ(trail->endWidth, c.end);
    }
}

// A changed width writes at an unchanged scale; the last values written are kept, so nothing is
// written again while they stay.
TEST_F(TrailsTest, TrailWidthWritesWhenAWidthChangesAndOnlyThen) {
    GameObject* go = GameObject::Create("trail");
    auto* trail = go->AddComponent<engine::TrailRenderer>();
    GameObject* target = GameObject::Create("ship");
    target->transform()->SetLocalScale({3, 3, 3});
    auto* scaler = go->AddComponent<TrailWidthScaler>();
    scaler->Target = target->transform();
    engine::Engine::Step(0.02f);
    EXPECT_FLOAT_EQ(trail->startWidth, 3);
    trail->startWidth = 7;
    engine::Engine::Step(0.02f);
    EXPECT_FLOAT_EQ(trail->startWidth, 7);
    // One changed width makes both be written: the start returns from 7 to 3, and the end becomes
    // 3 x 0.5 = 1.5.
    scaler->EndWidth = 0.5f;
    engine::Engine::Step(0.02f);
    EXPECT_FLOAT_EQ(trail->startWidth, 3);
    EXPECT_FLOAT_EQ(trail->endWidth, 1.5f);
}

// Direction and length are eased apart: halfway from (0, 0, 10) to (10, 0, 0) stays 10 from the origin.
TEST_F(TrailsTest, PlayerTrailGlidesAlongTheArc) {
    GameObject* go = GameObject::Create("player trail");
    auto* glide = go->AddComponent<Logic::Fight::PlayerTrailRenderer>();
    glide->SetEndPoint({10, 0, 0});
    go->transform()->SetPosition({0, 0, 10});
    engine::Engine::Step(0.1f); // factor 0.5
    // A straight blend would give (5, 0, 5), only about 7.07 from the origin.
    EXPECT_TRUE(test::Near(go->transform()->position(), {7.0710678f, 0, 7.0710678f}, 1e-3f));
}

TEST_F(TrailsTest, PlayerTrailGlidesAndJumpsWithoutAStreak) {
    GameObject* go = GameObject::Create("player trail");
    auto* trail = go->AddComponent<engine::TrailRenderer>();
    auto* glide = go->AddComponent<Logic::Fight::PlayerTrailRenderer>();
    glide->SetEndPoint({10, 0, 0});
    go->transform()->SetPosition({0, 0, 10});
    engine::Engine::Step(0.2f); // factor 0.2 x 5: there in one frame
    EXPECT_TRUE(test::Near(go->transform()->position(), {10, 0, 0}));

    // The end point moves as well, or the glide would pull the trail back towards (10, 0, 0) after
    // the jump.
    glide->SetEndPoint({50, 0, 0});
    glide->SetStartPoint({50, 0, 0});
    EXPECT_FALSE(trail->receiveShadows);
    // The flag goes off in SetStartPoint, stays off through the frame that moves the object and
    // returns in the next, so the jump falls wholly within the time it is off.
    engine::Engine::Step(0.01f);
    EXPECT_TRUE(test::Near(go->transform()->position(), {50, 0, 0})); // moved at the frame's end
    EXPECT_FALSE(trail->receiveShadows);
    engine::Engine::Step(0.01f);
    EXPECT_TRUE(trail->receiveShadows);
}

} // namespace
} // namespace vor
