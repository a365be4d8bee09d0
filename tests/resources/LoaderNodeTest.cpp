/*
 * Queues named assets in a LoaderNodeMgr and checks when, how often and with what result the
 * callbacks run. SetUp puts textures into the packaged resources; a test adds nodes and then sends
 * unscaled ticks through TimerMgr, which give the manager its turns to load. Callbacks made by
 * Note write tag, time and outcome into loads for comparison. Engine, asset cache, resource loader
 * and timer are process-wide, so SetUp clears the first three before adding its assets.
 */
#include "resources/LoaderNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/time/TimerMgr.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/media/AudioClip.h"
#include "platform/engine/rendering/DataAssets.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/hook/Hook.h"
#include "resources/AssetCacheManager.h"
#include "resources/AssetLoader.h"
#include "resources/ResourceMgr.h"

namespace vor {
namespace {

class LoaderNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        AssetCacheManager::Instance().AutoUpdateClear(true);
        ResourceMgr::Instance().GetResLoader()->AutoUpdateClear();
        for (const char* name : {"T/a", "T/b", "T/c"}) {
            engine::Resources::AddAsset(name, std::make_unique<engine::Texture2D>(name));
        }
    }
    void TearDown() override { AssetCacheManager::Instance().AutoUpdateClear(true); }
    // Ticks of 0.1 s of unscaled time; the load times seen, rounded to the tick.
    void Run(LoaderNodeMgr&, int ticks) {
        // The manager parameter is unnamed because the tick reaches the manager through TimerMgr.
        // The clock moves before the tick, so a callback run inside it records the time at that
        // tick's end.
        for (int i = 0; i < ticks; ++i) {
            now += 0.1f;
            TimerMgr::Instance().UnScaleTick(0.1f);
        }
    }
    std::function<void(float, bool, engine::Texture*)> Note(const std::string& tag) {
        // A load that finds nothing also ends with done true and progress 1; the null texture
        // tells it apart. An interim report would fail these checks.
        return [this, tag](float p, bool done, engine::Texture* t) {
            EXPECT_TRUE(done);
            EXPECT_FLOAT_EQ(p, 1.0f);
            loads.push_back({tag, now, t != nullptr});
        };
    }
    struct Load {
        std::string tag;
        float at;
        bool found;
    };
    std::vector<Load> loads;
    float now = 0.0f;
};

TEST_F(LoaderNodeTest, NodesLoadOneAtATimeWithThePauseBetween) {
    LoaderNodeMgr mgr(1.0f);
    mgr.AddNode<engine::Texture>("T/a", ResourceCacheType::rctRefAdd, false, Note("a"));
    mgr.AddNode<engine::Texture>("T/b", ResourceCacheType::rctRefAdd, true, Note("b"));
    mgr.AddNode<engine::Texture>("T/c", ResourceCacheType::rctRefAdd, false, Note("c"));
    Run(mgr, 25);
    ASSERT_EQ(loads.size(), 3u);
    // The first node loads on the first tick and the others follow 1.0 s apart, asynchronous or
    // not. The tolerance is half a tick, so a load one tick off fails.
    const float expected[] = {0.1f, 1.1f, 2.1f};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(loads[i].at, expected[i], 0.05f) << loads[i].tag;
        EXPECT_TRUE(loads[i].found) << loads[i].tag;
    }
    Run(mgr, 30); // an empty tick forgets the pause
    loads.clear();
    mgr.AddNode<engine::Texture>("T/a", ResourceCacheType::rctTemp, false, Note("again"));
    const float added = now;
    Run(mgr, 1);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_NEAR(loads[0].at, added + 0.1f, 0.01f);
}

TEST_F(LoaderNodeTest, DuplicatesByNameAndClassAreDropped) {
    LoaderNodeMgr mgr(0.0f);
    mgr.AddNode<engine::Texture>("T/a", ResourceCacheType::rctRefAdd, false, Note("first"));
    mgr.AddNode<engine::Texture>("T/a", ResourceCacheType::rctRefAdd, false, Note("dropped"));
    mgr.AddNode<engine::Material>("T/a", ResourceCacheType::rctRefAdd, false, {});
    EXPECT_EQ(mgr.Count(), 2) << "the same name as another class is another node";
    // This overload takes the callback as std::any, so the compiler cannot match it to the class.
    // The class is Texture but the callback takes a Material: it must not run, and later nodes
    // must still load.
    mgr.AddNode("T/none", ResourceCacheType::rctRefAdd, typeid(engine::Texture), true,
                std::any(std::function<void(float, bool, engine::Material*)>(
                    [](float, bool, engine::Material*) { ADD_FAILURE() << "not the class's callback"; })));
    mgr.AddNode<engine::Texture>("T/missing", ResourceCacheType::rctRefAdd, false, Note("missing"));
    Run(mgr, 6);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].tag, "first");
    EXPECT_EQ(loads[1].tag, "missing");
    EXPECT_FALSE(loads[1].found);
    // Clear drops the waiting node and also its claim on the name: three ticks load nothing, then
    // the same request counts as new.
    mgr.AddNode<engine::Texture>("T/b", ResourceCacheType::rctRefAdd, false, Note("cleared"));
    mgr.Clear();
    Run(mgr, 3);
    mgr.AddNode<engine::Texture>("T/b", ResourceCacheType::rctRefAdd, false, Note("after the clear"));
    EXPECT_EQ(mgr.Count(), 1) << "a cleared request may be made again";
    mgr.Clear();
    EXPECT_EQ(loads.size(), 2u);
}

