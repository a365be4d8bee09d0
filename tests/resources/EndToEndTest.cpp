// The resource layer end to end, over the packaged data of data/ and a sample bundle of
// tests/data: a window, a pooled ship model, a texture through a setter and a scene, asked
// for through the façade and released again.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/core/InstallBattle.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/log/Log.h"
#include "resources/facade/ResourcesManager.h"
#include "resources/pools/PoolManager.h"
#include "tests/resources/BundleFixture.h"

namespace vor {
namespace {

using namespace test;
using engine::GameObject;

// The load, the creation and the destruction below must all use this one path, as it is how the
// façade is told which model is meant.
constexpr const char* kShip = "Prefabs/Ships/Ship_101";

class EndToEndTest : public BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        // The clock reads the fixture's own field through a captured this, so TearDown has to
        // remove it before the fixture is destroyed.
        engine::Time::SetRealClock([this] { return realNow; });
        // The base SetUp has moved the application root to a temporary folder, so the resource
        // root is set back to the default data path explicitly.
        engine::Resources::SetRoot(engine::Application::DefaultPaths().dataPath);
        InstallBattle(); // the ship template names the battle's kinds
        ResourceMgr::Instance().GetResLoader()->AutoUpdateClear();
        ResourcesManager::Instance().Init();
        // The copy needs the packaged folder made by the base SetUp. Overwriting allows for a
        // folder of the same number left by an earlier run of the program.
        fs::copy_file(fs::path(VOR_SOURCE_DIR) / "tests/data/resources/sample_textures.ab",
                      fs::path(m_packaged) / "sample_textures.ab", fs::copy_options::overwrite_existing);
        Record("sample_textures.ab", {ResourcesManager::GetRealPath(AssetType::AT_Texture2D, "sample/banner", true)});
        // The scene's builder does nothing, as only its loading and closing are of interest.
        engine::SceneManager::RegisterScene("SampleOrbit", [](engine::Scene) {});
    }
    void TearDown() override {
        engine::Time::SetRealClock(nullptr);
        BundleFixture::TearDown();
    }
    void Step() {
        // The clock moves before the frame, so work done in the frame sees the new time. These
        // 0.02 s are separate from the 0.016 s that Frame hands to the engine and timers.
        realNow += 0.02;
        Frame();
        ResourcesManager::Instance().LoadedCB();
    }

    // One run: every callback in the order it came, then everything released.
    std::vector<std::string> Run() {
        ResourcesManager& facade = ResourcesManager::Instance();
        std::vector<std::string> journal;
        // The callbacks write to these locals by reference, so they must have run, or be dropped,
        // before Run returns.
        GameObject* window = nullptr;
        GameObject* ship = nullptr;
        facade.LoadUI("SamplePanel", false, [&](GameObject* go) {
            window = go;
            journal.push_back("window " + go->name());
        });
        facade.LoadOriginal<engine::GameObject>(AssetType::AT_Model, kShip,
                                                [&](engine::Object* obj, const LoadParams&) {
                                                    journal.push_back(std::string("model ") +
                                                                      (obj ? obj->name() : "none"));
                                                    // The ship is made inside the load callback, when
                                                    // the model has arrived, and after the journal line,
                                                    // so "model" comes first.
                                                    ship = facade.CreateGameObject(kShip, true, eResourceType::Global);
                                                },
                                                {}, eResourceType::Global, true, {});
        facade.LoadSceneAsyn(
            "SampleOrbit", true,
            [&](const std::shared_ptr<engine::AsyncOperation>& op) {
                // A call with an operation still under way adds no line, so the journal gets
                // "scene done" only for a finished load.
                if (op->isDone()) {
                    journal.push_back("scene done");
                }
            },
            true);
        // Stops at the first step that brings the window, since the banner is one of its children
        // and can't be looked up earlier.
        for (int i = 0; i < 10 && window == nullptr; ++i) {
            Step();
        }
        EXPECT_NE(window, nullptr);
        GameObject* banner = window->transform()->Find("Banner")->gameObject();
        facade.SetSpriteRenderer("sample/banner", banner);
        // A fixed number of steps gives the texture, and the model or scene if still pending, time
        // to arrive.
        for (int i = 0; i < 20; ++i) {
            Step();
        }
        auto* renderer = banner->GetComponent<engine::SpriteRenderer>();
        // Recorded after the loop and not from a callback, so the banner's line comes after the
        // others whatever step the texture arrived in.
        if (renderer->sprite() != nullptr) {
            journal.push_back("banner " + std::to_string(static_cast<int>(renderer->sprite()->rect.width)) + "x" +
                              std::to_string(static_cast<int>(renderer->sprite()->rect.height)));
        }
        EXPECT_NE(ship, nullptr);
        if (ship != nullptr) {
            journal.push_back("ship " + ship->name() + " radius " +
                              std::to_string(static_cast<int>(ship->GetComponent<engine::SphereCollider>()->radius)));
        }

        // The banner gives up its sprite while it still exists, before the window that holds it is
        // deleted.
        facade.ClearSpriteRenderer(banner);
        facade.DeleteUI(window);
        facade.DestroyModel(kShip, ship);
        // Emptying the pool after the ship is given back makes sure no pooled copy keeps a
        // reference when the used count is checked.
        PoolManager::Instance()->ClearPool();
        facade.CloseSceneAsyn("SampleOrbit", {});
        Step();
        AssetCacheManager& caches = AssetCacheManager::Instance();
        EXPECT_EQ(caches.UsedCacheCount(), 0) << "every reference is back";
        journal.push_back("idle entries " + std::to_string(caches.NotUsedCacheCount()));
        // The step after the release added 0.02 s, so this jump and its step reach 9.04 s, still
        // short of the limit.
        realNow += 9.0;
        Step();
        EXPECT_GT(caches.NotUsedCacheCount(), 0) << "not before 10 s";
        // This brings the total to 10.04 s, and the ten steps carry it to 10.24 s, past the limit.
        realNow += 1.0;
        for (int i = 0; i < 10; ++i) {
            Step();
        }
        EXPECT_EQ(caches.NotUsedCacheCount(), 0) << "unloaded 10 s after release";
        return journal;
    }

    // The clock keeps running from one Run to the next and is never set back, so idle times stay
    // positive.
    double realNow = 100.0;
};

TEST_F(EndToEndTest, AWindowAModelATextureAndASceneComeAndGoTheSameWayTwice) {
    log::Capture capture;
    const std::vector<std::string> first = Run();
    // The second run starts with no idle entries left by the first, so it has to load everything
    // again, and a leftover reference or pool entry would show up as a different journal.
    const std::vector<std::string> second = Run();
    const std::vector<std::string> expected = {"window SamplePanel", "model Ship_101",          "scene done",
                                               "banner 256x128",     "ship Ship_101 radius 12", "idle entries 3"};
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, first) << "the same requests and frames give the same callbacks in the same order";
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(capture.Errors().empty()) << capture.Errors().front();
}

} // namespace
} // namespace vor
