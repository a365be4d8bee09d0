/*
 * Builds a recording of the battle as a stream of timed frames. The OnRecord operations turn
 * battle events into server notices, and OnDispatchMessage appends their bytes to the open frame,
 * m_CurrentFrameData. Update closes that frame at each interval by serializing it onto
 * m_ReplayData; Stop closes the last one, decodes the whole stream and hands it to
 * LuaFighterCreator. Record must run first, because notices that arrive outside a recording are
 * dropped. The open frame and the stream are changed under m_frameLock.
 */
#include "battle/modes/ReplayRecorder.h"

#include <algorithm>
#include <optional>

#include "battle/modes/IProcesser.h"
#include "battle/modes/ModeRecords.h"
#include "battle/rules/CharacterData.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightTime.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/AIController.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "battle/units/ships/ShipStatus.h"
#include "net/CNetRecvMsg.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

// A unit that is still in the scene.
bool Exists(const BaseCore* unit) {
    // An object that is present but inactive counts as gone too.
    return unit != nullptr && unit->GoObject() != nullptr && unit->GoObject()->activeInHierarchy();
}

MLocation Point(engine::Vector3 p) {
    return modes::Location(p);
}

} // namespace

void ReplayRecorder::Record() {
    VOR_HOOK(&ReplayRecorder::Record, this);
    log::Info("开始录制");
    std::lock_guard lock(m_frameLock);
    m_IsRecording = true;
    m_CurrentFrameId = 0;
    // Anything left of an earlier recording is discarded here; the stream starts empty, with frame
    // 0 open.
    m_ReplayData.clear();
    m_CurentFrameTime = 0.0f;
    MReplayFrame::VorReset(m_CurrentFrameData);
    m_CurrentFrameData.frameId = 0;
}

// Serializes the open frame and appends it to the stream as one more element of an encoded
// MReplayData. Nothing is appended until the frame has encoded, so a failure loses that frame and
// leaves the stream decodable. The caller holds m_frameLock and resets the open frame itself.
bool ReplayRecorder::CloseFrame() {
    VOR_HOOK(&ReplayRecorder::CloseFrame, this);
    m_frameBytes.clear();
    if (WireResult r = Serialize(m_frameBytes, m_CurrentFrameData); !r) {
        log::ErrorAt("ReplayRecorder.Update",
                     "frame " + std::to_string(m_CurrentFrameId) + " not recorded: " + r.Message());
        return false;
    }
    // One more element of MReplayData.frames (field 1, length-delimited), grown by half so
    // that the stream's spare capacity stays small.
    const std::size_t need = m_ReplayData.size() + m_frameBytes.size() + 11;
    // The 11 extra bytes cover the tag and the longest varint, 1 + 10. A full stream of 100000
    // bytes that needs 100200 is given 154096, so the many small frames cause few reallocations.
    if (need > m_ReplayData.capacity()) {
        m_ReplayData.reserve(std::max(need, m_ReplayData.capacity() + m_ReplayData.capacity() / 2 + 4096));
    }
    m_ReplayData.push_back(0x0A);
    // The length as a varint, low seven bits first, with the top bit set while more bytes follow:
    // 300 becomes 0xAC 0x02, and 100 is the single byte 0x64.
    for (std::uint64_t n = m_frameBytes.size();; n >>= 7) {
        if (n < 0x80) {
            m_ReplayData.push_back(static_cast<std::uint8_t>(n));
            break;
        }
        m_ReplayData.push_back(static_cast<std::uint8_t>((n & 0x7F) | 0x80));
    }
    m_ReplayData.insert(m_ReplayData.end(), m_frameBytes.begin(), m_frameBytes.end());
    return true;
}

void ReplayRecorder::Update() {
    VOR_HOOK(&ReplayRecorder::Update, this);
    if (!m_IsRecording) {
        return;
    }
    m_CurentFrameTime += FightTime::deltaTime();
    if (!(m_CurentFrameTime > m_FrameInterval)) {
        return;
    }
    // Only one interval is taken off per update, so after a long step the following updates close
    // one frame each until the clock has caught up.
    m_CurentFrameTime -= m_FrameInterval;
    std::lock_guard lock(m_frameLock);
    CloseFrame();
    // The id advances even when the frame did not encode. The stream then has a gap in its ids,
    // which the player reports once while it goes on playing by position.
    ++m_CurrentFrameId;
    MReplayFrame::VorReset(m_CurrentFrameData); // the entries and their bytes are reused
    m_CurrentFrameData.frameId = m_CurrentFrameId;
}

