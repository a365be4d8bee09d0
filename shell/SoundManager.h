#pragma once
// SoundManager: the background music of the application on one music source, and
// UISoundManager: the interface's voice lines by clip name. What the navigator needs of them:
// a music change that refuses the clip already playing or waiting, the music volume, the
// break-off flag held while the game reloads, and a voice line by name.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/Audio.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vor {

class SoundManager : public engine::MonoBehaviour {
public:
    static SoundManager* Instance() { return s_instance.get(); }

    // False, and nothing changes, when that clip already plays or waits (unless iForceReplay).
    // iOneShot is the loop flag.
    bool PlayBGM(engine::AudioClip* iClip, float iSoomthSpeed, std::function<void()> iFinishCallback, bool iOneShot,
                 bool iForceReplay);
    void SetBGMVolume(float volume);
    float GetBGMVolume() const { return m_bgmVolume; }
    engine::AudioClip* getBGMClip() const { return mNowBGMClip.get(); }
    bool isBreakOff() const { return mIsBreakOff; }
    void SetisBreakOff(bool value) { mIsBreakOff = value; }
    const engine::AudioSource* bgmSource() const { return m_bgm.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<SoundManager> s_instance;
    engine::Ref<engine::AudioSource> m_bgm;
    engine::Ref<engine::AudioClip> mNowBGMClip;
    engine::Ref<engine::AudioClip> mWaitPlayBGMClip;
    float m_bgmVolume = 1.0f;
    bool m_loop = false;
    bool mIsBreakOff = false;
};

class UISoundManager : public engine::MonoBehaviour {
public:
    static UISoundManager* Instance() { return s_instance.get(); }

    // Plays a clip by name when voice-over is on.
    void PlayDub(std::string_view audioName);
    void Play(std::string_view audioName);
    void SwitchDub(bool on) { m_dubTurn = on; }
    void Clear() { m_clipDict.clear(); }
    const engine::AudioSource* source() const { return m_source.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<UISoundManager> s_instance;
    engine::Ref<engine::AudioSource> m_source;
    std::unordered_map<std::string, engine::Ref<engine::AudioClip>> m_clipDict;
    bool m_dubTurn = true;
};

} // namespace vor
