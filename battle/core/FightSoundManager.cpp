/*
 * Limits and tracks the sounds of skill objects. TryPlay picks a random clip, counts the running
 * entries of that name and, below the limit, records a pooled entry before playing. Update moves
 * each source along with its object and retires finished entries through End, which returns them
 * to the pool shared by all instances.
 */
#include "battle/core/FightSoundManager.h"

#include <algorithm>

#include "battle/rules/BattleHost.h"
#include "battle/rules/Optimize.h"
#include "battle/units/skills/SkillSounder.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/media/Audio.h"
#include "platform/engine/media/AudioClip.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

constexpr int kPoolSize = 20;
constexpr float kMinHearing = 2500.0f;
// Must match the interval of Optimize::per5Frame, since Update scales one frame's time by it.
constexpr float kFramesPerPass = 5.0f;

bool Shown(const engine::GameObject* go) {
    return go != nullptr && go->activeInHierarchy();
}

} // namespace

Utils::ObjectPool<FightSoundManager::PlaySoundInfo>& FightSoundManager::Pool() {
    VOR_HOOK(&FightSoundManager::Pool);
    static Utils::ObjectPool<PlaySoundInfo> pool = [] {
        Utils::ObjectPool<PlaySoundInfo> p;
        p.Init(
            kPoolSize, [] { return std::make_unique<PlaySoundInfo>(); }, nullptr);
        return p;
    }();
    return pool;
}

void FightSoundManager::TryPlay(engine::GameObject* go) {
    VOR_HOOK(&FightSoundManager::TryPlay, this, go);
    if (!engine::Ref<engine::GameObject>(go)) {
        return;
    }
    auto* sounder = go->GetComponentInChildren<SkillSounder>(true);
    if (sounder == nullptr || sounder->audioClips.empty() || sounder->Source() == nullptr) {
        return;
    }
    // The upper bound has to be exclusive, because the result indexes the clip list directly.
    const int pick = engine::Random::Range(0, static_cast<int>(sounder->audioClips.size()));
    engine::AudioClip* clip = sounder->audioClips[static_cast<std::size_t>(pick)].get();
    if (clip == nullptr) {
        return;
    }
    const std::string& name = clip->name();
    const auto playing = std::count_if(m_busyPlayAudios.begin(), m_busyPlayAudios.end(),
                                       [&name](const auto& info) { return info->name == name; });
    // Copies are counted by clip name across all objects: with a limit of 5, four running copies
    // let a fifth start, and five turn the next away.
    if (playing >= mLimitNum) {
        return;
    }
    sounder->Reset();
    engine::AudioSource* source = sounder->Source();
    std::unique_ptr<PlaySoundInfo> info = Pool().GetObject();
    info->name = name;
    info->timer = clip->length;
    info->soundObject = source;
    info->targetObject = go;
    // Only ever raises the range: 800 becomes 2500, while 4000 stays.
    source->maxDistance = std::max(source->maxDistance, kMinHearing);
    m_busyPlayAudios.push_back(std::move(info));
    BattleHost::PlaySE(clip, source, 1.0f);
}

void FightSoundManager::End(std::unique_ptr<PlaySoundInfo> info) {
    VOR_HOOK(&FightSoundManager::End, std::move(info));
    if (engine::AudioSource* source = info->soundObject.get()) {
        source->clip = nullptr;
    }
    // References and name are cleared so a pooled entry holds on to nothing; the timer may stay,
    // as TryPlay sets it anew.
    info->soundObject = nullptr;
    info->targetObject = nullptr;
    info->name.clear();
    Pool().Store(std::move(info));
}

void FightSoundManager::Update() {
    VOR_HOOK(&FightSoundManager::Update, this);
    if (!Optimize::per5Frame()) {
        return;
    }
    // Estimates the time since the last pass from the current frame: at 0.02 s per frame, 0.1 s
    // comes off, so a 1 s clip lasts about ten passes.
    const float passed = engine::Time::deltaTime() * kFramesPerPass;
    // Ended entries leave by compaction, so none is skipped and the pass allocates nothing.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_busyPlayAudios.size(); ++i) {
        std::unique_ptr<PlaySoundInfo>& info = m_busyPlayAudios[i];
        info->timer -= passed;
        engine::GameObject* target = info->targetObject.get();
        engine::AudioSource* source = info->soundObject.get();
        if (Shown(target) && source != nullptr) {
            source->transform()->SetPosition(target->transform()->position());
            source->transform()->SetForward(target->transform()->forward());
        }
        bool ends = false;
        if (source == nullptr) {
            ends = true; // nothing left to play it: its place in the clip's limit is freed
        } else if (source->loop) {
            // A looping source ignores the timer and runs until its object is hidden or gone.
            ends = !Shown(target);
        } else {
            ends = info->timer <= 0.0f || !Shown(target);
        }
        if (ends) {
            End(std::move(info));
        } else {
            // With entries A, B, C and B ended, C moves to slot 1 and the resize to 2 drops the
            // emptied tail. Before any entry ends, this moves a unique_ptr onto itself, which
            // leaves it intact.
            m_busyPlayAudios[kept++] = std::move(info);
        }
    }
    m_busyPlayAudios.resize(kept);
}

void FightSoundManager::OnDestroy() {
    VOR_HOOK(&FightSoundManager::OnDestroy, this);
    for (auto& info : m_busyPlayAudios) {
        info->soundObject = nullptr;
        info->targetObject = nullptr;
    }
    // Entries are freed here instead of going back to the pool.
    m_busyPlayAudios.clear();
}

} // namespace vor
