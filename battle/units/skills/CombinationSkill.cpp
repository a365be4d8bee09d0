/*
 * Fires a volley of child skills one at a time while following its releaser. Release fixes how
 * many children may come out; onLoadResource, called repeatedly, then walks m_phase from the
 * opening delay to emission and marks the skill dead at the end. Each EmitNext call aims with
 * CalcShootDir, bends the aim with Strafe and random scatter, and builds the child through
 * CreateChild. A skill with a halo range creates a single child instead and hands it the index
 * list. m_wait is the shared timer for the opening delay and the gaps between shots.
 */
#include "battle/units/skills/CombinationSkill.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "battle/rules/ISceneRoot.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/skills/ISkillManager.h"
#include "battle/units/skills/SkillFactory.h"
#include "battle/units/skills/SkillMathf.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

enum Phase : std::int32_t { kFrameEnd = 0, kDelay, kEmit, kDone };

// A whole number in [-|half|, |half|) from the engine's generator; 0 for an empty range.
std::int32_t Spread(std::int32_t half) {
    const std::int32_t h = std::abs(half);
    return h == 0 ? 0 : SkillMathf::Next(-h, h);
}

engine::Vector3 Yaw(engine::Vector3 v, float degrees) {
    return engine::Quaternion::AngleAxis(degrees, engine::Vector3::up()) * v;
}

engine::Vector3 Roll(engine::Vector3 v, float degrees) {
    return engine::Quaternion::AngleAxis(degrees, engine::Vector3::forward()) * v;
}

void AppendInt(std::string& out, std::int32_t value) {
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof(buf), value);
    (void)ec;
    out.append(buf, end);
}

} // namespace

void CombinationSkill::Release() {
    VOR_HOOK(&CombinationSkill::Release, this);
    m_phase = kFrameEnd;
    m_wait = 0.0f;
    AbstractSkill::Release();
    // The full volley is one child per index; this count stands unless the limit below thins it.
    const float a = skillIndexs != nullptr ? static_cast<float>(skillIndexs->size()) : 0.0f;
    actualSkillCount = a;
    ISceneRoot* gm = ISceneRoot::Instance();
    if (gm == nullptr || !gm->IsOpenBulletMaxNumLimit() || m_skillManager == nullptr) {
        return;
    }
    const auto* nums = gm->GetBulletLimitGradeNums();
    const auto* factors = gm->GetBulletLimitGradeFactors();
    if (nums == nullptr || factors == nullptr || nums->size() < 3 || factors->size() < 3) {
        return;
    }
    const auto n = static_cast<std::int32_t>(m_skillManager->GetAllSkills().size());
    float b = a;
    // Tests the highest grade first and stops at the first threshold exceeded, so the thresholds
    // must rise with the grade for the strongest one to win.
    for (int grade = 2; grade >= 0; --grade) {
        if (n > (*nums)[static_cast<std::size_t>(grade)]) {
            b = std::ceil(a * (*factors)[static_cast<std::size_t>(grade)]);
            break;
        }
    }
    // With 10 indexes and a factor of 0.25, b is ceil(2.5) = 3 and each child's damage is scaled
    // by 10 / 3. A factor that gives zero or less leaves the volley whole, which also keeps the
    // division valid.
    if (b > 0.0f && b != a) {
        actualSkillCount = b;
        damageScaleFactor = a / b; // the thinned volley keeps its total damage
    }
}

void CombinationSkill::Reset() {
    VOR_HOOK(&CombinationSkill::Reset, this);
    AbstractSkill::Reset();
    actualSkillCount = 0.0f;
    strafeAngle = 0.0f;
    strafeDir = 1;
    shootTimer = 0.0f;
    skillCount = 0;
    skillIndex = 0;
    _fwd = {};
    _halfX = _angleX = _halfY = _angleY = 0;
    randomTime = 0.0f;
    m_wait = 0.0f;
    m_phase = kFrameEnd;
}

