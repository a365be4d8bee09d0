#pragma once
// Shared fixture: a fresh engine per test, the battle's layers named, the battle clock and
// streams back to their start values.

#include <gtest/gtest.h>

#include "battle/rules/FightRuntimes.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/GameMathf.h"
#include "battle/rules/Optimize.h"
#include "battle/units/ai/AITreeFile.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/physics/LayerMask.h"

namespace vor::test {

// The layer numbers a battle scene uses; names are project settings, set once.
struct BattleLayers {
    static constexpr int background = 8, area = 9, spaceship = 10, device = 11, skill = 12, uav = 13, guild = 14,
                         shield = 15; // "UI" is the engine's layer 5
    static void Name() {
        engine::LayerMask::SetLayerName(background, "background");
        engine::LayerMask::SetLayerName(area, "area");
        engine::LayerMask::SetLayerName(spaceship, "spaceship");
        engine::LayerMask::SetLayerName(device, "device");
        engine::LayerMask::SetLayerName(skill, "skill");
        engine::LayerMask::SetLayerName(uav, "uav");
        engine::LayerMask::SetLayerName(guild, "Guild");
        engine::LayerMask::SetLayerName(shield, "shield");
    }
};

class BattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        BattleLayers::Name();
        engine::Engine::Reset();
        Optimize::StartCounting(); // every-n-th-frame work counts from this test's first frame
        AINamespace::AITreeFile::ClearCache(); // trees read from another case's data folder
        FightTime::timeScale = 1.0f;
        FightTime::timeMultiple = 1.0f;
        FightTime::SetOffsetTime(0.0f);
    }
    void TearDown() override {
        RestoreSwitches();
        engine::Engine::Reset();
    }
    // Binding a battle writes the player-setting switches, and cases set the others; later
    // tests expect the first values.
    static void RestoreSwitches() {
        FightRuntimes::ViewCameraMode = FightRuntimes::OpenCameraMode = FightRuntimes::CameraRotateMode = true;
        FightRuntimes::LineUpMode = true;
        FightRuntimes::LineUpModeShow = FightRuntimes::PathMode = false;
        FightRuntimes::SwitchAiMode = FightRuntimes::SwitchEnjoyCamera = FightRuntimes::SwitchFasterSelectShip = false;
        FightRuntimes::ShipPairAddtionCD = 0.5f;
        FightRuntimes::JumperAnimationTime = 2.0f;
        FightRuntimes::ViewCameraTime = 30.0f;
        FightRuntimes::PathSystemCount = 60.0f;
        FightRuntimes::MaxLoadQueueCount = 5;
        FightRuntimes::MinStartTime = 1;
        FightRuntimes::MaxStartTime = 5;
    }
};

} // namespace vor::test
