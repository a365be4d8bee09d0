/*
 * Lets the guide script watch and steer a battle. Queries and commands find a ship by template id
 * or index among the armies in the game, then act through GameProxy, the camera rig or the ship
 * itself. In the other direction, loading and drag notices go out to the script's GuideHandle.
 * Lookups that fail end in a neutral answer or in no action. Two pause flags share one time scale,
 * and Install connects the manager to the battle host.
 */
#include "battle/hud/guide/BattleGuideManager.h"

#include <string_view>

#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/core/Selection.h"
#include "battle/rules/BattleHost.h"
#include "battle/rules/CharacterData.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/IAssistRendererManager.h"
#include "battle/rules/IPathRendererManager.h"
#include "battle/rules/SkillData.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/FightRoot.h"
#include "battle/units/ships/ShipExtensions.h"
#include "battle/units/ships/ShipStatus.h"
#include "battle/units/ships/ShipViews.h"
#include "battle/units/skills/AbstractSkill.h"
#include "battle/view/FightCameraController.h"
#include "net/NetworkHost.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/hook/Hook.h"
#include "platform/lua/Value.h"
#include "platform/tween/DOVirtual.h"
#include "platform/ui/UICamera.h"

namespace vor::Logic::Fight {

namespace {

GameProxy& Proxy() {
    return GameProxy::Instance();
}

// Drops the height without restoring the length: (0, -0.8, 0.6) becomes (0, 0, 0.6), not a unit
// vector. Offsets built on it shrink as the direction tilts.
engine::Vector3 Flat(engine::Vector3 v) {
    return {v.x, 0.0f, v.z};
}

// A notice's vector as the script reads it: x, y, z.
void Notice(std::string_view function, engine::Vector3 v) {
    Network::NetworkHost::CallMethod("GuideHandle", function, {lua::Value(v.x), lua::Value(v.y), lua::Value(v.z)});
}

} // namespace

// Takes the first match in list order, from either side. Ships that share a template id can't be
// told apart here; FindByIndex can reach the others.
Core* BattleGuideManager::FindByTemplate(std::int32_t templateId) {
    VOR_HOOK(&BattleGuideManager::FindByTemplate, templateId);
    for (const engine::Ref<Core>& ref : Proxy().LogicRequestAllArmyInGame()) {
        Core* core = ref.get();
        if (core != nullptr && core->Data() != nullptr && core->Data()->templateId == templateId) {
            return core;
        }
    }
    return nullptr;
}

Core* BattleGuideManager::FindByIndex(std::int32_t index) {
    VOR_HOOK(&BattleGuideManager::FindByIndex, index);
    for (const engine::Ref<Core>& ref : Proxy().LogicRequestAllArmyInGame()) {
        Core* core = ref.get();
        if (core != nullptr && core->Index() == index) {
            return core;
        }
    }
    return nullptr;
}

// Null both when there is no camera controller and when it is of another class, so callers check
// the result. Code that needs only the interface asks the proxy directly.
FightCameraController* BattleGuideManager::Rig() {
    VOR_HOOK(&BattleGuideManager::Rig);
    return dynamic_cast<FightCameraController*>(Proxy().LogicRequestCameraCtrl());
}

// The focus point is two-dimensional and its second component holds the world z.
void BattleGuideManager::TweenFocus(FightCameraController* rig, float x, float z, float time) {
    VOR_HOOK(&BattleGuideManager::TweenFocus, rig, x, z, time);
    // The tween runs on after this call, so both callbacks look the rig up through the reference
    // each time instead of keeping the raw pointer. With the rig gone, reads give zero and writes
    // do nothing.
    const engine::Ref<FightCameraController> ref(rig);
    tween::To(
        [ref] {
            FightCameraController* r = ref.get();
            return r != nullptr ? r->focusPoint : engine::Vector2{};
        },
        [ref](engine::Vector2 v) {
            if (FightCameraController* r = ref.get()) {
                r->focusPoint = v;
            }
        },
        engine::Vector2{x, z}, time);
}

// Clears the two flags only; the time scale keeps its value until it is next written.
void BattleGuideManager::ResetTime() {
    VOR_HOOK(&BattleGuideManager::ResetTime, this);
    m_isPause = false;
    m_isGuidePause = false;
}

void BattleGuideManager::LoadingFinish(std::int32_t battleId) {
    VOR_HOOK(&BattleGuideManager::LoadingFinish, this, battleId);
    Network::NetworkHost::CallMethod("GuideHandle", "LoadingBattleFinish", {lua::Value(battleId)});
}

void BattleGuideManager::PauseTime(bool result) {
    VOR_HOOK(&BattleGuideManager::PauseTime, this, result);
    m_isPause = result;
    // Time runs only with both flags clear. After PauseTime(true) and PauseGuideTime(true),
    // PauseTime(false) still leaves the scale at 0; PauseGuideTime(false) then brings it to 1.
    FightTime::timeScale = (m_isGuidePause || result) ? 0.0f : 1.0f;
}

void BattleGuideManager::PauseGuideTime(bool result) {
    VOR_HOOK(&BattleGuideManager::PauseGuideTime, this, result);
    m_isGuidePause = result;
    FightTime::timeScale = (m_isPause || result) ? 0.0f : 1.0f;
}

void BattleGuideManager::ChangeCamera(std::int32_t result) {
    VOR_HOOK(&BattleGuideManager::ChangeCamera, this, result);
    IFightCameraController* rig = Proxy().LogicRequestCameraCtrl();
    if (rig == nullptr) {
        return;
    }
    // 0 frees all three controls, while 1, 2 and 3 each lock one and leave the rest as they were.
    // Locks add up: 1 and then 3 leaves only rotation, and only 0 unlocks. Other numbers change
    // nothing.
    switch (result) {
    case 0:
        rig->useRotation = rig->useMove = rig->useZoom = true;
        break;
    case 1:
        rig->useZoom = false;
        break;
    case 2:
        rig->useRotation = false;
        break;
    case 3:
        rig->useMove = false;
        break;
    default:
        break;
    }
}

// Three kinds of answer: -1 outside a running game, 0 when no ship with data is under the point,
// else the ship's template id.
std::int32_t BattleGuideManager::GetPickShip(engine::Vector3 mousePos) {
    VOR_HOOK(&BattleGuideManager::GetPickShip, this, mousePos);
    if (!Proxy().IsGaming()) {
        return -1;
    }
    Core* core = Selection::PickShip(engine::Vector3{mousePos.x, mousePos.y, 0.0f}, kPickRadius);
    return core != nullptr && core->Data() != nullptr ? core->Data()->templateId : 0;
}

void BattleGuideManager::DragShipMove(engine::Vector3 pos) {
    VOR_HOOK(&BattleGuideManager::DragShipMove, this, pos);
    if (m_guideSwitch) {
        // The script function is called by this exact string, so the spelling must match on both
        // sides.
        Notice("NoticeBattleDrageShipMove", pos);
    }
}

void BattleGuideManager::DragShipRotate(engine::Vector3 rot) {
    VOR_HOOK(&BattleGuideManager::DragShipRotate, this, rot);
    if (m_guideSwitch) {
        Notice("NoticeBattleDrageShipRotate", rot);
    }
}

// A missing ship or camera gives the zero vector, which looks like a real position; IsExistShip
// tells the cases apart.
engine::Vector3 BattleGuideManager::GetShipScreenPosition(std::int32_t templateId) {
    VOR_HOOK(&BattleGuideManager::GetShipScreenPosition, this, templateId);
    Core* core = FindByTemplate(templateId);
    engine::Camera* cam = engine::Camera::main();
    if (core == nullptr || cam == nullptr) {
        return {};
    }
    return cam->WorldToScreenPoint(core->transform()->position());
}

engine::Vector3 BattleGuideManager::GetShipPosition(std::int32_t templateId) {
    VOR_HOOK(&BattleGuideManager::GetShipPosition, this, templateId);
    Core* core = FindByTemplate(templateId);
    return core != nullptr ? core->transform()->position() : engine::Vector3{};
}

bool BattleGuideManager::IsExistShip(std::int32_t templateId) {
    VOR_HOOK(&BattleGuideManager::IsExistShip, this, templateId);
    return FindByTemplate(templateId) != nullptr;
}

// Despite the name this gives a ship index, to be compared with -1 rather than read as true or
// false. The index fits the ByIndex calls. A captain with id 0 counts as none.
std::int32_t BattleGuideManager::IsExistCaptainShip() {
    VOR_HOOK(&BattleGuideManager::IsExistCaptainShip, this);
    for (const engine::Ref<Core>& ref : Proxy().LogicRequestPlayerArmyInGame()) {
        Core* core = ref.get();
        SpaceshipData* data = core != nullptr ? core->Data() : nullptr;
        if (data != nullptr && data->captain != nullptr && data->captain->id > 0) {
            return core->Index();
        }
    }
    return -1;
}

engine::Vector3 BattleGuideManager::GetShipPositionByIndex(std::int32_t index) {
    VOR_HOOK(&BattleGuideManager::GetShipPositionByIndex, this, index);
    Core* core = FindByIndex(index);
    return core != nullptr ? core->transform()->position() : engine::Vector3{};
}

void BattleGuideManager::ForceDragShipStart(std::int32_t templateId, engine::Vector3 pos) {
    VOR_HOOK(&BattleGuideManager::ForceDragShipStart, this, templateId, pos);
    Core* core = Proxy().IsGaming() ? FindByTemplate(templateId) : nullptr;
    if (core == nullptr) {
        return;
    }
    if (EngineController* engine = core->Engine()) {
        // The old path is emptied before the drag begins, so it doesn't carry over into the new
        // one.
        engine->Path().Reset();
    }
    Proxy().LogicRequestBeginDragShip(core);
}

void BattleGuideManager::ForceDragingShip(std::int32_t templateId, engine::Vector3 pos) {
    VOR_HOOK(&BattleGuideManager::ForceDragingShip, this, templateId, pos);
    // The id serves only as a check that such a ship exists. The proxy gets just the point, so the
    // ship that moves is the one handed over in ForceDragShipStart, which must come first.
    if (Proxy().IsGaming() && FindByTemplate(templateId) != nullptr) {
        Proxy().LogicRequestDragShip(pos);
    }
}

void BattleGuideManager::ForceDragShipEnd(std::int32_t templateId, engine::Vector3 pos) {
    VOR_HOOK(&BattleGuideManager::ForceDragShipEnd, this, templateId, pos);
    if (Proxy().IsGaming() && FindByTemplate(templateId) != nullptr) {
        Proxy().LogicRequestEndDragShip(pos);
    }
}

// Does in one call what the three drag calls do in steps. The screen point is turned into a point
// in the battle range, and the path becomes exactly two points: where the ship is now and that
// point.
void BattleGuideManager::ForceDragShipLine(std::int32_t templateId, float x, float y) {
    VOR_HOOK(&BattleGuideManager::ForceDragShipLine, this, templateId, x, y);
    Core* core = Proxy().IsGaming() ? FindByTemplate(templateId) : nullptr;
    EngineController* engine = core != nullptr ? core->Engine() : nullptr;
    if (engine == nullptr) {
        return;
    }
    const engine::Vector3 range = Proxy().LogicRequestBattleRange();
    const engine::Vector3 point = Selection::PickGameRangePoint(engine::Vector3{x, y, 0.0f}, range);
    engine->Path().Reset();
    engine->Path().AddPoints({core->transform()->position(), point});
}

void BattleGuideManager::Select(Core* core) {
    VOR_HOOK(&BattleGuideManager::Select, this, core);
    GameManager* gm = Proxy().Manager();
    if (core == nullptr || gm == nullptr) {
        return;
    }
    const bool inPlaying = gm->IsInLogicState(LogicState::Playing);
    // Only a ship that IsClient accepts is focused; FreeSpaceship then runs for either kind, so
    // the order of the two calls counts.
    if (ShipExtensions::IsClient(core)) {
        gm->FocusSpaceship(core, inPlaying, true);
    }
    gm->FreeSpaceship(core, inPlaying);
}

void BattleGuideManager::ForceShip(std::int32_t templateId) {
    VOR_HOOK(&BattleGuideManager::ForceShip, this, templateId);
    if (Proxy().IsGaming()) {
        Select(FindByTemplate(templateId));
    }
}

void BattleGuideManager::ForceShipByIndex(std::int32_t index) {
    VOR_HOOK(&BattleGuideManager::ForceShipByIndex, this, index);
    if (Proxy().IsGaming()) {
        Select(FindByIndex(index));
    }
}

void BattleGuideManager::AnimationCamera(engine::Vector3 pos) {
    VOR_HOOK(&BattleGuideManager::AnimationCamera, this, pos);
    if (FightCameraController* rig = Rig()) {
        // Places the rig behind the point, against its own flat heading, so the point lies ahead
        // of it. With a forward of (0, -0.8, 0.6) the step back is 0.6 times kCameraBack along z.
        rig->ResetStep(pos - Flat(rig->transform()->forward()) * kCameraBack);
    }
}

void BattleGuideManager::ForceCamera(engine::Vector3 pos) {
    VOR_HOOK(&BattleGuideManager::ForceCamera, this, pos);
    if (FightCameraController* rig = Rig()) {
        rig->Reset();
        // Unlike AnimationCamera, this writes the position directly, between two resets of the
        // rig.
        rig->transform()->SetLocalPosition(pos - Flat(rig->transform()->forward()) * kCameraBack);
        rig->Reset();
    }
}

void BattleGuideManager::DragCamera(engine::Vector2 delta) {
    VOR_HOOK(&BattleGuideManager::DragCamera, this, delta);
    if (FightCameraController* rig = Rig()) {
        rig->AccumulativeMove(FightCameraController::Transition(delta));
    }
}

void BattleGuideManager::StartViewShip(std::int32_t templateId) {
    VOR_HOOK(&BattleGuideManager::StartViewShip, this, templateId);
    if (Core* core = FindByTemplate(templateId)) {
        Proxy().UIRequestActiveViewCamera(core->transform(), false);
    }
}

void BattleGuideManager::EndViewShip() {
    VOR_HOOK(&BattleGuideManager::EndViewShip, this);
    if (Proxy().IsGaming()) {
        Proxy().LogicRequestDeActiveViewCamera();
    }
}

void BattleGuideManager::FollowPosition(engine::Vector3 pos) {
    // FollowPosition has two overloads, so the hook must spell out the signature it means.
    VOR_HOOK_AS(void(BattleGuideManager::*)(engine::Vector3), &BattleGuideManager::FollowPosition, this, pos);
    FollowPosition(pos, kFollowTime);
}

void BattleGuideManager::FollowPosition(engine::Vector3 pos, float time) {
    VOR_HOOK_AS(void(BattleGuideManager::*)(engine::Vector3, float), &BattleGuideManager::FollowPosition, this, pos,
                time);
    FightCameraController* rig = Rig();
    // An exact zero vector counts as no position. GetShipPosition answers that for a missing ship,
    // so passing its result on here leaves the camera where it is.
    if (rig == nullptr || (pos.x == 0.0f && pos.y == 0.0f && pos.z == 0.0f)) {
        return;
    }
    TweenFocus(rig, pos.x, pos.z, time);
}

void BattleGuideManager::FollowShip(std::int32_t templateId) {
    VOR_HOOK(&BattleGuideManager::FollowShip, this, templateId);
    FightCameraController* rig = Rig();
    Core* core = rig != nullptr ? FindByTemplate(templateId) : nullptr;
    if (core != nullptr) {
        // Read once: the camera glides to where the ship is now and doesn't track it as it moves
        // on.
        const engine::Vector3 p = core->transform()->position();
        TweenFocus(rig, p.x, p.z, kFollowTime);
    }
}

float BattleGuideManager::GetCameraAngle() {
    VOR_HOOK(&BattleGuideManager::GetCameraAngle, this);
    IFightCameraController* rig = Proxy().LogicRequestCameraCtrl();
    return rig != nullptr ? rig->rotateAngle : 0.0f;
}

void BattleGuideManager::GameRetreat(std::int32_t num) {
    VOR_HOOK(&BattleGuideManager::GameRetreat, this, num);
    // 0 means the player's fleet; any other number means the enemy's.
    const CoreList& fleet = num == 0 ? Proxy().LogicRequestPlayerArmyInGame() : Proxy().LogicRequestEnemyArmyInGame();
    // A status change may reorder the battle's lists; act on a copy.
    const CoreList ships = fleet;
    for (const engine::Ref<Core>& ref : ships) {
        Core* core = ref.get();
        // Ships already jumping out are left alone, so a repeated call doesn't start the state
        // again.
        if (core != nullptr && !core->IsInState(ShipStatus::JumpOut)) {
            core->ChangeState(ShipStatus::JumpOut);
        }
    }
}

// Null when no such skill is in the game, and the view camera then stays as it was.
engine::Transform* BattleGuideManager::TrackSkill(std::int32_t templateId) {
    VOR_HOOK(&BattleGuideManager::TrackSkill, this, templateId);
    AbstractSkill* skill = Proxy().LogicRequestSkillInGame(templateId);
    if (skill == nullptr) {
        return nullptr;
    }
    Proxy().UIRequestChangeViewCamera(skill->transform());
    return skill->transform();
}

void BattleGuideManager::ForceTarget(std::int32_t templateId, std::int32_t targetId) {
    VOR_HOOK(&BattleGuideManager::ForceTarget, this, templateId, targetId);
    Core* core = FindByTemplate(templateId);
    Core* target = FindByTemplate(targetId);
    if (core != nullptr && target != nullptr) {
        core->SetTarget(target);
    }
}

void BattleGuideManager::FollowShipFace(std::int32_t templateId, float time) {
    VOR_HOOK(&BattleGuideManager::FollowShipFace, this, templateId, time);
    FightCameraController* rig = Rig();
    Core* core = rig != nullptr ? FindByTemplate(templateId) : nullptr;
    if (core == nullptr) {
        return;
    }
    const engine::Vector3 f = Flat(core->transform()->forward());
    // Looks at a spot three radii ahead of the ship. At (10, 0, 20), facing +z with a radius of 4,
    // the focus goes to x 10, z 32.
    const engine::Vector3 target = core->transform()->position() + f * 3.0f * core->MaxRadius();
    TweenFocus(rig, target.x, target.z, time);
    float yaw = 0.0f;
    // A ship pointing straight up or down has no flat heading to look along, so the yaw stays 0.
    // Otherwise the camera turns to face the bow: a ship facing +z gives 180.
    if (f.sqrMagnitude() > 0.0f) {
        yaw = engine::Quaternion::LookRotation(f * -1.0f).eulerAngles().y;
    }
    const engine::Ref<FightCameraController> ref(rig);
    // Runs beside the focus tween over the same time, so the move and the turn end together.
    tween::To(
        [ref] {
            FightCameraController* r = ref.get();
            return r != nullptr ? r->rotateAngle : 0.0f;
        },
        [ref](float v) {
            if (FightCameraController* r = ref.get()) {
                r->rotateAngle = v;
            }
        },
        yaw, time);
}

void BattleGuideManager::ShowBattleUI(bool isTrue) {
    VOR_HOOK(&BattleGuideManager::ShowBattleUI, this, isTrue);
    if (isTrue) {
        Proxy().LogicRequestShowUI();
    } else {
        Proxy().LogicRequestHideUI();
    }
}

float BattleGuideManager::GetOverPlayingTime() {
    VOR_HOOK(&BattleGuideManager::GetOverPlayingTime, this);
    // -1 marks that there is no game data, which a playing time of 0 would not show.
    return Proxy().LogicRequestGameData() != nullptr ? Proxy().GetPlayingTime() : -1.0f;
}

void BattleGuideManager::ActiveSkillPlane(bool result) {
    VOR_HOOK(&BattleGuideManager::ActiveSkillPlane, this, result);
    Proxy().Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_ACTIVE_SPECIAL_SKILL_PLANE, result);
}

