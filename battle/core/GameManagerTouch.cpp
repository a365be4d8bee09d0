// Ship control by touch: the gesture source's events turned into selection, path drawing,
// focus fire, camera moves and formation edits, by game state.

#include <algorithm>
#include <vector>

#include "battle/core/ForceTouch.h"
#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/core/Selection.h"
#include "battle/core/SpecialManager.h"
#include "battle/rules/BattleHost.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/FightViewSeams.h"
#include "battle/rules/LayerManager.h"
#include "battle/rules/TagUtility.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/FightRoot.h"
#include "battle/units/ships/ShipPathSystem.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

// Radii for picking a ship: taps while playing, taps while preparing (long presses use this one
// too), and path drawing.
constexpr float kPlayingTapRadius = 40.0f;
constexpr float kPrepareTapRadius = 35.0f;
constexpr float kPathRadius = 45.0f;
// Camera move per second while a path is drawn outside the hotspot; multiplied by the frame time.
constexpr float kEdgeScroll = 0.5f;
// Multiplied by the frame time to give the share of the remaining way or turn a dragged ship
// covers: a frame of 0.02 s gives 0.3.
constexpr float kFormationFollow = 15.0f;
constexpr float kIdleAlpha = 0.5f;

// The reference test comes first, so null is simply not live. The const_cast only serves the
// reference type; the core is not changed.
bool Live(const Core* core) {
    return engine::Ref<Core>(const_cast<Core*>(core)) && !core->IsDead();
}

// Null carries no tag, so a picked ship can be passed in without a test, and AimableRival stops
// before IsInvisible.
bool IsTagged(const Core* core, std::string_view tag) {
    return core != nullptr && core->gameObject()->CompareTag(tag);
}

// Must not get null; the callers test the Client tag first, which rules it out. A ship without
// properties counts as not jammed.
bool Jammed(const Core* core) {
    return core->Properties() != nullptr && core->Properties()->isInterferenced;
}

// A visible rival ship: a path drawn onto it aims at it.
bool AimableRival(const Core* core) {
    return IsTagged(core, TagUtility::Rivalry) && !core->IsInvisible();
}

IAssistRendererManager& Assist() {
    return FightRoot::AssistRenderer();
}

IPathRendererManager& Paths() {
    return FightRoot::PathRenderer();
}

} // namespace

// --- shared tests ---

void GameManager::onCancelFollow() {
    VOR_HOOK(&GameManager::onCancelFollow, this);
    if (IFightCameraController* camera = GetCameraController()) {
        camera->ResetFollow();
    }
}

// True means blocked. With no proxy nothing is blocked.
bool GameManager::onCheckNotAllowOperateShip() const {
    VOR_HOOK(&GameManager::onCheckNotAllowOperateShip, this);
    return m_proxy != nullptr && !m_proxy->IsAllowOperateShip();
}

bool GameManager::IsSpecialTouching() const {
    VOR_HOOK(&GameManager::IsSpecialTouching, this);
    const SpecialManager* special = m_specialManager.get();
    return special != nullptr && special->IsTouching();
}

void GameManager::CloseViewUnlessOverUI(engine::Vector3 point) {
    VOR_HOOK(&GameManager::CloseViewUnlessOverUI, this, point);
    if (!Selection::IsMouseInUI(point)) {
        DeActiveViewCamera();
    }
}

// --- taps and presses ---

