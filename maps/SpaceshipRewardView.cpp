/*
 * Runs the reward show around one ship model. LoadSpaceship stores the script callbacks, clears
 * the previous ship, starts the camera path set for the new ship's class and attaches the model;
 * path listeners then call camStart, and the last path sets the holder's tween going. Update fires
 * effectEnd once the platform animation is far enough, lets the ship coast after a drag and turns
 * the sky. SpaceShipDrag passes pointer input in through the static instance, which the view's
 * Awake sets.
 */
#include "maps/SpaceshipRewardView.h"

#include <cmath>

#include "battle/rules/BattleHost.h"
#include "maps/MapsChecks.h"
#include "maps/ShipClass.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/UIEventListener.h"

namespace vor {

namespace {
constexpr float kEffectEndTime = 0.85f;
constexpr float kDragTurn = 0.6f;
constexpr float kInertiaTurn = 0.4f;
constexpr float kInertiaKeep = 0.85f;
} // namespace

void SpaceshipRewardView::Awake() {
    VOR_HOOK(&SpaceshipRewardView::Awake, this);
    _instance = this;
    curCpAnimator = cpAnimator01;
    if (engine::Transform* holder = modelTrans.get()) {
        tr = holder->gameObject()->GetComponent<ui::TweenRotation>();
    }
}

void SpaceshipRewardView::OnEnable() {
    VOR_HOOK(&SpaceshipRewardView::OnEnable, this);
    if (engine::Animator* platform = bottomAnimator.get()) {
        platform->speed = 1.0f;
    }
    if (engine::Camera* main = MainCamera()) {
        main->gameObject()->SetActive(true);
        main->fieldOfView = 35.0f;
    }
    const engine::Skybox* sky = skyBox.get();
    BattleHost::SkyBox(sky != nullptr ? sky->material() : nullptr);
}

void SpaceshipRewardView::OnDisable() {
    VOR_HOOK(&SpaceshipRewardView::OnDisable, this);
    if (engine::Animator* platform = bottomAnimator.get()) {
        // Rewinds the platform animation to its start and freezes it at speed 0; OnEnable only
        // restores the speed, so the effect then plays from the beginning.
        platform->Play("pingtai_all_effect", 0, 0.0f);
        platform->speed = 0.0f;
    }
    BattleHost::SkyBox(nullptr);
    // Also removes the path listeners, which capture this view's raw pointer and so must not
    // outlive it.
    ClearGameObject();
    speed = 0.0f;
}

engine::Camera* SpaceshipRewardView::MainCamera() {
    VOR_HOOK(&SpaceshipRewardView::MainCamera, this);
    if (!m_mainCamera) {
        m_mainCamera = maps::MainCamera();
    }
    return m_mainCamera.get();
}

void SpaceshipRewardView::LoadSpaceship(engine::GameObject* go, std::string_view path, lua::Function onCamStart,
                                        lua::Function onEffectEnd) {
    VOR_HOOK(&SpaceshipRewardView::LoadSpaceship, this, go, path, onCamStart, onEffectEnd);
    if (ui::TweenRotation* turn = tr.get()) {
        turn->ResetToBeginning();
    }
    // The callbacks go in before SetCameraPath, whose Play can set off camStart. They are replaced
    // even when go is null, in which case the old ship is cleared and nothing new starts.
    camStart = std::move(onCamStart);
    effectEnd = std::move(onEffectEnd);
    ClearGameObject();
    if (go == nullptr) {
        return;
    }
    SetCameraPath(go->name());
    Attach(go, modelTrans.get(), path);
    // One wait per load, not a flag: two loads before the effect reaches its mark lead to two
    // calls, both to the newer effectEnd.
    ++m_effectWaits;
}

void SpaceshipRewardView::SetCameraPath(std::string_view spaceshipName) {
    VOR_HOOK(&SpaceshipRewardView::SetCameraPath, this, spaceshipName);
    const engine::Ref<engine::CameraPathAnimator>* sets[] = {&cpAnimator01, &cpAnimator02, &cpAnimator03,
                                                             &cpAnimator04, &cpAnimator05, &cpAnimator06};
    // Class numbers count from 1, the array from 0: class 3 reads sets[2], cpAnimator03. The > 0
    // test has to come first, since class 0 would index sets[-1]. No class or an unassigned set
    // keeps the current choice, at first cpAnimator01.
    if (const int shipType = maps::ShipClassOf(spaceshipName); shipType > 0 && *sets[shipType - 1]) {
        curCpAnimator = *sets[shipType - 1];
    }
    engine::CameraPathAnimator* chosen = curCpAnimator.get();
    if (chosen == nullptr) {
        return;
    }
    engine::Camera* main = MainCamera();
    // Listeners are added only when the set differs from the one already hooked, so choosing the
    // same set again replays it without doubling the callbacks. ClearGameObject empties
    // m_hookedSet, so each load of a ship hooks afresh.
    const bool hook = m_hookedSet.get() != chosen;
    if (hook) {
        Unhook();
        m_hookedSet = chosen;
    }
    for (engine::CameraPathAnimator* path : chosen->GetComponentsInChildren<engine::CameraPathAnimator>(false)) {
        if (!path->enabled()) {
            continue;
        }
        path->animationObject = main != nullptr ? main->transform() : nullptr;
        if (hook) {
            m_startHooks.emplace_back(path, path->AddStartedListener([this] { OnPathStart(); }));
        }
    }
    const engine::CameraPath* last = chosen->animationPath.get();
    // Follows the chain to its final path. The cap of 1024 steps ends the walk if the paths link
    // back in a circle.
    for (int guard = 0; last != nullptr && last->nextPath && guard < 1024; ++guard) {
        last = last->nextPath.get();
    }
    engine::CameraPathAnimator* lastAnimator =
        last != nullptr ? last->gameObject()->GetComponent<engine::CameraPathAnimator>() : nullptr;
    // The last path's own listener is kept apart from the others because OnLastPathStart drops
    // those, while this one stays until Unhook.
    if (hook && lastAnimator != nullptr) {
        m_lastHook = {lastAnimator, lastAnimator->AddStartedListener([this] { OnLastPathStart(); })};
    }
    // Playback starts only after the camera and listeners are set, so the first path's start is
    // heard.
    chosen->Seek(0.0f);
    chosen->Play();
}

void SpaceshipRewardView::OnPathStart() {
    VOR_HOOK(&SpaceshipRewardView::OnPathStart, this);
    if (camStart) {
        camStart.Call();
    }
}

void SpaceshipRewardView::OnLastPathStart() {
    VOR_HOOK(&SpaceshipRewardView::OnLastPathStart, this);
    if (ui::TweenRotation* turn = tr.get()) {
        turn->PlayForward();
    }
    UnhookStarts();
}

void SpaceshipRewardView::UnhookStarts() {
    VOR_HOOK(&SpaceshipRewardView::UnhookStarts, this);
    for (const auto& [path, id] : m_startHooks) {
        if (engine::CameraPathAnimator* p = path.get()) {
            p->RemoveStartedListener(id);
        }
    }
    m_startHooks.clear();
}

void SpaceshipRewardView::Unhook() {
    VOR_HOOK(&SpaceshipRewardView::Unhook, this);
    UnhookStarts();
    if (engine::CameraPathAnimator* p = m_lastHook.first.get()) {
        p->RemoveStartedListener(m_lastHook.second);
    }
    m_lastHook = {};
    m_hookedSet.reset();
}

void SpaceshipRewardView::SpaceShipIsPress(bool isPress) {
    VOR_HOOK(&SpaceshipRewardView::SpaceShipIsPress, this, isPress);
    isPressSpaceShip = isPress;
}

void SpaceshipRewardView::DragSpaceShip(engine::Vector2 delta) {
    VOR_HOOK(&SpaceshipRewardView::DragSpaceShip, this, delta);
    if (!maps::Finite(delta)) {
        log::ErrorAt("SpaceshipRewardView.DragSpaceShip", "delta must be finite");
        return;
    }
    // A delta.x of 10 gives speed -10 and turns the ship by -6 degrees at once; speed is kept for
    // Update to coast on.
    speed = -delta.x;
    if (engine::Transform* holder = modelTrans.get()) {
        holder->Rotate(engine::Vector3::up(), speed * kDragTurn);
    }
}

void SpaceshipRewardView::ClearGameObject() {
    VOR_HOOK(&SpaceshipRewardView::ClearGameObject, this);
    ClearModel();
    Unhook();
}

std::string SpaceshipRewardView::GetModelPath() {
    VOR_HOOK(&SpaceshipRewardView::GetModelPath, this);
    return ModelPath();
}

void SpaceshipRewardView::SetCameraCullingMask(int mask) {
    VOR_HOOK(&SpaceshipRewardView::SetCameraCullingMask, this, mask);
    if (engine::Camera* main = MainCamera()) {
        main->cullingMask = maps::ShowcaseCullingMask(mask);
    }
}

void SpaceshipRewardView::DisableEffects() {
    VOR_HOOK(&SpaceshipRewardView::DisableEffects, this);
    HideEffects();
}

void SpaceshipRewardView::OnLastFinish() {
    VOR_HOOK(&SpaceshipRewardView::OnLastFinish, this);
    if (engine::CameraPathAnimator* set = curCpAnimator.get()) {
        set->gameObject()->SetActive(false);
    }
}

void SpaceshipRewardView::OnCameraCallBack() {
    VOR_HOOK(&SpaceshipRewardView::OnCameraCallBack, this);
}

void SpaceshipRewardView::Update() {
    VOR_HOOK(&SpaceshipRewardView::Update, this);
    if (m_effectWaits > 0) {
        const engine::Animator* platform = bottomAnimator.get();
        if (platform != nullptr && platform->layerCount() > 0 &&
            platform->GetCurrentAnimatorStateInfo(0).normalizedTime >= kEffectEndTime) {
            // Every pending wait reads the current show's function when it fires.
            for (int n = std::exchange(m_effectWaits, 0); n > 0; --n) {
                if (effectEnd) {
                    effectEnd.Call();
                }
            }
        }
    }
    // Coasting loses 15 % per Update: speed 10 turns the ship 4 degrees, then 3.4, then 2.89, and
    // after 43 steps it is below 0.01 and the turning stops.
    if (!isPressSpaceShip && std::fabs(speed) > 0.01f) {
        if (engine::Transform* holder = modelTrans.get()) {
            holder->Rotate(engine::Vector3::up(), speed * kInertiaTurn);
        }
        speed *= kInertiaKeep;
    }
    if (const engine::Skybox* sky = skyBox.get()) {
        // Wraps at a full turn, 359.5 plus 1 giving 0.5, so the angle stays small and keeps its
        // precision however long the view is open.
        rot = std::fmod(rot + engine::Time::deltaTime(), 360.0f);
        if (engine::Material* material = sky->material()) {
            material->SetFloat("_Rotation", rot);
        }
    }
}

void SpaceShipDrag::Awake() {
    VOR_HOOK(&SpaceShipDrag::Awake, this);
    ui::UIEventListener* listener = ui::UIEventListener::Get(gameObject());
    engine::Ref<SpaceShipDrag> self(this);
    ui::UIEventListener::Combine(listener->onPress, [self](engine::GameObject*, bool pressed) {
        if (SpaceShipDrag* drag = self.get()) {
            drag->OnPress(pressed);
        }
    });
    ui::UIEventListener::Combine(listener->onDrag, [self](engine::GameObject*, engine::Vector2 delta) {
        if (SpaceShipDrag* drag = self.get()) {
            drag->OnDrag(delta);
        }
    });
}

void SpaceShipDrag::OnPress(bool pressed) {
    VOR_HOOK(&SpaceShipDrag::OnPress, this, pressed);
    if (SpaceshipRewardView* view = SpaceshipRewardView::Instance()) {
        // While pressed, Update does not coast; on release it carries on from the last drag's
        // speed.
        view->isPressSpaceShip = pressed;
    }
}

void SpaceShipDrag::OnDrag(engine::Vector2 delta) {
    VOR_HOOK(&SpaceShipDrag::OnDrag, this, delta);
    if (SpaceshipRewardView* view = SpaceshipRewardView::Instance()) {
        view->DragSpaceShip(delta);
    }
}

} // namespace vor
