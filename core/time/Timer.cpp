#include "core/time/Timer.h"

#include <algorithm>
#include <utility>

#include "core/time/TimerMgr.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {
const std::any kNoUserData;
}

// ---- TimerHandle ----

Timer* TimerHandle::Get() const {
    return m_timer != nullptr && m_timer->m_Generation == m_generation ? m_timer : nullptr;
}

bool TimerHandle::IngoreScaleTime() const {
    Timer* t = Get();
    return t != nullptr && t->IngoreScaleTime();
}

bool TimerHandle::IsPlaying() const {
    Timer* t = Get();
    return t != nullptr && t->IsPlaying();
}

bool TimerHandle::IsPlayOnce() const {
    Timer* t = Get();
    return t != nullptr && t->IsPlayOnce();
}

const std::any& TimerHandle::UserData() const {
    Timer* t = Get();
    return t != nullptr ? t->UserData() : kNoUserData;
}

void TimerHandle::SetUserData(std::any value) {
    if (Timer* t = Get()) {
        t->SetUserData(std::move(value));
    }
}

float TimerHandle::PerTime() const {
    Timer* t = Get();
    return t != nullptr ? t->PerTime() : 0.0f;
}

void TimerHandle::SetPerTime(float value) {
    if (Timer* t = Get()) {
        t->SetPerTime(value);
    }
}

void TimerHandle::AddListener(const OnTimerEvent& listener) {
    VOR_HOOK(&TimerHandle::AddListener, this, listener);
    if (Timer* t = Get()) {
        t->AddListener(listener);
    }
}

void TimerHandle::ClearAllListener() {
    VOR_HOOK(&TimerHandle::ClearAllListener, this);
    if (Timer* t = Get()) {
        t->ClearAllListener();
    }
}

bool TimerHandle::ContainsEvent(const OnTimerEvent& evt) const {
    VOR_HOOK(&TimerHandle::ContainsEvent, this, evt);
    Timer* t = Get();
    return t != nullptr && t->ContainsEvent(evt);
}

void TimerHandle::RemoveListener(const OnTimerEvent& listener) {
    VOR_HOOK(&TimerHandle::RemoveListener, this, listener);
    if (Timer* t = Get()) {
        t->RemoveListener(listener);
    }
}

void TimerHandle::Dispose() {
    VOR_HOOK(&TimerHandle::Dispose, this);
    if (Timer* t = Get()) {
        t->Dispose();
    }
}

void TimerHandle::Start() {
    VOR_HOOK(&TimerHandle::Start, this);
    if (Timer* t = Get()) {
        t->Start();
    }
}

// ---- Timer ----

Timer::Timer() = default;

Timer::Timer(bool isOnce, float delayTime, bool ingoreScaleTime) {
    m_Mgr = &TimerMgr::Instance();
    Init(isOnce, delayTime, ingoreScaleTime);
}

Timer::~Timer() {
    if (!m_IsDispose) {
        ReleaseOnReclaim();
    } else if (m_TimerNode.linked && m_Mgr != nullptr) {
        m_Mgr->_RemovePlayerList(*this);
    }
}

void Timer::Init(bool isOnce, float delayTime, bool ingoreScaleTime) {
    VOR_HOOK(&Timer::Init, this, isOnce, delayTime, ingoreScaleTime);
    m_IsPlayOnce = isOnce;
    m_PerTime = delayTime;
    m_IngoreScaleTime = ingoreScaleTime;
}

TimerHandle Timer::Handle() {
    VOR_HOOK(&Timer::Handle, this);
    return TimerHandle(this, m_Generation);
}

void Timer::PoolReset() {
    VOR_HOOK(&Timer::PoolReset, this);
    StoreChain(nullptr);
    m_UserData.reset();
    m_IsRuned = false;
    if (m_IsPlaying) {
        if (m_Mgr != nullptr) {
            m_Mgr->_RemovePlayerList(*this);
        }
        m_IsPlaying = false;
    }
}

bool Timer::Fire(float overshoot) {
    VOR_HOOK(&Timer::Fire, this, overshoot);
    m_IsRuned = true;
    if (std::shared_ptr<const Chain> chain = LoadChain()) {
        TimerHandle self = Handle();
        float elapsed = m_PerTime - overshoot;
        for (const OnTimerEvent& listener : *chain) {
            listener(self, elapsed);
        }
        if (!m_IsRuned) {
            return false; // a listener disposed or reset the timer
        }
    }
    if (m_IsPlayOnce) {
        if (m_IsPlaying) {
            if (m_Mgr != nullptr) {
                m_Mgr->_RemovePlayerList(*this);
            }
            m_IsPlaying = false;
        }
        Dispose();
        return false;
    }
    return true;
}

