#pragma once
// Records a battle as frames of 0.05 s of battle time, each holding server-form notices as
// (command, bytes). Notices the server sent are kept as received; local events are built into
// the very notice the server would have sent, so a playback goes through the ordinary
// dispatch. Main thread; the open frame is locked while a message goes in or the frame closes.
//
// A closed frame is kept in its wire form, appended to one byte stream that is exactly the
// serialised MReplayData of the frames so far: a long recording holds little more than its
// file size, and the open frame's entries are reused from frame to frame.

#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "battle/rules/CoreList.h"
#include "core/lifecycle/Singleton.h"
#include "messages/AllRecords.h"
#include "messages/CmdCode.h"
#include "platform/hook/Hook.h"

namespace vor {

class CNetRecvMsg;
class Core;
class FightData;
class IProcesser;

class ReplayRecorder : public Singleton<ReplayRecorder> {
public:
    static constexpr float FRAME_INTERVAL = 0.05f;
    // The aiPath of a ship in the status AI whose engine path has no point.
    static constexpr float NO_PATH = -100000.0f;

    ReplayRecorder() = default;

    void Record();
    // Closes at most one frame per call, on the battle clock's frame time.
    void Update();
    void Stop();

    bool IsRecording() const { return m_IsRecording; }
    std::int32_t CurrentFrameId() const { return m_CurrentFrameId; }
    float CurrentFrameTime() const { return m_CurentFrameTime; }
    const MReplayFrame& CurrentFrame() const { return m_CurrentFrameData; }
    std::int32_t FrameCount() const { return m_CurrentFrameId; }
    // The closed frames, decoded.
    MReplayData Data() const;
    // The heap bytes the recording holds: the closed frames' stream and the open frame.
    std::size_t HeldBytes() const;

    void OnDispatchMessage(std::int32_t cmdCode, std::span<const std::uint8_t> data);
    // Serialised also while idle (the bytes are then dropped), as the live path does.
    template <wire::GeneratedRecord T> void OnDispatchMessage(CmdCode cmdCode, const T& record) {
        VOR_HOOK(&ReplayRecorder::OnDispatchMessage<T>, this, cmdCode, record);
        m_scratch.clear();
        if (WireResult r = Serialize(m_scratch, record); !r) {
            EncodeError(cmdCode, r);
            return;
        }
        OnDispatchMessage(static_cast<std::int32_t>(cmdCode), m_scratch);
    }
    void OnDispatchMessage(const CNetRecvMsg& msg);

    // --- the recording operations ---
    void OnRecordBeginFight(IProcesser* processer);
    void OnRecordForceExit(std::int64_t playerId);
    void OnRecordCallbackHitPack(const S2CUnitHitPack& data);
    void OnRecordShipRetreat(Core* core);
    void OnRecordReleaseDrone(std::int32_t index, std::int32_t droneIndex);
    void OnRecordCallbackMuzzleShoot(const S2CNoticeAttack& data);
    void OnRecordCallbackReleaseSkill(const S2CSingleUseSkill& data);
    void OnRecordCallbackPvpReleaseSkill(const S2CPvPNoticeReleaseSkill& data);
    void OnRecordReadyReleaseSkill(std::int64_t shipId, std::int64_t deviceId);
    void OnRecordCancelReleaseSkill(std::int64_t shipId, std::int64_t deviceId);
    void OnRecordDeviceFlush(const S2CDeviceInfoFlush& data);
    void OnRecordReleaseShield(Core* core, bool result);
    void OnRecordCancelReleaseShield(Core* core, bool result);
    void OnRecordSkillBuffCallback(const S2CNoticeSkillBuffTrigger& data);
    void OnRecordBuffChangeCallback(const S2CBuffChange& data);
    void OnRecordCallbackDamage(const S2CSingleHitHp& data);
    void OnRecordHitDamage(std::int32_t index, Core* core, std::int32_t unitType, std::int32_t damage,
                           std::int32_t partType, Core* srcCore, std::int32_t shieldHp, std::int32_t shipHp);
    void OnRecordHitShieldDamage(std::int32_t index, Core* core, std::int32_t unitType, std::int32_t damage,
                                 std::int32_t partType, std::int32_t shieldHp);
    void OnRecordCallbackShieldDamage(const S2CSingleHitHp& data);
    void OnRecordCallbackBuffDamage(const S2CSingleBuffDamage& data);
    void OnRecordSyncPath(IProcesser* processer, FightData* fightData, Core* core);
    void OnRecordFrameSyncState(IProcesser* processer, FightData* fightData, std::int32_t time);
    void OnRecordBattleShipCallback(const S2CNoticeBattleShip& data);
    void OnRecordTriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                               const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts);
    void OnRecordTriggerCharacter(const S2CNoticeCharacterTrigger& data);
    void OnRecordSwitchOrder(Core* core, std::int32_t orderId);
    void OnRecordCollectFire(const std::vector<Core*>& list, Core* target);

private:
    static void EncodeError(CmdCode cmdCode, const WireResult& r);
    void FillPath(MShipPath& path, Core* core);
    // Appends the open frame to the closed stream; false (with an error line) when it does
    // not encode.
    bool CloseFrame();

    bool m_IsRecording = false;
    float m_FrameInterval = FRAME_INTERVAL;
    std::int32_t m_CurrentFrameId = 0;
    float m_CurentFrameTime = 0.0f;
    MReplayFrame m_CurrentFrameData;
    std::vector<std::uint8_t> m_ReplayData; // the closed frames: a serialised MReplayData
    std::mutex m_frameLock;                 // no message goes into a frame while it closes
    std::vector<std::uint8_t> m_scratch;
    std::vector<std::uint8_t> m_frameBytes;
    // Records reused from one notice to the next.
    S2CPvPNoticePath m_path;
    S2CPvPNoticeUpdateLoc m_locs;
    S2CSingleHitHp m_hit;
};

} // namespace vor
