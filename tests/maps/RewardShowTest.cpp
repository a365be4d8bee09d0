// The reward show: inertia spin, camera-path sets by class, path-start and last-path handlers,
// the platform effect's end, the sky box turn, enable and disable; and the showcase effects
// (highlight planes, smooth spin, the special-supply backdrop).

#include <gtest/gtest.h>

#include <limits>

#include "battle/rules/BattleHost.h"
#include "maps/ShowcaseEffects.h"
#include "maps/SpaceshipRewardView.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/lua/State.h"
#include "platform/ui/UIEventListener.h"
#include "tests/maps/MapsTestSupport.h"

namespace vor::test {
namespace {

// The yaw change from `before` to `after`, in -180..180.
float Turn(float before, float after) {
    // Yaw is read in 0..360, so plain subtraction fails at the wrap: from 2 to 357 it gives 355,
    // while DeltaAngle gives the real turn of -5.
    return engine::Mathf::DeltaAngle(before, after);
}

// Builds a small reward scene in code in place of the packaged one: a view, a holder with its
// turn, a sky box, a platform animator and six path sets of two paths each. Lua serves here just
// as a source of callbacks that count their calls; the tests call the view from C++. Whatever the
// view reads on waking must be assigned before SetUp activates the root.
class RewardShowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Screen::SetResolution(1000, 500);
        mainCamera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        BattleHost::Instance().GetCamera = [this](CameraType t) {
            return t == CameraType::CT_MainCamera ? mainCamera : nullptr;
        };
        // Records the latest sky box handed to the host, so a test can see it being set and, as
        // null, taken back.
        BattleHost::Instance().SetSkyBox = [this](engine::Material* m) { sky = m; };
        // Three separate counters let a test tell which show's function was called, and not merely
        // that one was.
        lua.DoString("starts = 0; ends = 0; other = 0;"
                     "function onStart() starts = starts + 1 end function onEnd() ends = ends + 1 end "
                     "function onOther() other = other + 1 end");

        root = engine::GameObject::Create("Reward");
        // Added to an inactive object, the view does not wake until all its references are filled
        // in and the root is activated at the end.
        root->SetActive(false);
        view = root->AddComponent<SpaceshipRewardView>();
        engine::GameObject* holder = engine::GameObject::Create("Holder", root->transform());
        tween = holder->AddComponent<ui::TweenRotation>();
        // Off at the start, so that finding it enabled later proves the last path switched it on.
        tween->SetEnabled(false);
        view->modelTrans = holder->transform();
        engine::GameObject* skyGo = engine::GameObject::Create("Sky", root->transform());
        skyGo->AddComponent<engine::Skybox>()->SetMaterial(&skyMaterial);
        view->skyBox = skyGo->GetComponent<engine::Skybox>();
        view->bottomAnimator =
            engine::GameObject::Create("Platform", root->transform())->AddComponent<engine::Animator>();
        // Addresses of the view's six fields, so the loop can fill them by index: sets[2] is
        // cpAnimator03 and receives Set3.
        engine::Ref<engine::CameraPathAnimator>* sets[] = {&view->cpAnimator01, &view->cpAnimator02,
                                                           &view->cpAnimator03, &view->cpAnimator04,
                                                           &view->cpAnimator05, &view->cpAnimator06};
        for (int i = 0; i < 6; ++i) {
            // Each set: a first path chained to a second one below it.
            engine::GameObject* first = engine::GameObject::Create("Set" + std::to_string(i + 1), root->transform());
            engine::GameObject* second = engine::GameObject::Create("Last", first->transform());
            auto* firstPath = first->AddComponent<engine::CameraPath>();
            auto* lastPath = second->AddComponent<engine::CameraPath>();
            // This link makes the second path the end of the chain, as it has no next path of its
            // own.
            firstPath->nextPath = lastPath;
            auto* a = first->AddComponent<engine::CameraPathAnimator>();
            a->animationPath = firstPath;
            // Each animator sits on the object of the path it plays, which is how the view and
            // LastOf can get from one to the other.
            second->AddComponent<engine::CameraPathAnimator>()->animationPath = lastPath;
            *sets[i] = a;
        }
        // Wakes and enables the view with everything assigned; the main camera and both host hooks
        // have to be in place by now too.
        root->SetActive(true);
    }
    void TearDown() override {
        // The hooks capture the fixture, so they are dropped before it is destroyed.
        BattleHost::Reset();
        engine::Engine::Reset();
    }
    engine::GameObject* Ship(const std::string& name) { return engine::GameObject::Create(name); }
    lua::Function Fn(const char* name) { return lua.Get(name).AsFunction(); }
    double Count(const char* name) { return lua.Get(name).AsNumber(); }
    // Relies on the second path's object being the first child of its set, as SetUp creates it.
    static engine::CameraPathAnimator* LastOf(engine::CameraPathAnimator* set) {
        return set->transform()->GetChild(0)->gameObject()->GetComponent<engine::CameraPathAnimator>();
    }
    float Yaw() const { return view->modelTrans->localEulerAngles().y; }
    // Sets the progress of the animator's layer 0, which the view's waits look at in later frames.
    // A test sets it before LoadSpaceship where an older value would end the wait too early.
    void PlatformAt(float normalizedTime) {
        engine::AnimatorStateInfo state;
        state.normalizedTime = normalizedTime;
        view->bottomAnimator->SetCurrentState(0, state, {});
    }

