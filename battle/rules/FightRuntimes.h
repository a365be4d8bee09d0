/*
 * Gathers the battle's adjustable settings, its fixed constants and a set of flags held per
 * object. The settings are `static inline`, so the program has one copy of each and a write
 * anywhere is seen by every reader at once. The constants are constexpr and cannot change at run
 * time; those that name animator or shader parameters also feed Hash, which turns them into ids.
 */
#pragma once
// The battle's run-time switches and constants, and the per-ship feature switches.
// FightRuntimes' settings persist from battle to battle: binding rewrites the ones copied
// from the player's settings, the scripts set the rest. Main thread only.

#include <cstdint>
#include <string>

namespace vor {

class FightRuntimes {
public:
    static inline float ShipPairAddtionCD = 0.5f; // seconds
    static inline bool PathMode = false;
    static inline bool ViewCameraMode = true;
    static inline bool OpenCameraMode = true;
    static inline bool CameraRotateMode = true;
    static inline bool LineUpMode = true;
    static inline bool LineUpModeShow = false;
    static inline bool SwitchAiMode = false;
    static inline bool SwitchEnjoyCamera = false;
    static inline bool SwitchFasterSelectShip = false;
    static inline float JumperAnimationTime = 2.0f;
    static inline float ViewCameraTime = 30.0f;
    static inline float PathSystemCount = 60.0f;
    static inline std::int32_t MinStartTime = 1;
    static inline std::int32_t MaxStartTime = 5;
    static inline std::int32_t MaxLoadQueueCount = 5;

    // The localised texts of the battle screen and log, taken once on first use.
    struct Texts {
        // The order of these fields is part of the contract with Text, which fills them by
        // position.
        std::string NotInRange;
        std::string EngineDamage;
        std::string MoveSpeedDown;
        std::string LeftDamage;
        std::string RightDamage;
        std::string MuzzleTimeDown;
        std::string Mission;
        // The attack and death formats take one argument, {0}, and wrap it in a colour: one for
        // the own side, another for the rival. Attack and death currently use equal strings but
        // can be changed separately.
        std::string Log_OneSelfFormat_Attack;
        std::string Log_RivalryFormat_Attack;
        std::string Log_OneSelfFormat_Death;
        std::string Log_RivalryFormat_Death;
        // {0} is the destroyer and {1} the destroyed, so the order of the arguments matters.
        std::string Log_DestroyFormat;
        std::string Log_NewEnemy;
        // Only the word for "player" is coloured by the format; {0} is inserted outside the colour
        // tags.
        std::string Log_Relive;
        std::string Log_JoinPlayer;
        // The text filled in says "in combat", not that anything is waiting.
        std::string UavWaiting;
        std::string PlayerOnline;
        std::string PlayerOffLine;
        std::string Log_NewPlayer;
        std::string UAV_SkillCt;
        std::string Tactic_NotEnoughEnergy;
        std::string Freeze_Tactic;
        std::string Tactic_Using;
        std::string Tactic_NotAvailable;
        // The text filled in speaks of a low shield value.
        std::string Tactic_NotEnoughLife;
        std::string Tactic_ShutDown;
        std::string ResistBuff;
        std::string ImmunityDamage;
    };
    // The reference is to one static object, so callers may hold on to it instead of copying
    // strings.
    static const Texts& Text();

    // Tooltip of the main-engine switch.
    static std::string GetEngineContent(std::int32_t sw);
    static std::string GetAiContent(std::int32_t type);
};

class FightDefines {
public:
    static constexpr std::int32_t InvalidPoint = -100000;
    static constexpr std::int32_t PveSIndex = 30000;
    static constexpr std::int32_t NeutralSIndex = 20000;
    static constexpr std::int32_t UAVIndex = 2000000;
    static constexpr std::int32_t PreLoadCount = 4;
    static constexpr float LaserDamageCycle = 0.5f;
    static constexpr std::int32_t MaxLimitSound = 5;
    static constexpr std::int32_t CacheTime = 5;
    static constexpr float ShipPairDeadCD = 3.0f;
    static constexpr float LimitRange = 50.0f;
    static constexpr std::int32_t WarDelayEndTime = 15;
    static constexpr std::int32_t JoinCacheTime = 5;
    static constexpr std::int32_t MaxLoadCoroutine = 25;
    static constexpr const char* ShipEngineNode = "Target_Engine";
    static constexpr const char* ResHightlightSuffix = "_Highlight";
    static constexpr const char* ResEnemySuffix = "_Foe";
    static constexpr std::int32_t PvPPingTotalCount = 10;
    // The dash keeps pairs apart that would otherwise run together: 1 and 23 give "...Rot.1-23",
    // while 12 and 3 give "...Rot.12-3".
    static constexpr const char* Prefs_SAVE_POS_ROT = "FightDefines.Save.Pos.Rot.{0}-{1}";
    // A prefix without placeholders; the distinguishing part is to be appended after the final
    // dot.
    static constexpr const char* Prefs_SAVE_AIPrefix = "FightDefines.Save.Ai.";
    static constexpr std::int32_t DeviceTryCount = 4;
    // The text, not the constant's name, is what gets hashed, so it must match the animator's
    // parameter letter for letter.
    static constexpr const char* PowerAniamtionParameter = "Power";
    static constexpr const char* DurationAnimationParameter = "Duration";
    static constexpr const char* DeathAnimationParameter = "Death";
    static constexpr float PathMinDistance = 20.0f;
    static constexpr const char* GhostAnimationParameter = "Ghost";
    static constexpr float GvgSupportRange = 0.2f;
    // The titan's ship template id, compared as an integer template id.
    static constexpr std::int32_t TitanTemplateId = 2101740;
    static constexpr float SkillScaleFactorDefault = 1.0f;
    // Hashes holds no id for this one, unlike the two shader names below.
    static constexpr const char* DamageAmountRenderParameter = "_DamageAmount";
    static constexpr const char* DisintegrateAmountParameter = "_DisintegrateAmount";
    static constexpr const char* EdgeRangeRenderParameter = "_EdgeRange";

    // The engine's ids of the names above, taken once on first use.
    struct Hashes {
        // Filled by position in Hash: four animator hashes, then two shader property ids.
        int PowerAniamtionParameterHash;
        int DurationAnimationParameterHash;
        int DeathAnimationParameterHash;
        int GhostAnimationParameterHash;
        int DisintegrateAmountParameterHash;
        int EdgeRangeRenderParameterHash;
    };
    static const Hashes& Hash();
};

// One per ship unit: thirteen feature switches, eight on from the start.
class SwitchController {
public:
    // These are ordinary members, so switching one affects a single object, unlike the shared
    // settings of FightRuntimes. A new object starts with buff, special, path, HUD optimisation
    // and special attack off.
    bool hudSwitch = true;
    bool buffSwitch = false;
    bool specialSwitch = false;
    bool pathSwitch = false;
    bool overlapSwitch = true;
    bool fieldOfViewSwitch = true;
    bool skillMessageSwitch = true;
    bool hudOptimizeSwitch = false;
    bool moveSwitch = true;
    bool produceDeviceSwitch = true;
    bool recoverSwitch = true;
    bool specialAttackSwitch = false;
    bool opertateSwitch = true;
};

} // namespace vor
