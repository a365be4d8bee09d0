// The builder's replay members, beside the replay player they hand a file to: the kept replay
// record, its upload, the replay file "FightReplay.data" (one MBattleData: the battle-creation
// message and the recorded frames) and playbacks from it. Everything read is decoded in full before anything is dispatched;
// the only message dispatched is the 60029 built here.

#include <fstream>
#include <memory>

#include "battle/modes/ReplayPlayer.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "core/files/AtomicFile.h"
#include "core/framework/Facade.h"
#include "messages/CmdCode.h"
#include "net/BufferReader.h"
#include "net/CNetRecvMsg.h"
#include "net/NetworkManager.h"
#include "platform/engine/core/Application.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

constexpr const char* kReplayFile = "FightReplay.data";

// Keeps an absent or empty recording from replacing a useful one.
bool HasFrames(const MReplayData* data) {
    return data != nullptr && !data->frames.empty();
}

// The whole file, when it exists and is no longer than `limit`.
bool ReadBounded(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& out, std::string& why) {
    // Opened at the end so that tellg gives the length at once; the seek back to the start comes
    // before the read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        why = "cannot open '" + path + "'";
        return false;
    }
    const std::streamoff size = in.tellg();
    // tellg answers -1 on failure. This has to be caught before the cast to unsigned below, which
    // would turn it into a huge size.
    if (size < 0) {
        why = "cannot size '" + path + "'";
        return false;
    }
    // Tested before the buffer grows, so an oversized file costs no memory.
    if (static_cast<std::uint64_t>(size) > limit) {
        why = "'" + path + "' holds " + std::to_string(size) + " bytes, more than the " + std::to_string(limit) +
              " allowed";
        return false;
    }
    out.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    // An empty file skips the read and counts as success with no bytes. Whether that makes a
    // record is left to the decoder.
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
        why = "cannot read '" + path + "'";
        return false;
    }
    return true;
}

} // namespace

std::string LuaFighterCreator::ReplayFilePath() {
    VOR_HOOK(&LuaFighterCreator::ReplayFilePath);
    // The packaged data's parent is the installation: a run under one data root (the tests,
    // --data-root) keeps every file it writes inside that root instead.
    const std::string& root = engine::Application::dataRoot();
    // The data root is used only while the data path is still the default. With a root of /tmp/run
    // the file is /tmp/run/FightReplay.data. With a data path of /games/x/data it is
    // /games/x/data/../FightReplay.data, which lies in /games/x.
    if (!root.empty() && engine::Application::dataPath() == engine::Application::DefaultPaths().dataPath) {
        return root + "/" + kReplayFile;
    }
    return engine::Application::dataPath() + "/../" + kReplayFile;
}

// Keeps the raw battle message for SaveBattle without decoding it. An empty message clears the
// kept one and succeeds. One over the bound also clears it, but fails, so later frames are not
// saved beside the message of an earlier battle.
bool LuaFighterCreator::CreateBattle(std::span<const std::uint8_t> battle) {
    VOR_HOOK(&LuaFighterCreator::CreateBattle, this, battle);
    if (battle.size() > s_maxReplayBytes) {
        m_battleBytes.reset();
        VOR_ERROR("the battle message of " + std::to_string(battle.size()) + " bytes is over the bound of " +
                  std::to_string(s_maxReplayBytes));
        return false;
    }
    if (battle.empty()) {
        m_battleBytes.reset();
    } else {
        m_battleBytes.emplace(battle.begin(), battle.end());
    }
    return true;
}

// Stores a copy, so the caller's record may go away afterwards. A recording without frames leaves
// the kept one as it is.
void LuaFighterCreator::SaveReplayData(const MReplayData* data) {
    VOR_HOOK(&LuaFighterCreator::SaveReplayData, this, data);
    if (HasFrames(data)) {
        m_battleReplayData = *data;
    }
}

void LuaFighterCreator::UploadReplayData() {
    VOR_HOOK(&LuaFighterCreator::UploadReplayData, this);
    if (m_battleReplayData) {
        // Synchronous: the listeners read the record before it is forgotten.
        IBattleFacade::Instance().Broadcast(FIGHT_MESSAGE::UPLOAD_REPLAY);
    }
    // The record goes out once: a second call with nothing newly saved broadcasts nothing.
    m_battleReplayData.reset();
}