// m_correct is an offset in the releaser's local space, so the muzzle turns with the releaser.
// Without a releaser the last pose stays. Children take their position from this transform, so it
// must be current before each shot.
void CombinationSkill::FollowReleaser() {
    VOR_HOOK(&CombinationSkill::FollowReleaser, this);
    if (engine::Transform* r = Releaser()) {
        engine::Transform* t = transform();
        t->SetPosition(r->TransformPoint(m_correct));
        t->SetForward(r->forward());
    }
}

void CombinationSkill::onUpdate() {
    VOR_HOOK(&CombinationSkill::onUpdate, this);
    FollowReleaser();
}

// Aims at the fixed target point if there is one, else at the target when shootDirection is 0,
// else straight ahead. A target crossing the line of fire then adds a sideways deviation.
engine::Vector3 CombinationSkill::CalcShootDir() {
    VOR_HOOK(&CombinationSkill::CalcShootDir, this);
    engine::Transform* t = transform();
    const engine::Vector3 f = t->forward();
    const engine::Vector3 pos = t->position();
    engine::Vector3 dir = f;
    BaseCore* target = Target();
    engine::GameObject* targetGo = target != nullptr ? target->GoObject() : nullptr;
    // The muzzle offset is carried over to the aim point, turned a quarter about the vertical: an
    // m_correct of (2, 0, 5) shifts the point by (5, 0, -2).
    if (ValideTargetPoint) {
        dir = (TargetPoint + engine::Vector3{m_correct.z, m_correct.y, -m_correct.x} - pos).normalized();
    } else if (m_skill != nullptr && m_skill->shootDirection == 0 && targetGo != nullptr) {
        // Halved and cut to a whole number first: an offset setting of 7 becomes 3, giving a shift
        // from -3 to 2 in the target's own axes.
        const std::int32_t rx = Spread(static_cast<std::int32_t>(m_skill->lockTargetOffseX * 0.5f));
        const std::int32_t ry = Spread(static_cast<std::int32_t>(m_skill->lockTargetOffseY * 0.5f));
        const std::int32_t rz = Spread(static_cast<std::int32_t>(m_skill->lockTargetOffseZ * 0.5f));
        const engine::Vector3 local{m_correct.z + static_cast<float>(rx), m_correct.y + static_cast<float>(ry),
                                    static_cast<float>(rz) - m_correct.x};
        dir = (targetGo->transform()->TransformPoint(local) - pos).normalized();
    }
    if (targetGo != nullptr && m_skill != nullptr) {
        const engine::Vector3 targetFwd = targetGo->transform()->forward();
        // True when the aim is within MIN_TARGET_ANGULE degrees of a right angle to the target's
        // heading, that is, when the target is moving across.
        if (std::fabs(engine::Vector3::Angle(dir, targetFwd) - 90.0f) <= MIN_TARGET_ANGULE) {
            auto* ship = dynamic_cast<Core*>(target);
            EngineController* engineCtl = ship != nullptr ? ship->Engine() : nullptr;
            // A ship that has no engine or is nearly still needs no lead. A target that isn't a
            // Core has no speed to read here and still gets the deviation.
            const bool slowShip = ship != nullptr && (engineCtl == nullptr || engineCtl->currSpeed() < MIN_TARGET_SPEED);
            if (!slowShip) {
                // With f at (0, 0, 1) and a target heading (1, 0, 0), the cross product's y is 1,
                // so the right-hand deviation applies.
                const bool right = engine::Vector3::Cross(f, targetFwd).y > 0.0f;
                dir = Yaw(dir, static_cast<float>(right ? m_skill->rightShootDirectionDeviationValue
                                                        : m_skill->leftShootDirectionDeviationValue));
            }
        }
    }
    return dir;
}