// Decodes the closed frames into a separate value; the open frame is not part of it. A stream that
// does not decode gives an empty recording.
MReplayData ReplayRecorder::Data() const {
    VOR_HOOK(&ReplayRecorder::Data, this);
    WireResult r;
    std::optional<MReplayData> data = Deserialize<MReplayData>(m_ReplayData, &r);
    if (!data) {
        log::ErrorAt("ReplayRecorder.Data", "the recording does not decode: " + r.Message());
        return MReplayData{};
    }
    return std::move(*data);
}

// Counts reserved capacity rather than used size, because the buffers keep their memory from frame
// to frame: the stream, the open frame's entry list and the payload of each entry in it.
std::size_t ReplayRecorder::HeldBytes() const {
    VOR_HOOK(&ReplayRecorder::HeldBytes, this);
    std::size_t held = m_ReplayData.capacity() + m_CurrentFrameData.cmdDatas.capacity() * sizeof(MCommadData);
    for (const MCommadData& c : m_CurrentFrameData.cmdDatas) {
        held += c.data.value().capacity();
    }
    return held;
}

void ReplayRecorder::Stop() {
    VOR_HOOK(&ReplayRecorder::Stop, this);
    log::Warning("停止录制");
    // A Stop without a running recording saves nothing but still clears the state.
    if (m_IsRecording) {
        {
            std::lock_guard lock(m_frameLock);
            // The last hits and explosions usually fall in the open frame: kept when it holds any.
            if (!m_CurrentFrameData.cmdDatas.empty() && CloseFrame()) {
                ++m_CurrentFrameId;
            }
        }
        const MReplayData data = Data();
        // The pointer refers to a local, so it is valid only during this call.
        LuaFighterCreator::Instance().SaveReplayData(&data);
    }
    std::lock_guard lock(m_frameLock);
    m_IsRecording = false;
    m_CurrentFrameId = 0;
    m_CurentFrameTime = 0.0f;
    MReplayFrame::VorReset(m_CurrentFrameData);
    m_ReplayData = {};
}

// Appends one encoded notice to the open frame. Entries keep their order of arrival, and the
// player dispatches them in that order, so operations that write several notices depend on the
// order of their calls.
void ReplayRecorder::OnDispatchMessage(std::int32_t cmdCode, std::span<const std::uint8_t> data) {
    VOR_HOOK_AS(void(ReplayRecorder::*)(std::int32_t, std::span<const std::uint8_t>),
                &ReplayRecorder::OnDispatchMessage, this, cmdCode, data);
    if (!m_IsRecording) {
        return;
    }
    std::lock_guard lock(m_frameLock);
    MCommadData& cmd = modes::Fresh(m_CurrentFrameData.cmdDatas);
    cmd.cmd = cmdCode;
    // The payload goes into the entry's own buffer, so the caller's span need only last for this
    // call.
    cmd.data.assign(data.data(), data.size());
}

void ReplayRecorder::OnDispatchMessage(const CNetRecvMsg& msg) {
    VOR_HOOK_AS(void(ReplayRecorder::*)(const CNetRecvMsg&), &ReplayRecorder::OnDispatchMessage, this, msg);
    if (!m_IsRecording || !msg.msgData) {
        return;
    }
    // The lock is left to the overload called here; taking it in both would lock it twice on one
    // thread.
    OnDispatchMessage(msg.msgID, msg.msgData->stream().Content());
}

// Only logs and changes no state, so a notice that fails to encode does not end the recording.
void ReplayRecorder::EncodeError(CmdCode cmdCode, const WireResult& r) {
    VOR_HOOK_AS(void (*)(CmdCode, const WireResult&), &ReplayRecorder::EncodeError, cmdCode, r);
    log::ErrorAt("ReplayRecorder.OnDispatchMessage",
                 "notice " + std::to_string(static_cast<std::int32_t>(cmdCode)) + " not recorded: " + r.Message());
}

// --- the recording operations ---

