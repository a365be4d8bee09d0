// The scene root's combat routing: ships, drones, skill objects and talents hand their events
// to the battle façade here, almost every one unchanged; the damage routes are gated on the
// battle's logic state.

#include "battle/core/FightSoundManager.h"
#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/core/PlayerManager.h"
#include "battle/rules/FightData.h"
#include "battle/rules/GameState.h"
#include "battle/rules/TagUtility.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/UAVCore.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {
// Hits count only while the battle runs or ships retreat.
bool TakesHits(const FightData* data) {
    // Without battle data no hit counts, and the null test must come first because the state is
    // read through the pointer.
    return data != nullptr && (data->logicState == LogicState::Playing || data->logicState == LogicState::Retreat);
}
} // namespace

// The gate is tested first, so outside those states the façade hears nothing of the hit. False can
// therefore mean either that the gate was closed or that the façade answered false; callers can't
// tell which.
bool GameManager::DamageDefender(Core* core, engine::Collider* collider, AbstractSkill* skill, float distance,
                                 engine::Vector3 point) {
    VOR_HOOK(&GameManager::DamageDefender, this, core, collider, skill, distance, point);
    return TakesHits(m_currentData) &&
           GameProxy::Instance().NoticeDamageDefender(core, collider, skill, distance, point);
}

// Uses the same gate as DamageDefender; a change to TakesHits affects both routes together.
bool GameManager::DamageSpaceship(Core* core, engine::Collider* collider, AbstractSkill* skill, float distance,
                                  engine::Vector3 point) {
    VOR_HOOK(&GameManager::DamageSpaceship, this, core, collider, skill, distance, point);
    return TakesHits(m_currentData) &&
           GameProxy::Instance().NoticeDamageSpaceship(core, collider, skill, distance, point);
}

// Has no test of the logic state, unlike the two routes above; the façade's answer is returned as
// it is.
bool GameManager::DamageUav(UAVCore* drone, AbstractSkill* skill, float distance) {
    VOR_HOOK(&GameManager::DamageUav, this, drone, skill, distance);
    return GameProxy::Instance().NoticeDamageUav(drone, skill, distance);
}

// Here the object hit is itself a skill: other is the one struck and skill the one striking, in
// the argument order the façade takes. The logic state is not tested.
bool GameManager::DamageSkill(AbstractSkill* other, engine::Collider* collider, AbstractSkill* skill, float distance,
                              engine::Vector3 point) {
    VOR_HOOK(&GameManager::DamageSkill, this, other, collider, skill, distance, point);
    return GameProxy::Instance().NoticeDamageSkill(other, collider, skill, distance, point);
}

// Keeps no list here; the pointer is only passed on, with RemoveSkill as the counterpart.
void GameManager::AddSkill(AbstractSkill* skill) {
    VOR_HOOK(&GameManager::AddSkill, this, skill);
    GameProxy::Instance().NoticeAddSkill(skill);
}

void GameManager::RemoveSkill(AbstractSkill* skill) {
    VOR_HOOK(&GameManager::RemoveSkill, this, skill);
    GameProxy::Instance().NoticeRemoveSkill(skill);
}

// Like the skill pair, this and RemoveUav hold nothing themselves and only report to the façade.
void GameManager::AddUav(UAVCore* core) {
    VOR_HOOK(&GameManager::AddUav, this, core);
    GameProxy::Instance().NoticeAddUav(core);
}

void GameManager::RemoveUav(UAVCore* core) {
    VOR_HOOK(&GameManager::RemoveUav, this, core);
    GameProxy::Instance().NoticeRemoveUav(core);
}

void GameManager::PlaySound(engine::GameObject* go) {
    VOR_HOOK(&GameManager::PlaySound, this, go);
    // Sounds go to the sound manager instead of the façade; when there is none, the call does
    // nothing.
    if (FightSoundManager* sounds = m_fightSoundManager.get()) {
        sounds->TryPlay(go);
    }
}

