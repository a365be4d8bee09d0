/*
 * Checks what ResourceMgr::DestroyObject takes away for a scene object, a component and a
 * transform, and that destroying a SingetonMono instance goes through it. Every test starts from a
 * reset engine. Lifetimes are watched through engine::Ref handles, which turn false once their
 * object is gone, and Engine::Step runs the frame in which a deferred destroy takes effect.
 */
#include "resources/ResourceMgr.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/lifecycle/SingetonMono.h"
#include "platform/engine/core/Engine.h"
#include "platform/hook/Hook.h"

namespace vor {
namespace {

using engine::Engine;
using engine::GameObject;

struct Marker : engine::MonoBehaviour {};

class ResourceMgrTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
};

TEST_F(ResourceMgrTest, ATransformStandsForItsSceneObjectAndAComponentGoesAlone) {
    struct Case {
        const char* name;
        engine::Object* (*pick)(GameObject*);
        bool objectGoes;
    };
    const Case cases[] = {
        {"scene object", [](GameObject* go) -> engine::Object* { return go; }, true},
        {"component", [](GameObject* go) -> engine::Object* { return go->GetComponent<Marker>(); }, false},
        {"transform", [](GameObject* go) -> engine::Object* { return go->transform(); }, true},
    };
    for (const Case& c : cases) {
        for (bool playing : {true, false}) {
            // The fixture prepares the engine once per test, so it is reset by hand here to give
            // each of the six runs (three picks, playing or not) a fresh one.
            SetUp();
            engine::Application::SetIsPlaying(playing);
            GameObject* go = GameObject::Create("Target");
            engine::Ref<Marker> marker(go->AddComponent<Marker>());
            engine::Ref<GameObject> ref(go);
            ResourceMgr::Instance().DestroyObject(c.pick(go), false);
            EXPECT_EQ(static_cast<bool>(marker), playing) << c.name << ": at once only when not playing";
            Engine::Step(0.016f);
            EXPECT_FALSE(marker) << c.name;
            EXPECT_EQ(static_cast<bool>(ref), !c.objectGoes) << c.name;
        }
    }
    engine::Application::SetIsPlaying(true);
    ResourceMgr::Instance().DestroyObject(nullptr, true); // ignored
}

struct Solo : SingetonMono<Solo> {};

TEST_F(ResourceMgrTest, SingleInstancesAreDestroyedThroughIt) {
    std::vector<engine::Object*> calls;
    // The hook lasts as long as spy does. Its body calls Object::Destroy itself, so the instance
    // really goes at the step below and Instance() has to supply one again.
    hook::Scoped<&ResourceMgr::DestroyObject> spy([&](ResourceMgr*, engine::Object* obj, bool isUnloadAsset) {
        calls.push_back(obj);
        EXPECT_FALSE(isUnloadAsset);
        engine::Object::Destroy(obj);
    });
    ResourceMgr::Instance();
    Solo* solo = Solo::Instance();
    GameObject* go = solo->gameObject();
    Solo::DestroyInstance();
    EXPECT_EQ(calls, std::vector<engine::Object*>{go});
    Engine::Step(0.016f);
    EXPECT_NE(Solo::Instance(), nullptr);
}

} // namespace
} // namespace vor
