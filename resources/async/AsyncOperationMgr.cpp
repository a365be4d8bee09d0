#include "resources/async/AsyncOperationMgr.h"

#include "core/time/TimerMgr.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

AsyncOperationMgr::AsyncOperationMgr() : m_Listener(this, &AsyncOperationMgr::OnTimerEvent) {
    mDic.reserve(64);
}

AsyncOperationMgr::~AsyncOperationMgr() = default;

AsyncOperationMgr::IAsyncOperationItem* AsyncOperationMgr::ItemOf(const TimerHandle& timer) {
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

AsyncOperationMgr::IAsyncOperationItem* AsyncOperationMgr::Register(std::shared_ptr<engine::AsyncOperation> op,
                                                                    const void* tag, IAsyncOperationItem* (*create)(),
                                                                    bool& isNew) {
    VOR_HOOK(&AsyncOperationMgr::Register, this, op, tag, create, isNew);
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
    timer.AddListener(m_Listener);
    IAsyncOperationItem* item = create();
    timer.SetUserData(item);
    const engine::AsyncOperation* key = op.get();
    mDic.emplace(key, Entry{std::move(op), timer});
    isNew = true;
    return item;
}

void AsyncOperationMgr::RemoveAsyncOperation(IAsyncOperationItem* item) {
    VOR_HOOK_AS(void(AsyncOperationMgr::*)(IAsyncOperationItem*), &AsyncOperationMgr::RemoveAsyncOperation, this, item);
    if (item == nullptr) {
        return;
    }
    RemoveAsyncOperation(item->GetOperation());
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
    TimerHandle timer = it->second.timer;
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
    auto entries = std::move(mDic);
    mDic.clear();
    for (auto& [key, entry] : entries) {
        if (IAsyncOperationItem* item = ItemOf(entry.timer)) {
            item->Release();
        }
        entry.timer.Dispose();
    }
}

void AsyncOperationMgr::OnTimerEvent(TimerHandle timer, float elapsed) {
    VOR_HOOK(&AsyncOperationMgr::OnTimerEvent, this, timer, elapsed);
    IAsyncOperationItem* item = ItemOf(timer);
    if (item == nullptr) {
        timer.Dispose();
        return;
    }
    engine::AsyncOperation* op = item->GetOperation();
    if (op == nullptr) {
        timer.Dispose();
        return;
    }
    const bool isDone = op->isDone(); // read before the callback, which sees it done exactly once
    item->Process();
    if (isDone) {
        RemoveAsyncOperation(item);
    }
}

} // namespace vor
