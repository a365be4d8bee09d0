// The scene root's phase handlers: opening, drama, prepare, playing and retreat.

#include <cmath>

#include "battle/core/ArmyCommands.h"
#include "battle/core/FightMissionSystem.h"
#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/core/PlayerManager.h"
#include "battle/rules/BattleHost.h"
#include "battle/rules/CharacterData.h"
#include "battle/rules/DramaData.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/FightViewSeams.h"
#include "battle/rules/SupportData.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/effects/RageModeManager.h"
#include "battle/units/ships/FightRoot.h"
#include "battle/units/ships/OverlapCorrectionManager.h"
#include "battle/units/ships/ShipPathSystem.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

// Drives the battle from its opening shot to retreat, with Begin and End handlers around each
// phase and a ticking handler for prepare, playing and retreat. EndAnimation asks for the Drama
// state and EndDrama for Prepare, while the end of the countdown and of the retreat are passed on
// as requests to the proxy and the mission system. The handlers meet in m_currentData, which holds
// the logic state, drama page and clocks, and most of them leave at once when it is null.
// Preparing and Playing share m_gameTimerCache, which turns frame time into one-second ticks; the
// proxy is told of each phase as it starts.
constexpr float kOpenCameraDelay = 0.5f;
constexpr float kDramaFirstPageDelay = 0.85f;

// Gives an empty text when the mission system is gone, so the notices below can be sent without a
// check of their own.
std::string MissionText(const engine::Ref<FightMissionSystem>& missions) {
    const FightMissionSystem* m = missions.get();
    return m != nullptr ? m->GetMissionDescribe() : std::string{};
}

// Host cues are optional; calling an empty std::function would throw, so an unset cue is skipped.
void Play(const std::function<void()>& cue) {
    if (cue) {
        cue();
    }
}

// Rounds down to seconds completed: a start at 10.0 read at 12.9 gives 2.
std::int32_t WholeSecondsSince(float since) {
    return static_cast<std::int32_t>(std::floor(engine::Time::realtimeSinceStartup() - since));
}

} // namespace

// --- the opening ---

float GameManager::BeginAnimation() {
    // The returned length tells the caller how long the opening lasts. With the open camera it is
    // the camera's own time; without it, a frame time of 0.016 comes back as -0.016, already
    // expired.
    VOR_HOOK(&GameManager::BeginAnimation, this);
    VOR_FAIL_NULL_V(m_currentData, 0.0f);
    FightData& data = *m_currentData;
    data.logicState = LogicState::Animation;
    float length = engine::Time::smoothDeltaTime();
    if (FightRuntimes::OpenCameraMode) {
        length = GetOpenCameraTime();
        // A zero length means there is no shot to play, so the camera stays off, but the proxy is
        // still told that the opening began.
        if (length > 0.0f) {
            ActiveOpenCamera(kOpenCameraDelay, data.opCameraPoint, data.opCameraRotate, data.opIsCameraTarget,
                             data.opCameraTargetPoint);
        }
    } else {
        length = -length; // ends on the first frame, even while battle time stands still
    }
    m_proxy->NoticeBeginAnimation(MissionText(m_fightMissionSystem), data.totalPrepareTime);
    return length;
}

void GameManager::EndAnimation() {
    VOR_HOOK(&GameManager::EndAnimation, this);
    DeActiveOpenCamera(kOpenCameraDelay);
    m_proxy->NoticeEndAnimation();
    // The state is asked for only if Drama has not been entered by another route, which would
    // otherwise start it twice.
    if (!IsInState(GameState::Drama)) {
        ChangeState(GameState::Drama);
    }
}

// --- drama ---