namespace {
class ChainGuard {
public:
    explicit ChainGuard(std::atomic_flag& flag) : m_flag(flag) {
        while (m_flag.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~ChainGuard() { m_flag.clear(std::memory_order_release); }

private:
    std::atomic_flag& m_flag;
};
} // namespace

std::shared_ptr<const Timer::Chain> Timer::LoadChain() const {
    VOR_HOOK(&Timer::LoadChain, this);
    ChainGuard guard(m_ChainLock);
    return m_EventHandler;
}

bool Timer::CompareAndSwapChain(std::shared_ptr<const Chain>& expected, std::shared_ptr<const Chain> desired) {
    VOR_HOOK(&Timer::CompareAndSwapChain, this, expected, std::move(desired));
    std::shared_ptr<const Chain> previous; // released outside the lock
    {
        ChainGuard guard(m_ChainLock);
        if (m_EventHandler != expected) {
            expected = m_EventHandler;
            return false;
        }
        previous = std::exchange(m_EventHandler, std::move(desired));
        m_ChainHint.store(m_EventHandler.get(), std::memory_order_relaxed);
    }
    return true;
}

void Timer::StoreChain(std::shared_ptr<const Chain> chain) {
    VOR_HOOK(&Timer::StoreChain, this, std::move(chain));
    std::shared_ptr<const Chain> previous;
    {
        ChainGuard guard(m_ChainLock);
        previous = std::exchange(m_EventHandler, std::move(chain));
        m_ChainHint.store(m_EventHandler.get(), std::memory_order_relaxed);
    }
}

void Timer::AddListener(const OnTimerEvent& listener) {
    VOR_HOOK(&Timer::AddListener, this, listener);
    if (!listener) {
        return;
    }
    std::shared_ptr<const Chain> old = LoadChain();
    for (;;) {
        auto next = std::make_shared<Chain>();
        if (old) {
            next->reserve(old->size() + 1);
            next->insert(next->end(), old->begin(), old->end());
        }
        next->push_back(listener);
        std::shared_ptr<const Chain> desired = std::move(next);
        if (CompareAndSwapChain(old, std::move(desired))) {
            return;
        }
    }
}

void Timer::ClearAllListener() {
    VOR_HOOK(&Timer::ClearAllListener, this);
    StoreChain(nullptr);
}

bool Timer::ContainsEvent(const OnTimerEvent& evt) const {
    VOR_HOOK(&Timer::ContainsEvent, this, evt);
    if (!evt) {
        return false;
    }
    std::shared_ptr<const Chain> chain = LoadChain();
    return chain && std::find(chain->begin(), chain->end(), evt) != chain->end();
}

void Timer::RemoveListener(const OnTimerEvent& listener) {
    VOR_HOOK(&Timer::RemoveListener, this, listener);
    if (!listener) {
        return;
    }
    std::shared_ptr<const Chain> old = LoadChain();
    for (;;) {
        if (!old) {
            return;
        }
        auto last = std::find(old->rbegin(), old->rend(), listener);
        if (last == old->rend()) {
            return;
        }
        std::shared_ptr<const Chain> desired;
        if (old->size() > 1) {
            auto next = std::make_shared<Chain>();
            next->reserve(old->size() - 1);
            auto pos = std::prev(last.base());
            next->insert(next->end(), old->begin(), pos);
            next->insert(next->end(), std::next(pos), old->end());
            desired = std::move(next);
        }
        if (CompareAndSwapChain(old, std::move(desired))) {
            return;
        }
    }
}

void Timer::Dispose() {
    VOR_HOOK(&Timer::Dispose, this);
    if (IsUsePool) {
        DisposeObject::Dispose(true);
    } else {
        DisposeObject::Dispose();
    }
}

void Timer::Start() {
    VOR_HOOK(&Timer::Start, this);
    if (m_IsPlaying) {
        return;
    }
    m_IsPlaying = true;
    if (m_Mgr != nullptr) {
        m_Mgr->_AddToPlayerList(*this); // counting down from the period
    }
}

void Timer::OnFree(bool isManual) {
    VOR_HOOK(&Timer::OnFree, this, isManual);
    if (IsUsePool && isManual) {
        if (!m_IsPlaying) {
            if (m_Mgr != nullptr) {
                m_Mgr->_TimerToPool(*this);
            }
        } else {
            m_IsRuned = false; // the next pass over its list takes it back to the pool
            if (m_Mgr != nullptr) {
                m_Mgr->_MarkDisposed(*this);
            }
        }
        return;
    }
    StoreChain(nullptr);
    m_UserData.reset();
    if (m_IsPlaying && m_Mgr != nullptr) {
        m_Mgr->_RemovePlayerList(*this);
    }
    m_HasNode = false;
}

} // namespace vor
