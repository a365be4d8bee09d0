#pragma once
// Work handed from any thread to the main thread, one message per frame, first in first out.

#include "core/pools/DisposeObject.h"
#include "core/time/ITimer.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace vor::NsHttpClient {

class IThreadMsg {
public:
    struct ListNode {
        IThreadMsg* next = nullptr;
    };
    virtual ~IThreadMsg() = default;
    ListNode& GetListNode() { return m_ListNode; }
    virtual void DoCallMsg() = 0;
    virtual void Release() = 0;

private:
    ListNode m_ListNode;
};

// One message; a pool per element type, safe from any thread.
template <class T> class ThreadMsg final : public IThreadMsg {
public:
    using Callback = std::function<void(const T&)>;

    static ThreadMsg* Create(T data, Callback onMsg) {
        std::unique_ptr<ThreadMsg> msg;
        {
            std::lock_guard lock(PoolLock());
            auto& pool = Pool();
            if (!pool.empty()) {
                msg = std::move(pool.back());
                pool.pop_back();
            }
        }
        if (!msg) {
            msg.reset(new ThreadMsg());
        }
        msg->Data = std::move(data);
        msg->OnMsg = std::move(onMsg);
        return msg.release();
    }

    void DoCallMsg() override {
        if (OnMsg) {
            OnMsg(Data);
        }
    }

    void Release() override {
        Data = T{};
        OnMsg = nullptr;
        GetListNode() = {};
        std::lock_guard lock(PoolLock());
        Pool().emplace_back(this);
    }

    static int PoolCount() {
        std::lock_guard lock(PoolLock());
        return static_cast<int>(Pool().size());
    }

    T Data{};
    Callback OnMsg;

private:
    ThreadMsg() = default;
    static std::vector<std::unique_ptr<ThreadMsg>>& Pool() {
        static std::vector<std::unique_ptr<ThreadMsg>> pool;
        return pool;
    }
    static std::mutex& PoolLock() {
        static std::mutex lock;
        return lock;
    }
};

class ThreadMsgList : public Utils::DisposeObject {
public:
    // Starts the per-frame drain (main thread).
    ThreadMsgList();
    ~ThreadMsgList() override;

    // Callable from any thread.
    template <class T> void CreateThreadMsg(T data, typename ThreadMsg<T>::Callback onMsg) {
        IThreadMsg* msg = ThreadMsg<T>::Create(std::move(data), std::move(onMsg));
        std::lock_guard lock(m_Lock);
        Append(msg);
    }

    // Delivers the oldest message, if any (the timer runs it once per frame).
    void Drain();
    int Count() const;

protected:
    void OnFree(bool isManual) override;

private:
    void Append(IThreadMsg* msg);

    mutable std::mutex m_Lock;
    IThreadMsg* m_Head = nullptr; // the list owns its messages until they are released
    IThreadMsg* m_Tail = nullptr;
    int m_Count = 0;
    TimerHandle m_Timer;
};

} // namespace vor::NsHttpClient
