// The two-side processer: creation, the loading and start handshake, and the requests that
// send one message for an action of a player or ship.

#include "battle/modes/DoubleProcesser.h"

#include <limits>

#include "battle/modes/ModeRecords.h"
#include "battle/modes/ModeReports.h"
#include "battle/modes/ModeSend.h"
#include "battle/rules/CharacterData.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/SkillData.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/ShipExtensions.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/system/DateTime.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

// Each request here tests its guards, fills a fresh message record and hands it to modes::Send.
// The start handshake is the part with state: RequestLoadingEnd draws a delay, RequestStartBattle
// decides whether that delay applies, and RequestPing then counts it down, so they have to run in
// that order. Requests that act for a given ship mostly pass through Speaks, and some also stop
// while m_isInterrupt is set; the guards differ from one request to the next.
DoubleProcesser::DoubleProcesser(std::int32_t maxSkillIndex, FightData* data)
    : IProcesser(data), m_runtimeSkillMaxIndex(maxSkillIndex), m_gameData(data) {
    m_isMaster = false;
    // Both registries must exist before the first unit is added or removed, since the combat
    // requests dereference them without a check.
    currentSkills.emplace();
    currentUavCores.emplace();
    _isDoubleProcesser = true;
}

DoubleProcesser::~DoubleProcesser() = default;

bool DoubleProcesser::Speaks(ShipCore* unit) {
    VOR_HOOK(&DoubleProcesser::Speaks, unit);
    return IBattleFacade::Instance().CanSendProtocol(unit);
}

// A playingTime of 90 gives 90000; without fight data the stamp is 0.
std::int32_t DoubleProcesser::Timestamp() const {
    return m_gameData != nullptr ? m_gameData->playingTime * SECOND_TO_MSEC : 0;
}

// Must run before RequestStartBattle. If it did not, the delay would still be its initial 0 and a
// held start would go out on the first ping with a positive frame time.
bool DoubleProcesser::RequestLoadingEnd() {
    VOR_HOOK(&DoubleProcesser::RequestLoadingEnd, this);
    // The engine's general source, not the battle's seeded streams: 1 to 4 whole seconds.
    m_robotStartBattleTimer =
        static_cast<float>(engine::Random::Range(FightRuntimes::MinStartTime, FightRuntimes::MaxStartTime));
    modes::Send(CmdCode::PVP_LOADING_FINISH, C2SPvPLoadFinish{});
    return true;
}

// Returns true on every path, so the result does not tell whether a message went out.
bool DoubleProcesser::RequestStartBattle() {
    VOR_HOOK(&DoubleProcesser::RequestStartBattle, this);
    // The latch is set before the robot test, so a second call made during the hold neither sends
    // early nor restarts the hold.
    if (m_alreadySendStartBattle) {
        return true;
    }
    m_alreadySendStartBattle = true;
    // Only the first rival is examined, and the list must be known to be non-empty before front().
    // With a drawn delay of 3, a curPrepareTime of 10 exceeds 4 and the start is held; a
    // curPrepareTime of 4 does not, and the start is sent at once.
    if (m_gameData != nullptr && !m_gameData->rivalryDatas.empty() && m_gameData->rivalryDatas.front() != nullptr &&
        m_gameData->rivalryDatas.front()->isRobot == 1 &&
        static_cast<float>(m_gameData->curPrepareTime) > m_robotStartBattleTimer + 1.0f) {
        // Against a robot the start is held back a few seconds, as a player's would be.
        m_isRobotStartBattle = true;
        return true;
    }
    C2SPvPStartFight msg;
    // Milliseconds since the Unix epoch: the epoch is subtracted while both values are still in
    // ticks, then the difference is scaled down.
    msg.ClientStartTime =
        (engine::DateTime::UtcNowTicks() - engine::DateTime::UnixEpochTicks) / engine::DateTime::TicksPerMillisecond;
    modes::Send(CmdCode::PVP_START_FIGHT, msg);
    return true;
}

