#pragma once
// Shared pieces of the AI tests: ships on a scene root, and tree files written by our writer
// into a data folder of the test's own.

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "battle/units/ai/AIActions.h"
#include "battle/units/ai/AIConditions.h"
#include "battle/units/ai/AITreeFile.h"
#include "resources/common/ResourceSettings.h"
#include "tests/battle/units/ships/ShipTestSupport.h"

namespace vor::test {

class AITest : public ShipTest {
protected:
    void SetUp() override {
        ShipTest::SetUp();
        m_dir = std::filesystem::temp_directory_path() /
                ("vor_ai_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir / "ai");
        ResourceSettings::SetUpdateMode(true);
        ResourceSettings::SetWritePath(m_dir.string() + "/");
        AINamespace::AITreeFile::ClearCache();
    }
    void TearDown() override {
        AINamespace::AITreeFile::ClearCache();
        ResourceSettings::SetUpdateMode(false);
        std::filesystem::remove_all(m_dir);
        ShipTest::TearDown();
    }
    // Writes the tree that `build` makes as the file of `id`.
    void SaveTree(std::int32_t id, const std::function<AINamespace::AINode*(AINamespace::AITree&)>& build) {
        AINamespace::AITree tree;
        const auto bytes = AINamespace::AITreeFile::Write(build(tree));
        std::ofstream out(m_dir / "ai" / (std::to_string(id) + ".bin"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A selector whose one branch is always met and runs `Action`.
    template <class Action> void SaveStance(std::int32_t id) {
        SaveTree(id, [](AINamespace::AITree& t) {
            auto* root = t.Create<AINamespace::SelectorNode>();
            root->AddCondition(t.Create<AINamespace::Unconditional>());
            root->AddAction(t.Create<Action>());
            return root;
        });
    }
    std::filesystem::path m_dir;
};

} // namespace vor::test