void GameManager::onMouseClick(engine::Vector3 point) {
    VOR_HOOK(&GameManager::onMouseClick, this, point);
    // Runs before the state and UI tests, so a tap on a button also ends camera following.
    onCancelFollow();
    switch (m_currentGameState) {
    case GameState::Playing: {
        if (Selection::IsMouseInUI(point) || IsSpecialTouching()) {
            return;
        }
        Core* picked = Selection::PickShipPriorityMe(point, kPlayingTapRadius);
        // Both calls are needed: a live ship is selected and FreeSpaceship then leaves it
        // selected, while an empty tap or a dead ship skips the focus and FreeSpaceship clears the
        // selection.
        if (Live(picked)) {
            FocusSpaceship(picked, true, true);
        }
        FreeSpaceship(picked, true);
        DeActiveViewCamera();
        break;
    }
    case GameState::Prepare: {
        if (Selection::IsMouseInUI(point)) {
            return;
        }
        Core* picked = Selection::PickShip(point, kPrepareTapRadius);
        // Only own ships can be selected while preparing. Tapping another live ship keeps the
        // current selection, since FreeSpaceship clears it just for a null or dead ship.
        if (IsTagged(picked, TagUtility::Client)) {
            FocusSpaceship(picked, false, true);
        }
        FreeSpaceship(picked, false);
        break;
    }
    case GameState::Animation:
        if (!Selection::IsMouseInUI(point)) {
            EndAnimation();
        }
        break;
    default:
        break;
    }
}

void GameManager::onMousePress(engine::Vector3 point) {
    VOR_HOOK(&GameManager::onMousePress, this, point);
    onCancelFollow();
    if (m_currentGameState == GameState::Playing) {
        CloseViewUnlessOverUI(point);
    } else if (m_currentGameState == GameState::Animation) {
        EndAnimation();
    }
}

// --- selection ---

void GameManager::FocusSpaceship(Core* core, bool isPlaying, bool isNotice) {
    VOR_HOOK(&GameManager::FocusSpaceship, this, core, isPlaying, isNotice);
    GameProxy::Instance().ReleaseAimingLock(core); // aiming ends when another ship is selected
    const bool prepare = IsInLogicState(LogicState::Prepare);
    Core* selected = m_currentCoreCache.get();
    // Markers are cleared and the sound played on a change of ship; choosing the same ship again
    // refreshes its markers without a sound.
    if (core != selected) {
        Assist().DisplaySighting(false, nullptr, nullptr);
        Assist().DisplayActiving(false, nullptr);
        if (selected != nullptr) {
            Assist().SetFlashing(selected, false, false);
            Assist().ShowWeaponHint(selected, false);
            Assist().HideTacticalHints(selected);
            if (prepare) {
                Paths().SetAlpha(selected, kIdleAlpha);
            }
        }
        if (isNotice) {
            BattleHost::PlayTouch(IsTagged(core, TagUtility::Client) ? TouchSound::ClickOwn : TouchSound::ClickEnemy);
        }
    }
    m_currentCoreCache = core;
    if (core == nullptr) {
        return;
    }
    Assist().SetFlashing(core, true, false);
    // While preparing there is no weapon hint and no focus notice, hence the early return.
    if (prepare) {
        Paths().Show(core);
        Assist().DisplaySighting(true, nullptr, core->GetAttackTarget());
        return;
    }
    Assist().ShowWeaponHint(core, true);
    Paths().ShowOnly(core);
    Assist().DisplayActiving(true, core);
    Assist().DisplaySighting(true, core, core->GetAttackTarget());
    // Following starts only in a replay that is playing; the next tap or press ends it through
    // onCancelFollow.
    if (IsInLogicState(LogicState::Playing) && IsReplayMode()) {
        if (IFightCameraController* camera = GetCameraController()) {
            camera->FollowTrans(core->transform());
        }
    }
    GameProxy::Instance().NoticeFocusSpaceship(core, isPlaying);
}

