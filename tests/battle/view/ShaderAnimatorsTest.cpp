/*
 * Checks how tables of shader settings reach a renderer. Depending on the component, one Step
 * writes the table onto the renderer's own material copy, onto the material it shares with others,
 * or once into its property block. Tests fill a table by setting name and then read the material
 * or block back. A value is paired with an "_Ignore" flag that holds it back, and the setters
 * refuse a name or kind the table does not have.
 */
#include <gtest/gtest.h>

#include "battle/view/ShaderAnimators.h"
#include "platform/engine/rendering/Shader.h"
#include "tests/battle/view/LookTestSupport.h"

namespace vor {
namespace {

using engine::Color;
using engine::GameObject;

class ShaderAnimatorsTest : public test::LookTest {
protected:
    // Makes an object that draws with the given material as its shared one. Two calls with the
    // same material give two renderers that share it, which the last-writer test needs; the object
    // is reached through the returned renderer.
    engine::MeshRenderer* Drawn(const char* name, engine::Material* m) {
        auto* r = GameObject::Create(name)->AddComponent<engine::MeshRenderer>();
        r->SetSharedMaterial(m);
        return r;
    }
};

TEST_F(ShaderAnimatorsTest, CopyMemberWritesItsTableOntoTheOwnCopy) {
    engine::MeshRenderer* r = Drawn("sun", NewMaterial());
    auto* gem = r->gameObject()->AddComponent<Custom_Environment_Sun_Halo_Additive_Gem>();
    EXPECT_TRUE(gem->settings.SetColor("_TintColor", {0.5f, 0.5f, 0.5f, 1}));
    // The suffix decides where the value goes: "_MainTex_Offset" is written as the texture offset
    // of "_MainTex" and not as a property of that longer name.
    EXPECT_TRUE(gem->settings.SetVector2("_MainTex_Offset", {0.25f, 0}));
    EXPECT_TRUE(gem->settings.SetFloat("_Speed", 3));
    engine::Engine::Step(0.02f);
    engine::Material* own = r->material();
    EXPECT_EQ(own->GetColor("_TintColor"), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FLOAT_EQ(own->GetTextureOffset("_MainTex").x, 0.25f);
    EXPECT_FLOAT_EQ(own->GetFloat("_Speed"), 3);
    // The shared material must stay without the property, or other objects drawn with it would
    // change too.
    EXPECT_FALSE(r->sharedMaterial()->HasProperty("_Speed"));
}

TEST_F(ShaderAnimatorsTest, EveryFlagSetChangesNothing) {
    engine::MeshRenderer* r = Drawn("flow", NewMaterial());
    auto* flow = r->gameObject()->AddComponent<Shader_Forge_SF_FlowPanner>();
    for (const auto& s : flow->settings.settings()) {
        // Flags are picked by kind and not by name, so a setting added to the table later is
        // covered as well.
        if (s.kind == ShaderSettings::Kind::Flag) {
            flow->settings.SetFlag(s.name, true);
        }
    }
    engine::Engine::Step(0.02f);
    // The new material has neither property, so a single write would make it appear. The two names
    // are the first and last values in the table, so both of its ends are covered.
    EXPECT_FALSE(r->material()->HasProperty("_TintColor"));
    EXPECT_FALSE(r->material()->HasProperty("_Cutoff"));
}

TEST_F(ShaderAnimatorsTest, StarFlowRimSkipsTheFlowCopyTheMaterialLacks) {
    engine::MeshRenderer* r = Drawn("star", NewMaterial());
    auto* rim = r->gameObject()->AddComponent<Shader_Forge_SF_StarFlowRim>();
    // The copy gets 3 and the plain map 2, so the two cannot be mistaken for each other. A scale
    // of 1 read from the copy below is that of a texture nobody has scaled.
    rim->settings.SetVector2("_FlowMap_copy_Scale", {3, 3});
    rim->settings.SetVector2("_FlowMap_Scale", {2, 2});
    engine::Engine::Step(0.02f);
    EXPECT_FLOAT_EQ(r->material()->GetTextureScale("_FlowMap").x, 2);
    EXPECT_FLOAT_EQ(r->material()->GetTextureScale("_FlowMap_copy").x, 1);
}

TEST_F(ShaderAnimatorsTest, PlanetWritesOneBlockWhenItStarts) {
    engine::MeshRenderer* r = Drawn("planet", NewMaterial());
    engine::MaterialPropertyBlock old;
    old.SetFloat(engine::Shader::PropertyToID("_Other"), 1);
    r->SetPropertyBlock(old);
    auto* planet = r->gameObject()->AddComponent<Custom_Environment_Planet_Illum_Rim_Glow_PointLight>();
    // Only the scale half of the texture is held back. An ignored half goes into the block as
    // zeros, so _MainTex_ST reads (0, 0, 0.5, 0.25), while the untouched _Illum keeps the default
    // scale and offset, (1, 1, 0, 0).
    planet->settings.SetFlag("_MainTex_Scale_Ignore", true);
    planet->settings.SetVector2("_MainTex_Offset", {0.5f, 0.25f});
    engine::Engine::Step(0.02f);
    engine::MaterialPropertyBlock b;
    r->GetPropertyBlock(b);
    EXPECT_EQ(b.GetVector(engine::Shader::PropertyToID("_MainTex_ST")), engine::Vector4(0, 0, 0.5f, 0.25f));
    EXPECT_EQ(b.GetVector(engine::Shader::PropertyToID("_Illum_ST")), engine::Vector4(1, 1, 0, 0));
    EXPECT_FALSE(b.HasFloat(engine::Shader::PropertyToID("_Other"))); // replaced, not merged
    planet->settings.SetFloat("_RimPower", 9);                        // later changes no longer reach it
    engine::Engine::Step(0.02f);
    r->GetPropertyBlock(b);
    // The block still holds the 0 written at the start, although the table now says 9 and another
    // frame has passed.
    EXPECT_FLOAT_EQ(b.GetFloat(engine::Shader::PropertyToID("_RimPower")), 0);
}

// The assets and their animations bind these setting names, in this order: each value after
// its "_Ignore" flag, a texture as its "_Scale" and "_Offset" pair.
TEST_F(ShaderAnimatorsTest, EachMemberCarriesItsShadersSettingsInOrder) {
    // One component's table in short form: letter i of the layout gives the kind of names[i]. A
    // 'c' or 'f' stands for two settings and a 't' for four, so the planet's 14 letters, three of
    // them 't', stand for 11 * 2 + 3 * 4 = 34 settings.
    struct Case {
        const ShaderSettings* settings;
        std::string layout; // c colour, f float, t texture, one letter per entry of names
        std::vector<std::string> names;
    };
    // A generic lambda, since the components are of different types and have in common a public
    // settings member. It hands out a pointer into the component, which is good as long as the
    // object below lives.
    auto settingsOf = [](auto* component) { return &component->settings; };
    // All the components can sit on one object without a renderer because no frame is played;
    // their tables are complete as soon as they are added.
    GameObject* go = GameObject::Create("fx");
    const std::vector<Case> cases = {
        {settingsOf(go->AddComponent<Custom_Environment_Planet_Illum_Rim_Glow_PointLight>()), "ctffctfffcfftf",
         {"_Color", "_MainTex", "_Indensity", "_AmbientIndensity", "_IllumColor", "_Illum", "_IlluminStrength",
          "_IllumOffsetX", "_IllumOffsetY", "_RimColor", "_RimPower", "_RimIndensity", "_GlowTex", "_GlowIndensity"}},
        {settingsOf(go->AddComponent<Custom_Environment_Sun_Halo_Additive_Gem>()), "ctffff",
         {"_TintColor", "_MainTex", "_gemLight", "_SizeX", "_SizeY", "_Speed"}},
        {settingsOf(go->AddComponent<Custom_Environment_Sun_Illum_Glow>()), "ctfftccf",
         {"_TintColor", "_BaseTextureRGBA", "_BTOffsetX", "_BTOffsetY", "_DistortTexture", "_Color1", "_Color2",
          "_Emission"}},
        {settingsOf(go->AddComponent<Custom_Particles_Additive_Z_Test_Always>()), "c", {"_TintColor"}},
        {settingsOf(go->AddComponent<Particles_Additive>()), "c", {"_TintColor"}},
        {settingsOf(go->AddComponent<Shader_Forge_SF_FlowPanner>()), "ctfttffffftff",
         {"_TintColor", "_MainTex", "_Indensity", "_FlowMap", "_Mask", "_Emissive_Strength", "_Alpha_Strength",
          "_FlowMap_Strength", "_FlowU_Offset", "_MainTex_Voffset", "_FlowMap_copy", "_FlowV_Offset", "_Cutoff"}},
        {settingsOf(go->AddComponent<Shader_Forge_SF_StarFlowRim>()), "ctttfffffttff",
         {"_Color", "_Noise", "_Noise_copy", "_Noise_copy_copy", "_RotateSpeed", "_U_PanSpeed", "_V_PanSpeed",
          "_FresnelExp", "_EmissStrength", "_FlowMap", "_FlowMap_copy", "_FlowStrength", "_FlowSpeed"}},
    };
    using Kind = ShaderSettings::Kind;
    for (const Case& c : cases) {
        // The loop below indexes both by the same i, so unequal lengths have to stop the test
        // here.
        ASSERT_EQ(c.layout.size(), c.names.size());
        std::vector<std::pair<std::string, Kind>> want;
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            const std::string& n = c.names[i];
            auto pair = [&want](const std::string& name, Kind kind) {
                want.emplace_back(name + "_Ignore", Kind::Flag);
                want.emplace_back(name, kind);
            };
            switch (c.layout[i]) {
            case 'c': pair(n, Kind::Color); break;
            case 'f': pair(n, Kind::Float); break;
            // A texture name by itself is not a setting. "_Mask" unfolds into _Mask_Scale_Ignore,
            // _Mask_Scale, _Mask_Offset_Ignore and _Mask_Offset, in that order.
            default: pair(n + "_Scale", Kind::Scale); pair(n + "_Offset", Kind::Offset); break;
            }
        }
        std::vector<std::pair<std::string, Kind>> got;
        for (const auto& setting : c.settings->settings()) {
            got.emplace_back(setting.name, setting.kind);
        }
        SCOPED_TRACE(c.settings->owner);
        // Comparing the lists whole catches a missing, extra, renamed or moved setting as well as
        // a changed kind.
        EXPECT_EQ(got, want);
    }
}

TEST_F(ShaderAnimatorsTest, PlanetBlockCarriesColoursFloatsAndBothScaleComponents) {
    engine::MeshRenderer* r = Drawn("planet", NewMaterial());
    auto* planet = r->gameObject()->AddComponent<Custom_Environment_Planet_Illum_Rim_Glow_PointLight>();
    planet->settings.SetColor("_RimColor", {0.25f, 0.5f, 0.75f, 1});
    planet->settings.SetFloat("_RimPower", 4);
    // Unequal components show that x and y are carried separately; the offset is left alone and
    // fills the last two places with zeros.
    planet->settings.SetVector2("_GlowTex_Scale", {2, 3});
    engine::Engine::Step(0.02f);
    engine::MaterialPropertyBlock b;
    r->GetPropertyBlock(b);
    EXPECT_EQ(b.GetColor(engine::Shader::PropertyToID("_RimColor")), Color(0.25f, 0.5f, 0.75f, 1));
    EXPECT_FLOAT_EQ(b.GetFloat(engine::Shader::PropertyToID("_RimPower")), 4);
    EXPECT_EQ(b.GetVector(engine::Shader::PropertyToID("_GlowTex_ST")), engine::Vector4(2, 3, 0, 0));
}

TEST_F(ShaderAnimatorsTest, SharedTintLastWriterWins) {
    engine::Material* shared = NewMaterial();
    // Both components write to the one shared material within the same frame. The second was added
    // later and its blue is what remains.
    auto* a = Drawn("a", shared)->gameObject()->AddComponent<Custom_Particles_Additive_Z_Test_Always>();
    auto* b = Drawn("b", shared)->gameObject()->AddComponent<Custom_Particles_Additive_Z_Test_Always>();
    a->settings.SetColor("_TintColor", {1, 0, 0, 1});
    b->settings.SetColor("_TintColor", {0, 0, 1, 1});
    engine::Engine::Step(0.02f);
    EXPECT_EQ(shared->GetColor("_TintColor"), Color(0, 0, 1, 1));
}

TEST_F(ShaderAnimatorsTest, ParticlesAdditiveSwitchesByAlpha) {
    engine::MeshRenderer* r = Drawn("glow", NewMaterial());
    auto* p = r->gameObject()->AddComponent<Particles_Additive>();
    engine::Engine::Step(0.02f);
    // An alpha of 0 hides the renderer. The component must go on running while its renderer is
    // off, or it could not switch it on again below.
    EXPECT_FALSE(r->enabled); // the default tint is all zero
    p->settings.SetFlag("_TintColor_Ignore", true);
    // Half alpha with the flag set separates two effects: the renderer follows the table's alpha,
    // while the colour itself is held back until the flag is cleared.
    p->settings.SetColor("_TintColor", {1, 1, 1, 0.5f});
    engine::Engine::Step(0.02f);
    EXPECT_TRUE(r->enabled); // switched by the value even when it is not written
    EXPECT_EQ(r->sharedMaterial()->GetColor("_TintColor"), Color(0, 0, 0, 0));
    p->settings.SetFlag("_TintColor_Ignore", false);
    engine::Engine::Step(0.02f);
    EXPECT_EQ(r->sharedMaterial()->GetColor("_TintColor"), Color(1, 1, 1, 0.5f)); // the shared one, for all
}

TEST_F(ShaderAnimatorsTest, AWrongSettingIsRefusedAndTheDefaultKept) {
    auto& glow = GameObject::Create("sun")->AddComponent<Custom_Environment_Sun_Illum_Glow>()->settings;
    // Three ways to be refused: a name the table lacks, a float for a colour, and a colour for a
    // flag. The setter answers false and writes nothing, so the tint still reads its default of
    // all ones.
    EXPECT_FALSE(glow.SetFloat("_Nope", 1));
    EXPECT_FALSE(glow.SetFloat("_TintColor", 1));
    EXPECT_FALSE(glow.SetColor("_TintColor_Ignore", {}));
    EXPECT_EQ(glow.Find("_TintColor")->value, engine::Vector4(1, 1, 1, 1));
}

} // namespace
} // namespace vor
