/*
 * Switches the ship showcase between two stagings, the hangar and the orbit, and passes calls on
 * to the one in use. LoadSpaceship sets the flags, activates one staging's object and deactivates
 * the other, stages the ship and copies that staging's template camera to the main one. Calls such
 * as ShotPause or Run go through shipView(), which follows m_shipViewIsHome, while isRotate,
 * SetIsRotate and SwitchCamera follow isHome. LateUpdate steps the staging in use.
 */
#include "maps/SpaceshipViewManager.h"

#include <cstdio>

#include "maps/ShipClass.h"
#include "platform/engine/core/GameObject.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/ScreenLog.h"

namespace vor {

// Adapts the scene before the ship is attached. With a manager present the call goes to its
// shipView(), not to view, so the two agree only once the manager has selected that staging;
// without one, view is adapted directly. A null go changes nothing.
void maps::StageInto(IShipView& view, ShowcaseModel& model, engine::GameObject* go, engine::Transform* holder,
                     std::string_view path) {
    if (go == nullptr) {
        return;
    }
    if (SpaceshipViewManager* manager = SpaceshipViewManager::Instance()) {
        manager->AdapteScene(go->name());
    } else {
        view.AdapteScene(ShipClassOf(go->name()));
    }
    model.Attach(go, holder, path);
}

void SpaceshipViewManager::Awake() {
    VOR_HOOK(&SpaceshipViewManager::Awake, this);
    if (_instance && _instance.get() != this) {
        // A second manager removes itself and returns at once, leaving _instance with the first;
        // members must not be touched after DestroyImmediate.
        engine::Object::DestroyImmediate(this);
        return;
    }
    _instance = this;
    isHome = true;
    m_shipViewIsHome = true;
}

IShipView* SpaceshipViewManager::shipView() const {
    VOR_HOOK(&SpaceshipViewManager::shipView, this);
    if (m_shipViewIsHome) {
        return homeSpaceshipView.get();
    }
    return spaceshipView.get();
}

bool SpaceshipViewManager::isRotate() const {
    VOR_HOOK(&SpaceshipViewManager::isRotate, this);
    if (isHome) {
        const HomeSpaceshipView* home = homeSpaceshipView.get();
        return home != nullptr && home->isRotate();
    }
    const SpaceshipView* orbit = spaceshipView.get();
    return orbit != nullptr && orbit->isRotate;
}

void SpaceshipViewManager::SetIsRotate(bool value) {
    VOR_HOOK(&SpaceshipViewManager::SetIsRotate, this, value);
    if (isHome) {
        if (HomeSpaceshipView* home = homeSpaceshipView.get()) {
            home->SetIsRotate(value);
        }
    } else if (SpaceshipView* orbit = spaceshipView.get()) {
        orbit->isRotate = value;
    }
}

void SpaceshipViewManager::SwitchView(engine::GameObject* ship, bool home, std::string_view path) {
    VOR_HOOK(&SpaceshipViewManager::SwitchView, this, ship, home, path);
    LoadSpaceship(ship, home, path);
}

void SpaceshipViewManager::LoadSpaceship(engine::GameObject* ship, bool home, std::string_view path) {
    VOR_HOOK(&SpaceshipViewManager::LoadSpaceship, this, ship, home, path);
    isHome = home;
    if (HomeSpaceshipView* hangar = homeSpaceshipView.get()) {
        hangar->gameObject()->SetActive(home);
    }
    if (SpaceshipView* orbit = spaceshipView.get()) {
        orbit->gameObject()->SetActive(!home);
    }
    // Set after the two SetActive calls, so anything they trigger that asks shipView() still gets
    // the previous staging, although isHome already has the new value.
    m_shipViewIsHome = home;
    IShipView* view = shipView();
    // By now the flags and active objects have changed; the main camera is left as it was, as
    // SwitchCamera is not reached.
    if (view == nullptr) {
        log::ErrorAt("SpaceshipViewManager.LoadSpaceship", home ? "no hangar staging" : "no orbit staging");
        return;
    }
    view->LoadSpaceship(ship, path);
    // Runs after the staging, so the template's pose replaces the one AdapteScene gave the camera;
    // in the orbit staging the next Run seeks again and puts the camera back on its circle.
    SwitchCamera();
    // A null ship still switches staging and camera; only the status line needs a ship's name.
    if (ship == nullptr) {
        return;
    }
    // What the player now sees, one line per staged model.
    char line[256];
    const int shipType = maps::ShipClassOf(ship->name());
    if (home) {
        // The member is used without a test because shipView() has just returned it non-null for
        // this value of home; the orbit branch relies on the same.
        const engine::Transform* holder = homeSpaceshipView->modelTrans.get();
        const float scale = holder != nullptr ? holder->localScale().x : 1.0f;
        const float height = holder != nullptr ? holder->localPosition().y : 0.0f;
        std::snprintf(line, sizeof line, "SpaceshipViewManager: hangar %s class %d scale %g height %g",
                      ship->name().c_str(), shipType, scale, height);
    } else {
        const CameraRota* orbit = spaceshipView->curCpAnimator.get();
        const CameraRota* orbits[] = {spaceshipView->cpAnimator01.get(), spaceshipView->cpAnimator02.get(),
                                      spaceshipView->cpAnimator03.get(), spaceshipView->cpAnimator04.get(),
                                      spaceshipView->cpAnimator05.get(), spaceshipView->cpAnimator06.get()};
        int k = 0;
        for (int i = 0; i < 6; ++i) {
            // Finds the number of the orbit in use: cpAnimator03 is at i = 2 and yields 3, and no
            // match leaves 0. It can differ from the class, since AdapteScene keeps the earlier
            // orbit for a class without one.
            k = orbits[i] == orbit && orbit != nullptr ? i + 1 : k;
        }
        std::snprintf(line, sizeof line, "SpaceshipViewManager: orbit %s class %d orbit %d", ship->name().c_str(),
                      shipType, k);
    }
    ui::ScreenLog::Write(line);
}

void SpaceshipViewManager::SwitchCamera() {
    VOR_HOOK(&SpaceshipViewManager::SwitchCamera, this);
    const engine::Camera* templ = nullptr;
    if (isHome) {
        templ = homeSpaceshipView ? homeSpaceshipView->defineCamera.get() : nullptr;
    } else {
        templ = spaceshipView ? spaceshipView->defineCamera.get() : nullptr;
    }
    // With no template or no main camera CopyCamera does nothing, so the camera keeps its last
    // settings.
    maps::CopyCamera(templ, maps::MainCamera());
}

void SpaceshipViewManager::AdapteScene(std::string_view spaceshipName) {
    VOR_HOOK(&SpaceshipViewManager::AdapteScene, this, spaceshipName);
    if (IShipView* view = shipView()) {
        view->AdapteScene(maps::ShipClassOf(spaceshipName));
    }
}

void SpaceshipViewManager::ClearGameObject() {
    VOR_HOOK(&SpaceshipViewManager::ClearGameObject, this);
    // Both stagings are cleared, not just the one in use, so a ship left in the inactive one is
    // released too.
    if (HomeSpaceshipView* hangar = homeSpaceshipView.get()) {
        hangar->ClearGameObject();
    }
    if (SpaceshipView* orbit = spaceshipView.get()) {
        orbit->ClearGameObject();
    }
}

void SpaceshipViewManager::StartDragProjection() {
    VOR_HOOK(&SpaceshipViewManager::StartDragProjection, this);
    if (IShipView* view = shipView()) {
        view->StartDragProjection();
    }
}

void SpaceshipViewManager::ShotPause() {
    VOR_HOOK(&SpaceshipViewManager::ShotPause, this);
    if (IShipView* view = shipView()) {
        view->ShotPause();
    }
}

std::string SpaceshipViewManager::GetModelPath() {
    VOR_HOOK(&SpaceshipViewManager::GetModelPath, this);
    IShipView* view = shipView();
    return view != nullptr ? view->GetModelPath() : std::string();
}

void SpaceshipViewManager::SetCameraCullingMask(int mask) {
    VOR_HOOK(&SpaceshipViewManager::SetCameraCullingMask, this, mask);
    if (IShipView* view = shipView()) {
        view->SetCameraCullingMask(mask);
    }
}

void SpaceshipViewManager::DisableEffects() {
    VOR_HOOK(&SpaceshipViewManager::DisableEffects, this);
    if (IShipView* view = shipView()) {
        view->DisableEffects();
    }
}

void SpaceshipViewManager::SetAutoRotateDelta(float time) {
    VOR_HOOK(&SpaceshipViewManager::SetAutoRotateDelta, this, time);
    if (IShipView* view = shipView()) {
        view->SetAutoRotateDelta(time);
    }
}

void SpaceshipViewManager::StopAnimation() {
    VOR_HOOK(&SpaceshipViewManager::StopAnimation, this);
    if (IShipView* view = shipView()) {
        view->StopAnimation();
    }
}

void SpaceshipViewManager::Run() {
    VOR_HOOK(&SpaceshipViewManager::Run, this);
    if (IShipView* view = shipView()) {
        view->Run();
    }
}

void SpaceshipViewManager::LateUpdate() {
    VOR_HOOK(&SpaceshipViewManager::LateUpdate, this);
    // This call drives the orbit camera: SpaceshipView moves along its circle only when Run
    // reaches it.
    Run();
}

} // namespace vor
