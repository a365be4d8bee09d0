#pragma once
// Runs resumable routines for classes that are not scene behaviours. The frame loop calls
// Update once per frame; each pass steps the routines in the order they were started, and
// what a step hands back decides when the next one runs (see Routine.h). Main thread only.

#include <functional>
#include <unordered_map>
#include <vector>

#include "core/time/Routine.h"
#include "core/lifecycle/Singleton.h"

namespace vor {

class CoroutineManager : public Singleton<CoroutineManager> {
public:
    using WaitForSeconds = vor::WaitForSeconds;
    using Callback = std::function<void()>;

    CoroutineManager() = default;
    CoroutineManager(const CoroutineManager&) = delete;
    CoroutineManager& operator=(const CoroutineManager&) = delete;

    // Registers a routine and an optional completion callback; no step runs here. The id
    // runs from 2 and wraps back to 2 after the largest int; 0 when the start is refused.
    int StartCoroutine(Routine _routine, Callback cb = nullptr);
    // Unregisters a routine without running its callback; false when the id is unknown.
    bool DeleteCoroutine(int _coroutineid);
    bool HasCoroutine(int _coroutineid) const;
    void Update();

protected:
    struct Entry {
        Routine routine;
        Callback cb;
    };

    std::unordered_map<int, Entry> mIEnumeratorDic;
    std::vector<int> mRoutineList;
    int mCorID = 1;
    int routineCount = 0;

private:
    void RemoveAt(int index);

    bool m_inUpdate = false;
};

} // namespace vor
