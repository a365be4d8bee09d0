// The scene root's camera moves, battle time-scale ramp, delayed actions, input switches
// and small queries.

#include <algorithm>

#include "battle/core/EnemyManager.h"
#include "battle/core/GameManager.h"
#include "battle/core/NeutralManager.h"
#include "battle/core/PlayerManager.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/FightViewSeams.h"
#include "battle/rules/Optimize.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/FightRoot.h"
#include "battle/units/skills/SkillManager.h"
#include "core/time/HostCoroutineManager.h"
#include "platform/engine/assets/ComponentRegistry.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/camera/CameraPath.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

// First framing of a ship in ActiveViewCamera uses this radius, while ChangeViewCamera passes the
// larger one below when the view moves on to another ship.
constexpr std::int32_t kViewRadius = 500;
constexpr std::int32_t kChangeViewRadius = 1000;
// Serves both as the length handed to the camera swing and as the wait before the callback in
// ActiveEndCamera, so the two stay in step when it is changed.
constexpr float kEndFlightTime = 4.0f;

} // namespace

// --- the opening flight ---

float GameManager::GetAnimatorTime(engine::CameraPath* path, float speed) const {
    VOR_HOOK(&GameManager::GetAnimatorTime, this, path, speed);
    // The chain of linked paths, each counted once: a chain that leads back ends there.
    constexpr std::size_t kMaxChain = 64;
    // A fixed array on the stack holds the visited paths, so the walk allocates nothing. Its size
    // is also the cap on the walk: a longer chain is counted for its first 64 paths only.
    engine::CameraPath* seen[kMaxChain];
    std::size_t count = 0;
    float total = 0.0f;
    for (engine::CameraPath* p = path; p != nullptr && count < kMaxChain; p = p->nextPath.get()) {
        if (std::find(seen, seen + count, p) != seen + count) {
            break;
        }
        seen[count++] = p;
        // A zero or negative speed adds no time instead of dividing by it, and a negative length
        // counts as zero. Linked paths of length 100 and 50 at speed 25 give 4 + 2 = 6 seconds.
        if (speed > 0.0f) {
            total += std::max(0.0f, p->pathLength / speed);
        }
    }
    return total;
}

// Takes the longest animator and not the sum, since ShowOpenCameraRoutine enables them all
// together. Chains of 6 and 4 seconds give 6. The delay passed to ActiveOpenCamera is not
// included, and without a holder the result is 0.
float GameManager::GetOpenCameraTime() const {
    VOR_HOOK(&GameManager::GetOpenCameraTime, this);
    engine::GameObject* holder = m_openCameraObject.get();
    if (holder == nullptr) {
        return 0.0f;
    }
    // Hidden animators count too: the start routine hides the holder at the end of loading.
    float longest = 0.0f;
    for (engine::CameraPathAnimator* animator : holder->GetComponentsInChildren<engine::CameraPathAnimator>(true)) {
        longest = std::max(longest, GetAnimatorTime(animator->animationPath.get(), animator->pathSpeed));
    }
    return longest;
}

// Puts the arrived object under a new holder and keeps that holder as the opening camera. Until
// this has run with a non-null object, GetOpenCameraTime returns 0 and ActiveOpenCamera starts
// nothing.
void GameManager::OnOpenCameraArrived(engine::GameObject* go) {
    VOR_HOOK(&GameManager::OnOpenCameraArrived, this, go);
    if (go == nullptr) {
        return;
    }
    engine::GameObject* holder = engine::GameObject::Create("OpCameraPath", m_currentTrans.get());
    go->transform()->SetParent(holder->transform(), false);
    // With the child at the holder's origin and unrotated, the holder's own position and rotation
    // place the whole flight, which is how ShowOpenCameraRoutine sets it up later.
    go->transform()->SetLocalPosition(engine::Vector3{});
    go->transform()->SetLocalRotation(engine::Quaternion::identity());
    holder->SetActive(true);
    m_openCameraObject = holder;
    // The holder is active from here on, so the animators are switched off one by one.
    // ShowOpenCameraRoutine enables them once the delay is over and the camera is assigned.
    for (engine::CameraPathAnimator* animator : holder->GetComponentsInChildren<engine::CameraPathAnimator>(true)) {
        animator->SetEnabled(false);
    }
}

