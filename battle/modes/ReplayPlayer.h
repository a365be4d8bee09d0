#pragma once
// Plays a recorded battle back: one frame per 0.05 s of battle time, each message handed to
// the network manager's handler of received messages as if the server had just sent it. A
// replay file may be shared or crafted, so only the battle notices the recorder writes are
// dispatched; nothing from a replay reaches the connection state or the scripts. The
// recorded position notices are applied here (the decorator routes them to
// OnCallbackSyncUpdateLoc). Main thread; messages go out synchronously from Update.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "battle/rules/CoreList.h"
#include "core/lifecycle/Singleton.h"
#include "messages/AllRecords.h"
#include "net/CNetRecvMsg.h"
#include "net/NetworkManager.h"
#include "platform/engine/core/Object.h"

namespace vor {

class FightData;
class IProcesser;

class ReplayPlayer : public Singleton<ReplayPlayer> {
public:
    static constexpr float FRAME_INTERVAL = 0.05f;
    static constexpr float CATCH_UP_FACTOR = 0.38f;
    static constexpr int DEFAULT_FRAME_RATE = 60; // when the engine's target is unset

    ReplayPlayer();

    // The builder's entry: stores the recording and rewinds to frame 0; a playback under way
    // goes on with the new recording.
    static void Setup(const MReplayData& data);
    // The recording set up last, if any.
    static const std::optional<MReplayData>& Record() { return Instance().m_ReplayData; }
    static void Clear();
    // Whether a recorded command may be dispatched.
    static bool IsAllowedCommand(std::int32_t cmd);
    static std::span<const std::int32_t> AllowedCommands();

    void Play();
    void Update();
    void Stop();
    void OnCallbackSyncUpdateLoc(IProcesser* processer, FightData* fightData, float deltaTime, const CoreList& list,
                                 const std::vector<MShipLoc>& loc);

    bool IsPlaying() const { return m_IsPlaying; }
    std::int32_t CurrentFrameId() const { return m_CurrentFrameId; }
    float CurrentFrameTime() const { return m_CurentFrameTime; }
    const std::string& ReplaySavePath() const { return m_ReplaySavePath; }

private:
    void PlayFrame();
    void Dispatch(const MCommadData& cmd);

    std::string m_ReplaySavePath;
    std::optional<MReplayData> m_ReplayData;
    bool m_IsPlaying = false;
    float m_FrameInterval = FRAME_INTERVAL;
    std::int32_t m_CurrentFrameId = 0;
    float m_CurentFrameTime = 0.0f;
    engine::Ref<LuaFramework::NetworkManager> network;
    bool m_reportedFrameId = false; // one line per playback for frames out of place
    std::uint32_t m_generation = 0; // changes whenever the recording is replaced or dropped
    CNetRecvMsg m_msg;              // reused for every dispatched message
};

} // namespace vor
