#pragma once
// The one door through which skill objects get their effect objects: a loader that can be
// replaced, the effect durations cached by object name, and the hit-effect throttle that
// keeps one hit effect from piling up at one spot under heavy fire.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "battle/units/skills/SkillLoader.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class SkillResourcer {
public:
    // One recent showing of one effect; entries of a name chain newest first.
    class HitEffectData {
    public:
        static constexpr float SQR_DISTANCE = 100.0f;
        static constexpr std::int32_t HIT_COUNT = 2;
        bool IsNear(engine::Vector3 point) const { return (point - hit_point).sqrMagnitude() < SQR_DISTANCE; }
        bool IsHitCountWithInLimit() const { return hit_count < HIT_COUNT; }
        void Clear() {
            next = nullptr;
            hit_count = 0;
        }

        float next_time = 0.0f;
        engine::Vector3 hit_point;
        HitEffectData* next = nullptr;
        std::int32_t hit_count = 0;
    };

    // nullptr puts the default loader back.
    static void SetLoader(SkillLoader* loader);
    static SkillLoader* Loader();

    static engine::GameObject* LoadObject(std::string_view name) { return Loader()->LoadObject(name); }
    static engine::GameObject* LoadObject(std::string_view name, std::string_view tag, int layer,
                                          engine::Vector3 position, engine::Vector3 forward) {
        return Loader()->LoadObject(name, tag, layer, position, forward);
    }
    static engine::GameObject* LoadObject(std::string_view name, engine::Vector3 position, engine::Vector3 forward) {
        return Loader()->LoadObject(name, position, forward);
    }
    static void UnloadObject(std::string_view name, engine::GameObject* obj, float duration) {
        Loader()->UnloadObject(name, obj, duration);
    }
    // Cached by the object's name: the first object of a name measured fixes it.
    static float GetObjectDuration(engine::GameObject* obj);

    // Whether the effect may show at the point; head and current are the name's newest entry
    // and the entry of the point's spot (none when the spot is new).
    static bool CanHitEffect(std::string_view name, engine::Vector3 point, HitEffectData*& head,
                             HitEffectData*& current);
    static void SetHitEffectNextTime(std::string_view name, engine::Vector3 point, float hitTime,
                                     HitEffectData* head, HitEffectData* current);
    // Empties a duration cache past 50 names, returns every throttle entry, clears the paths.
    static void Reset();

    static std::size_t CachedDurations();
    static std::size_t FreeHitEntries();

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct State;
    static State& Get();
    static HitEffectData* Take();
    static void GiveBack(HitEffectData* chain);
};

} // namespace vor
