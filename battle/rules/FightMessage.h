/*
 * Names the events that battle logic, interface and connection code exchange, as compile-time
 * constants that pair a bus string with an argument list. Senders and listeners meet only through
 * such a constant: its types are checked when the code compiles, its string picks the event at run
 * time. Nothing here holds changing state or needs setting up. Many payload types are only forward
 * declared, which is enough because a key stores the name alone; code that builds or reads a
 * payload must include its definition.
 */
#pragma once
// The battle's event names, each declared once with the types that travel with it. The bus
// matches the value (often unlike the field's name); the field is how code refers to it. An
// event that nobody listens to is dropped silently.

#include <cstdint>
#include <string>
#include <vector>

#include "battle/rules/FightEventKey.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class Core;
class RageModeBuffDetailData;
// The fixed underlying type lets the enum be used by value without its enumerators. It must match
// the type in FightData.h, or a source file that includes both headers does not compile.
enum class BattleState : std::int32_t;
enum class BattleNetStatus : std::int32_t;
// Defined with the scene root's states and the talents; only their width matters here.
enum class GameState : std::int32_t;
enum class TalentOccasion : std::int32_t;
struct S2CNoticeOfflinePvP;
struct S2CNoticeReconnectPvP;
struct S2CReceiveLoadProgress;
namespace engine {
// Declared inside vor, so this is vor::engine::Camera. The same line outside the enclosing
// namespace would introduce an unrelated type.
class Camera;
class GameObject;
} // namespace engine

// Cameras travel in events as references, so a listener that keeps one sees it go with its object.
using CameraRef = engine::Ref<engine::Camera>;

// The kind of a damage number.
enum class UIDamageType : std::int32_t { Normal = 0, CRI = 1, Shield = 2, Multiple = 3, Miss = 4, Immunity = 5 };

