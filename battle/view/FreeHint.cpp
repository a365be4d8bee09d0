/*
 * Moves the aiming point in each LateUpdate to the battle point picked under the held pointer, no
 * further from the ship than the set distance. m_alreadyCheck links the frames and the outside
 * calls: while it is false the pointer must first be off the UI, and once it is true the UI is no
 * longer tested. Later scale changes go into m_curScale, which the next LateUpdate applies.
 */
#include "battle/view/FreeHint.h"

#include <string>
#include <vector>

#include "battle/core/Selection.h"
#include "battle/rules/LayerManager.h"
#include "battle/units/ships/Core.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/input/Input.h"
#include "platform/hook/Hook.h"
#include "platform/ui/UICamera.h"

namespace vor::Logic::Fight {

namespace {

constexpr float kRayLength = 2147483648.0f; // 2^31: in effect unlimited

// The primary pointer: the first mouse button, else the first touch.
bool HeldPointer(engine::Vector3& screen) {
    if (engine::Input::GetMouseButton(0)) {
        screen = engine::Input::mousePosition();
        return true;
    }
    if (engine::Input::touchCount() > 0) {
        const engine::Vector2 p = engine::Input::GetTouch(0).position;
        screen = engine::Vector3{p.x, p.y, 0.0f};
        return true;
    }
    return false;
}

void UniformScale(engine::Transform* t, std::int32_t scale) {
    const auto s = static_cast<float>(scale);
    t->SetLocalScale({s, s, s});
}

} // namespace

void FreeHint::SetDistance(float distance) {
    VOR_HOOK(&FreeHint::SetDistance, this, distance);
    m_distance = distance;
    m_alreadyCheck = false;
}

void FreeHint::SetActionBase(bool isActionBase) {
    VOR_HOOK(&FreeHint::SetActionBase, this, isActionBase);
    m_isActionBase = isActionBase;
}

// Current and cached scale are set together, so LateUpdate sees no difference and the scale is
// applied here. Without the action base the point waits at size 0 for an accepted hold:
// SetScale(60) stores 60 and shows 0.
void FreeHint::SetScale(std::int32_t scale) {
    VOR_HOOK(&FreeHint::SetScale, this, scale);
    m_originScale = scale;
    m_curScale = m_cacheScale = m_isActionBase ? scale : 0;
    if (engine::Transform* self = cacheTrans.get()) {
        UniformScale(self, m_curScale);
    }
}

void FreeHint::SetGuide(bool isGuide, std::int32_t templateId) {
    VOR_HOOK(&FreeHint::SetGuide, this, isGuide, templateId);
    m_isGuide = isGuide;
    m_templateId = std::to_string(templateId);
}

// The position is written even when the result is false, so only the return value tells whether it
// counts as an aim.
bool FreeHint::GetPointerValide(engine::Vector3& position) const {
    VOR_HOOK(&FreeHint::GetPointerValide, this, position);
    if (const engine::Transform* self = cacheTrans.get()) {
        position = self->position();
    }
    return m_alreadyCheck;
}

// Accepts a point from code; a pointer held afterwards is followed without the UI test.
void FreeHint::SetPointerValide(engine::Vector3 position) {
    VOR_HOOK(&FreeHint::SetPointerValide, this, position);
    if (engine::Transform* self = cacheTrans.get()) {
        self->SetPosition(position);
    }
    m_alreadyCheck = true;
}

void FreeHint::ResetPointer() {
    VOR_HOOK(&FreeHint::ResetPointer, this);
    m_alreadyCheck = false;
}

void FreeHint::LateUpdate() {
    VOR_HOOK(&FreeHint::LateUpdate, this);
    engine::Transform* self = cacheTrans.get();
    if (self == nullptr) {
        return;
    }
    if (m_curScale != m_cacheScale) {
        m_cacheScale = m_curScale;
        UniformScale(self, m_curScale);
    }
    Core* core = ownCore.get();
    engine::Vector3 screen;
    if (core == nullptr || !HeldPointer(screen)) {
        return;
    }
    if (m_alreadyCheck || !checkInUI(screen)) {
        m_alreadyCheck = true;
        m_curScale = m_originScale;
        const engine::Vector3 from = core->CacheTransform()->position();
        const engine::Vector3 d = Selection::PickGameRangePoint(screen) - from;
        const float length = d.magnitude();
        // With a limit of 100, a pointer 150 from the ship puts the point at 100 along the same
        // line; one at 40 is met exactly.
        self->SetPosition(from + d.normalized() * (length < m_distance ? length : m_distance));
        return;
    }
    // A hold on the UI shrinks the point to nothing, but with the action base it stays visible and
    // moves to the aimed point, if there is one.
    m_curScale = 0;
    if (m_isActionBase) {
        m_curScale = m_originScale;
        engine::Vector3 point;
        if (AimedPoint(point)) {
            self->SetPosition(point);
        }
    }
    m_alreadyCheck = false;
}

bool FreeHint::checkInUI(engine::Vector3 screenPoint) {
    VOR_HOOK(&FreeHint::checkInUI, this, screenPoint);
    const engine::Camera* camera = ui::UICamera::currentCamera();
    if (camera == nullptr) {
        return false;
    }
    m_tmpRay = camera->ScreenPointToRay(screenPoint);
    engine::RaycastHit hit;
    // In guide mode a ray that meets the guildLayerMask layers counts as UI only if a collider on
    // it has the template id in its name; otherwise the hold is accepted. A ray that misses those
    // layers gets the plain UI test below.
    if (m_isGuide && engine::Physics::Raycast(m_tmpRay, hit, kRayLength, LayerManager::guildLayerMask())) {
        const std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(
            m_tmpRay, kRayLength, LayerManager::uiLayerMask() | LayerManager::guildLayerMask());
        for (const engine::RaycastHit& h : hits) {
            const engine::Collider* c = h.collider.get();
            if (c != nullptr && c->name().find(m_templateId) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    return engine::Physics::Raycast(m_tmpRay, hit, kRayLength, LayerManager::uiLayerMask());
}

} // namespace vor::Logic::Fight