void ReplayRecorder::OnRecordBeginFight(IProcesser* processer) {
    // Writes the opening state as notices, so that a playback begins from the same layout: for
    // each living player ship its formation, two orders and, if it has somewhere to go, its path.
    // The start notice comes last, after all ships have been described.
    VOR_HOOK(&ReplayRecorder::OnRecordBeginFight, this, processer);
    if (processer == nullptr) {
        return;
    }
    for (const engine::Ref<Core>& ref : processer->GetPlayerArmy()) {
        Core* core = ref.get();
        if (core == nullptr || core->IsDead()) {
            continue;
        }
        S2CPvPNoticeFormation formation;
        // The formation notice names the ship by its unique id, the order notices by its index. A
        // ship without data is written with id 0.
        formation.shipId = core->Data() != nullptr ? core->Data()->uniqueId : 0;
        formation.direction = modes::Direction(core->transform()->forward());
        formation.loc = modes::Location(core->transform());
        OnDispatchMessage(CmdCode::PVP_NOTICE_FORMATION, formation);

        S2CSpaceshipOrder order;
        order.index = core->Index();
        const AIController* ai = core->AI();
        // Two orders are written per ship: first the controller's type, then 2000 if it has
        // self-discipline or 2001 if not. A ship without a controller gets 0 and 2001.
        order.orderId = ai != nullptr ? static_cast<std::int32_t>(ai->Type()) : 0;
        OnDispatchMessage(CmdCode::SINGLE_SPACESHIP_ORDER, order);
        order.orderId = ai != nullptr && ai->SelfDiscipline() ? 2000 : 2001;
        OnDispatchMessage(CmdCode::SINGLE_SPACESHIP_ORDER, order);

        EngineController* engine = core->Engine();
        if (core->GetTarget() != nullptr || (engine != nullptr && engine->Path().HasPoint())) {
            // m_path is shared by all path notices; emplace starts it afresh, so no target or
            // point of the previous ship is carried over.
            FillPath(m_path.path.emplace(), core);
            OnDispatchMessage(CmdCode::PVP_NOTICE_PATH, m_path);
        }
    }
    OnDispatchMessage(CmdCode::PVP_NOTICE_STARTFIGHT, S2CPvPNoticeStartFight{});
}

void ReplayRecorder::OnRecordForceExit(std::int64_t playerId) {
    VOR_HOOK(&ReplayRecorder::OnRecordForceExit, this, playerId);
    S2CNoticeQuitFight msg;
    msg.playerId = playerId;
    OnDispatchMessage(CmdCode::PVP_NOTICE_FORCE_QUIT, msg);
}

// The notice arrives complete, so it is recorded as it stands. The other operations that take a
// finished S2C message work the same way.
void ReplayRecorder::OnRecordCallbackHitPack(const S2CUnitHitPack& data) {
    VOR_HOOK(&ReplayRecorder::OnRecordCallbackHitPack, this, data);
    OnDispatchMessage(CmdCode::SINGLE_UNIT_HIT_PACK, data);
}

void ReplayRecorder::OnRecordShipRetreat(Core* core) {
    VOR_HOOK(&ReplayRecorder::OnRecordShipRetreat, this, core);
    if (!Exists(core)) {
        return;
    }
    S2CNoticeNpcShipRetreat msg;
    msg.shipIndex = core->Index();
    OnDispatchMessage(CmdCode::SINGLE_NPC_SHIP_RETREAT, msg);
}

void ReplayRecorder::OnRecordReleaseDrone(std::int32_t index, std::int32_t droneIndex) {
    VOR_HOOK(&ReplayRecorder::OnRecordReleaseDrone, this, index, droneIndex);
    S2CReleaseDrone msg;
    msg.shipIndex = index;
    msg.droneIndex = droneIndex;
    OnDispatchMessage(CmdCode::SINGLE_RELEASE_DRONE, msg);
}

void ReplayRecorder::OnRecordCallbackMuzzleShoot(const S2CNoticeAttack& data) {
    VOR_HOOK(&ReplayRecorder::OnRecordCallbackMuzzleShoot, this, data);
    OnDispatchMessage(CmdCode::PVP_NOTICE_ATTACK, data);
}

void ReplayRecorder::OnRecordCallbackReleaseSkill(const S2CSingleUseSkill& data) {
    VOR_HOOK(&ReplayRecorder::OnRecordCallbackReleaseSkill, this, data);
    OnDispatchMessage(CmdCode::SINGLE_USE_SKILL, data);
}

void ReplayRecorder::OnRecordCallbackPvpReleaseSkill(const S2CPvPNoticeReleaseSkill& data) {
    VOR_HOOK(&ReplayRecorder::OnRecordCallbackPvpReleaseSkill, this, data);
    OnDispatchMessage(CmdCode::PVP_NOTICE_RELEASESKILL, data);
}

