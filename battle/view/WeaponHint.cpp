/*
 * Scales a ring with the owning ship's range and animates its alpha through a property block, so
 * the shared material is read but not written here. SetAnimation only arms a timer, and Update
 * counts it down and writes the colour. Awake has to run before a flash, since it creates the
 * block and finds the renderer that Update uses.
 */
#include "battle/view/WeaponHint.h"

#include "battle/units/ships/Core.h"
#include "battle/units/ships/DeviceController.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/hook/Hook.h"

namespace vor::Logic::Fight {

std::unique_ptr<engine::MaterialPropertyBlock> WeaponHint::s_MaterialPropertyBlock;

WeaponHint::WeaponHint() : m_animationPropertyId(engine::Shader::PropertyToID("_Color")) {}

void WeaponHint::SetAnimation() {
    VOR_HOOK(&WeaponHint::SetAnimation, this);
    // A call during a flash restarts the second and doesn't add to it.
    m_animationTime = 1.0f;
}

void WeaponHint::Awake() {
    VOR_HOOK(&WeaponHint::Awake, this);
    if (s_MaterialPropertyBlock == nullptr) {
        s_MaterialPropertyBlock = std::make_unique<engine::MaterialPropertyBlock>();
    }
    m_animationRender = GetComponent<engine::Renderer>();
    if (const engine::Renderer* r = m_animationRender.get(); r != nullptr && r->sharedMaterial() != nullptr) {
        m_animationColor = r->sharedMaterial()->GetColor("_Color");
        m_animationAlpha = m_animationColor.a;
    }
}

void WeaponHint::Update() {
    VOR_HOOK(&WeaponHint::Update, this);
    BaseHint::Update();
    const float dt = engine::Time::deltaTime();
    if (Core* core = ownCore.get(); core != nullptr && core->Device() != nullptr && cacheTrans) {
        const float s = 2.0f * core->Device()->GetCommonMaxWeaponRange();
        // Closes a share of the remaining gap each frame: at dt 0.02 the share is 0.1, so a scale
        // of 100 with a target of 600 becomes 150. The cap of 1 keeps a frame longer than 0.2 s
        // from overshooting.
        cacheTrans->SetLocalScale(
            engine::Vector3::Lerp(cacheTrans->localScale(), {s, s, s}, engine::Mathf::Min(dt * 5.0f, 1.0f)));
    }
    engine::Renderer* r = m_animationRender.get();
    if (m_animationTime <= 0.0f || r == nullptr) {
        return;
    }
    m_animationTime -= dt;
    m_aniamtionPingpong += 0.05f; // per frame, by design
    // Folds the growing counter into 0 to 1, so 1.25 gives 0.75 and a full swing takes 40 frames.
    float alpha = engine::Mathf::PingPong(m_aniamtionPingpong, 1.0f);
    // The block still holds what the last ring put in it, so this renderer's own properties are
    // loaded before the colour is changed.
    r->GetPropertyBlock(*s_MaterialPropertyBlock);
    // This is the flash's last write, because the next Update returns early.
    if (m_animationTime <= 0.0f) {
        alpha = m_animationAlpha;
    }
    m_animationColor.a = alpha;
    s_MaterialPropertyBlock->SetColor(m_animationPropertyId, m_animationColor);
    r->SetPropertyBlock(*s_MaterialPropertyBlock);
}

} // namespace vor::Logic::Fight
