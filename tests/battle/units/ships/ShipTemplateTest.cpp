// The sample battle's ship templates as the packaged data holds them: spawned through the
// resource manager, bound a record and built under a scene root like any ship.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/core/InstallBattle.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/ships/UAVMuzzle.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Application.h"
#include "platform/log/Log.h"
#include "resources/AssetCacheManager.h"
#include "resources/ResourceMgr.h"
#include "tests/battle/units/ships/ShipTestSupport.h"

namespace vor {
namespace {

using engine::Vector3;

// Relative to the resource root, so the same text lists the files on disk and names a template to
// the resource manager.
constexpr const char* kShipFolder = "Prefabs/Ships";

class ShipTemplateTest : public test::ShipTest {
protected:
    // The folder listing and the spawning both depend on the resource root, so it has to point at
    // the packaged data before a test body runs.
    void SetUp() override {
        ShipTest::SetUp();
        InstallBattle();
        engine::Resources::SetRoot(engine::Application::DefaultPaths().dataPath);
    }
    void TearDown() override {
        AssetCacheManager::Instance().AutoUpdateClear(true);
        ShipTest::TearDown();
    }
};

// The template names in the packaged ship folder that start with `prefix`, sorted (drones
// share the folder).
std::vector<std::string> PackagedShips(std::string_view prefix = "Ship_") {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    // A missing folder throws here and fails the test instead of passing for an empty list.
    for (const auto& entry : fs::directory_iterator(fs::path(engine::Resources::root()) / kShipFolder)) {
        if (entry.path().extension() == ".json" && entry.path().stem().string().starts_with(prefix)) {
            names.push_back(entry.path().stem().string());
        }
    }
    // Directory order is unspecified, and the callers compare with a list in text order, where
    // Ship_1000 would come before Ship_101.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(ShipTemplateTest, EveryPackagedShipSpawnsMeasuresAndBuilds) {
    // In these rows a box hull's maxRadius is half its longest side: Ship_102 is 24 long, so 12. A
    // sphere's bulk is twice its radius on each axis: 12 gives 24. The field of view is off only
    // for Ship_223, whose width and length, 60 and 64, both reach 50.
    struct Case {
        const char* name;
        bool box; // else a sphere hull
        float maxRadius;
        Vector3 bulk;
        bool fieldOfView;
        std::size_t engines;
        const char* bang;
        float bangDelay;
    };
    const std::vector<Case> cases = {
        {"Ship_101", false, 12.0f, {24, 24, 24}, true, 1, "Bang_Small", 2.0f},
        {"Ship_102", true, 12.0f, {10, 4, 24}, true, 1, "Bang_Small", 2.0f},
        {"Ship_103", true, 14.0f, {14, 5, 28}, true, 1, "Bang_Small", 2.5f},
        {"Ship_211", false, 9.0f, {18, 18, 18}, true, 1, "Bang_Small", 2.0f},
        {"Ship_212", true, 9.0f, {8, 3, 18}, true, 1, "Bang_Small", 2.0f},
        {"Ship_221", true, 16.5f, {16.5f, 6, 33}, true, 1, "Bang_Small", 2.5f}, // template scale 1.5
        {"Ship_222", false, 11.0f, {22, 22, 22}, true, 1, "Bang_Small", 2.5f},
        {"Ship_223", true, 32.0f, {60, 12, 64}, false, 2, "Bang_Large", 3.5f},
    };
    std::vector<std::string> listed;
    for (const Case& c : cases) {
        listed.push_back(c.name);
    }
    // Names and order both count, so the rows stay sorted. A new template without a row fails
    // here, and so does a row whose template is gone.
    ASSERT_EQ(PackagedShips(), listed) << "every packaged ship template has a row";

    test::ShipSceneRoot* root = Root(); // an offline root notes the missing network on waking
    // Opened after the root, so the root's own note is not counted. Errors from all the ships
    // gather here until the check after the loop.
    log::Capture capture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* go = ResourceMgr::Instance().CreateGameObject(std::string(kShipFolder) + "/" + c.name);
        ASSERT_NE(go, nullptr);
        Core* core = go->GetComponent<Core>();
        ASSERT_NE(core, nullptr) << "the template carries the ship unit";
        // Each ship gets a fresh record, because Build writes starting values into the one it is
        // given.
        core->Build(root, Record(), "", kRange);
        EXPECT_TRUE(core->IsInitialize());
        EXPECT_EQ(core->GM(), root);
        EXPECT_EQ(core->BoxCollider() != nullptr, c.box);
        EXPECT_EQ(core->SphereCollider() != nullptr, !c.box);
        EXPECT_FLOAT_EQ(core->MaxRadius(), c.maxRadius);
        EXPECT_EQ(core->Bulk(), c.bulk);
        // The volume is that of the enclosing box even for a sphere hull: Ship_101 gives 24 * 24 *
        // 24 = 13824.
        EXPECT_FLOAT_EQ(core->MaxVolume(), c.bulk.x * c.bulk.y * c.bulk.z);
        EXPECT_EQ(core->Switch()->fieldOfViewSwitch, c.fieldOfView);
        EXPECT_EQ(core->Engine()->Target_Engine().size(), c.engines);
        EXPECT_EQ(core->bigBang.name, c.bang);
        EXPECT_FLOAT_EQ(core->bigBang.delayTime, c.bangDelay);
    }
    // front() is evaluated only when the check fails, so an empty list is not read.
    EXPECT_TRUE(capture.Errors().empty()) << capture.Errors().front();
}

TEST_F(ShipTemplateTest, ThePackagedDroneCarriesItsUnitAndMuzzle) {
    ASSERT_EQ(PackagedShips("Uav_"), std::vector<std::string>{"Uav_01"});
    engine::GameObject* go = ResourceMgr::Instance().CreateGameObject(std::string(kShipFolder) + "/Uav_01");
    ASSERT_NE(go, nullptr);
    const UAVCore* drone = go->GetComponent<UAVCore>();
    ASSERT_NE(drone, nullptr);
    // Measured on the spawned template, with no Build before it.
    EXPECT_FLOAT_EQ(drone->MaxRadius(), 3.0f);
    const auto muzzles = go->GetComponentsInChildren<UAVMuzzle>(true);
    ASSERT_EQ(muzzles.size(), 1u);
    EXPECT_EQ(muzzles[0]->MuzzleTag, 1);
    EXPECT_EQ(muzzles[0]->batterTypeList, std::vector<SkillType>{SkillType::Bullet});
    EXPECT_EQ(go->layer(), 13) << "the drone layer";
}

} // namespace
} // namespace vor