    lua::State lua;
    engine::Camera* mainCamera = nullptr;
    engine::Material* sky = nullptr;
    engine::Material skyMaterial;
    engine::GameObject* root = nullptr;
    SpaceshipRewardView* view = nullptr;
    ui::TweenRotation* tween = nullptr;
};

TEST_F(RewardShowTest, DragTurnsAtOnceThenInertiaDecays) {
    // The immediate turn is -0.6 times the drag: -6 degrees, read back as 354.
    view->DragSpaceShip({10.0f, 0.0f});
    EXPECT_NEAR(Yaw(), 354.0f, 1e-3f) << "-6 degrees at once";
    // The drag leaves a speed of -10. The first frame turns 0.4 of that, -4 degrees, and each
    // later one 0.85 of the frame before: -3.4, -2.89, -2.4565.
    const float expected[] = {-4.0f, -3.4f, -2.89f, -2.4565f};
    for (float e : expected) {
        const float before = Yaw();
        Frames(1);
        EXPECT_NEAR(Turn(before, Yaw()), e, 1e-3f);
    }
    // From 10, a factor of 0.85 a frame falls below 0.01 after about 43 frames, so 200 are ample.
    Frames(200);
    EXPECT_LE(std::fabs(view->speed), 0.01f);
    const float rest = Yaw();
    Frames(5);
    // Exact equality can be asked for because a speed this small no longer turns the holder at
    // all.
    EXPECT_EQ(Yaw(), rest) << "stopped once the speed is small";

    view->DragSpaceShip({-10.0f, 0.0f});
    // Pressed after the drag, so there is a speed of 10 to stop; with no drag first the check
    // would pass for nothing.
    view->SpaceShipIsPress(true);
    const float held = Yaw();
    Frames(3);
    EXPECT_EQ(Yaw(), held) << "pressing stops the inertia";
    view->DragSpaceShip({5.0f, 0.0f});
    EXPECT_NEAR(Turn(held, Yaw()), -3.0f, 1e-3f) << "a drag still turns it";
    // A NaN would spread into the speed and the rotation for good, so such a drag is dropped and
    // the speed stays at the -5 of the drag before.
    view->DragSpaceShip({NAN, 0.0f});
    EXPECT_EQ(view->speed, -5.0f);
}

TEST_F(RewardShowTest, TouchAreaForwardsPressAndDrag) {
    engine::GameObject* area = engine::GameObject::Create("TouchArea");
    // The area is neither a child of the reward root nor given a reference to the view, so the
    // component has to find the current view by itself.
    area->AddComponent<SpaceShipDrag>();
    ui::UIEventListener::Press(area, true);
    EXPECT_TRUE(view->isPressSpaceShip);
    ui::UIEventListener::Drag(area, {10.0f, 0.0f});
    EXPECT_NEAR(Yaw(), 354.0f, 1e-3f);
    ui::UIEventListener::Press(area, false);
    EXPECT_FALSE(view->isPressSpaceShip);
}

