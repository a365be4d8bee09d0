/*
 * Declares a set of sound cues driven by one macro list. Each row of the list is expanded here
 * into a method and a name field, and in the source file into the method's body, so the three stay
 * in step. A cue hands its field to Play or PlayDub, and both reach the private Preload, which
 * works on the cache kept in each object. The instance reference is static and shared, while the
 * voice-over switch belongs to the object.
 */
#pragma once
// UISoundManager: the short sounds of the interface and the battle screen and the recorded
// voice lines, by clip name. Each named cue plays the clip its name field holds; the names are
// scene data (empty in the sample, so the cues sound only once data names them). Clips load on
// first use and stay cached by name; everything plays through SoundManager's effect queue.
// AudioSoundPlay gives one source the player's music volume.

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/time/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/media/Audio.h"
#include "platform/engine/media/AudioClip.h"

namespace vor {

// Cue operation, clip-name field, voice-over.
#define VOR_UI_SOUND_CUES(X)                                                                                           \
    X(PlayProduceCompelete, produceCompeleteName, false)                                                               \
    X(PlayPlanetOpen, planetOpenName, false)                                                                           \
    X(PlayDropNormalEquip, dropNormalEquipName, false)                                                                 \
    X(PlayDropTacticalEquip, dropTacticalEquipName, false)                                                             \
    X(PlayCannotSelect, cannotSelectName, false)                                                                       \
    X(PlayGetBonus, getBonusName, false)                                                                               \
    X(PlayChangeShip, changeShipName, false)                                                                           \
    X(PlayBuy, buyName, false)                                                                                         \
    X(PlayDrop, dropClipName, false)                                                                                   \
    X(PlayItemClick, itemClickName, false)                                                                             \
    X(PlayStarAppear, starAppearName, false)                                                                           \
    X(PlayBattleStartAttack, fightStartAttackName, false)                                                              \
    X(PlayFightPullout, fightPulloutName, false)                                                                       \
    X(PlayBattleCount, fightCountName, false)                                                                          \
    X(PlayFightYes, giveFightYesName, false)                                                                           \
    X(PlayFightAlert, fightAlertName, false)                                                                           \
    X(PlayFightMove, fightMoveName, false)                                                                             \
    X(PlayFightConfirm, fightConfirmName, false)                                                                       \
    X(PlayClickOurShip, clickOurShipName, false)                                                                       \
    X(PlayClickEnemyShip, clickEnemyShipName, false)                                                                   \
    X(PlayDragToEnemyShip, dragToEnemyShipName, false)                                                                 \
    X(PlayRealseDrone, releaseDroneName, false)                                                                        \
    X(PlayMissionChange, fightMissionChangeName, false)                                                                \
    X(PlayComeBackDub, comeBackDubName, true)                                                                          \
    X(PlayComeToHomeDub, comeToHomeDubName, true)                                                                      \
    X(PlayGalaxyStarDub, galaxyStarDubName, true)                                                                      \
    X(PlayGalaxyGetBonusDub, galaxyGetBonusDubName, true)                                                              \
    X(PlayMatchPlayerDub, matchPlayerDubName, true)                                                                    \
    X(PlayIdConfirmDub, idConfirmDubName, true)                                                                        \
    X(PlayShipBuildCompeleteDub, shipBuildCompeleteDubName, true)                                                      \
    X(PlayShipRecycleDub, shipRecycleDubName, true)                                                                    \
    X(PlayGachaPurpleDub, gachaPurpleDubName, true)                                                                    \
    X(PlayGachaOrangeDub, gachaOrangeDubName, true)                                                                    \
    X(PlayFightEnemyInjoinDub, fightEnemyInjoinDubName, true)                                                          \
    X(PlayFightTestingDub, fightTestingDubName, true)

// Holds no audio source and keeps no record of what is sounding; it only maps names to clips and
// passes them on. To add a plain cue, add a row to the list above; a cue that picks among several
// clips is written by hand, as the two declared after the generated ones are.
class UISoundManager : public engine::MonoBehaviour {
public:
    // Null until an object of this class has woken and again after the published one is destroyed,
    // so callers have to test the result.
    static UISoundManager* Instance() { return sInstance.get(); }

