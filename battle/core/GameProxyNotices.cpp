// The bodies of the façade's server-notice handlers. While a battle runs each finds the units
// its notice names and hands it to the processer; the hull and shield hits always do. The
// room notices (hosting, seeds, talents, reinforcements, bosses, players and the connection)
// are in GameProxyNoticesServer.cpp.

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "battle/core/GameProxy.h"
#include "battle/modes/IProcesser.h"
#include "battle/rules/EmojiID.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/SkillIndexQueue.h"
#include "battle/units/effects/BuffAction.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/DroneController.h"
#include "battle/units/ships/UAVCore.h"
#include "messages/AllRecords.h"
#include "net/CNetRecvMsg.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

// Gates server notices and passes them to the active processer. The usual handler fetches
// Processer(), tests m_isGaming and forwards the message as received; a notice that fails the gate
// is dropped, not queued. Others first turn ship indexes or unique ids into units through
// LogicRequestAllArmyInGame, make wire floats finite, or tell the UI before the processer. A few
// act without calling the processer at all: the location notice turns the ship itself, and the PvP
// loading and start notices drive the game's own begin and start requests.
constexpr float kSkillBuffUnscale = 0.000001f; // GlobleDefines.ITMPERCENT

// The ship's drone of that index, among those it carries.
UAVCore* DroneOf(const Core* ship, std::int32_t index) {
    // Covers a ship without a drone controller, but the ship itself must not be null; callers test
    // that first.
    return ship->Drone() != nullptr ? ship->Drone()->GetUAV(index) : nullptr;
}

// The tactic device of the ship with that unique id; nullptr when either is missing.
DeviceData* TacticOf(const CoreList& army, std::int64_t shipId, std::int64_t deviceId, Core*& core) {
    // The ship is written to the out parameter before the device is looked up, so it can be set
    // while the result is null. Callers read it only once a device has come back, which also
    // proves the ship is there.
    core = Core::GetCoreFromUniqueId(army, shipId);
    return core != nullptr && core->Device() != nullptr ? core->Device()->GetTacticDeviceCore(deviceId) : nullptr;
}

// The emoji's name; any other id as its number, none for 0.
std::string EmojiText(std::int32_t id) {
    // There is no default case: an id that matches no emoji leaves the switch and reaches the
    // return below.
    switch (static_cast<EmojiID>(id)) {
    case EmojiID::Sad:
        return "Sad";
    case EmojiID::Angry:
        return "Angry";
    case EmojiID::Praise:
        return "Praise";
    case EmojiID::Happy:
        return "Happy";
    }
    return id == 0 ? std::string() : std::to_string(id);
}

} // namespace

// Tests only for a processer, so CallbackDamage can be reached while m_isGaming is false and must
// not rely on a running battle.
void GameProxy::onDamageCallback(const S2CSingleHitHp& msg) {
    VOR_HOOK(&GameProxy::onDamageCallback, this, msg);
    if (IProcesser* p = Processer()) {
        p->CallbackDamage(msg);
    }
}

void GameProxy::onReleaseSkillCallback(const S2CSingleUseSkill& msg) {
    VOR_HOOK(&GameProxy::onReleaseSkillCallback, this, msg);
    // Both conditions are needed: a processer can exist while m_isGaming is false, and then the
    // skill is dropped.
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        p->CallbackReleaseSkill(msg);
    }
}

void GameProxy::onBuffDamageCallback(const S2CSingleBuffDamage& msg) {
    VOR_HOOK(&GameProxy::onBuffDamageCallback, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        p->CallbackBuffDamage(msg);
    }
}

// Finds the ship by its index and drops the notice when the battle has no such ship.
void GameProxy::onUseShieldCallback(const S2CSingleUseShield& msg) {
    VOR_HOOK(&GameProxy::onUseShieldCallback, this, msg);
    IProcesser* p = Processer();
    if (p == nullptr || !m_isGaming) {
        return;
    }
    if (Core* core = Core::GetCoreFromIndex(LogicRequestAllArmyInGame(), msg.index)) {
        // The flag takes the processer's answer, not the server's result. The result only tells
        // the processer whether the release was granted, with 1 as success.
        core->Properties()->isShieldProtecting = p->CallbackReleaseShield(core, msg.result == 1);
    }
}

void GameProxy::onCancelShieldCallback(const S2CSingleCancelShield& msg) {
    VOR_HOOK(&GameProxy::onCancelShieldCallback, this, msg);
    IProcesser* p = Processer();
    if (p == nullptr || !m_isGaming) {
        return;
    }
    if (Core* core = Core::GetCoreFromIndex(LogicRequestAllArmyInGame(), msg.index)) {
        // Unlike the release handler, this one does not write isShieldProtecting; it just passes
        // on whether the server's result was 1.
        p->CallbackCancelReleaseShield(core, msg.result == 1);
    }
}

