/*
 * Gives the showcase tests a complete scene and the input frames to drive it. SetUp builds
 * everything below an inactive root and switches the root on last, so the components start with
 * their links in place. The host functions set there capture the fixture and lead the main camera
 * and the sky to its members, which is why TearDown resets the host. Fingers and MouseDrag step
 * the engine themselves and touch no member, so fixtures with another scene can call them too.
 */
#pragma once
// A showcase scene built in code: the main camera behind the shell's camera seam, the manager
// with an orbit staging (six orbits, template camera, lights, holder) and a hangar staging
// (rotator, pedestal, lights, holder, template camera), and a mouse to drag with.

#include <gtest/gtest.h>

#include "battle/rules/BattleHost.h"
#include "maps/SpaceshipViewManager.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/Skybox.h"
#include "tests/maps/MapsTestSupport.h"

namespace vor::test {

class ShowcaseFixture : public ::testing::Test {
public:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Screen::SetResolution(1000, 500);
        mainCamera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        BattleHost::Instance().GetCamera = [this](CameraType t) {
            return t == CameraType::CT_MainCamera ? mainCamera : nullptr;
        };
        // Keeps the last sky handed over, so a null here after a switch means the sky was cleared.
        BattleHost::Instance().SetSkyBox = [this](engine::Material* m) { sky = m; };
        root = engine::GameObject::Create("Showcase");
        root->SetActive(false);
        manager = root->AddComponent<SpaceshipViewManager>();

        engine::GameObject* orbitGo = Child("Orbit", root);
        orbit = orbitGo->AddComponent<SpaceshipView>();
        orbit->defineCamera = Child("OrbitCamera", orbitGo)->AddComponent<engine::Camera>();
        orbit->lights = Child("OrbitLights", orbitGo);
        orbit->modelTrans = Child("Holder", orbitGo)->transform();
        // Addresses of the six links, so the loop can fill them by index in class order.
        engine::Ref<CameraRota>* slots[] = {&orbit->cpAnimator01, &orbit->cpAnimator02, &orbit->cpAnimator03,
                                            &orbit->cpAnimator04, &orbit->cpAnimator05, &orbit->cpAnimator06};
        for (int i = 0; i < 6; ++i) {
            engine::GameObject* o = Child("Orbit" + std::to_string(i + 1), orbitGo);
            o->SetActive(false);
            auto* rota = o->AddComponent<CameraRota>();
            // Radii run from 100 to 150, so the camera's distance tells which orbit it is on; the
            // fourth has 130.
            rota->radius = 100.0f + 10.0f * static_cast<float>(i);
            rota->rollHeight = 20.0f;
            *slots[i] = rota;
        }
        orbitSky.SetName("orbitSky");
        engine::GameObject* skyGo = Child("Sky", orbitGo);
        // Left inactive on purpose: the staging has to find a sky box on a hidden child as well.
        skyGo->SetActive(false);
        skyGo->AddComponent<engine::Skybox>()->SetMaterial(&orbitSky);

        engine::GameObject* homeGo = Child("Hangar", root);
        home = homeGo->AddComponent<HomeSpaceshipView>();
        rotater = homeGo->AddComponent<HomeSpaceshipRotate>();
        home->m_rotater = rotater;
        home->defineCamera = Child("HomeCamera", homeGo)->AddComponent<engine::Camera>();
        home->lights = Child("HomeLights", homeGo);
        home->yuantai = Child("Pedestal", homeGo);
        home->modelTrans = Child("HomeHolder", homeGo)->transform();
        // Values other than 0 in x and z show that the display height changes y alone.
        home->modelTrans->SetLocalPosition({5.0f, 1.0f, 7.0f});

        manager->spaceshipView = orbit;
        manager->homeSpaceshipView = home;
        // Comes after all links are set; the manager and both stagings are enabled by this call.
        root->SetActive(true);
    }
    void TearDown() override {
        engine::Input::Reset();
        BattleHost::Reset();
        engine::Engine::Reset();
    }
    // The parent must not be null, since its transform is read.
    static engine::GameObject* Child(const std::string& name, engine::GameObject* parent) {
        return engine::GameObject::Create(name, parent->transform());
    }
    // A model with a hull (mesh renderer) and an effect child.
    static engine::GameObject* Model(const std::string& name) {
        // Created at the scene's root. Only Hull has a renderer, which is how the effects test
        // tells it from Glow.
        engine::GameObject* go = engine::GameObject::Create(name);
        Child("Hull", go)->AddComponent<engine::MeshRenderer>();
        Child("Glow", go);
        return go;
    }
    // Mouse frames: press at `from`, move by `step` per frame `frames` times, release.
    // n fingers 10 apart from x on one row, in one phase, for one frame.
    static void Fingers(int n, float x, engine::TouchPhase phase) {
        std::vector<engine::Touch> touches(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            touches[static_cast<std::size_t>(i)].fingerId = i;
            touches[static_cast<std::size_t>(i)].position = {x + 10.0f * static_cast<float>(i), 200.0f};
            touches[static_cast<std::size_t>(i)].phase = phase;
        }
        engine::Input::SetTouches(touches);
        Frames(1);
    }
    // Runs frames + 2 engine steps, and the release comes at the last position without further
    // movement. From x 500 with a step of 50 and 4 frames the pointer ends at 700, 200 pixels in
    // all.
    static void MouseDrag(engine::Vector3 from, engine::Vector3 step, int frames, float dt = 0.02f) {
        engine::Input::SetMousePosition(from);
        engine::Input::SetMouseButton(0, true);
        engine::Engine::Step(dt);
        engine::Vector3 at = from;
        for (int i = 0; i < frames; ++i) {
            at = at + step;
            engine::Input::SetMousePosition(at);
            engine::Engine::Step(dt);
        }
        engine::Input::SetMouseButton(0, false);
        engine::Engine::Step(dt);
    }

    // The engine owns the objects behind these pointers, and they are dead after its reset in
    // TearDown. Only orbitSky belongs to the fixture.
    engine::Camera* mainCamera = nullptr;
    engine::Material* sky = nullptr;
    engine::Material orbitSky;
    engine::GameObject* root = nullptr;
    SpaceshipViewManager* manager = nullptr;
    SpaceshipView* orbit = nullptr;
    HomeSpaceshipView* home = nullptr;
    HomeSpaceshipRotate* rotater = nullptr;
};

} // namespace vor::test
