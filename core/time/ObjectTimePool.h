#pragma once
// Objects asked for by key: an object given back stays idle under its key, so a later request
// for that key gets the very same object; idle objects nobody asks for within MaxNotUsedTime
// seconds of real time move into a pool of blank objects (or are dropped when it is full).
// The expiry runs once per frame on an unscaled frame timer. Main thread only.
//
// Ownership moves with the object: Create hands it out, Destroy takes it back. Idle objects
// are linked through a node inside each object, so parking and expiring allocate no list nodes.

#include "core/pools/DisposeObject.h"
#include "core/pools/UtilsObjectPool.h"
#include "core/time/TimerMgr.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

#include <memory>
#include <type_traits>
#include <unordered_map>

namespace vor::Utils {

enum class TimeObjState { to_None = 0, to_Used = 1, to_NotUsed = 2 };

template <class K> class ITimePoolObj {
public:
    virtual ~ITimePoolObj() = default;

    // The key of this object.
    virtual K GetHashKey() = 0;
    // Runs whenever the object leaves use or idleness for the blank pool (or is dropped).
    virtual void OnDestroy() {}

    TimeObjState State = TimeObjState::to_None;
    float UsedTime = 0.0f;

    bool IsUsed() const { return State == TimeObjState::to_Used; }
    bool IsNotUsed() const { return State == TimeObjState::to_NotUsed; }
    bool IsInPool() const { return State == TimeObjState::to_None; }
    bool LinkNode() const { return m_Node.attached; }

    // Leaves use or idleness: OnDestroy, blank state; with isDestroy the node is given up.
    void Destroy(bool isDestroy) {
        VOR_HOOK(&ITimePoolObj::Destroy, this, isDestroy);
        OnDestroy();
        State = TimeObjState::to_None;
        UsedTime = 0.0f;
        if (isDestroy) {
            m_Node.attached = false;
        }
    }

private:
    template <class T, class Key> friend class ObjectTimePool;
    struct Node {
        ITimePoolObj* prev = nullptr;
        ITimePoolObj* next = nullptr;
        bool attached = true; // made with the object
    } m_Node;
};

template <class T, class K> class ObjectTimePool : public DisposeObject {
    static_assert(std::is_base_of_v<ITimePoolObj<K>, T>, "pooled objects derive from ITimePoolObj<K>");

public:
    float MaxNotUsedTime = 30.0f;

    // Negative counts mean no limit; maxNotUsedCnt 0 keeps nothing idle.
    ObjectTimePool(int poolMaxCnt, int maxNotUsedCnt, int loopCnt)
        : m_PoolMaxCnt(poolMaxCnt), m_LoopCnt(loopCnt), m_NotUsedMaxCnt(maxNotUsedCnt) {
        m_Timer = TimerMgr::Instance().CreateTimer(0.0f, true, true);
        m_Timer.AddListener(OnTimerEvent([this](TimerHandle, float) { Expire(); }));
    }
    ~ObjectTimePool() override {
        ReleaseOnReclaim();
        Clear(true);
    }

    // The idle object of `key`, or a blank one; the caller prepares a blank one so that its
    // GetHashKey returns the key.
    std::unique_ptr<T> Create(const K& key) {
        VOR_HOOK(&ObjectTimePool::Create, this, key);
        std::unique_ptr<T> obj;
        if (auto it = m_NotUsedHashMap.find(key); it != m_NotUsedHashMap.end()) {
            obj = std::move(it->second);
            m_NotUsedHashMap.erase(it);
            Unlink(*obj);
        } else {
            InitPool();
            obj = m_Pool.GetObject();
        }
        obj->State = TimeObjState::to_Used;
        obj->UsedTime = Now();
        return obj;
    }

    // Gives an object back: it becomes idle under its key. Keys of idle objects are unique: an
    // object whose key already has an idle object goes to the blank pool, with an error line.
    void Destroy(std::unique_ptr<T> obj) {
        VOR_HOOK(&ObjectTimePool::Destroy, this, std::move(obj));
        if (!obj || obj->IsNotUsed()) {
            return;
        }
        VOR_FAIL_COND(!obj->LinkNode(), "the object was dropped from the pool and cannot be parked");
        if (m_NotUsedMaxCnt >= 0) {
            if (m_NotUsedCount == m_NotUsedMaxCnt && m_Head) {
                ToPool(static_cast<T*>(m_Head));
            }
            if (m_NotUsedMaxCnt == 0) {
                ToPool(std::move(obj));
                return;
            }
        }
        K key = obj->GetHashKey();
        if (m_NotUsedHashMap.contains(key)) {
            VOR_ERROR("an idle object already has this key");
            ToPool(std::move(obj));
            return;
        }
        obj->UsedTime = Now();
        obj->State = TimeObjState::to_NotUsed;
        Append(*obj);
        m_NotUsedHashMap.emplace(std::move(key), std::move(obj));
    }

    bool IsNoDestroy(const K& key) const { return m_NotUsedHashMap.contains(key); }

    void Clear(bool isClearPool) {
        VOR_HOOK(&ObjectTimePool::Clear, this, isClearPool);
        while (m_Head) {
            T* oldest = static_cast<T*>(m_Head);
            if (isClearPool) {
                std::unique_ptr<T> owned = Take(oldest);
                owned->Destroy(true);
            } else {
                ToPool(oldest);
            }
        }
        m_NotUsedHashMap.clear();
        if (isClearPool) {
            m_Pool.Clear();
        }
    }

    int PoolMaxCnt() const { return m_PoolMaxCnt; }
    int GetPoolCount() const { return m_Pool.Count(); }
    int GetNotUsedListCount() const { return m_NotUsedCount; }

protected:
    void OnFree(bool isManual) override {
        VOR_HOOK(&ObjectTimePool::OnFree, this, isManual);
        if (m_Timer) {
            m_Timer.ClearAllListener();
            m_Timer.Dispose();
        }
        m_Timer = TimerHandle();
    }

private:
    static float Now() { return engine::Time::realtimeSinceStartup(); }

    void InitPool() {
        VOR_HOOK(&ObjectTimePool::InitPool, this);
        if (!m_InitPool) {
            m_Pool.Init(0, nullptr, nullptr);
            m_InitPool = true;
        }
    }

    // The expiry pass: oldest first, stopping at the first object idle for less than
    // MaxNotUsedTime or after m_LoopCnt objects.
    void Expire() {
        VOR_HOOK(&ObjectTimePool::Expire, this);
        if (!m_Head) {
            return;
        }
        const float now = Now();
        int examined = 0;
        while (m_Head) {
            if (m_LoopCnt >= 0 && examined >= m_LoopCnt) {
                break;
            }
            ++examined;
            T* oldest = static_cast<T*>(m_Head);
            if (now - oldest->UsedTime < MaxNotUsedTime) {
                break;
            }
            ToPool(oldest);
        }
    }

    // An idle object out of the list and the map, owned again.
    std::unique_ptr<T> Take(T* idle) {
        VOR_HOOK(&ObjectTimePool::Take, this, idle);
        Unlink(*idle);
        auto it = m_NotUsedHashMap.find(idle->GetHashKey());
        std::unique_ptr<T> owned = std::move(it->second);
        m_NotUsedHashMap.erase(it);
        return owned;
    }

    void ToPool(T* idle) {
        VOR_HOOK_AS(void(ObjectTimePool::*)(T*), &ObjectTimePool::ToPool, this, idle);
        ToPool(Take(idle));
    }

    void ToPool(std::unique_ptr<T> obj) {
        VOR_HOOK_AS(void(ObjectTimePool::*)(std::unique_ptr<T>), &ObjectTimePool::ToPool, this, std::move(obj));
        if (!obj || obj->IsInPool()) {
            return;
        }
        const bool full = m_PoolMaxCnt >= 0 && m_Pool.Count() == m_PoolMaxCnt;
        obj->Destroy(full);
        if (full) {
            return; // dropped
        }
        InitPool();
        m_Pool.Store(std::move(obj));
    }

    void Append(ITimePoolObj<K>& obj) {
        obj.m_Node.prev = m_Tail;
        obj.m_Node.next = nullptr;
        (m_Tail ? m_Tail->m_Node.next : m_Head) = &obj;
        m_Tail = &obj;
        ++m_NotUsedCount;
    }

    void Unlink(ITimePoolObj<K>& obj) {
        (obj.m_Node.prev ? obj.m_Node.prev->m_Node.next : m_Head) = obj.m_Node.next;
        (obj.m_Node.next ? obj.m_Node.next->m_Node.prev : m_Tail) = obj.m_Node.prev;
        obj.m_Node.prev = obj.m_Node.next = nullptr;
        --m_NotUsedCount;
    }

    std::unordered_map<K, std::unique_ptr<T>> m_NotUsedHashMap;
    ITimePoolObj<K>* m_Head = nullptr; // m_NotUsedList, oldest first
    ITimePoolObj<K>* m_Tail = nullptr;
    int m_NotUsedCount = 0;
    ObjectPool<T> m_Pool;
    int m_PoolMaxCnt;
    int m_LoopCnt;
    int m_NotUsedMaxCnt;
    bool m_InitPool = false;
    TimerHandle m_Timer;
};

} // namespace vor::Utils
