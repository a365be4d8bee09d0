#pragma once
// The beam kinds: a straight beam held at its muzzle that stretches to its target and deals
// its damage in fixed cycles to what it touches, stopping at the first obstacle unless it
// penetrates; and the guided beam that re-aims at its target in steps.
//
// Contacts arrive by enter and exit from the trigger relay and are kept sorted; the damage
// pass runs on the physics step, once per cycle.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "battle/units/skills/AttackSkill.h"
#include "battle/units/skills/ColliderComparer.h"

namespace vor {

class BeamLineDriver;

class BeamSkill : public AttackSkill {
public:
    static constexpr std::string_view ClassName = "BeamSkill";

    struct BeamHit {
        engine::Ref<engine::GameObject> hitObject;
        engine::Ref<engine::Collider> hitCollider;
    };

    // h = h × 31 + c over the name's UTF-16 code units, from 0, wrapping in 32 bits.
    static std::uint32_t NameHash(std::string_view utf8);
    // The penetration roll's seed: abs32(H(releaser) AND (H(beam) + owner + target)), the
    // smallest int32 staying negative, widened with its sign.
    static std::int64_t PenetrateSeed(std::string_view releaserName, std::string_view beamName,
                                      std::int32_t ownerIndex, std::int32_t targetIndex);
    // 1 / (M × S × max(1, C)), M and S at least 1; a record with lifeTime ≤ 0 logs
    // "<who> : lifeTime <= 0" once.
    static float CardinalOf(SkillData& record, float cycles, const char* who);

    void Release() override;
    void Reset() override;
    void DestroyTrigger() override;
    void EnterTrigger(engine::Collider* other) override;
    void ExitTrigger(engine::Collider* other) override;
    void ByTrigger(AbstractSkill* other, engine::Collider* collider) override;
    void ByTriggerDefender(Core* core, engine::Collider* collider) override;
    bool IsBeamHitExistCollider(engine::Collider* collider) const;

    bool Penetrate() const { return m_penetrate; }
    float Distance() const { return m_distance; }
    engine::Vector3 BeamLength() const { return m_beamLength; }
    engine::Collider* BlockCollider() const { return m_blockCollider.get(); }
    std::int32_t ShipCount() const { return m_shipCount; }
    std::int32_t SkillCount() const { return m_skillCount; }
    std::int32_t DefenderCount() const { return m_defenderCount; }
    std::size_t BeamHitCount() const { return m_beamHits.size(); }

protected:
    // The physics-step operation: the damage pass.
    void FixedUpdate() override;
    void onUpdate() override;
    void onDispose() override;
    bool onLoadResource(std::int32_t step) override;
    engine::Vector3 onGetHitPoint(engine::Collider* collider) override;
    void onHit(engine::Vector3 point, engine::Collider* collider) override;
    bool onTriggerCore(Core* core, engine::Collider* collider) override;
    virtual void onUpdateBeam();
    virtual void onUpdateTransform();
    virtual float onGetLaserDamageCycle() { return 0.5f; }
    // The share of one hit: 1 / (M × S × the cycles in the life).
    virtual float onCardinal();
    // The body, its first collider as the main one with the relay, the creation report.
    void LoadMainCollider();
    // The line drivers at length 0 and the record's width; the aim offset takes the muzzle
    // correction.
    void BindLines();
    // Both, the full length, ready; then the ignition wait.
    void LoadBeamBody();
    // Hit effects shown while their colliders are, at the hit points.
    void FollowHits();
    void SetLineLengths(float length);
    void UnloadHits();

    float m_stayTimer = 0.5f;
    std::vector<engine::Ref<engine::Collider>> m_shipColliders;
    std::vector<engine::Ref<engine::Collider>> m_skillColliders;
    std::vector<engine::Ref<engine::Collider>> m_defenderColliders;
    engine::Ref<engine::Collider> m_blockCollider;
    float m_distance = 0.0f;
    std::vector<BeamHit> m_beamHits;
    engine::Vector3 m_beamLength;
    std::int32_t m_allMask = 0;
    ColliderComparer m_beamColliderComparer{nullptr, false};
    std::vector<engine::Ref<BeamLineDriver>> m_lineCtroller;
    std::vector<engine::Ref<Core>> m_hitCores;
    std::int32_t m_shipCount = 0;
    std::int32_t m_skillCount = 0;
    std::int32_t m_defenderCount = 0;
    bool m_isChecked = false;
    std::string m_hitEffect;
    bool m_penetrate = false;

private:
    void onCheck();
    engine::Collider* GetNearestCollider() const;
    void RefreshCounts();
    void SortContacts(std::vector<engine::Ref<engine::Collider>>& list) const;
    void RemoveHitsOf(engine::Collider* collider);
    void RemoveHitsExcept(engine::Collider* collider);
    void BlockAt(engine::Collider* collider);
    // True when the other skill is a hostile shield that stops this beam.
    bool StopsBeam(AbstractSkill* other) const;

    enum class Loading : std::uint8_t { Start, Charge, Ignite };
    Loading m_loading = Loading::Start;
    float m_chargeTimer = 0.0f;
    float m_ignitionAt = 0.0f;
};

class GuideBeamSkill : public BeamSkill {
public:
    static constexpr std::string_view ClassName = "GuideBeamSkill";

    void Release() override;
    void Reset() override;
    std::int32_t GuideCount() const { return m_guideCount; }

protected:
    void onUpdate() override;

    std::int32_t m_guideCount = 0;
    float m_guideTimer = 0.0f;
    float m_guideAngle = 0.0f;
    engine::Vector3 m_guideDir;
    float m_guideSpeed = 0.0f;
};

} // namespace vor