TEST_F(RewardShowTest, ClassPicksThePathSetAndFliesTheMainCamera) {
    // The name has no digits and no set is current yet, which leads to the first set.
    view->LoadSpaceship(Ship("Station"), "", Fn("onStart"), Fn("onEnd"));
    EXPECT_EQ(view->curCpAnimator.get(), view->cpAnimator01.get()) << "the first set for a first show without digits";
    // Moved off its beginning, so that the seek value of 0 checked below proves the show rewinds
    // the set.
    view->cpAnimator03->Seek(0.7f);
    LastOf(view->cpAnimator03.get())->SetEnabled(false); // an inactive animator of the set
    // This load meets set 03 with its second animator disabled. An animator passed over here keeps
    // a null animationObject and would not move the camera.
    view->LoadSpaceship(Ship("ShipA0401p"), "", Fn("onStart"), Fn("onEnd"));
    engine::CameraPathAnimator* three = view->cpAnimator03.get();
    EXPECT_EQ(LastOf(three)->animationObject.get(), nullptr) << "is left alone";
    LastOf(three)->SetEnabled(true);
    // Loaded again after enabling it: now both animators of the set are given the main camera's
    // transform.
    view->LoadSpaceship(Ship("ShipA0401p"), "", Fn("onStart"), Fn("onEnd"));
    EXPECT_EQ(view->curCpAnimator.get(), three);
    EXPECT_TRUE(three->isPlaying());
    EXPECT_EQ(three->seekValue(), 0.0f);
    EXPECT_EQ(three->animationObject.get(), mainCamera->transform());
    EXPECT_EQ(LastOf(three)->animationObject.get(), mainCamera->transform());
    view->LoadSpaceship(Ship("Station"), "", Fn("onStart"), Fn("onEnd"));
    EXPECT_EQ(view->curCpAnimator.get(), three) << "no digits: the previous set";
    // Each load brings a new ship, and the latest one is the child of the holder.
    EXPECT_EQ(view->target->transform()->parent(), view->modelTrans.get());
}

TEST_F(RewardShowTest, PathStartsReachLuaUntilTheLastPathStarts) {
    // Class 02 takes set 01, whose first path starts inside the call, so the count is 1 without a
    // frame.
    view->LoadSpaceship(Ship("ShipA0201p"), "", Fn("onStart"), Fn("onEnd"));
    EXPECT_EQ(Count("starts"), 1.0) << "the first path started";
    engine::CameraPathAnimator* last = LastOf(view->cpAnimator01.get());
    EXPECT_FALSE(tween->enabled());
    last->Play();
    EXPECT_EQ(Count("starts"), 2.0);
    EXPECT_TRUE(tween->enabled()) << "the last path plays the holder's turn";
    // The same animator added to the count when the show began. Now the last path has started, so
    // its start is no longer passed on.
    view->cpAnimator01->Play();
    EXPECT_EQ(Count("starts"), 2.0) << "later path starts no longer reach Lua";

    // A second show of the same set adds each handler once.
    view->LoadSpaceship(Ship("ShipB0201p"), "", Fn("onStart"), Fn("onEnd"));
    // Two shows have used this set, yet one handler is registered. If they piled up, each path
    // start would reach Lua twice.
    EXPECT_EQ(view->cpAnimator01->startedListenerCount(), 1);
    EXPECT_EQ(last->startedListenerCount(), 2) << "its path start and the last-path handler";
    // A new show opens the way to Lua again, so its first path start takes the count from 2 to 3.
    EXPECT_EQ(Count("starts"), 3.0);
    // Ending the show has to clear every animator of the chain, the last one with both its
    // handlers included.
    view->ClearGameObject();
    EXPECT_EQ(view->cpAnimator01->startedListenerCount(), 0) << "the show's end takes its handlers off";
    EXPECT_EQ(last->startedListenerCount(), 0);
}

TEST_F(RewardShowTest, EffectEndFiresOnceAtEightyFivePercent) {
    // Below the threshold before the show loads, so the wait has something to wait for.
    PlatformAt(0.5f);
    view->LoadSpaceship(Ship("ShipA0201p"), "", Fn("onStart"), Fn("onEnd"));
    Frames(3);
    EXPECT_EQ(Count("ends"), 0.0);
    // Exactly the threshold, which shows that 0.85 itself already counts as the end.
    PlatformAt(0.85f);
    Frames(1);
    EXPECT_EQ(Count("ends"), 1.0);
    // The platform stays at 0.85, so more frames would raise the count if the wait were not over.
    Frames(3);
    EXPECT_EQ(Count("ends"), 1.0);

    // A wait left over from an earlier show calls the current show's function.
    PlatformAt(0.1f);
    view->LoadSpaceship(Ship("ShipA0201p"), "", Fn("onStart"), Fn("onEnd"));
    // No frame runs between the two loads, so the first show's wait is still pending when the
    // second begins. The function is looked up when a wait ends and not when it starts.
    view->LoadSpaceship(Ship("ShipA0201p"), "", Fn("onStart"), Fn("onOther"));
    PlatformAt(0.9f);
    Frames(1);
    // Two waits end in the same frame and both call onOther, hence 2, while onEnd stays at the 1
    // from before.
    EXPECT_EQ(Count("other"), 2.0);
    EXPECT_EQ(Count("ends"), 1.0);

    // The platform is still at 0.9, so this wait ends in the next frame and finds an empty
    // function, which must not be called.
    view->LoadSpaceship(Ship("ShipA0201p"), "", Fn("onStart"), lua::Function());
    Frames(1);
    EXPECT_EQ(view->pendingEffectWaits(), 0) << "a show without effectEnd ends its wait silently";
}