void GameManager::BeginDrama() {
    VOR_HOOK(&GameManager::BeginDrama, this);
    VOR_FAIL_NULL(m_currentData);
    FightData& data = *m_currentData;
    data.logicState = LogicState::Drama;
    // Set before the empty test, so a battle without pages has index 0 of 0 and CheckDramaFinish
    // answers true straight away.
    data.dramaIndex = 0;
    if (data.dramaDatas.empty()) {
        return;
    }
    // The callback runs 0.85 seconds later, when the scene root or its battle data may be gone;
    // both are looked up again through the reference instead of being captured as raw pointers.
    engine::Ref<GameManager> self(this);
    DelayAction(kDramaFirstPageDelay, [self] {
        GameManager* gm = self.get();
        if (gm == nullptr || gm->m_currentData == nullptr) {
            return;
        }
        // The page is chosen when the delay ends, not when it starts. If BoostDrama has moved from
        // page 0 to page 1 meanwhile, page 1 is announced here.
        const FightData& d = *gm->m_currentData;
        if (d.dramaIndex >= 0 && static_cast<std::size_t>(d.dramaIndex) < d.dramaDatas.size() &&
            d.dramaDatas[d.dramaIndex] != nullptr) {
            gm->m_proxy->NoticeBeginDrama(*d.dramaDatas[d.dramaIndex]);
        }
    });
}

// With three pages, indices 0 to 2 are still running and 3 is finished. A negative index also
// counts as finished, as does missing battle data, so a caller waiting on this is not held up.
bool GameManager::CheckDramaFinish() const {
    VOR_HOOK(&GameManager::CheckDramaFinish, this);
    VOR_FAIL_NULL_V(m_currentData, true);
    return m_currentData->dramaIndex < 0 ||
           static_cast<std::size_t>(m_currentData->dramaIndex) >= m_currentData->dramaDatas.size();
}

void GameManager::BoostDrama() {
    VOR_HOOK(&GameManager::BoostDrama, this);
    VOR_FAIL_NULL(m_currentData);
    FightData& data = *m_currentData;
    // Advances first and tests afterwards: with two pages, the step from 0 to 1 announces page 1,
    // and the step from 1 to 2 announces nothing and leaves the drama finished. A null page is
    // stepped onto silently and needs another call to pass.
    data.dramaIndex += 1;
    if (!CheckDramaFinish() && data.dramaDatas[data.dramaIndex] != nullptr) {
        m_proxy->NoticeBootDrame(*data.dramaDatas[data.dramaIndex]);
    }
}

void GameManager::EndDrama() {
    VOR_HOOK(&GameManager::EndDrama, this);
    VOR_FAIL_NULL(m_currentData);
    FightData& data = *m_currentData;
    m_proxy->NoticeEndDrama();
    // Must come before the state change, because BeginPrepare reads curPrepareTime: at 0 it skips
    // the formation display and the prepare notice, and the first one-second tick of Preparing
    // then requests the start.
    if (data.battleState == BattleState::PVU && !FightRuntimes::LineUpMode && !data.isGuide) {
        data.curPrepareTime = 0; // no countdown
    }
    if (!IsInState(GameState::Prepare)) {
        ChangeState(GameState::Prepare);
    }
}

// --- prepare ---

void GameManager::BeginPrepare() {
    VOR_HOOK(&GameManager::BeginPrepare, this);
    VOR_FAIL_NULL(m_currentData);
    FightData& data = *m_currentData;
    data.logicState = LogicState::Prepare;
    if (const auto& loaded = BattleHost::Instance().GuideLoadingFinish) {
        loaded(data.battleID);
    }
    // Stays off while ships are being placed; BeginPlaying turns it on again.
    FightRoot::OverlapCorrection().Toggle(false);
    // The same three clock fields serve both prepare and playing. They count prepare time from
    // here until BeginPlaying restarts them.
    data.beginPlayingTime = engine::Time::realtimeSinceStartup();
    data.realPlayingTime = 0;
    data.playingTime = 0;
    FreeSpaceship(nullptr, false);
    if (data.curPrepareTime > 0) {
        FightRoot::AssistRenderer().SetEmBattleActive(true);
        if (data.isDoubleMode()) {
            FightRoot::AssistRenderer().SetEmBattleFoeActive(true);
        }
        m_proxy->NoticeBeginPrepare(data.battleState, MissionText(m_fightMissionSystem), "");
    }
    if (!data.isSpecialAttack || data.specialAttackDatas.empty()) {
        return;
    }
    // A ship may receive both its template's and its captain's buff.
    const auto apply = [&data](Core& ship, std::int32_t key) {
        // Template ids and captain ids are looked up in the same map. A key with no entry, or a
        // null one, leaves the ship untouched.
        auto it = data.specialAttackDatas.find(key);
        if (it == data.specialAttackDatas.end() || it->second == nullptr) {
            return;
        }
        // The switch is set before Change is called, and stays on through prepare until EndPrepare
        // clears it.
        ship.Switch()->specialAttackSwitch = true;
        ship.Change();
        if (BufferTrigger* trigger = BufferTrigger::Get(ship.gameObject())) {
            trigger->ApplyBuffer(&ship, &ship, it->second.get(), 1, 0, BuffAction::SpecialAttack, -1);
        }
    };
    ArmyCommands::ForEachLive(GetPlayerArmy(), [&apply](Core& ship) {
        const SpaceshipData* record = ship.Data();
        if (record == nullptr) {
            return;
        }
        apply(ship, record->templateId);
        if (record->captain != nullptr) {
            apply(ship, record->captain->id);
        }
    });
}

