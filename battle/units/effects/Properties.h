#pragma once
// A ship's state record: the AI's and the commands' settings, the sync values, and the flags
// that state buffs set and clear.

#include <cstdint>
#include <string>

#include "battle/units/ships/CoreExtensions.h"
#include "battle/units/ships/ShipStatus.h"
#include "platform/engine/math/Vector.h"

namespace vor {

// Fleet commands a ship sends and receives.
enum class FightCommand : std::int32_t { None = 0, Wait = 1, SOS = 2, Attack = 3 };
// A support request held by a ship.
enum class SupportActionType : std::int32_t { None = 0, Cure = 1, Assist = 2 };

class Properties {
public:
    MeetType meetType = MeetType::Positive;
    CombatPreferences combatPreferences = CombatPreferences::Immobility;
    FightCommand receiveOwnCommand = FightCommand::None;
    FightCommand receiveRivalryCommand = FightCommand::None;
    FightCommand sendOwnCommand = FightCommand::None;
    FightCommand sendRivalryCommand = FightCommand::None;
    SupportActionType supportActionType = SupportActionType::None;
    float followDistance = 0.0f;
    float standOfDistance = 0.0f;
    std::int32_t omenkillType = 0;

    // Values the server or the other player reports for the ship.
    bool isSyncState = false;
    MeetType syncMeetType = MeetType::Positive;
    CombatPreferences syncCombatPreferences = CombatPreferences::Immobility;
    engine::Vector3 syncDirection;
    engine::Vector3 syncPosition;
    float syncSpeed = 0.0f;
    bool syncPath = false;

    bool isTraction = false;
    bool isHiding = false; // Invisible
    bool isLeader = false;
    bool isConverge = false;
    bool isShieldProtecting = false;
    bool isLocking = false;
    bool isInterferenced = false; // SignalInterference
    bool isFreezeTactic = false;  // FreezeTactic
    bool isBeLocked = false;
    bool isMuzzleFire = true; // MuzzleFailure clears it
    bool isBeMuzzleLocked = false;
    bool issueCommand = false;
    // Written by nothing; false unless a hot fix sets it.
    bool isRandomMeetType = false;
    bool isDefenseUnmendable = false; // DefenseUnmendable
    bool isFreezeWeapon = false;      // FreezeWeapon
    bool isImmunityNegative = false;  // ImmunityNegative
    bool isTransitioning = false;
    bool isRetreating = false;
    bool isConfusion = false; // Confusion
    float moveSpeedBase = 1.0f;
    float rotateSpeedBase = 1.0f;
    std::int32_t rotateSpeedLockInt = 0;
    float rotateSpeedLockFacter = 0.0f;
    bool isAcceptChangeTarget = false;
    std::int32_t AsyncAiCount = 0;
    bool isOffCurative = false; // OffCurative
    bool isWarCry = false;      // WarCry
    // Localisation key of the tip shown when a ship that cannot be controlled is pressed.
    std::string warCryTips = "无法使用1";

    float PoopDamageRise() const { return poopDamageRise; }
    void SetPoopDamageRise(float value) { poopDamageRise = value; }
    float BackstabAngleValue() const { return backstabAngleValue; }
    void SetBackstabAngleValue(float value) { backstabAngleValue = value; }

    float poopDamageRise = 0.0f;     // PoopDamageRise_percent
    float backstabAngleValue = 0.0f; // Backstab
};

} // namespace vor
