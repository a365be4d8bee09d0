/*
 * Shows one model at a time in front of a separate 3D camera and turns it around its vertical
 * axis. Awake finds the camera and both sets of lights and connects the drag events; enabling and
 * disabling then swap the main camera's lights for the stage's own and back. LoadTarget replaces
 * the staged model and remembers its resource path, which DestroyTarget needs to give the model
 * back. Update turns the model while no drag is running and OnDrag turns it during one; both go
 * through TurnBy and share its velocity.
 */
#include "maps/UI3DModelRotation.h"

#include <array>
#include <limits>

#include "battle/rules/BattleHost.h"
#include "maps/MapsChecks.h"
#include "maps/ShowcaseModel.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/UIEventListener.h"
#include "resources/facade/ResourcesManager.h"

namespace vor {

namespace maps {

// The name must match an entry exactly, case and suffix included; anything else falls through to
// the default after the loop. With the camera at (3000, 3000, 3000), ShipC0601p_UI gets (0, -38,
// 125) and stands at (3000, 2962, 3125), while an unlisted name stands at (3000, 2970, 3100).
engine::Vector3 UI3DModelOffset(std::string_view modelName) {
    struct Entry {
        std::string_view name;
        float y, z;
    };
    static constexpr std::array<Entry, 20> kTable{{
        {"ShipC0201p_UI", -37, 100}, {"ShipC0301p_UI", -37, 100}, {"ShipE0201p_UI", -37, 100},
        {"ShipA0201p_UI", -37, 100}, {"ShipA0301p_UI", -37, 100}, {"ShipC0401p_UI", -30, 100},
        {"ShipC0501p_UI", -30, 100}, {"ShipA0401p_UI", -30, 100}, {"ShipC0601p_UI", -38, 125},
        {"ShipD0201p_UI", -38, 100}, {"ShipD0301p_UI", -36, 100}, {"ShipE0301p_UI", -36, 100},
        {"ShipD0401p_UI", -32, 100}, {"ShipD0501p_UI", -32, 100}, {"ShipE0401p_UI", -32, 100},
        {"ShipD0601p_UI", -44, 140}, {"ShipE0501p_UI", -32, 115}, {"ShipE0601p_UI", -32, 115},
        {"ShipA0501p_UI", -32, 110}, {"ShipA0601p_UI", -32, 120},
    }};
    for (const Entry& e : kTable) {
        if (e.name == modelName) {
            return {0.0f, e.y, e.z};
        }
    }
    return {0.0f, -30.0f, 100.0f};
}

} // namespace maps

namespace {
// Gives null both for a missing camera and for a camera without a Lights child, so callers need
// only one check.
engine::GameObject* LightsOf(const engine::Camera* camera) {
    engine::Transform* t = camera != nullptr ? camera->transform()->Find("Lights") : nullptr;
    return t != nullptr ? t->gameObject() : nullptr;
}
} // namespace

void UI3DModelRotation::Awake() {
    VOR_HOOK(&UI3DModelRotation::Awake, this);
    myCamera = BattleHost::Camera(CameraType::CT_UI3DCamera);
    if (engine::Camera* stage = myCamera.get()) {
        // The stage stands far from the origin and looks down by 17 degrees. LoadTarget reads this
        // position back, so moving the camera here moves the models staged afterwards with it.
        stage->transform()->SetPosition({3000.0f, 3000.0f, 3000.0f});
        stage->transform()->SetEulerAngles({17.0f, 0.0f, 0.0f});
        selfLights = LightsOf(stage);
    }
    // Looked up once. If there is no main camera or it has no lights, the reference stays empty
    // and enabling and disabling leave the main lights alone.
    lights = LightsOf(maps::MainCamera());
    ui::UIEventListener* listener = ui::UIEventListener::Get(gameObject());
    // The callbacks hold this reference instead of the raw pointer and ask it for the object on
    // each event, doing nothing when it gives null.
    engine::Ref<UI3DModelRotation> self(this);
    ui::UIEventListener::Combine(listener->onDragStart, [self](engine::GameObject*) {
        if (UI3DModelRotation* r = self.get()) {
            r->OnDragStart();
        }
    });
    ui::UIEventListener::Combine(listener->onDrag, [self](engine::GameObject*, engine::Vector2 delta) {
        if (UI3DModelRotation* r = self.get()) {
            r->OnDrag(delta);
        }
    });
    ui::UIEventListener::Combine(listener->onDragEnd, [self](engine::GameObject*) {
        if (UI3DModelRotation* r = self.get()) {
            r->OnDragEnd();
        }
    });
}

void UI3DModelRotation::OnEnable() {
    VOR_HOOK(&UI3DModelRotation::OnEnable, this);
    // A drag that was cut off by disabling may never have reported its end; a flag left set would
    // keep Update from turning the model.
    isDragging = false;
    if (engine::Camera* stage = myCamera.get()) {
        maps::SetActive(selfLights.get(), true);
        stage->gameObject()->SetActive(true);
    }
    if (engine::GameObject* main = lights.get()) {
        // The state is saved before the lights go off, so OnDisable can restore it: lights that
        // were already off stay off when the stage closes.
        lightsStatus = main->activeSelf();
        main->SetActive(false);
    }
}

void UI3DModelRotation::OnDisable() {
    VOR_HOOK(&UI3DModelRotation::OnDisable, this);
    if (engine::Camera* stage = myCamera.get()) {
        maps::SetActive(selfLights.get(), false);
        stage->gameObject()->SetActive(false);
    }
    if (engine::GameObject* main = lights.get()) {
        // Puts back what OnEnable saved rather than switching the lights on in every case.
        main->SetActive(lightsStatus);
    }
}

// The previous model is always removed first, so loading null simply clears the stage. The path is
// kept with the model because it decides how DestroyTarget disposes of it.
void UI3DModelRotation::LoadTarget(engine::GameObject* go, std::string_view path) {
    VOR_HOOK(&UI3DModelRotation::LoadTarget, this, go, path);
    DestroyTarget();
    if (go == nullptr) {
        return;
    }
    // Recorded before the camera check, so a model loaded without a camera is still owned here and
    // removed by the next DestroyTarget; it is just not activated or placed.
    target = go->transform();
    modelPath.assign(path);
    if (const engine::Camera* stage = myCamera.get()) {
        go->SetActive(true);
        // The offset is added along the world axes; the camera's downward tilt does not rotate it.
        go->transform()->SetPosition(stage->transform()->position() + maps::UI3DModelOffset(go->name()));
        go->transform()->SetLocalScale(engine::Vector3::one());
    }
}

// Does nothing on an empty stage, so it can be called repeatedly.
void UI3DModelRotation::DestroyTarget() {
    VOR_HOOK(&UI3DModelRotation::DestroyTarget, this);
    engine::Transform* staged = target.get();
    if (staged == nullptr) {
        return;
    }
    engine::GameObject* go = staged->gameObject();
    // Hidden at once, so the old model is not drawn beside its successor if its destruction takes
    // effect later.
    go->SetActive(false);
    // A model loaded without a path is destroyed directly; one with a path goes back through the
    // resource manager under that same path.
    if (modelPath.empty()) {
        engine::Object::Destroy(go);
    } else {
        ResourcesManager::Instance().DestroyGameObject(modelPath, eResourceType::Global, go, true);
    }
    // Cleared only after the resource manager has used it. Path and target are dropped together,
    // so a path never outlives its model.
    modelPath.clear();
    target.reset();
}

// The caller must have checked that there is a target; it is used here without a test. mVelocity
// carries over from call to call, which makes the turn speed up and slow down smoothly when
// automatic turning and dragging alternate.
void UI3DModelRotation::TurnBy(float step) {
    VOR_HOOK(&UI3DModelRotation::TurnBy, this, step);
    engine::Transform* staged = target.get();
    const float yaw = staged->eulerAngles().y;
    // The goal is built from the yaw just read, so wrapping at 360 does no harm: 359 plus a step
    // of 2 aims at 361, not back to 1. One call covers only part of the step, depending on smooth
    // and the frame time.
    const float eased = engine::Mathf::SmoothDamp(yaw, yaw + step, mVelocity, smooth,
                                                  std::numeric_limits<float>::infinity(), engine::Time::deltaTime());
    staged->SetEulerAngles({0.0f, eased, 0.0f});
}

void UI3DModelRotation::Update() {
    VOR_HOOK(&UI3DModelRotation::Update, this);
    if (!target || !canRotate || isDragging) {
        return;
    }
    // With speed 100 and a frame of 0.02 seconds the step is 100 * -0.3 * 0.02 = -0.6 degrees,
    // before easing.
    TurnBy(speed * -0.3f * engine::Time::deltaTime());
}

void UI3DModelRotation::OnDragStart() {
    VOR_HOOK(&UI3DModelRotation::OnDragStart, this);
    // Set even when canRotate is false; Update and OnDrag test canRotate themselves. While it is
    // set, the automatic turn pauses, also when the finger rests.
    isDragging = true;
}

void UI3DModelRotation::OnDrag(engine::Vector2 delta) {
    VOR_HOOK(&UI3DModelRotation::OnDrag, this, delta);
    // Tested before anything else because a NaN would reach both the model's angles and mVelocity,
    // and the velocity would carry it into every later turn.
    if (!maps::Finite(delta)) {
        log::ErrorAt("UI3DModelRotation.OnDrag", "delta must be finite");
        return;
    }
    if (!target || !canRotate || !isDragging) {
        return;
    }
    // Only the horizontal movement counts, and the sign is reversed: 10 units to the positive side
    // at speed 100 and 0.02 seconds ask for -20 degrees, before easing.
    TurnBy(-delta.x * speed * engine::Time::deltaTime());
}

void UI3DModelRotation::OnDragEnd() {
    VOR_HOOK(&UI3DModelRotation::OnDragEnd, this);
    isDragging = false;
}

void UI3DModelRotation::SetRelativeTransform(engine::Vector3 pos) {
    VOR_HOOK(&UI3DModelRotation::SetRelativeTransform, this, pos);
    (void)pos;
}

void UI3DModelRotation::ResetData() {
    VOR_HOOK(&UI3DModelRotation::ResetData, this);
    // Ends a running drag only; the staged model, its path and the turning velocity stay as they
    // are.
    isDragging = false;
}

} // namespace vor
