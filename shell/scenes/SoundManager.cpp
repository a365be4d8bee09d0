/*
 * Plays background music on one source and sound effects on another or on a target object, and
 * installs the callbacks through which the battle and Util reach them. PlayBGM lets StopBGM fade
 * the old clip out and starts the new one from its finish callback, so the new clip begins after
 * the old one has stopped. PlaySE only queues a request, and Update plays one per call;
 * PlaySEImmediate goes round the queue. While mIsBreakOff is set, new effects are dropped, queued
 * ones wait, and a fade-out that ends leaves a held change, which SetisBreakOff(false) discards.
 * Awake creates the sources.
 */
#include "shell/scenes/SoundManager.h"

#include <algorithm>
#include <utility>

#include "battle/rules/BattleHost.h"
#include "core/time/HostCoroutineManager.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "resources/ResourceMgr.h"
#include "shell/host/Util.h"
#include "shell/scenes/UISoundManager.h"

namespace vor {

namespace {
constexpr float kMaxPitch = 3.0f;

// A cue of the interface sounds, played when they are up.
template <void (UISoundManager::*Cue)()> std::function<void()> InterfaceCue() {
    // The sound manager is looked up when the cue plays, so the callback can be installed before
    // one exists and does nothing while there is none. The method is a template argument, so the
    // lambda captures nothing.
    return [] {
        if (UISoundManager* cues = UISoundManager::Instance()) {
            (cues->*Cue)();
        }
    };
}

// The battle's sounds: the sound an object carries and the cues the battle and its screen play;
// the toolbox's way to the effects source.
void FillBattleSeams() {
    // The callbacks keep no pointer to a manager, so they do not go stale when one is destroyed,
    // and a later Awake simply installs them again.
    BattleHost& host = BattleHost::Instance();
    host.PlaySound = [](engine::GameObject* go) { Util::PlaySound(go); };
    host.PlayBattleStartAttack = InterfaceCue<&UISoundManager::PlayBattleStartAttack>();
    host.PlayFightTestingDub = InterfaceCue<&UISoundManager::PlayFightTestingDub>();
    host.PlayRealseDrone = InterfaceCue<&UISoundManager::PlayRealseDrone>();
    host.PlayClick = InterfaceCue<&UISoundManager::PlayClick>();
    host.PlayFightEnemyInjoinDub = InterfaceCue<&UISoundManager::PlayFightEnemyInjoinDub>();
    host.PlayFightPullout = InterfaceCue<&UISoundManager::PlayFightPullout>();
    host.PlayFightYes = InterfaceCue<&UISoundManager::PlayFightYes>();
    host.PlayFightRunningDub = InterfaceCue<&UISoundManager::PlayFightRunningDub>();
    host.PlayMissionChange = InterfaceCue<&UISoundManager::PlayMissionChange>();
    host.PlayBattleCount = InterfaceCue<&UISoundManager::PlayBattleCount>();
    host.PlayTouchSound = [](TouchSound cue) {
        UISoundManager* cues = UISoundManager::Instance();
        if (cues == nullptr) {
            return;
        }
        // A value outside these cases plays nothing.
        switch (cue) {
        case TouchSound::ClickOwn:
            cues->PlayClickOurShip();
            break;
        case TouchSound::ClickEnemy:
            cues->PlayClickEnemyShip();
            break;
        case TouchSound::DragToEnemy:
            cues->PlayDragToEnemyShip();
            break;
        case TouchSound::Confirm:
            cues->PlayFightConfirm();
            break;
        case TouchSound::Alert:
            cues->PlayFightAlert();
            break;
        }
    };
    host.PlayInterfaceSound = [](std::string_view name) {
        if (UISoundManager* cues = UISoundManager::Instance()) {
            cues->Play(name);
        }
    };
    Util::playSEImmediate = [](engine::AudioClip* clip, engine::AudioSource* source, float scale) {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlaySEImmediate(clip, source, scale);
        }
    };
}

// Guards only the Play call: PlayOnTarget and PlaySEImmediate still set clip, volume and mute on a
// source that is disabled.
bool Playable(const engine::AudioSource* source) {
    return source->isActiveAndEnabled();
}
} // namespace

