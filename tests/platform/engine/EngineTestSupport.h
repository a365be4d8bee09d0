#pragma once
// Shared fixture: a fresh engine per test, and a behaviour that writes its lifecycle calls
// into a journal so a test can compare the exact order.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/Engine.h"

namespace vor::engine::test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

using Journal = std::vector<std::string>;

// Records "<label>.<Call>" for every lifecycle call; optional actions run inside a call.
class Recorder : public MonoBehaviour {
public:
    Recorder(Journal& journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}

    std::function<void(Recorder&)> onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;

protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

private:
    void Note(const char* call, const std::function<void(Recorder&)>& action) {
        m_journal.push_back(m_label + "." + call);
        if (action) {
            action(*this);
        }
    }

    Journal& m_journal;
    std::string m_label;
};

} // namespace vor::engine::test