void ReplayRecorder::OnRecordReadyReleaseSkill(std::int64_t shipId, std::int64_t deviceId) {
    VOR_HOOK(&ReplayRecorder::OnRecordReadyReleaseSkill, this, shipId, deviceId);
    S2CPvPNoticeReadyReleaseSkill msg;
    msg.shipId = shipId;
    msg.deviceId = deviceId;
    OnDispatchMessage(CmdCode::PVP_NOTICE_READY_RELEASESKILL, msg);
}

void ReplayRecorder::OnRecordCancelReleaseSkill(std::int64_t shipId, std::int64_t deviceId) {
    VOR_HOOK(&ReplayRecorder::OnRecordCancelReleaseSkill, this, shipId, deviceId);
    S2CPvPNoticeCancelReleaseSkill msg;
    msg.shipId = shipId;
    msg.deviceId = deviceId;
    OnDispatchMessage(CmdCode::PVP_NOTICE_CANCEL_RELEASESKILL, msg);
}

void ReplayRecorder::OnRecordDeviceFlush(const S2CDeviceInfoFlush& data) {
    VOR_HOOK(&ReplayRecorder::OnRecordDeviceFlush, this, data);
    OnDispatchMessage(CmdCode::PVP_DEVICE_FLUSH, data);
}

// A false result is recorded too, as 0, instead of being dropped. OnRecordCancelReleaseShield does
// the same.
void ReplayRecorder::OnRecordReleaseShield(Core* core, bool result) {
    VOR_HOOK(&ReplayRecorder::OnRecordReleaseShield, this, core, result);
    if (core == nullptr) {
        return;
    }
    S2CSingleUseShield msg;
    msg.index = core->Index();
    msg.result = result ? 1 : 0;
    OnDispatchMessage(CmdCode::SINGLE_USE_SHIELD, msg);
}

void ReplayRecorder::OnRecordCancelReleaseShield(Core* core, bool result) {
    VOR_HOOK(&ReplayRecorder::OnRecordCancelReleaseShield, this, core, result);
    if (core == nullptr) {
        return;
    }
    S2CSingleCancelShield msg;
    msg.index = core->Index();
    msg.result = result ? 1 : 0;
    OnDispatchMessage(CmdCode::SINGLE_CANCEL_SHIELD, msg);
}

void ReplayRecorder::OnRecordSkillBuffCallback(const S2CNoticeSkillBuffTrigger& data) {
    VOR_HOOK(&ReplayRecorder::OnRecordSkillBuffCallback, this, data);
    OnDispatchMessage(CmdCode::SINGLE_SKILLBUFF_TRIGGER, data);
}

void ReplayRecorder::OnRecordBuffChangeCallback(const S2CBuffChange& data) {
    VOR_HOOK(&ReplayRecorder::OnRecordBuffChangeCallback, this, data);
    OnDispatchMessage(CmdCode::PVP_BUFF_CHANGE, data);
}

void ReplayRecorder::OnRecordCallbackDamage(const S2CSingleHitHp& data) {
    VOR_HOOK(&ReplayRecorder::OnRecordCallbackDamage, this, data);
    OnDispatchMessage(CmdCode::SINGLE_HIT, data);
}

void ReplayRecorder::OnRecordHitDamage(std::int32_t index, Core* core, std::int32_t unitType, std::int32_t damage,
                                       std::int32_t partType, Core* srcCore, std::int32_t shieldHp,
                                       std::int32_t shipHp) {
    VOR_HOOK(&ReplayRecorder::OnRecordHitDamage, this, index, core, unitType, damage, partType, srcCore, shieldHp,
             shipHp);
    S2CSingleHitHp::VorReset(m_hit);
    m_hit.index = index;
    m_hit.partType = partType;
    m_hit.unitType = unitType;
    // A hit without a source ship is written with source index 0.
    m_hit.srcIndex = srcCore != nullptr ? srcCore->Index() : 0;
    m_hit.shipHp = shipHp;
    m_hit.shieldHp = shieldHp;
    m_hit.damage = damage;
    OnDispatchMessage(CmdCode::SINGLE_HIT, m_hit);
}