TEST_F(RewardShowTest, AShowStartsTheHoldersTurnFromItsBeginning) {
    tween->duration = 1.0f;
    tween->PlayForward();
    Frames(20);
    // Makes sure the turn is partway; otherwise a factor of 0 after the load would prove nothing.
    ASSERT_GT(tween->tweenFactor(), 0.0f);
    view->LoadSpaceship(Ship("ShipA0201p"), "", Fn("onStart"), Fn("onEnd"));
    EXPECT_EQ(tween->tweenFactor(), 0.0f);
}

TEST_F(RewardShowTest, SkyBoxTurnsADegreeASecondAndWraps) {
    view->rot = 359.995f;
    Frames(1, 0.01f);
    // 359.995 plus 0.01 is 360.005, which wraps to 0.005. Taking off 360 keeps the remainder,
    // where a reset to 0 would lose it.
    EXPECT_NEAR(view->rot, 0.005f, 1e-3f);
    // The material must receive the angle after wrapping, the same value the view holds.
    EXPECT_NEAR(skyMaterial.GetFloat("_Rotation"), 0.005f, 1e-3f);
    // A hundred frames of 0.01 s make one second, so one degree is added to 0.005.
    Frames(100, 0.01f);
    EXPECT_NEAR(view->rot, 1.005f, 1e-3f);
}

TEST_F(RewardShowTest, EnableAndDisable) {
    // SetUp has already enabled the view once, so the speed is zeroed to make the next enabling
    // visible.
    view->bottomAnimator->speed = 0.0f;
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(view->bottomAnimator->speed, 1.0f) << "enabling runs the platform";
    EXPECT_EQ(mainCamera->fieldOfView, 35.0f);
    EXPECT_EQ(sky, &skyMaterial);
    EXPECT_EQ(view->bottomAnimator->speed, 1.0f);
    // Gives the disabling something to clear: a ship on show, and a speed of -3 from the drag.
    view->LoadSpaceship(Ship("ShipA0201p"), "", Fn("onStart"), Fn("onEnd"));
    view->DragSpaceShip({3.0f, 0.0f});
    root->SetActive(false);
    const engine::Animator& platform = *view->bottomAnimator;
    // Disabling plays the platform's state from time 0 and sets its speed to 0, so it rests on the
    // first frame until the view is enabled again.
    EXPECT_EQ(platform.playedState(), "pingtai_all_effect");
    EXPECT_EQ(platform.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_EQ(platform.GetCurrentAnimatorStateInfo(0).shortNameHash,
              engine::Animator::StringToHash("pingtai_all_effect"));
    EXPECT_EQ(platform.speed, 0.0f);
    // The sky box set on enabling is taken back, so it does not stay behind the next view.
    EXPECT_EQ(sky, nullptr);
    EXPECT_FALSE(view->target);
    EXPECT_EQ(view->speed, 0.0f);
    EXPECT_EQ(view->GetModelPath(), "");
}

// --- the showcase effects ---------------------------------------------------------------------

class HighlightTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::GameObject* viewerGo = engine::GameObject::Create("Viewer");
        viewer = viewerGo->AddComponent<engine::Camera>();
        model = engine::GameObject::Create("Ship");
        // Activated after the camera and planes are assigned, so the effect wakes with all of them
        // present.
        model->SetActive(false);
        effect = model->AddComponent<ShipHightlightEffect>();
        effect->TargetCamera = viewer;
        // Three different values, so an alpha applied to the wrong plane would show.
        const float alphas[] = {0.6f, 0.5f, 0.4f};
        engine::Ref<engine::GameObject>* planes[] = {&effect->HightlightTopDown, &effect->HightlightLeftRight,
                                                     &effect->HightlightFrontBack};
        for (int i = 0; i < 3; ++i) {
            materials[i].SetColor("_TintColor", {1.0f, 1.0f, 1.0f, alphas[i]});
            engine::GameObject* plane = engine::GameObject::Create("Plane" + std::to_string(i), model->transform());
            auto* r = plane->AddComponent<engine::MeshRenderer>();
            r->SetSharedMaterial(&materials[i]);
            engine::MaterialPropertyBlock block;
            // The block's alpha of 1 differs from the material's, so the tests can tell that the
            // fade starts from the material's alpha while red, green and blue come from the block.
            block.SetColor(engine::Shader::PropertyToID("_TintColor"), {0.2f, 0.3f, 0.4f, 1.0f});
            r->SetPropertyBlock(block);
            *planes[i] = plane;
        }
        model->SetActive(true);
    }
    void TearDown() override { engine::Engine::Reset(); }
    // Reads the alpha from the renderer's property block, where the effect writes it; the shared
    // material keeps its authored value.
    float Alpha(int i) const {
        const engine::GameObject* planes[] = {effect->HightlightTopDown.get(), effect->HightlightLeftRight.get(),
                                              effect->HightlightFrontBack.get()};
        engine::MaterialPropertyBlock block;
        planes[i]->GetComponent<engine::Renderer>()->GetPropertyBlock(block);
        return block.GetColor(engine::Shader::PropertyToID("_TintColor")).a;
    }
    bool Shown(int i) const {
        const engine::GameObject* planes[] = {effect->HightlightTopDown.get(), effect->HightlightLeftRight.get(),
                                              effect->HightlightFrontBack.get()};
        return planes[i]->activeSelf();
    }

    engine::Camera* viewer = nullptr;
    engine::GameObject* model = nullptr;
    ShipHightlightEffect* effect = nullptr;
    engine::Material materials[3];
};