// core is the ship under the tap, not the ship to let go. A live ship leaves the selection alone;
// null or a dead ship clears it. The notice goes out either way.
void GameManager::FreeSpaceship(Core* core, bool isPlaying) {
    VOR_HOOK(&GameManager::FreeSpaceship, this, core, isPlaying);
    GameProxy::Instance().ReleaseAimingLock(); // and when the selection is freed
    if (!Live(core)) {
        if (Core* selected = m_currentCoreCache.get()) {
            Assist().SetFlashing(selected, false, false);
            Assist().ShowWeaponHint(selected, false);
            Paths().SetAlpha(selected, kIdleAlpha);
        }
        // Outside of play the paths stay visible and the deselected one is just dimmed to 0.5; in
        // play they are all hidden.
        if (isPlaying) {
            Paths().HideAll();
        }
        Assist().DisplaySighting(false, nullptr, nullptr);
        Assist().DisplayActiving(false, nullptr);
        m_currentCoreCache = nullptr;
    }
    GameProxy::Instance().NoticeFreeSpaceship(core, isPlaying);
}

// --- path drawing ---

void GameManager::onDragSpaceshipStart(Core* core, engine::Vector3 point) {
    VOR_HOOK(&GameManager::onDragSpaceshipStart, this, core, point);
    if (onCheckNotAllowOperateShip() || core == nullptr || !core->CanControl()) {
        return;
    }
    if (m_currentGameState == GameState::Playing) {
        if (IsSpecialTouching()) {
            return;
        }
        BeginDragShip(core, true, true);
        DeActiveViewCamera();
        // Held back while an own ship's path is drawn; onDragSpaceshipEnd switches it on again.
        if (IsTagged(core, TagUtility::Client)) {
            if (SpecialManager* special = m_specialManager.get()) {
                special->SetCanCalculate(false);
            }
        }
    } else if (m_currentGameState == GameState::Prepare) {
        BeginDragShip(core, false, true);
    }
}

void GameManager::BeginDragShip(Core* core, bool isPlaying, bool dragEf) {
    VOR_HOOK(&GameManager::BeginDragShip, this, core, isPlaying, dragEf);
    // Anything but an unjammed own ship drops the selection. DragShip and EndDragShip work on the
    // selection, so the rest of this gesture then leaves the path system untouched.
    if (!IsTagged(core, TagUtility::Client) || Jammed(core)) {
        FreeSpaceship(nullptr, isPlaying);
    } else {
        ShipPathSystem::Instance()->Begin(core);
        // The last argument is isNotice: the selection sound plays while preparing but not in
        // play.
        FocusSpaceship(core, isPlaying, !isPlaying);
    }
    const FightData* data = m_currentData;
    // isPlaying is required too, so a drag while preparing reports no effect whatever dragEf says.
    const bool effect = dragEf && data != nullptr && !data->isGuide && isPlaying && data->isLevelMode();
    GameProxy::Instance().NoticeBeginDragShip(core, isPlaying, effect);
}

void GameManager::onDragSpaceship(engine::Vector3 point) {
    VOR_HOOK(&GameManager::onDragSpaceship, this, point);
    if (onCheckNotAllowOperateShip()) {
        return;
    }
    if (m_currentGameState == GameState::Playing) {
        if (!IsSpecialTouching()) {
            DragShip(point);
            DeActiveViewCamera();
        }
    } else if (m_currentGameState == GameState::Prepare) {
        DragShip(point);
    }
}