TEST_F(LoaderNodeTest, TheNextNodeLoadsOnTheTickThatUsesUpThePause) {
    LoaderNodeMgr mgr(0.5f);
    mgr.AddNode<engine::Texture>("T/a", ResourceCacheType::rctRefAdd, false, Note("a"));
    mgr.AddNode<engine::Texture>("T/b", ResourceCacheType::rctRefAdd, false, Note("b"));
    // Unlike 0.1, 0.25 is exact in binary, so the border case can be tested. The first node loads
    // at 0.25; the ticks at 0.5 and 0.75 use up the 0.5 s pause, and the second loads on the
    // latter.
    for (int i = 0; i < 3; ++i) { // ticks of a quarter second add up exactly
        now += 0.25f;
        TimerMgr::Instance().UnScaleTick(0.25f);
    }
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_FLOAT_EQ(loads[0].at, 0.25f);
    EXPECT_FLOAT_EQ(loads[1].at, 0.75f) << "0.5 s after the first, not a tick later";
}

TEST_F(LoaderNodeTest, ARefusedAsynchronousNodeEndsWithNothing) {
    LoaderNodeMgr mgr(0.0f);
    // The empty name is refused, yet the node must still report its end once, with no texture, or
    // its caller would keep waiting.
    mgr.AddNode<engine::Texture>("", ResourceCacheType::rctRefAdd, true, Note("refused"));
    Run(mgr, 2);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_FALSE(loads[0].found);
}

TEST_F(LoaderNodeTest, AnAsynchronousNodeAsksAtPriorityZero) {
    using Bundle =
        bool (AssetLoader::*)(std::string_view, ResourceCacheType, int, const std::type_info&, AssetLoader::OnObject);
    std::vector<int> priorities;
    // The cast picks one overload by its signature, and the replacement stays in place until this
    // scope ends. It writes to priorities, which is declared earlier and so outlives it.
    hook::Scoped<static_cast<Bundle>(&AssetLoader::LoadObjectAsync)> bundle(
        [&](AssetLoader*, std::string_view, ResourceCacheType, int priority, const std::type_info&,
            AssetLoader::OnObject) {
            priorities.push_back(priority);
            return false; // in no bundle
        });
    LoaderNodeMgr mgr(0.0f);
    mgr.AddNode<engine::Texture>("T/a", ResourceCacheType::rctRefAdd, true, [](float, bool, engine::Texture*) {});
    Run(mgr, 2);
    EXPECT_EQ(priorities, std::vector<int>{0});
    mgr.Clear();
}

// A node of class T for an asset of that class, added to the packaged resources.
template <class T, class Asset = T>
void AddKind(LoaderNodeMgr& mgr, const std::string& path, bool isAsync, std::vector<std::string>& found) {
    engine::Resources::AddAsset(path, std::make_unique<Asset>(path));
    // The path is copied into the callback, but found is held by reference and must outlive the
    // ticks. Reports before the end are ignored here, unlike in Note.
    mgr.AddNode<T>(path, ResourceCacheType::rctNone, isAsync, [path, &found](float, bool done, T* asset) {
        if (done && asset != nullptr) {
            found.push_back(path);
        }
    });
}

TEST_F(LoaderNodeTest, EveryAssetClassLoadsThroughItsOwnLoader) {
    using namespace engine;
    for (bool isAsync : {false, true}) {
        LoaderNodeMgr mgr(0.0f);
        std::vector<std::string> found;
        // The rounds use different names, so the asynchronous one cannot be answered with what the
        // synchronous one loaded.
        const std::string p = isAsync ? "Async/" : "Sync/";
        AddKind<Texture, Texture2D>(mgr, p + "texture", isAsync, found);
        AddKind<Material>(mgr, p + "material", isAsync, found);
        AddKind<Shader>(mgr, p + "shader", isAsync, found);
        AddKind<AnimationClip>(mgr, p + "animation", isAsync, found);
        AddKind<AudioClip>(mgr, p + "audio", isAsync, found);
        AddKind<RuntimeAnimatorController>(mgr, p + "controller", isAsync, found);
        AddKind<ScriptableObject>(mgr, p + "data", isAsync, found);
        AddKind<ShaderVariantCollection>(mgr, p + "variants", isAsync, found);
        // A prefab is registered as a template, not through AddAsset, so AddKind does not fit. It
        // is the ninth name after the eight kinds above.
        TemplateNode node;
        node.name = p + "template";
        Resources::AddTemplate(node.name, Template(node));
        mgr.AddNode<Prefab>(node.name, ResourceCacheType::rctNone, isAsync,
                            [&found, name = node.name](float, bool done, Prefab* asset) {
                                if (done && asset != nullptr) {
                                    found.push_back(name);
                                }
                            });
        Run(mgr, 20);
        EXPECT_EQ(found.size(), 9u) << (isAsync ? "asynchronous" : "synchronous");
    }
}

TEST_F(LoaderNodeTest, AnAsynchronousNodeFoundMissingAtOnceEndsOnce) {
    LoaderNodeMgr mgr(0.0f);
    // Three ticks leave time for a second end report to show up, so a single entry proves the node
    // ended once.
    mgr.AddNode<engine::Texture>("T/none", ResourceCacheType::rctRefAdd, true, Note("missing"));
    Run(mgr, 3);
    ASSERT_EQ(loads.size(), 1u) << "the back end's own end report, not a second one for its refusal";
    EXPECT_FALSE(loads[0].found);
}

} // namespace
} // namespace vor