void GameProxy::onPingCallback(const S2CPing& msg) {
    VOR_HOOK(&GameProxy::onPingCallback, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        p->CallbackPing(msg.time);
    }
}

void GameProxy::onSpaceshipOrderCallback(const S2CSpaceshipOrder& msg) {
    VOR_HOOK(&GameProxy::onSpaceshipOrderCallback, this, msg);
    IProcesser* p = Processer();
    if (p == nullptr || !m_isGaming) {
        return;
    }
    // A ship the battle lacks goes on as null; the modes ignore it.
    p->CalllbackSwitchOrder(Core::GetCoreFromIndex(LogicRequestAllArmyInGame(), msg.index), msg.orderId);
}

void GameProxy::onPlayEmojiCallback(const S2CPlayEmoji& msg) {
    VOR_HOOK(&GameProxy::onPlayEmojiCallback, this, msg);
    // Only the battle flag is tested here, so the UI still shows the emoji when there is no
    // processer.
    if (!m_isGaming) {
        return;
    }
    Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_PLAY_EMOJI, EmojiText(msg.emojiId));
    if (IProcesser* p = Processer()) {
        p->CallbackPlayEmoji(msg.emojiId);
    }
}

void GameProxy::onReleaseDroneCallback(const S2CReleaseDrone& msg) {
    VOR_HOOK(&GameProxy::onReleaseDroneCallback, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        // Both indexes go on as received; neither ship nor drone is looked up here.
        p->CallbackReleaseDrone(msg.shipIndex, msg.droneIndex);
    }
}

void GameProxy::onCharacterTriggerCallback(const S2CNoticeCharacterTrigger& msg) {
    VOR_HOOK(&GameProxy::onCharacterTriggerCallback, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        p->CallbackTriggerCharacter(msg);
    }
}

void GameProxy::onNoticeBattleShipCallback(const S2CNoticeBattleShip& msg) {
    VOR_HOOK(&GameProxy::onNoticeBattleShipCallback, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        p->CallbackBattleShip(msg);
    }
}

void GameProxy::onNoticeBattleCreateBuffCallback(const S2CNoticeBuffCreate& msg) {
    VOR_HOOK(&GameProxy::onNoticeBattleCreateBuffCallback, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        p->NoticeBuffCreateCallback(msg);
    }
}

// Like onDamageCallback, this forwards without testing m_isGaming.
void GameProxy::onDamageShieldCallback(const S2CSingleHitHp& msg) {
    VOR_HOOK(&GameProxy::onDamageShieldCallback, this, msg);
    if (IProcesser* p = Processer()) {
        p->CallbackShieldDamage(msg);
    }
}

void GameProxy::onCollectFireCallback(const S2CNoticeCollectFire& msg) {
    VOR_HOOK(&GameProxy::onCollectFireCallback, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        p->CallbackCollectFire(msg.shipList, msg.targetIndex);
    }
}

// Rebuilds who triggered the buff, with which device and on whom, then passes the resolved units
// on together with the message. The device is essential, since its skill is what gets passed; a
// missing target or drone is tolerated and goes on as null.
void GameProxy::onSkillBuffTriggetCallback(const S2CNoticeSkillBuffTrigger& msg) {
    VOR_HOOK(&GameProxy::onSkillBuffTriggetCallback, this, msg);
    IProcesser* p = Processer();
    if (p == nullptr || !m_isGaming) {
        return;
    }
    const CoreList& ships = LogicRequestAllArmyInGame();
    Core* releaser = Core::GetCoreFromIndex(ships, msg.releaseShipIndex);
    UAVCore* releaseUav = nullptr;
    DeviceData* device = nullptr;
    const auto action = static_cast<BuffAction>(msg.buffAction);
    // A positive index means a drone released the buff, and its common devices are searched
    // whatever the action is. If that drone is missing, the device stays null; there is no
    // fallback to the ship's own devices.
    if (releaser != nullptr && msg.releaseUavIndex > 0) {
        releaseUav = DroneOf(releaser, msg.releaseUavIndex);
        device = releaseUav != nullptr ? releaseUav->GetCommonDeviceCore(msg.deviceId) : nullptr;
    } else if (releaser != nullptr && releaser->Device() != nullptr) {
        // For the ship itself the action picks the device list. An action other than Normal or
        // Tactic finds no device, so the notice is dropped below.
        if (action == BuffAction::Normal) {
            device = releaser->Device()->GetCommonDeviceCore(msg.deviceId);
        } else if (action == BuffAction::Tactic) {
            device = releaser->Device()->GetTacticDeviceCore(msg.deviceId);
        }
    }
    Core* target = Core::GetCoreFromIndex(ships, msg.targetShipIndex);
    // An index of zero or less means the ship itself is the target. If a named drone is missing,
    // the ship is still passed, with a null drone.
    UAVCore* targetUav = target != nullptr && msg.targetUavIndex > 0 ? DroneOf(target, msg.targetUavIndex) : nullptr;
    // A device can only be found through a releaser, so past this test the releaser is not null.
    // The target still may be.
    if (device == nullptr) {
        return;
    }
    float rate = msg.randomRate;
    // This has to come before the comparison with 1: NaN compares false, so it would skip the
    // scaling and reach the processer unchanged.
    if (!std::isfinite(rate)) {
        log::ErrorAt("GameProxy.onSkillBuffTriggetCallback", "non-finite rate, taken as 0");
        rate = 0.0f;
    } else if (rate > 1.0f) {
        // 250000 becomes 0.25, while 0.25 is left as it is. Exactly 1 is not scaled either and
        // stays a full rate.
        rate *= kSkillBuffUnscale; // millionths on the wire
    }
    // The message goes by address and belongs to the caller, so the pointer must not be kept
    // beyond this call.
    p->CallbackSkillBuff(&msg, releaser, releaseUav, device->Skill(), target, targetUav, rate, action);
}

