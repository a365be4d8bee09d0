/*
 * Applies placement, speed and look to one map object and carries it round its parent. The setters
 * either act at once on the object and its children or store a value for later. Update reads the
 * stored orbit speed each frame, while the spin speed reaches the children only through
 * ApplyComponent, so ApplySpeed has to come first. OnDestroy reports the end through the stored
 * callback.
 */
#include "maps/MapGalaxy.h"

#include <string>

#include "maps/J5BillBoard.h"
#include "maps/MapsChecks.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/Physics.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/spacefx/SpaceEffects.h"

namespace vor::Map {

using engine::Vector3;

void Galaxy::Awake() {
    VOR_HOOK(&Galaxy::Awake, this);
    m_trans = transform();
}

void Galaxy::ApplyActive(bool active) {
    VOR_HOOK(&Galaxy::ApplyActive, this, active);
    gameObject()->SetActive(active);
}

void Galaxy::ApplyTransform(float x, float z, float size, engine::Transform* parent) {
    VOR_HOOK(&Galaxy::ApplyTransform, this, x, z, size, parent);
    VOR_FAIL_COND(!maps::Finite(Vector3{x, size, z}), "the placement is not finite");
    // Fetched again here, so the placement does not depend on Awake having run.
    m_trans = transform();
    m_trans->SetParent(parent, true);
    // Local position and scale are set after the parent because they are relative to it; set
    // earlier, they would be recomputed when the parent changes.
    m_trans->SetLocalPosition({x, 0.0f, z});
    m_trans->SetLocalScale({size, size, size});
}

void Galaxy::ApplySpeed(float orbitSpeed, float rotarySpeed) {
    VOR_HOOK(&Galaxy::ApplySpeed, this, orbitSpeed, rotarySpeed);
    VOR_FAIL_COND(!maps::Finite(engine::Vector2{orbitSpeed, rotarySpeed}), "the speed is not finite");
    m_orbitSpeed = orbitSpeed;
    m_rotarySpeed = rotarySpeed;
}

// Renames the objects that carry a sphere collider, not this one, so a ray hit can be traced to
// its ids by name. Index 3 and star 120 give "3-120".
void Galaxy::ApplyId(int index, int starId) {
    VOR_HOOK(&Galaxy::ApplyId, this, index, starId);
    const std::string name = std::to_string(index) + "-" + std::to_string(starId);
    for (engine::SphereCollider* c : GetComponentsInChildren<engine::SphereCollider>(true)) {
        c->gameObject()->SetName(name);
    }
}

void Galaxy::ApplyComponent(engine::Camera* tgtCamera) {
    VOR_HOOK(&Galaxy::ApplyComponent, this, tgtCamera);
    // The flag takes in inactive children too, so a look that is switched on later already has its
    // camera and spin.
    for (J5BillBoard* b : GetComponentsInChildren<J5BillBoard>(true)) {
        b->referenceCamera = tgtCamera;
    }
    for (spacefx::Spinner* s : GetComponentsInChildren<spacefx::Spinner>(true)) {
        s->DegreesPerSecond.y = m_rotarySpeed;
    }
}

void Galaxy::ApplyNormal(bool active) {
    VOR_HOOK(&Galaxy::ApplyNormal, this, active);
    if (engine::GameObject* go = normal.get()) {
        go->SetActive(active);
    }
}

void Galaxy::ApplyGray(bool active) {
    VOR_HOOK(&Galaxy::ApplyGray, this, active);
    if (engine::GameObject* go = gray.get()) {
        go->SetActive(active);
    }
}

Vector3 Galaxy::Position() const {
    VOR_HOOK(&Galaxy::Position, this);
    return transform()->position();
}

void Galaxy::Update() {
    VOR_HOOK(&Galaxy::Update, this);
    engine::Transform* t = m_trans.get();
    const engine::Transform* parent = t != nullptr ? t->parent() : nullptr;
    // Movement needs ApplyMove(true), a parent and a positive speed; zero or negative speeds stand
    // still.
    if (!m_isApply || parent == nullptr || m_orbitSpeed <= 0.0f) {
        return;
    }
    // The speed is in degrees per second: 10 over a 0.02 s frame turns 0.2 degrees about the
    // parent's vertical axis.
    t->RotateAround(parent->position(), Vector3::up(), engine::Time::deltaTime() * m_orbitSpeed);
}

void Galaxy::OnDestroy() {
    VOR_HOOK(&Galaxy::OnDestroy, this);
    if (callBackDelFun) {
        callBackDelFun.Call();
    }
}

} // namespace vor::Map