// Counts frame time up to a second, then steps the countdown. From 3, the third tick reaches 0 and
// requests the start; that frame returns early and sends no NoticePreparing. The count is held at
// 0, so the request is repeated on later ticks for as long as the phase goes on.
void GameManager::Preparing() {
    VOR_HOOK(&GameManager::Preparing, this);
    VOR_FAIL_NULL(m_currentData);
    FightData& data = *m_currentData;
    m_gameTimerCache += FightTime::deltaTime();
    const bool second = m_gameTimerCache > 1.0f;
    if (second) {
        m_gameTimerCache = 0.0f;
        // Taken from the real-time clock, while playingTime counts ticks of battle time, so the
        // two can differ.
        data.realPlayingTime = WholeSecondsSince(data.beginPlayingTime);
        data.playingTime += 1;
        data.curPrepareTime = std::max(0, data.curPrepareTime - 1);
        if (data.curPrepareTime < 1) {
            m_proxy->UIReqeustBeginGame();
            return;
        }
    }
    m_proxy->NoticePreparing(second, m_currentCoreCache.get(), m_isAlreadyPrepared, data.curPrepareTime,
                             data.playingTime);
}

void GameManager::EndPrepare() {
    VOR_HOOK(&GameManager::EndPrepare, this);
    VOR_FAIL_NULL(m_currentData);
    FightData& data = *m_currentData;
    // A selected ship marked to go back is returned to its last position before the army layout is
    // saved below; in the other order the temporary position would be stored.
    if (m_goBackCache) {
        if (Core* selected = m_currentCoreCache.get()) {
            selected->transform()->SetPosition(m_lastSelectedOriginPointCache);
        }
    }
    if (ShipPathSystem* paths = ShipPathSystem::Instance(); paths != nullptr && paths->IsEditing()) {
        paths->End(); // a path drawn when the countdown ran out is handed to its ship
    }
    FightRoot::PathRenderer().HideAll();
    if (data.isSaveMode() && !data.isGuide) {
        FightRoot::AssistRenderer().SaveLocalArmyPosition(static_cast<std::int32_t>(data.battleState), data.fleetId,
                                                          GetPlayerArmy());
    }
    FreeSpaceship(nullptr, false);
    m_proxy->NoticeEndPrepare();
    // Clears the switch on all live player ships, including those that never had it, so no record
    // of who was switched on is needed.
    ArmyCommands::ForEachLive(GetPlayerArmy(), [](Core& ship) {
        ship.Switch()->specialAttackSwitch = false;
        ship.Change();
    });
}

// --- playing ---

void GameManager::BeginPlaying() {
    VOR_HOOK(&GameManager::BeginPlaying, this);
    VOR_FAIL_NULL(m_currentData);
    FightData& data = *m_currentData;
    DeActiveViewCamera();
    data.logicState = LogicState::Playing;
    // Restarts the clocks that prepare was using, so playing time counts from zero.
    data.beginPlayingTime = engine::Time::realtimeSinceStartup();
    data.realPlayingTime = 0;
    data.playingTime = 0;
    data.playingCache = 0.0f;
    Play(BattleHost::Instance().PlayBattleStartAttack);
    FightRoot::OverlapCorrection().Toggle(true);
    FightRoot::AssistRenderer().SetEmBattleActive(false);
    FightRoot::AssistRenderer().SetEmBattleFoeActive(false);
    m_proxy->NoticeBeginPlay(data.battleState, MissionText(m_fightMissionSystem));
    if (data.battleState == BattleState::TVE) {
        const CoreList& army = GetPlayerArmy();
        if (!army.empty()) {
            Core* first = army.front().get();
            FocusSpaceship(first, true, false);
            m_proxy->NoticeFocusSpaceship(first, true);
        }
        Play(BattleHost::Instance().PlayFightTestingDub);
    }
}

