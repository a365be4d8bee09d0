// The façade's buff notices. The damage of periodic buffs is in GameProxyDamage.cpp.

#include "battle/core/GameProxy.h"
#include "battle/modes/IProcesser.h"
#include "battle/units/effects/BuffAction.h"
#include "platform/hook/Hook.h"

namespace vor {

// Forwards buff notices to the current battle mode and drops them when no mode is set; an add
// whose action is None is dropped too, while a removal carries no action and so has only the mode
// to check.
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

} // namespace vor
