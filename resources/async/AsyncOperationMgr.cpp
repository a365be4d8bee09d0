/*
 * Keeps a map, a slot table and the timers in step for operations that are polled once per frame.
 * Register ties the three together: mDic finds a registration by its operation, the timer's user
 * data leads to the record, and the slot index held by the listener leads Poll to that record
 * without a map lookup. Poll hands over to a typed Step, which runs the callbacks and removes the
 * registration once the operation was done. Removal and Clear both release the record to its pool
 * and dispose the timer.
 */
#include "resources/async/AsyncOperationMgr.h"

#include "core/time/TimerMgr.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {
// Polls run newest registration first, mostly down the slot table: fetch this far ahead.
constexpr std::uint32_t kFetchAhead = 6;
} // namespace

AsyncOperationMgr::AsyncOperationMgr() {
    mDic.reserve(64);
    m_Slots.reserve(64);
}

AsyncOperationMgr::~AsyncOperationMgr() = default;

// The pointer form of any_cast gives null instead of throwing when the user data is empty or of
// another type. The match is exact, so a timer must carry the base pointer type, as Register
// stores it.
AsyncOperationMgr::IAsyncOperationItem* AsyncOperationMgr::ItemOf(const TimerHandle& timer) {
    VOR_HOOK(&AsyncOperationMgr::ItemOf, timer);
    auto* const* item = std::any_cast<IAsyncOperationItem*>(&timer.UserData());
    return item != nullptr ? *item : nullptr;
}

AsyncOperationMgr::IAsyncOperationItem* AsyncOperationMgr::ItemOfType(const TimerHandle& timer, const void* tag) const {
    VOR_HOOK(&AsyncOperationMgr::ItemOfType, this, timer, tag);
    IAsyncOperationItem* item = ItemOf(timer);
    if (item == nullptr) {
        return nullptr;
    }
    VOR_FAIL_COND_V(item->ClosedType() != tag, nullptr, "the operation is registered with another record type");
    return item;
}

// The record of a new registration has no operation yet: when isNew comes back true,
// AddAsyncOperation must set opt, since Step disposes the timer of a record without one. For an
// operation already known, the existing record is returned and create and poll go unused.
AsyncOperationMgr::IAsyncOperationItem* AsyncOperationMgr::Register(std::shared_ptr<engine::AsyncOperation> op,
                                                                    const void* tag, IAsyncOperationItem* (*create)(),
                                                                    PollFn poll, bool& isNew) {
    VOR_HOOK(&AsyncOperationMgr::Register, this, op, tag, create, poll, isNew);
    isNew = false;
    if (!op) {
        return nullptr;
    }
    if (auto it = mDic.find(op.get()); it != mDic.end()) {
        if (!it->second.timer) {
            return nullptr;
        }
        return ItemOfType(it->second.timer, tag);
    }
    TimerHandle timer = TimerMgr::Instance().CreateTimer(0.0f, true, false);
    std::uint32_t slot = 0;
    if (!m_FreeSlots.empty()) {
        slot = m_FreeSlots.back();
        m_FreeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(m_Slots.size());
        m_Slots.emplace_back();
    }
    timer.AddListener([this, slot](const TimerHandle& t, float elapsed) { Poll(slot, t, elapsed); });
    IAsyncOperationItem* item = create();
    timer.SetUserData(item);
    // Taken before op is moved into the entry below, which leaves op null.
    const engine::AsyncOperation* key = op.get();
    m_Slots[slot] = Slot{item, key, poll, timer};
    mDic.emplace(key, Entry{std::move(op), timer, slot});
    isNew = true;
    return item;
}

void AsyncOperationMgr::RemoveAsyncOperation(IAsyncOperationItem* item) {
    VOR_HOOK_AS(void(AsyncOperationMgr::*)(IAsyncOperationItem*), &AsyncOperationMgr::RemoveAsyncOperation, this, item);
    if (item == nullptr) {
        return;
    }
    RemoveAsyncOperation(item->GetOperation());
    // While the operation was still registered, the call above has already released the record,
    // and a pooled record ignores this second release. It counts for a record whose operation is
    // no longer in mDic.
    item->Release();
}