void BattleGuideManager::ForceShipAnimation(std::int32_t templateId) {
    VOR_HOOK(&BattleGuideManager::ForceShipAnimation, this, templateId);
    Core* core = FindByTemplate(templateId);
    // Weapon hints are shown only on ships that IsClient accepts; others are passed over silently.
    if (core == nullptr || !ShipExtensions::IsClient(core)) {
        return;
    }
    if (::vor::HintController* hint = core->Hint()) {
        hint->ActiveWeaponHint(true);
        hint->ActiveWeaponHintAnimation();
    }
}

void BattleGuideManager::ForceConvergeShip(std::int32_t templateId) {
    VOR_HOOK(&BattleGuideManager::ForceConvergeShip, this, templateId);
    Core* target = Proxy().IsGaming() ? FindByTemplate(templateId) : nullptr;
    if (target == nullptr) {
        return;
    }
    // A copy, as in GameRetreat, so the loop holds even if an order below changes the fleet list.
    const CoreList fleet = Proxy().LogicRequestPlayerArmyInGame();
    for (const engine::Ref<Core>& ref : fleet) {
        Core* core = ref.get();
        if (core == nullptr || core->IsDead()) {
            continue;
        }
        // The move target is dropped before the attack target is set, so the earlier move order
        // doesn't stand beside the new one.
        core->CancelMoveTarget();
        core->SetTarget(target);
        FightRoot::PathRenderer().ShowSpecial(core);
    }
    // Shown once for the target after the loop, however many ships took the order.
    FightRoot::AssistRenderer().DisplayActiving(true, target);
}

