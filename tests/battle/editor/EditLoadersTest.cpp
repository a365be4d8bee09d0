// The bench's stand-ins for the effect resources, and its camera.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/editor/EditSkillCamera.h"
#include "battle/editor/EditSkillLoader.h"
#include "battle/editor/EditSkillManager.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/rendering/Renderer.h"

namespace vor::SkillEditor {
namespace {

using engine::GameObject;
using engine::Vector3;

// A clonable effect object, switched off as the bench keeps its originals.
GameObject* Effect(std::string name, std::vector<engine::ComponentFactory> parts = {}) {
    // The name is moved into the node, so from here on it has to be read from there. The object is
    // renamed after instantiation because the loaders compare whole names and a clone suffix would
    // defeat them.
    engine::TemplateNode node;
    node.name = std::move(name);
    node.components = std::move(parts);
    engine::MakeClonable(node);
    GameObject* go = engine::Object::Instantiate(engine::Template(node));
    go->SetName(node.name);
    go->SetActive(false);
    return go;
}

// The bench here is just a holder of effect objects. Its object is switched off before the
// component is added, so enabling, which would build ships, does not happen.
class EditLoadersTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        GameObject* go = GameObject::Create("Bench");
        go->SetActive(false); // no ships: only the effect objects matter here
        bench = go->AddComponent<EditSkillManager>();
        // The muzzle's carries a mark the trail's of the same name lacks.
        bench->MuzzleEffect = Effect("Flash", {[](GameObject& g) { g.AddComponent<engine::TrailRenderer>(); }});
        bench->HitEffect = Effect("Spark");
        bench->DestoryEffect = Effect("Bang");
        bench->AirExplosion = Effect("AirBang");
        bench->BulletEffect = Effect("Slug");
        bench->HaloEffect = Effect("Ring");
        bench->TrailEffect = Effect("Flash"); // same name as the muzzle's: the muzzle's comes first
    }
    void TearDown() override { engine::Engine::Reset(); }

    // The effect a copy came from: its object's name, "(Clone)" dropped.
    static std::string Source(const GameObject* copy) {
        std::string name = copy->name();
        // Without the suffix find gives npos, and substr then returns the whole name.
        return name.substr(0, name.find("(Clone)"));
    }

    EditSkillManager* bench = nullptr;
};

TEST_F(EditLoadersTest, SkillLoaderHandsOutCopiesByExactName) {
    EditSkillLoader loader(bench);
    struct Case {
        const char* name;
        const char* source; // none: no copy
    };
    const Case cases[] = {
        {"Flash", "Flash"}, {"Spark", "Spark"}, {"Bang", "Bang"},  {"AirBang", "Bang"}, // the destroy effect
        {"Slug", "Slug"},   {"Ring", "Ring"},   {"slug", nullptr}, {"Unknown", nullptr}, {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* copy = loader.LoadObject(c.name);
        if (c.source == nullptr) {
            EXPECT_EQ(copy, nullptr);
            continue;
        }
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(Source(copy), c.source);
        // The originals are switched off, so a plain clone would be too. The loader has to switch
        // its copy on.
        EXPECT_TRUE(copy->activeSelf());
    }
    GameObject* flash = loader.LoadObject("Flash");
    ASSERT_NE(flash, nullptr);
    EXPECT_NE(flash->GetComponent<engine::TrailRenderer>(), nullptr) << "the muzzle's comes before the trail's";
    // The placing forms of the base go through the same lookup.
    GameObject* placed = loader.LoadObject("Slug", Vector3{1, 2, 3}, Vector3{0, 0, 1});
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform()->position(), (Vector3{1, 2, 3}));

    // A loader without a bench has nothing to search and must answer with null instead of reading
    // through the pointer.
    EditSkillLoader orphan(nullptr);
    EXPECT_EQ(orphan.LoadObject("Slug"), nullptr);
}

TEST_F(EditLoadersTest, UnloadDestroysAfterTheDuration) {
    EditSkillLoader skills(bench);
    // Both loaders copy the same original, so the two ways of unloading can be compared side by
    // side.
    EditBuffLoader buffs({bench->HitEffect});
    GameObject* a = skills.LoadObject("Spark");
    GameObject* b = buffs.LoadObject("Spark", {}, Vector3{0, 0, 1});
    // The raw pointers dangle once the objects are gone. The references turn false instead, so
    // they are what the checks below use.
    const engine::Ref<GameObject> ra = a, rb = b;
    skills.UnloadObject("Spark", a, 0.5f);
    buffs.UnLoadObject("Spark", b, 0.5f);
    // At 0.25 s both copies are still within their 0.5 s. The next step brings the total to 0.55
    // s, and the short one after it leaves a frame for the destruction to be carried out.
    engine::Engine::Step(0.25f);
    EXPECT_TRUE(ra);
    EXPECT_TRUE(rb);
    engine::Engine::Step(0.3f);
    engine::Engine::Step(0.01f);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    skills.UnloadObject("Spark", nullptr, 1.0f); // nothing to do
}

