#include "core/time/TimerMgr.h"

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {
constexpr int kInitialPoolSize = 50;
}

TimerMgr::TimerMgr() {
    m_Pool.Init(kInitialPoolSize, nullptr, [](Timer& timer) { timer.PoolReset(); });
    m_Lent.reserve(kInitialPoolSize);
}

TimerMgr::~TimerMgr() {
    // Unlink everything first, so no timer touches a list while the owners go away.
    for (List* list : {&m_PlayerList, &m_UnScaledPlayerList}) {
        for (Timer* t = list->head; t != nullptr;) {
            Timer* next = t->m_TimerNode.next;
            t->m_TimerNode = {};
            t->m_IsPlaying = false;
            t = next;
        }
        *list = {};
    }
    for (auto& timer : m_Lent) {
        timer->m_Mgr = nullptr;
    }
}

TimerHandle TimerMgr::CreateTimer(float delayTime, bool isRuning, bool ingoreScaleTime) {
    VOR_HOOK_AS(TimerHandle(TimerMgr::*)(float, bool, bool), &TimerMgr::CreateTimer, this, delayTime, isRuning,
                ingoreScaleTime);
    return CreateTimer(false, delayTime, isRuning, ingoreScaleTime);
}

TimerHandle TimerMgr::CreateTimer(bool isOnce, float delayTime, bool isRuning, bool ingoreScaleTime) {
    VOR_HOOK_AS(TimerHandle(TimerMgr::*)(bool, float, bool, bool), &TimerMgr::CreateTimer, this, isOnce, delayTime,
                isRuning, ingoreScaleTime);
    std::unique_ptr<Timer> owned = m_Pool.GetObject();
    Timer& timer = *owned;
    timer.m_Mgr = this;
    timer.m_InPool = false;
    timer.m_LentIndex = m_Lent.size();
    m_Lent.push_back(std::move(owned));

    timer.IsUsePool = true;
    timer.m_IsPlayOnce = isOnce;
    timer.m_PerTime = delayTime;
    timer.m_IngoreScaleTime = ingoreScaleTime;
    timer.m_IsDispose = false;
    timer.m_IsRuned = false;
    if (isRuning && !timer.m_IsPlaying) {
        timer.Start();
    }
    return timer.Handle();
}

void TimerMgr::ScaleTick(float delta) {
    VOR_HOOK(&TimerMgr::ScaleTick, this, delta);
    UpdateTimeList(m_PlayerList, delta);
}

void TimerMgr::UnScaleTick(float delta) {
    VOR_HOOK(&TimerMgr::UnScaleTick, this, delta);
    UpdateTimeList(m_UnScaledPlayerList, delta);
}

void TimerMgr::UpdateTimeList(List& list, float delta) {
    VOR_HOOK(&TimerMgr::UpdateTimeList, this, list, delta);
    VOR_FAIL_COND(list.walking, "a pass over this list is already running");
    list.walking = true;
    for (Timer* t = list.head; t != nullptr; t = list.walkNext) {
        // Unlinking keeps walkNext current, so listeners may stop or start any timer.
        list.walkNext = t->m_TimerNode.next;
        if (!t->IsDispose()) {
            t->Tick(delta);
        }
        // A timer found disposed goes back once; a play-once timer already went in its tick.
        if (t->IsDispose() && t->IsUsePool && !t->m_InPool) {
            _TimerToPool(*t);
        }
    }
    list.walkNext = nullptr;
    list.walking = false;
}

void TimerMgr::_AddToPlayerList(Timer& timer) {
    VOR_HOOK(&TimerMgr::_AddToPlayerList, this, timer);
    VOR_FAIL_COND(!timer.m_HasNode, "the timer was released");
    if (timer.m_TimerNode.linked) {
        return;
    }
    List& list = ListOf(timer);
    timer.m_TimerNode.prev = nullptr;
    timer.m_TimerNode.next = list.head;
    if (list.head != nullptr) {
        list.head->m_TimerNode.prev = &timer;
    }
    list.head = &timer;
    timer.m_TimerNode.linked = true;
    timer.m_TimerNode.unscaled = timer.m_IngoreScaleTime;
}

void TimerMgr::_RemovePlayerList(Timer& timer) {
    VOR_HOOK(&TimerMgr::_RemovePlayerList, this, timer);
    if (!timer.m_TimerNode.linked) {
        return;
    }
    List& list = timer.m_TimerNode.unscaled ? m_UnScaledPlayerList : m_PlayerList;
    Timer* prev = timer.m_TimerNode.prev;
    Timer* next = timer.m_TimerNode.next;
    (prev != nullptr ? prev->m_TimerNode.next : list.head) = next;
    if (next != nullptr) {
        next->m_TimerNode.prev = prev;
    }
    if (list.walkNext == &timer) {
        list.walkNext = next;
    }
    timer.m_TimerNode = {};
}

void TimerMgr::_TimerToPool(Timer& timer) {
    VOR_HOOK(&TimerMgr::_TimerToPool, this, timer);
    VOR_FAIL_COND(!timer.IsUsePool, "the timer is not pooled");
    VOR_FAIL_COND(timer.m_InPool || timer.m_Mgr != this, "the timer is not out of this pool");
    std::size_t index = timer.m_LentIndex;
    std::unique_ptr<Timer> owned = std::move(m_Lent[index]);
    if (index + 1 != m_Lent.size()) {
        m_Lent[index] = std::move(m_Lent.back());
        m_Lent[index]->m_LentIndex = index;
    }
    m_Lent.pop_back();
    ++timer.m_Generation; // handles of this use go stale
    timer.m_InPool = true;
    m_Pool.Store(std::move(owned));
}

} // namespace vor
