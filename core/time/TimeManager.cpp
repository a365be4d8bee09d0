#include "core/time/TimeManager.h"

#include <algorithm>

#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

void TimeData::Init(DelegateVoid cb_, LuaFunction luacb_, float delayTime_, int updateCount_, float now) {
    VOR_HOOK(&TimeData::Init, this, cb_, luacb_, delayTime_, updateCount_, now);
    delayTime = delayTime_;
    updateCount = updateCount_;
    cb = std::move(cb_);
    luacb = std::move(luacb_);
    updateTime = now;
    isCirculation = updateCount_ < 0;
}

void TimeData::Clear() {
    VOR_HOOK(&TimeData::Clear, this);
    *this = TimeData{};
}

float TimeManager::Now() {
    VOR_HOOK(&TimeManager::Now);
    return engine::Time::realtimeSinceStartup();
}

TimeManager::Entry* TimeManager::Find(int id) {
    VOR_HOOK(&TimeManager::Find, this, id);
    auto it = std::lower_bound(m_timeDatas.begin(), m_timeDatas.end(), id,
                               [](const Entry& e, int key) { return e.id < key; });
    if (it != m_timeDatas.end() && it->id == id && !it->dead) {
        return &*it;
    }
    for (Entry& e : m_added) {
        if (e.id == id) {
            return &e;
        }
    }
    return nullptr;
}

int TimeManager::Add(DelegateVoid cb, LuaFunction luacb, float delayTime, int updateCount) {
    VOR_HOOK_AS(int(TimeManager::*)(DelegateVoid, LuaFunction, float, int), &TimeManager::Add, this, cb, luacb,
                delayTime, updateCount);
    Entry entry;
    entry.id = ++m_index;
    entry.data.Init(std::move(cb), std::move(luacb), delayTime, updateCount, Now());
    (m_inPass ? m_added : m_timeDatas).push_back(std::move(entry));
    return m_index;
}

int TimeManager::Add(DelegateVoid cb, float delayTime, int updateCount) {
    VOR_HOOK_AS(int(TimeManager::*)(DelegateVoid, float, int), &TimeManager::Add, this, cb, delayTime, updateCount);
    return Add(std::move(cb), LuaFunction{}, delayTime, updateCount);
}

void TimeManager::Delete(int id) {
    VOR_HOOK(&TimeManager::Delete, this, id);
    if (m_inPass) {
        auto added = std::find_if(m_added.begin(), m_added.end(), [id](const Entry& e) { return e.id == id; });
        if (added != m_added.end()) {
            m_added.erase(added);
        } else if (Entry* e = Find(id)) {
            e->dead = true; // the walk holds the table in place; it leaves after the pass
        }
        return;
    }
    auto it = std::lower_bound(m_timeDatas.begin(), m_timeDatas.end(), id,
                               [](const Entry& e, int key) { return e.id < key; });
    if (it != m_timeDatas.end() && it->id == id) {
        m_timeDatas.erase(it);
    }
}

void TimeManager::UpdateData(int id, DelegateVoid cb, LuaFunction luacb, float delayTime, int updateCount) {
    VOR_HOOK(&TimeManager::UpdateData, this, id, cb, luacb, delayTime, updateCount);
    Entry* e = Find(id);
    if (e == nullptr) {
        return;
    }
    e->data.Init(std::move(cb), std::move(luacb), delayTime, updateCount, Now());
    ++e->version;
}

void TimeManager::Update() {
    VOR_HOOK(&TimeManager::Update, this);
    if (m_timeDatas.empty()) {
        return;
    }
    _deleteQueue.clear();
    m_inPass = true;
    const float now = Now(); // one clock reading for the whole pass
    // Adds go to m_added during the pass, so the table neither grows nor moves here.
    for (std::size_t i = 0; i < m_timeDatas.size(); ++i) {
        Entry& e = m_timeDatas[i];
        TimeData& d = e.data;
        if (e.dead) {
            continue;
        }
        if (!(now - d.updateTime >= d.delayTime)) { // not due, also for NaN
            continue;
        }
        if (!d.isCirculation && d.updateCount <= 0) {
            continue;
        }
        d.updateTime = now;
        if (!d.isCirculation) {
            --d.updateCount;
        }
        // Move the callbacks out while they run: one may UpdateData its own entry.
        std::uint32_t version = e.version;
        DelegateVoid cb = std::move(d.cb);
        LuaFunction luacb = std::move(d.luacb);
        if (cb) {
            cb();
        }
        if (luacb && !e.dead) {
            luacb();
        }
        if (e.version == version) {
            d.cb = std::move(cb);
            d.luacb = std::move(luacb);
        }
        if (!d.isCirculation && d.updateCount < 1) {
            _deleteQueue.push_back(e.id);
        }
    }
    m_inPass = false;
    for (int id : _deleteQueue) {
        Delete(id);
    }
    std::erase_if(m_timeDatas, [](const Entry& e) { return e.dead; });
    if (m_clearAfterPass) {
        m_clearAfterPass = false;
        m_timeDatas.clear();
    }
    for (Entry& e : m_added) {
        m_timeDatas.push_back(std::move(e));
    }
    m_added.clear();
}

void TimeManager::Clear() {
    VOR_HOOK(&TimeManager::Clear, this);
    m_index = 0;
    _deleteQueue.clear();
    m_added.clear();
    if (m_inPass) {
        for (Entry& e : m_timeDatas) {
            e.dead = true;
        }
        m_clearAfterPass = true;
        return;
    }
    m_timeDatas.clear();
}

} // namespace vor
