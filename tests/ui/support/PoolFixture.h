#pragma once
// A fresh engine with the drawing pools installed and emptied, the real clock under the test's
// control (`now`, seconds) and frames stepped by hand.

#include <gtest/gtest.h>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Time.h"
#include "platform/ui/NGUIText.h"
#include "platform/ui/UIAllocator.h"
#include "platform/ui/UIDrawCall.h"
#include "ui/pools/CachedGeometries.h"
#include "ui/pools/CachedMaterial.h"
#include "ui/pools/UIPoolAllocator.h"

namespace vor::test {

class PoolFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Time::SetRealClock([this] { return now; });
        CachedGeometries::Destroy();
        CachedMaterial::Destroy();
        ui::NGUIText::Reset();
        UIPoolAllocator::Install();
    }
    void TearDown() override {
        engine::Engine::Reset();
        CachedGeometries::Destroy();
        CachedMaterial::Destroy();
        engine::Time::SetRealClock(nullptr);
        ui::UIAllocator::Install(nullptr);
    }

    // Moves the real clock to `seconds` and runs one frame.
    void StepAt(double seconds, float dt = 0.016f) {
        now = seconds;
        engine::Engine::Step(dt);
    }

    double now = 0.0;
};

} // namespace vor::test
