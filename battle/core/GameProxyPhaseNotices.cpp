// The façade's phase notices: the scene root's reports turned into the screen's battle
// events and, where the battle mode needs them, into processer requests.

#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/modes/IProcesser.h"
#include "battle/rules/DramaData.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/Optimize.h"
#include "battle/rules/SupportData.h"
#include "net/NetworkHost.h"
#include "platform/hook/Hook.h"
#include "platform/lua/State.h"

namespace vor {

namespace {

// Tells the screen which phase the battle has entered and how it is going. Animation, drama,
// prepare and play are bracketed by a begin and an end notice; prepare and play also have a
// repeated notice in between, whose flag marks the calls in which the once-a-second work is done.
// The notices share the façade's battle description and processer. Either may be null, so opening
// events fall back to false and empty text, and processer requests are skipped. The begin and end
// notices of prepare and play also call NoticeFreeSpaceship, so no ship selection carries over
// into the next phase.
constexpr float kLoadingScreenDelay = 5.0f;
constexpr std::int32_t kSupportCountdownAlarm = 16; // seconds left below which it flashes

// The scripts are handed the battle description itself, borrowed: the battle keeps it alive.
void CheckManeuver(FightData* data) {
    // The lambda receives the Lua state that Wrap needs to turn the pointer into a script value.
    // Both callers have already ruled out null, and a new caller must do the same.
    const lua::Value fightData = Network::NetworkHost::WrapWith([data](lua::State& lua) { return lua.Wrap(data); });
    (void)Network::NetworkHost::CallObjectMethod("FightCtrl", "CheckManeuver", {fightData}); // its error is in the log
}

} // namespace

void GameProxy::NoticeBeginAnimation(const std::string& mission, std::int32_t time) {
    VOR_HOOK(&GameProxy::NoticeBeginAnimation, this, mission, time);
    Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_OPEN_Aniamtion, mission, time);
}

void GameProxy::NoticeEndAnimation() {
    VOR_HOOK(&GameProxy::NoticeEndAnimation, this);
    Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_CLOSE_Animation);
}

void GameProxy::NoticeBeginDrama(const DramaData& data) {
    VOR_HOOK(&GameProxy::NoticeBeginDrama, this, data);
    // The screen gets the three fields one by one rather than the DramaData, so listeners depend
    // on this argument order: icon, name, content. NoticeBootDrame sends the same three.
    Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_OPEN_Drama, data.icon, data.name, data.content);
}

void GameProxy::NoticeBootDrame(const DramaData& data) {
    VOR_HOOK(&GameProxy::NoticeBootDrame, this, data);
    Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_BOOST_Drama, data.icon, data.name, data.content);
}

void GameProxy::NoticeEndDrama() {
    VOR_HOOK(&GameProxy::NoticeEndDrama, this);
    Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_CLOSE_Drama);
}

void GameProxy::NoticeInitGame() {
    VOR_HOOK(&GameProxy::NoticeInitGame, this);
    // Only a PTE battle has this team display to set up; in other modes, or with no description,
    // nothing is sent.
    if (m_currentData == nullptr || m_currentData->battleState != BattleState::PTE) {
        return;
    }
    const auto& friends = m_currentData->friendPlayerDatas;
    std::string name;
    // The name comes from the first friend alone. An empty list, a null entry or a missing player
    // or name leaves it empty, and the refresh still goes out.
    if (!friends.empty() && friends.front() != nullptr && friends.front()->player != nullptr) {
        name = friends.front()->player->name.value_or("");
    }
    Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_TEAMFIGHT, name);
    for (const auto& support : friends) {
        if (support == nullptr || support->player == nullptr) {
            continue;
        }
        // Here every friend counts, not just the first: two friends with three ships apiece give
        // six events, each carrying the ship's own index.
        for (const auto& ship : support->player->Spaceships()) {
            if (ship != nullptr) {
                Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_INIT_TEAMFIGHT, ship->index, false);
            }
        }
    }
}

void GameProxy::NoticeBeginPrepare(BattleState state, const std::string& mission, const std::string& dialog) {
    VOR_HOOK(&GameProxy::NoticeBeginPrepare, this, state, mission, dialog);
    // A null core with notice set releases whatever the screen has selected, before the prepare
    // view opens.
    NoticeFreeSpaceship(nullptr, true);
    const FightData* data = m_currentData;
    // Without a description both flags are sent as false, so the view opens all the same.
    Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_OPEN_PREPARE, mission, state, data != nullptr && data->isGuide,
              data != nullptr && data->hideEscape);
    Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_SCENEMESSAGE, mission, state,
              data != nullptr ? data->battleName : std::string{});
    if (data != nullptr && data->replayMode == ReplayMode::Replay) {
        Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_REPLAY_FIGHT);
    }
    // An empty dialog means the mission has none, so the event is left out rather than sent with
    // empty text.
    if (!dialog.empty()) {
        Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_INITIALIZE_DIALOG, dialog);
    }
}

