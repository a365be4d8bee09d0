/*
 * Feeds recorded frames back through the network manager's message handler at a fixed pace. Setup
 * stores a recording, Play starts it, and Update adds up battle time and lets PlayFrame dispatch a
 * frame when the interval has passed. While m_IsPlaying is true m_ReplayData holds a recording,
 * and PlayFrame relies on that. Handlers run inside the dispatch and may call back into this
 * class, so each change of recording raises m_generation.
 */
#include "battle/modes/ReplayPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "battle/rules/FightData.h"
#include "battle/rules/FightTime.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/SyncController.h"
#include "core/framework/Facade.h"
#include "platform/engine/core/Application.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

// The battle notices the recorder writes, sorted; every one has a row in the router's
// handler map, so a replay never reaches the connection state or the scripts.
constexpr std::array<std::int32_t, 27> kAllowed{60004, 60006, 60008, 60010, 60011, 60013, 60018, 60019, 60024,
                                                60025, 60028, 60030, 60031, 60032, 60033, 60034, 60605, 60609,
                                                60611, 60613, 60615, 60617, 60619, 60621, 60626, 60638, 60641};
// IsAllowedCommand does a binary search, which needs ascending order, so a number added in the
// wrong place fails the build. Too few numbers fail as well, since the array would then end in
// zeros.
static_assert(std::is_sorted(kAllowed.begin(), kAllowed.end()));

// Must equal what the recorder writes on both axes for an empty path, because the test below is an
// exact comparison.
constexpr float kNoPath = -100000.0f;

bool Finite(float v) {
    return std::isfinite(v);
}

Core* FindByIndex(const CoreList& list, std::int32_t index) {
    for (const engine::Ref<Core>& ref : list) {
        Core* core = ref.get();
        if (core != nullptr && core->Data() != nullptr && core->Data()->index == index) {
            return core;
        }
    }
    return nullptr;
}

} // namespace

ReplayPlayer::ReplayPlayer() : m_ReplaySavePath(engine::Application::dataPath() + "/../FightReplay.data") {}

void ReplayPlayer::Setup(const MReplayData& data) {
    VOR_HOOK(&ReplayPlayer::Setup, data);
    ReplayPlayer& self = Instance();
    self.m_ReplayData = data;
    self.m_CurrentFrameId = 0;
    self.m_reportedFrameId = false;
    ++self.m_generation;
}

void ReplayPlayer::Clear() {
    VOR_HOOK(&ReplayPlayer::Clear);
    ReplayPlayer& self = Instance();
    self.m_ReplayData.reset();
    ++self.m_generation;
    self.m_IsPlaying = false;
    self.m_CurrentFrameId = 0;
    self.m_CurentFrameTime = 0.0f;
}

bool ReplayPlayer::IsAllowedCommand(std::int32_t cmd) {
    VOR_HOOK(&ReplayPlayer::IsAllowedCommand, cmd);
    return std::binary_search(kAllowed.begin(), kAllowed.end(), cmd);
}

std::span<const std::int32_t> ReplayPlayer::AllowedCommands() {
    return kAllowed;
}

void ReplayPlayer::Play() {
    VOR_HOOK(&ReplayPlayer::Play, this);
    network = Facade().GetManager<LuaFramework::NetworkManager>("NetworkManager");
    if (!network) {
        log::ErrorAt("ReplayPlayer.Play", "no NetworkManager: the replay does not start");
        return;
    }
    // Stop drops the recording, so each playback needs its own Setup first; without one Play
    // returns quietly.
    if (!m_ReplayData) {
        return;
    }
    m_IsPlaying = true;
    m_reportedFrameId = false;
}

void ReplayPlayer::Update() {
    VOR_HOOK(&ReplayPlayer::Update, this);
    if (!m_IsPlaying) {
        return;
    }
    m_CurentFrameTime += FightTime::deltaTime();
    if (!(m_CurentFrameTime > m_FrameInterval)) {
        return;
    }
    // The surplus carries over. After a step to 0.12 s one frame plays and 0.07 s stays, so the
    // next update plays another.
    m_CurentFrameTime -= m_FrameInterval;
    PlayFrame();
}

void ReplayPlayer::PlayFrame() {
    VOR_HOOK(&ReplayPlayer::PlayFrame, this);
    const auto& frames = m_ReplayData->frames;
    // Past the last frame the playback ends by itself, but the recording is kept until Stop, Clear
    // or another Setup.
    if (m_CurrentFrameId < 0 || static_cast<std::size_t>(m_CurrentFrameId) >= frames.size()) {
        m_IsPlaying = false;
        return;
    }
    const MReplayFrame& frame = frames[static_cast<std::size_t>(m_CurrentFrameId)];
    if (frame.frameId != m_CurrentFrameId && !m_reportedFrameId) {
        m_reportedFrameId = true;
        log::ErrorAt("ReplayPlayer.Update", "frame " + std::to_string(m_CurrentFrameId) + " carries the id " +
                                                std::to_string(frame.frameId) + "; played in its place");
    }
    // The frame refers into m_ReplayData, so the loop must not advance once a handler has replaced
    // or dropped the recording. Setup leaves m_IsPlaying true, so the flag alone would not show
    // it. Returning early also skips the increment below, which would otherwise jump over frame 0
    // of the new recording.
    const std::uint32_t generation = m_generation;
    for (const MCommadData& cmd : frame.cmdDatas) {
        Dispatch(cmd);
        // A handler may have stopped the playback or set up another recording.
        if (!m_IsPlaying || generation != m_generation) {
            return;
        }
    }
    ++m_CurrentFrameId;
}

