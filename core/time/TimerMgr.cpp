#include "core/time/TimerMgr.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {
constexpr int kInitialPoolSize = 50;
constexpr float kHole = std::numeric_limits<float>::infinity();
constexpr float kDisposed = std::numeric_limits<float>::quiet_NaN();
} // namespace

TimerMgr::TimerMgr() {
    m_Pool.Init(kInitialPoolSize, nullptr, [](Timer& timer) { timer.PoolReset(); });
    m_Lent.reserve(kInitialPoolSize);
}

TimerMgr::~TimerMgr() {
    // Unlink everything first, so no timer touches a list while the owners go away.
    for (List* list : {&m_PlayerList, &m_UnScaledPlayerList}) {
        for (Timer* t : list->timers) {
            if (t != nullptr) {
                t->m_TimerNode = {};
                t->m_IsPlaying = false;
            }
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
    // Newest first; timers started during the pass sit past `i` and wait for the next one,
    // stopped ones leave a hole, so listeners may stop or start any timer.
    // Only some timers fire, and those fetch their hot line, then a chain outside the timer,
    // from memory: two cursors run ahead of the walk, a fixed number of firings ahead, and
    // fetch those early. The second reads the chain pointer from the line the first fetched.
    auto fires = [&list, delta](std::size_t at) { return !(list.delays[at] - delta > 0.0f); };
    std::size_t timerAhead = list.delays.size();
    std::size_t chainAhead = timerAhead;
    auto fetchTimer = [&] {
        while (timerAhead > 0) {
            if (fires(--timerAhead)) {
                if (const Timer* a = list.timers[timerAhead]) {
                    __builtin_prefetch(&a->m_Chain);
                }
                return;
            }
        }
    };
    auto fetchChain = [&] {
        while (chainAhead > 0) {
            if (fires(--chainAhead)) {
                if (const Timer* a = list.timers[chainAhead]) {
                    const Timer::Chain* chain = a->m_Chain.load(std::memory_order_relaxed);
                    if (chain != nullptr && chain != a->InlineChain()) {
                        __builtin_prefetch(chain);
                    }
                }
                return;
            }
        }
    };
    constexpr int kTimerAhead = 64;
    constexpr int kChainAhead = 16;
    for (int n = 0; n < kTimerAhead; ++n) {
        fetchTimer();
    }
    for (int n = 0; n < kChainAhead; ++n) {
        fetchChain();
    }
    for (std::size_t i = list.delays.size(); i-- > 0;) {
        const float delay = list.delays[i];
        const float remaining = delay - delta;
        if (remaining > 0.0f) { // false for NaN: such a timer fires
            list.delays[i] = remaining;
            continue;
        }
        Timer* t = list.timers[i];
        if (t == nullptr) {
            continue;
        }
        fetchTimer();
        fetchChain();
        // Only a NaN time can belong to a disposed timer, so an ordinary firing leaves the
        // timer's first line, which says so, unread. A timer that runs on after its listeners
        // is neither disposed nor in the pool.
        if (!(std::isnan(delay) && t->IsDispose()) && t->Fire(remaining, list.firing)) {
            // The arrays may move while listeners run (they grow); reach the timer's time
            // through its slot, in the list it is in now.
            if (t->m_TimerNode.linked) {
                LinkedList(*t).delays[t->m_TimerNode.slot] = t->m_PerTime;
            }
        } else if (t->IsDispose() && t->IsUsePool && !t->m_InPool) {
            // A timer found disposed goes back once; a play-once timer already went when it
            // fired.
            _TimerToPool(*t);
        }
    }
    list.walking = false;
    Squeeze(list);
}

void TimerMgr::Squeeze(List& list) {
    VOR_HOOK(&TimerMgr::Squeeze, this, list);
    if (list.holes == 0 || list.walking) {
        return;
    }
    std::size_t out = 0;
    for (std::size_t i = 0; i < list.timers.size(); ++i) {
        if (Timer* t = list.timers[i]) {
            t->m_TimerNode.slot = static_cast<std::uint32_t>(out);
            list.timers[out] = t;
            list.delays[out] = list.delays[i];
            ++out;
        }
    }
    list.timers.resize(out);
    list.delays.resize(out);
    list.holes = 0;
}

void TimerMgr::_AddToPlayerList(Timer& timer) {
    VOR_HOOK(&TimerMgr::_AddToPlayerList, this, timer);
    VOR_FAIL_COND(!timer.m_HasNode, "the timer was released");
    if (timer.m_TimerNode.linked) {
        if (!timer.IsDispose()) { // a disposed timer waits for the pass that takes it back
            LinkedList(timer).delays[timer.m_TimerNode.slot] = timer.m_PerTime;
        }
        return;
    }
    List& list = ListOf(timer);
    // Both arrays grow before either takes the timer, so a failed growth leaves them alike.
    if (list.timers.size() == list.timers.capacity() || list.delays.size() == list.delays.capacity()) {
        const std::size_t grown = std::max<std::size_t>(16, 2 * list.timers.size());
        list.timers.reserve(grown);
        list.delays.reserve(grown);
    }
    list.timers.push_back(&timer);
    list.delays.push_back(timer.m_PerTime);
    timer.m_TimerNode.slot = static_cast<std::uint32_t>(list.delays.size() - 1);
    timer.m_TimerNode.linked = true;
    timer.m_TimerNode.unscaled = timer.m_IngoreScaleTime;
}

void TimerMgr::_RemovePlayerList(Timer& timer) {
    VOR_HOOK(&TimerMgr::_RemovePlayerList, this, timer);
    if (!timer.m_TimerNode.linked) {
        return;
    }
    List& list = LinkedList(timer);
    list.delays[timer.m_TimerNode.slot] = kHole;
    list.timers[timer.m_TimerNode.slot] = nullptr;
    timer.m_TimerNode = {};
    // Outside a pass, squeeze once the holes are half the list: stopping many timers stays
    // linear.
    if (++list.holes > list.timers.size() / 2) {
        Squeeze(list);
    }
}

void TimerMgr::_MarkDisposed(Timer& timer) {
    VOR_HOOK(&TimerMgr::_MarkDisposed, this, timer);
    if (timer.m_TimerNode.linked) {
        LinkedList(timer).delays[timer.m_TimerNode.slot] = kDisposed;
    }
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
