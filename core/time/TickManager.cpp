#include "core/time/TickManager.h"

#include <algorithm>

#include "platform/hook/Hook.h"

namespace vor {

void TickManager::add(ITick* iTick) {
    VOR_HOOK(&TickManager::add, this, iTick);
    if (!tickList || iTick == nullptr) {
        return;
    }
    if (std::find(tickList->begin(), tickList->end(), iTick) == tickList->end()) {
        tickList->push_back(iTick);
    }
}

void TickManager::remove(ITick* iTick) {
    VOR_HOOK(&TickManager::remove, this, iTick);
    if (!tickList) {
        return;
    }
    auto it = std::find(tickList->begin(), tickList->end(), iTick);
    if (it != tickList->end()) {
        tickList->erase(it);
    }
}

// The length is read afresh at each step: a tick may add or remove objects.
void TickManager::onTick() {
    VOR_HOOK(&TickManager::onTick, this);
    for (std::size_t i = 0; tickList && i < tickList->size(); ++i) {
        (*tickList)[i]->onTick();
    }
}

void TickManager::onFixedTick() {
    VOR_HOOK(&TickManager::onFixedTick, this);
    for (std::size_t i = 0; tickList && i < tickList->size(); ++i) {
        (*tickList)[i]->onFixedTick();
    }
}

void TickManager::onLateTick() {
    VOR_HOOK(&TickManager::onLateTick, this);
    for (std::size_t i = 0; tickList && i < tickList->size(); ++i) {
        (*tickList)[i]->onLateTick();
    }
}

void TickManager::dispose() {
    VOR_HOOK(&TickManager::dispose, this);
    tickList.reset();
}

} // namespace vor