    // An empty name is ignored. A name not yet cached is heard only when its load completes, and
    // not at all if the load brings no clip.
    void Play(std::string_view audioName);
    // Silent while voice-over is off.
    void PlayDub(std::string_view audioName);
    // After `time` seconds of scaled time, without the voice-over test.
    void PlayDelay(std::string_view audioName, float time);
    // Passes the stop on to SoundManager. Loads under way and delays started by PlayDelay are not
    // cancelled, so their sounds can still follow.
    void StopClip();
    // Affects later PlayDub calls only. A voice line whose load has already begun still plays when
    // it arrives.
    void SwitchDub(bool on) { m_dubTurn = on; }
    bool dubTurn() const { return m_dubTurn; }
    // Unloads the audio data itself, so anything else using the same clip objects is affected too.
    // Names and the voice-over switch stay as they are.
    void Clear();

    // These have no clip: they play nothing.
    void PlayClick() {}
    void PlayConfirm() {}
    void PlayCancel() {}
    void PlayContinue() {}
    void PlayXSymbol() {}

// The row with PlayBuy, buyName and false gives the declaration of PlayBuy here; the other two
// columns are not used in this expansion.
#define VOR_UI_SOUND_CUE_DECL(op, field, dub) void op();
    VOR_UI_SOUND_CUES(VOR_UI_SOUND_CUE_DECL)
#undef VOR_UI_SOUND_CUE_DECL
    void PlayFightSelectedDub();
    // Picks one of its three lines at random on each call and respects the voice-over switch.
    void PlayFightRunningDub();

// Gives one string per row, empty by default. Field names must be unique across the list, since
// each becomes a member of this class.
#define VOR_UI_SOUND_CUE_FIELD(op, field, dub) std::string field;
    VOR_UI_SOUND_CUES(VOR_UI_SOUND_CUE_FIELD)
#undef VOR_UI_SOUND_CUE_FIELD
    std::string fightSelectedDubName_1, fightSelectedDubName_2, fightSelectedDubName_3, fightSelectedDubName_4,
        fightSelectedDubName_5, fightSelectedDubName_6;
    // Kept out of the cue list because one method chooses among them, while a row ties a method to
    // a single field.
    std::string fightRuningDubName_1, fightRuningDubName_2, fightRuningDubName_3;

    // Counts the clips that have arrived. Names still loading, or whose load brought nothing, are
    // not included.
    std::size_t cachedCount() const { return m_clipDict.size(); }

protected:
    // Empties the cache and preloads eight battle clips, among them one voice line, which is
    // loaded whatever the voice-over switch says because nothing is played.
    void Awake() override;
    // Withdraws the shared instance only if it is this object, so a duplicate can go without
    // unpublishing the other.
    void OnDestroy() override;

private:
    // Loads and caches the clip when missing; with `play`, queues it once it is there.
    void Preload(const std::string& name, bool play);
    // Takes the name by value so that the coroutine's frame owns it during the wait.
    Routine DelayPlay(std::string audioName, float time);

    // Set by the first object to wake, not by the latest.
    static inline engine::Ref<UISoundManager> sInstance;
    // Keyed by the exact clip name. An entry is made only when a load delivers a clip, so a
    // missing key means not loaded yet, failed or cleared.
    std::unordered_map<std::string, engine::Ref<engine::AudioClip>> m_clipDict;
    bool m_dubTurn = true;
};

// Applies the setting once, 0.3 seconds after Start. A change of the setting after that does not
// reach the source through this class.
class AudioSoundPlay : public engine::MonoBehaviour {
public:
    // Has to be assigned before that wait ends; if it is null then, nothing is set.
    engine::Ref<engine::AudioSource> sourcePlay;

protected:
    void Start() override;

private:
    Routine ApplyVolume();
};

} // namespace vor