void ReplayPlayer::Dispatch(const MCommadData& cmd) {
    VOR_HOOK(&ReplayPlayer::Dispatch, this, cmd);
    if (!IsAllowedCommand(cmd.cmd)) {
        log::Error("ReplayPlayer.Update : unexpected command " + std::to_string(cmd.cmd));
        return;
    }
    LuaFramework::NetworkManager* net = network.get();
    if (net == nullptr) {
        log::ErrorAt("ReplayPlayer.Update", "the NetworkManager is gone; the playback stops");
        m_IsPlaying = false;
        return;
    }
    // The reader is made on the first dispatch and refilled afterwards, so its content lasts only
    // until the next command.
    if (!m_msg.msgData) {
        m_msg.msgData = std::make_unique<BufferReader>(cmd.cmd);
    }
    m_msg.msgID = cmd.cmd;
    m_msg.msgData->Reuse(cmd.cmd, cmd.data.value());
    m_msg.m_dataStream = nullptr;
    // A handler that throws costs only its own command; the rest of the frame still plays.
    try {
        net->onClientMsgHandle(m_msg);
    } catch (const std::exception& e) {
        log::ErrorAt("ReplayPlayer.Update", "command " + std::to_string(cmd.cmd) + " skipped: " + e.what());
    }
}

void ReplayPlayer::Stop() {
    VOR_HOOK(&ReplayPlayer::Stop, this);
    log::Info("停止播放");
    m_IsPlaying = false;
    m_ReplayData.reset();
    ++m_generation;
    m_CurrentFrameId = 0;
    m_CurentFrameTime = 0.0f;
}

void ReplayPlayer::OnCallbackSyncUpdateLoc(IProcesser* processer, FightData* fightData, float deltaTime,
                                           const CoreList& list, const std::vector<MShipLoc>& loc) {
    VOR_HOOK(&ReplayPlayer::OnCallbackSyncUpdateLoc, this, processer, fightData, deltaTime, list, loc);
    (void)processer;
    float offset = 0.0f;
    if (Finite(deltaTime) && fightData != nullptr) {
        int rate = engine::Application::targetFrameRate();
        if (rate <= 0) {
            rate = DEFAULT_FRAME_RATE;
        }
        // With deltaTime 4, playingCache 1 and a rate of 60, x is 0.05 and the offset 0.019. A
        // difference of zero or less gives 0, and so does a missing fight data, because the offset
        // is set on each call and an old one must not linger.
        const float x = (deltaTime - fightData->playingCache) / static_cast<float>(rate);
        offset = x > 0.0f ? x * CATCH_UP_FACTOR : 0.0f;
    }
    FightTime::SetOffsetTime(offset);

    for (const MShipLoc& entry : loc) {
        Core* core = FindByIndex(list, entry.shipIndex);
        if (core == nullptr) {
            continue;
        }
        const MLocation& at = entry.loc.value();
        const MDirection& dir = entry.direction.value();
        // All values are tested before the first setter runs, so a bad entry changes nothing on
        // its ship.
        if (!Finite(at.x) || !Finite(at.z) || !Finite(dir.rotationX) || !Finite(dir.rotationY) ||
            !Finite(dir.rotationZ) || !Finite(entry.speed) ||
            (entry.aiPath && (!Finite(entry.aiPath->x) || !Finite(entry.aiPath->z)))) {
            log::ErrorAt("ReplayPlayer.OnCallbackSyncUpdateLoc",
                         "ship " + std::to_string(entry.shipIndex) + ": a value is not finite; entry skipped");
            continue;
        }
        core->SetAiFoeTarget(FindByIndex(list, entry.aiFoeIndex));
        core->SetAiProtectTarget(FindByIndex(list, entry.aiProtectIndex));
        if (SyncController* sync = core->Sync()) {
            sync->SetSyncPath(false);
            sync->SetSyncState(static_cast<MeetType>(entry.meetType),
                               static_cast<CombatPreferences>(entry.combatPreferences));
            sync->SetSyncPoint({dir.rotationX, dir.rotationY, dir.rotationZ}, {at.x, 0.0f, at.z}, entry.speed);
        }
        EngineController* engine = core->Engine();
        if (!entry.aiPath || engine == nullptr) {
            continue;
        }
        // An entry without aiPath has left the old path alone; from here on it is dropped. The
        // no-path pair leaves it empty. Otherwise the recorded point becomes the only one, unless
        // the ship has no properties or is set to Immobility.
        engine->Path().Reset();
        const MLocation& path = entry.aiPath.value();
        if (path.x == kNoPath && path.z == kNoPath) {
            continue;
        }
        const Properties* props = core->Properties();
        if (props != nullptr && props->syncCombatPreferences != CombatPreferences::Immobility) {
            engine->Path().AddPoint({path.x, 0.0f, path.z});
            if (SyncController* sync = core->Sync()) {
                sync->SetSyncPath(true);
            }
        }
    }
}

} // namespace vor
