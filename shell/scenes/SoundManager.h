#pragma once
// SoundManager: the background music and the sound effects of the application, on one
// persistent object. A music change fades the old music out, stops and releases it, then fades
// the new clip in. Effects are queued and started one per frame. While sound is broken off (the
// game reloads) effects are refused and music changes are held. Main thread only.

#include <deque>
#include <functional>

#include "core/time/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/media/Audio.h"
#include "platform/engine/media/AudioClip.h"

namespace vor {

class SoundManager : public engine::MonoBehaviour {
public:
    struct AudioRequest {
        engine::Ref<engine::AudioClip> clip;
        float volumeScale = 1.0f;
        engine::Ref<engine::GameObject> target; // null: the effect source
    };
    using Callback = std::function<void()>;

    // The published instance; else the SoundManager of the object "UI", then stored.
    static SoundManager* Instance();

    // --- music ---
    // False, and nothing changes, when that clip already plays or waits (unless iForceReplay).
    // iOneShot keeps its old name but is the loop flag: every caller passes its loop flag here.
    bool PlayBGM(engine::AudioClip* iClip, float iSoomthSpeed, Callback iFinishCallback, bool iOneShot,
                 bool iForceReplay);
    void StopBGM(float iSoomthSpeed, Callback iFinishCallback);
    void PauseBGM();
    void UnPauseBGM();
    engine::AudioClip* getBGMClip() const { return mNowBGMClip.get(); }

    // --- effects ---
    void PlaySE(engine::AudioClip* iClip, float iVolumeScale = 1.0f, engine::GameObject* iTarget = nullptr);
    void PlaySEImmediate(engine::AudioClip* iClip, engine::AudioSource* source, float iVolumeScale = 1.0f);
    void StopSE();
    void DebugPlaySE() {}

    // --- mute, volume, pitch ---
    void SetBGMMute(bool mute);
    void SetSEMute(bool mute);
    void SwitchBGMMute();
    void SwitchSEMute();
    bool isBGMMute() const { return mBGMSource && mBGMSource->mute; }
    bool isSEMute() const { return mSESource && mSESource->mute; }
    void SetVolume(float volume);
    void SetBGMVolume(float volume);
    void SetSEVolume(float volume);
    void SetBGMVolumeScale(float scale);
    void SetSEVolumeScale(float scale);
    float GetBGMVolume() const { return mBGMSource ? mBGMSource->volume : 0.0f; }
    float GetSEVolume() const { return mSESource ? mSESource->volume : 0.0f; }
    float bgmVolumeScale() const { return m_bgmVolumeScale; }
    float seVolumeScale() const { return m_seVolumeScale; }
    void SetPitch(float pitch);
    void SetBGMPitch(float pitch);
    void SetSEPitch(float pitch);
    float GetSEPitch() const { return mSESource ? mSESource->pitch : 1.0f; }

    bool isBreakOff() const { return mIsBreakOff; }
    void SetisBreakOff(bool value);
    void RegetListener();
    void Clear();

    Routine FadoutAudio(engine::Ref<engine::AudioSource> source, float iSpeed, Callback callback);
    Routine FadinAudio(engine::Ref<engine::AudioSource> source, engine::Ref<engine::AudioClip> clip, float iVolume,
                       float iSpeed, Callback callback);

    const engine::AudioSource* bgmSource() const { return mBGMSource.get(); }
    const engine::AudioSource* seSource() const { return mSESource.get(); }
    std::size_t queuedCount() const { return mSEQueue.size(); }
    engine::AudioClip* waitingClip() const { return mWaitPlayBGMClip.get(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlayOnTarget(const AudioRequest& request);

    static inline engine::Ref<SoundManager> mInstance;
    bool bIsMuteBG = false;
    bool bIsMuteSE = false;
    engine::Ref<engine::AudioSource> mBGMSource;
    engine::Ref<engine::AudioSource> mSESource;
    engine::Ref<engine::AudioClip> mNowBGMClip;
    std::deque<AudioRequest> mSEQueue;
    engine::Ref<engine::AudioListener> mAudioListener;
    float mVolume = 1.0f;
    int m_fadeOut = 0; // the running fade-out's routine id, 0 when none
    engine::Ref<engine::AudioClip> mWaitPlayBGMClip;
    bool mIsBreakOff = false;
    bool m_heldChange = false; // a fade-out ended while sound was broken off
    float m_bgmVolumeScale = 1.0f;
    float m_seVolumeScale = 1.0f;
};

} // namespace vor