void GameManager::BeginPlayingAfter() {
    VOR_HOOK(&GameManager::BeginPlayingAfter, this);
    m_proxy->NoticeBeginPlayingAfter();
}

void GameManager::Playing() {
    VOR_HOOK(&GameManager::Playing, this);
    VOR_FAIL_NULL(m_currentData);
    FightData& data = *m_currentData;
    m_gameTimerCache += FightTime::deltaTime();
    // Once playingCache has passed otherCache the offset is dropped, and this is done before the
    // frame's offset time is added below.
    if (data.otherCache < data.playingCache) {
        FightTime::SetOffsetTime(0.0f);
    }
    data.playingCache += FightTime::deltaOffsetTime();

    const bool second = m_gameTimerCache > 1.0f;
    // Both stay 0 on frames between ticks, so they carry meaning only when the second flag sent
    // with them is true.
    std::int32_t surplus = 0;
    std::int32_t count = 0;
    if (second) {
        m_gameTimerCache = 0.0f;
        data.realPlayingTime = WholeSecondsSince(data.beginPlayingTime);
        data.playingTime += 1;
        data.curPlayingTime = std::max(0, data.curPlayingTime - 1);
        const auto supports = static_cast<std::int32_t>(data.rivalrySupportDatas.size());
        if (m_rivalrySpportIndex < supports) {
            data.supportTime += 1;
            const SupportData* next = data.rivalrySupportDatas[m_rivalrySpportIndex].get();
            // Seconds left until the next support group: one due at 30 with supportTime now at 12
            // gives 18. A null entry counts as due at 0, which makes the result negative.
            surplus = (next != nullptr ? next->playingTime : 0) - data.supportTime;
            // Groups still to come, including the next one: 3 groups at index 1 give 2.
            count = supports - m_rivalrySpportIndex;
        }
        RageModeManager::Instance().Update1s();
    }
    // UpdateViewCamera is not called outside level mode, because the mode is tested first.
    if (data.isLevelMode() && UpdateViewCamera()) {
        const CoreList& army = GetPlayerArmy();
        Core* ship = nullptr;
        if (!army.empty()) {
            // Over the whole list, so the last ship can be shown too.
            ship = army[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(army.size())))].get();
        }
        ActiveViewCamera(ship != nullptr ? ship->transform() : nullptr, true, true);
    }
    m_proxy->NoticePlaying(second, surplus, count, data.curPlayingTime, data.playingTime, data.realPlayingTime);
}

void GameManager::EndPlaying() {
    VOR_HOOK(&GameManager::EndPlaying, this);
    m_proxy->NoticeEndPlay();
}

// --- retreat ---

void GameManager::BeginRetreat() {
    VOR_HOOK(&GameManager::BeginRetreat, this);
    // Restarted here because Retreating measures its time limit from this moment.
    m_retreatTimerCache = 0.0f;
    FreeSpaceship(nullptr, true);
    m_proxy->NoticeRetreat();
}

void GameManager::Retreating() {
    VOR_HOOK(&GameManager::Retreating, this);
    m_retreatTimerCache += engine::Time::deltaTime();
    // Starts true, so a player army with no live ships counts as out on the first call.
    bool allOut = true;
    ArmyCommands::ForEachLive(GetPlayerArmy(),
                              [&allOut](Core& ship) { allOut = allOut && ship.IsInState(ShipStatus::Idle); });
    // The time limit keeps a ship that never reaches Idle from holding up the retreat: with a jump
    // animation of 2 seconds, the mission is interrupted after 10 at the latest, give or take a
    // frame.
    if (allOut || m_retreatTimerCache > 5.0f * FightRuntimes::JumperAnimationTime) {
        if (FightMissionSystem* missions = m_fightMissionSystem.get()) {
            missions->InterruptMission(false);
        }
    }
}

void GameManager::EndRetreat() {
    VOR_HOOK(&GameManager::EndRetreat, this);
}

} // namespace vor