SoundManager* SoundManager::Instance() {
    VOR_HOOK(&SoundManager::Instance);
    // The search is repeated on each call until a "UI" object with this component is found, so
    // callers must expect null before that.
    if (!mInstance) {
        if (engine::GameObject* ui = engine::GameObject::Find("UI")) {
            mInstance = ui->GetComponent<SoundManager>();
        }
    }
    return mInstance.get();
}

void SoundManager::Awake() {
    VOR_HOOK(&SoundManager::Awake, this);
    // mInstance may already be this object, because Instance() can find it first. Only a different
    // one makes this a duplicate, and then its whole game object is destroyed before any source is
    // added.
    if (mInstance && mInstance.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    engine::Object::DontDestroyOnLoad(gameObject());
    mInstance = this;
    bIsMuteBG = false;
    bIsMuteSE = false;
    mNowBGMClip = nullptr;
    // Music and effects get separate sources, so a fade, mute or stop on one does not touch the
    // other.
    mBGMSource = gameObject()->AddComponent<engine::AudioSource>();
    mBGMSource->loop = true;
    mSESource = gameObject()->AddComponent<engine::AudioSource>();
    mAudioListener = gameObject()->GetComponent<engine::AudioListener>();
    // Scales go back to 1 and both mutes are off, so SettingManager::Init has to run after this
    // for the player's values to last.
    m_bgmVolumeScale = 1.0f;
    m_seVolumeScale = 1.0f;
    FillBattleSeams();
}

void SoundManager::OnDestroy() {
    VOR_HOOK(&SoundManager::OnDestroy, this);
    // A duplicate being destroyed must not clear the pointer to the manager that stays.
    if (mInstance.get() == this) {
        mInstance.reset();
    }
}

// --- music ----------------------------------------------------------------------------------

bool SoundManager::PlayBGM(engine::AudioClip* iClip, float iSoomthSpeed, Callback iFinishCallback, bool iOneShot,
                           bool iForceReplay) {
    VOR_HOOK(&SoundManager::PlayBGM, this, iClip, iSoomthSpeed, iFinishCallback, iOneShot, iForceReplay);
    if (!iForceReplay) {
        // A waiting clip counts as the current music. While A fades out for B, asking for B again
        // returns false, but asking for A is accepted as a new change.
        const engine::AudioClip* current =
            mWaitPlayBGMClip ? mWaitPlayBGMClip.get() : (mBGMSource ? mBGMSource->clip.get() : nullptr);
        if (current == iClip) {
            return false;
        }
    }
    mWaitPlayBGMClip = iClip;
    engine::Ref<engine::AudioClip> requested(iClip);
    StopBGM(iSoomthSpeed, [this, requested, iSoomthSpeed, iOneShot, done = std::move(iFinishCallback)]() mutable {
        // From here on the source's own clip again counts as the current music. The lambda has its
        // own reference to the clip, so clearing this one does not lose it.
        mWaitPlayBGMClip = nullptr;
        if (!mBGMSource) {
            return;
        }
        // Silent before Play, so the clip is not heard at an old volume ahead of the fade-in's
        // first step.
        mBGMSource->volume = 0.0f;
        if (requested) {
            mBGMSource->clip = requested;
        }
        // The flag goes into loop unchanged, so iOneShot true makes the music repeat.
        mBGMSource->loop = iOneShot;
        mBGMSource->Play();
        mNowBGMClip = mBGMSource->clip;
        mBGMSource->mute = bIsMuteBG;
        if (mNowBGMClip) {
            log::Info("SoundManager.PlayBGM: music " + std::string(mNowBGMClip->name()));
        }
        // The fade-in is not recorded: a change during it fades out while it still runs.
        HostCoroutineManager::StartCoroutine(
            this, FadinAudio(mBGMSource, mBGMSource->clip, mVolume * m_bgmVolumeScale, iSoomthSpeed, std::move(done)));
    });
    // True means the change was accepted, not that the music is playing. iFinishCallback comes at
    // the end of the fade-in and is dropped if another change cancels the fade-out first.
    return true;
}

void SoundManager::StopBGM(float iSoomthSpeed, Callback iFinishCallback) {
    VOR_HOOK(&SoundManager::StopBGM, this, iSoomthSpeed, iFinishCallback);
    // Stopping the running fade-out also drops its callback: after PlayBGM(A) and then PlayBGM(B)
    // during the same fade, only B starts. The new fade continues from the volume reached so far.
    if (m_fadeOut != 0) {
        HostCoroutineManager::StopCoroutine(this, std::exchange(m_fadeOut, 0));
    }
    m_fadeOut = -1; // set before the first step, which may already end the fade
    const int id = HostCoroutineManager::StartCoroutine(
        this, FadoutAudio(mBGMSource, iSoomthSpeed, [this, done = std::move(iFinishCallback)] {
            // `done` is not called, so a clip waiting in PlayBGM does not start, and m_fadeOut
            // stays set until SetisBreakOff(false) clears it.
            if (mIsBreakOff) {
                m_heldChange = true; // the old music plays on at volume 0
                return;
            }
            m_fadeOut = 0;
            if (mBGMSource) {
                // Playback stops before the clip is handed to ResourceMgr, and `done` runs last,
                // so it finds the source without a clip.
                mBGMSource->Stop();
                if (engine::AudioClip* clip = mBGMSource->clip.get()) {
                    ResourceMgr::Instance().DestroyObject(clip, false);
                }
                mBGMSource->clip = nullptr;
            }
            if (done) {
                done();
            }
        }));
    // If the callback already ran inside StartCoroutine, m_fadeOut is no longer -1, and storing
    // the id would make a finished fade look like a running one.
    if (m_fadeOut == -1) {
        m_fadeOut = id;
    }
}

void SoundManager::PauseBGM() {
    VOR_HOOK(&SoundManager::PauseBGM, this);
    if (mBGMSource) {
        mBGMSource->Pause();
    }
}

void SoundManager::UnPauseBGM() {
    VOR_HOOK(&SoundManager::UnPauseBGM, this);
    if (mBGMSource) {
        mBGMSource->UnPause();
    }
}

// Linear fade over about 1 / iSpeed seconds. With a start volume of 0.8, iSpeed 2 and steps of
// 0.25 s, the volume goes to 0.4 and then to 0. iSpeed must be above 0; otherwise t never reaches
// 1 and the callback never runs.
Routine SoundManager::FadoutAudio(engine::Ref<engine::AudioSource> source, float iSpeed, Callback callback) {
    if (mIsBreakOff) {
        co_yield nullptr;
    }
    if (!source) {
        if (callback) {
            callback();
        }
        co_return;
    }
    const float start = mBGMSource ? mBGMSource->volume : source->volume;
    float t = 0.0f;
    source->volume = start;
    for (;;) {
        co_yield nullptr;
        t += engine::Time::deltaTime() * iSpeed;
        // The source may disappear between two steps, so it is tested again after each yield; the
        // callback still runs, and whoever waits for it is not left hanging.
        if (!source || t >= 1.0f) {
            if (source) {
                source->volume = 0.0f;
            }
            if (callback) {
                callback();
            }
            co_return;
        }
        source->volume = start * (1.0f - t);
    }
}

// Mirror of FadoutAudio, rising from 0 to iVolume: for 0.6, iSpeed 2 and steps of 0.25 s it passes
// 0.3 and ends at 0.6. The target is fixed when the fade starts.
Routine SoundManager::FadinAudio(engine::Ref<engine::AudioSource> source, engine::Ref<engine::AudioClip> /*clip*/,
                                 float iVolume, float iSpeed, Callback callback) {
    if (mIsBreakOff) {
        co_yield nullptr;
    }
    if (!source) {
        if (callback) {
            callback();
        }
        co_return;
    }
    float t = 0.0f;
    source->volume = 0.0f;
    for (;;) {
        co_yield nullptr;
        t += engine::Time::deltaTime() * iSpeed;
        if (!source || t >= 1.0f) {
            if (source) {
                // Sets the exact target, since the last step can carry t past 1.
                source->volume = iVolume;
            }
            if (callback) {
                callback();
            }
            co_return;
        }
        source->volume = iVolume * t;
    }
}

// --- effects --------------------------------------------------------------------------------

void SoundManager::PlaySE(engine::AudioClip* iClip, float iVolumeScale, engine::GameObject* iTarget) {
    VOR_HOOK(&SoundManager::PlaySE, this, iClip, iVolumeScale, iTarget);
    // Requests made during a break-off are discarded, not postponed.
    if (mIsBreakOff || iClip == nullptr) {
        return;
    }
    // Awake looks for a listener only on its own game object, so one elsewhere in the scene is
    // searched for here.
    if (!mAudioListener) {
        RegetListener();
    }
    mSEQueue.push_back(AudioRequest{iClip, iVolumeScale, iTarget});
}

void SoundManager::Update() {
    VOR_HOOK(&SoundManager::Update, this);
    if (mIsBreakOff || mSEQueue.empty()) {
        return;
    }
    // Taken off the queue before it is played, and only one per call: three effects queued in the
    // same frame start over three updates.
    const AudioRequest request = std::move(mSEQueue.front());
    mSEQueue.pop_front();
    // Without a target and without an effects source, PlayOnTarget returns at once and the request
    // is lost.
    if (request.target || !mSESource) {
        PlayOnTarget(request);
        return;
    }
    mSESource->mute = bIsMuteSE;
    if (request.clip) {
        mSESource->PlayOneShot(request.clip.get(), request.volumeScale);
    }
}

void SoundManager::PlayOnTarget(const AudioRequest& request) {
    VOR_HOOK(&SoundManager::PlayOnTarget, this, request);
    engine::GameObject* target = request.target.get();
    if (target == nullptr || !request.clip) {
        return;
    }
    auto* source = target->GetComponent<engine::AudioSource>();
    if (source == nullptr) {
        source = target->AddComponent<engine::AudioSource>();
    }
    source->mute = bIsMuteSE;
    // Replaces the target's own volume. The effects source already carries the settings scale, so
    // an effects volume of 0.5 and a request scale of 0.8 give 0.4.
    source->volume = (mSESource ? mSESource->volume : 1.0f) * request.volumeScale;
    source->pitch = mSESource ? mSESource->pitch : 1.0f;
    source->clip = request.clip;
    if (Playable(source)) {
        source->Play();
    }
}

void SoundManager::PlaySEImmediate(engine::AudioClip* iClip, engine::AudioSource* source, float iVolumeScale) {
    VOR_HOOK(&SoundManager::PlaySEImmediate, this, iClip, source, iVolumeScale);
    if (iClip == nullptr || source == nullptr || mIsBreakOff) {
        return;
    }
    source->mute = bIsMuteSE;
    // Multiplies into the source's present volume and pitch, where PlayOnTarget overwrites them: a
    // source at 0.8 with effects volume 0.5 and scale 1 ends at 0.4.
    source->volume *= (mSESource ? mSESource->volume : 1.0f) * iVolumeScale;
    source->pitch *= mSESource ? mSESource->pitch : 1.0f;
    source->clip = iClip;
    if (Playable(source)) {
        source->Play();
    }
}

void SoundManager::StopSE() {
    VOR_HOOK(&SoundManager::StopSE, this);
    // Affects only the shared effects source; queued requests and sounds on target objects go on.
    if (mSESource && mSESource->isPlaying()) {
        mSESource->Stop();
    }
}

// --- mute, volume, pitch ------------------------------------------------------------------

void SoundManager::SetBGMMute(bool mute) {
    VOR_HOOK(&SoundManager::SetBGMMute, this, mute);
    // Remembered even without a source, because PlayBGM applies the flag again whenever new music
    // starts.
    bIsMuteBG = mute;
    if (mBGMSource) {
        mBGMSource->mute = mute;
    }
}

void SoundManager::SetSEMute(bool mute) {
    VOR_HOOK(&SoundManager::SetSEMute, this, mute);
    bIsMuteSE = mute;
    if (mSESource) {
        mSESource->mute = mute;
    }
}

void SoundManager::SwitchBGMMute() {
    VOR_HOOK(&SoundManager::SwitchBGMMute, this);
    SetBGMMute(!bIsMuteBG);
}

void SoundManager::SwitchSEMute() {
    VOR_HOOK(&SoundManager::SwitchSEMute, this);
    // Takes the source's own mute as the starting state and copies the result back to the flag;
    // without a source nothing changes, whereas SwitchBGMMute still flips its flag.
    if (mSESource) {
        mSESource->mute = !mSESource->mute;
        bIsMuteSE = mSESource->mute;
    }
}

void SoundManager::SetVolume(float volume) {
    VOR_HOOK(&SoundManager::SetVolume, this, volume);
    SetBGMVolume(volume);
    SetSEVolume(volume);
}

void SoundManager::SetBGMVolume(float volume) {
    VOR_HOOK(&SoundManager::SetBGMVolume, this, volume);
    // Stored clamped but unscaled, so a later scale change starts from the base again and does not
    // build on the last product. A volume of 1.5 becomes 1, and with scale 0.5 the source gets
    // 0.5.
    mVolume = std::clamp(volume, 0.0f, 1.0f);
    if (mBGMSource) {
        mBGMSource->volume = mVolume * m_bgmVolumeScale;
    }
}

void SoundManager::SetSEVolume(float volume) {
    VOR_HOOK(&SoundManager::SetSEVolume, this, volume);
    if (mSESource) {
        mSESource->volume = std::clamp(volume, 0.0f, 1.0f) * m_seVolumeScale;
    }
}

void SoundManager::SetBGMVolumeScale(float scale) {
    VOR_HOOK(&SoundManager::SetBGMVolumeScale, this, scale);
    // The scale itself is not clamped. It must be stored before SetBGMVolume, which multiplies by
    // it.
    m_bgmVolumeScale = scale;
    SetBGMVolume(mVolume);
}

void SoundManager::SetSEVolumeScale(float scale) {
    VOR_HOOK(&SoundManager::SetSEVolumeScale, this, scale);
    m_seVolumeScale = scale;
    // The base is mVolume, the value last stored by SetBGMVolume; with mVolume 1 and scale 0.5 the
    // effects source is set to 0.5.
    SetSEVolume(mVolume);
}

void SoundManager::SetPitch(float pitch) {
    VOR_HOOK(&SoundManager::SetPitch, this, pitch);
    SetBGMPitch(pitch);
    SetSEPitch(pitch);
}

void SoundManager::SetBGMPitch(float pitch) {
    VOR_HOOK(&SoundManager::SetBGMPitch, this, pitch);
    if (mBGMSource) {
        // Negative values are allowed: 5 becomes 3 and -4 becomes -3.
        mBGMSource->pitch = std::clamp(pitch, -kMaxPitch, kMaxPitch);
    }
}

void SoundManager::SetSEPitch(float pitch) {
    VOR_HOOK(&SoundManager::SetSEPitch, this, pitch);
    if (mSESource) {
        mSESource->pitch = std::clamp(pitch, -kMaxPitch, kMaxPitch);
    }
}

// --- break-off, listener, clearing ----------------------------------------------------------

void SoundManager::SetisBreakOff(bool value) {
    VOR_HOOK(&SoundManager::SetisBreakOff, this, value);
    mIsBreakOff = value;
    if (!value && m_heldChange) {
        // The change held during the reload is dropped; kept, it would refuse its own clip for
        // good when asked for again, while the old clip plays on at volume 0.
        m_heldChange = false;
        m_fadeOut = 0;
        mWaitPlayBGMClip = nullptr;
    }
}

void SoundManager::RegetListener() {
    VOR_HOOK(&SoundManager::RegetListener, this);
    // May find nothing; the next accepted PlaySE then searches again.
    mAudioListener = engine::Object::FindObjectOfType<engine::AudioListener>();
}

void SoundManager::Clear() {
    VOR_HOOK(&SoundManager::Clear, this);
    // Either entry can be null, for example before Awake has added the sources.
    for (engine::AudioSource* source : {mSESource.get(), mBGMSource.get()}) {
        if (source == nullptr) {
            continue;
        }
        // Playback ends before the clip's audio data is unloaded.
        source->Stop();
        if (engine::AudioClip* clip = source->clip.get()) {
            clip->UnloadAudioData();
            source->clip = nullptr;
        }
    }
    // Requests still waiting are thrown away, so the data of their clips is released as well
    // before the queue is emptied.
    for (const AudioRequest& request : mSEQueue) {
        if (request.clip) {
            request.clip->UnloadAudioData();
        }
    }
    mSEQueue.clear();
}

} // namespace vor
