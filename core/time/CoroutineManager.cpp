/*
 * A map from id to routine and callback decides which routines are alive, while a separate list of
 * ids fixes the order in which Update steps them. Starting adds to both, but deleting touches the
 * map alone, and Update drops an id from the list when it no longer finds it in the map. A routine
 * that runs to its end has its callback called; one that throws is logged and removed without it.
 */
#include "core/time/CoroutineManager.h"

#include <climits>
#include <exception>
#include <string>

#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {
// Rethrowing recovers the exception's type, so the text of a standard exception can be read.
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}
} // namespace

int CoroutineManager::StartCoroutine(Routine _routine, Callback cb) {
    VOR_HOOK(&CoroutineManager::StartCoroutine, this, std::move(_routine), cb);
    VOR_FAIL_COND_V(!_routine, 0, "_routine is null");
    // The reset comes before the increment because incrementing INT_MAX would be signed overflow.
    if (mCorID == INT_MAX) {
        mCorID = 1;
    }
    int id = ++mCorID;
    VOR_FAIL_COND_V(mIEnumeratorDic.contains(id), 0, "the id " + std::to_string(id) + " is still in use");
    mIEnumeratorDic.emplace(id, Entry{std::move(_routine), std::move(cb)});
    mRoutineList.push_back(id);
    // This count bounds the loop in Update, so it has to follow every change of the list.
    routineCount = static_cast<int>(mRoutineList.size());
    return id;
}

bool CoroutineManager::DeleteCoroutine(int _coroutineid) {
    VOR_HOOK(&CoroutineManager::DeleteCoroutine, this, _coroutineid);
    // The id leaves the list when a pass reaches it; a running step keeps its own frame alive.
    return mIEnumeratorDic.erase(_coroutineid) > 0;
}

bool CoroutineManager::HasCoroutine(int _coroutineid) const {
    VOR_HOOK(&CoroutineManager::HasCoroutine, this, _coroutineid);
    return mIEnumeratorDic.contains(_coroutineid);
}

void CoroutineManager::RemoveAt(int index) {
    VOR_HOOK(&CoroutineManager::RemoveAt, this, index);
    // Later ids move down by one, so Update keeps its index after a removal; advancing it would
    // skip the next routine.
    mRoutineList.erase(mRoutineList.begin() + index);
    routineCount = static_cast<int>(mRoutineList.size());
}

void CoroutineManager::Update() {
    VOR_HOOK(&CoroutineManager::Update, this);
    // A step or callback that calls Update is refused here, since a nested pass could remove list
    // entries under the outer index.
    VOR_FAIL_COND(m_inUpdate, "a pass is already running");
    m_inUpdate = true;
    float delta = engine::Time::deltaTime();
    // The bound is read again on each turn, so a routine started by a step or callback is reached
    // in this same pass.
    for (int index = 0; index < routineCount;) {
        int id = mRoutineList[static_cast<std::size_t>(index)];
        auto it = mIEnumeratorDic.find(id);
        if (it == mIEnumeratorDic.end()) {
            RemoveAt(index);
            continue;
        }
        RoutineWait& wait = it->second.routine.Current();
        if (wait.kind == RoutineWait::Kind::Operation && !wait.OperationDone()) {
            ++index;
            continue;
        }
        if (wait.kind == RoutineWait::Kind::Seconds) {
            // The wait is changed in place, so the remainder carries over: 0.5 s at 0.2 s per
            // frame leaves 0.3, then 0.1, then -0.1, and the step runs in the third pass.
            wait.Seconds -= delta;
            if (wait.Seconds > 0.0f) {
                ++index;
                continue;
            }
        }
        // The step may start or delete routines (itself too), so the frame is held here
        // while it runs and the entry is looked up again afterwards.
        Routine routine = std::move(it->second.routine);
        bool continues = routine.MoveNext();
        bool failed = routine.Failed();
        it = mIEnumeratorDic.find(id);
        if (it == mIEnumeratorDic.end()) {
            RemoveAt(index); // deleted by its own step
            continue;
        }
        if (continues) {
            it->second.routine = std::move(routine);
            ++index;
            continue;
        }
        if (failed) {
            VOR_ERROR("routine " + std::to_string(id) + " failed: " + Describe(routine.Error()));
            mIEnumeratorDic.erase(it);
            RemoveAt(index);
            continue;
        }
        // Moved out of the entry so that a callback deleting its own id does not destroy the
        // function while it runs. The entry stays in the map meanwhile, so HasCoroutine still
        // returns true.
        Callback cb = std::move(it->second.cb);
        if (cb) {
            try {
                cb();
            } catch (...) {
                VOR_ERROR("the callback of routine " + std::to_string(id) +
                          " failed: " + Describe(std::current_exception()));
            }
        }
        // Erased by id, as the callback may have started or deleted routines and left the iterator
        // invalid.
        mIEnumeratorDic.erase(id); // unless the callback did already
        RemoveAt(index);
    }
    m_inUpdate = false;
}

} // namespace vor
