/*
 * Steps and ends queued tasks through StepHead, which both processing methods loop over. The deque
 * holds the order and the set answers membership, so a change to one has to be made to the other.
 * Entries pair a task with its generation, which lets the list spot a task that was released while
 * queued.
 */
#include "resources/tasks/TaskList.h"

#include <algorithm>
#include <vector>

#include "platform/hook/Hook.h"

namespace vor {

TaskList::~TaskList() {
    Clear();
}

void TaskList::AddTask(ITask* task, bool isOwner) {
    VOR_HOOK(&TaskList::AddTask, this, task, isOwner);
    if (task == nullptr) {
        return;
    }
    const Node node{task, task->Generation()};
    // The key includes the generation, so a task released and reused can be listed again while its
    // old entry still waits.
    if (!mTaskIDs.insert(node).second) {
        return;
    }
    mTaskList.push_back(node);
    if (isOwner) {
        task->Set_Owner(this);
    }
}

bool TaskList::Contains(const ITask* task) const {
    VOR_HOOK(&TaskList::Contains, this, task);
    return task != nullptr && mTaskIDs.count(Node{const_cast<ITask*>(task), task->Generation()}) != 0;
}

void TaskList::RemoveTask(const ITask* task) {
    VOR_HOOK(&TaskList::RemoveTask, this, task);
    if (!Contains(task)) {
        return;
    }
    const Node node{const_cast<ITask*>(task), task->Generation()};
    mTaskIDs.erase(node);
    auto it = std::find_if(mTaskList.begin(), mTaskList.end(), [&](const Node& n) { return NodeKey{}(n, node); });
    if (it != mTaskList.end()) {
        mTaskList.erase(it);
    }
}

void TaskList::PopHead() {
    VOR_HOOK(&TaskList::PopHead, this);
    // Needs a non-empty list; the set entry goes first because its key is read from the head.
    mTaskIDs.erase(mTaskList.front());
    mTaskList.pop_front();
}

void TaskList::TaskProcess(ITask* task) {
    VOR_HOOK(&TaskList::TaskProcess, this, task);
    if (task->_Owner() == this) {
        task->Process();
    }
}

void TaskList::TaskEnd(ITask* task) {
    VOR_HOOK(&TaskList::TaskEnd, this, task);
    // An owned task without handlers is not released here, so that is left to its holder.
    if (task->_Owner() != this || task->OnResult().empty()) {
        return;
    }
    // A copy: a handler may add handlers or release the task.
    const std::vector<ITask::ResultHandler> handlers = task->OnResult();
    for (const auto& handler : handlers) {
        handler(task);
    }
    task->Release();
}

TaskList::Step TaskList::StepHead(const Check& check) {
    VOR_HOOK(&TaskList::StepHead, this, check);
    if (mTaskList.empty()) {
        return Step::Stop;
    }
    const Node head = mTaskList.front();
    if (!IsCurrent(head)) {
        PopHead(); // released since it was added: not the task it was
        return Step::Stale;
    }
    ITask* task = head.task;
    // A rejected task leaves without handlers or release.
    if (check && !check(task)) {
        PopHead();
        return Step::Removed;
    }
    if (task->IsDoing()) {
        TaskProcess(task);
        if (task->IsDoing()) {
            return Step::Stop;
        }
    }
    // The step may have changed the list; end the task only if it is still the head.
    if (mTaskList.empty() || !NodeKey{}(mTaskList.front(), head)) {
        return Step::Stop;
    }
    // Popped before the handlers run, so they see a list without this task and may add to it or
    // clear it.
    PopHead();
    TaskEnd(task);
    return Step::Removed;
}

void TaskList::Process(const Check& check) {
    VOR_HOOK(&TaskList::Process, this, check);
    // With a stale, a running and a finished task queued, one call drops the first, steps the
    // second once and returns.
    while (StepHead(check) == Step::Stale) {
    }
}

void TaskList::ProcessDoneContinue(const Check& check) {
    VOR_HOOK(&TaskList::ProcessDoneContinue, this, check);
    while (StepHead(check) != Step::Stop) {
    }
}

void TaskList::Clear() {
    VOR_HOOK(&TaskList::Clear, this);
    auto nodes = std::move(mTaskList);
    mTaskList.clear();
    mTaskIDs.clear();
    for (const Node& node : nodes) {
        // Skips a released task: an entry of generation 2 against a current 3 means another holder
        // may be using it.
        if (IsCurrent(node) && node.task->_Owner() == this) {
            node.task->Release();
        }
    }
}

} // namespace vor
