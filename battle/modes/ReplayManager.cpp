/*
 * Passes the battle's begin, frame and end calls on to the recorder or the player, whichever the
 * replay mode selects. The mode is read once in Initialize, so a later change in the fight data
 * has no effect until that runs again. With ReplayMode::None nothing is passed on.
 */
#include "battle/modes/ReplayManager.h"

#include "battle/modes/ReplayPlayer.h"
#include "battle/modes/ReplayRecorder.h"
#include "battle/rules/ISceneRoot.h"
#include "platform/hook/Hook.h"

namespace vor {

void ReplayManager::Initialize() {
    VOR_HOOK(&ReplayManager::Initialize, this);
    BattleManager::Initialize();
    SetIsInitialized(true);
    ISceneRoot* gm = GM();
    const FightData* data = gm != nullptr ? gm->theFightData() : nullptr;
    // Without a scene root or fight data the battle runs with neither recorder nor player.
    mode = data != nullptr ? data->replayMode : ReplayMode::None;
}

void ReplayManager::BeginBattle() {
    VOR_HOOK(&ReplayManager::BeginBattle, this);
    BattleManager::BeginBattle();
    if (mode == ReplayMode::Record) {
        ReplayRecorder::Instance().Record();
    } else if (mode == ReplayMode::Replay) {
        ReplayPlayer::Instance().Play();
    }
}

void ReplayManager::Update() {
    VOR_HOOK(&ReplayManager::Update, this);
    if (!IsInitialized()) {
        return;
    }
    if (mode == ReplayMode::Record) {
        ReplayRecorder::Instance().Update();
    } else if (mode == ReplayMode::Replay) {
        ReplayPlayer::Instance().Update();
    }
}

void ReplayManager::EndBattle() {
    VOR_HOOK(&ReplayManager::EndBattle, this);
    BattleManager::EndBattle();
    if (mode == ReplayMode::Record) {
        ReplayRecorder::Instance().Stop();
    } else if (mode == ReplayMode::Replay) {
        ReplayPlayer::Instance().Stop();
    }
}

} // namespace vor
