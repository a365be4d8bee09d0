#pragma once
// A ship's run-time flags and tactical settings. Holds the values the ship unit, its
// controllers and its states read so far; the rest join with the buff types.

#include <cstdint>
#include <string>

#include "battle/ships/CoreExtensions.h"
#include "battle/ships/ShipStatus.h"
#include "platform/engine/Vector.h"

namespace vor {

// Fleet commands a ship sends and receives.
enum class FightCommand : std::int32_t { None = 0, Wait = 1, SOS = 2, Attack = 3 };
// A support request held by a ship.
enum class SupportActionType : std::int32_t { None = 0, Cure = 1, Assist = 2 };

class Properties {
public:
    bool isMuzzleFire = true;
    bool isFreezeWeapon = false;
    bool isShieldProtecting = false;
    bool isDefenseUnmendable = false;
    bool isHiding = false;
    bool isWarCry = false;
    bool isOffCurative = false;
    bool isConfusion = false;
    bool isInterferenced = false; // jammed: weapons see only the attack target
    bool isTransitioning = false;
    bool isRetreating = false;
    std::int32_t omenkillType = 0;
    float moveSpeedBase = 1.0f;
    float rotateSpeedBase = 1.0f;
    std::int32_t rotateSpeedLockInt = 0;
    float rotateSpeedLockFacter = 0.0f;
    std::string warCryTips = "无法使用1";

    CombatPreferences combatPreferences = CombatPreferences::Immobility;
    MeetType meetType = MeetType::Positive;
    float followDistance = 0.0f;
    float standOfDistance = 0.0f;

    // Values the server or the other player reports for the ship.
    bool isSyncState = false;
    MeetType syncMeetType = MeetType::Positive;
    CombatPreferences syncCombatPreferences = CombatPreferences::Immobility;
    engine::Vector3 syncDirection;
    engine::Vector3 syncPosition;
    float syncSpeed = 0.0f;
    bool syncPath = false;
    std::int32_t AsyncAiCount = 0;

    // Values the AI trees write and read. The five flags after isRandomMeetType are written
    // by nothing; they stay false unless a hot fix sets them.
    bool isRandomMeetType = false;
    bool isConverge = false;
    bool isBeLocked = false;
    bool isTraction = false;
    bool isLocking = false;
    bool isBeMuzzleLocked = false;
    bool issueCommand = false;
    bool isAcceptChangeTarget = false;
    SupportActionType supportActionType = SupportActionType::None;
    FightCommand sendOwnCommand = FightCommand::None;
    FightCommand sendRivalryCommand = FightCommand::None;
    FightCommand receiveOwnCommand = FightCommand::None;
    FightCommand receiveRivalryCommand = FightCommand::None;
};

} // namespace vor