void GameManager::DragShip(engine::Vector3 mousePos) {
    VOR_HOOK(&GameManager::DragShip, this, mousePos);
    Core* selected = m_currentCoreCache.get();
    // Tested on every move, so a jam that sets in during the drag stops the path from growing.
    if (!IsTagged(selected, TagUtility::Client) || Jammed(selected)) {
        return;
    }
    const engine::Vector3 range = m_currentData != nullptr ? m_currentData->warRange : engine::Vector3{};
    ShipPathSystem& paths = *ShipPathSystem::Instance();
    Core* target = Selection::PickShip(mousePos, kPathRadius);
    if (AimableRival(target)) {
        paths.AddTarget(target, Selection::PickGameRangePoint(mousePos, range));
        // m_pathCrossCoreCache is the rival under the finger at the last move. Comparing with it
        // plays the sound once per rival entered, not on each move over it, and lets the old rival
        // stop flashing.
        if (target != m_pathCrossCoreCache.get()) {
            BattleHost::PlayTouch(TouchSound::DragToEnemy);
            if (Core* old = m_pathCrossCoreCache.get()) {
                Assist().SetFlashing(old, false, false);
            }
        }
        Assist().SetFlashing(target, true, false);
        Assist().DisplaySighting(true, selected, target);
        m_pathCrossCoreCache = target;
        return;
    }
    // Back over open space: the rival crossed last stops flashing and is forgotten below, so
    // touching it again plays the sound again.
    if (Core* old = m_pathCrossCoreCache.get()) {
        Assist().SetFlashing(old, false, false);
    }
    paths.AddPoint(Selection::PickGameRangePoint(mousePos, range));
    // Counted after AddPoint. One point does not scroll the camera, two or more do, up to
    // FightRuntimes::PathSystemCount; above that the camera stays.
    const auto points = static_cast<float>(paths.G_Path().Points().size());
    if (points > 1.0f && points <= FightRuntimes::PathSystemCount) {
        if (IFightCameraController* camera = GetCameraController()) {
            if (camera->InHotspot(mousePos)) {
                m_lastMousePosition = mousePos;
            } else {
                // The move points from the finger back to its last place in the hotspot, and its
                // speed does not depend on the distance. From (100, 100) to (130, 140) the
                // difference is (-30, -40), normalized (-0.6, -0.8); at 0.02 s the move is
                // (-0.006, -0.008).
                const engine::Vector2 away{m_lastMousePosition.x - mousePos.x, m_lastMousePosition.y - mousePos.y};
                const engine::Vector2 d = away.normalized();
                const float dt = engine::Time::deltaTime();
                camera->AccumulativeMove(engine::Vector2{d.x * kEdgeScroll * dt, d.y * kEdgeScroll * dt});
            }
        }
    }
    Assist().DisplaySighting(false, nullptr, nullptr);
    m_pathCrossCoreCache = nullptr;
}

void GameManager::onDragSpaceshipEnd(engine::Vector3 point) {
    VOR_HOOK(&GameManager::onDragSpaceshipEnd, this, point);
    if (onCheckNotAllowOperateShip()) {
        return;
    }
    if (m_currentGameState == GameState::Playing) {
        if (!IsSpecialTouching()) {
            EndDragShip(point, true, true);
            DeActiveViewCamera();
        }
        // Outside the touching test, so calculation is switched back on even when a special touch
        // began during the drag.
        if (SpecialManager* special = m_specialManager.get()) {
            special->SetCanCalculate(true);
        }
    } else if (m_currentGameState == GameState::Prepare) {
        EndDragShip(point, false, true);
    }
}

void GameManager::EndDragShip(engine::Vector3 mousePos, bool isPlaying, bool dragEf) {
    VOR_HOOK(&GameManager::EndDragShip, this, mousePos, isPlaying, dragEf);
    Core* selected = m_currentCoreCache.get();
    if (IsTagged(selected, TagUtility::Client) && !Jammed(selected)) {
        ShipPathSystem& paths = *ShipPathSystem::Instance();
        // The release point is picked anew and closes the path, as a target on a visible rival or
        // else as a point. End must come after it.
        Core* picked = Selection::PickShip(mousePos, kPathRadius);
        if (AimableRival(picked)) {
            paths.AddTarget(picked);
        } else {
            const engine::Vector3 range = m_currentData != nullptr ? m_currentData->warRange : engine::Vector3{};
            paths.AddPoint(Selection::PickGameRangePoint(mousePos, range));
        }
        paths.End();
        if (picked != nullptr) {
            Paths().SetAlpha(picked, kIdleAlpha);
        }
        Assist().DisplaySighting(true, selected, selected->GetAttackTarget());
        // Cleared so that the next drag starts with no rival crossed.
        if (Core* cross = m_pathCrossCoreCache.get()) {
            Assist().SetFlashing(cross, false, false);
            m_pathCrossCoreCache = nullptr;
        }
    }
    const FightData* data = m_currentData;
    const bool effect = dragEf && data != nullptr && !data->isGuide && isPlaying && data->isLevelMode();
    // Sent even if the drag never had a usable ship, so selected can be null here.
    GameProxy::Instance().NoticeEndDragShip(selected, effect);
}

