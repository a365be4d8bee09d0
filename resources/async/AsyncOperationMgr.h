#pragma once
// Turns the engine's asynchronous operations (scene loads, resource and bundle requests)
// into per-frame callbacks. Each registration is a pooled record polled by a repeating
// timer of period 0 on the scaled timer list, so once per frame: the callback gets the
// operation every frame, including exactly once the frame it is first seen done, and then
// the registration ends. Operations are held by their shared handle.
// A registration's timer finds it in a slot table (record, operation, timer side by side), so
// a poll fetches the records and operations of the timers a few firings ahead before they are
// needed instead of chasing timer -> record -> operation one miss after another.
//
// Closed record types in use:
//     AsyncOperationItem<engine::AsyncOperation, std::any>       scene loads
//     AsyncOperationItem<engine::ResourceRequest, std::any>      packaged-resource requests
//     AsyncOperationItem<engine::AssetBundleRequest, AsyncLoadKey> bundle requests
// Main thread only. Callbacks may register and remove operations while polling.

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/lifecycle/Singleton.h"
#include "core/time/ITimer.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/hook/Hook.h"

namespace vor {

class AsyncOperationMgr : public Singleton<AsyncOperationMgr> {
public:
    // Callbacks in the order added. A callback may chain another one behind it while it
    // runs, so references stay put as the list grows. Most records have one: it sits inline,
    // and a poll touches nothing beyond the record.
    template <class F> class CallbackList {
    public:
        std::size_t size() const { return m_Size; }
        bool empty() const { return m_Size == 0; }
        F& operator[](std::size_t i) { return i == 0 ? m_First : *m_Rest[i - 1]; }
        void push_back(F callback) {
            if (m_Size == 0) {
                m_First = std::move(callback);
            } else {
                m_Rest.push_back(std::make_unique<F>(std::move(callback)));
            }
            ++m_Size;
        }
        void clear() {
            m_First = nullptr;
            m_Rest.clear();
            m_Size = 0;
        }

    private:
        F m_First;
        std::vector<std::unique_ptr<F>> m_Rest;
        std::size_t m_Size = 0;
    };

    class IAsyncOperationItem {
    public:
        virtual ~IAsyncOperationItem() = default;
        // Back to its pool (once; when called from inside its own callback, after it returns).
        virtual void Release() = 0;
        virtual engine::AsyncOperation* GetOperation() const = 0;
        virtual void Process() = 0;
        // Identity of the closed record type.
        virtual const void* ClosedType() const = 0;
    };

    template <class T, class U> class AsyncOperationItem final : public IAsyncOperationItem {
    public:
        using OnProcess = std::function<void(const std::shared_ptr<T>&)>;

        static inline constexpr bool m_IsUsePool = true;

        static AsyncOperationItem* Create() {
            VOR_HOOK(&AsyncOperationItem::Create);
            Pool& pool = ThePool();
            if (!pool.m_IsInitPool) {
                pool.m_IsInitPool = true;
            }
            AsyncOperationItem* item = nullptr;
            if (!pool.free.empty()) {
                item = pool.free.back();
                pool.free.pop_back();
            } else {
                pool.all.push_back(std::unique_ptr<AsyncOperationItem>(new AsyncOperationItem()));
                item = pool.all.back().get();
            }
            item->m_IsInPool = false;
            return item;
        }
        // Records waiting in the pool of this closed type.
        static int PoolCount() { return static_cast<int>(ThePool().free.size()); }
        static const void* Tag() { return &kTag; }

        void Release() override {
            VOR_HOOK(&AsyncOperationItem::Release, this);
            if (m_Processing > 0) {
                m_ReleasePending = true;
                return;
            }
            InPool(this);
        }
        engine::AsyncOperation* GetOperation() const override { return opt.get(); }
        void Process() override {
            VOR_HOOK(&AsyncOperationItem::Process, this);
            if (!opt) {
                return;
            }
            ++m_Processing;
            // By index: a callback may chain another one behind it.
            for (std::size_t i = 0; i < onProcess.size(); ++i) {
                if (onProcess[i]) {
                    onProcess[i](opt);
                }
            }
            if (--m_Processing == 0 && m_ReleasePending) {
                InPool(this);
            }
        }
        const void* ClosedType() const override { return Tag(); }

        const U& UserData() const { return m_UserData; }
        void SetUserData(U value) { m_UserData = std::move(value); }
        void AddProcess(OnProcess callback) {
            VOR_HOOK(&AsyncOperationItem::AddProcess, this, callback);
            if (callback) {
                onProcess.push_back(std::move(callback));
            }
        }

        std::shared_ptr<T> opt;
        CallbackList<OnProcess> onProcess;

    private:
        struct Pool {
            bool m_IsInitPool = false;
            std::vector<std::unique_ptr<AsyncOperationItem>> all; // every record made; never freed
            std::vector<AsyncOperationItem*> free;
        };
        static Pool& ThePool() {
            static Pool pool;
            return pool;
        }
        static inline const char kTag = 0;

        AsyncOperationItem() = default;
        static void InPool(AsyncOperationItem* item) {
            VOR_HOOK(&AsyncOperationItem::InPool, item);
            item->m_ReleasePending = false;
            if (item->m_IsInPool) {
                return;
            }
            item->opt.reset();
            item->onProcess.clear();
            item->m_UserData = U{};
            item->m_IsInPool = true;
            ThePool().free.push_back(item);
        }

        U m_UserData{};
        int m_Processing = 0;
        bool m_ReleasePending = false;
        bool m_IsInPool = false;
    };