void GameProxy::onNpcShipRetreatCallback(const S2CNoticeNpcShipRetreat& msg) {
    VOR_HOOK(&GameProxy::onNpcShipRetreatCallback, this, msg);
    IProcesser* p = Processer();
    if (p == nullptr || !m_isGaming) {
        return;
    }
    // A ship that is not found goes on as null, so CallbackShipRetreat has to accept null.
    p->CallbackShipRetreat(Core::GetCoreFromIndex(LogicRequestAllArmyInGame(), msg.shipIndex));
}

// Sets only the ship's heading; no position is changed. A processer must exist for the notice to
// count, though it is not called.
void GameProxy::onShipLocationCallback(const S2CNoticeShipLocation& msg) {
    VOR_HOOK(&GameProxy::onShipLocationCallback, this, msg);
    if (Processer() == nullptr || !m_isGaming || !msg.direction.has()) {
        return;
    }
    Core* core = Core::GetCoreFromIndex(LogicRequestAllArmyInGame(), msg.shipIndex);
    if (core == nullptr) {
        return;
    }
    const MDirection& d = *msg.direction;
    // The three rotation fields are read as the components of a forward vector, not as angles: (0,
    // 0, 1) faces along the z axis.
    const engine::Vector3 forward{d.rotationX, d.rotationY, d.rotationZ};
    // A NaN component would make the length test below false and so pass it, which is why it is
    // stopped here.
    if (!std::isfinite(forward.x) || !std::isfinite(forward.y) || !std::isfinite(forward.z)) {
        log::ErrorAt("GameProxy.onShipLocationCallback", "non-finite direction");
        return;
    }
    // Squared length is compared with squared epsilon, which saves the square root. A zero vector
    // ends here and the ship keeps its heading.
    if (forward.sqrMagnitude() < engine::Vector3::kEpsilon * engine::Vector3::kEpsilon) {
        return; // no direction to turn to
    }
    core->transform()->SetForward(forward);
}

void GameProxy::onPvpLoadingCallback(const S2CPvPNoticePrepare& msg) {
    VOR_HOOK(&GameProxy::onPvpLoadingCallback, this, msg);
    // Asks for a manager rather than a processer, since the begin request does not go through the
    // processer here.
    if (m_isGaming && HasManager()) {
        LogicRequestBeginGame();
    }
}

// Second step after the loading notice: that one requests the begin, this one the start.
void GameProxy::onPvpStartFightCallback(const S2CPvPNoticeStartFight& msg) {
    VOR_HOOK(&GameProxy::onPvpStartFightCallback, this, msg);
    if (m_isGaming) {
        LogicRequestStartGame();
    }
}

// Formations are ignored in a guild battle on auto fight; other battles, and a guild battle fought
// by hand, take them.
void GameProxy::onPvpFormationCallback(const S2CPvPNoticeFormation& msg) {
    VOR_HOOK(&GameProxy::onPvpFormationCallback, this, msg);
    if (IProcesser* p = Processer();
        p != nullptr && m_isGaming && !(getBattleState() == BattleState::GVG && IsAutoFight())) {
        p->CallbackPvpFormation(msg);
    }
}

void GameProxy::onPvpPathCallback(const S2CPvPNoticePath& msg) {
    VOR_HOOK(&GameProxy::onPvpPathCallback, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        p->CallbackPvpPath(msg);
    }
}