void AsyncOperationMgr::RemoveAsyncOperation(const engine::AsyncOperation* opt) {
    VOR_HOOK_AS(void(AsyncOperationMgr::*)(const engine::AsyncOperation*), &AsyncOperationMgr::RemoveAsyncOperation,
                this, opt);
    if (opt == nullptr) {
        return;
    }
    auto it = mDic.find(opt);
    if (it == mDic.end()) {
        return;
    }
    // Copied out, because erasing the entry destroys its handle while the timer is still needed
    // below.
    TimerHandle timer = it->second.timer;
    FreeSlot(it->second.slot);
    // Keep the operation alive until the record has let go of it.
    std::shared_ptr<engine::AsyncOperation> op = std::move(it->second.op);
    mDic.erase(it);
    // A record dropped with its registration goes back to its pool rather than being lost.
    if (IAsyncOperationItem* item = ItemOf(timer)) {
        item->Release();
    }
    timer.Dispose();
}

engine::AsyncOperation* AsyncOperationMgr::GetAsyncOptionTimerOpr(const TimerHandle& timer) const {
    VOR_HOOK(&AsyncOperationMgr::GetAsyncOptionTimerOpr, this, timer);
    IAsyncOperationItem* item = ItemOf(timer);
    return item != nullptr ? item->GetOperation() : nullptr;
}

void AsyncOperationMgr::Clear() {
    VOR_HOOK(&AsyncOperationMgr::Clear, this);
    // The tables are emptied before any record is released, so nothing reached from the loop finds
    // a half-removed registration.
    auto entries = std::move(mDic);
    mDic.clear();
    // Registrations made from now on take the slots in order again, as their timers run.
    m_Slots.clear();
    m_FreeSlots.clear();
    for (auto& [key, entry] : entries) {
        if (IAsyncOperationItem* item = ItemOf(entry.timer)) {
            item->Release();
        }
        entry.timer.Dispose();
    }
}

// Resetting the slot drops its timer handle, so a late firing fails Poll's comparison. The last
// slot freed is the first reused: after freeing 2 and then 5, the next registration gets 5.
void AsyncOperationMgr::FreeSlot(std::uint32_t slot) {
    VOR_HOOK(&AsyncOperationMgr::FreeSlot, this, slot);
    m_Slots[slot] = Slot{};
    m_FreeSlots.push_back(slot);
}

void AsyncOperationMgr::Poll(std::uint32_t slot, const TimerHandle& timer, float elapsed) {
    VOR_HOOK(&AsyncOperationMgr::Poll, this, slot, timer, elapsed);
    const std::size_t count = m_Slots.size();
    // A hot-fix of OnTimerEvent, or a slot that no longer belongs to this timer, takes the
    // general way.
    if (hook::IsSet<&AsyncOperationMgr::OnTimerEvent>() || slot >= count || !(m_Slots[slot].timer == timer))
        [[unlikely]] {
        OnTimerEvent(timer, elapsed);
        return;
    }
    // Slot 8 fetches for slot 2; slots 0 to 5 have nothing that far below them.
    if (slot >= kFetchAhead) {
        const Slot& ahead = m_Slots[slot - kFetchAhead];
        __builtin_prefetch(ahead.item);
        __builtin_prefetch(ahead.op);
    }
    const Slot& mine = m_Slots[slot];
    // The slot must not be read after this call: a callback may register an operation and make
    // m_Slots reallocate.
    mine.poll(*this, mine.item, timer);
}

void AsyncOperationMgr::OnTimerEvent(TimerHandle timer, float elapsed) {
    VOR_HOOK(&AsyncOperationMgr::OnTimerEvent, this, timer, elapsed);
    IAsyncOperationItem* item = ItemOf(timer);
    if (item == nullptr) {
        timer.Dispose();
        return;
    }
    Step(*this, item, timer);
}

} // namespace vor
