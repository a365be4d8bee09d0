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
    EXPECT_TRUE(gem->settings.SetVector2("_MainTex_Offset", {0.25f, 0}));
    EXPECT_TRUE(gem->settings.SetFloat("_Speed", 3));
    engine::Engine::Step(0.02f);
    engine::Material* own = r->material();
    EXPECT_EQ(own->GetColor("_TintColor"), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FLOAT_EQ(own->GetTextureOffset("_MainTex").x, 0.25f);
    EXPECT_FLOAT_EQ(own->GetFloat("_Speed"), 3);
    EXPECT_FALSE(r->sharedMaterial()->HasProperty("_Speed"));
}

TEST_F(ShaderAnimatorsTest, EveryFlagSetChangesNothing) {
    engine::MeshRenderer* r = Drawn("flow", NewMaterial());
    auto* flow = r->gameObject()->AddComponent<Shader_Forge_SF_FlowPanner>();
    for (const auto& s : flow->settings.settings()) {
        if (s.kind == ShaderSettings::Kind::Flag) {
            flow->settings.SetFlag(s.name, true);
        }
    }
    engine::Engine::Step(0.02f);
    EXPECT_FALSE(r->material()->HasProperty("_TintColor"));
    EXPECT_FALSE(r->material()->HasProperty("_Cutoff"));
}

TEST_F(ShaderAnimatorsTest, StarFlowRimSkipsTheFlowCopyTheMaterialLacks) {
    engine::MeshRenderer* r = Drawn("star", NewMaterial());
    auto* rim = r->gameObject()->AddComponent<Shader_Forge_SF_StarFlowRim>();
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
    EXPECT_FLOAT_EQ(b.GetFloat(engine::Shader::PropertyToID("_RimPower")), 0);
}

TEST_F(ShaderAnimatorsTest, SharedTintLastWriterWins) {
    engine::Material* shared = NewMaterial();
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
    EXPECT_FALSE(r->enabled); // the default tint is all zero
    p->settings.SetFlag("_TintColor_Ignore", true);
    p->settings.SetColor("_TintColor", {1, 1, 1, 0.5f});
    engine::Engine::Step(0.02f);
    EXPECT_TRUE(r->enabled); // switched by the value even when it is not written
    EXPECT_EQ(r->sharedMaterial()->GetColor("_TintColor"), Color(0, 0, 0, 0));
}

TEST_F(ShaderAnimatorsTest, AWrongSettingIsRefusedAndTheDefaultKept) {
    auto& glow = GameObject::Create("sun")->AddComponent<Custom_Environment_Sun_Illum_Glow>()->settings;
    EXPECT_FALSE(glow.SetFloat("_Nope", 1));
    EXPECT_FALSE(glow.SetFloat("_TintColor", 1));
    EXPECT_FALSE(glow.SetColor("_TintColor_Ignore", {}));
    EXPECT_EQ(glow.Find("_TintColor")->value, engine::Vector4(1, 1, 1, 1));
}

} // namespace
} // namespace vor
