/*
 * Checks the single hints frame by frame: their facing, the aimed ring, the free aiming point, the
 * pointer line, the weapon ring and the sector. Hints are built by the factory under a ship, and
 * an engine step then lets them place themselves. Hooks supply what the battle would: the point
 * under the pointer, the attack target, the weapon range and the release object. The free point
 * tests drive mouse, touch and widgets to tell a hold on the interface from one on the battle. The
 * pointer tests count how often the release object is asked for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/core/Selection.h"
#include "battle/rules/DeviceData.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/EngineController.h"
#include "battle/view/FreeHint.h"
#include "battle/view/HintController.h"
#include "battle/view/HintFactory.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/rendering/Shader.h"
#include "tests/battle/view/LookTestSupport.h"
#include "ui/scene/SceneHelpers.h"

namespace vor {
namespace {

using engine::GameObject;
using engine::Vector3;
using namespace Logic::Fight;

class HintsTest : public test::LookTest {
protected:
    // Builds a hint from a plain prefab and switches it on, so that the next engine step updates
    // it. The caller gets a bare pointer, which is valid only while the hint's object lives.
    template <class T> T* Hint(Core* ship, WeaponDir dir = WeaponDir::Forward, engine::Material* material = nullptr) {
        T* hint = HintFactory::Create<T>(Prefab("hint", material), ship->CacheTransform(), ship, dir);
        hint->SetActive(true);
        return hint;
    }
    // The battle-plane point under the pointer: its offset from the screen centre as (x, 0, y).
    hook::Scoped<static_cast<Vector3 (*)(Vector3)>(&Selection::PickGameRangePoint)> pick{[](Vector3 p) {
        return Vector3{p.x - static_cast<float>(engine::Screen::width()) / 2, 0,
                       p.y - static_cast<float>(engine::Screen::height()) / 2};
    }};
    ShipCore* target = nullptr;
    // Each core that asks gets the same target, whichever ship it is. Null means that nothing is
    // aimed at.
    hook::Scoped<&Core::GetAttackTarget> aim{[this](Core*) { return target; }};
};

TEST_F(HintsTest, FacingStaysLevelOnEverySide) {
    Core* ship = Ship();
    ship->CacheTransform()->SetEulerAngles({-30, 0, 20}); // pitched up and rolled
    struct Case {
        WeaponDir dir;
        Vector3 expected;
    };
    // The ship's heading is +z, so each side has a known level direction.
    for (const Case c : {Case{WeaponDir::Forward, {0, 0, 1}}, Case{WeaponDir::Back, {0, 0, -1}},
                         Case{WeaponDir::Left, {-1, 0, 0}}, Case{WeaponDir::Right, {1, 0, 0}}}) {
        BaseHint* hint = Hint<BaseHint>(ship, c.dir);
        // The facing is set in the frame step, so nothing can be checked before it.
        engine::Engine::Step(0.02f);
        const Vector3 f = hint->cacheTrans->forward();
        SCOPED_TRACE(static_cast<int>(c.dir));
        EXPECT_NEAR(f.y, 0.0f, 1e-4f);
        // Looser than the height check: a dot product of 0.9 allows about 25 degrees off the axis,
        // which leaves room for the sideways turn that levelling a pitched and rolled side brings.
        EXPECT_GT(Vector3::Dot(f, c.expected), 0.9f);
    }
}

// The weapon ring runs its own frame step but faces like every other hint: level.
TEST_F(HintsTest, WeaponRingFacesItsSideToo) {
    Core* ship = Ship();
    ship->CacheTransform()->SetEulerAngles({-30, 90, 0}); // facing +x, pitched up
    WeaponHint* ring = Hint<WeaponHint>(ship);
    engine::Engine::Step(0.02f);
    EXPECT_TRUE(test::Near(ring->cacheTrans->forward(), {1, 0, 0}));
}

TEST_F(HintsTest, FacingStraightUpKeepsTheLastDirection) {
    Core* ship = Ship();
    ship->CacheTransform()->SetEulerAngles({0, 90, 0});
    BaseHint* hint = Hint<BaseHint>(ship);
    // This step stores +x as the last level direction, the one to fall back on below.
    engine::Engine::Step(0.02f);
    ship->CacheTransform()->SetEulerAngles({-90, 0, 0}); // forward is straight up
    engine::Engine::Step(0.02f);
    // Straight up has no level part, so there is nothing to normalise and the cached vector must
    // stay. It is normalised here because only its direction counts.
    EXPECT_TRUE(test::Near(hint->m_cacheVector.normalized(), {1, 0, 0}));
    EXPECT_TRUE(test::Near(hint->cacheTrans->forward(), {1, 0, 0}));
}

TEST_F(HintsTest, RingSitsOnTheAimedPointWithinItsDistance) {
    Core* ship = Ship({0, 0, 0});
    Core* foe = Ship({0, 0, 100});
    struct Case {
        const char* what;
        Vector3 foeAt; // none when y is -1
        // Route points in order; the last one is where the ring goes when there is no target.
        std::vector<Vector3> path;
        Vector3 expected;
    };
    // The distance is 50 throughout. (30, 0, 40) is exactly 50 away and stays, a target at 100 is
    // pulled in to 50, and a route ending at 200 gives (50, 0, 0), while one ending at 10 is kept.
    // With neither target nor route the ring sits 50 straight ahead.
    const std::vector<Case> cases = {
        {"target at the distance", {0, 0, 50}, {}, {0, 0, 50}},
        {"target at the distance off the axis", {30, 0, 40}, {}, {30, 0, 40}},
        {"far target clamped", {0, 0, 100}, {}, {0, 0, 50}},
        {"path end", {0, -1, 0}, {{10, 0, 0}, {200, 0, 0}}, {50, 0, 0}},
        {"near path end", {0, -1, 0}, {{10, 0, 0}}, {10, 0, 0}},
        {"straight ahead", {0, -1, 0}, {}, {0, 0, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        target = c.foeAt.y < 0 ? nullptr : foe;
        foe->CacheTransform()->SetPosition(c.foeAt);
        // AddPoints adds to what is there, so the route of the case before has to be cleared
        // first.
        ship->Engine()->Path().Reset();
        ship->Engine()->Path().AddPoints(c.path);
        PointHint* ring = Hint<PointHint>(ship);
        ring->SetDistance(50);
        engine::Engine::Step(0.02f);
        EXPECT_TRUE(test::Near(ring->cacheTrans->position(), c.expected));
        // Each case makes its own ring; the old one is given up so that they do not pile up under
        // the ship.
        engine::Object::Destroy(ring->gameObject());
    }
}

class FreeHintTest : public HintsTest {
protected:
    void SetUp() override {
        HintsTest::SetUp();
        GameObject* cam = GameObject::Create("ui camera");
        // The interface test casts its ray from this camera; with none set, no hold counts as over
        // the interface.
        ui::UICamera::SetCurrentCamera(cam->AddComponent<engine::Camera>());
        uiWidget = GameObject::Create("widget");
        uiWidget->SetLayer(5);
        uiWidget->transform()->SetPosition({0, 0, 50});
        // Wide enough to lie under the pointer positions used near the centre. Tests switch the
        // widget on or off instead of moving the pointer away from it.
        uiWidget->AddComponent<engine::BoxCollider>()->size = {1000, 1000, 1};
        ship = Ship({0, 0, 0});
        free = Hint<FreeHint>(ship);
        // Starts at y -2, while picked points have y 0, so a hint that was moved can be told from
        // one that was left alone.
        free->cacheTrans->SetPosition({0, -2, 0});
        free->SetDistance(100);
    }
    // One frame with the button down. A second call without Release continues the same press,
    // which is how the tests drag from the battle onto a widget.
    void Hold(bool overUI, Vector3 at) {
        uiWidget->SetActive(overUI);
        engine::Input::SetMousePosition(at);
        engine::Input::SetMouseButton(0, true);
        engine::Engine::Step(0.02f);
    }
    // Runs a frame with the button up, so that the next Hold counts as a new press.
    void Release() {
        engine::Input::SetMouseButton(0, false);
        engine::Engine::Step(0.02f);
    }
    Vector3 Center() const {
        return {static_cast<float>(engine::Screen::width()) / 2, static_cast<float>(engine::Screen::height()) / 2, 0};
    }
    GameObject* uiWidget = nullptr;
    Core* ship = nullptr;
    FreeHint* free = nullptr;
};

TEST_F(FreeHintTest, AHoldOffTheUiIsAcceptedAndFollowsOverWidgets) {
    free->SetActionBase(false);
    free->SetScale(8);
    // With the action base off the hint has no size until a hold is accepted, although a scale of
    // 8 is already set.
    EXPECT_FLOAT_EQ(free->cacheTrans->localScale().x, 0);
    Hold(false, Center() + Vector3{30, 40, 0});
    const Vector3 first = Selection::PickGameRangePoint(Center() + Vector3{30, 40, 0});
    EXPECT_TRUE(test::Near(free->cacheTrans->position(), first));
    EXPECT_FLOAT_EQ(free->cacheTrans->localScale().x, 0); // the scale shows from the next frame
    // The same press, now over the widget. Whether a hold is accepted is settled when it starts,
    // so the hint keeps following.
    Hold(true, Center() + Vector3{0, 10, 0});
    EXPECT_FLOAT_EQ(free->cacheTrans->localScale().x, 8);
    EXPECT_TRUE(test::Near(free->cacheTrans->position(), Selection::PickGameRangePoint(Center() + Vector3{0, 10, 0})));

    Release();
    Vector3 kept;
    // The point outlives the release, so it can still be read after the finger is up.
    EXPECT_TRUE(free->GetPointerValide(kept));
    free->ResetPointer();
    EXPECT_FALSE(free->GetPointerValide(kept));
}

TEST_F(FreeHintTest, AWidgetFarAlongTheRayStillCountsAsTheUi) {
    // A hundred times farther than in the set-up: a ray with a short reach would miss the widget
    // and take the hold for one on the battle.
    uiWidget->transform()->SetPosition({0, 0, 5000});
    free->SetScale(8);
    Hold(true, Center());
    Vector3 kept;
    EXPECT_FALSE(free->GetPointerValide(kept));
}

TEST_F(FreeHintTest, AFarPointIsClampedToTheDistance) {
    free->SetScale(1);
    // Ten times the centre puts the picked point four and a half screen widths and heights from
    // the middle, far past the distance of 100.
    Hold(false, Center() * 10.0f);
    // The ship stands at the origin, so the length of the position is the distance from the ship.
    EXPECT_NEAR(free->cacheTrans->position().magnitude(), 100.0f, 1e-2f);
    free->SetDistance(50); // a new distance drops the accepted point
    Vector3 p;
    EXPECT_FALSE(free->GetPointerValide(p));
}

TEST_F(FreeHintTest, AHoldStartingOverTheUi) {
    struct Case {
        bool actionBase;
        float scale;
        Vector3 at;
    };
    // A hold that starts on the interface is not accepted in either case. With the action base off
    // the hint stays unseen where it was; with it on, it shows at scale 6 and waits straight ahead
    // at the full distance, (0, 0, 100).
    for (const Case c : {Case{false, 0, {0, -2, 0}}, Case{true, 6, {0, 0, 100}}}) {
        SCOPED_TRACE(c.actionBase);
        free->cacheTrans->SetPosition({0, -2, 0});
        free->SetActionBase(c.actionBase);
        free->SetScale(6);
        Hold(true, Center());
        // A second frame, because a new scale shows one frame late.
        Hold(true, Center());
        EXPECT_FLOAT_EQ(free->cacheTrans->localScale().x, c.scale);
        EXPECT_TRUE(test::Near(free->cacheTrans->position(), c.at));
        Vector3 p;
        EXPECT_FALSE(free->GetPointerValide(p));
        // Ends the press; otherwise the next case would go on with this one instead of starting
        // over the interface.
        Release();
    }
}

TEST_F(FreeHintTest, InGuideModeOnlyTheSkillsColliderCountsAsUi) {
    const int guide = test::BattleLayers::guild;
    GameObject* button = GameObject::Create("guide_button");
    button->SetLayer(guide);
    // In front of the plain widget at 50, so the ray meets both. In the second case the widget
    // alone would make it an interface hold, yet the guide layer decides.
    button->transform()->SetPosition({0, 0, 40});
    engine::BoxCollider* box = button->AddComponent<engine::BoxCollider>();
    box->size = {1000, 1000, 1};
    free->SetActionBase(false);
    free->SetScale(4);
    struct Case {
        const char* colliderName;
        bool accepted;
    };
    // The collider counts when its name carries the skill's id, here 1234. For "other" the ray
    // does meet the guide layer but not the skill's collider, so the hold passes to the battle.
    for (const Case c : {Case{"skill_1234_btn", false}, Case{"other", true}}) {
        SCOPED_TRACE(c.colliderName);
        button->SetName(c.colliderName);
        free->SetGuide(true, 1234);
        // Drops a point accepted earlier, so that the result belongs to this case.
        free->ResetPointer();
        Hold(true, Center());
        Vector3 p;
        EXPECT_EQ(free->GetPointerValide(p), c.accepted);
        Release();
    }
}

// The re-cast keeps every hit: the skill's collider counts behind any number of others.
TEST_F(FreeHintTest, InGuideModeTheSkillsColliderCountsBehindManyHits) {
    const int guide = test::BattleLayers::guild;
    // Twenty thin panes at depths 10 to 29, all in front of the button at 45. A cast that kept
    // only the nearest hit or a few of them would miss the button and accept the hold.
    for (int i = 0; i < 20; ++i) {
        GameObject* pane = GameObject::Create("pane");
        pane->SetLayer(guide);
        pane->transform()->SetPosition({0, 0, 10.0f + static_cast<float>(i)});
        pane->AddComponent<engine::BoxCollider>()->size = {1000, 1000, 0.1f};
    }
    GameObject* button = GameObject::Create("skill_77_btn");
    button->SetLayer(guide);
    button->transform()->SetPosition({0, 0, 45});
    button->AddComponent<engine::BoxCollider>()->size = {1000, 1000, 0.1f};
    free->SetActionBase(false);
    free->SetScale(4);
    free->SetGuide(true, 77);
    Hold(true, Center());
    Vector3 p;
    EXPECT_FALSE(free->GetPointerValide(p)); // a UI hold
}

TEST_F(FreeHintTest, APlacedPointIsAcceptedUntilReset) {
    Vector3 p;
    EXPECT_FALSE(free->GetPointerValide(p));
    // Placed without a press or an engine step, and valid at once.
    free->SetPointerValide({5, 0, 6});
    EXPECT_TRUE(free->GetPointerValide(p));
    EXPECT_TRUE(test::Near(p, {5, 0, 6}));
    free->ResetPointer();
    EXPECT_FALSE(free->GetPointerValide(p));
}

// The first touch is the pointer as well as the mouse; without an interface camera nothing is
// over the interface.
TEST_F(FreeHintTest, ATouchHoldOrAHoldWithoutAnInterfaceCameraIsAccepted) {
    struct Case {
        const char* what;
        bool touch;
        bool camera;
    };
    // The order matters: the second case takes the camera away and nothing puts it back, so the
    // case that needs it comes first.
    for (const Case c : {Case{"touch off the interface", true, true}, Case{"no interface camera", false, false}}) {
        SCOPED_TRACE(c.what);
        if (!c.camera) {
            ui::UICamera::SetCurrentCamera(nullptr);
        }
        free->ResetPointer();
        free->SetScale(3);
        const Vector3 at = Center() + Vector3{20, 10, 0};
        if (c.touch) {
            // The widget is off, so the touch is off the interface with the camera present.
            uiWidget->SetActive(false);
            engine::Touch touch;
            touch.position = {at.x, at.y};
            engine::Input::SetTouches({touch});
            engine::Engine::Step(0.02f);
        } else {
            // The widget is on here, yet the hold is accepted, because without a camera no ray can
            // find it.
            Hold(true, at);
        }
        Vector3 p;
        EXPECT_TRUE(free->GetPointerValide(p));
        EXPECT_TRUE(test::Near(p, Selection::PickGameRangePoint(at)));
        // The touch has to be lifted as well: Release lets go of the mouse button only, and a
        // touch left in the input would still be a held pointer.
        engine::Input::SetTouches({});
        Release();
    }
}

// In guide mode a ray that meets no guide layer falls back to the plain interface test.
TEST_F(FreeHintTest, InGuideModeAPlainWidgetStillCountsAsUi) {
    free->SetActionBase(false);
    free->SetScale(4);
    free->SetGuide(true, 1234);
    // Only the plain widget on layer 5 is under the pointer, with nothing on the guide layer.
    Hold(true, Center());
    Vector3 p;
    EXPECT_FALSE(free->GetPointerValide(p));
    // The scale of an accepted hold would show from the second frame on, so 0 here confirms the
    // refusal.
    Hold(true, Center());
    EXPECT_FLOAT_EQ(free->cacheTrans->localScale().x, 0);
}

TEST_F(FreeHintTest, WithoutAHeldPointerNothingMoves) {
    free->SetActionBase(true);
    free->SetScale(3);
    // A place the hint would not choose by itself; the action base is on, so a hold would have
    // moved it.
    free->cacheTrans->SetPosition({7, -2, 7});
    engine::Engine::Step(0.02f);
    EXPECT_TRUE(test::Near(free->cacheTrans->position(), {7, -2, 7}));
}

class PointerHintTest : public HintsTest {
protected:
    void SetUp() override {
        HintsTest::SetUp();
        ship = Ship({0, 0, 0});
        foe = Ship({0, 0, 80});
        engine::TemplateNode line, mark;
        // The hint finds its two parts by these names. The checks below end the set-up if it did
        // not, as the tests follow both pointers freely.
        line.name = "line";
        mark.name = "biaoji";
        pointer = HintFactory::Create<PointerHint>(Prefab("pointer", nullptr, {line, mark}), ship->CacheTransform(),
                                                   ship, WeaponDir::Left);
        pointer->SetActive(true);
        ASSERT_TRUE(pointer->m_lineTrans);
        ASSERT_TRUE(pointer->m_biaojiTrans);
    }
    Core* ship = nullptr;
    Core* foe = nullptr;
    PointerHint* pointer = nullptr;
    // Owned here by a shared_ptr, the only owner, so a test can free the record by resetting it
    // and see what the hint does.
    std::shared_ptr<DeviceData> device = std::make_shared<DeviceData>(std::make_shared<SkillData>());
    // What the hook returns. While it is null the hint finds nothing to release from and shows no
    // line.
    GameObject* release = nullptr;
    int asks = 0;
    float askedCoolDown = -1.0f;
    bool validPoint = false;
    Vector3 point{};
    // Replaces the search for the release object: it counts each call and hands out what the test
    // has set. Reading the cool-down makes a stale device show up, since it follows the pointer it
    // was given.
    hook::Scoped<&DeviceController::GetReleaseObject> releaser{
        [this](DeviceController*, DeviceData* dc, ShipCore*&, Vector3& at, bool& valid, std::int32_t&) {
            ++asks;
            askedCoolDown = dc != nullptr ? dc->coolDown() : -1.0f; // reads the record, as the controller does
            valid = validPoint;
            at = point;
            return release;
        }};
};

TEST_F(PointerHintTest, WithoutACheckTimeItReChecksEveryQuarterSecond) {
    target = foe;
    // Needed for the quarter-second rhythm: without a release object the hint would ask in each
    // frame.
    release = ship->gameObject();
    pointer->SetDevice(device.get());
    // Taken after SetDevice, so the test does not depend on whether that call asks at once.
    const int first = asks;
    engine::Engine::Step(0.2f);
    EXPECT_EQ(asks, first);
    // 0.2 s and 0.1 s make 0.3 s, past the quarter second, so exactly one more question is asked.
    engine::Engine::Step(0.1f);
    EXPECT_EQ(asks, first + 1);
}

// The check time is the wait before the first re-check too, and that wait runs down also while
// no device is set.
TEST_F(PointerHintTest, TheFirstReCheckWaitsTheCheckTimeWhichRunsWithoutADevice) {
    target = foe;
    release = ship->gameObject();
    pointer->SetCheckTime(0.25f);
    pointer->SetDevice(device.get());
    EXPECT_EQ(asks, 0) << "not before the check time";
    pointer->SetDevice(nullptr);
    // Starts the wait anew. Three steps of 0.1 s outlast its 0.25 s although no device is set.
    pointer->SetCheckTime(0.25f);
    for (int i = 0; i < 3; ++i) {
        engine::Engine::Step(0.1f);
    }
    // The wait is already over, so the question is asked inside this call, before another frame
    // runs.
    pointer->SetDevice(device.get());
    EXPECT_EQ(asks, 1) << "the wait ran down meanwhile";
}

TEST_F(PointerHintTest, NoReleaseObjectGivesAZeroLineAndAsksEveryFrame) {
    target = foe;
    pointer->SetCheckTime(0.25f);
    pointer->SetDevice(device.get());
    // Gets past the first wait of 0.25 s. From here on a failed search is not followed by a new
    // wait.
    engine::Engine::Step(0.3f);
    const int before = asks;
    engine::Engine::Step(0.02f);
    engine::Engine::Step(0.02f);
    // Two frames of 0.02 s, two questions: a release object that turns up is noticed in the next
    // frame.
    EXPECT_EQ(asks, before + 2);
    EXPECT_EQ(pointer->m_lineTrans->localScale(), Vector3::zero());
    EXPECT_FALSE(pointer->m_biaojiTrans->gameObject()->activeSelf());
}

// A shown line goes again, zero long and without marker, when a re-check finds no release object
// or when its target is gone between re-checks.
TEST_F(PointerHintTest, AShownLineHidesWhenItsReleaseOrTargetGoes) {
    for (const bool targetGoes : {false, true}) {
        SCOPED_TRACE(targetGoes ? "target gone" : "no release object");
        // A new target for each pass, because the second pass destroys its own.
        Core* aimed = Ship({0, 0, 60});
        target = aimed;
        release = ship->gameObject();
        pointer->SetCheckTime(0.25f);
        pointer->SetDevice(device.get());
        engine::Engine::Step(0.3f);
        // The line must be seen first; otherwise its hiding below would prove nothing.
        ASSERT_GT(pointer->m_lineTrans->localScale().x, 0.0f);
        ASSERT_TRUE(pointer->m_biaojiTrans->gameObject()->activeSelf());
        if (targetGoes) {
            target = nullptr;
            engine::Object::Destroy(aimed->gameObject()); // gone at the end of this frame
            engine::Engine::Step(0.01f);
            // Both steps together take 0.06 s, less than the check time of 0.25, so the line has
            // to go by the frame's own test of the target and not by a re-check.
            engine::Engine::Step(0.05f); // well before the next re-check
        } else {
            release = nullptr;
            // Long enough for a re-check, the moment at which the lost release object is noticed.
            engine::Engine::Step(0.3f);
        }
        EXPECT_EQ(pointer->m_lineTrans->localScale(), Vector3::zero());
        EXPECT_FALSE(pointer->m_biaojiTrans->gameObject()->activeSelf());
        // Clears the pointer, so that the next pass begins from a set device and not from a line
        // already shown.
        pointer->SetDevice(nullptr);
    }
}

// The ship's record may drop the device the pointer aims for while it shows: the pointer stops
// where it was and never hands the freed record on.
TEST_F(PointerHintTest, ADeviceFreedWhileShownStopsTheRechecks) {
    target = foe;
    release = ship->gameObject();
    device->Skill()->coolDown = 4.0f;
    pointer->SetCheckTime(0.25f);
    pointer->SetDevice(device.get());
    engine::Engine::Step(0.3f);
    const int asked = asks;
    ASSERT_GT(asked, 0);
    // Shows that the question reached the live record before it is freed.
    EXPECT_EQ(askedCoolDown, 4.0f);
    // Frees the record at once, as this was its only owner. The hint's weak reference then yields
    // nothing, while a raw pointer would dangle.
    device.reset();
    // Each step is longer than the check time, so a hint that still asked would have done so four
    // times.
    for (int i = 0; i < 4; ++i) {
        engine::Engine::Step(0.3f);
    }
    EXPECT_EQ(asks, asked);
}

TEST_F(PointerHintTest, LengthOnlyAtRechecksDirectionEveryFrame) {
    target = foe;
    release = ship->gameObject();
    pointer->SetCheckTime(0.25f);
    pointer->SetDevice(device.get());
    engine::Engine::Step(0.3f); // first re-check
    // The line runs to the target's centre, 80 away, and half its radius beyond.
    const float length = 80 + foe->MaxRadius() * 0.5f;
    EXPECT_NEAR(pointer->m_lineTrans->localScale().x, length, 1e-3f);
    EXPECT_TRUE(pointer->m_biaojiTrans->gameObject()->activeSelf());
    const int asked = asks;

    foe->CacheTransform()->SetPosition({80, 0, 0});
    // Too short for a re-check, as the unchanged count shows, but the marker and the line's
    // direction already follow the target.
    engine::Engine::Step(0.05f);
    EXPECT_EQ(asks, asked);
    EXPECT_NEAR(pointer->m_lineTrans->localScale().x, length, 1e-3f); // not yet
    EXPECT_TRUE(test::Near(pointer->m_biaojiTrans->position(), {80, 0, 0}));
    EXPECT_TRUE(test::Near(pointer->m_lineTrans->forward(), {1, 0, 0}, 1e-2f));

    pointer->SetDevice(nullptr); // frozen
    foe->CacheTransform()->SetPosition({0, 0, -80});
    // Twice the check time and still no movement: without a device the hint updates neither marker
    // nor line.
    engine::Engine::Step(0.5f);
    EXPECT_TRUE(test::Near(pointer->m_biaojiTrans->position(), {80, 0, 0}));
}

// A valid point wins over the target: the line reaches 20 past it and the marker stands on it at
// the hint's own height.
TEST_F(PointerHintTest, AValidPointTakesTheLineTwentyPastIt) {
    // The target stays set on purpose, so the test shows that the point is preferred to it.
    target = foe;
    release = ship->gameObject();
    validPoint = true;
    point = {30, 0, 40};
    // Lifts the hint, so that the marker's height can be seen to come from the hint and not from
    // the point, whose y is 0.
    pointer->cacheTrans->SetLocalPosition({0, 2, 0});
    pointer->SetCheckTime(0.25f);
    pointer->SetDevice(device.get());
    engine::Engine::Step(0.3f);
    // (30, 0, 40) is 50 from the ship, and the 20 beyond it makes 70.
    EXPECT_NEAR(pointer->m_lineTrans->localScale().x, 50 + 20, 1e-3f);
    EXPECT_TRUE(pointer->m_biaojiTrans->gameObject()->activeSelf());
    EXPECT_TRUE(test::Near(pointer->m_biaojiTrans->position(), {30, 2, 40}));
    EXPECT_TRUE(test::Near(pointer->m_lineTrans->forward(), Vector3{30, 0, 40}.normalized(), 1e-2f));

    // A device set between re-checks drops that point: the marker goes back to the target.
    validPoint = false;
    // No re-check falls into this frame, so the hint still holds the old point when the device is
    // set again.
    engine::Engine::Step(0.05f);
    pointer->SetDevice(device.get());
    // Checked without another step: SetDevice itself puts the marker back.
    EXPECT_TRUE(test::Near(pointer->m_biaojiTrans->position(), foe->CacheTransform()->position()));
}

TEST_F(HintsTest, WeaponRingGrowsAndFlashesThenRestoresItsAlpha) {
    engine::Material* m = NewMaterial();
    m->SetColor("_Color", {0.1f, 0.2f, 0.3f, 0.6f});
    Core* ship = Ship();
    hook::Scoped<&DeviceController::GetCommonMaxWeaponRange> range{[](DeviceController*) { return 100.0f; }};
    WeaponHint* ring = Hint<WeaponHint>(ship, WeaponDir::Forward, m);
    // The ring remembers the material's own alpha when it is made, as this is what the flash has
    // to return to.
    EXPECT_FLOAT_EQ(ring->m_animationAlpha, 0.6f);
    engine::Engine::Step(0.1f);
    // The ring grows towards the diameter, 200 for a range of 100. One frame of 0.1 s covers half
    // of the way from 1: 1 + 199 * 0.5 = 100.5.
    EXPECT_NEAR(ring->cacheTrans->localScale().x, 1 + (200 - 1) * 0.5f, 1e-3f);

    ring->SetAnimation();
    const int id = engine::Shader::PropertyToID("_Color");
    engine::MaterialPropertyBlock block;
    std::vector<float> alphas;
    for (int i = 0; i < 3; ++i) {
        engine::Engine::Step(0.1f);
        ring->GetComponent<engine::Renderer>()->GetPropertyBlock(block);
        alphas.push_back(block.GetColor(id).a);
    }
    // The flash starts from 0 and adds 0.05 in each frame, so the third frame has 0.15.
    EXPECT_NEAR(alphas[0], 0.05f, 1e-4f);
    EXPECT_NEAR(alphas[2], 0.15f, 1e-4f);
    // With the three frames above this makes 1.1 s, past the one second that a flash lasts, so the
    // stored 0.6 must be back.
    for (int i = 0; i < 8; ++i) {
        engine::Engine::Step(0.1f);
    }
    ring->GetComponent<engine::Renderer>()->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetColor(id).a, 0.6f);
    // The flash changes alpha alone; the other channels keep the material's values.
    EXPECT_FLOAT_EQ(block.GetColor(id).r, 0.1f);
}

TEST_F(HintsTest, WeaponRingFlashKeepsTheRenderersOtherValues) {
    Core* ship = Ship();
    WeaponHint* ring = Hint<WeaponHint>(ship, WeaponDir::Forward, NewMaterial());
    engine::Renderer* r = ring->GetComponent<engine::Renderer>();
    const int glow = engine::Shader::PropertyToID("_Glow");
    engine::MaterialPropertyBlock block;
    block.SetFloat(glow, 0.7f);
    // A value that someone else put on the renderer. SetPropertyBlock replaces the whole block, so
    // the flash must read the present block before it writes its colour.
    r->SetPropertyBlock(block);
    ring->SetAnimation();
    engine::Engine::Step(0.1f);
    engine::MaterialPropertyBlock read;
    r->GetPropertyBlock(read);
    EXPECT_FLOAT_EQ(read.GetFloat(glow), 0.7f);
}

// The flash lasts one second from its last start, its phase going on across restarts on a
// triangle wave: 0.05 a frame up to 1, then down again.
TEST_F(HintsTest, WeaponRingFlashLastsASecondOnATriangleWave) {
    engine::Material* m = NewMaterial();
    m->SetColor("_Color", {0.1f, 0.2f, 0.3f, 0.6f});
    Core* ship = Ship();
    hook::Scoped<&DeviceController::GetCommonMaxWeaponRange> range{[](DeviceController*) { return 100.0f; }};
    WeaponHint* ring = Hint<WeaponHint>(ship, WeaponDir::Forward, m);
    const int id = engine::Shader::PropertyToID("_Color");
    engine::MaterialPropertyBlock block;
    // Fetches the block anew on each call, so it gives the alpha of the latest frame.
    auto alpha = [&] {
        ring->GetComponent<engine::Renderer>()->GetPropertyBlock(block);
        return block.GetColor(id).a;
    };
    ring->SetAnimation();
    for (int i = 0; i < 7; ++i) {
        engine::Engine::Step(0.1f);
    }
    // Seven frames of 0.05 each.
    EXPECT_NEAR(alpha(), 0.35f, 1e-4f) << "still flashing after 0.7 s";
    for (int i = 0; i < 18; ++i) {
        // Eighteen more frames take 1.8 s, so the flash lives on only because each one renews its
        // second.
        ring->SetAnimation(); // kept going: the phase runs on
        engine::Engine::Step(0.1f);
    }
    // 25 * 0.05 = 1.25, and past 1 the wave comes down again: 2 - 1.25 = 0.75. A phase reset by
    // each restart would stand at 0.05.
    EXPECT_NEAR(alpha(), 0.75f, 1e-3f) << "25 frames: past the top, on the way down";
}

TEST_F(HintsTest, SectorAngleIsWrittenUnwrapped) {
    engine::TemplateNode node;
    node.name = "sector";
    // The hint passes its angle to two places, the sector component and the renderer's property
    // block, so the template needs both components.
    node.components.push_back(engine::MakeComponent<Sector>());
    node.components.push_back(engine::MakeComponent<engine::MeshRenderer>());
    engine::MakeClonable(node);
    GameObject* prefab = engine::Object::Instantiate(engine::Template(node));
    Core* ship = Ship();
    SectorHint* sector = HintFactory::Create<SectorHint>(prefab, ship->CacheTransform(), ship, WeaponDir::Left);
    // More than a full turn, to show that the value is passed on as it is and not brought down to
    // 40.
    sector->SetAngle(400);
    EXPECT_FLOAT_EQ(sector->GetComponent<Sector>()->angle, 400);
    engine::MaterialPropertyBlock block;
    sector->GetComponent<engine::Renderer>()->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat(engine::Shader::PropertyToID("_SectorAngle")), 400);
}

} // namespace
} // namespace vor