void GameManager::ActiveOpenCamera(float delayTime, engine::Vector3 opPoint, engine::Vector3 opRotate, bool opIsTarget,
                                   engine::Vector3 opTargetPoint) {
    VOR_HOOK(&GameManager::ActiveOpenCamera, this, delayTime, opPoint, opRotate, opIsTarget, opTargetPoint);
    // Showing and hiding share m_opCameraRoutine, so the later request wins: a hide still waiting
    // out its delay is stopped here and cannot switch off the flight that is about to start. The
    // stop happens even when there is no holder to show.
    StopRoutine(m_opCameraRoutine);
    if (m_openCameraObject) {
        m_opCameraRoutine = HostCoroutineManager::StartCoroutine(
            this, ShowOpenCameraRoutine(delayTime, opPoint, opRotate, opIsTarget, opTargetPoint));
    }
}

Routine GameManager::ShowOpenCameraRoutine(float delayTime, engine::Vector3 opPoint, engine::Vector3 opRotate,
                                           bool opIsTarget, engine::Vector3 opTargetPoint) {
    co_yield WaitForSeconds(delayTime);
    // The holder is looked up after the wait, not before it, because it may have gone while the
    // delay ran.
    engine::GameObject* holder = m_openCameraObject.get();
    if (holder == nullptr) {
        co_return;
    }
    holder->transform()->SetPosition(opPoint);
    // opRotate holds Euler angles, one for each axis, and not a direction.
    holder->transform()->SetRotation(engine::Quaternion::Euler(opRotate.x, opRotate.y, opRotate.z));
    holder->SetActive(true);
    engine::GameObject* target = m_cameraTargetObject.get();
    // The target object is moved whether or not opIsTarget is set. The flag only decides below
    // whether the animators are told to look at it.
    if (target != nullptr) {
        target->transform()->SetPosition(opTargetPoint);
    }
    engine::Camera* camera = m_mainCamera.get();
    for (engine::CameraPathAnimator* animator : holder->GetComponentsInChildren<engine::CameraPathAnimator>(true)) {
        animator->SetEnabled(true);
        animator->animationObject = camera != nullptr ? camera->transform() : nullptr;
        if (opIsTarget && target != nullptr) {
            animator->orientationTarget = target->transform();
        }
    }
}

// The counterpart of ActiveOpenCamera: it stops a show that is still waiting, then hides after the
// delay.
void GameManager::DeActiveOpenCamera(float delayTime) {
    VOR_HOOK(&GameManager::DeActiveOpenCamera, this, delayTime);
    StopRoutine(m_opCameraRoutine);
    if (m_openCameraObject) {
        m_opCameraRoutine = HostCoroutineManager::StartCoroutine(this, HideOpenCameraRoutine(delayTime));
    }
}

Routine GameManager::HideOpenCameraRoutine(float delayTime) {
    co_yield WaitForSeconds(delayTime);
    engine::GameObject* holder = m_openCameraObject.get();
    if (holder == nullptr) {
        co_return;
    }
    auto animators = holder->GetComponentsInChildren<engine::CameraPathAnimator>(true);
    if (!animators.empty()) {
        animators.front()->animationObject = nullptr;
        animators.front()->orientationTarget = nullptr;
    }
    if (engine::Camera* camera = m_mainCamera.get()) {
        // The flight has moved the camera's transform directly. Zeroing the local position and
        // rotation brings the camera back to the pose of its parent.
        camera->transform()->SetLocalPosition(engine::Vector3{});
        camera->transform()->SetLocalRotation(engine::Quaternion::identity());
    }
    // The holder is hidden but m_openCameraObject still refers to it, so ActiveOpenCamera can show
    // the same flight again.
    holder->SetActive(false);
}

// --- the ship view ---

void GameManager::SetViewCameraAction(std::function<void(bool)> before, std::function<void(bool, bool)> after) {
    VOR_HOOK(&GameManager::SetViewCameraAction, this, before, after);
    IFightCameraViewer* viewer = m_fightCameraViewer.get();
    if (viewer == nullptr) {
        return;
    }
    engine::Ref<GameManager> self(this);
    viewer->SetCallbackFunc(std::move(before), std::move(after), [self](engine::Transform* shown) {
        // The chooser may be called long after this method has returned, so it checks the manager
        // on each call. If the manager is gone, the viewer gets back the transform it passed in
        // and the view stays where it is.
        GameManager* gm = self.get();
        return gm != nullptr ? gm->ChooseViewTransform(shown) : shown;
    });
}