// --- camera gestures ---

void GameManager::onDragCamera(engine::Vector3 delta) {
    VOR_HOOK(&GameManager::onDragCamera, this, delta);
    // delta is a movement, not a screen position, so the UI test takes the pointer from the input.
    // A pointer over the UI keeps the view open, but the camera still moves.
    CloseViewUnlessOverUI(engine::Input::mousePosition());
    if (IFightCameraController* camera = GetCameraController()) {
        camera->TransitionMove(delta);
    }
}

void GameManager::onRotateCamera(float value) {
    VOR_HOOK(&GameManager::onRotateCamera, this, value);
    CloseViewUnlessOverUI(engine::Input::mousePosition());
    if (IFightCameraController* camera = GetCameraController()) {
        camera->AccumulativeRotate(value);
    }
}

void GameManager::onPinchCamera(float value) {
    VOR_HOOK(&GameManager::onPinchCamera, this, value);
    CloseViewUnlessOverUI(engine::Input::mousePosition());
    if (IFightCameraController* camera = GetCameraController()) {
        camera->AccumulativePinch(value);
    }
}

// --- formation editing in the prepare phase ---

void GameManager::onDragUIStart(engine::Vector3 point) {
    VOR_HOOK(&GameManager::onDragUIStart, this, point);
    if (m_currentGameState == GameState::Prepare) {
        BeginDragUI(point);
    }
}

void GameManager::onDragUI(engine::Vector3 point) {
    VOR_HOOK(&GameManager::onDragUI, this, point);
    CloseViewUnlessOverUI(point);
}

void GameManager::onDragMoveUI(engine::Vector3 point) {
    VOR_HOOK(&GameManager::onDragMoveUI, this, point);
    if (m_currentGameState == GameState::Prepare) {
        DragMoveUI(point);
    }
}

void GameManager::onDragRotateUI(engine::Vector3 point) {
    VOR_HOOK(&GameManager::onDragRotateUI, this, point);
    if (m_currentGameState == GameState::Prepare) {
        DragRoateUI(point);
    }
}

void GameManager::onDragUIEnd(engine::Vector3 point) {
    VOR_HOOK(&GameManager::onDragUIEnd, this, point);
    if (m_currentGameState == GameState::Prepare) {
        EndDragUI(point);
    }
}

void GameManager::BeginDragUI(engine::Vector3 point) {
    VOR_HOOK(&GameManager::BeginDragUI, this, point);
    Core* selected = m_currentCoreCache.get();
    // The test also fills m_hitCache, which the offset below reads.
    if (selected == nullptr || !Selection::IsMouseInBackground(point, m_hitCache)) {
        return;
    }
    const engine::Vector3 pos = selected->transform()->position();
    m_lastSelectedOriginPointCache = pos;
    // Keeps the ship from jumping under the finger: with the ship at (10, 0, 5) and the hit at (8,
    // 0, 4) the offset is (2, 0, 1), so a later hit at (20, 0, 10) gives the target (22, 0, 11).
    m_uiOffsetCache = pos - m_hitCache.point;
    m_uiOffsetCache.y = 0.0f;
    BattleHost::PlayTouch(TouchSound::Confirm);
}

