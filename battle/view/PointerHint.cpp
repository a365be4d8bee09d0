/*
 * Keeps a line and a marker pointed from the owning ship at a device's release point or attack
 * target. Update counts m_timer down and, when it is due, lets Recheck choose the aim and set the
 * line's length. Between checks Update reuses the stored point or target to follow movement. When
 * neither gives an aim, HideLine shrinks the line to nothing and switches the marker off.
 */
#include "battle/view/PointerHint.h"

#include "battle/rules/DeviceData.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DeviceController.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/hook/Hook.h"

namespace vor::Logic::Fight {

namespace {

constexpr float kPointExtra = 20.0f; // line beyond a valid point

// Flattening comes after normalising, so a sloped vector ends up shorter than 1: (3, 4, 0) gives
// (0.6, 0, 0). A vertical one gives zero, which Update tests for before turning the line.
engine::Vector3 Level(engine::Vector3 v) {
    engine::Vector3 n = v.normalized();
    n.y = 0.0f;
    return n;
}

void SetShown(engine::Transform* t, bool shown) {
    if (t != nullptr && t->gameObject()->activeSelf() != shown) {
        t->gameObject()->SetActive(shown);
    }
}

} // namespace

void PointerHint::Awake() {
    VOR_HOOK(&PointerHint::Awake, this);
    if (engine::Transform* self = transform()) {
        m_lineTrans = self->Find("line");
        m_biaojiTrans = self->Find("biaoji");
    }
}

void PointerHint::SetDevice(DeviceData* device) {
    VOR_HOOK(&PointerHint::SetDevice, this, device);
    // The weak pointer does not keep the device alive; null stores an expired one, which makes
    // Update stop right after its countdown.
    m_deivce = device != nullptr ? device->weak_from_this() : std::weak_ptr<DeviceData>();
    m_validePoint = false;
    Update();
}

void PointerHint::SetCheckTime(float time) {
    VOR_HOOK(&PointerHint::SetCheckTime, this, time);
    m_originTime = m_timer = time;
}

void PointerHint::HideLine() {
    VOR_HOOK(&PointerHint::HideLine, this);
    if (engine::Transform* line = m_lineTrans.get()) {
        line->SetLocalScale(engine::Vector3::zero());
    }
    SetShown(m_biaojiTrans.get(), false);
}

void PointerHint::Recheck(Core* core) {
    VOR_HOOK(&PointerHint::Recheck, this, core);
    ShipCore* target = core->GetAttackTarget();
    engine::GameObject* release = nullptr;
    if (DeviceController* device = core->Device()) {
        const std::shared_ptr<DeviceData> shown = m_deivce.lock();
        // This call comes before the branches below because they test m_validePoint and
        // m_targetPoint, which are passed to it.
        release = device->GetReleaseObject(shown.get(), target, m_targetPoint, m_validePoint, m_releasePart);
    }
    m_target = target;
    const engine::Vector3 from = core->CacheTransform()->position();
    float extra = 0.0f;
    if (release != nullptr && m_validePoint) {
        m_direction = m_targetPoint - from;
        extra = kPointExtra;
    } else if (release != nullptr && target != nullptr && target->CacheTransform() != nullptr) {
        m_direction = target->CacheTransform()->position() - from;
        // A target 80 away with MaxRadius 30 gives a line length of 95; a valid point at the same
        // distance gives 100.
        extra = target->MaxRadius() * 0.5f;
    } else {
        HideLine(); // the timer stays due: asked again next frame
        return;
    }
    m_targetDir = Level(m_direction);
    m_timer = m_originTime;
    const float length = extra + m_direction.magnitude();
    if (engine::Transform* line = m_lineTrans.get()) {
        line->SetLocalScale({length, length, length});
    }
    SetShown(m_biaojiTrans.get(), true);
}

void PointerHint::Update() {
    VOR_HOOK(&PointerHint::Update, this);
    // The countdown runs even without a device, so after a long enough gap the Update inside
    // SetDevice rechecks at once.
    m_timer -= engine::Time::deltaTime();
    if (m_deivce.expired()) {
        return;
    }
    Core* core = ownCore.get();
    if (core == nullptr) {
        return;
    }
    if (m_timer <= 0.0f) {
        Recheck(core);
    }
    const engine::Vector3 from = core->CacheTransform()->position();
    engine::Transform* marker = m_biaojiTrans.get();
    ShipCore* target = m_target.get();
    if (m_validePoint) {
        m_direction = m_targetPoint - from;
        // The marker takes x and z from the point but its height from the hint's own local y, or 0
        // without a cached transform.
        const float height = cacheTrans ? cacheTrans->localPosition().y : 0.0f;
        m_tmpPos = {m_targetPoint.x, height, m_targetPoint.z};
    } else if (target == nullptr || target->CacheTransform() == nullptr) {
        HideLine();
        return;
    } else {
        m_direction = target->CacheTransform()->position() - from;
        m_tmpPos = target->CacheTransform()->position();
    }
    if (marker != nullptr) {
        marker->SetPosition(m_tmpPos);
    }
    m_targetDir = Level(m_direction);
    // A near-zero direction has no heading to look along, so the line keeps its last rotation.
    if (engine::Transform* line = m_lineTrans.get(); line != nullptr && m_targetDir.sqrMagnitude() > 1e-12f) {
        // Frames of 10 ms or longer give 1 and snap the line to its heading; a 5 ms frame turns it
        // halfway.
        const float t = engine::Mathf::Min(engine::Time::deltaTime() * 100.0f, 1.0f);
        line->SetRotation(engine::Quaternion::Lerp(line->rotation(), engine::Quaternion::LookRotation(m_targetDir), t));
    }
}

} // namespace vor::Logic::Fight
