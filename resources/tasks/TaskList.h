#pragma once
// Runs tasks in the order they were added, head first. A list advances only the tasks it
// owns; a task it does not own is waited for until its holder finishes it. When the list
// ends a finished task it owns that has result handlers, the handlers run and the task is
// released; a finished task without handlers is only taken out.
//
// Listed tasks must outlive their entry (pooled tasks always do: a released one reads as
// no task and its entry is dropped at the list's next pass). No locks: a holder on several
// threads serialises its calls.

#include <any>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_set>

#include "resources/tasks/ITask.h"

namespace vor {

class TaskList {
public:
    using Check = std::function<bool(ITask* task)>;

    TaskList() = default;
    ~TaskList();
    TaskList(const TaskList&) = delete;
    TaskList& operator=(const TaskList&) = delete;

    // Ignored for none or a task already listed; with isOwner the list becomes its owner.
    void AddTask(ITask* task, bool isOwner);
    bool Contains(const ITask* task) const;
    // Takes the task out (no event, no release).
    void RemoveTask(const ITask* task);
    bool IsEmpty() const { return Count() < 1; }
    int Count() const { return static_cast<int>(mTaskList.size()); }
    const std::any& UserData() const { return m_UserData; }
    void SetUserData(std::any value) { m_UserData = std::move(value); }

    // Handles at most the head task: a rejected one is dropped, a running owned one is
    // stepped once, a finished one is ended. A null check lets every task through.
    void Process(const Check& check = nullptr);
    // Ends every finished task at the head, stopping at the first one still running.
    void ProcessDoneContinue(const Check& check = nullptr);
    // Releases the tasks this list owns and empties it.
    void Clear();

private:
    struct Node {
        ITask* task = nullptr;
        uint32_t generation = 0;
    };
    struct NodeKey {
        std::size_t operator()(const Node& n) const {
            return std::hash<const void*>{}(n.task) ^ (static_cast<std::size_t>(n.generation) * 0x9E3779B97F4A7C15ull);
        }
        bool operator()(const Node& a, const Node& b) const { return a.task == b.task && a.generation == b.generation; }
    };
    enum class Step { Stop, Removed, Stale };

    Step StepHead(const Check& check);
    void PopHead();
    void TaskEnd(ITask* task);
    void TaskProcess(ITask* task);
    static bool IsCurrent(const Node& node) { return node.task->Generation() == node.generation; }

    std::any m_UserData;
    std::deque<Node> mTaskList;
    std::unordered_set<Node, NodeKey, NodeKey> mTaskIDs;
};

} // namespace vor
