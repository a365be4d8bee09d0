/*
 * Plays background music on one audio source and interface voice lines on another. Each class adds
 * its source to its own object when it wakes and publishes itself as the current instance. Music
 * is passed in as a clip, while voice lines are looked up by name in a cache that is filled
 * through the resource manager on first use.
 */
#include "shell/SoundManager.h"

#include "platform/engine/GameObject.h"
#include "platform/hook/Hook.h"
#include "resources/facade/ResourcesManager.h"

namespace vor {

void SoundManager::Awake() {
    VOR_HOOK(&SoundManager::Awake, this);
    s_instance = this;
    m_bgm = gameObject()->AddComponent<engine::AudioSource>();
}

void SoundManager::OnDestroy() {
    VOR_HOOK(&SoundManager::OnDestroy, this);
    // An older instance destroyed late must not clear a newer one.
    if (s_instance.get() == this) {
        s_instance.reset();
    }
}

bool SoundManager::PlayBGM(engine::AudioClip* iClip, float iSoomthSpeed, std::function<void()> iFinishCallback,
                           bool iOneShot, bool iForceReplay) {
    VOR_HOOK(&SoundManager::PlayBGM, this, iClip, iSoomthSpeed, iFinishCallback, iOneShot, iForceReplay);
    // A waiting clip is compared in preference to the current one. A refused request does not run
    // the finish callback.
    const engine::AudioClip* current = mWaitPlayBGMClip ? mWaitPlayBGMClip.get() : mNowBGMClip.get();
    if (!iForceReplay && current == iClip) {
        return false;
    }
    // No fades here: the new clip starts at once.
    mNowBGMClip = iClip;
    m_loop = iOneShot;
    if (m_bgm) {
        m_bgm->clip = iClip;
        m_bgm->Play();
    }
    if (iFinishCallback) {
        // Runs as soon as the clip has been started, not when it ends.
        iFinishCallback();
    }
    return true;
}

void SoundManager::SetBGMVolume(float volume) {
    VOR_HOOK(&SoundManager::SetBGMVolume, this, volume);
    m_bgmVolume = volume;
}

void UISoundManager::Awake() {
    VOR_HOOK(&UISoundManager::Awake, this);
    s_instance = this;
    m_source = gameObject()->AddComponent<engine::AudioSource>();
}

void UISoundManager::OnDestroy() {
    VOR_HOOK(&UISoundManager::OnDestroy, this);
    if (s_instance.get() == this) {
        s_instance.reset();
    }
}

void UISoundManager::PlayDub(std::string_view audioName) {
    VOR_HOOK(&UISoundManager::PlayDub, this, audioName);
    if (m_dubTurn) {
        Play(audioName);
    }
}

void UISoundManager::Play(std::string_view audioName) {
    VOR_HOOK(&UISoundManager::Play, this, audioName);
    const std::string name(audioName);
    auto it = m_clipDict.find(name);
    // A null or destroyed cached clip counts as missing and is loaded again.
    if (it == m_clipDict.end() || !it->second) {
        engine::Ref<UISoundManager> self(this);
        ResourcesManager::Instance().LoadOriginal<engine::AudioClip>(
            AssetType::AT_Audio, name,
            [self, name](engine::Object* obj, const LoadParams&) {
                // The load may end after this component is gone, so the callback holds a reference
                // it can test.
                if (self) {
                    self->m_clipDict[name] = dynamic_cast<engine::AudioClip*>(obj);
                }
            },
            {}, eResourceType::Global, false, {});
        // Looked up again because the callback may have added the entry. If it has not run yet,
        // this call plays nothing and the clip is cached for the next one.
        it = m_clipDict.find(name);
    }
    if (it != m_clipDict.end() && it->second && m_source) {
        m_source->PlayOneShot(it->second.get());
    }
}

} // namespace vor