// Picks a random ship of the player's army other than the one shown. With ships A, B and C and C
// on view, the choice is between A and B. If the shown transform belongs to none of them, all
// three can be picked.
engine::Transform* GameManager::ChooseViewTransform(engine::Transform* shown) {
    VOR_HOOK(&GameManager::ChooseViewTransform, this, shown);
    // This is a copy on purpose: the shown ship is erased from it below, which must not remove it
    // from the player's real army.
    CoreList army = GetPlayerArmy();
    // A lone ship is returned even when it is the one on view, as there is nothing else to change
    // to.
    if (army.size() == 1) {
        Core* only = army.front().get();
        return only != nullptr ? only->transform() : nullptr;
    }
    for (auto it = army.rbegin(); it != army.rend(); ++it) {
        if (*it && (*it)->transform() == shown) {
            // A reverse iterator's base() points one element past the one it refers to, so the
            // iterator is advanced first to erase exactly the matched ship. The erase invalidates
            // the loop's iterators, hence the break right after it.
            army.erase(std::next(it).base());
            break;
        }
    }
    // At most one entry was erased from a list of two or more, so the list is empty here only if
    // the army had no ships to begin with.
    if (army.empty()) {
        return shown;
    }
    // The upper bound is the list size, so the index relies on the integer Range leaving that
    // bound out. An entry whose ship is gone can still be drawn and then gives null.
    Core* picked = army[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(army.size())))].get();
    return picked != nullptr ? picked->transform() : nullptr;
}

void GameManager::ActiveViewCamera(engine::Transform* trans, bool enableFind, bool uiState) {
    VOR_HOOK(&GameManager::ActiveViewCamera, this, trans, enableFind, uiState);
    // Starting from zero gives the new view a full ViewCameraTime before UpdateViewCamera asks for
    // a change.
    m_viewTimer = 0.0f;
    if (IFightCameraViewer* viewer = m_fightCameraViewer.get()) {
        viewer->SetViewTransform(trans, kViewRadius, enableFind, uiState);
    }
    // The view-mode flag follows the request, not the viewer: it is set even when there is no
    // viewer to move.
    if (m_currentData != nullptr) {
        m_currentData->isViewMode = true;
    }
}

void GameManager::ChangeViewCamera(engine::Transform* trans) {
    VOR_HOOK(&GameManager::ChangeViewCamera, this, trans);
    if (IFightCameraViewer* viewer = m_fightCameraViewer.get()) {
        viewer->ChangeViewTransform(trans, kChangeViewRadius);
    }
}

// Tells the caller when it is time to change ships and does not move the camera itself. It returns
// true on one call for each elapsed interval, so the caller must act on that result at once.
bool GameManager::UpdateViewCamera() {
    VOR_HOOK(&GameManager::UpdateViewCamera, this);
    const IFightCameraViewer* viewer = m_fightCameraViewer.get();
    // The early returns leave m_viewTimer as it is, so time spent on a view path or with the mode
    // switched off is not counted and the interval resumes where it stopped.
    if ((viewer != nullptr && viewer->IsViewPathing()) || !m_viewCameraObject) {
        return false;
    }
    if (!FightRuntimes::ViewCameraMode || !FightRuntimes::SwitchEnjoyCamera) {
        return false;
    }
    m_viewTimer += FightTime::deltaTime();
    // The interval has to be exceeded, not just reached, and the excess is dropped. With a
    // ViewCameraTime of 5, a timer at 4.99 and a step of 0.02 reaches 5.01, returns true and
    // starts again from 0.
    if (m_viewTimer > FightRuntimes::ViewCameraTime) {
        m_viewTimer = 0.0f;
        return true;
    }
    return false;
}

void GameManager::DeActiveViewCamera() {
    VOR_HOOK(&GameManager::DeActiveViewCamera, this);
    m_viewTimer = 0.0f;
    if (IFightCameraViewer* viewer = m_fightCameraViewer.get()) {
        viewer->UnSetViewTransform(false);
    }
    if (m_currentData != nullptr) {
        m_currentData->isViewMode = false;
    }
}

// --- the end flight ---

