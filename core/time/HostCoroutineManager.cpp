#include "core/time/HostCoroutineManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

void HostCoroutineManager::Awake() {
    VOR_HOOK(&HostCoroutineManager::Awake, this);
    MonoSingleton::Awake();
    engine::Ref<HostCoroutineManager> self(this);
    m_frameCallback = engine::Engine::AddFrameCallback(engine::FramePhase::Routines, [self] {
        if (HostCoroutineManager* host = self.get()) {
            host->Tick();
        }
    });
}

void HostCoroutineManager::OnDestroy() {
    VOR_HOOK(&HostCoroutineManager::OnDestroy, this);
    engine::Engine::RemoveFrameCallback(m_frameCallback);
    m_frameCallback = 0;
    for (Running& r : m_routines) {
        r.stopped = true;
    }
    if (!m_ticking) {
        m_routines.clear();
    }
    MonoSingleton::OnDestroy();
}

int HostCoroutineManager::DoStartCoroutine(Routine iefuntion) {
    VOR_HOOK(&HostCoroutineManager::DoStartCoroutine, this, std::move(iefuntion));
    VOR_FAIL_COND_V(!iefuntion, 0, "iefuntion is null");
    if (!Step(iefuntion)) {
        return 0;
    }
    if (++m_nextId <= 0) {
        m_nextId = 1;
    }
    m_routines.push_back(Running{m_nextId, std::move(iefuntion), false});
    return m_nextId;
}

void HostCoroutineManager::DoStopCoroutine(int iefuntion) {
    VOR_HOOK(&HostCoroutineManager::DoStopCoroutine, this, iefuntion);
    for (Running& r : m_routines) {
        if (r.id == iefuntion) {
            r.stopped = true; // leaves the list after the running tick, if any
        }
    }
    if (!m_ticking) {
        std::erase_if(m_routines, [](const Running& r) { return r.stopped; });
    }
}

bool HostCoroutineManager::Step(Routine& routine) {
    VOR_HOOK(&HostCoroutineManager::Step, this, routine);
    bool continues = routine.MoveNext();
    if (!continues && routine.Failed()) {
        try {
            std::rethrow_exception(routine.Error());
        } catch (const std::exception& e) {
            VOR_ERROR(std::string("routine failed: ") + e.what());
        } catch (...) {
            VOR_ERROR("routine failed");
        }
    }
    return continues;
}

void HostCoroutineManager::Tick() {
    VOR_HOOK(&HostCoroutineManager::Tick, this);
    float delta = engine::Time::deltaTime();
    m_ticking = true;
    // Routines started by a step join the list behind; their first step already ran.
    std::size_t count = m_routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_routines[i].stopped) {
            continue;
        }
        RoutineWait& wait = m_routines[i].routine.Current();
        if (wait.kind == RoutineWait::Kind::Operation && !wait.OperationDone()) {
            continue;
        }
        if (wait.kind == RoutineWait::Kind::Seconds) {
            wait.Seconds -= delta;
            if (wait.Seconds > 0.0f) {
                continue;
            }
        }
        Routine routine = std::move(m_routines[i].routine);
        bool continues = Step(routine);
        if (continues && !m_routines[i].stopped) {
            m_routines[i].routine = std::move(routine);
        } else {
            m_routines[i].stopped = true;
        }
    }
    m_ticking = false;
    std::erase_if(m_routines, [](const Running& r) { return r.stopped; });
}

} // namespace vor
