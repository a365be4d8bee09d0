/*
 * Guards pooled tasks against stale handles by comparing generations, and keeps the handler list
 * and field reset that task kinds share.
 */
#include "resources/tasks/ITask.h"

#include "platform/hook/Hook.h"

namespace vor {

TaskHandle::TaskHandle(ITask* task) : m_task(task), m_generation(task != nullptr ? task->Generation() : 0) {}

ITask* TaskHandle::Get() const {
    VOR_HOOK_AS(ITask * (TaskHandle::*)() const, &TaskHandle::Get, this);
    // A handle taken at generation 4 gives nullptr once a release raises it to 5.
    return m_task != nullptr && m_task->Generation() == m_generation ? m_task : nullptr;
}

std::any TaskHandle::UserData() const {
    VOR_HOOK(&TaskHandle::UserData, this);
    const ITask* task = Get();
    return task != nullptr ? task->UserData() : std::any();
}

void ITask::AddResultEvent(ResultHandler handler) {
    VOR_HOOK(&ITask::AddResultEvent, this, handler);
    // An empty std::function would throw when TaskEnd calls it.
    if (handler) {
        m_OnResult.push_back(std::move(handler));
    }
}

void ITask::ResetTaskFields() {
    VOR_HOOK(&ITask::ResetTaskFields, this);
    m_OnResult.clear();
    m_UserData.reset();
    mResult = 0;
    mOwner = nullptr;
}

} // namespace vor