// Idle unless RequestStartBattle has held the start. Each call takes off one frame's time, so it
// has to be called once per frame for the delay to match real seconds.
void DoubleProcesser::RequestPing() {
    VOR_HOOK(&DoubleProcesser::RequestPing, this);
    if (!m_isRobotStartBattle) {
        return;
    }
    m_robotStartBattleTimer -= engine::Time::deltaTime();
    // Strictly below zero: a delay of 2 with frames of 0.5 reaches 0 on the fourth call and sends
    // on the fifth.
    if (m_robotStartBattleTimer < 0.0f) {
        // Clearing the flag makes the held start go out once; from then on RobotStartBattleTimer()
        // reads as the largest float.
        m_robotStartBattleTimer = std::numeric_limits<float>::max();
        m_isRobotStartBattle = false;
        modes::Send(CmdCode::PVP_START_FIGHT, C2SPvPStartFight{});
    }
}

void DoubleProcesser::RequestForceExit() {
    VOR_HOOK(&DoubleProcesser::RequestForceExit, this);
    modes::Send(CmdCode::PVP_FORCE_QUIT, C2SQuitFight{});
}

// Names the ship by the unique id of its data, hence the Data() test, where most ship requests
// here send the battle index. Neither Speaks nor the interrupt flag is asked.
void DoubleProcesser::RequestSyncFormation(Core* core) {
    VOR_HOOK(&DoubleProcesser::RequestSyncFormation, this, core);
    if (core == nullptr || core->Data() == nullptr) {
        return;
    }
    C2SPvPFormation msg;
    msg.shipId = core->Data()->uniqueId;
    msg.loc = modes::Location(core->transform());
    msg.direction = modes::Direction(core->transform()->forward());
    modes::Send(CmdCode::PVP_FORMATION, msg);
}

void DoubleProcesser::RequestReleaseDrone(Core* core, std::int32_t droneIndex) {
    VOR_HOOK(&DoubleProcesser::RequestReleaseDrone, this, core, droneIndex);
    if (m_isInterrupt || !Speaks(core)) {
        return;
    }
    C2SReleaseDrone msg;
    msg.shipIndex = core->Index();
    msg.droneIndex = droneIndex;
    modes::Send(CmdCode::SINGLE_RELEASE_DRONE, msg);
}

// The result is true whether or not a message was sent, unlike RequestReleaseShield.
bool DoubleProcesser::RequestReleaseSkill(Core* core, DeviceData* dc, ShipCore* target, engine::Vector3 targetPoint,
                                          bool validePoint, std::int32_t releasePart) {
    VOR_HOOK(&DoubleProcesser::RequestReleaseSkill, this, core, dc, target, targetPoint, validePoint, releasePart);
    // The interrupt flag is not consulted here.
    if (!Speaks(core)) {
        return true;
    }
    // The fill below takes the device by reference, so a missing record has to end the call first.
    VOR_FAIL_COND_V(dc == nullptr || dc->Skill() == nullptr, true, "no weapon record");
    C2SPvPReleaseSkill msg;
    modes::FillSkillRelease(msg, *core, *dc, target, targetPoint, validePoint, releasePart);
    modes::Send(CmdCode::PVP_RELEASESKILL, msg);
    return true;
}

namespace {

// Msg can be any record with shipId and deviceId fields. The helper tests nothing, so each call
// sends.
template <class Msg> void SendShipDevice(CmdCode code, std::int64_t shipId, std::int64_t deviceId) {
    Msg msg;
    msg.shipId = shipId;
    msg.deviceId = deviceId;
    modes::Send(code, msg);
}

} // namespace

void DoubleProcesser::RequestReadyReleaseSkill(std::int64_t shipId, std::int64_t deviceId) {
    VOR_HOOK(&DoubleProcesser::RequestReadyReleaseSkill, this, shipId, deviceId);
    SendShipDevice<C2SPvPReadyReleaseSkill>(CmdCode::PVP_READY_RELEASESKILL, shipId, deviceId);
}

void DoubleProcesser::RequestCancelReleaseSkill(std::int64_t shipId, std::int64_t deviceId) {
    VOR_HOOK(&DoubleProcesser::RequestCancelReleaseSkill, this, shipId, deviceId);
    SendShipDevice<C2SPvPCancelReleaseSkill>(CmdCode::PVP_CANCEL_RELEASESKILL, shipId, deviceId);
}

