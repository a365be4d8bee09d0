/*
 * One repeating invocation drives a list of shared timer entries: at each tick Run calls
 * TimerUpdate on the targets whose entries are neither marked deleted nor stopped. Start begins it
 * with a period of one second, StartTimer replaces it with another period, and OnDestroy cancels
 * it. The event methods only change the list or an entry's flags, which Run reads just before each
 * call.
 */
#include "shell/services/TimerManager.h"

#include "platform/engine/core/Invoker.h"
#include "platform/hook/Hook.h"

#include <algorithm>

namespace vor::LuaFramework {

TimerInfo::TimerInfo(std::string name, engine::MonoBehaviour* owner) : target(owner), className(std::move(name)) {}

void TimerManager::Start() {
    VOR_HOOK(&TimerManager::Start, this);
    StartTimer(1.0f);
}

void TimerManager::OnDestroy() {
    VOR_HOOK(&TimerManager::OnDestroy, this);
    StopTimer();
}

void TimerManager::StartTimer(float value) {
    VOR_HOOK(&TimerManager::StartTimer, this, value);
    // Without this cancel both invocations would call Run, and m_invokeId would hold only the
    // newer id, so the older one could no longer be stopped.
    StopTimer();
    interval = value;
    m_invokeId = engine::Invoker::InvokeRepeating(
        this, [self = engine::Ref<TimerManager>(this)] {
            if (self) {
                self->Run();
            }
        },
        0.0f, value);
}

void TimerManager::StopTimer() {
    VOR_HOOK(&TimerManager::StopTimer, this);
    if (m_invokeId != 0) {
        engine::Invoker::CancelInvoke(m_invokeId);
        m_invokeId = 0;
    }
}

void TimerManager::AddTimerEvent(const std::shared_ptr<TimerInfo>& info) {
    VOR_HOOK(&TimerManager::AddTimerEvent, this, info);
    // A null entry or one already listed is ignored, so adding the same entry twice still gives
    // one call per run.
    if (info && std::find(objects.begin(), objects.end(), info) == objects.end()) {
        objects.push_back(info);
    }
}

void TimerManager::RemoveTimerEvent(const std::shared_ptr<TimerInfo>& info) {
    VOR_HOOK(&TimerManager::RemoveTimerEvent, this, info);
    if (info && std::find(objects.begin(), objects.end(), info) != objects.end()) {
        // Only a mark: the list keeps its length, so a TimerUpdate can remove entries during Run
        // without shifting the indexes.
        info->delete_ = true;
    }
}

void TimerManager::StopTimerEvent(const std::shared_ptr<TimerInfo>& info) {
    VOR_HOOK(&TimerManager::StopTimerEvent, this, info);
    if (info && std::find(objects.begin(), objects.end(), info) != objects.end()) {
        info->stop = true;
    }
}

void TimerManager::ResumeTimerEvent(const std::shared_ptr<TimerInfo>& info) {
    VOR_HOOK(&TimerManager::ResumeTimerEvent, this, info);
    if (info && std::find(objects.begin(), objects.end(), info) != objects.end()) {
        info->stop = false;
    }
}

void TimerManager::Run() {
    VOR_HOOK(&TimerManager::Run, this);
    // A TimerUpdate may add entries; only those listed when the run began are called.
    const std::size_t count = objects.size();
    for (std::size_t i = 0; i < count && i < objects.size(); ++i) {
        // A copy, not a reference: an entry added inside TimerUpdate can reallocate the vector.
        const std::shared_ptr<TimerInfo> info = objects[i];
        if (info->delete_ || info->stop) {
            continue;
        }
        // A destroyed target, or one without the interface, gives null here and is passed over.
        if (auto* timer = dynamic_cast<ITimerBehaviour*>(info->target.get())) {
            timer->TimerUpdate();
        }
    }
}

} // namespace vor::LuaFramework
