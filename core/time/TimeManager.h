#pragma once
// Callbacks after a delay of real time (seconds since start-up, not scaled or paused),
// once, n times or for ever, each named by an id. The frame loop calls Update once per
// frame. Main thread only.
//
// Callbacks may add and delete entries while a pass runs: an added entry joins after the
// pass, a deleted one fires no more at once and leaves the table after the pass.

#include <cstdint>
#include <vector>

#include "platform/events/Delegate.h"
#include "core/lifecycle/Singleton.h"

namespace vor {

// A native callback without arguments.
using DelegateVoid = events::Delegate<>;
// A script callback; the Lua host wraps its function reference in one.
using LuaFunction = events::Delegate<>;

struct TimeData {
    float delayTime = 0.0f;
    int updateCount = 0; // firings left; negative: for ever
    DelegateVoid cb;
    LuaFunction luacb;
    float updateTime = 0.0f; // real time of set-up or of the last firing
    bool isCirculation = false;

    void Init(DelegateVoid cb, LuaFunction luacb, float delayTime, int updateCount, float now);
    void Clear();
};

class TimeManager : public Singleton<TimeManager> {
public:
    TimeManager() = default;
    TimeManager(const TimeManager&) = delete;
    TimeManager& operator=(const TimeManager&) = delete;

    // The new entry's id (from 1, never reused until Clear), or 0 when refused.
    int Add(DelegateVoid cb, LuaFunction luacb, float delayTime, int updateCount);
    int Add(DelegateVoid cb, float delayTime, int updateCount);
    void Delete(int id);
    // Overwrites an entry as Add fills it; its delay restarts now.
    void UpdateData(int id, DelegateVoid cb, LuaFunction luacb, float delayTime, int updateCount);
    void Update();
    void Clear();

private:
    struct Entry {
        int id = 0;
        TimeData data;
        std::uint32_t version = 0; // bumped by UpdateData
        bool dead = false;         // deleted during a pass
    };

    static float Now();
    Entry* Find(int id);

    int m_index = 0;
    std::vector<Entry> m_timeDatas; // in id order, which is the order of the walk
    std::vector<Entry> m_added;     // added during the running pass
    std::vector<int> _deleteQueue;
    bool m_inPass = false;
    bool m_clearAfterPass = false;
};

} // namespace vor