// Passes the façade's answer back to the ship, whereas the drone version below returns nothing.
bool GameManager::MuzzleFire(Core* core, engine::Transform* muzzle, DeviceData* device, BaseCore* target) {
    VOR_HOOK(&GameManager::MuzzleFire, this, core, muzzle, device, target);
    return GameProxy::Instance().NoticeMuzzleShoot(core, muzzle, device, target);
}

void GameManager::UavMuzzleFire(UAVCore* uavCore, engine::Transform* uavMuzzle, DeviceData* dc, BaseCore* target) {
    VOR_HOOK(&GameManager::UavMuzzleFire, this, uavCore, uavMuzzle, dc, target);
    GameProxy::Instance().NoticeUavMuzzleShoot(uavCore, uavMuzzle, dc, target);
}

void GameManager::CancelShield(Core* core) {
    VOR_HOOK(&GameManager::CancelShield, this, core);
    GameProxy::Instance().NoticeCancelShield(core);
}

void GameManager::ReleaseUav(Core* core, std::int32_t index) {
    VOR_HOOK(&GameManager::ReleaseUav, this, core, index);
    GameProxy::Instance().NoticeFireDrone(core, index);
}

void GameManager::HintSkill(bool show, Core* core, DeviceData* deviceData) {
    VOR_HOOK(&GameManager::HintSkill, this, show, core, deviceData);
    // The first flag is fixed to true and the second carries show. Both are bools, so swapping
    // them would still compile.
    GameProxy::Instance().NoticeHintSkill(true, show, core, deviceData);
}

void GameManager::ReleaseSkill(Core* core, DeviceData* deviceData) {
    VOR_HOOK(&GameManager::ReleaseSkill, this, core, deviceData);
    GameProxy::Instance().NoticeFireSkill(core, deviceData);
}

void GameManager::AsyncAi(Core* core, std::int32_t id) {
    VOR_HOOK(&GameManager::AsyncAi, this, core, id);
    GameProxy::Instance().NoticeAiAction(core, id);
}

bool GameManager::TriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                                const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts,
                                bool isServer) {
    VOR_HOOK(&GameManager::TriggerTalent, this, triggerIndex, actionIndex, core, targets, parts, isServer);
    // In a networked battle the server fires its own triggers.
    if (isServer && IsNetwork()) {
        return false;
    }
    GameProxy::Instance().NoticeTriggerTalent(triggerIndex, actionIndex, core, targets, parts);
    // True means the trigger was handed on, not that the talent had an effect; no result is taken
    // from the façade.
    return true;
}

void GameManager::TriggerCharacter(std::int32_t characterId, std::int32_t index, std::int32_t trigger, Core* core,
                                   const std::string& param, const std::string& param2) {
    VOR_HOOK(&GameManager::TriggerCharacter, this, characterId, index, trigger, core, param, param2);
    GameProxy::Instance().NoticeTriggerCharacter(characterId, index, trigger, core, param, param2);
}

void GameManager::RefreshMissionDes(const std::string& content) {
    VOR_HOOK(&GameManager::RefreshMissionDes, this, content);
    GameProxy::Instance().NoticeMissionDes(content);
}

void GameManager::CheckSpaceshipDead(Core* deadSpaceship) {
    VOR_HOOK(&GameManager::CheckSpaceshipDead, this, deadSpaceship);
    const PlayerManager* player = m_playerManager.get();
    // The null test must precede the tag lookup, which reads the ship's object. The whole army is
    // asked about last, and only after the death of a ship tagged as the client's own. Nothing
    // records that the notice was sent, so a further call with the army still dead sends it again.
    if (deadSpaceship != nullptr && TagUtility::IsClient(deadSpaceship->gameObject()) && player != nullptr &&
        player->IsAllDead()) {
        GameProxy::Instance().NoticeMineSpaceshipAllDead();
    }
}

} // namespace vor