AbstractSkill* CombinationSkill::CreateChild(std::int32_t index, std::string_view name, engine::Vector3 dir,
                                             bool withIndexs) {
    VOR_HOOK(&CombinationSkill::CreateChild, this, index, name, dir, withIndexs);
    engine::Transform* t = transform();
    SkillFactory::SkillDef& def = SkillFactory::CreateDef(m_skill->type());
    def.SetIndex(index)
        .SetName(name)
        .SetTag(gameObject()->tag())
        .SetPosition(t->position())
        .SetForward(dir)
        .SetSkill(m_skill)
        .SetOwner(Owner())
        .SetReleaser(Releaser())
        .SetTarget(Target())
        .SetTargetPoint(TargetPoint)
        .SetValideTargetPoint(ValideTargetPoint)
        .SetBufferProps(m_buffProperties)
        .SetScaleFactor(scaleFactor);
    // A halo child receives the whole index list; a volley child receives the damage factor that
    // makes up for a thinned volley.
    if (withIndexs) {
        def.SetIndexs(skillIndexs);
    } else {
        def.SetDamageScaleFactor(damageScaleFactor);
    }
    return def.Create();
}

void CombinationSkill::WillCreateHalo() {
    VOR_HOOK(&CombinationSkill::WillCreateHalo, this);
    const std::int32_t index = GetFromIndexs();
    const engine::Vector3 dir = CalcShootDir();
    m_childName.assign(gameObject()->name());
    m_childName.append("0_0");
    CreateChild(index, m_childName, dir, true);
}

// Turns the aim by the current strafe angle, then moves the angle on for the next shot. Types 1 to
// 3 turn about the up axis, 4 to 6 about the forward axis; other types leave the aim alone.
// m_skill must be set.
void CombinationSkill::Strafe(engine::Vector3& dir) {
    VOR_HOOK(&CombinationSkill::Strafe, this, dir);
    const auto range = static_cast<float>(m_skill->strafeRange);
    const float interval = m_skill->strafeInterval;
    switch (m_skill->strafeType) {
    // A one-way sweep that jumps back: range 10 and interval 5 give -10, -5, 0, 5, 10, then -10
    // again.
    case 1:
        dir = Yaw(dir, strafeAngle);
        strafeAngle += interval;
        if (strafeAngle > range) {
            strafeAngle = -range;
        }
        break;
    case 2: dir = Yaw(dir, static_cast<float>(Spread(m_skill->strafeRange))); break;
    // Sweeps to and fro. The direction flips once the angle has passed the range, so with range 10
    // and interval 5 the shots run -10 up to 15, then back down to -15.
    case 3:
        dir = Yaw(dir, strafeAngle);
        strafeAngle += interval * static_cast<float>(strafeDir);
        if (strafeAngle > range) {
            strafeDir = -1;
        } else if (strafeAngle < -range) {
            strafeDir = 1;
        }
        break;
    case 4:
        dir = Roll(dir, strafeAngle);
        strafeAngle -= interval;
        if (strafeAngle < -range) {
            strafeAngle = range;
        }
        break;
    case 5: dir = Roll(dir, static_cast<float>(Spread(m_skill->strafeRange))); break;
    // The to-and-fro sweep with the angle negated: from a start of -10 with interval 5, the
    // applied rolls are 10, 15, 10, 5 and so on down to -15.
    case 6:
        dir = Roll(dir, -strafeAngle);
        strafeAngle -= interval * static_cast<float>(strafeDir);
        if (strafeAngle < -range) {
            strafeDir = -1;
        } else if (strafeAngle > range) {
            strafeDir = 1;
        }
        break;
    default: break;
    }
}