TEST_F(HighlightTest, PlanesFadeByTheViewingDirection) {
    // The direction to the viewer is (0, 1, 0). Its part along the model's y axis is 1, which
    // gives the top plane f = 1 and the full 0.6.
    viewer->transform()->SetPosition({0.0f, 50.0f, 0.0f});
    Frames(1);
    EXPECT_TRUE(Shown(0));
    EXPECT_NEAR(Alpha(0), 0.6f, 1e-5f) << "straight above: the top plane at its authored alpha";
    // Nothing of the direction lies along the other two axes: f = 1 - 1 / 0.85, about -0.18, is
    // below zero, and the plane is switched off.
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(Shown(2));
    engine::MaterialPropertyBlock block;
    effect->HightlightTopDown->GetComponent<engine::Renderer>()->GetPropertyBlock(block);
    EXPECT_NEAR(block.GetColor(engine::Shader::PropertyToID("_TintColor")).r, 0.2f, 1e-6f)
        << "the colour keeps the block's own red, green and blue";

    // The model turned a quarter about z: the viewer above now looks along its x axis.
    model->transform()->SetEulerAngles({0.0f, 0.0f, 90.0f});
    Frames(1);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    // The turn brings the model's x axis upright, so the left-right plane now has f = 1 and its
    // own alpha of 0.5.
    EXPECT_NEAR(Alpha(1), 0.5f, 1e-4f);

    // Halfway between the band's edge: f = 1 - (1 - 0.8) / 0.85.
    model->transform()->SetEulerAngles({0.0f, 0.0f, 0.0f});
    // The distance is 50, so the direction is (0, 0.8, 0.6): 0.8 goes to the top plane, 0.6 to the
    // front plane and 0 to the side plane.
    viewer->transform()->SetPosition({0.0f, 40.0f, 30.0f});
    Frames(1);
    // 1 - 0.2 / 0.85 is about 0.765, and times 0.6 gives an alpha near 0.459.
    EXPECT_NEAR(Alpha(0), (1.0f - 0.2f / 0.85f) * 0.6f, 1e-4f);
    // 1 - 0.4 / 0.85 is about 0.529, and times 0.4 gives an alpha near 0.212.
    EXPECT_NEAR(Alpha(2), engine::Mathf::Clamp01(1.0f - 0.4f / 0.85f) * 0.4f, 1e-4f);
    EXPECT_FALSE(Shown(1));

    // Either face of a plane counts: straight below shows the top plane as straight above does.
    viewer->transform()->SetPosition({0.0f, -50.0f, 0.0f});
    Frames(1);
    EXPECT_TRUE(Shown(0));
    EXPECT_NEAR(Alpha(0), 0.6f, 1e-5f);
}

