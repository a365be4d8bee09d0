/*
 * Checks the components that write colours, alphas, textures and a mask offset to renderers,
 * reading the results back from property blocks, gradients, particle systems and materials. Most
 * tests build an object with a renderer and a component, change a value, step the engine and
 * compare. The order of building matters: the fade gathers its renderers and their first alphas as
 * it is added, so children and materials come first. Values a component needs when it wakes are
 * given through a template or while its object is switched off. Write counts show that an
 * unchanged value is not written again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/view/MaterialAlpha.h"
#include "battle/view/MaterialColor.h"
#include "battle/view/MaterialPropertySetter.h"
#include "battle/view/ShaderPropertyCom.h"
#include "platform/engine/rendering/Shader.h"
#include "tests/battle/view/LookTestSupport.h"

namespace vor {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector4;
using namespace Logic::Fight;

class MaterialDriversTest : public test::LookTest {
protected:
    static int Id(const char* name) { return engine::Shader::PropertyToID(name); }
    // Returns a copy of the renderer's overrides. A change to it has no effect until it is handed
    // back with SetPropertyBlock.
    static engine::MaterialPropertyBlock Block(const engine::Renderer* r) {
        engine::MaterialPropertyBlock b;
        r->GetPropertyBlock(b);
        return b;
    }
    // The object is placed under its parent before the component is added, so a component put on
    // the parent later finds it among the children.
    template <class R> R* Child(GameObject* parent, const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform());
        return go->AddComponent<R>();
    }
};

// The alpha is left at its starting value, and not even the first frame writes. An object that is
// not fading thus keeps its material's colour without an override.
TEST_F(MaterialDriversTest, AlphaAtOneNeverWrites) {
    GameObject* root = GameObject::Create("fx");
    auto* mesh = Child<engine::MeshRenderer>(root, "mesh");
    mesh->SetSharedMaterial(NewMaterial());
    root->AddComponent<MaterialAlpha>();
    for (int i = 0; i < 3; ++i) {
        engine::Engine::Step(0.02f);
    }
    EXPECT_EQ(mesh->propertyBlockWrites(), 0);
}

TEST_F(MaterialDriversTest, AlphaOnMeshesTakesRgbFromTheBlock) {
    engine::Material* m = NewMaterial();
    // The grey is there to be ignored: the fade reads only the alpha from the material, while red,
    // green and blue come from the block.
    m->SetColor("_Color", {0.5f, 0.5f, 0.5f, 0.8f});
    GameObject* root = GameObject::Create("fx");
    auto* mesh = Child<engine::MeshRenderer>(root, "mesh");
    mesh->SetSharedMaterial(m);
    auto* bare = Child<engine::MeshRenderer>(root, "no material"); // skipped
    auto* fade = root->AddComponent<MaterialAlpha>();
    ASSERT_EQ(fade->renderer_data_list.size(), 1u);
    EXPECT_EQ(fade->origin_alpha, (std::vector<float>{0.8f}));
    EXPECT_EQ(bare->propertyBlockWrites(), 0);

    fade->Alpha = 0.5f;
    engine::Engine::Step(0.02f);
    // The block held no colour yet, so its red, green and blue are 0. Without IsScaling the alpha
    // is written as given, 0.5, and not as 0.8 * 0.5 = 0.4.
    EXPECT_EQ(Block(mesh).GetColor(Id("_Color")), Color(0, 0, 0, 0.5f));
    EXPECT_EQ(mesh->propertyBlockWrites(), 1);
    engine::Engine::Step(0.02f);
    EXPECT_EQ(mesh->propertyBlockWrites(), 1); // unchanged alpha: no write
}

// Each renderer owns the run of initial alphas gathered after those before it; a switched-off
// child and a particle renderer without a system are left out.
TEST_F(MaterialDriversTest, AlphaRunsFollowTheRenderersInOrder) {
    GameObject* root = GameObject::Create("fx");
    engine::Material* first = NewMaterial();
    first->SetColor("_Color", {1, 1, 1, 0.8f});
    Child<engine::MeshRenderer>(root, "first")->SetSharedMaterial(first);
    auto* off = Child<engine::MeshRenderer>(root, "off");
    off->SetSharedMaterial(first);
    // Switched off before the fade is added, since that is when the renderers are gathered. It
    // shares the first material, so if it were counted a second 0.8 would appear in the list.
    off->gameObject()->SetActive(false);
    GameObject* sparks = GameObject::Create("sparks");
    sparks->transform()->SetParent(root->transform());
    auto* ps = sparks->AddComponent<engine::ParticleSystem>();
    // Each of the three sources has a different alpha, so a run that started at the wrong place
    // would give a wrong product.
    ps->main().startColor = {1, 1, 1, 0.6f};
    sparks->AddComponent<engine::ParticleSystemRenderer>();
    engine::Material* last = NewMaterial();
    last->SetColor("_Color", {1, 1, 1, 0.4f});
    auto* lastMesh = Child<engine::MeshRenderer>(root, "last");
    lastMesh->SetSharedMaterial(last);
    auto* fade = root->AddComponent<MaterialAlpha>();
    // With scaling, the result is the initial alpha times Alpha: 0.6 * 0.5 = 0.3 for the particles
    // and 0.4 * 0.5 = 0.2 for the last mesh.
    fade->IsScaling = true;
    EXPECT_EQ(fade->origin_alpha, (std::vector<float>{0.8f, 0.6f, 0.4f}));
    fade->Alpha = 0.5f;
    engine::Engine::Step(0.02f);
    EXPECT_FLOAT_EQ(ps->main().startColor.a, 0.3f);
    EXPECT_FLOAT_EQ(Block(lastMesh).GetColor(Id("_Color")).a, 0.2f);
    EXPECT_EQ(off->propertyBlockWrites(), 0);
}

// The red, green and blue come from what the renderer's block already holds, and the block's
// other values stay.
TEST_F(MaterialDriversTest, AlphaKeepsWhatTheBlockHeld) {
    GameObject* root = GameObject::Create("fx");
    auto* mesh = Child<engine::MeshRenderer>(root, "mesh");
    mesh->SetSharedMaterial(NewMaterial());
    engine::MaterialPropertyBlock held;
    held.SetColor(Id("_Color"), {0.1f, 0.2f, 0.3f, 1});
    held.SetFloat(Id("_Other"), 7);
    // The overrides are in place before the fade writes, so the write has to start from the
    // present block. Starting from an empty one would lose both the colour and "_Other".
    mesh->SetPropertyBlock(held);
    auto* fade = root->AddComponent<MaterialAlpha>();
    fade->Alpha = 0.5f;
    engine::Engine::Step(0.02f);
    EXPECT_EQ(Block(mesh).GetColor(Id("_Color")), Color(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(Block(mesh).GetFloat(Id("_Other")), 7);
}

TEST_F(MaterialDriversTest, ScalingAlphaOfAMissingPropertyGoesNegative) {
    engine::Material* m = NewMaterial();
    m->SetColor("_Color", {1, 1, 1, 0.8f});
    // The template sets ColorNames before the component wakes. Names set after AddComponent would
    // come too late for the gathering of the initial alphas.
    engine::TemplateNode node;
    node.name = "fx";
    node.components.push_back(
        engine::MakeComponent<engine::MeshRenderer>([m](engine::MeshRenderer& r) { r.SetSharedMaterial(m); }));
    node.components.push_back(engine::MakeComponent<MaterialAlpha>([](MaterialAlpha& a) {
        a.ColorNames = {"_Color", "_TintColor"};
        a.IsScaling = true;
    }));
    GameObject* go = engine::Object::Instantiate(engine::Template(node));
    auto* fade = go->GetComponent<MaterialAlpha>();
    // The material has no "_TintColor", and its place in the list is held by -1, so the places of
    // the other alphas do not shift.
    EXPECT_EQ(fade->origin_alpha, (std::vector<float>{0.8f, -1.0f}));
    fade->Alpha = 0.5f;
    engine::Engine::Step(0.02f);
    const auto block = Block(go->GetComponent<engine::Renderer>());
    EXPECT_FLOAT_EQ(block.GetColor(Id("_Color")).a, 0.4f);
    // The -1 is scaled like any other initial alpha, so -1 * 0.5 = -0.5 reaches the block.
    EXPECT_FLOAT_EQ(block.GetColor(Id("_TintColor")).a, -0.5f);
}

TEST_F(MaterialDriversTest, TrailsAndLinesFadeThroughTheirGradients) {
    GameObject* root = GameObject::Create("fx");
    auto* trail = Child<engine::TrailRenderer>(root, "trail");
    // The trail and the line both get points, so that the difference in what is cleared at alpha 0
    // can be seen.
    trail->AddPosition({1, 2, 3});
    auto* line = Child<engine::LineRenderer>(root, "line");
    line->SetPositionCount(2);
    auto* fade = root->AddComponent<MaterialAlpha>();
    // The two gradients give four alphas together, so one renderer's run can be longer than one
    // entry.
    EXPECT_EQ(fade->origin_alpha.size(), 4u);

    // At 0 both renderers are switched off, but only the trail loses its points. The line keeps
    // the two it was given and can be shown again with them.
    fade->Alpha = 0.0f;
    engine::Engine::Step(0.02f);
    EXPECT_FALSE(trail->enabled);
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_FALSE(line->enabled);
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_FLOAT_EQ(trail->colorGradient().alphaKeys[1].alpha, 0.0f);

    // Above 0 the renderers come back on by themselves, and the gradient takes 0.3 as it is
    // because scaling is off.
    fade->Alpha = 0.3f;
    engine::Engine::Step(0.02f);
    EXPECT_TRUE(trail->enabled);
    EXPECT_TRUE(line->enabled);
    EXPECT_FLOAT_EQ(line->colorGradient().alphaKeys[0].alpha, 0.3f);
}

TEST_F(MaterialDriversTest, ParticleStartColourFades) {
    GameObject* root = GameObject::Create("fx");
    Child<engine::ParticleSystemRenderer>(root, "alone"); // no system: skipped
    GameObject* sparks = GameObject::Create("sparks");
    sparks->transform()->SetParent(root->transform());
    auto* ps = sparks->AddComponent<engine::ParticleSystem>();
    // Particles fade through the system's start colour and not through a property block. The
    // uneven red, green and blue show that only the alpha is replaced.
    ps->main().startColor = {1, 0.5f, 0, 1};
    sparks->AddComponent<engine::ParticleSystemRenderer>();
    auto* fade = root->AddComponent<MaterialAlpha>();
    // Neither particle renderer was given a material here. What counts for being gathered is the
    // system on the same object.
    EXPECT_EQ(fade->renderer_data_list.size(), 1u);
    fade->Alpha = 0.25f;
    engine::Engine::Step(0.02f);
    EXPECT_EQ(ps->main().startColor, Color(1, 0.5f, 0, 0.25f));
}

TEST_F(MaterialDriversTest, ColourWritesWhiteOnItsFirstFrameAndRestsWhileUnseen) {
    GameObject* go = GameObject::Create("badge");
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(NewMaterial());
    auto* tint = go->AddComponent<MaterialColor>();
    // The component's colour was not touched, so the first frame writes its starting value, white.
    engine::Engine::Step(0.02f);
    EXPECT_EQ(Block(r).GetColor(Id("_Color")), Color::white());

    // Going out of sight switches the component off, so the red set below waits and the block
    // stays white.
    r->SetVisible(false);
    EXPECT_FALSE(tint->enabled());
    tint->Color = {1, 0, 0, 1};
    engine::Engine::Step(0.02f);
    EXPECT_EQ(Block(r).GetColor(Id("_Color")), Color::white());
    // Coming back into sight switches it on again, and the next frame writes the colour that was
    // set meanwhile.
    r->SetVisible(true);
    engine::Engine::Step(0.02f);
    EXPECT_EQ(Block(r).GetColor(Id("_Color")), Color(1, 0, 0, 1));
}

// A colour of all zero still reaches the renderer on the first frame; an unchanged colour is
// written once only; a renderer added after the component woke is found on the first frame.
TEST_F(MaterialDriversTest, ColourWritesOnlyChangesAndFindsALateRenderer) {
    // A colour of all zero from the asset still reaches the renderer on the first frame.
    engine::TemplateNode node;
    node.name = "clear";
    node.components.push_back(engine::MakeComponent<engine::MeshRenderer>(
        [](engine::MeshRenderer& m) { m.SetSharedMaterial(NewMaterial()); }));
    // The zero colour is set through the template, so it is there before the first frame and white
    // is never written in its place.
    node.components.push_back(engine::MakeComponent<MaterialColor>([](MaterialColor& c) { c.Color = {0, 0, 0, 0}; }));
    GameObject* clear = engine::Object::Instantiate(engine::Template(node));
    auto* cr = clear->GetComponent<engine::Renderer>();

    // A renderer added after the component woke is found on the first frame.
    GameObject* late = GameObject::Create("late");
    // The tint is added before the renderer on purpose, so it has nothing to find when it wakes.
    auto* lateTint = late->AddComponent<MaterialColor>();
    auto* lr = late->AddComponent<engine::MeshRenderer>();
    lr->SetSharedMaterial(NewMaterial());
    lateTint->Color = {1, 0, 0, 1};

    engine::Engine::Step(0.02f);
    // The count is the real proof here, as a block that was never given the colour would read as
    // zero too.
    EXPECT_EQ(cr->propertyBlockWrites(), 1);
    EXPECT_EQ(Block(cr).GetColor(Id("_Color")), Color(0, 0, 0, 0));
    EXPECT_EQ(Block(lr).GetColor(Id("_Color")), Color(1, 0, 0, 1));
    // Two more frames with the same colours must leave both counts at 1.
    engine::Engine::Step(0.02f);
    engine::Engine::Step(0.02f);
    EXPECT_EQ(lr->propertyBlockWrites(), 1); // an unchanged colour is not written again
    EXPECT_EQ(cr->propertyBlockWrites(), 1);
}

// Make hands back a switched-off object, so a test can still prepare the material or the block
// before the setter wakes. Switching it on runs the waking and the first switch-on together.
class PropertySetterTest : public MaterialDriversTest {
protected:
    // A setter on a renderer whose material has "_Color" (0.2, 0.4, 0.6, 0.8), with one float
    // property counting how often it was written through its value.
    MaterialPropertySetter* Make(bool each, std::int32_t uniform, std::int32_t floatType,
                                 MaterialPropertySetter::SavedProperties props = {}) {
        // This colour supplies the channels that a mask leaves out, such as the 0.8 alpha in the
        // masked colour test.
        engine::Material* m = NewMaterial();
        m->SetColor("_Color", {0.2f, 0.4f, 0.6f, 0.8f});
        engine::TemplateNode node;
        node.name = "setter";
        node.components.push_back(
            engine::MakeComponent<engine::MeshRenderer>([m](engine::MeshRenderer& r) { r.SetSharedMaterial(m); }));
        MaterialPropertySetter::FloatProperty f;
        f.name = "_Amount";
        f.value = 3;
        f.update_type = floatType;
        // The float is added to the parameter's own copy, so the caller's properties stay as they
        // were.
        props.floats.push_back(f);
        node.components.push_back(engine::MakeComponent<MaterialPropertySetter>([=](MaterialPropertySetter& s) {
            // This flag picks whose moment counts: each property's own update_type when true, the
            // uniform one for all properties when false.
            s.is_use_each_update_type = each;
            s.uniform_update_type = uniform;
            s.saved_propertyies = props;
        }));
        // Kept off so that nothing is applied during Make. The first SetActive(true) is the moment
        // under test.
        node.active = false;
        go = engine::Object::Instantiate(engine::Template(node));
        renderer = go->GetComponent<engine::Renderer>();
        return go->GetComponent<MaterialPropertySetter>();
    }
    // The float is written (3) at each moment it should be; the test rubs it out in between.
    bool WrittenAt(const char* moment) {
        const bool written = Block(renderer).GetFloat(Id("_Amount")) == 3;
        // An empty block takes away all overrides, not just the float, so the next call reports
        // only what was written since this one.
        engine::MaterialPropertyBlock cleared;
        renderer->SetPropertyBlock(cleared);
        (void)moment;
        return written;
    }
    GameObject* go = nullptr;
    engine::Renderer* renderer = nullptr;
};

TEST_F(PropertySetterTest, UpdateTypeMatrix) {
    struct Case {
        bool each;
        std::int32_t uniform, floatType;
        // The flags say at which moments the float must turn up. Waking and the first switch-on
        // cannot be told apart, so they are checked together.
        bool atWake, atEnable, perFrame;
    };
    // The types combine as bits: 1 is switch-on, 2 waking, 4 each frame, so 3 means the first two
    // and 0 none. The rows {false, 0, 7} and {true, 7, 0} give the unused side a 7 to show that it
    // is ignored.
    const std::vector<Case> cases = {
        {false, 1, 0, true, true, false}, // the default: at each switch-on (wake and switch-on coincide)
        {false, 2, 0, true, false, false}, {false, 4, 0, false, false, true}, {false, 0, 7, false, false, false},
        {true, 0, 4, false, false, true},  {true, 0, 3, true, true, false},   {true, 7, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.each << " " << c.uniform << " " << c.floatType);
        Make(c.each, c.uniform, c.floatType);
        go->SetActive(true); // wakes, then switches on
        EXPECT_EQ(WrittenAt("wake or switch-on"), c.atWake || c.atEnable);
        // The float was rubbed out just before, so it is back only if the frame itself wrote it.
        engine::Engine::Step(0.02f);
        EXPECT_EQ(WrittenAt("frame"), c.perFrame);
        // The second switch-on comes without a new waking. This separates type 1, which writes
        // again, from type 2, which does not. No frame is stepped, so type 4 stays silent as well.
        go->SetActive(false);
        go->SetActive(true);
        EXPECT_EQ(WrittenAt("switch-on"), c.atEnable);
        // Removed at once, because the next round makes a new object and puts it in the same
        // members.
        engine::Object::DestroyImmediate(go);
    }
}

TEST_F(PropertySetterTest, MaskedColourKeepsTheMaterialsChannels) {
    MaterialPropertySetter::SavedProperties props;
    MaterialPropertySetter::ColorProperty c;
    c.name = "_Color";
    c.value = {1, 1, 1, 0};
    // The mask takes red, green and blue from the value and the alpha from the material, so the
    // value's alpha of 0 gives way to 0.8.
    c.mask = MaterialPropertySetter::ColorMask::RGB;
    props.colors.push_back(c);
    // The material lacks this property, so the channels outside the mask come from opaque black:
    // red 1 from the value, then 0, 0 and alpha 1.
    MaterialPropertySetter::ColorProperty missing;
    missing.name = "_Missing";
    missing.value = {1, 1, 1, 0};
    missing.mask = MaterialPropertySetter::ColorMask::R;
    props.colors.push_back(missing);
    MaterialPropertySetter::VectorProperty v;
    v.name = "_Vec";
    v.value = {5, 6, 7, 8};
    // Y and Z are left out of the mask and the material has no "_Vec", so they become 0: (5, 0, 0,
    // 8).
    v.mask = MaterialPropertySetter::VectorMask::X | MaterialPropertySetter::VectorMask::W;
    props.vectors.push_back(v);
    MaterialPropertySetter::TexProperty t; // no texture: left alone
    t.name = "_MainTex";
    props.tex_envs.push_back(t);
    MaterialPropertySetter* setter = Make(false, 1, 0, props);
    go->SetActive(true);
    const auto block = Block(renderer);
    EXPECT_EQ(block.GetColor(Id("_Color")), Color(1, 1, 1, 0.8f));
    EXPECT_EQ(block.GetColor(Id("_Missing")), Color(1, 0, 0, 1));
    EXPECT_EQ(block.GetVector(Id("_Vec")), Vector4(5, 0, 0, 8));
    EXPECT_EQ(block.GetTexture(Id("_MainTex")), nullptr);
    // Clearing takes the whole block off the renderer, including the "_Amount" that Make added.
    setter->ClearSetter();
    EXPECT_FALSE(renderer->HasPropertyBlock());
}

TEST_F(PropertySetterTest, TexturesVectorsAndWhatTheBlockHeld) {
    auto* stripes = engine::Object::Adopt(std::make_unique<engine::Texture>("stripes"));
    auto* kept = engine::Object::Adopt(std::make_unique<engine::Texture>("kept"));
    MaterialPropertySetter::SavedProperties props;
    MaterialPropertySetter::TexProperty t;
    t.name = "_MainTex";
    t.value = stripes;
    props.tex_envs.push_back(t);
    MaterialPropertySetter::TexProperty empty;
    empty.name = "_Detail";
    props.tex_envs.push_back(empty);
    MaterialPropertySetter::VectorProperty v;
    v.name = "_Vec";
    v.value = {5, 6, 7, 8};
    v.mask = MaterialPropertySetter::VectorMask::X | MaterialPropertySetter::VectorMask::W;
    props.vectors.push_back(v);
    Make(false, 1, 0, props);
    // Set while the object is still off, so the setter finds it when it applies the mask: 5 and 8
    // come from the value, 2 and 3 from the material.
    renderer->sharedMaterial()->SetVector("_Vec", {1, 2, 3, 4});
    go->SetActive(true);
    EXPECT_EQ(Block(renderer).GetTexture(Id("_MainTex")), stripes);
    EXPECT_EQ(Block(renderer).GetVector(Id("_Vec")), Vector4(5, 2, 3, 8));

    // Between two switch-ons the renderer's block gained values: they stay, and the empty
    // texture leaves its entry alone.
    engine::MaterialPropertyBlock held = Block(renderer);
    // "_Detail" is the property whose texture was left empty. Writing that empty texture would
    // replace this one.
    held.SetTexture(Id("_Detail"), kept);
    held.SetFloat(Id("_Other"), 7);
    renderer->SetPropertyBlock(held);
    // Only the waking starts from an empty block. A later switch-on adds to what the renderer
    // holds by then.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(Block(renderer).GetTexture(Id("_Detail")), kept);
    EXPECT_EQ(Block(renderer).GetFloat(Id("_Other")), 7);
}

TEST_F(PropertySetterTest, WakingDropsEarlierOverridesAndTheDefaultsApplyAtSwitchOn) {
    Make(false, 1, 0);
    engine::MaterialPropertyBlock old;
    old.SetFloat(Id("_Old"), 1);
    // Placed before the first switch-on, so the setter meets an override from elsewhere as it
    // wakes. The dropped value then reads as 0.
    renderer->SetPropertyBlock(old);
    go->SetActive(true);
    EXPECT_EQ(Block(renderer).GetFloat(Id("_Old")), 0);
    EXPECT_EQ(Block(renderer).GetFloat(Id("_Amount")), 3);

    // Left at its defaults, a setter applies everything together at each switch-on.
    GameObject* plain = GameObject::Create("plain");
    // Switched off before the components are added, so the setter wakes only after its properties
    // are filled in.
    plain->SetActive(false);
    auto* r = plain->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(NewMaterial());
    auto* setter = plain->AddComponent<MaterialPropertySetter>();
    MaterialPropertySetter::SavedProperties props;
    MaterialPropertySetter::FloatProperty f;
    f.name = "_Amount";
    f.value = 3;
    // This type of its own does not matter at the defaults, where one shared type decides for all
    // properties. The float is therefore written in spite of Never.
    f.update_type = MaterialPropertySetter::UpdateType::Never;
    props.floats.push_back(f);
    setter->saved_propertyies = props;
    plain->SetActive(true);
    EXPECT_EQ(Block(r).GetFloat(Id("_Amount")), 3);
    // With the block emptied, a frame must not bring the value back, as the default moment is the
    // switch-on only.
    r->SetPropertyBlock(engine::MaterialPropertyBlock{});
    engine::Engine::Step(0.02f);
    EXPECT_FALSE(r->HasPropertyBlock());
}

TEST_F(PropertySetterTest, WithoutAMaterialAMaskedColourIsSetAsItIs) {
    GameObject* bare = GameObject::Create("bare");
    bare->SetActive(false);
    auto* r = bare->AddComponent<engine::MeshRenderer>();
    auto* setter = bare->AddComponent<MaterialPropertySetter>();
    MaterialPropertySetter::SavedProperties props;
    MaterialPropertySetter::ColorProperty c;
    c.name = "_Color";
    c.value = {1, 1, 1, 0};
    c.mask = MaterialPropertySetter::ColorMask::RGB;
    props.colors.push_back(c);
    setter->saved_propertyies = props;
    bare->SetActive(true);
    // With no material there is nothing to fill the masked channel from, so the alpha stays at the
    // value's 0. With a material it would be the material's own alpha, or 1 where the property is
    // missing.
    EXPECT_EQ(Block(r).GetColor(Id("_Color")), Color(1, 1, 1, 0));
}

TEST_F(MaterialDriversTest, ShaderProgressMovesTheMask) {
    GameObject* go = GameObject::Create("bar");
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(NewMaterial());
    auto* com = go->AddComponent<ShaderPropertyCom>();
    struct Case {
        float value, x;
    };
    // The value is held between 0 and 1 and moves x evenly from 0.6 to -0.312, which is 0.6 -
    // 0.912 * value. At 0.5 that gives 0.6 - 0.456 = 0.144. A value that is not a number counts as
    // 0.
    for (const Case c : {Case{-3, 0.6f}, Case{0, 0.6f}, Case{1, -0.312f}, Case{5, -0.312f}, Case{0.5f, 0.144f},
                         Case{std::nanf(""), 0.6f}}) {
        SCOPED_TRACE(c.value);
        com->ValueChange(c.value);
        EXPECT_NEAR(r->material()->GetTextureOffset("_Mask_UV").x, c.x, 1e-6f);
        EXPECT_FLOAT_EQ(r->material()->GetTextureOffset("_Mask_UV").y, 0);
    }
    EXPECT_EQ(r->sharedMaterial()->GetTextureOffset("_Mask_UV").x, 0); // only the own copy moves
}

} // namespace
} // namespace vor
