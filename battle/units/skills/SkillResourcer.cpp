/*
 * Caches effect durations and throttles hit effects from one state shared by all callers. A caller
 * asks CanHitEffect first and, on a yes, hands the head and current it got to
 * SetHitEffectNextTime, which counts or records the showing. Throttle entries cycle between a free
 * pool and one chain per effect name.
 */
#include "battle/units/skills/SkillResourcer.h"

#include <deque>

#include "battle/rules/BattleHost.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "resources/files/FilesTools.h"

namespace vor {

struct SkillResourcer::State {
    SkillLoader Defaultloader;
    SkillLoader* s_loader = &Defaultloader;
    std::unordered_map<std::string, float, Hash, std::equal_to<>> s_durationDir;
    // Entries live in a deque so their addresses stay put as it grows; the free list is the pool.
    std::deque<HitEffectData> s_entries;
    std::vector<HitEffectData*> s_HitEffectPool;
    // A name keeps its map node once made (head none when its chain is gone), so a busy name
    // reaches no allocation.
    std::unordered_map<std::string, HitEffectData*, Hash, std::equal_to<>> s_HitEffectDict;

    // Twenty entries are ready up front; Take grows the deque when the pool is empty, and entries
    // are reused rather than freed.
    State() {
        for (int i = 0; i < 20; ++i) {
            s_HitEffectPool.push_back(&s_entries.emplace_back());
        }
    }
};

SkillResourcer::State& SkillResourcer::Get() {
    VOR_HOOK(&SkillResourcer::Get);
    static State state;
    return state;
}

void SkillResourcer::SetLoader(SkillLoader* loader) {
    VOR_HOOK(&SkillResourcer::SetLoader, loader);
    State& s = Get();
    s.s_loader = loader != nullptr ? loader : &s.Defaultloader;
}

SkillLoader* SkillResourcer::Loader() {
    VOR_HOOK_AS(SkillLoader * (*)(), &SkillResourcer::Loader);
    return Get().s_loader;
}

float SkillResourcer::GetObjectDuration(engine::GameObject* obj) {
    VOR_HOOK(&SkillResourcer::GetObjectDuration, obj);
    if (obj == nullptr) {
        return 0.0f;
    }
    State& s = Get();
    auto it = s.s_durationDir.find(std::string_view(obj->name()));
    if (it != s.s_durationDir.end()) {
        return it->second;
    }
    // Measured by whichever loader is set at the first miss; SetLoader does not drop values
    // already cached.
    const float duration = s.s_loader->GetObjectDuration(obj);
    s.s_durationDir.emplace(obj->name(), duration);
    return duration;
}

SkillResourcer::HitEffectData* SkillResourcer::Take() {
    VOR_HOOK(&SkillResourcer::Take);
    State& s = Get();
    if (s.s_HitEffectPool.empty()) {
        return &s.s_entries.emplace_back();
    }
    HitEffectData* e = s.s_HitEffectPool.back();
    s.s_HitEffectPool.pop_back();
    return e;
}

void SkillResourcer::GiveBack(HitEffectData* chain) {
    VOR_HOOK(&SkillResourcer::GiveBack, chain);
    State& s = Get();
    while (chain != nullptr) {
        // The link is read first because Clear cuts it.
        HitEffectData* next = chain->next;
        chain->Clear();
        s.s_HitEffectPool.push_back(chain);
        chain = next;
    }
}

bool SkillResourcer::CanHitEffect(std::string_view name, engine::Vector3 point, HitEffectData*& head,
                                  HitEffectData*& current) {
    VOR_HOOK(&SkillResourcer::CanHitEffect, name, point, head, current);
    head = nullptr;
    current = nullptr;
    // Above 3 the throttle is off: showings are allowed here and SetHitEffectNextTime records
    // nothing.
    if (BattleHost::Instance().modelRanderer > 3) {
        return true;
    }
    State& s = Get();
    auto it = s.s_HitEffectDict.find(name);
    if (it == s.s_HitEffectDict.end()) {
        return true;
    }
    const float now = engine::Time::time();
    HitEffectData* previous = nullptr;
    for (HitEffectData* e = it->second; e != nullptr; e = e->next) {
        // The chain is cut at the first expired entry, and everything older goes back to the pool
        // with it, whatever its own time.
        if (now >= e->next_time) {
            if (previous != nullptr) {
                previous->next = nullptr;
            } else {
                it->second = nullptr;
            }
            GiveBack(e);
            break;
        }
        // A squared distance under 100 means closer than 10 units: 6 and 7 apart on two axes give
        // 85, the same spot.
        if (e->IsNear(point)) {
            // With a limit of 2, the first showing records a count of 1, the second finds 1 and
            // passes, and the third finds 2 and is refused with head and current left null.
            if (!e->IsHitCountWithInLimit()) {
                return false;
            }
            current = e;
            break;
        }
        previous = e;
    }
    // Read after the walk, since the cut may have emptied the chain.
    head = it->second;
    return true;
}

void SkillResourcer::SetHitEffectNextTime(std::string_view name, engine::Vector3 point, float hitTime,
                                          HitEffectData* head, HitEffectData* current) {
    VOR_HOOK(&SkillResourcer::SetHitEffectNextTime, name, point, hitTime, head, current);
    if (BattleHost::Instance().modelRanderer > 3) {
        return;
    }
    // A repeat at a known spot raises only the count; next_time stays, so the window runs from the
    // first showing.
    if (current != nullptr) {
        ++current->hit_count;
        return;
    }
    HitEffectData* e = Take();
    e->next_time = engine::Time::time() + hitTime;
    e->hit_point = point;
    e->hit_count = 1;
    // The new entry goes in front of head, so head must come from a CanHitEffect call for the same
    // name with no entry recorded in between; otherwise that entry would fall out of the chain.
    e->next = head;
    State& s = Get();
    auto it = s.s_HitEffectDict.find(name);
    if (it == s.s_HitEffectDict.end()) {
        s.s_HitEffectDict.emplace(std::string(name), e);
    } else {
        it->second = e;
    }
}

void SkillResourcer::Reset() {
    VOR_HOOK(&SkillResourcer::Reset);
    State& s = Get();
    if (s.s_durationDir.size() > 50) {
        s.s_durationDir.clear();
    }
    // The map holds the only heads, so the chains must be returned before it is cleared.
    for (auto& [name, chain] : s.s_HitEffectDict) {
        GiveBack(chain);
    }
    s.s_HitEffectDict.clear();
    Common::FilesTools::Reset();
}

std::size_t SkillResourcer::CachedDurations() {
    VOR_HOOK(&SkillResourcer::CachedDurations);
    return Get().s_durationDir.size();
}

std::size_t SkillResourcer::FreeHitEntries() {
    VOR_HOOK(&SkillResourcer::FreeHitEntries);
    return Get().s_HitEffectPool.size();
}

} // namespace vor