void GameManager::ActiveEndCamera(bool needEnd, float radius, engine::Vector3 pos, Action callback) {
    VOR_HOOK(&GameManager::ActiveEndCamera, this, needEnd, radius, pos, callback);
    float flightTime = 0.0f;
    engine::Camera* camera = m_mainCamera.get();
    if (needEnd && camera != nullptr) {
        // Set before the follow component is looked up, so the callback waits the full 4 seconds
        // even if none can be found or added.
        flightTime = kEndFlightTime;
        auto* follow = camera->GetComponent<IFightCameraFollow>();
        if (follow == nullptr) {
            // The swing is the view's: the battle knows it only by its registered name.
            follow = dynamic_cast<IFightCameraFollow*>(
                engine::ComponentRegistry::AddComponent(*camera->gameObject(), "FightCameraFollow"));
        }
        if (follow != nullptr) {
            follow->Action(radius, pos, kEndFlightTime);
        }
    }
    Restart(m_endRoutine, WaitThenRoutine(flightTime, std::move(callback)));
}

engine::Camera* GameManager::MainCamera() const {
    VOR_HOOK(&GameManager::MainCamera, this);
    return m_mainCamera.get();
}

IFightCameraController* GameManager::GetCameraController() const {
    VOR_HOOK(&GameManager::GetCameraController, this);
    return m_fightCameraController.get();
}

// --- time, delay and input ---

float GameManager::SetFightTimeScale(float scale) {
    // The method has two overloads, so the member pointer has to be cast to name one of them; a
    // plain &GameManager::SetFightTimeScale would be ambiguous.
    VOR_HOOK_AS(float(GameManager::*)(float), &GameManager::SetFightTimeScale, this, scale);
    // Read before the routine is restarted, since a scale of 0 or 1 is written without any wait.
    // The caller can keep the value to restore the earlier scale later.
    const float before = FightTime::timeScale;
    Restart(m_fightTimeScaleRoutine, FightTimeScaleRoutine(scale));
    return before;
}

// Scales other than 0 and 1 take effect gradually: two waits come first, then about one second of
// blending, then the exact value.
Routine GameManager::FightTimeScaleRoutine(float scale) {
    if (scale == 0.0f || scale == 1.0f) {
        FightTime::timeScale = scale; // pausing and restoring act at once
        co_return;
    }
    co_yield Optimize::waitForSeconds1();
    co_yield Optimize::waitForSeconds0_5();
    float timer = 0.0f;
    while (timer < 1.0f) {
        // Unscaled time drives the ramp, so its length does not depend on the scale it is
        // changing.
        const float dt = engine::Time::unscaledDeltaTime();
        timer += dt;
        // Each frame blends from the current value, not from the starting one, so the ramp slows
        // down as it nears the target. From 1 to 0.2 with frames of 0.02 s, the first step gives
        // 0.984 and after one second the scale is still about 0.49.
        FightTime::timeScale = engine::Mathf::Lerp(FightTime::timeScale, scale, dt);
        co_yield Optimize::endOfFrame();
    }
    // The blend never lands on the target by itself, so the last step sets it exactly.
    FightTime::timeScale = scale;
}

// Unlike the overload above, this one leaves FightTime::timeScale alone: it waits for the given
// time and then runs the callback.
void GameManager::SetFightTimeScale(float time, Action callback) {
    VOR_HOOK_AS(void(GameManager::*)(float, Action), &GameManager::SetFightTimeScale, this, time, callback);
    Restart(m_fightTimeRoutine, WaitThenRoutine(time, std::move(callback)));
}

// Uses a handle of its own, so a delay started here does not take the place of one started by
// ActiveEndCamera or by the two-argument SetFightTimeScale.
void GameManager::DelayAction(float delayTime, Action callback) {
    VOR_HOOK(&GameManager::DelayAction, this, delayTime, callback);
    Restart(m_delayRoutine, WaitThenRoutine(delayTime, std::move(callback)));
}

// The callback is taken by value so that the coroutine keeps its own copy across the wait; a
// reference could outlive the caller's object. An empty callback is allowed and makes this a plain
// wait.
Routine GameManager::WaitThenRoutine(float seconds, Action callback) {
    co_yield WaitForSeconds(seconds);
    if (callback) {
        callback();
    }
}

