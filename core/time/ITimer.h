#pragma once
// What users see of a frame timer, and the handle through which they hold one.

#include <any>
#include <cstdint>

#include "platform/events/Delegate.h"

namespace vor {

class Timer;
class TimerHandle;

// Called on each firing with the timer and the time that passed in the period that just
// ended (the period plus the overshoot of the last frame).
using OnTimerEvent = events::Delegate<TimerHandle, float>;

class ITimerOnce {
public:
    virtual ~ITimerOnce() = default;

    virtual bool IngoreScaleTime() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool IsPlayOnce() const = 0;
    virtual const std::any& UserData() const = 0;
    virtual void SetUserData(std::any value) = 0;
    virtual float PerTime() const = 0;
    virtual void SetPerTime(float value) = 0;
    virtual void AddListener(const OnTimerEvent& listener) = 0;
    virtual void ClearAllListener() = 0;
    virtual bool ContainsEvent(const OnTimerEvent& evt) const = 0;
    virtual void RemoveListener(const OnTimerEvent& listener) = 0;
    virtual void Dispose() = 0;
    virtual void Start() = 0;
};

class ITimer : public ITimerOnce {};

// A timer as its owner holds it. Once the timer went back to its pool the handle is stale:
// every operation is then a no-op and every read neutral, so an old handle cannot act on a
// timer that was handed out again. A handle must not outlive the timer manager.
class TimerHandle final : public ITimer {
public:
    TimerHandle() = default;

    // The timer while the handle is current, else nullptr.
    Timer* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const TimerHandle& a, const TimerHandle& b) {
        return a.m_timer == b.m_timer && a.m_generation == b.m_generation;
    }

    bool IngoreScaleTime() const override;
    bool IsPlaying() const override;
    bool IsPlayOnce() const override;
    const std::any& UserData() const override;
    void SetUserData(std::any value) override;
    float PerTime() const override;
    void SetPerTime(float value) override;
    void AddListener(const OnTimerEvent& listener) override;
    void ClearAllListener() override;
    bool ContainsEvent(const OnTimerEvent& evt) const override;
    void RemoveListener(const OnTimerEvent& listener) override;
    void Dispose() override;
    void Start() override;

private:
    friend class Timer;
    TimerHandle(Timer* timer, std::uint32_t generation) : m_timer(timer), m_generation(generation) {}

    Timer* m_timer = nullptr;
    std::uint32_t m_generation = 0;
};

} // namespace vor
