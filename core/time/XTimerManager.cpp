/*
 * Runs registered actions periodically on the engine's game time, whenever the manager's update is
 * called. Changes are made to the owning list, _actionDic, and Rebuild then publishes a fresh copy
 * as timerList, the only list update reads. Dispose drops the owning list for good, so later adds
 * and removes do nothing.
 */
#include "core/time/XTimerManager.h"

#include <algorithm>

#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"

namespace vor {

XTimer::XTimer(Action action, float perfiod)
    : _action(std::move(action)), _nextTime(engine::Time::time() + perfiod), _perfiod(perfiod) {}

void XTimer::update() {
    VOR_HOOK(&XTimer::update, this);
    float now = engine::Time::time();
    if (now >= _nextTime) {
        if (_action) {
            _action();
        }
        // Counts from now, not from the missed due time, so late calls are not caught up: with a
        // period of 1, due at 5.0 and polled at 5.3, the next run is due at 6.3.
        _nextTime = now + _perfiod;
    }
}

void XTimer::dispose() {
    VOR_HOOK(&XTimer::dispose, this);
    _action = nullptr;
}

void XTimerManager::add(float delay, const Action& action) {
    VOR_HOOK(&XTimerManager::add, this, delay, action);
    // Equal actions are registered once; a repeated add keeps the first timer and its period.
    if (!_actionDic || !action || isContainAction(action)) {
        return;
    }
    _actionDic->push_back(std::make_shared<XTimer>(action, delay));
    Rebuild();
}

void XTimerManager::remove(const Action& action) {
    VOR_HOOK(&XTimerManager::remove, this, action);
    if (!_actionDic) {
        return;
    }
    auto it = std::find_if(_actionDic->begin(), _actionDic->end(),
                           [&](const std::shared_ptr<XTimer>& t) { return t->_action == action; });
    if (it == _actionDic->end()) {
        return;
    }
    (*it)->dispose();
    _actionDic->erase(it);
    Rebuild();
}

bool XTimerManager::isContainAction(const Action& action) const {
    VOR_HOOK(&XTimerManager::isContainAction, this, action);
    return _actionDic && std::any_of(_actionDic->begin(), _actionDic->end(),
                                     [&](const std::shared_ptr<XTimer>& t) { return t->_action == action; });
}

void XTimerManager::update() {
    VOR_HOOK(&XTimerManager::update, this);
    for (std::size_t i = 0;; ++i) {
        std::shared_ptr<const List> list = timerList; // re-read: an action may change the registry
        if (!list || i >= list->size()) {
            return;
        }
        std::shared_ptr<XTimer> timer = (*list)[i];
        timer->update();
    }
}

void XTimerManager::dispose() {
    VOR_HOOK(&XTimerManager::dispose, this);
    if (_actionDic) {
        for (auto& t : *_actionDic) {
            t->dispose();
        }
    }
    _actionDic.reset();
    timerList = std::make_shared<const List>();
}

void XTimerManager::Rebuild() {
    VOR_HOOK(&XTimerManager::Rebuild, this);
    // Callers check _actionDic first, since it is null after dispose and is dereferenced here.
    timerList = std::make_shared<const List>(*_actionDic);
}

} // namespace vor