void GameManager::ChangeFightEvent(bool result) {
    VOR_HOOK(&GameManager::ChangeFightEvent, this, result);
    if (IFightEventSystem* source = m_fightEventSystem.get()) {
        source->isUseEvent = result;
    }
}

void GameManager::onChangedState(OperateState state) {
    VOR_HOOK(&GameManager::onChangedState, this, state);
    if (IFightCameraController* ctrl = m_fightCameraController.get()) {
        ctrl->ChangedState(state);
    }
}

void GameManager::ChangeFightEventState(bool moveState, bool rotState) {
    VOR_HOOK(&GameManager::ChangeFightEventState, this, moveState, rotState);
    if (IFightEventSystem* source = m_fightEventSystem.get()) {
        source->isDragingMove = moveState;
        source->isDragingRotate = rotState;
    }
}

void GameManager::SetAlreadyPrepared() {
    VOR_HOOK(&GameManager::SetAlreadyPrepared, this);
    m_isAlreadyPrepared = true;
}

// --- queries ---

Core* GameManager::GetCacheSelectionCore() const {
    VOR_HOOK(&GameManager::GetCacheSelectionCore, this);
    return m_currentCoreCache.get();
}

AbstractSkill* GameManager::GetSkill(std::int32_t templateId) const {
    VOR_HOOK(&GameManager::GetSkill, this, templateId);
    const SkillManager* skills = m_skillManager.get();
    return skills != nullptr ? skills->GetSkill(templateId) : nullptr;
}

AbstractSkill* GameManager::GetSkillByIndex(std::int64_t index) const {
    VOR_HOOK(&GameManager::GetSkillByIndex, this, index);
    const SkillManager* skills = m_skillManager.get();
    return skills != nullptr ? skills->GetSkillByIndex(index) : nullptr;
}

void GameManager::SetPathColor(Core* core) {
    VOR_HOOK(&GameManager::SetPathColor, this, core);
    FightRoot::PathRenderer().SetColor(core);
}

// With no player manager this refers to the manager's own empty list, so callers can loop over the
// result without a null check. Copy the list before changing it, as ChooseViewTransform does.
const CoreList& GameManager::GetPlayerArmy() const {
    VOR_HOOK(&GameManager::GetPlayerArmy, this);
    const PlayerManager* player = m_playerManager.get();
    return player != nullptr ? player->GetArmy() : m_emptyList;
}

// Searches the player's neutral ships first and the enemy army second, so a neutral ship wins when
// both have the template. The player's main army is not searched. Within a list the first match is
// returned, and null means no match.
Core* GameManager::FindDesignatedShip(std::int32_t templateId) const {
    VOR_HOOK(&GameManager::FindDesignatedShip, this, templateId);
    const auto find = [templateId](const CoreList& army) -> Core* {
        for (const auto& entry : army) {
            Core* core = entry.get();
            // Entries whose ship is gone or has no data yet are passed over, not treated as the
            // end of the list.
            if (core != nullptr && core->Data() != nullptr && core->Data()->templateId == templateId) {
                return core;
            }
        }
        return nullptr;
    };
    if (const NeutralManager* neutral = m_neutralManager.get()) {
        if (Core* found = find(neutral->GetSelfNeutralArmy())) {
            return found;
        }
    }
    const EnemyManager* enemy = m_enemyManager.get();
    return enemy != nullptr ? find(enemy->GetArmy()) : nullptr;
}

bool GameManager::IsInTimePeriod(std::int32_t min, std::int32_t max) const {
    VOR_HOOK(&GameManager::IsInTimePeriod, this, min, max);
    VOR_FAIL_NULL_V(m_currentData, false);
    // The start is included and the end is not, so adjoining periods never overlap: for 10 to 20,
    // second 10 is inside and second 20 already belongs to the next period.
    return m_currentData->curPlayingTime >= min && m_currentData->curPlayingTime < max;
}

// Counts main and neutral losses together, while PlayerSurplus takes off main losses only. With 5
// main ships, 2 of them lost, and 1 neutral ship lost, this gives 3 and PlayerSurplus also gives
// 3.
std::int32_t GameManager::PlayerBeDestoryed() const {
    VOR_HOOK(&GameManager::PlayerBeDestoryed, this);
    VOR_FAIL_NULL_V(m_currentData, 0);
    return m_currentData->destroyed_OneSelfSpaceship_InWar + m_currentData->destroyed_SelfNeturalSpaceship_InWar;
}