void GameProxy::NoticePreparing(bool second, Core* core, bool isPrepared, std::int32_t curPrepareTime,
                                std::int32_t playingTime) {
    VOR_HOOK(&GameProxy::NoticePreparing, this, second, core, isPrepared, curPrepareTime, playingTime);
    // The ping is requested on every call, outside both gates below, so it does not depend on the
    // second flag.
    if (m_currentProcesser) {
        m_currentProcesser->RequestPing();
    }
    if (second) {
        Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_PREPARE, curPrepareTime, playingTime);
    }
    // This gate is independent of second: one call may send both refreshes, one of them or
    // neither.
    if (Optimize::per2Frame()) {
        Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_PREPARESPACESHIP, core, isPrepared);
    }
}

void GameProxy::NoticeEndPrepare() {
    VOR_HOOK(&GameProxy::NoticeEndPrepare, this);
    NoticeFreeSpaceship(nullptr, true);
    Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_CLOSE_PREPARE);
}

void GameProxy::NoticeBeginPlay(BattleState state, const std::string& mission) {
    VOR_HOOK(&GameProxy::NoticeBeginPlay, this, state, mission);
    NoticeFreeSpaceship(nullptr, true);
    FightData* data = m_currentData;
    Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_OPEN_PLAYING, state, data != nullptr && data->isGuide,
              data != nullptr && data->hideEscape);
    Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_SCENEMESSAGE, mission, state,
              data != nullptr ? data->battleName : std::string{});
    // The opening events above tolerate a missing description, but everything from here on reads
    // it.
    if (data == nullptr) {
        return;
    }
    if (data->replayMode == ReplayMode::Replay) {
        Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_REPLAY_FIGHT);
    }
    // The scripts get a first check as play begins; NoticePlaying repeats it on each call with
    // second set.
    if (data->battleState == BattleState::MNV) {
        CheckManeuver(data);
    }
}

void GameProxy::NoticeBeginPlayingAfter() {
    VOR_HOOK(&GameProxy::NoticeBeginPlayingAfter, this);
    // The fight's start is asked of the processer in a notice separate from NoticeBeginPlay, which
    // only deals with the screen and the scripts.
    if (m_currentProcesser) {
        m_currentProcesser->RequestBeginFight();
    }
}

void GameProxy::NoticePlaying(bool second, std::int32_t surplus, std::int32_t count, std::int32_t curPlayingTime,
                              std::int32_t playingTime, std::int32_t realPlayingTime) {
    VOR_HOOK(&GameProxy::NoticePlaying, this, second, surplus, count, curPlayingTime, playingTime, realPlayingTime);
    // The bare pointer is read once and used to the end of the call, so nothing reached in between
    // may replace the processer.
    IProcesser* processer = m_currentProcesser.get();
    if (processer != nullptr) {
        processer->RequestPing();
    }
    if (second) {
        // In a call with second set the processer sees this order: ping, second sync, then frame
        // sync after the screen events.
        if (processer != nullptr) {
            processer->RequestSecondSyncState(playingTime);
        }
        Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_PLAYING, curPlayingTime, playingTime, realPlayingTime);
        if (FightData* data = m_currentData) {
            // Only three modes have an extra update each second; the others stop at the common
            // time refresh above.
            switch (data->battleState) {
            case BattleState::PVM:
                Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_SUPPORT, surplus, count);
                // The comparison is strict: with 16 the flag is still false, with 15 it turns
                // true.
                Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_SUPPORT_COUNTDOWN, curPlayingTime,
                          curPlayingTime < kSupportCountdownAlarm);
                break;
            case BattleState::PVT:
                Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_TACTICEDAMAGE, data->maxServerTotalDamage);
                break;
            case BattleState::MNV:
                CheckManeuver(data);
                break;
            default:
                break;
            }
        }
    }
    // The frame sync is outside the second gate, so it is requested on every call, and it comes
    // last.
    if (processer != nullptr) {
        processer->RequestFrameSyncState(playingTime);
    }
}

void GameProxy::NoticeEndPlay() {
    VOR_HOOK(&GameProxy::NoticeEndPlay, this);
    ReleaseAimingLock();
    // Passing false ends any drag slow-down, so play does not finish at reduced speed; a battle
    // paused at scale 0 stays paused.
    LogicRequestDragShipSlowDownTime(false);
    NoticeFreeSpaceship(nullptr, true);
    Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_CLOSE_PLAYING);
}

