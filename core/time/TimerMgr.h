#pragma once
// Owns the running frame timers, in a scaled and an unscaled list, and a pool of timers.
// The frame loop calls ScaleTick with the scaled delta, then UnScaleTick with the unscaled
// one. Main thread only.

#include <memory>
#include <thread>
#include <vector>

#include "core/lifecycle/Singleton.h"
#include "core/pools/UtilsObjectPool.h"
#include "core/time/ITimer.h"
#include "core/time/Timer.h"

namespace vor {

class TimerMgr : public Singleton<TimerMgr> {
public:
    TimerMgr();
    ~TimerMgr();
    TimerMgr(const TimerMgr&) = delete;
    TimerMgr& operator=(const TimerMgr&) = delete;

    // A repeating timer.
    TimerHandle CreateTimer(float delayTime, bool isRuning, bool ingoreScaleTime);
    TimerHandle CreateTimer(bool isOnce, float delayTime, bool isRuning, bool ingoreScaleTime);

    void ScaleTick(float delta);
    void UnScaleTick(float delta);

    int TimerPoolCount() const { return m_Pool.Count(); }

    // For Timer only.
    void _AddToPlayerList(Timer& timer);
    void _RemovePlayerList(Timer& timer);
    // A running pooled timer was disposed: the next pass takes it back to the pool.
    void _MarkDisposed(Timer& timer);
    void _TimerToPool(Timer& timer);
    // On the thread that made the manager, the one that ticks it.
    bool _OnItsThread() const { return std::this_thread::get_id() == m_Thread; }
    // The timer's listeners are running in a pass over one of the lists.
    bool _Firing(const Timer& timer) const {
        return m_PlayerList.firing == &timer || m_UnScaledPlayerList.firing == &timer;
    }

private:
    // Running timers in start order, beside the time left in each one's period: a pass counts
    // down a dense array of times and reads a timer's pointer only where one runs out. A
    // stopped timer leaves a hole (no timer, a time that never runs out); a disposed one keeps
    // its place with a time that has always run out (NaN), so the next pass takes it back to
    // the pool. A pass walks them newest first, and each list names the one timer it fires, if
    // any (a pass never runs inside another pass over the same list). Holes are squeezed out
    // when no pass runs, so slots stay put during one.
    struct List {
        std::vector<float> delays;
        std::vector<Timer*> timers;
        std::size_t holes = 0;
        Timer* firing = nullptr;
        bool walking = false;
    };

    void UpdateTimeList(List& list, float delta);
    void Squeeze(List& list);
    List& ListOf(const Timer& timer) { return timer.m_IngoreScaleTime ? m_UnScaledPlayerList : m_PlayerList; }
    // The list a linked timer is in.
    List& LinkedList(const Timer& timer) { return timer.m_TimerNode.unscaled ? m_UnScaledPlayerList : m_PlayerList; }

    List m_PlayerList;
    List m_UnScaledPlayerList;
    Utils::ObjectPool<Timer> m_Pool;
    // Pooled timers that are out of the pool: the manager keeps owning them, so a handle
    // never dangles.
    std::vector<std::unique_ptr<Timer>> m_Lent;
    std::thread::id m_Thread = std::this_thread::get_id();
};

} // namespace vor
