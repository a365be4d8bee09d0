// The façade's talent and trait requests (the server's talent answers and the talent links are
// with the room notices, GameProxyNoticesServer.cpp).

#include <string>
#include <vector>

#include "battle/core/GameProxy.h"
#include "battle/modes/IProcesser.h"
#include "battle/rules/CharacterData.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/ships/Core.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

// Walks from ship to data to captain to talent and answers false at the first null link, so a
// caller may pass any ship, null included.
bool HasCaptainTalent(const Core* core) {
    const SpaceshipData* d = core != nullptr ? core->Data() : nullptr;
    return d != nullptr && d->captain != nullptr && d->captain->talent != nullptr;
}

} // namespace

void GameProxy::NoticeTriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                                    const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts) {
    VOR_HOOK(&GameProxy::NoticeTriggerTalent, this, triggerIndex, actionIndex, core, targets, parts);
    IProcesser* p = Processer();
    // IsDead is not tested here, in contrast to NoticeTriggerCharacter, so a talent request from a
    // ship that has just died still goes out. Adding the test would silence such requests.
    if (!m_isGaming || p == nullptr || core == nullptr || !HasCaptainTalent(core)) {
        return;
    }
    p->RequestTriggerTalent(triggerIndex, actionIndex, core, targets, parts);
}

void GameProxy::NoticeTriggerCharacter(std::int32_t characterId, std::int32_t index, std::int32_t triggerType,
                                       Core* core, const std::string& param, const std::string& param2) {
    VOR_HOOK(&GameProxy::NoticeTriggerCharacter, this, characterId, index, triggerType, core, param, param2);
    IProcesser* p = Processer();
    // A character trigger needs a living ship but no captain talent. Outside a running battle it
    // is dropped, not kept for later.
    if (!m_isGaming || p == nullptr || core == nullptr || core->IsDead()) {
        return;
    }
    p->RequestTriggerCharacter(characterId, index, triggerType, core, param, param2);
}

} // namespace vor