void ReplayRecorder::OnRecordHitShieldDamage(std::int32_t index, Core* core, std::int32_t unitType, std::int32_t damage,
                                             std::int32_t partType, std::int32_t shieldHp) {
    VOR_HOOK(&ReplayRecorder::OnRecordHitShieldDamage, this, index, core, unitType, damage, partType, shieldHp);
    // m_hit is shared with OnRecordHitDamage. Without the reset a shield hit, which sets neither
    // shipHp nor srcIndex, would carry those of the hit recorded before it.
    S2CSingleHitHp::VorReset(m_hit);
    m_hit.index = index;
    m_hit.partType = partType;
    m_hit.unitType = unitType;
    m_hit.shieldHp = shieldHp;
    m_hit.damage = damage;
    OnDispatchMessage(CmdCode::SINGLE_NOTICE_SHIELD_HIT, m_hit);
}

void ReplayRecorder::OnRecordCallbackShieldDamage(const S2CSingleHitHp& data) {
    VOR_HOOK(&ReplayRecorder::OnRecordCallbackShieldDamage, this, data);
    OnDispatchMessage(CmdCode::SINGLE_NOTICE_SHIELD_HIT, data);
}

void ReplayRecorder::OnRecordCallbackBuffDamage(const S2CSingleBuffDamage& data) {
    VOR_HOOK(&ReplayRecorder::OnRecordCallbackBuffDamage, this, data);
    OnDispatchMessage(CmdCode::SINGLE_BUFF_DAMAGE, data);
}

// Describes where a ship is heading. The ship's own target is written first, and the target of the
// engine's path replaces it if that unit is still in the scene, so the engine's wins when both
// exist. The path points follow in order. Expects a core that is not null and an empty path, since
// points are appended.
void ReplayRecorder::FillPath(MShipPath& path, Core* core) {
    VOR_HOOK(&ReplayRecorder::FillPath, this, path, core);
    path.shipIndex = core->Index();
    if (ShipCore* target = core->GetTarget()) {
        path.tarShipIndex = target->Index();
    }
    EngineController* engine = core->Engine();
    if (engine == nullptr) {
        return;
    }
    const EnginePath& enginePath = engine->Path();
    if (Exists(enginePath.Target())) {
        path.tarShipIndex = enginePath.Target()->Index();
    }
    for (const engine::Vector3& p : enginePath.Points()) {
        modes::Fresh(path.paths) = Point(p);
    }
}

void ReplayRecorder::OnRecordSyncPath(IProcesser* processer, FightData* fightData, Core* core) {
    VOR_HOOK(&ReplayRecorder::OnRecordSyncPath, this, processer, fightData, core);
    if (core == nullptr) {
        return;
    }
    FillPath(m_path.path.emplace(), core);
    OnDispatchMessage(CmdCode::PVP_NOTICE_PATH, m_path);
}

// Puts a snapshot of the living ships into one position notice, which the player applies in
// OnCallbackSyncUpdateLoc. A field added here has no effect in a playback until it is read there.
void ReplayRecorder::OnRecordFrameSyncState(IProcesser* processer, FightData* fightData, std::int32_t time) {
    VOR_HOOK(&ReplayRecorder::OnRecordFrameSyncState, this, processer, fightData, time);
    if (processer == nullptr || !m_IsRecording) {
        return; // nothing to keep: skip building the list
    }
    // The list is reused between snapshots; the reset keeps ships that have died since the last
    // one out of it.
    S2CPvPNoticeUpdateLoc::VorReset(m_locs);
    for (const engine::Ref<Core>& ref : processer->GetAllArmy()) {
        Core* core = ref.get();
        if (core == nullptr || core->IsDead()) {
            continue;
        }
        MShipLoc& loc = modes::Fresh(m_locs.shipLocList);
        loc.shipIndex = core->Index();
        loc.loc = modes::Location(core->transform());
        if (const Properties* props = core->Properties()) {
            loc.meetType = static_cast<std::int32_t>(props->meetType);
            loc.combatPreferences = static_cast<std::int32_t>(props->combatPreferences);
        }
        if (ShipCore* foe = core->GetAiFoeTarget()) {
            loc.aiFoeIndex = foe->Index();
        }
        if (ShipCore* protect = core->GetProtectTarget()) {
            loc.aiProtectIndex = protect->Index();
        }
        if (EngineController* engine = core->Engine()) {
            loc.speed = engine->currSpeed();
            loc.direction = modes::Direction(engine->desiredDir());
            // aiPath is written only in the AI state; its absence makes the player leave the
            // ship's path alone. An empty path is written as NO_PATH on both axes, which makes the
            // player clear it. Otherwise only the last point is kept, so a path of three points
            // plays back as a straight course to the third.
            if (core->IsInState(ShipStatus::AI)) {
                const std::vector<engine::Vector3>& points = engine->Path().Points();
                MLocation& last = loc.aiPath.emplace();
                if (points.empty()) {
                    last.x = NO_PATH;
                    last.z = NO_PATH;
                } else {
                    last = Point(points.back());
                }
            }
        }
    }
    m_locs.mesc = fightData != nullptr ? fightData->playingCache : 0.0f;
    OnDispatchMessage(CmdCode::PVP_NOTICE_UPDATELOC, m_locs);
}