// False means that nothing was sent.
bool DoubleProcesser::RequestReleaseShield(Core* core) {
    VOR_HOOK(&DoubleProcesser::RequestReleaseShield, this, core);
    if (m_isInterrupt || !Speaks(core)) {
        return false;
    }
    C2SSingleUseShield msg;
    msg.index = core->Index();
    modes::Send(CmdCode::SINGLE_USE_SHIELD, msg);
    return true;
}

void DoubleProcesser::RequestCancelReleaseShield(Core* core) {
    VOR_HOOK(&DoubleProcesser::RequestCancelReleaseShield, this, core);
    if (m_isInterrupt || !Speaks(core)) {
        return;
    }
    C2SSingleCancelShield msg;
    msg.index = core->Index();
    modes::Send(CmdCode::SINGLE_CANCEL_SHIELD, msg);
}

// An empty target list drops the request; the interrupt flag is not consulted.
void DoubleProcesser::RequestTriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                                           const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts) {
    VOR_HOOK(&DoubleProcesser::RequestTriggerTalent, this, triggerIndex, actionIndex, core, targets, parts);
    if (!Speaks(core) || targets.empty()) {
        return;
    }
    // Parts count only when there is one per target.
    C2STriggerTalent msg;
    // The fill can refuse, and then the message is discarded unsent.
    if (modes::FillTalentTrigger(msg, *core, triggerIndex, actionIndex, targets, parts, true)) {
        modes::Send(CmdCode::SINGLE_TRIGGER_TALENT, msg);
    }
}

void DoubleProcesser::RequestTriggerCharacter(std::int32_t characterId, std::int32_t index, std::int32_t trigger,
                                              Core* core, const std::string& param, const std::string& param2) {
    VOR_HOOK(&DoubleProcesser::RequestTriggerCharacter, this, characterId, index, trigger, core, param, param2);
    // Stops on the end of the battle, not on the interrupt flag as the shield and drone requests
    // do.
    if (isEndBattle || !Speaks(core)) {
        return;
    }
    C2SCharacterTrigger msg;
    // msg.index is the ship; the parameter called index travels as triggerIndex.
    msg.index = core->Index();
    msg.characterSkillId = characterId;
    msg.triggerIndex = index;
    msg.triggerType = trigger;
    msg.actionParam = param;
    msg.actionParam2 = param2;
    modes::Send(CmdCode::SINGLE_TRIGGER_CHARACTER, msg);
}

void DoubleProcesser::RequestSwitchOrder(Core* core, std::int32_t orderId) {
    VOR_HOOK(&DoubleProcesser::RequestSwitchOrder, this, core, orderId);
    if (!Speaks(core) || m_isInterrupt) {
        return;
    }
    C2SSpaceshipOrder msg;
    msg.index = core->Index();
    msg.orderId = orderId;
    modes::Send(CmdCode::SINGLE_SPACESHIP_ORDER, msg);
}

void DoubleProcesser::RequestPlayEmoji(std::int32_t emojiId) {
    VOR_HOOK(&DoubleProcesser::RequestPlayEmoji, this, emojiId);
    C2SPlayEmoji msg;
    msg.emojiId = emojiId;
    modes::Send(CmdCode::SINGLE_PLAY_EMOJI, msg);
}

// Fire cannot be collected on a ship of this client's own player. Without fight data that
// ownership test is skipped.
void DoubleProcesser::RequestCollectFire(const std::vector<Core*>& list, Core* target) {
    VOR_HOOK(&DoubleProcesser::RequestCollectFire, this, list, target);
    if (target == nullptr || (m_gameData != nullptr && target->PlayerID() == m_gameData->clientId)) {
        return;
    }
    C2SCollectFire msg;
    for (Core* ship : list) {
        // Null, dead and foreign ships are left out one by one. The message still goes out when
        // none remain.
        if (ship != nullptr && !ship->IsDead() && ShipExtensions::IsClient(ship)) {
            msg.shipList.push_back(ship->Index());
        }
    }
    msg.targetIndex = target->Index();
    modes::Send(CmdCode::SINGLE_COLLECT_FIRE, msg);
}

} // namespace vor
