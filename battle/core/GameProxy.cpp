/*
 * Builds a battle from its description, ties it to the scene root and takes it down again.
 * BuildGameData picks a mode processer from a table, seeds the random streams and may wrap the
 * processer for replay; Binding then passes the description to the scene root and starts the
 * processer; UnBinding stops it and clears the shared state. The army queries read the bound scene
 * root and answer with an empty list when there is none. The processer reaches the armies through
 * getters that call back here, so it can be built before the scene root exists.
 */
#include "battle/core/GameProxy.h"

#include <iterator>

#include "battle/core/GameManager.h"
#include "battle/modes/Processers.h"
#include "battle/modes/ReplayTransfer.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/FightRange.h"
#include "battle/rules/Optimize.h"
#include "battle/units/skills/SkillMathf.h"
#include "net/NetworkHost.h"
#include "net/NetworkManager.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

// How BuildGameData sets the processer's master flag: None makes no call and leaves the
// processer's own value, True forces it on, and FromData copies isMaster from the description.
enum class MasterRule { None, True, FromData };

// One row of the mode table: the processer it creates, the skill index base of the two-side
// kinds, the master call and the logic state the battle starts in.
struct ModeRow {
    BattleState state;
    std::unique_ptr<IProcesser> (*create)(FightData* data);
    MasterRule master;
    LogicState logicState;
};

template <class P> std::unique_ptr<IProcesser> Single(FightData* data) {
    return std::make_unique<P>(data);
}
// The two-side kinds whose rival numbers its skills from 1000000 unless this client is blue.
template <class P> std::unique_ptr<IProcesser> ByBlue(FightData* data) {
    return std::make_unique<P>(data->clientBlue ? 0 : 1000000, data);
}
// Passes the 1000000 base whichever side this client is on, where ByBlue would pass 0 for blue.
template <class P> std::unique_ptr<IProcesser> High(FightData* data) {
    return std::make_unique<P>(1000000, data);
}

// Adding a mode means adding a row here. A state without one gets no processer, and its
// description keeps the logic state it came with.
constexpr ModeRow kModeTable[] = {
    {BattleState::TVE, &Single<TrainProcesser>, MasterRule::None, LogicState::Prepare},
    {BattleState::PVE, &Single<PVEProcesser>, MasterRule::True, LogicState::Initialize},
    {BattleState::PVD, &Single<PVDProcesser>, MasterRule::True, LogicState::Initialize},
    {BattleState::PVR, &Single<PVRProcesser>, MasterRule::True, LogicState::Initialize},
    {BattleState::PVP, &ByBlue<PVPProcesser>, MasterRule::FromData, LogicState::Prepare},
    {BattleState::GVE, &Single<GVEProcesser>, MasterRule::FromData, LogicState::Prepare},
    {BattleState::GVG, &High<GVGProcesser>, MasterRule::FromData, LogicState::Prepare},
    {BattleState::PVG, &Single<PVGProcesser>, MasterRule::True, LogicState::Initialize},
    {BattleState::PVT, &Single<PVTProcesser>, MasterRule::True, LogicState::Initialize},
    {BattleState::WTF, &ByBlue<WTFProcesser>, MasterRule::FromData, LogicState::Prepare},
    {BattleState::PVB, &Single<PVBProcesser>, MasterRule::True, LogicState::Initialize},
    {BattleState::PVM, &Single<PVMProcesser>, MasterRule::True, LogicState::Initialize},
    {BattleState::PGB, &Single<PGBProcesser>, MasterRule::True, LogicState::Initialize},
    {BattleState::PTE, &Single<PTEProcesser>, MasterRule::True, LogicState::Initialize},
    {BattleState::MNV, &Single<MNVProcesser>, MasterRule::True, LogicState::Initialize},
    {BattleState::PVU, &Single<PVUProcesser>, MasterRule::True, LogicState::Initialize},
    {BattleState::ROUTE, &Single<RouteProcesser>, MasterRule::True, LogicState::Initialize},
    {BattleState::Military, &Single<MilitaryProcesser>, MasterRule::True, LogicState::Initialize},
    {BattleState::WOLF, &High<WolfProcesser>, MasterRule::FromData, LogicState::Initialize},
    {BattleState::DUEL, &High<DuelProcesser>, MasterRule::FromData, LogicState::Initialize},
    {BattleState::VVV, &Single<VVVProcesser>, MasterRule::None, LogicState::Initialize},
};