// Emits one child and sets the wait before the next. False ends the volley: the owner is dead or
// no positive index was left. The caller must have checked m_skill.
bool CombinationSkill::EmitNext() {
    VOR_HOOK(&CombinationSkill::EmitNext, this);
    if (ShipCore* owner = OwnerCore(); owner != nullptr && owner->IsDead()) {
        return false;
    }
    skillIndex = GetFromIndexs();
    if (skillIndex <= 0) {
        VOR_ERROR("CombinationSkill.onLoadResource 11111111111 : skillIndex : " + std::to_string(skillIndex));
        return false;
    }
    _fwd = CalcShootDir();
    Strafe(_fwd);
    // A scatter range of 5 halves to 2 and gives -2 to 1 degrees; a range of 1 halves to 0 and
    // gives no scatter.
    _halfX = static_cast<std::int32_t>(m_skill->perMultiRandomRangeX * 0.5f);
    _angleX = Spread(_halfX);
    _halfY = static_cast<std::int32_t>(m_skill->perMultiRandomRangeY * 0.5f);
    _angleY = Spread(_halfY);
    _fwd = engine::Quaternion::AngleAxis(static_cast<float>(_angleY), engine::Vector3::right()) * _fwd;
    _fwd = Yaw(_fwd, static_cast<float>(_angleX));

    m_childName.assign(gameObject()->name());
    AppendInt(m_childName, skillCount);
    m_childName.push_back('_');
    AppendInt(m_childName, skillCount);
    AbstractSkill* child = CreateChild(skillIndex, m_childName, _fwd, false);
    // Counts the shot even if no child was created, so a failed creation still uses up one of the
    // allowed shots.
    ++skillCount;
    const float now = engine::Time::realtimeSinceStartup();
    // shootTimer moves on just for unthrottled shots. If the interval were 0.1 s, shots at 0.04
    // and 0.08 s after such a shot would be throttled and one at 0.12 s would not.
    const bool throttled = now - shootTimer < MuzzleEffectInterval;
    if (!throttled) {
        shootTimer = now;
    }
    if (child != nullptr) {
        child->SetCorrect(m_correct);
        child->SetDirectionCorrect(m_directionCorrect);
        child->SetRenderCorrect(throttled);
    }
    randomTime = engine::Random::Range(0.0f, std::max(0.0f, m_skill->randomGenerationTime));
    // Even a wait of 0 gives at most one child per onLoadResource call, since that method returns
    // after each emission.
    m_wait = std::clamp(m_skill->cycleGenerationTime + randomTime, 0.0f, MaxWait);
    return true;
}

bool CombinationSkill::onLoadResource(std::int32_t step) {
    VOR_HOOK(&CombinationSkill::onLoadResource, this, step);
    if (step == 0) {
        return false; // first resumed at the next frame
    }
    // A wait that runs out lets this same call go on. The overshoot is dropped: 0.05 s at 0.02 s a
    // frame ends on the third call, and the spare 0.01 s doesn't shorten the next wait.
    if (m_wait > 0.0f) {
        m_wait -= engine::Time::deltaTime();
        if (m_wait > 0.0f) {
            return false;
        }
    }
    // The phases below, EmitNext and Strafe all read m_skill unchecked, so this test must stay
    // ahead of them.
    if (m_skill == nullptr) {
        m_isDead = true;
        return true;
    }
    switch (m_phase) {
    case kFrameEnd:
        FollowReleaser();
        // Set before the possible return, so that the call which ends the delay resumes at kDelay
        // and doesn't start the delay again.
        m_phase = kDelay;
        if (m_skill->delayTime > 0.0f) {
            m_wait = m_skill->delayTime;
            return false;
        }
        [[fallthrough]];
    case kDelay:
        // Sweeps start at the negative end of the range.
        strafeAngle = -static_cast<float>(m_skill->strafeRange);
        strafeDir = 1;
        if (m_skill->haloRange > 0.0f) {
            WillCreateHalo();
            m_isDead = true;
            return true;
        }
        shootTimer = 0.0f;
        skillCount = 0;
        m_phase = kEmit;
        [[fallthrough]];
    case kEmit:
        // While the queue holds indexes and fewer than the allowed count are out: a thinned
        // volley emits exactly actualSkillCount children.
        if (!HaveIndexs() || static_cast<float>(skillCount) >= actualSkillCount || !EmitNext()) {
            // Reached on the call after the last child, once that child's wait has passed, so the
            // skill outlives its final shot by one wait.
            m_phase = kDone;
            m_isDead = true;
            return true;
        }
        return false;
    default: m_isDead = true; return true;
    }
}

} // namespace vor