void GameProxy::NoticeRetreat() {
    VOR_HOOK(&GameProxy::NoticeRetreat, this);
    Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_EMPTY);
    NoticeFreeSpaceship(nullptr, true);
}

void GameProxy::NoticeBeforeCancelGame() {
    VOR_HOOK(&GameProxy::NoticeBeforeCancelGame, this);
    // Without a processer the whole step is skipped, including clearing the screen and releasing
    // the ship.
    if (!m_currentProcesser) {
        return;
    }
    Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_EMPTY);
    NoticeFreeSpaceship(nullptr, true);
    LogicRequestDeActiveViewCamera();
    // The interrupt is set only after the screen is cleared and the view camera is off.
    m_currentProcesser->SetInterrupt(true);
}

void GameProxy::NoticeAfterCancelGame(bool result, bool isNormalExit) {
    VOR_HOOK(&GameProxy::NoticeAfterCancelGame, this, result, isNormalExit);
    if (GameManager* gm = m_currentManager.get()) {
        // The action captures the façade by plain pointer, so the façade must still exist when the
        // delay runs out. RequestEndBattle below does not wait for it.
        gm->DelayAction(kLoadingScreenDelay, [this] { Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_ACTIVE_LOADING, true); });
    }
    if (m_currentProcesser) {
        m_currentProcesser->RequestEndBattle(result, isNormalExit);
    }
}

void GameProxy::NoticeUpdatePveWave(std::int32_t curWaveIndex, std::int32_t maxWaveIndex) {
    VOR_HOOK(&GameProxy::NoticeUpdatePveWave, this, curWaveIndex, maxWaveIndex);
    // Index 0 is the opening wave, which is not logged as new enemies.
    if (curWaveIndex != 0) {
        Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_BATTLELOG, FightRuntimes::Text().Log_NewEnemy, 1);
    }
    // The index counts from 0 and the screen from 1: index 2 of 5 is sent as 3 and 5. The wave
    // event goes out for index 0 too, as 1.
    Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_WAVE, getBattleState(), curWaveIndex + 1, maxWaveIndex);
}

void GameProxy::NoticBossCome(bool isShow) {
    VOR_HOOK(&GameProxy::NoticBossCome, this, isShow);
    Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_BOSS_WARN, getBattleState(), isShow);
}

void GameProxy::NoticeUpdateSupports(Player* player) {
    VOR_HOOK(&GameProxy::NoticeUpdateSupports, this, player);
    // A null player and a player without a name both give empty text, so the log line is still
    // written.
    const std::string name = player != nullptr ? player->name.value_or("") : std::string{};
    // FormatPositional takes its values as a list, so the single name is put in an array of one.
    const std::string items[] = {name};
    Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_BATTLELOG,
              Network::FormatPositional(FightRuntimes::Text().Log_NewPlayer, items), 0);
}

void GameProxy::NoticeUpdateSupportPlayer(bool isSelf) {
    VOR_HOOK(&GameProxy::NoticeUpdateSupportPlayer, this, isSelf);
    Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_SHOW_TEAMFIGHT_JOIN, isSelf);
}

void GameProxy::NoticeMineSpaceshipAllDead() {
    VOR_HOOK(&GameProxy::NoticeMineSpaceshipAllDead, this);
    Broadcast(FIGHT_MESSAGE::MINE_SPACESHIP_ALL_DEAD);
}

void GameProxy::NoticeMissionLocation(engine::GameObject* obj, std::int32_t cmp, float radius) {
    VOR_HOOK(&GameProxy::NoticeMissionLocation, this, obj, cmp, radius);
    Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_LOCATION_POINT, obj, cmp, radius);
}

void GameProxy::NoticeMissionDes(const std::string& text) {
    VOR_HOOK(&GameProxy::NoticeMissionDes, this, text);
    Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_REFRESH_MISSIONDES, text);
}

void GameProxy::NoticeUpdatePlayer() {
    VOR_HOOK(&GameProxy::NoticeUpdatePlayer, this);
}

void GameProxy::NoticeUpdatePvp() {
    VOR_HOOK(&GameProxy::NoticeUpdatePvp, this);
}

void GameProxy::NoticeUpdateNeutralWave() {
    VOR_HOOK(&GameProxy::NoticeUpdateNeutralWave, this);
}

void GameProxy::NoticeUpdateObstacles() {
    VOR_HOOK(&GameProxy::NoticeUpdateObstacles, this);
}

} // namespace vor
