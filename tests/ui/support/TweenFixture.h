/*
 * Resets the engine before and after each test, so objects made with Make and time advanced with
 * Frames do not carry over into the next one.
 */
#pragma once
// A fresh engine, frames stepped by hand, and scene objects made under test control.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

namespace vor::test {

class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }

    static engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr, bool active = true) {
        auto* go = engine::GameObject::Create(name);
        if (parent != nullptr) {
            go->transform()->SetParent(parent->transform(), false);
        }
        // The object is created and parented first and only then switched on or off, so an
        // inactive child already sits under its parent.
        go->SetActive(active);
        return go;
    }
    // Ten frames at the default step advance one second.
    static void Frames(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i) {
            engine::Engine::Step(dt);
        }
    }
};

} // namespace vor::test
