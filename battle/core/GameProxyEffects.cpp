// The façade's buff notices and the damage of periodic buffs. The damage path here applies
// resistances and the invincibility factor and subtracts what the battle mode leaves to the
// client; the sharing over allies, the talent occasion, the trait events, the statistics and
// the damage numbers join with the damage feedback.

#include <cmath>

#include "battle/core/GameMathf.h"
#include "battle/core/GameProxy.h"
#include "battle/core/SpaceshipData.h"
#include "battle/effects/BaseEffect.h"
#include "battle/effects/BuffAction.h"
#include "battle/effects/BufferProperties.h"
#include "battle/modes/IProcesser.h"
#include "battle/ships/Core.h"
#include "battle/ships/UAVCore.h"
#include "battle/skills/AbstractSkill.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

std::int32_t Trunc(float v) {
    return static_cast<std::int32_t>(v);
}
float Floor(float v) {
    return std::floor(v);
}

} // namespace

void GameProxy::NoticeAddEffect(BaseEffect* effect, std::int32_t number, BuffAction action, std::int32_t param) {
    VOR_HOOK(&GameProxy::NoticeAddEffect, this, effect, number, action, param);
    if (action != BuffAction::None && m_currentProcesser != nullptr) {
        m_currentProcesser->RequestAddEffect(effect, number, action, param);
    }
}

void GameProxy::NoticeRemoveEffect(BaseEffect* effect) {
    VOR_HOOK(&GameProxy::NoticeRemoveEffect, this, effect);
    if (m_currentProcesser != nullptr) {
        m_currentProcesser->RequestRemoveEffect(effect);
    }
}

void GameProxy::LogicRequestEffectDamageSpaceship(BaseEffect* effect, Core* beAttack, float hotValue, float electValue,
                                                  float kineticValue, bool isPercent) {
    VOR_HOOK(&GameProxy::LogicRequestEffectDamageSpaceship, this, effect, beAttack, hotValue, electValue, kineticValue,
             isPercent);
    if (!m_isGaming || beAttack == nullptr || beAttack->IsDead() || beAttack->Data() == nullptr) {
        return;
    }
    const bool taken =
        m_currentProcesser != nullptr && m_currentProcesser->RequestEffectDamageSpaceship(effect, beAttack);
    const SpaceshipData& data = *beAttack->Data();
    const BufferProperties none;
    const BufferProperties& buffs = beAttack->bufferProperties() != nullptr ? *beAttack->bufferProperties() : none;
    const float hotRes = GameMathf::Calculate01(data.hotResis, buffs.hotResisRange, buffs.hotResisPercent);
    const float eleRes = GameMathf::Calculate01(data.eleResis, buffs.electResisRange, buffs.electResisPercent);
    const float kinRes = GameMathf::Calculate01(data.kineticResis, buffs.kineticResisRange, buffs.kineticResisPercent);
    const float suffer = buffs.ImmuneDeath ? buffs.sufferAllDamagePercent + 1.0f : 1.0f;
    const float maxHp = static_cast<float>(data.maxHp);
    float h = 0.0f;
    float e = 0.0f;
    float k = 0.0f;
    if (isPercent) {
        h = maxHp * hotValue * GameMathf::Calculate01(1.0f - hotRes);
        e = GameMathf::Calculate01(1.0f - eleRes) * (maxHp * electValue);
        k = maxHp * kineticValue;
    } else {
        h = Floor(hotValue) * GameMathf::Calculate01(1.0f - hotRes);
        e = Floor(electValue) * GameMathf::Calculate01(1.0f - eleRes);
        k = Floor(kineticValue);
    }
    const std::int32_t kinetic = Trunc(suffer * (GameMathf::Calculate01(1.0f - kinRes) * k));
    const std::int32_t electric = Trunc(suffer * e);
    const std::int32_t hot = Trunc(suffer * h);
    const std::int32_t total = std::max(0, kinetic + electric + hot);
    if (!taken) {
        beAttack->ApplyDamage(total, SpaceshipPart::Core);
    }
}

void GameProxy::LogicRequestEffectDamageUav(BaseEffect* effect, UAVCore* beAttack, float hotValue, float electValue,
                                            float kineticValue, bool isPercent) {
    VOR_HOOK(&GameProxy::LogicRequestEffectDamageUav, this, effect, beAttack, hotValue, electValue, kineticValue,
             isPercent);
    if (!m_isGaming || beAttack == nullptr || beAttack->IsDead() || beAttack->Data() == nullptr) {
        return;
    }
    const bool taken = m_currentProcesser != nullptr && m_currentProcesser->RequestEffectDamageUav(effect, beAttack);
    const float maxHp = static_cast<float>(beAttack->Data()->maxHp);
    const auto part = [&](float v) { return isPercent ? Trunc(maxHp * v) : Trunc(Floor(v)); };
    const std::int32_t total = std::max(0, part(kineticValue) + part(electValue) + part(hotValue));
    if (!taken) {
        beAttack->ApplyDamage(total);
    }
}

void GameProxy::LogicRequestEffectDamageSkill(BaseEffect* effect, AbstractSkill* beAttack, float hotValue,
                                              float electValue, float kineticValue, bool isPercent) {
    VOR_HOOK(&GameProxy::LogicRequestEffectDamageSkill, this, effect, beAttack, hotValue, electValue, kineticValue,
             isPercent);
    if (!m_isGaming || beAttack == nullptr || beAttack->Life() < 0.0f) {
        return;
    }
    if (m_currentProcesser != nullptr && m_currentProcesser->RequestEffectDamageSkill(effect, beAttack)) {
        return;
    }
    const float life = beAttack->Life();
    const auto part = [&](float v) { return isPercent ? Trunc(life * v) : Trunc(Floor(v)); };
    beAttack->ApplyDamage(part(kineticValue) + part(electValue) + part(hotValue));
}

} // namespace vor
