#include "core/time/Timer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>
#include <utility>

#include <sys/mman.h>

#include "core/time/TimerMgr.h"
#include "platform/Sanitizer.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {
const std::any kNoUserData;
constexpr std::align_val_t kChainAlign{64};

// The ordinary heap under the address sanitizer, where it sees misuse.
constexpr bool kTimerBlocks = !kAddressSanitizer;

// Fixed-size slots cut from 2 MiB blocks (large pages where the system gives them), handed
// out in address order and reused newest freed first. The blocks live as long as the process.
class TimerBlocks {
public:
    static constexpr std::size_t kSlot = (sizeof(Timer) + 63) / 64 * 64;
    static constexpr std::size_t kBlock = std::size_t{2} << 20;

    void* Take() {
        std::lock_guard lock(m_mutex);
        if (m_free != nullptr) {
            FreeSlot* slot = m_free;
            m_free = slot->next;
            return slot;
        }
        if (m_next == m_end) {
            void* block = std::aligned_alloc(kBlock, kBlock);
            if (block == nullptr) {
                throw std::bad_alloc();
            }
#ifdef MADV_HUGEPAGE
            madvise(block, kBlock, MADV_HUGEPAGE);
#endif
            m_next = static_cast<std::byte*>(block);
            m_end = m_next + kBlock / kSlot * kSlot;
        }
        void* slot = m_next;
        m_next += kSlot;
        return slot;
    }

    void Give(void* p) {
        std::lock_guard lock(m_mutex);
        auto* slot = static_cast<FreeSlot*>(p);
        slot->next = m_free;
        m_free = slot;
    }

private:
    struct FreeSlot {
        FreeSlot* next;
    };
    std::mutex m_mutex;
    FreeSlot* m_free = nullptr;
    std::byte* m_next = nullptr;
    std::byte* m_end = nullptr;
};

constinit TimerBlocks g_timerBlocks;

std::array<std::mutex, 64> g_chainMutexes;
} // namespace

// ---- allocation ----

void* Timer::operator new(std::size_t size, std::align_val_t align) {
    if (kTimerBlocks && size == sizeof(Timer) && static_cast<std::size_t>(align) <= 64) {
        return g_timerBlocks.Take();
    }
    return ::operator new(size, align);
}

void Timer::operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
    if (kTimerBlocks && size == sizeof(Timer) && static_cast<std::size_t>(align) <= 64) {
        g_timerBlocks.Give(p);
        return;
    }
    ::operator delete(p, size, align);
}

// ---- TimerHandle ----

Timer* TimerHandle::Get() const {
    return m_timer != nullptr && m_timer->m_Generation == m_generation ? m_timer : nullptr;
}

bool TimerHandle::IngoreScaleTime() const {
    VOR_HOOK(&TimerHandle::IngoreScaleTime, this);
    Timer* t = Get();
    return t != nullptr && t->IngoreScaleTime();
}

bool TimerHandle::IsPlaying() const {
    VOR_HOOK(&TimerHandle::IsPlaying, this);
    Timer* t = Get();
    return t != nullptr && t->IsPlaying();
}

bool TimerHandle::IsPlayOnce() const {
    VOR_HOOK(&TimerHandle::IsPlayOnce, this);
    Timer* t = Get();
    return t != nullptr && t->IsPlayOnce();
}

const std::any& TimerHandle::UserData() const {
    VOR_HOOK(&TimerHandle::UserData, this);
    Timer* t = Get();
    return t != nullptr ? t->UserData() : kNoUserData;
}

void TimerHandle::SetUserData(std::any value) {
    VOR_HOOK(&TimerHandle::SetUserData, this, value);
    if (Timer* t = Get()) {
        t->SetUserData(std::move(value));
    }
}

float TimerHandle::PerTime() const {
    VOR_HOOK(&TimerHandle::PerTime, this);
    Timer* t = Get();
    return t != nullptr ? t->PerTime() : 0.0f;
}