// Serves as a scope, not as an object. Static constexpr members are implicitly inline, so every
// source file shares one definition, and the views point at literals that live as long as the
// program.
struct FIGHT_MESSAGE {
    // A raw pointer carries no ownership and, unlike CameraRef, cannot show a listener that keeps
    // it that the object has gone. The same holds for the Core pointers below.
    static constexpr FightEventKey<engine::GameObject*> LOGIC_ADD_GAMEOBJECT{"Logic_Add_GameObject"};
    // Carries no argument, so a listener learns that a removal happened but not which object it
    // concerned.
    static constexpr FightEventKey<> LOGIC_REMOVE_GAMEOBJECT{"Logic_Remove_GameObject"};
    static constexpr FightEventKey<TalentOccasion, Core*> LOGIC_TRIGGER_TALENT{"LOGIC_TRIGGER_TALENT"};
    // The enum stands between two integers of the same type. Swapping those integers still
    // compiles, so their order has to be kept by hand.
    static constexpr FightEventKey<std::int32_t, UIDamageType, std::int32_t, engine::Vector3> UI_GAME_DAMAGE{
        "UI_Game_Damage"};
    static constexpr FightEventKey<engine::GameObject*, std::int32_t, float> LOGIC_2_UI_LOCATION_POINT{
        "Logic_2_UI_Location_Point"};
    static constexpr FightEventKey<std::string, std::int32_t> LOGIC_2_UI_REFRESH_BATTLELOG{
        "Logic_2_UI_Refresh_BattleLog"};
    // Not the same event as FightNotices::PVP_NOTICE_PLAYEROFFLINE, although the record type is
    // the same: the strings differ, so a listener on one does not hear the other. The online pair
    // differs in the same way.
    static constexpr FightEventKey<S2CNoticeOfflinePvP> PVP_NOTICE_PLAYER_OFF_LINE{"PVP_NOTICE_PLAYER_OFF_LINE"};
    static constexpr FightEventKey<S2CNoticeReconnectPvP> PVP_NOTICE_PLAYER_ON_LINE{"PVP_NOTICE_PLAYER_ON_LINE"};
    // The value says Update where the field says REFRESH; searching for only one of them misses
    // uses of the other.
    static constexpr FightEventKey<bool, float> LOGIC_2_UI_REFRESH_PREVIEW_SKILL_ENERGY{
        "Logic_2_UI_Update_Preview_Skill_Energy"};
    static constexpr FightEventKey<bool> LOGIC_2_UI_TRANSLATE_CAMERA{"Logic_2_UI_Translate_Camera"};
    static constexpr FightEventKey<bool, bool> LOGIC_2_UI_ACTIVE_VIEWCAMERA{"Logic_2_UI_Active_ViewCamera"};
    // The value's spelling, Acitve, is what the bus matches, so code that names the event by
    // string has to repeat it exactly.
    static constexpr FightEventKey<bool> LOGIC_2_UI_ACTIVE_LOADING{"Logic_2_UI_Acitve_Loading"};
    static constexpr FightEventKey<Core*, bool, std::int32_t> LOGIC_ADD_FASTER_SPACESHIP{"Logic_Add_Faster_Spaceship"};
    static constexpr FightEventKey<Core*> LOGIC_REMOVE_FASTER_SPACESHIP{"Logic_Remove_Faster_Spaceship"};
    // Here the odd spelling is in the field only; the value reads Open_Animation.
    static constexpr FightEventKey<std::string, std::int32_t> LOGIC_2_UI_OPEN_Aniamtion{"Logic_2_UI_Open_Animation"};
    static constexpr FightEventKey<> LOGIC_2_UI_CLOSE_Animation{"Logic_2_UI_Close_Animation"};
    // Three strings in a row give the compiler nothing to tell them apart. LOGIC_2_UI_BOOST_Drama
    // takes the same list, so using one key for the other also compiles.
    static constexpr FightEventKey<std::string, std::string, std::string> LOGIC_2_UI_OPEN_Drama{
        "Logic_2_UI_Open_Drama"};
    static constexpr FightEventKey<> LOGIC_2_UI_CLOSE_Drama{"Logic_2_UI_Close_Drama"};
    static constexpr FightEventKey<std::string, std::string, std::string> LOGIC_2_UI_BOOST_Drama{
        "Logic_2_UI_Boost_Drama"};
    // Begins with a string that LOGIC_2_UI_OPEN_PLAYING does not have, so one handler signature
    // cannot serve both. The two flags at the end can be swapped without a compile error.
    static constexpr FightEventKey<std::string, BattleState, bool, bool> LOGIC_2_UI_OPEN_PREPARE{
        "Logic_2_UI_Open_Prepare"};
    static constexpr FightEventKey<> LOGIC_2_UI_CLOSE_PREPARE{"Logic_2_UI_Close_Prepare"};
    static constexpr FightEventKey<BattleState, bool, bool> LOGIC_2_UI_OPEN_PLAYING{"Logic_2_UI_Open_Playing"};
    static constexpr FightEventKey<> LOGIC_2_UI_CLOSE_PLAYING{"Logic_2_UI_Close_Playing"};
    static constexpr FightEventKey<std::string> LOGIC_2_UI_INITIALIZE_DIALOG{"Logic_2_UI_Initialize_Dialog"};
    // The value has no UI part, unlike the field, and the same is true of
    // LOGIC_2_UI_REFRESH_PLAYING.
    static constexpr FightEventKey<std::int32_t, std::int32_t> LOGIC_2_UI_REFRESH_PREPARE{"Logic_2_Refresh_Prepare"};
    static constexpr FightEventKey<std::int32_t, std::int32_t, std::int32_t> LOGIC_2_UI_REFRESH_PLAYING{
        "Logic_2_Refresh_Playing"};
    static constexpr FightEventKey<> LOGIC_2_UI_EMPTY{"Logic_2_UI_Empty"};
    static constexpr FightEventKey<> LOGIC_2_UI_ACTIVE{"Logic_2_UI_Active"};
    static constexpr FightEventKey<bool, CameraRef, CameraRef> LOGIC_2_UI_AR_EMPTY{"LOGIC_2_UI_AR_EMPTY"};
    // The value ends in TIPS, not OPENDOOR, so the field name cannot be used as the bus string.
    static constexpr FightEventKey<CameraRef> LOGIC_2_UI_AR_OPENDOOR{"LOGIC_2_UI_AR_TIPS"};
    static constexpr FightEventKey<bool> LOGIC_2_UI_AR_ENTER{"LOGIC_2_UI_AR_ENTER"};
    static constexpr FightEventKey<bool, CameraRef, CameraRef, bool> LOGIC_2_UI_ARPVP_EMPTY{
        "LOGIC_2_UI_ARPVP_EMPTY"};
    // Another field whose value differs: the bus sees GETMAPFINISH.
    static constexpr FightEventKey<> LOGIC_2_UI_ARPVP_SCANFINISH{"LOGIC_2_UI_ARPVP_GETMAPFINISH"};
    static constexpr FightEventKey<std::vector<std::uint8_t>, engine::Vector3> LOGIC_2_UI_ARPVP_REFRESH{
        "LOGIC_2_UI_ARPVP_REFRESH"};
    static constexpr FightEventKey<std::int64_t> LOGIC_2_UI_ARPVP_QUIT{"LOGIC_2_UI_ARPVP_QUIT"};
    static constexpr FightEventKey<bool> LOGIC_2_UI_SHOW_HUD{"LOGIC_2_UI_SHOW_HUD"};
    static constexpr FightEventKey<std::string, BattleState, std::string> LOGIC_2_UI_REFRESH_SCENEMESSAGE{
        "Logic_2_UI_Refresh_SceneMessage"};
    static constexpr FightEventKey<std::int32_t, std::int32_t> LOGIC_2_UI_REFRESH_SUPPORT{"Logic_2_UI_Refresh_Support"};
    // LOGIC_2_UI_REFRESH_COUNTDOWNTIME and LOGIC_2_UI_INIT_TEAMFIGHT have this same argument list,
    // so the types do not catch a mix-up among the three.
    static constexpr FightEventKey<std::int32_t, bool> LOGIC_2_UI_REFRESH_SUPPORT_COUNTDOWN{
        "Logic_2_UI_Refresh_Support_CountDown"};
    static constexpr FightEventKey<bool, Core*> LOGIC_2_UI_SELECTED_SPACESHIP{"Logic_2_UI_Selected_Spaceship"};
    static constexpr FightEventKey<> LOGIC_2_UI_RELEASE_SPACESHIP{"Logic_2_UI_Release_Spaceship"};
    static constexpr FightEventKey<std::int32_t, bool> LOGIC_2_UI_REFRESH_COUNTDOWNTIME{
        "Logic_2_UI_Refresh_CountDownTime"};
    static constexpr FightEventKey<> LOGIC_2_UI_REFRESH_TRAINTIME{"Logic_2_UI_Refresh_TrainTime"};
    static constexpr FightEventKey<> LOGIC_2_UI_REFRESH_PLAYINGTIME{"Logic_2_UI_Refresh_PlayingTime"};
    static constexpr FightEventKey<std::int32_t> LOGIC_2_UI_REFRESH_SHIPCHAT{"Logic_2_UI_Refresh_ShipChat"};
    // The pointer comes first and the flag second, the reverse of LOGIC_2_UI_SELECTED_SPACESHIP; a
    // handler written for one does not fit the other.
    static constexpr FightEventKey<Core*, bool> LOGIC_2_UI_REFRESH_PREPARESPACESHIP{
        "Logic_2_UI_Refresh_PrepareSpaceship"};
    static constexpr FightEventKey<bool> LOGIC_2_UI_OPERATE_DRAG_SLOWDOWN_SPACESHIP{
        "Logic_2_UI_Operate_Drag_SlowDown_Spaceship"};
    static constexpr FightEventKey<std::string> LOGIC_2_UI_PLAY_EMOJI{"Logic_2_UI_Play_Emoji"};
    static constexpr FightEventKey<BattleState, Core*> LOGIC_2_UI_REFRESH_BOSS{"Logic_2_UI_Refresh_Boss"};
    static constexpr FightEventKey<BattleState, std::vector<std::string>> LOGIC_2_UI_REFRESH_BOSSDAMAGE{
        "Logic_2_UI_Refresh_BossDamage"};
    static constexpr FightEventKey<std::int32_t> LOGIC_2_UI_REFRESH_TACTICEDAMAGE{"Logic_2_UI_Refresh_TacticeDamage"};
    static constexpr FightEventKey<std::string> LOGIC_2_UI_REFRESH_TEAMFIGHT{"Logic_2_UI_Refresh_TeamFight"};
    static constexpr FightEventKey<bool> LOGIC_2_UI_SHOW_TEAMFIGHT_JOIN{"Logic_2_UI_Show_TeamFight_Join"};
    static constexpr FightEventKey<std::int32_t, bool> LOGIC_2_UI_INIT_TEAMFIGHT{"Logic_2_UI_Init_TeamFight"};
    static constexpr FightEventKey<std::int32_t> LOGIC_2_UI_ACTIVE_TEAMFIGHT{"Logic_2_UI_Active_TeamFight"};
    // Field and value share the spelling DESTORY, so text that refers to either must keep it.
    static constexpr FightEventKey<std::int32_t> LOGIC_2_UI_DESTORY_TEAMFIGHT{"Logic_2_UI_Destory_TeamFight"};
    static constexpr FightEventKey<std::string> LOGIC_2_UI_REFRESH_MISSIONDES{"Logic_2_UI_Refresh_MissionDes"};
    static constexpr FightEventKey<bool> LOGIC_2_UI_ACTIVE_SPECIAL_SKILL_PLANE{"Logic_2_UI_Active_Special_SkillPlane"};
    static constexpr FightEventKey<GameState> LOGIC_GAME_STATE{"LOGIC_GAME_STATE"};
    static constexpr FightEventKey<RageModeBuffDetailData*> LOGIC_2_UI_RAGEMODE{"LOGIC_2_UI_RAGEMODE"};
    static constexpr FightEventKey<> LOGIC_2_UI_REPLAY_FIGHT{"LOGIC_2_UI_REPLAY_FIGHT"};
    static constexpr FightEventKey<BattleState, std::int32_t, std::int32_t> LOGIC_2_UI_WAVE{"LOGIC_2_UI_WAVE"};
    static constexpr FightEventKey<BattleState, Core*> LOGIC_2_UI_SHOW_BOSS_HUB{"LOGIC_2_UI_SHOW_BOSS_HUB"};
    static constexpr FightEventKey<BattleState, Core*> LOGIC_2_UI_HIDE_BOSS_HUB{"LOGIC_2_UI_HIDE_BOSS_HUB"};
    static constexpr FightEventKey<BattleState, bool> LOGIC_2_UI_BOSS_WARN{"LOGIC_2_UI_BOSS_WARN"};
    static constexpr FightEventKey<> UPLOAD_REPLAY{"UPLOAD_REPLAY"};
    static constexpr FightEventKey<std::string, std::string, std::int32_t, std::int32_t> SHOW_FAST_TALK{
        "SHOW_FAST_TALK"};
    // The payload is a whole server record, as in FightNotices, though the key is declared here.
    static constexpr FightEventKey<S2CReceiveLoadProgress> RECEIVE_LOAD_PROGRESS{"RECEIVE_LOAD_PROGRESS"};
    static constexpr FightEventKey<> RESET_ALL_SKILL{"RESET_ALL_SKILL"};
    static constexpr FightEventKey<std::int32_t> REMOVE_SKILL{"REMOVE_SKILL"};
    static constexpr FightEventKey<> MINE_SPACESHIP_ALL_DEAD{"MINE_SPACESHIP_ALL_DEAD"};
    // A tactic device's counters were reset by the server (the processers' key, raised by effects too).
    static constexpr FightEventKey<std::int64_t, Core*> SKILL_SPECAIL_EFFECT{"Skill_Specail_Effect"};
};

// The connection's battle events (names of NetworkDefine).
struct FightNetEvents {
    // The new status travels with this event, while the two below carry nothing and tell their
    // listeners only by their name.
    static constexpr FightEventKey<BattleNetStatus> BATTLE_STATUS_CHANGED{"Battle_Status_Changed"};
    static constexpr FightEventKey<> BATTLE_RECONNECT{"Battle_Reconnect"};
    static constexpr FightEventKey<> BATTLE_BROKENCONNECT{"Battle_Brokenconnect"};
};

} // namespace vor
