// The façade's talent and trait requests, the server's talent answers and the talent links.

#include <algorithm>
#include <string>
#include <vector>

#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/core/SpaceshipData.h"
#include "battle/effects/CharacterData.h"
#include "battle/effects/Talent.h"
#include "battle/effects/TalentController.h"
#include "battle/effects/TalentEffectManager.h"
#include "battle/modes/IProcesser.h"
#include "battle/ships/Core.h"
#include "messages/AllRecords.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

constexpr std::int32_t kDedicationTalent = 215;
constexpr std::int32_t kTakeTheLeadTalent = 311;
constexpr std::int32_t kBalanceTalent = 314;

bool HasCaptainTalent(const Core* core) {
    const SpaceshipData* d = core != nullptr ? core->Data() : nullptr;
    return d != nullptr && d->captain != nullptr && d->captain->talent != nullptr;
}

void Link(GameManager* gm, TalentEffectType type, const char* effect, Core* source,
          const std::vector<Core*>& targets) {
    if (gm == nullptr) {
        return;
    }
    for (Core* target : targets) {
        gm->AddTalentEffect(type, effect, source, target);
    }
}

} // namespace

void GameProxy::NoticeTriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                                    const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts) {
    VOR_HOOK(&GameProxy::NoticeTriggerTalent, this, triggerIndex, actionIndex, core, targets, parts);
    IProcesser* p = Processer();
    if (!m_isGaming || p == nullptr || core == nullptr || !HasCaptainTalent(core)) {
        return;
    }
    p->RequestTriggerTalent(triggerIndex, actionIndex, core, targets, parts);
}

void GameProxy::NoticeTriggerCharacter(std::int32_t characterId, std::int32_t index, std::int32_t triggerType,
                                       Core* core, const std::string& param, const std::string& param2) {
    VOR_HOOK(&GameProxy::NoticeTriggerCharacter, this, characterId, index, triggerType, core, param, param2);
    IProcesser* p = Processer();
    if (!m_isGaming || p == nullptr || core == nullptr || core->IsDead()) {
        return;
    }
    p->RequestTriggerCharacter(characterId, index, triggerType, core, param, param2);
}

void GameProxy::onTriggerTalentCallback(const S2CTriggerTalent& msg) {
    VOR_HOOK(&GameProxy::onTriggerTalentCallback, this, msg);
    IProcesser* p = Processer();
    if (p == nullptr || !m_isGaming) {
        return;
    }
    const CoreList& ships = LogicRequestAllArmyInGame();
    Core* core = Core::GetCoreFromIndex(ships, msg.index);
    if (core == nullptr || core->Talent() == nullptr) {
        return;
    }
    if (msg.result != 1) {
        core->Talent()->Reset();
        return;
    }
    // A notice names each ship at most once; a longer list is cut to the battle's size.
    std::size_t count = msg.targets.size();
    if (count > ships.size()) {
        log::ErrorAt("GameProxy.onTriggerTalentCallback",
                     "more targets than ships : " + std::to_string(count) + " > " + std::to_string(ships.size()));
        count = ships.size();
    }
    std::vector<Core*> targets;
    std::vector<std::int32_t> parts;
    targets.reserve(count);
    parts.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (Core* target = Core::GetCoreFromIndex(ships, msg.targets[i].tarIndex)) {
            targets.push_back(target);
            parts.push_back(msg.targets[i].partType);
        }
    }
    Talent* talent = core->Talent()->Talent();
    GameManager* gm = Manager();
    if (talent != nullptr && talent->IsServer() && gm != nullptr && gm->IsNetwork()) {
        const std::int32_t slots = talent->GetActionCount(msg.triggerIndex);
        for (std::int32_t k = 0; k < slots; ++k) {
            p->CallbackTriggerTalent(msg.triggerIndex, k, core, targets, parts);
        }
        return;
    }
    p->CallbackTriggerTalent(msg.triggerIndex, msg.actionIndex, core, targets, parts);
}

void GameProxy::TriggerTalentEffect(std::int32_t talentId, Core* sourceCore, const std::vector<Core*>& targets) {
    VOR_HOOK(&GameProxy::TriggerTalentEffect, this, talentId, sourceCore, targets);
    switch (talentId) {
    case kDedicationTalent:
        Link(Manager(), TalentEffectType::Dedication, "Hit00523_t", sourceCore, targets);
        break;
    case kTakeTheLeadTalent:
        TakeTheLeadEffect(sourceCore, targets);
        break;
    case kBalanceTalent:
        Link(Manager(), TalentEffectType::Balance, "Line123_blue", sourceCore, targets);
        break;
    default:
        break;
    }
}

void GameProxy::TakeTheLeadEffect(Core* sourceCore, const std::vector<Core*>& targets) {
    VOR_HOOK(&GameProxy::TakeTheLeadEffect, this, sourceCore, targets);
    Link(Manager(), TalentEffectType::TakeTheLead, "Line123", sourceCore, targets);
}

} // namespace vor
