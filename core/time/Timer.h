#pragma once
// A countdown timer that the timer manager ticks once per frame, on scaled or unscaled
// frame time. Pooled timers belong to TimerMgr and are held through TimerHandle.

#include <any>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/pools/DisposeObject.h"
#include "core/time/ITimer.h"

namespace vor {

class TimerMgr;

class Timer : public Utils::DisposeObject, public ITimer {
public:
    using OnTimerEvent = vor::OnTimerEvent;

    // A play-once timer of period 0, as the pool makes them.
    Timer();
    // A timer outside the pool, owned by its creator; ticked by TimerMgr::Instance().
    Timer(bool isOnce, float delayTime, bool ingoreScaleTime);
    ~Timer() override;

    void Init(bool isOnce, float delayTime, bool ingoreScaleTime);
    // The pool's reset action: no listeners, no user data, stopped.
    void PoolReset();
    // A handle to this timer in its current use.
    TimerHandle Handle();

    bool IngoreScaleTime() const override { return m_IngoreScaleTime; }
    bool IsPlaying() const override { return m_IsPlaying; }
    bool IsPlayOnce() const override { return m_IsPlayOnce; }
    const std::any& UserData() const override { return m_UserData; }
    void SetUserData(std::any value) override { m_UserData = std::move(value); }
    float PerTime() const override { return m_PerTime; }
    void SetPerTime(float value) override { m_PerTime = value; }
    void AddListener(const OnTimerEvent& listener) override;
    void ClearAllListener() override;
    bool ContainsEvent(const OnTimerEvent& evt) const override;
    void RemoveListener(const OnTimerEvent& listener) override;
    void Dispose() override;
    void Start() override;

    bool IsUsePool = false;

protected:
    void OnFree(bool isManual) override;

private:
    friend class TimerMgr;
    friend class TimerHandle;
    using Chain = std::vector<OnTimerEvent>;

    // The period ended `overshoot` (<= 0) seconds ago: calls the listeners, and stops a
    // play-once timer. True when the timer runs on for another period.
    bool Fire(float overshoot);

    // The chain is replaced as a whole, by compare-and-swap, so a change made on another
    // thread is never lost and a firing reads a consistent chain. A short spin lock guards
    // the pointer itself (a firing only copies it).
    std::shared_ptr<const Chain> LoadChain() const;
    bool CompareAndSwapChain(std::shared_ptr<const Chain>& expected, std::shared_ptr<const Chain> desired);
    void StoreChain(std::shared_ptr<const Chain> chain);

    mutable std::atomic_flag m_ChainLock = ATOMIC_FLAG_INIT;
    std::shared_ptr<const Chain> m_EventHandler;
    // The chain's address, kept beside it so the manager can fetch a chain ahead of a firing
    // without the lock; only ever a prefetch address, never read through.
    std::atomic<const void*> m_ChainHint{nullptr};
    bool m_IsPlayOnce = true;
    float m_PerTime = 0.0f;
    std::any m_UserData;
    bool m_IsPlaying = false;
    bool m_IngoreScaleTime = false;
    // Where the timer sits in one of the manager's lists (which also counts its time down).
    struct Node {
        std::size_t slot = 0;
        bool linked = false;
        bool unscaled = false; // which list it is in
    } m_TimerNode;
    bool m_HasNode = true;
    bool m_IsRuned = false;

    TimerMgr* m_Mgr = nullptr;
    std::uint32_t m_Generation = 0; // bumped when the timer goes back to the pool
    bool m_InPool = false;
    std::size_t m_LentIndex = 0;
};

} // namespace vor