TEST_F(HighlightTest, WithoutACameraOfItsOwnTheMainCameraViews) {
    // Cleared after the effect has woken, so the camera has to be looked up during a frame. This
    // fixture sets no BattleHost hook; the MainCamera tag is what identifies the viewer.
    effect->TargetCamera = nullptr;
    viewer->gameObject()->SetTag("MainCamera");
    viewer->transform()->SetPosition({0.0f, 50.0f, 0.0f});
    Frames(1);
    // The camera that was found is stored in the field, where later frames can use it.
    EXPECT_EQ(effect->TargetCamera.get(), viewer);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
    EXPECT_FALSE(Shown(2));
}

TEST(SmoothSpinTest, DragSpinsByTheSmoothingVelocity) {
    engine::Engine::Reset();
    engine::Screen::SetResolution(1000, 500);
    engine::GameObject* go = engine::GameObject::Create("Spin");
    auto* spin = go->AddComponent<SmoothSpinWithMouse>();
    // Lets the component start before events are sent to its object.
    Frames(1);
    ui::UIEventListener::DragStart(go);
    ui::UIEventListener::Drag(go, {-500.0f, 0.0f});
    // A drag of -500, half the width of the screen, asks for +10: the sign is turned, so a drag to
    // the left gives a positive goal.
    EXPECT_FLOAT_EQ(spin->mDragValue, 10.0f);
    Frames(1);
    // Smoothed over 0.3 s toward the goal.
    float velocity = 0.0f;
    // The expected value comes from the same smoothing run by hand for one step of 0.02 s from 0
    // toward 10. The infinite limit leaves the speed unbounded.
    engine::Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.3f, std::numeric_limits<float>::infinity(),
                              0.02f);
    EXPECT_NEAR(spin->mVelocity, velocity, 1e-4f);
    // The object turns by the velocity itself in each frame, as degrees, without multiplying by
    // the frame time.
    EXPECT_NEAR(Turn(0.0f, go->transform()->localEulerAngles().y), spin->mVelocity, 1e-3f);
    // A new drag starts from a goal of zero and does not add to what the last one left.
    ui::UIEventListener::DragStart(go);
    EXPECT_EQ(spin->mDragValue, 0.0f);

    // With a target set, the target turns and the dragged object stays.
    engine::GameObject* other = engine::GameObject::Create("Target");
    spin->target = other->transform();
    const float own = go->transform()->localEulerAngles().y;
    ui::UIEventListener::Drag(go, {-500.0f, 0.0f});
    Frames(1);
    // With a velocity of zero the two checks below would hold even if nothing turned.
    ASSERT_NE(spin->mVelocity, 0.0f);
    EXPECT_NEAR(Turn(0.0f, other->transform()->localEulerAngles().y), spin->mVelocity, 1e-3f);
    EXPECT_EQ(go->transform()->localEulerAngles().y, own);
    engine::Engine::Reset();
}

TEST(SpecialSupplyTest, BackdropSetsFieldOfViewAndSky) {
    engine::Engine::Reset();
    engine::Camera* main = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    engine::Material* sky = nullptr;
    // The camera pointer is copied into one hook while the other writes to a local by reference,
    // so BattleHost is reset before this test returns.
    BattleHost::Instance().GetCamera = [main](CameraType t) { return t == CameraType::CT_MainCamera ? main : nullptr; };
    BattleHost::Instance().SetSkyBox = [&sky](engine::Material* m) { sky = m; };
    engine::Material material;
    engine::GameObject* go = engine::GameObject::Create("Supply");
    // Enabling reads the sky box and its material, so both are assigned while the object is
    // inactive.
    go->SetActive(false);
    auto* supply = go->AddComponent<SpecialSupplyView>();
    supply->skyBox = engine::GameObject::Create("Sky", go->transform())->AddComponent<engine::Skybox>();
    supply->skyBox->SetMaterial(&material);
    go->SetActive(true);
    EXPECT_EQ(main->fieldOfView, 35.0f);
    EXPECT_EQ(sky, &material);
    // Disabling hands null to the host, which proves the backdrop takes its sky away again.
    go->SetActive(false);
    EXPECT_EQ(sky, nullptr);
    BattleHost::Reset();
    engine::Engine::Reset();
}

} // namespace
} // namespace vor::test