bool LuaFighterCreator::SaveBattle(const MReplayData* data) {
    VOR_HOOK(&LuaFighterCreator::SaveBattle, this, data);
    SaveReplayData(data);
    // The frames are kept for upload before this test. Without a battle message no file is
    // written, and that counts as success.
    if (!m_battleBytes) {
        return true;
    }
    MBattleData record;
    record.battle = *m_battleBytes;
    // With null data the file is still written, holding the battle message and no recording.
    if (data != nullptr) {
        record.data = *data;
    }
    std::vector<std::uint8_t> bytes;
    if (WireResult r = Serialize(bytes, record); !r) {
        VOR_ERROR("cannot encode the replay: " + r.Message());
        return false;
    }
    std::string why;
    if (!detail::ReplaceFileAtomically(ReplayFilePath(), bytes, why)) {
        VOR_ERROR(why);
        return false;
    }
    return true;
}

// Turns the saved file back into a battle. The stored creation message is decoded, copied field by
// field into a replay creation message, given the recorded frames, and handed to the network
// manager's message handler. A failure at any step returns false with nothing dispatched.
bool LuaFighterCreator::OpenBattle() {
    VOR_HOOK(&LuaFighterCreator::OpenBattle, this);
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (!ReadBounded(ReplayFilePath(), s_maxReplayBytes, bytes, why)) {
        VOR_ERROR(why);
        return false;
    }
    WireResult r;
    std::optional<MBattleData> record = Deserialize<MBattleData>(bytes, &r);
    VOR_FAIL_COND_V(!record, false, "the replay file is no battle record: " + r.Message());
    // The battle is a message nested as bytes within the record, so it needs a decode of its own
    // and can fail even when the record is sound.
    std::optional<S2CCreateBattle> battle = Deserialize<S2CCreateBattle>(record->battle.value(), &r);
    VOR_FAIL_COND_V(!battle, false, "the replay's battle message does not decode: " + r.Message());

    S2CCreateReplayBattle replay;
    replay.battleId = battle->battleId;
    replay.checkBullet = battle->checkBullet;
    replay.fighters = battle->fighters;
    replay.fleetId = battle->fleetId;
    replay.isPlayer = battle->isPlayer;
    replay.lastDamage = battle->lastDamage;
    replay.maxIndex = battle->maxIndex;
    replay.randomSeed = battle->randomSeed;
    replay.roomType = battle->roomType;
    replay.supportInterval = battle->supportInterval;
    replay.supportTeam = battle->supportTeam;
    std::vector<std::uint8_t> frames;
    // The replay message carries its frames as bytes, so the decoded recording is encoded again
    // before it goes in.
    if (r = Serialize(frames, record->data.value()); !r) {
        VOR_ERROR("cannot encode the replay's frames: " + r.Message());
        return false;
    }
    replay.replayData = std::move(frames);
    std::vector<std::uint8_t> body;
    if (r = Serialize(body, replay); !r) {
        VOR_ERROR("cannot encode the replay battle: " + r.Message());
        return false;
    }

    // The manager is fetched only once the body is complete, so encoding errors have already
    // returned by now.
    auto* network = Facade().GetManager<LuaFramework::NetworkManager>("NetworkManager");
    VOR_FAIL_NULL_V(network, false);
    constexpr auto kCmd = static_cast<std::int32_t>(CmdCode::SINGLE_BACK_CREATE_FIGHT);
    auto reader = std::make_unique<BufferReader>(kCmd);
    // The encoded body is moved into the reader, and the reader into the message. Neither may be
    // used here afterwards.
    reader->Load(std::move(body));
    CNetRecvMsg msg(kCmd, std::move(reader));
    network->onClientMsgHandle(msg);
    return true;
}

// Plays a record from memory instead of from the file. Only the recorded frames go to the player;
// the battle message inside the record is not decoded and no message is dispatched.
bool LuaFighterCreator::OpenReplayData(std::span<const std::uint8_t> data) {
    VOR_HOOK(&LuaFighterCreator::OpenReplayData, this, data);
    VOR_FAIL_COND_V(data.size() > s_maxReplayBytes, false,
                    "replay bytes of " + std::to_string(data.size()) + " are over the bound");
    WireResult r;
    std::optional<MBattleData> record = Deserialize<MBattleData>(data, &r);
    VOR_FAIL_COND_V(!record, false, "the bytes are no battle record: " + r.Message());
    ReplayPlayer::Setup(record->data.value());
    return true;
}

} // namespace vor