// Goes from battle world to screen with the main camera, then from screen to UI world with the UI
// camera. Depth is set to 0 to keep the result on the UI plane. Either camera missing gives the
// zero vector.
engine::Vector3 BattleGuideManager::ConvertToUIPos(float x, float y, float z) {
    VOR_HOOK(&BattleGuideManager::ConvertToUIPos, this, x, y, z);
    engine::Camera* cam = engine::Camera::main();
    engine::Camera* ui = ui::UICamera::currentCamera();
    if (cam == nullptr || ui == nullptr) {
        return {};
    }
    const engine::Vector3 screen = cam->WorldToScreenPoint(engine::Vector3{x, y, z});
    const engine::Vector3 w = ui->ScreenToWorldPoint(screen);
    return {w.x, w.y, 0.0f};
}

// The id names the skill, not a ship: the ship is the one held as the current selection, and it
// must pass IsClient.
void BattleGuideManager::RangeReleaseSkill(std::int32_t templateId, float x, float y, float z) {
    VOR_HOOK(&BattleGuideManager::RangeReleaseSkill, this, templateId, x, y, z);
    if (!Proxy().IsGaming()) {
        return;
    }
    Core* core = Proxy().LogicGetCacheSelectionCore();
    if (core == nullptr || !ShipExtensions::IsClient(core) || core->Device() == nullptr) {
        return;
    }
    for (const auto& device : core->Device()->TacticDeviceCores()) {
        if (device != nullptr && device->Skill() != nullptr && device->Skill()->templateId == templateId) {
            if (::vor::HintController* hint = core->Hint()) {
                // The aim point is handed over before the fire notice goes out. Its height is
                // replaced by 0, so y has no effect.
                hint->SetFreeTactialValide(engine::Vector3{x, 0.0f, z});
            }
            Proxy().NoticeFireSkill(core, device.get());
            // Stops at the first device with the skill, so two devices carrying the same one don't
            // both fire.
            return;
        }
    }
}

void BattleGuideManager::Install() {
    VOR_HOOK(&BattleGuideManager::Install);
    BattleHost& host = BattleHost::Instance();
    // The callbacks capture nothing and fetch the instance when they run, so the host holds no
    // pointer to it. Installing again just sets the same two callbacks.
    host.GuideLoadingFinish = [](std::int32_t battleId) { BattleGuideManager::Instance().LoadingFinish(battleId); };
    host.GuideResetTime = [] { BattleGuideManager::Instance().ResetTime(); };
}

} // namespace vor::Logic::Fight
