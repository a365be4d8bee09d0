/*
 * Loads and gives back the muzzle, body and point effects of a skill that works around a spot.
 * Muzzle and body names are converted for the skill's side here and the objects are managed
 * through m_parts, while a point effect is loaded under the name exactly as passed and handed back
 * with a delay.
 */
#include "battle/units/skills/AuxiliarySkill.h"

#include <string>

#include "battle/units/skills/SkillResourcer.h"
#include "platform/hook/Hook.h"

namespace vor {

void AuxiliarySkill::Reset() {
    VOR_HOOK(&AuxiliarySkill::Reset, this);
    AbstractSkill::Reset();
    m_parts.Forget();
}

void AuxiliarySkill::onLoadMuzzle(engine::Vector3 pos, engine::Vector3 fwd, engine::Vector3 scale) {
    VOR_HOOK(&AuxiliarySkill::onLoadMuzzle, this, pos, fwd, scale);
    if (m_skill == nullptr) {
        return;
    }
    if (engine::GameObject* go = m_parts.LoadMuzzle(onConverName(m_skill->muzzleEffect), pos, fwd, scale)) {
        onPlaySound(go);
    }
}

void AuxiliarySkill::onLoadBody(std::string_view effect) {
    VOR_HOOK(&AuxiliarySkill::onLoadBody, this, effect);
    // When nothing is loaded, m_bodyObject keeps its value and no sound is played.
    if (engine::GameObject* go = m_parts.LoadBody(*this, onConverName(effect), true)) {
        m_bodyObject = go;
        onPlaySound(go);
    }
}

void AuxiliarySkill::onUnLoadBody(std::string_view effect) {
    VOR_HOOK(&AuxiliarySkill::onUnLoadBody, this, effect);
    (void)effect; // given back under the name it was loaded with
    m_parts.UnLoadBody(m_bodyObject);
}

void AuxiliarySkill::onLoadAtPoint(std::string_view effect, engine::Vector3 hitPoint, engine::Vector3 forward) {
    VOR_HOOK(&AuxiliarySkill::onLoadAtPoint, this, effect, hitPoint, forward);
    engine::GameObject* go = SkillResourcer::LoadObject(effect, hitPoint, forward);
    onPlaySound(go);
    // The effect's own length is the delay, so no handle has to be kept for it.
    SkillResourcer::UnloadObject(effect, go, SkillResourcer::GetObjectDuration(go));
}

} // namespace vor