void ReplayRecorder::OnRecordBattleShipCallback(const S2CNoticeBattleShip& data) {
    VOR_HOOK(&ReplayRecorder::OnRecordBattleShipCallback, this, data);
    OnDispatchMessage(CmdCode::SINGLE_NOTICE_BATTLESHIP, data);
}

void ReplayRecorder::OnRecordTriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                                           const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts) {
    VOR_HOOK(&ReplayRecorder::OnRecordTriggerTalent, this, triggerIndex, actionIndex, core, targets, parts);
    if (core == nullptr) {
        return;
    }
    S2CTriggerTalent msg;
    msg.index = core->Index();
    const SpaceshipData* data = core->Data();
    // The talent is reached through the ship's captain. If a link is missing, the talent fields
    // keep their defaults and the notice is still recorded.
    if (data != nullptr && data->captain && data->captain->talent) {
        msg.talentId = data->captain->talent->talentId;
        msg.talentLevel = data->captain->talent->level;
    }
    msg.actionIndex = actionIndex;
    msg.triggerIndex = triggerIndex;
    msg.result = 1;
    // parts runs parallel to targets. When the sizes differ there is no telling which part belongs
    // to which target, so with 3 targets and 2 parts all three get part 0.
    const bool withParts = parts.size() == targets.size();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (!Exists(targets[i])) {
            continue;
        }
        MTalentTarget& target = msg.targets.emplace_back();
        target.tarIndex = targets[i]->Index();
        // Indexed by the position in targets, not in msg.targets, so a skipped target does not
        // shift the parts of those after it.
        target.partType = withParts ? parts[i] : 0;
    }
    OnDispatchMessage(CmdCode::SINGLE_TRIGGER_TALENT, msg);
}

void ReplayRecorder::OnRecordTriggerCharacter(const S2CNoticeCharacterTrigger& data) {
    VOR_HOOK(&ReplayRecorder::OnRecordTriggerCharacter, this, data);
    OnDispatchMessage(CmdCode::SINGLE_TRIGGER_CHARACTER, data);
}

void ReplayRecorder::OnRecordSwitchOrder(Core* core, std::int32_t orderId) {
    VOR_HOOK(&ReplayRecorder::OnRecordSwitchOrder, this, core, orderId);
    if (!Exists(core)) {
        return;
    }
    S2CSpaceshipOrder order;
    order.index = core->Index();
    order.orderId = orderId;
    OnDispatchMessage(CmdCode::SINGLE_SPACESHIP_ORDER, order);
    // Orders 0 to 3 also record the ship's facing at this moment, after the order itself. Other
    // values, such as the 2000 and 2001 written at the start, record the order alone.
    if (orderId >= 0 && orderId <= 3) {
        S2CNoticeShipLocation facing;
        facing.shipIndex = core->Index();
        facing.direction = modes::Direction(core->transform()->forward());
        OnDispatchMessage(CmdCode::SINGLE_SHIP_LOCATION, facing);
    }
}

void ReplayRecorder::OnRecordCollectFire(const std::vector<Core*>& list, Core* target) {
    VOR_HOOK(&ReplayRecorder::OnRecordCollectFire, this, list, target);
    S2CNoticeCollectFire msg;
    for (Core* core : list) {
        // Ships that died or left the scene are left out, but the notice is recorded even if the
        // list ends up empty.
        if (Exists(core) && !core->IsDead()) {
            msg.shipList.push_back(core->Index());
        }
    }
    msg.targetIndex = target != nullptr ? target->Index() : 0;
    OnDispatchMessage(CmdCode::SINGLE_COLLECT_FIRE, msg);
}

} // namespace vor