std::int32_t GameManager::RivalryBeDestoryed() const {
    VOR_HOOK(&GameManager::RivalryBeDestoryed, this);
    VOR_FAIL_NULL_V(m_currentData, 0);
    return m_currentData->destroyed_RivalrySpaceship_InWar + m_currentData->destroyed_RivalryNeturalSpaceship_InWar;
}

std::int32_t GameManager::SurplusPlayingTime() const {
    VOR_HOOK(&GameManager::SurplusPlayingTime, this);
    VOR_FAIL_NULL_V(m_currentData, 0);
    // The difference is not clamped, so it turns negative once the playing time passes the total:
    // 180 minus 185 gives -5.
    return m_currentData->totalPlayingTime - m_currentData->curPlayingTime;
}

std::int32_t GameManager::PlayerSurplus() const {
    VOR_HOOK(&GameManager::PlayerSurplus, this);
    VOR_FAIL_NULL_V(m_currentData, 0);
    return m_currentData->total_OneSelfSpaceship_InWar - m_currentData->destroyed_OneSelfSpaceship_InWar;
}

// Neutral losses are left out here as in PlayerSurplus, although RivalryBeDestoryed includes them.
std::int32_t GameManager::RivalrySurplus() const {
    VOR_HOOK(&GameManager::RivalrySurplus, this);
    VOR_FAIL_NULL_V(m_currentData, 0);
    return m_currentData->total_RivalrySpaceship_InWar - m_currentData->destroyed_RivalrySpaceship_InWar;
}

bool GameManager::IsBeginFight() const {
    VOR_HOOK(&GameManager::IsBeginFight, this);
    return IsInLogicState(LogicState::Playing);
}

bool GameManager::IsNetwork() const {
    VOR_HOOK(&GameManager::IsNetwork, this);
    return m_currentData != nullptr && m_currentData->isNetworking;
}

bool GameManager::IsRenderingDamageByClient() const {
    VOR_HOOK(&GameManager::IsRenderingDamageByClient, this);
    // False only in a networked battle whose isRenderingDamage flag is off. Missing data counts as
    // true, unlike in the neighbouring queries, which answer false without data.
    return m_currentData == nullptr || m_currentData->isRenderingDamage || !m_currentData->isNetworking;
}

bool GameManager::IsOpenBulletMaxNumLimit() const {
    VOR_HOOK(&GameManager::IsOpenBulletMaxNumLimit, this);
    return m_currentData != nullptr && m_currentData->isOpenBulletMaxNumLimit;
}

const std::vector<std::int32_t>* GameManager::GetBulletLimitGradeNums() const {
    VOR_HOOK(&GameManager::GetBulletLimitGradeNums, this);
    // IsOpenBulletMaxNumLimit has to come first: it is false without current data, which keeps the
    // accesses after it from going through a null pointer. The result points into that data and
    // must not be kept beyond it; null means that no limit grades apply.
    return IsOpenBulletMaxNumLimit() && m_currentData->bulletLimitGradeNums ? &*m_currentData->bulletLimitGradeNums
                                                                            : nullptr;
}

const std::vector<float>* GameManager::GetBulletLimitGradeFactors() const {
    VOR_HOOK(&GameManager::GetBulletLimitGradeFactors, this);
    return IsOpenBulletMaxNumLimit() && m_currentData->bulletLimitGradeFactors
               ? &*m_currentData->bulletLimitGradeFactors
               : nullptr;
}

bool GameManager::IsBattleState(BattleState state) const {
    VOR_HOOK(&GameManager::IsBattleState, this, state);
    return m_currentData != nullptr && m_currentData->battleState == state;
}

// This and IsRecordMode are not opposites: both are false when there is no current data, so one
// cannot be derived by negating the other.
bool GameManager::IsReplayMode() const {
    VOR_HOOK(&GameManager::IsReplayMode, this);
    return m_currentData != nullptr && m_currentData->replayMode == ReplayMode::Replay;
}

bool GameManager::IsRecordMode() const {
    VOR_HOOK(&GameManager::IsRecordMode, this);
    return m_currentData != nullptr && m_currentData->replayMode == ReplayMode::Record;
}

} // namespace vor