TEST_F(EditLoadersTest, BuffLoaderPlacesTheFirstListedMatch) {
    GameObject* burn = Effect("Burn");
    GameObject* power = Effect("Power");
    // The first entry has another name and must be passed over, which a loader that simply took
    // the head of the list would get wrong.
    EditBuffLoader loader({power, burn, Effect("Burn")});
    GameObject* copy = loader.LoadObject("Burn", {5, 0, -5}, {1, 0, 0});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Source(copy), "Burn");
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->transform()->position(), (Vector3{5, 0, -5}));
    // The third argument is a direction to face and not a set of angles: {1, 0, 0} must turn the
    // copy's forward axis to +x.
    const Vector3 fwd = copy->transform()->forward();
    EXPECT_NEAR(fwd.x, 1.0f, 1e-5f);
    EXPECT_NEAR(fwd.z, 0.0f, 1e-5f);
    EXPECT_EQ(loader.LoadObject("Freeze", {}, {0, 0, 1}), nullptr);
    EXPECT_EQ(EditBuffLoader({}).LoadObject("Burn", {}, {0, 0, 1}), nullptr);
}

TEST_F(EditLoadersTest, DurationSumsTrailParticlesAndTheFirstAnimatorsClips) {
    EditSkillLoader loader(bench);
    EXPECT_EQ(loader.GetObjectDuration(nullptr), 0.0f);

    GameObject* root = GameObject::Create("Effect");
    EXPECT_EQ(loader.GetObjectDuration(root), 0.0f);
    GameObject* trailGo = GameObject::Create("Trail", root->transform());
    trailGo->AddComponent<engine::TrailRenderer>()->time = 0.5f;
    // Only the first trail found counts. Adding this one would push the result up by 9 seconds.
    GameObject::Create("Second", root->transform())->AddComponent<engine::TrailRenderer>()->time = 9.0f;
    GameObject* sparks = GameObject::Create("Sparks", root->transform());
    sparks->AddComponent<engine::ParticleSystem>()->main().duration = 1.25f;
    sparks->SetActive(false); // inactive children count
    // This animator comes before the one with clips but has no controller. It must neither end the
    // search nor be dereferenced.
    GameObject* plain = GameObject::Create("NoController", root->transform());
    plain->AddComponent<engine::Animator>();

    // Adopt takes the unique_ptr and gives back a plain pointer, so the clips and controllers
    // belong to the engine and need no delete here.
    auto* fire = engine::Object::Adopt(std::make_unique<engine::AnimationClip>("Fire"));
    fire->length = 2.0f;
    auto* fade = engine::Object::Adopt(std::make_unique<engine::AnimationClip>("Fade"));
    fade->length = 0.75f;
    auto* controller = engine::Object::Adopt(std::make_unique<engine::RuntimeAnimatorController>("Effect"));
    controller->animationClips = {fire, fade};
    GameObject::Create("Animated", root->transform())
        ->AddComponent<engine::Animator>()
        ->SetRuntimeAnimatorController(controller);
    // A second animator with a controller: if its clip were counted too, the sum would be 2
    // seconds longer.
    auto* other = engine::Object::Adopt(std::make_unique<engine::RuntimeAnimatorController>("Later"));
    other->animationClips = {fire};
    GameObject::Create("Later", root->transform())
        ->AddComponent<engine::Animator>()
        ->SetRuntimeAnimatorController(other);

    // Trail 0.5, particles 1.25 and the two clips 2.0 and 0.75 make 4.5 seconds. The parts are
    // added up, not compared for the longest.
    EXPECT_FLOAT_EQ(loader.GetObjectDuration(root), 0.5f + 1.25f + 2.0f + 0.75f);
}

TEST(EditSkillCameraTest, WheelMovesTheCameraWithinItsRange) {
    engine::Engine::Reset();
    EditSkillCamera* camera = GameObject::Create("Camera")->AddComponent<EditSkillCamera>();
    // The rows build on one another, since the camera keeps its amount. 0.5 x 1200 x 0.1 adds 60;
    // ten frames of 120 stop at the upper limit 200; -0.25 takes off 30, giving 170; ten frames of
    // -120 stop at -100. The last row adds 0.12, and -99.88 cut to a whole number is -99.
    // Reordering the rows changes the expected values.
    struct Case {
        float wheel;
        int frames;
        int amount;
    };
    // 1200 units a second per wheel unit, at 0.1 s frames.
    const Case cases[] = {
        {0.0f, 1, 0}, {0.5f, 1, 60}, {1.0f, 10, 200}, {-0.25f, 1, 170}, {-1.0f, 10, -100}, {0.001f, 1, -99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        for (int i = 0; i < c.frames; ++i) {
            // The wheel value is set again before each step so that every frame of a case sees it.
            engine::Input::SetMouseScroll(c.wheel);
            engine::Engine::Step(0.1f);
        }
        EXPECT_EQ(camera->m_amount, c.amount);
        // The amount shifts only the height, around 250. With the limits -100 and 200 the camera
        // stays between 150 and 450.
        EXPECT_EQ(camera->transform()->localPosition(), (Vector3{0, 250.0f + c.amount, -10}));
    }
    engine::Engine::Reset();
}

} // namespace
} // namespace vor::SkillEditor