void TimerHandle::SetPerTime(float value) {
    VOR_HOOK(&TimerHandle::SetPerTime, this, value);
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
    FreeChain(m_Chain.exchange(nullptr, std::memory_order_acquire));
    for (Chain* c = m_Retired.exchange(nullptr, std::memory_order_acquire); c != nullptr;) {
        Chain* next = c->retired;
        FreeChain(c);
        c = next;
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
    ClearAllListener();
    m_UserData.reset();
    m_IsRuned = false;
    if (m_IsPlaying) {
        if (m_Mgr != nullptr) {
            m_Mgr->_RemovePlayerList(*this);
        }
        m_IsPlaying = false;
    }
}

bool Timer::Fire(float overshoot, Timer*& firing) {
    VOR_HOOK(&Timer::Fire, this, overshoot, firing);
    if (!m_IsRuned) { // written only when it changes, so the line stays clean
        m_IsRuned = true;
    }
    // A listener may replace this very chain: the old one is retired, not freed, until the
    // firing ends.
    if (const Chain* chain = m_Chain.load(std::memory_order_acquire)) {
        // A chain in the room is its lone listener, called without reading the header, which
        // sits in another line.
        const bool inlined = chain == InlineChain();
        const OnTimerEvent* listener = inlined ? InlineListener() : chain->begin();
        const OnTimerEvent* const end = inlined ? listener + 1 : chain->end();
        firing = this;
        TimerHandle self = Handle();
        float elapsed = m_PerTime - overshoot;
        for (; listener != end; ++listener) {
            (*listener)(self, elapsed);
        }
        firing = nullptr;
        // A listener may have ticked the other list and fired this timer there too: that
        // firing still reads its chain.
        if (m_HasRetired.load(std::memory_order_relaxed) && !Firing()) {
            FreeRetired();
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

bool Timer::Firing() const {
    VOR_HOOK(&Timer::Firing, this);
    return m_Mgr != nullptr && m_Mgr->_Firing(*this);
}

Timer::Chain* Timer::MakeChain(std::span<const OnTimerEvent> a, std::span<const OnTimerEvent> b) {
    static_assert(alignof(OnTimerEvent) <= alignof(Chain) && sizeof(Chain) % alignof(OnTimerEvent) == 0);
    VOR_HOOK(&Timer::MakeChain, this, a, b);
    const std::size_t count = a.size() + b.size();
    if (count == 0) {
        return nullptr;
    }
    Chain* chain = nullptr;
    if (count == 1 && !m_InlineBusy.load(std::memory_order_acquire)) {
        m_InlineBusy.store(true, std::memory_order_relaxed); // only a change under the lock reads it set
        chain = new (m_InlineChain) Chain();
        chain->first = InlineListener();
        chain->inlined = true;
    } else {
        // Cache-line aligned: a single listener's callable then shares the header's line.
        void* block = ::operator new(sizeof(Chain) + count * sizeof(OnTimerEvent), kChainAlign);
        chain = new (block) Chain();
        chain->first = reinterpret_cast<const OnTimerEvent*>(chain + 1);
    }
    auto* out = const_cast<OnTimerEvent*>(chain->begin());
    try {
        for (std::span<const OnTimerEvent> part : {a, b}) {
            for (const OnTimerEvent& listener : part) {
                new (out + chain->size) OnTimerEvent(listener);
                ++chain->size;
            }
        }
    } catch (...) {
        FreeChain(chain);
        throw;
    }
    return chain;
}

void Timer::FreeChain(Chain* chain) {
    VOR_HOOK(&Timer::FreeChain, this, chain);
    if (chain == nullptr) {
        return;
    }
    for (const OnTimerEvent& listener : *chain) {
        listener.~OnTimerEvent();
    }
    const bool inlined = chain->inlined;
    chain->~Chain();
    if (inlined) {
        m_InlineBusy.store(false, std::memory_order_release);
    } else {
        ::operator delete(static_cast<void*>(chain), kChainAlign);
    }
}

std::mutex& Timer::ChainMutex() const {
    VOR_HOOK(&Timer::ChainMutex, this);
    return g_chainMutexes[(reinterpret_cast<std::uintptr_t>(this) / alignof(Timer)) % g_chainMutexes.size()];
}

bool Timer::OnTickingThread() const {
    VOR_HOOK(&Timer::OnTickingThread, this);
    return m_Mgr == nullptr || m_Mgr->_OnItsThread();
}

template <class MakeNext> void Timer::ReplaceChain(MakeNext next) {
    VOR_HOOK(&Timer::ReplaceChain<MakeNext>, this, next);
    bool retired = false;
    {
        std::lock_guard lock(ChainMutex());
        Chain* old = m_Chain.load(std::memory_order_relaxed);
        Chain* made = next(old);
        if (made == old) {
            return;
        }
        m_Chain.store(made, std::memory_order_release);
        if (old != nullptr) {
            old->retired = m_Retired.load(std::memory_order_relaxed);
            m_Retired.store(old, std::memory_order_relaxed);
            m_HasRetired.store(true, std::memory_order_relaxed);
            retired = true;
        }
    }
    // Another thread never frees: the ticking thread may be reading the old chain.
    if (retired && OnTickingThread() && !Firing()) {
        FreeRetired();
    }
}

void Timer::FreeRetired() {
    VOR_HOOK(&Timer::FreeRetired, this);
    Chain* list = nullptr;
    {
        std::lock_guard lock(ChainMutex()); // no other thread is still copying one of them
        list = m_Retired.exchange(nullptr, std::memory_order_relaxed);
        m_HasRetired.store(false, std::memory_order_relaxed);
    }
    // Outside the lock: a listener's captures may call back into this timer as they go.
    while (list != nullptr) {
        Chain* next = list->retired;
        FreeChain(list);
        list = next;
    }
}

void Timer::AddListener(const OnTimerEvent& listener) {
    VOR_HOOK(&Timer::AddListener, this, listener);
    if (!listener) {
        return;
    }
    ReplaceChain([this, &listener](const Chain* old) {
        return MakeChain(old != nullptr ? std::span(old->begin(), old->end()) : std::span<const OnTimerEvent>(),
                         std::span(&listener, 1));
    });
}

void Timer::ClearAllListener() {
    VOR_HOOK(&Timer::ClearAllListener, this);
    ReplaceChain([](const Chain*) -> Chain* { return nullptr; });
}

bool Timer::ContainsEvent(const OnTimerEvent& evt) const {
    VOR_HOOK(&Timer::ContainsEvent, this, evt);
    if (!evt) {
        return false;
    }
    std::lock_guard lock(ChainMutex());
    const Chain* chain = m_Chain.load(std::memory_order_relaxed);
    return chain != nullptr && std::find(chain->begin(), chain->end(), evt) != chain->end();
}

void Timer::RemoveListener(const OnTimerEvent& listener) {
    VOR_HOOK(&Timer::RemoveListener, this, listener);
    if (!listener) {
        return;
    }
    ReplaceChain([this, &listener](Chain* old) -> Chain* {
        if (old == nullptr) {
            return nullptr;
        }
        std::span<const OnTimerEvent> all(old->begin(), old->end());
        auto last = std::find(all.rbegin(), all.rend(), listener);
        if (last == all.rend()) {
            return old;
        }
        const std::size_t pos = static_cast<std::size_t>(all.rend() - last) - 1;
        return MakeChain(all.first(pos), all.subspan(pos + 1));
    });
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
    ClearAllListener();
    m_UserData.reset();
    if (m_IsPlaying && m_Mgr != nullptr) {
        m_Mgr->_RemovePlayerList(*this);
    }
    m_HasNode = false;
}

} // namespace vor

static_assert(sizeof(vor::Timer) <= 192, "a timer keeps to three cache lines: the tick walks many");
