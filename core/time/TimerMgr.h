#pragma once
// Owns the running frame timers, in a scaled and an unscaled list, and a pool of timers.
// The frame loop calls ScaleTick with the scaled delta, then UnScaleTick with the unscaled
// one. Main thread only.

#include <memory>
#include <vector>

#include "core/time/ITimer.h"
#include "core/lifecycle/Singleton.h"
#include "core/time/Timer.h"
#include "core/pools/UtilsObjectPool.h"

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
    void _TimerToPool(Timer& timer);

private:
    struct List {
        Timer* head = nullptr;
        Timer* walkNext = nullptr; // the node a running pass visits next
        bool walking = false;
    };

    void UpdateTimeList(List& list, float delta);
    List& ListOf(const Timer& timer) { return timer.m_IngoreScaleTime ? m_UnScaledPlayerList : m_PlayerList; }

    List m_PlayerList;
    List m_UnScaledPlayerList;
    Utils::ObjectPool<Timer> m_Pool;
    // Pooled timers that are out of the pool: the manager keeps owning them, so a handle
    // never dangles.
    std::vector<std::unique_ptr<Timer>> m_Lent;
};

} // namespace vor
