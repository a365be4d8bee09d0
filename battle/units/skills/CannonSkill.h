#pragma once
// Bullets, missiles and meteorites: charge at the muzzle, fly under their own speed and
// acceleration, optionally guided towards the target or target point, hit ships, shields,
// drones and hostile skill objects, pass through when they penetrate, are reflected by
// hostile shield bubbles, and end in an explosion that may deal area damage and leave a halo.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "battle/rules/ForwardCache.h"
#include "battle/units/skills/AttackSkill.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Renderer.h"

namespace vor {

class ShieldSkill;

class CannonSkill : public AttackSkill {
public:
    static constexpr std::string_view ClassName = "CannonSkill";
    // Room made for each hit list when the shell is made, so that a pooled shell never grows
    // one while it flies: a blast in a dense crowd meets a few dozen ships and drones.
    static constexpr std::size_t HitRoom = 64;

    CannonSkill() {
        m_protectCoreGOs.reserve(HitRoom);
        m_aleadyObjects.reserve(HitRoom);
    }

    void Release() override;
    void Reset() override;
    void DestroyTrigger() override;
    void EnterTrigger(engine::Collider* collider) override;
    void ByTrigger(AbstractSkill* other, engine::Collider* collider) override;
    void ByTriggerDefender(Core* core, engine::Collider* collider) override;
    void LockSpeed(std::int32_t value) override { m_acceleration += value; }
    // Ends the guidance (not an endless one).
    void CancelGuided() { m_guideCount = -1; }
    // Jams the projectile: it changes sides, turns at random and drops its target.
    void Interfere();

    std::int32_t GuideCount() const { return m_guideCount; }
    std::int32_t Acceleration() const { return m_acceleration; }
    bool Penetrates() const { return m_penetrate; }
    bool Protects(const engine::GameObject* go) const;
    bool AlreadyHit(const engine::GameObject* go) const;

protected:
    void onUpdate() override;
    void onDispose() override;
    bool onLoadResource(std::int32_t step) override;
    engine::Vector3 onGetHitPoint(engine::Collider* collider) override;
    void onHit(engine::Vector3 point, engine::Collider* collider) override;
    bool onCheckValideSkill(AbstractSkill* other) override;
    bool onCheckSpaceship(engine::Collider* collider) override;
    void onExplosionTrigger();

private:
    enum class Loading : std::int32_t { Start, Charge, Ignite };

    void onLoadTrail();
    void onUnLoadTrail();
    void onExplosion(std::string_view effect);
    bool onCanHit(const engine::GameObject* obj) const;
    void CreateHalo(engine::Vector3 forward);
    void DeleteHalo();
    void LoadBodyAndCollider();
    void Guide(float dt);
    void Move(float dt);
    static void Mark(std::vector<std::int32_t>& set, const engine::GameObject* go);

    engine::Ref<engine::TrailRenderer> m_trailRender;
    engine::Ref<engine::GameObject> m_trailObject;
    std::string m_trailName;
    std::int32_t m_guideCount = -1;
    float m_guideTimer = 0.0f;
    float m_guideAngle = 0.0f;
    engine::Vector3 m_guideDir;
    float m_guideSpeed = 0.0f;
    std::int32_t m_allMask = 0;
    // Instance ids; a few per projectile, so a flat list beats a hashed set. Clearing keeps the
    // room made in the constructor.
    std::vector<std::int32_t> m_protectCoreGOs;
    std::vector<std::int32_t> m_aleadyObjects;
    bool m_isProcessing = false;
    float m_maxSpeed = 0.0f;
    std::int32_t m_acceleration = 0;
    bool m_penetrate = false;
    engine::Vector3 m_lastReleaserPos;
    ForwardCache m_forward;                     // of the transform's rotation, which a flight seldom turns
    engine::Ref<engine::Rigidbody> m_rigidbody; // present while the record can be shot down
    // Real time of the last accepted contact; far in the past until one comes.
    float m_checkTimer = -1.0e9f;
    engine::Ref<Core> m_tartgetCore;
    engine::Ref<ShieldSkill> m_shieldSkill;
    // The reflection's collider re-enable, on the unscaled clock; negative when none is due.
    float m_reenableAt = -1.0f;
    Loading m_loading = Loading::Start;
    float m_chargeTimer = 0.0f;
    float m_ignitionAt = 0.0f;
};

} // namespace vor