void GameProxy::onPvpReleaseSkillCallback(const S2CPvPNoticeReleaseSkill& msg) {
    VOR_HOOK(&GameProxy::onPvpReleaseSkillCallback, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        p->CallbackPvpReleaseSkill(msg);
    }
}

void GameProxy::onPvpReadyReleaseSkillCallback(const S2CPvPNoticeReadyReleaseSkill& msg) {
    VOR_HOOK(&GameProxy::onPvpReadyReleaseSkillCallback, this, msg);
    if (!m_isGaming) {
        return;
    }
    // Filled in by TacticOf and meaningful only inside the branch below.
    Core* core = nullptr;
    if (DeviceData* device = TacticOf(LogicRequestAllArmyInGame(), msg.shipId, msg.deviceId, core)) {
        // The hint goes out before the processer is told, and even when there is none. The second
        // flag is true here and false in the cancel handler, which otherwise takes the same path.
        NoticeHintSkill(false, true, core, device);
        if (IProcesser* p = Processer()) {
            p->CallbackReadyReleaseSkill(core, device);
        }
    }
}

// Mirror of the ready handler: the same ship and device lookup, then the hint with its second flag
// off, then the processer. An unknown ship or device makes it do nothing.
void GameProxy::onPvpCancelReleaseSkillCallback(const S2CPvPNoticeCancelReleaseSkill& msg) {
    VOR_HOOK(&GameProxy::onPvpCancelReleaseSkillCallback, this, msg);
    if (!m_isGaming) {
        return;
    }
    Core* core = nullptr;
    if (DeviceData* device = TacticOf(LogicRequestAllArmyInGame(), msg.shipId, msg.deviceId, core)) {
        NoticeHintSkill(false, false, core, device);
        if (IProcesser* p = Processer()) {
            p->CallbackCancelReleaseSkill(core, device);
        }
    }
}

void GameProxy::onPvpUpdateLocCallback(const S2CPvPNoticeUpdateLoc& msg) {
    VOR_HOOK(&GameProxy::onPvpUpdateLocCallback, this, msg);
    IProcesser* p = Processer();
    if (p == nullptr || !m_isGaming) {
        return;
    }
    float offset = msg.mesc;
    // Only the offset is replaced; the ship list in the same message still reaches the processer,
    // so one bad number does not cost the whole update.
    if (!std::isfinite(offset)) {
        log::ErrorAt("GameProxy.onPvpUpdateLocCallback", "non-finite mesc, taken as 0");
        offset = 0.0f;
    }
    p->CallbackSyncUpdateLoc(offset, LogicRequestAllArmyInGame(), msg.shipLocList);
}

void GameProxy::onPvpAttackCallback(const S2CNoticeAttack& msg) {
    VOR_HOOK(&GameProxy::onPvpAttackCallback, this, msg);
    // An empty list is stopped here, so CallbackMuzzleShoot gets at least one attacker from this
    // handler.
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming && !msg.attackers.empty()) {
        p->CallbackMuzzleShoot(msg);
    }
}

void GameProxy::onPvpForceExitCallback(const S2CNoticeQuitFight& msg) {
    VOR_HOOK(&GameProxy::onPvpForceExitCallback, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        p->CallbackForceExit(msg);
    }
}

void GameProxy::OnHitPackCallback(const S2CUnitHitPack& msg) {
    VOR_HOOK(&GameProxy::OnHitPackCallback, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        p->CallbackHitPack(msg);
    }
}

void GameProxy::OnBuffChangeCallback(const S2CBuffChange& msg) {
    VOR_HOOK(&GameProxy::OnBuffChangeCallback, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        p->CallbackBuffChange(msg);
    }
}

void GameProxy::OnUnitBubbling(const S2CUnitBubbling& msg) {
    VOR_HOOK(&GameProxy::OnUnitBubbling, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        p->CallbackUnitBobbling(msg);
    }
}

void GameProxy::OnFallingStoneCallback(const S2CFallingStoneDown& msg) {
    VOR_HOOK(&GameProxy::OnFallingStoneCallback, this, msg);
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming && !msg.index.empty()) {
        // Copies the indexes into a queue of its own in the order received. The test above
        // guarantees that it is not empty.
        p->CallbackObstaclesCreat(SkillIndexQueue(msg.index.begin(), msg.index.end()));
    }
}

void GameProxy::onDeviceFlushCallback(const S2CDeviceInfoFlush& msg) {
    VOR_HOOK(&GameProxy::onDeviceFlushCallback, this, msg);
    log::Error("onDeviceFlushCallback");
    if (IProcesser* p = Processer(); p != nullptr && m_isGaming) {
        p->CallbackDeviceFlush(msg);
    }
}

} // namespace vor