void GameManager::DragMoveUI(engine::Vector3 point) {
    VOR_HOOK(&GameManager::DragMoveUI, this, point);
    Core* selected = m_currentCoreCache.get();
    if (selected == nullptr || !Selection::IsMouseInBackground(point, m_hitCache)) {
        return;
    }
    engine::Transform* trans = selected->transform();
    const int count = engine::Physics::OverlapSphereNonAlloc(trans->position(), selected->MaxRadius(), m_colliderCaches,
                                                             LayerManager::spaceShipLayerMask());
    // One hit is taken to be the ship itself; more mean an overlap. It is measured where the ship
    // stands before this move, and EndDragUI acts on the last value.
    m_goBackCache = count > 1;
    Assist().SetFlashing(selected, true, m_goBackCache);
    engine::Vector3 target = m_hitCache.point + m_uiOffsetCache;
    target.y = 0.0f;
    target = Assist().CheckEmBattleBounds(target);
    // Covers a share of the remaining way on each call, so the ship trails the finger and need not
    // have reached the target on release.
    trans->SetPosition(engine::Vector3::Slerp(trans->position(), target, kFormationFollow * engine::Time::deltaTime()));
    selected->CancelMoveTarget();
}

void GameManager::DragRoateUI(engine::Vector3 point) {
    VOR_HOOK(&GameManager::DragRoateUI, this, point);
    Core* selected = m_currentCoreCache.get();
    if (selected == nullptr || !Selection::IsMouseInBackground(point, m_hitCache)) {
        return;
    }
    engine::Transform* trans = selected->transform();
    const engine::Vector3 dir = (m_hitCache.point - trans->position()).normalized();
    // Height is dropped so the ship turns on the level plane. LookRotation needs only the
    // direction, so the shortened vector does no harm.
    const engine::Quaternion wanted = engine::Quaternion::LookRotation(engine::Vector3{dir.x, 0.0f, dir.z});
    trans->SetRotation(
        engine::Quaternion::Slerp(trans->rotation(), wanted, kFormationFollow * engine::Time::deltaTime()));
    selected->CancelMoveTarget();
}

void GameManager::EndDragUI(engine::Vector3 point) {
    VOR_HOOK(&GameManager::EndDragUI, this, point);
    ChangeFightEventState(false, false);
    if (Core* selected = m_currentCoreCache.get()) {
        // A ship left overlapping goes back to where BeginDragUI found it, and no formation change
        // is reported.
        if (m_goBackCache) {
            selected->transform()->SetPosition(m_lastSelectedOriginPointCache);
            Assist().SetFlashing(selected, true, false);
        } else {
            GameProxy::Instance().NoticeChangeFormation(selected);
        }
    }
    BattleHost::PlayTouch(TouchSound::Alert);
}

// --- focus fire ---

void GameManager::onLongPressStart(engine::Vector3 point) {
    VOR_HOOK(&GameManager::onLongPressStart, this, point);
    if (onCheckNotAllowOperateShip() || m_currentGameState != GameState::Playing || Selection::IsMouseInUI(point)) {
        return;
    }
    Core* target = Selection::PickShip(point, kPrepareTapRadius);
    if (target == nullptr || !(IsTagged(target, TagUtility::Rivalry) || IsTagged(target, TagUtility::RivalryNeutral))) {
        return;
    }
    ForceTouch::Shake();
    // The orders run over this separate list, not the army list. It leaves out the titan retinue
    // but can hold dead ships: those get no order, yet NoticeCollectFire receives the whole list.
    std::vector<Core*> list;
    for (const auto& ref : GetPlayerArmy()) {
        Core* core = ref.get();
        if (core != nullptr && !core->IsClientTitanRetinue()) {
            list.push_back(core);
        }
    }
    for (Core* core : list) {
        if (Live(core) && IsTagged(core, TagUtility::Client)) {
            core->CancelMoveTarget();
            core->SetTarget(target);
            Paths().ShowSpecial(core);
        }
    }
    Assist().DisplayActiving(true, target);
    GameProxy::Instance().NoticeCollectFire(list, target);
}

} // namespace vor
