// The material pool: what a collected material looks like when it comes back, and what the
// collections destroy.

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "tests/ui/support/PoolFixture.h"

namespace vor {
namespace {

using engine::Material;
using engine::Shader;

class CachedMaterialTest : public test::PoolFixture {
protected:
    void TearDown() override {
        Shader::Add("Hidden/InternalClear");
        PoolFixture::TearDown();
    }
    static const Shader* Colored() { return Shader::Find("Unlit/Transparent Colored"); }
    static std::unique_ptr<Material> Dirty() {
        auto mat = CachedMaterial::RequireMaterial(Colored());
        mat->SetName("dc 1");
        mat->shaderKeywords = {"CLIP_ON"};
        mat->SetFloat("_Alpha", 0.5f);
        return mat;
    }
};

TEST_F(CachedMaterialTest, ACollectedMaterialComesBackCleanWithTheNewShader) {
    const Shader* other = Shader::Add("Unlit/Other");
    auto mat = Dirty();
    Material* address = mat.get();
    ASSERT_TRUE(CachedMaterial::CollectMaterial(mat));
    EXPECT_FALSE(mat);
    EXPECT_EQ(CachedMaterial::s_MaterialPool.back()->shader(), Shader::Find("Hidden/InternalClear"));

    auto back = CachedMaterial::RequireMaterial(other);
    EXPECT_EQ(back.get(), address);
    EXPECT_EQ(back->shader(), other);
    EXPECT_FALSE(back->HasProperty("_Alpha"));
    EXPECT_TRUE(back->shaderKeywords.empty());
    EXPECT_TRUE(back->name().empty());
    EXPECT_TRUE(CachedMaterial::s_MaterialPool.empty());
}

TEST_F(CachedMaterialTest, NoShaderOrNoMaterialDoesNothing) {
    auto mat = Dirty();
    CachedMaterial::CollectMaterial(mat);
    EXPECT_EQ(CachedMaterial::RequireMaterial(nullptr), nullptr);
    EXPECT_EQ(CachedMaterial::s_MaterialPool.size(), 1u);
    std::unique_ptr<Material> none;
    EXPECT_FALSE(CachedMaterial::CollectMaterial(none));
    EXPECT_EQ(CachedMaterial::s_MaterialPool.size(), 1u);
}

TEST_F(CachedMaterialTest, WithoutTheClearShaderValuesStayButKeywordsAndNameGo) {
    Shader::Remove("Hidden/InternalClear");
    log::Capture errors;
    auto mat = Dirty();
    CachedMaterial::CollectMaterial(mat);
    EXPECT_TRUE(errors.Contains("can not found clear shader."));
    const Material& kept = *CachedMaterial::s_MaterialPool.back();
    EXPECT_EQ(kept.GetFloat("_Alpha"), 0.5f);
    EXPECT_TRUE(kept.shaderKeywords.empty());
    EXPECT_TRUE(kept.name().empty());
    EXPECT_EQ(kept.shader(), nullptr);
}

TEST_F(CachedMaterialTest, AMarkOfTwoLosesTwoAfterItsPeriodAtACollection) {
    std::vector<std::unique_ptr<Material>> made(4);
    for (auto& mat : made) {
        mat = Dirty();
    }
    for (auto& mat : made) {
        CachedMaterial::CollectMaterial(mat);
    }
    struct Step {
        double at;
        int takes;
        int expectPooled;
        int expectCollections; // by the check, so far
    };
    now = 61.0; // a zero mark renews after 60 s: 4
    CachedMaterial::DoGarbageCollect();
    ASSERT_EQ(CachedMaterial::s_CheckPointCount, 4);
    // The first check that collects is the first after 240 s.
    const std::vector<Step> steps = {
        {100.0, 2, 2, 0}, // the mark dips to 2 at 100 s
        {200.0, 0, 2, 0},
        {239.0, 0, 2, 0},
        {241.0, 0, 0, 1}, // 141 s untouched: both go
    };
    int collections = 0;
    std::vector<std::unique_ptr<Material>> held;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        now = s.at;
        for (int i = 0; i < s.takes; ++i) {
            held.push_back(CachedMaterial::RequireMaterial(Colored()));
        }
        const float before = CachedMaterial::s_LastCheckTime;
        engine::Engine::Step(0.016f);
        CachedMaterial::CheckGarbageCollect();
        collections += CachedMaterial::s_LastCheckTime != before ? 1 : 0;
        EXPECT_EQ(static_cast<int>(CachedMaterial::s_MaterialPool.size()), s.expectPooled);
        EXPECT_EQ(collections, s.expectCollections);
    }
}

TEST_F(CachedMaterialTest, AZeroMarkIsRenewedOnlyAfterSixtySeconds) {
    auto mat = Dirty();
    CachedMaterial::CollectMaterial(mat);
    for (double at : {59.0, 60.0}) { // not more than 60 s
        now = at;
        CachedMaterial::DoGarbageCollect();
        EXPECT_EQ(CachedMaterial::s_CheckPointCount, 0) << at;
    }
    now = 61.0;
    CachedMaterial::DoGarbageCollect();
    EXPECT_EQ(CachedMaterial::s_CheckPointCount, 1);
    EXPECT_EQ(CachedMaterial::s_CheckPointTime, 61.0f);
    now = 182.0; // the mark of 1 untouched for 121 s
    CachedMaterial::DoGarbageCollect();
    EXPECT_TRUE(CachedMaterial::s_MaterialPool.empty());
}

TEST_F(CachedMaterialTest, AMarkUntouchedForExactlyItsPeriodStays) {
    auto mat = Dirty();
    CachedMaterial::CollectMaterial(mat);
    now = 61.0;
    CachedMaterial::DoGarbageCollect();
    ASSERT_EQ(CachedMaterial::s_CheckPointCount, 1);
    now = 181.0; // 120 s: not more than the period
    CachedMaterial::DoGarbageCollect();
    EXPECT_EQ(CachedMaterial::s_MaterialPool.size(), 1u);
    now = 181.5;
    CachedMaterial::DoGarbageCollect();
    EXPECT_TRUE(CachedMaterial::s_MaterialPool.empty());
}

// A take that brings the pool back down to the mark, not below it, renews the mark's time.
TEST_F(CachedMaterialTest, ATakeDownToTheMarkRenewsItsTime) {
    auto first = Dirty();
    CachedMaterial::CollectMaterial(first);
    now = 61.0;
    CachedMaterial::DoGarbageCollect();
    ASSERT_EQ(CachedMaterial::s_CheckPointCount, 1);
    auto second = Dirty(); // takes the pooled one: the mark dips to 0 at 61 s
    auto third = Dirty();  // a fresh one
    CachedMaterial::CollectMaterial(second);
    CachedMaterial::CollectMaterial(third);
    now = 100.0;
    auto back = CachedMaterial::RequireMaterial(Colored()); // 2 pooled -> 1: the mark of 0 stays
    EXPECT_EQ(CachedMaterial::s_CheckPointTime, 61.0f);
    auto down = CachedMaterial::RequireMaterial(Colored()); // 1 -> 0: at the mark
    EXPECT_EQ(CachedMaterial::s_CheckPointCount, 0);
    EXPECT_EQ(CachedMaterial::s_CheckPointTime, 100.0f);
}

// Real time moves on within a frame: a second check in the same frame collects nothing, however
// late it is; the next frame does.
TEST_F(CachedMaterialTest, TheCheckRunsOnceAFrameWhateverTheClockSays) {
    auto mat = Dirty();
    CachedMaterial::CollectMaterial(mat);
    StepAt(100.0);
    CachedMaterial::CheckGarbageCollect();
    now = 300.0;
    CachedMaterial::CheckGarbageCollect();
    EXPECT_EQ(CachedMaterial::s_LastCheckTime, 0.0f);
    engine::Engine::Step(0.016f);
    CachedMaterial::CheckGarbageCollect();
    EXPECT_EQ(CachedMaterial::s_LastCheckTime, 300.0f);
}

// After Destroy the pool starts over: a mark left from before would destroy the new materials.
TEST_F(CachedMaterialTest, DestroyStartsThePoolOver) {
    std::vector<std::unique_ptr<Material>> made(2);
    for (auto& mat : made) {
        mat = Dirty();
    }
    for (auto& mat : made) {
        CachedMaterial::CollectMaterial(mat);
    }
    now = 61.0;
    CachedMaterial::DoGarbageCollect();
    ASSERT_EQ(CachedMaterial::s_CheckPointCount, 2);
    CachedMaterial::Destroy();
    EXPECT_TRUE(CachedMaterial::s_MaterialPool.empty());
    for (auto& mat : made) {
        mat = Dirty();
    }
    for (auto& mat : made) {
        CachedMaterial::CollectMaterial(mat);
    }
    now = 121.0; // a zero mark renews, it destroys nothing
    CachedMaterial::DoGarbageCollect();
    EXPECT_EQ(CachedMaterial::s_MaterialPool.size(), 2u);
    EXPECT_EQ(CachedMaterial::s_CheckPointCount, 2);
}

} // namespace
} // namespace vor
