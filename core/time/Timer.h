#pragma once
// A countdown timer that the timer manager ticks once per frame, on scaled or unscaled
// frame time. Pooled timers belong to TimerMgr and are held through TimerHandle.

#include <any>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <span>

#include "core/pools/DisposeObject.h"
#include "core/time/ITimer.h"

namespace vor {

class TimerMgr;

class alignas(64) Timer : public Utils::DisposeObject, public ITimer {
public:
    using OnTimerEvent = vor::OnTimerEvent;

    // A play-once timer of period 0, as the pool makes them.
    Timer();
    // A timer outside the pool, owned by its creator; ticked by TimerMgr::Instance().
    Timer(bool isOnce, float delayTime, bool ingoreScaleTime);
    ~Timer() override;

    // Timers come from contiguous blocks in the order they are made, so a tick over many of
    // them walks memory forwards instead of across the heap.
    static void* operator new(std::size_t size, std::align_val_t align);
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept;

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

    // A listener chain is never changed once published: a change builds a new one and
    // retires the old, so a firing reads its chain with one plain load, no lock and no count.
    // The listeners sit right behind the header, in the same block, or for a lone listener in
    // the timer's own room, apart from the header.
    struct Chain {
        Chain* retired = nullptr; // the next in the timer's retired list
        const OnTimerEvent* first = nullptr;
        std::uint32_t size = 0;
        bool inlined = false; // in the timer's own room for one listener

        const OnTimerEvent* begin() const { return first; }
        const OnTimerEvent* end() const { return first + size; }
    };
    // The listeners of `a` then those of `b`; a lone listener goes into the timer's own room
    // when that is free, so a firing reads only the timer's hot line.
    Chain* MakeChain(std::span<const OnTimerEvent> a, std::span<const OnTimerEvent> b);
    void FreeChain(Chain* chain);
    // Where a chain in the room has its header and its listener.
    const Chain* InlineChain() const { return reinterpret_cast<const Chain*>(m_InlineChain); }
    const OnTimerEvent* InlineListener() const { return reinterpret_cast<const OnTimerEvent*>(m_InlineListener); }

    // The period ended `overshoot` (<= 0) seconds ago: calls the listeners, and stops a
    // play-once timer. True when the timer runs on for another period. `firing` is the slot of
    // the list that fires it, which names this timer while its listeners run.
    bool Fire(float overshoot, Timer*& firing);
    // Its listeners are running (ticking thread only).
    bool Firing() const;

    // Publishes what `next` makes of the current chain (the current chain when it returns it
    // unchanged). Changes from any thread are serialised and never lost; the replaced chain
    // is freed at once on the ticking thread outside a firing, else by the ticking thread
    // once no firing can still read it.
    template <class MakeNext> void ReplaceChain(MakeNext next);
    // Frees the retired chains. Ticking thread only, outside a firing.
    void FreeRetired();
    bool OnTickingThread() const;
    // Serialises chain changes, reads from other threads, and the freeing of retired chains;
    // shared by timers in stripes, so a timer keeps to three cache lines.
    std::mutex& ChainMutex() const;

    // The first line, beside the bases and IsUsePool: what a firing that runs on never reads.
    bool m_IsPlaying = false;
    bool m_IngoreScaleTime = false;
    bool m_HasNode = true;
    bool m_InPool = false;
    // The room holds a chain (current or retired). Set under the chain lock, cleared when
    // the chain in it is freed.
    std::atomic<bool> m_InlineBusy{false};
    TimerMgr* m_Mgr = nullptr;
    std::any m_UserData;
    std::size_t m_LentIndex = 0;

    // The second line holds all that a firing of a lone listener reads, the listener's
    // callable included. A firing writes none of it once the timer has run, so the lines of
    // many timers firing stay clean and are never written back.
    alignas(64) std::atomic<Chain*> m_Chain{nullptr};
    float m_PerTime = 0.0f;
    std::uint32_t m_Generation = 0; // bumped when the timer goes back to the pool
    // Where the timer sits in one of the manager's lists (which also counts its time down).
    struct Node {
        std::uint32_t slot = 0;
        bool linked = false;
        bool unscaled = false; // which list it is in
    } m_TimerNode;
    bool m_IsPlayOnce = true;
    bool m_IsRuned = false;
    // m_Retired is not empty; changed with it under the chain lock, so a firing need not read
    // the line that holds the list.
    std::atomic<bool> m_HasRetired{false};
    // The room for a lone listener: its callable ends the line, its identity and the chain's
    // header follow in the third.
    alignas(alignof(OnTimerEvent)) std::byte m_InlineListener[sizeof(OnTimerEvent)];
    alignas(alignof(Chain)) std::byte m_InlineChain[sizeof(Chain)];
    std::atomic<Chain*> m_Retired{nullptr};
};

} // namespace vor
