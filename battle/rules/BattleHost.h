#pragma once
// What the battle asks of the layers above it (the shell's settings, cameras and sounds, the
// sound an object carries, the battle guide, the AR layer). Each layer fills its entries when it
// starts; until then every answer is neutral (a setting reads off, nothing is played or shown, no
// camera is found).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/core/GameObject.h"

namespace vor {

class ARKitManager;
class GameManager;
namespace engine {
class AudioClip;
class AudioSource;
class Camera;
class Material;
} // namespace engine

// The cues touch control plays through the shell's interface sounds.
enum class TouchSound : std::int32_t { ClickOwn, ClickEnemy, DragToEnemy, Confirm, Alert };

// The shell's camera kinds.
enum class CameraType : std::int32_t {
    CT_None = 0,
    CT_MainCamera = 1,
    CT_UiCamera = 2,
    CT_BgCamera = 3,
    CT_GuideCamera = 4,
    CT_UI3DCamera = 5,
};

struct BattleHost {
    // A switch of the player's settings ("StartLense", "CameraRotate", "LineUp", "SeniorCommand").
    std::function<bool(std::string_view name)> GetPlayerSetting;
    // Util.PlaySound: plays the sound an object carries, outside a battle's sound limiter.
    std::function<void(engine::GameObject* go)> PlaySound;
    // SettingManager.modelRanderer: the player's graphics quality level, -1 until the shell sets it.
    std::int32_t modelRanderer = -1;
    // WidgetLuaTools.GetCamera: the shell camera of that kind.
    std::function<engine::Camera*(CameraType type)> GetCamera;
    // WidgetLuaTools.SetSkyBox: the main camera's sky-box material (none clears it).
    std::function<void(engine::Material* material)> SetSkyBox;
    // WidgetLuaTools.SetCameraProperty: a saved camera record applied to the camera, then `done`;
    // unset (or the record missing), nothing changes and `done` does not run.
    std::function<void(std::string_view fileName, engine::Camera* camera, std::function<void()> done)>
        SetCameraProperty;
    // SoundManager.PlaySEImmediate: a clip on a given source; unset, the source plays it itself.
    std::function<void(engine::AudioClip* clip, engine::AudioSource* source, float volume)> PlaySEImmediate;
    // UISoundManager cues of touch control; unset, nothing plays.
    std::function<void(TouchSound cue)> PlayTouchSound;
    // UISoundManager cues.
    std::function<void()> PlayBattleStartAttack;
    std::function<void()> PlayFightTestingDub;
    std::function<void()> PlayFightEnemyInjoinDub;
    // The battle screen's UISoundManager cues.
    std::function<void()> PlayFightPullout;
    std::function<void()> PlayFightYes;
    std::function<void()> PlayFightRunningDub;
    std::function<void()> PlayMissionChange;
    std::function<void()> PlayBattleCount;
    // SoundManager.SetBGMMute: mutes (true) or unmutes the background music; unset, nothing.
    std::function<void(bool mute)> SetBGMMute;
    // UISoundManager.PlayRealseDrone: a skill, shield or drone release was accepted.
    std::function<void()> PlayRealseDrone;
    // UISoundManager.PlayClick: the click of a window's controls.
    std::function<void()> PlayClick;
    // Manager.SceneManager.Pop(name, InAnimation, OutAnimation): the top window leaves the
    // window stack (an empty name: whichever is on top).
    std::function<void(std::string_view name, bool inAnimation, bool outAnimation)> PopWindow;
    // SettingManager.LineUp, written by the battle screen (saved when it changes).
    std::function<void(bool value)> SetLineUp;
    // SceneController.ToEnforcePlayAnimationIndex of the screen object's scene controller; false
    // (and nothing played) when the object has none.
    std::function<bool(engine::GameObject* screen, int index, bool isForward)> PlayScreenAnimation;
    // UISoundManager.Play: an interface sound by name ("ui0112_Cannot_Select").
    std::function<void(std::string_view name)> PlayInterfaceSound;
    // Names other players choose are cut to this many characters where a battle line shows
    // them (the kill line, the battle log, the boss damage list).
    std::size_t killLineNameLength = 32;
    // BattleGuideManager: the guide hears that the battle has loaded; its pause flags clear.
    std::function<void(std::int32_t battleId)> GuideLoadingFinish;
    std::function<void()> GuideResetTime;
    // The AR layer: its battle manager, and ARPVPManager.Init and Dispose.
    std::function<ARKitManager*(GameManager* gm)> CreateARKitManager;
    std::function<void(GameManager* gm)> ARPVPInit;
    std::function<void()> ARPVPDispose;
    // ARPVPManager.OpenAR (place the shared map) and QuitAR (a player left; it warns when that
    // was the other player).
    std::function<void()> ARPVPOpenAR;
    std::function<void(std::int64_t playerId)> ARPVPQuitAR;

    static BattleHost& Instance();
    // Back to the neutral seam (tests).
    static void Reset();
    static bool PlayerSetting(std::string_view name);
    static void PlaySoundOf(engine::GameObject* go);
    static engine::Camera* Camera(CameraType type);
    static void SkyBox(engine::Material* material);
    static void CameraProperty(std::string_view fileName, engine::Camera* camera, std::function<void()> done);
    static void PlayTouch(TouchSound cue);
    // Runs a cue of the seam when it is set.
    static void Play(const std::function<void()>& cue) {
        if (cue) {
            cue();
        }
    }
    static void PlaySE(engine::AudioClip* clip, engine::AudioSource* source, float volume);
    // A player's name as a battle line shows it: cut to killLineNameLength characters, then
    // the toolkit's markup escaped.
    static std::string ScreenName(std::string_view name);
};

} // namespace vor
