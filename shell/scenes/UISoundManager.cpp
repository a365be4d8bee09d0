/*
 * Turns clip names into sounds. Play, PlayDub, PlayDelay and the generated cue methods all end in
 * Preload, which alone loads clips and fills the cache. The first request for a name is heard from
 * the load's callback, later ones straight from the cache, and both hand the clip to SoundManager.
 * AudioSoundPlay is independent of this and sets the volume of one source a moment after it
 * starts.
 */
#include "shell/scenes/UISoundManager.h"

#include <array>

#include "core/time/HostCoroutineManager.h"
#include "platform/engine/core/Random.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "resources/facade/ResourcesManager.h"
#include "shell/scenes/SettingManager.h"
#include "shell/scenes/SoundManager.h"

namespace vor {

void UISoundManager::Awake() {
    VOR_HOOK(&UISoundManager::Awake, this);
    // The first object to wake stays the shared instance; a later one works on its own but is not
    // published.
    if (!sInstance) {
        sInstance = this;
    }
    m_clipDict.clear();
    // Loaded ahead without sound, so the battle cues need not wait for a load at first use. The
    // fields must hold their names by now, because Preload skips an empty one.
    for (const std::string* name : {&fightAlertName, &fightConfirmName, &fightCountName, &fightMoveName,
                                    &fightPulloutName, &fightStartAttackName, &giveFightYesName,
                                    &fightEnemyInjoinDubName}) {
        Preload(*name, false);
    }
}

void UISoundManager::OnDestroy() {
    VOR_HOOK(&UISoundManager::OnDestroy, this);
    if (sInstance.get() == this) {
        sInstance.reset();
    }
}

void UISoundManager::Preload(const std::string& name, bool play) {
    VOR_HOOK(&UISoundManager::Preload, this, name, play);
    if (name.empty()) {
        return;
    }
    if (auto it = m_clipDict.find(name); it != m_clipDict.end()) {
        if (play && it->second) {
            if (SoundManager* sound = SoundManager::Instance()) {
                sound->PlaySE(it->second.get(), 1.0f, nullptr);
            }
        }
        return;
    }
    // The load may finish after this component is gone, so the callback holds a reference it can
    // test instead of the bare pointer.
    engine::Ref<UISoundManager> self(this);
    // The cache is filled on arrival only, so several loads of one name can be under way together.
    // Two quick Play calls for an uncached name therefore give one sound, from whichever load
    // arrives first.
    ResourcesManager::Instance().LoadOriginal<engine::AudioClip>(
        AssetType::AT_Audio, name,
        [self, name, play](engine::Object* obj, const LoadParams&) {
            auto* clip = dynamic_cast<engine::AudioClip*>(obj);
            // Not cached when nothing came, so the next play tries again; a load that cached
            // the name meanwhile wins and this one plays nothing.
            if (!self || clip == nullptr || !self->m_clipDict.try_emplace(name, clip).second) {
                return;
            }
            SoundManager* sound = SoundManager::Instance();
            if (play && sound != nullptr) {
                sound->PlaySE(clip, 1.0f, nullptr);
            }
        },
        {}, eResourceType::Global, false, {});
}

void UISoundManager::Play(std::string_view audioName) {
    VOR_HOOK(&UISoundManager::Play, this, audioName);
    Preload(std::string(audioName), true);
}

void UISoundManager::PlayDub(std::string_view audioName) {
    VOR_HOOK(&UISoundManager::PlayDub, this, audioName);
    // The switch is tested before the load, so a line refused here is not fetched either.
    if (m_dubTurn) {
        Play(audioName);
    }
}

void UISoundManager::PlayDelay(std::string_view audioName, float time) {
    VOR_HOOK(&UISoundManager::PlayDelay, this, audioName, time);
    // The name is copied into a string the coroutine owns, as the caller's view may be invalid
    // once the wait is over.
    HostCoroutineManager::StartCoroutine(this, DelayPlay(std::string(audioName), time));
}

Routine UISoundManager::DelayPlay(std::string audioName, float time) {
    co_yield WaitForSeconds(time);
    // The cache is consulted only now, so a clip not yet loaded adds its loading time to the
    // delay.
    Play(audioName);
}

void UISoundManager::StopClip() {
    VOR_HOOK(&UISoundManager::StopClip, this);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopSE();
    }
}

void UISoundManager::Clear() {
    VOR_HOOK(&UISoundManager::Clear, this);
    for (auto& [name, clip] : m_clipDict) {
        // The audio data is released through the clip before the reference is dropped. The next
        // Play of that name loads it again.
        if (clip) {
            clip->UnloadAudioData();
        }
    }
    m_clipDict.clear();
}

// Generates one body for each row of the cue list. The row with PlayBuy, buyName and false becomes
// a method that calls Play(buyName); the one with PlayComeBackDub and true calls
// PlayDub(comeBackDubName).
#define VOR_UI_SOUND_CUE_DEF(op, field, dub)                                                                           \
    void UISoundManager::op() {                                                                                        \
        VOR_HOOK(&UISoundManager::op, this);                                                                           \
        if (dub) {                                                                                                     \
            PlayDub(field);                                                                                            \
        } else {                                                                                                       \
            Play(field);                                                                                               \
        }                                                                                                              \
    }
VOR_UI_SOUND_CUES(VOR_UI_SOUND_CUE_DEF)
#undef VOR_UI_SOUND_CUE_DEF

void UISoundManager::PlayFightSelectedDub() {
    VOR_HOOK(&UISoundManager::PlayFightSelectedDub, this);
    const std::array<const std::string*, 6> lines{&fightSelectedDubName_1, &fightSelectedDubName_2,
                                                  &fightSelectedDubName_3, &fightSelectedDubName_4,
                                                  &fightSelectedDubName_5, &fightSelectedDubName_6};
    // Relies on Range staying below its upper bound: results 1 to 6, less 1, give indexes 0 to 5.
    // If the chosen field is empty, this call is silent.
    PlayDub(*lines[engine::Random::Range(1, 7) - 1]);
}

void UISoundManager::PlayFightRunningDub() {
    VOR_HOOK(&UISoundManager::PlayFightRunningDub, this);
    const std::array<const std::string*, 3> lines{&fightRuningDubName_1, &fightRuningDubName_2,
                                                  &fightRuningDubName_3};
    // Same scheme with three lines: 1 to 3 becomes index 0 to 2.
    PlayDub(*lines[engine::Random::Range(1, 4) - 1]);
}

void AudioSoundPlay::Start() {
    VOR_HOOK(&AudioSoundPlay::Start, this);
    HostCoroutineManager::StartCoroutine(this, ApplyVolume());
}

Routine AudioSoundPlay::ApplyVolume() {
    co_yield WaitForSeconds(0.3f);
    // Tested after the wait, since the source may be unassigned or destroyed by then.
    if (sourcePlay) {
        sourcePlay->volume = Manager::SettingManager::instance().SoundVolume();
        log::Info("===========sourcePlay.volume==========" + std::to_string(sourcePlay->volume));
    }
}

} // namespace vor