    AsyncOperationMgr();
    ~AsyncOperationMgr();
    AsyncOperationMgr(const AsyncOperationMgr&) = delete;
    AsyncOperationMgr& operator=(const AsyncOperationMgr&) = delete;

    // Registers `opt`, or chains `onProcess` behind an existing registration of the same
    // closed type. nullptr for a null operation or one registered as another closed type.
    template <class T, class U>
    AsyncOperationItem<T, U>* AddAsyncOperation(const std::shared_ptr<T>& opt,
                                                typename AsyncOperationItem<T, U>::OnProcess onProcess);
    template <class T, class U> AsyncOperationItem<T, U>* FindItem(const engine::AsyncOperation* opt) const;
    void RemoveAsyncOperation(IAsyncOperationItem* item);
    void RemoveAsyncOperation(const engine::AsyncOperation* opt);
    engine::AsyncOperation* GetAsyncOptionTimerOpr(const TimerHandle& timer) const;
    template <class T, class U> AsyncOperationItem<T, U>* GetAsyncOptionTimerOprItem(const TimerHandle& timer) const;
    // Ends every registration without calling anything; records go back to their pools.
    void Clear();

    std::size_t Count() const { return mDic.size(); }

protected:
    void OnTimerEvent(TimerHandle timer, float elapsed);

private:
    struct Entry {
        std::shared_ptr<engine::AsyncOperation> op;
        TimerHandle timer;
        std::uint32_t slot;
    };
    // What one poll reads, in a table indexed by the slot its timer's listener carries. Slots
    // are reused; `timer` tells a slot's current registration from an older one.
    using PollFn = void (*)(AsyncOperationMgr& mgr, IAsyncOperationItem* item, const TimerHandle& timer);
    struct Slot {
        IAsyncOperationItem* item = nullptr;
        const engine::AsyncOperation* op = nullptr; // for fetching ahead only
        PollFn poll = nullptr;                      // the rest of OnTimerEvent, for the record's closed type
        TimerHandle timer;
    };
    // OnTimerEvent once the record is found; typed, for the record's calls to be bound statically.
    template <class I> static void Step(AsyncOperationMgr& mgr, I* item, const TimerHandle& timer);
    template <class Item>
    static void PollItem(AsyncOperationMgr& mgr, IAsyncOperationItem* base, const TimerHandle& timer) {
        Step(mgr, static_cast<Item*>(base), timer);
    }

    static IAsyncOperationItem* ItemOf(const TimerHandle& timer);
    // The record of `timer` when it is of the closed type `tag`; else nullptr (with an error line).
    IAsyncOperationItem* ItemOfType(const TimerHandle& timer, const void* tag) const;
    IAsyncOperationItem* Register(std::shared_ptr<engine::AsyncOperation> op, const void* tag,
                                  IAsyncOperationItem* (*create)(), PollFn poll, bool& isNew);
    // The firing of the timer of `slot`: OnTimerEvent, with the slot's record at hand.
    void Poll(std::uint32_t slot, const TimerHandle& timer, float elapsed);
    void FreeSlot(std::uint32_t slot);

    std::unordered_map<const engine::AsyncOperation*, Entry> mDic;
    std::vector<Slot> m_Slots;
    std::vector<std::uint32_t> m_FreeSlots;
};

template <class T, class U>
AsyncOperationMgr::AsyncOperationItem<T, U>*
AsyncOperationMgr::AddAsyncOperation(const std::shared_ptr<T>& opt,
                                     typename AsyncOperationItem<T, U>::OnProcess onProcess) {
    using Item = AsyncOperationItem<T, U>;
    bool isNew = false;
    auto* base = Register(
        opt, Item::Tag(), [] { return static_cast<IAsyncOperationItem*>(Item::Create()); }, &PollItem<Item>, isNew);
    auto* item = static_cast<Item*>(base);
    if (item != nullptr) {
        if (isNew) {
            item->opt = opt;
        }
        item->AddProcess(std::move(onProcess));
    }
    return item;
}

template <class I> void AsyncOperationMgr::Step(AsyncOperationMgr& mgr, I* item, const TimerHandle& timer) {
    engine::AsyncOperation* op = item->GetOperation();
    if (op == nullptr) {
        TimerHandle(timer).Dispose();
        return;
    }
    const bool isDone = op->isDone(); // read before the callback, which sees it done exactly once
    item->Process();
    if (isDone) {
        mgr.RemoveAsyncOperation(item);
    }
}

template <class T, class U>
AsyncOperationMgr::AsyncOperationItem<T, U>* AsyncOperationMgr::FindItem(const engine::AsyncOperation* opt) const {
    if (opt == nullptr) {
        return nullptr;
    }
    auto it = mDic.find(opt);
    return it == mDic.end() ? nullptr : GetAsyncOptionTimerOprItem<T, U>(it->second.timer);
}

template <class T, class U>
AsyncOperationMgr::AsyncOperationItem<T, U>*
AsyncOperationMgr::GetAsyncOptionTimerOprItem(const TimerHandle& timer) const {
    return static_cast<AsyncOperationItem<T, U>*>(ItemOfType(timer, AsyncOperationItem<T, U>::Tag()));
}

} // namespace vor
