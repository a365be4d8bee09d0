#pragma once
// Work that takes several frames, advanced one step at a time by its holder: an owning
// TaskList, or whoever made it. A task reports running (0), succeeded (1) or failed (-1)
// and runs its result handlers, in the order added, when a list that owns it ends it.
//
// Pooled tasks are handed out again after their release; a TaskHandle keeps the task's
// generation, so a handle (or a list entry) taken before the release reads as no task.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/hook/Hook.h"

namespace vor {

class TaskList;
class ITask;

class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(ITask* task);

    // The task while it is in the use the handle was taken in, else nullptr.
    ITask* Get() const;
    template <class T> T* As() const { return dynamic_cast<T*>(Get()); }
    explicit operator bool() const { return Get() != nullptr; }
    // The task's user data; none once the task was released.
    std::any UserData() const;
    friend bool operator==(const TaskHandle& a, const TaskHandle& b) {
        return a.m_task == b.m_task && a.m_generation == b.m_generation;
    }

private:
    friend class TaskList;
    ITask* m_task = nullptr;
    uint32_t m_generation = 0;
};

class ITask {
public:
    using ResultHandler = std::function<void(ITask* task)>;

    ITask() = default;
    virtual ~ITask() = default;
    ITask(const ITask&) = delete;
    ITask& operator=(const ITask&) = delete;

    // One step; only while the task runs.
    virtual void Process() = 0;
    virtual void Release() {}

    bool IsDone() const { return mResult != 0; }
    bool IsDoing() const { return mResult == 0; }
    bool IsOk() const { return mResult > 0; }
    bool IsFail() const { return mResult < 0; }
    int Result() const { return mResult; }
    void SetResult(int value) { mResult = value; }

    void AddResultEvent(ResultHandler handler);
    const std::vector<ResultHandler>& OnResult() const { return m_OnResult; }
    const std::any& UserData() const { return m_UserData; }
    void SetUserData(std::any value) { m_UserData = std::move(value); }
    TaskList* _Owner() const { return mOwner; }
    void Set_Owner(TaskList* value) { mOwner = value; }

    uint32_t Generation() const { return m_Generation; }
    TaskHandle Handle() { return TaskHandle(this); }

protected:
    void TaskOk() { mResult = 1; }
    void TaskFail() { mResult = -1; }
    // The fields every task kind clears when it is reset for reuse.
    void ResetTaskFields();
    // Ends the current use: handles and list entries taken before read as no task.
    void BumpGeneration() { ++m_Generation; }

private:
    std::vector<ResultHandler> m_OnResult;
    std::any m_UserData;
    int mResult = 0;
    TaskList* mOwner = nullptr;
    uint32_t m_Generation = 0;
};

// The class-wide pool of a task kind T (a stack, not pre-filled). T provides
// ItemPoolReset(), run when a task is released and again when it is handed out.
// Tasks of the pool are kept for the whole run, so a handle never dangles.
template <class T> class PooledTask : public ITask {
public:
    static inline constexpr bool m_UsePool = true;

    void Release() override {
        VOR_HOOK(&PooledTask::Release, this);
        auto* self = static_cast<T*>(this);
        self->ItemPoolReset();
        if (!m_UsePool || !m_FromPool || m_IsInPool) {
            return; // a task made directly belongs to its maker; a second release stores nothing
        }
        BumpGeneration();
        self->ItemPoolReset();
        m_IsInPool = true;
        ThePool().free.push_back(self);
    }

    // Tasks waiting in the pool.
    static int GetPoolCount() { return static_cast<int>(ThePool().free.size()); }
    bool IsInPool() const { return m_IsInPool; }

protected:
    static T* GetNewTask() {
        VOR_HOOK(&PooledTask::GetNewTask);
        Pool& pool = ThePool();
        pool.m_PoolInited = true;
        T* task = nullptr;
        if (!pool.free.empty()) {
            task = pool.free.back();
            pool.free.pop_back();
            task->ItemPoolReset();
        } else {
            pool.all.push_back(std::unique_ptr<T>(new T()));
            task = pool.all.back().get();
            task->m_FromPool = true;
        }
        task->m_IsInPool = false;
        return task;
    }

private:
    struct Pool {
        bool m_PoolInited = false;
        std::vector<std::unique_ptr<T>> all; // every pooled task made; kept for the run
        std::vector<T*> free;
    };
    // Never destroyed: loaders held by other statics still check their tasks while the
    // program exits, after a function-local pool would already be gone.
    static Pool& ThePool() {
        static Pool* const pool = new Pool;
        return *pool;
    }

    bool m_IsInPool = false;
    bool m_FromPool = false;
};

} // namespace vor
