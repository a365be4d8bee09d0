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
    // A running timer and the time left in its period, side by side so a pass counts down
    // contiguous entries and touches a timer only when it fires.
    struct Entry {
        Timer* timer = nullptr; // nullptr: a hole left by a stopped timer
        float delay = 0.0f;
        bool disposed = false;
    };
    // Running timers in start order; a pass walks them newest first, and names the one timer it
    // fires, if any (a pass never runs inside another pass over the same list). Holes are
    // squeezed out when no pass runs, so slots stay put during one.
    struct List {
        std::vector<Entry> entries;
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