// Null means the mode has no row. The first match wins, so a state should appear once.
const ModeRow* FindMode(BattleState state) {
    for (const ModeRow& row : kModeTable) {
        if (row.state == state) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace

GameProxy& GameProxy::Instance() {
    VOR_HOOK(&GameProxy::Instance);
    // Constructed once even when several threads ask first, and never destroyed: the engine's
    // scenes go at exit after it, and their pooled ships give their listeners back to it.
    static GameProxy* const instance = new GameProxy;
    return *instance;
}

// The façade fills its seam: whoever asks the seam asks this one.
IBattleFacade& IBattleFacade::Instance() {
    VOR_HOOK_AS(IBattleFacade & (*)(), &IBattleFacade::Instance);
    return GameProxy::Instance();
}

GameProxy::GameProxy() {
    SubscribeNotices();
    // The network layer gets a callback that looks the instance up when it is called. Calling
    // Instance directly in this constructor would re-enter the initialisation of its static, which
    // C++ leaves undefined.
    Network::NetworkHost::Host().GetBattleState = [] {
        return static_cast<std::int32_t>(GameProxy::Instance().getBattleState());
    };
}

// Goes through the engine reference, so callers must be ready for null before Binding, after
// UnBinding and once the root has been destroyed.
GameManager* GameProxy::Manager() const {
    VOR_HOOK(&GameProxy::Manager, this);
    return m_currentManager.get();
}

bool GameProxy::HasManager() const {
    VOR_HOOK(&GameProxy::HasManager, this);
    return static_cast<bool>(m_currentManager);
}

// Stores the description and allows leaving the scene again, but builds nothing: processer, seeds
// and the gaming flag are left to BuildGameData.
void GameProxy::SetGameData(FightData* gameData) {
    VOR_HOOK(&GameProxy::SetGameData, this, gameData);
    m_currentData = gameData;
    m_canApplyForLeaveFightScene = true;
}

// Prepares everything that does not need the scene root, so it comes before Binding, which hands
// over the description stored here and starts the processer created here. The object index counter
// is not touched; UnBinding resets it.
void GameProxy::BuildGameData(FightData* gameData) {
    VOR_HOOK(&GameProxy::BuildGameData, this, gameData);
    VOR_FAIL_NULL(gameData);
    m_currentData = gameData;
    Optimize::StartCounting();
    FightRange::Initialize(gameData->warRange);

    // A processer an earlier build left without UnBinding would stay bound to a stale
    // description; stop it before choosing the new one.
    if (m_currentProcesser) {
        m_currentProcesser->OnDestory();
        m_currentProcesser.reset();
    }
    if (const ModeRow* row = FindMode(gameData->battleState)) {
        // Set before the processer is created, so its constructor already sees the starting state
        // in the description.
        gameData->logicState = row->logicState;
        m_currentProcesser = row->create(gameData);
        if (row->master == MasterRule::True) {
            m_currentProcesser->SetMaster(true);
        } else if (row->master == MasterRule::FromData) {
            m_currentProcesser->SetMaster(gameData->isMaster);
        }
    }
    SetPlayerIsHosting();
    if (m_currentProcesser) {
        // The getters ask the façade on each call instead of holding a list. Before Binding they
        // yield the empty list, and afterwards the scene root's own, with no need to set them
        // again.
        m_currentProcesser->SetEnemyArmyGetter([this]() -> const CoreList& { return LogicRequestEnemyArmyInGame(); });
        m_currentProcesser->SetAllArmyGetter([this]() -> const CoreList& { return LogicRequestAllArmyInGame2(); });
        m_currentProcesser->SetPlayerArmyGetter([this]() -> const CoreList& { return LogicRequestPlayerArmyInGame(); });
    }
    m_isGaming = true;
    Network::NetworkHost::SetIsGaming(true);

    const Player* rival = gameData->GetRivalryPlayerExistRandomSeed();
    // Without a rival the third seed is 0. The obstacle and SkillMathf streams take only
    // masterSeed, so they do not depend on which client is building the battle.
    GameMathf::Seed(gameData->masterSeed, gameData->clientSeed, rival != nullptr ? rival->randomSeed : 0);
    GameMathf::Obstacle(gameData->masterSeed);
    SkillMathf::Seed(gameData->masterSeed);

    // Wrapping comes last because the wrapper takes ownership of a processer whose master flag and
    // getters are already set. From here on, calls through m_currentProcesser reach the wrapper
    // first.
    if (gameData->replayMode != ReplayMode::None && m_currentProcesser) {
        m_currentProcesser = std::make_unique<ReplayTransfer>(std::move(m_currentProcesser), gameData);
    }
    // Sent at the end so that listeners who query the façade find the battle fully built.
    Broadcast(FightNetEvents::BATTLE_STATUS_CHANGED, BattleNetStatus::Special);
}

// Marks the players of both sides as hosted when isMaster is 2 and clears the mark for any other
// value. Null entries are skipped, but m_currentData itself must be set, as BuildGameData ensures.
void GameProxy::SetPlayerIsHosting() {
    VOR_HOOK(&GameProxy::SetPlayerIsHosting, this);
    for (const auto* side : {&m_currentData->oneSelfDatas, &m_currentData->rivalryDatas}) {
        for (const auto& player : *side) {
            if (player) {
                player->SetIsHosting(player->isMaster == 2);
            }
        }
    }
}

// Gives the scene root its data before starting the processer, so OnStrat can already rely on a
// bound root. m_isBinded follows the reference rather than the argument, so it stays false for a
// null or destroyed root.
void GameProxy::Binding(GameManager* manager) {
    VOR_HOOK(&GameProxy::Binding, this, manager);
    m_currentManager = manager;
    // Through the reference, so a root already destroyed is not called.
    if (GameManager* gm = m_currentManager.get()) {
        gm->BindingData(m_currentData);
    }
    m_isBinded = HasManager();
    if (m_currentProcesser) {
        m_currentProcesser->OnStrat();
    }
}

// Stops the processer first, while the description and scene root are still reachable, and only
// then clears them. The index returns to 0, so the next battle counts from 1 unless
// SetIncreaseIndex says otherwise. The status broadcast comes last, when queries already give
// their empty answers.
void GameProxy::UnBinding() {
    VOR_HOOK(&GameProxy::UnBinding, this);
    if (m_currentProcesser) {
        m_currentProcesser->OnDestory();
    }
    m_increaseIndex = 0;
    m_currentData = nullptr;
    m_currentManager = nullptr;
    m_currentProcesser.reset();
    m_isBinded = false;
    m_isGaming = false;
    Network::NetworkHost::SetIsGaming(false);
    SkillMathf::Dispose();
    Broadcast(FightNetEvents::BATTLE_STATUS_CHANGED, BattleNetStatus::None);
}

// Takes ownership and stops the old processer, but does not start the new one or give it a master
// flag or army getters. Those are set only by BuildGameData and Binding, so the caller must
// prepare the processer itself.
void GameProxy::SetProcesser(std::unique_ptr<IProcesser> processer) {
    VOR_HOOK(&GameProxy::SetProcesser, this, std::move(processer));
    if (m_currentProcesser) {
        m_currentProcesser->OnDestory();
    }
    m_currentProcesser = std::move(processer);
}

// Sets the last index used, not the next one: after a call with 500, IncreaseIndex returns 501.
void GameProxy::SetIncreaseIndex(std::int32_t index) {
    VOR_HOOK(&GameProxy::SetIncreaseIndex, this, index);
    m_increaseIndex = index;
}

// Raises the counter before returning it, so the first index after a reset is 1 and 0 is not
// handed out.
std::int32_t GameProxy::IncreaseIndex() {
    VOR_HOOK(&GameProxy::IncreaseIndex, this);
    return ++m_increaseIndex;
}

// The result is a reference to a list owned by the scene root or to the member m_emptyList, never
// to a temporary. A caller that keeps it past the battle would hold a list whose owner may be
// gone.
const CoreList& GameProxy::LogicRequestPlayerArmyInGame() {
    VOR_HOOK(&GameProxy::LogicRequestPlayerArmyInGame, this);
    const GameManager* gm = m_currentManager.get();
    return gm != nullptr ? gm->GetPlayerArmy() : m_emptyList;
}

const CoreList& GameProxy::LogicRequestAllArmyInGame() {
    VOR_HOOK(&GameProxy::LogicRequestAllArmyInGame, this);
    const GameManager* gm = m_currentManager.get();
    return gm != nullptr ? gm->GetAllArmy(false) : m_emptyList;
}

// Differs from LogicRequestAllArmyInGame only in passing true to GetAllArmy. This is the variant
// given to the processer as its all-army getter.
const CoreList& GameProxy::LogicRequestAllArmyInGame2() {
    VOR_HOOK(&GameProxy::LogicRequestAllArmyInGame2, this);
    const GameManager* gm = m_currentManager.get();
    return gm != nullptr ? gm->GetAllArmy(true) : m_emptyList;
}

const CoreList& GameProxy::LogicRequestEnemyArmyInGame() {
    VOR_HOOK(&GameProxy::LogicRequestEnemyArmyInGame, this);
    const GameManager* gm = m_currentManager.get();
    return gm != nullptr ? gm->GetEnemyArmy() : m_emptyList;
}

const CoreList& GameProxy::LogicRequestAllDeathArmyInGame() {
    VOR_HOOK(&GameProxy::LogicRequestAllDeathArmyInGame, this);
    const GameManager* gm = m_currentManager.get();
    return gm != nullptr ? gm->GetAllDeathArmy() : m_emptyList;
}

} // namespace vor
