// The façade's requests of the battle's end, ship drags, battle time, the view camera, ship
// orders and the battle screen: each checks what the façade holds and forwards to the scene
// root or the battle mode's processer.

#include <array>
#include <string_view>
#include <utility>

#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/modes/IProcesser.h"
#include "battle/rules/EmojiID.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightMessage.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/FightViewSeams.h"
#include "battle/units/ships/AIController.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/EngineController.h"
#include "platform/engine/core/Random.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/tween/DOVirtual.h"

namespace vor {

namespace {

// Carries the player's and the screen's wishes to the battle. Ending the game, drags, time and
// camera go to the scene root, while ship orders, skill buffs, target changes, battle speed and
// emojis go to the processer, so the mode decides how they are carried out. A drag runs through
// begin, drag and end requests. Suspending time returns a scale that the caller can later hand to
// the restore request. Requests whose target is not there are dropped, and an unknown emoji name
// is logged.
constexpr float kFollowSeconds = 0.5f;

// The size is written out, so a fifth emoji needs the 4 raised as well or the table will not
// compile.
constexpr std::array<std::pair<std::string_view, EmojiID>, 4> kEmojis{{
    {"Sad", EmojiID::Sad},
    {"Angry", EmojiID::Angry},
    {"Praise", EmojiID::Praise},
    {"Happy", EmojiID::Happy},
}};

// Null counts as not alive, so callers can test a ship and then use it without a separate null
// check.
bool Alive(const Core* core) {
    return core != nullptr && !core->IsDead();
}

// This reads the description's logicState, not the scene root's GameState that
// LogicRequestStartGame tests.
bool IsPlaying(const FightData* data) {
    return data != nullptr && data->logicState == LogicState::Playing;
}

} // namespace

void GameProxy::UIRequestEndGame() {
    VOR_HOOK(&GameProxy::UIRequestEndGame, this);
    VOR_FAIL_NULL(m_currentData);
    VOR_FAIL_NULL(m_currentProcesser);
    // The exit is requested in every mode, and before the local battle is ended.
    m_currentProcesser->RequestForceExit();
    // In WOLF and DUEL the request stops at the processer: the screen is not cleared and EndGame
    // is not called from here.
    if (m_currentData->battleState != BattleState::WOLF && m_currentData->battleState != BattleState::DUEL) {
        OnReqeustEndGame();
    }
}

void GameProxy::OnReqeustEndGame() {
    VOR_HOOK(&GameProxy::OnReqeustEndGame, this);
    // The screen is cleared even when there is no scene root left to end.
    Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_EMPTY);
    if (GameManager* gm = m_currentManager.get()) {
        gm->EndGame();
    }
}

void GameProxy::UIRequestBoostDrama() {
    VOR_HOOK(&GameProxy::UIRequestBoostDrama, this);
    if (GameManager* gm = m_currentManager.get()) {
        gm->BoostDrama();
    }
}

void GameProxy::LogicRequestBeginDragShip(Core* core) {
    VOR_HOOK(&GameProxy::LogicRequestBeginDragShip, this, core);
    if (GameManager* gm = m_currentManager.get()) {
        // Whether the battle is playing is read at the moment of the call. The end of the drag
        // reads it again, because the phase may change while the ship is held.
        gm->BeginDragShip(core, IsPlaying(m_currentData), false);
    }
}

void GameProxy::LogicRequestDragShip(engine::Vector3 mousePos) {
    VOR_HOOK(&GameProxy::LogicRequestDragShip, this, mousePos);
    if (GameManager* gm = m_currentManager.get()) {
        gm->DragShip(mousePos);
    }
}

void GameProxy::LogicRequestEndDragShip(engine::Vector3 mousePos) {
    VOR_HOOK(&GameProxy::LogicRequestEndDragShip, this, mousePos);
    if (GameManager* gm = m_currentManager.get()) {
        gm->EndDragShip(mousePos, IsPlaying(m_currentData), false);
    }
}

void GameProxy::UIRequestDragMoveSpaceship() {
    VOR_HOOK(&GameProxy::UIRequestDragMoveSpaceship, this);
    if (GameManager* gm = m_currentManager.get()) {
        // Moving and rotating exclude each other: this sends true, false and the rotate request
        // sends false, true.
        gm->ChangeFightEventState(true, false);
    }
}

void GameProxy::UIRequestDragRotateSpaceship() {
    VOR_HOOK(&GameProxy::UIRequestDragRotateSpaceship, this);
    if (GameManager* gm = m_currentManager.get()) {
        gm->ChangeFightEventState(false, true);
    }
}

void GameProxy::LogicRequestChangeFightEvent(bool result) {
    VOR_HOOK(&GameProxy::LogicRequestChangeFightEvent, this, result);
    if (GameManager* gm = m_currentManager.get()) {
        gm->ChangeFightEvent(result);
    }
}

float GameProxy::LogicRequestSuspendTime() {
    VOR_HOOK(&GameProxy::LogicRequestSuspendTime, this);
    GameManager* gm = m_currentManager.get();
    // The caller gets whatever SetFightTimeScale returns. With no scene root it gets 1, so passing
    // the result on to LogicRequestRestoreTime asks for normal speed rather than a pause.
    return gm != nullptr ? gm->SetFightTimeScale(0.0f) : 1.0f;
}

void GameProxy::LogicRequestRestoreTime(float scale) {
    VOR_HOOK(&GameProxy::LogicRequestRestoreTime, this, scale);
    if (GameManager* gm = m_currentManager.get()) {
        gm->SetFightTimeScale(scale);
    }
}

void GameProxy::UIRequestActiveViewCamera() {
    // This name is overloaded, so the member pointer's type has to be spelled out; the plain
    // address would be ambiguous.
    VOR_HOOK_AS(void(GameProxy::*)(), &GameProxy::UIRequestActiveViewCamera, this);
    GameManager* gm = m_currentManager.get();
    if (gm == nullptr) {
        return;
    }
    // The release is made twice on purpose: this call informs the screen, the next one the scene
    // root.
    NoticeFreeSpaceship(nullptr, true);
    gm->FreeSpaceship(nullptr, true);
    const CoreList& army = LogicRequestPlayerArmyInGame();
    engine::Transform* trans = nullptr;
    // With no ships, or a null entry at the picked place, trans stays null and the camera is
    // activated without a target.
    if (!army.empty()) {
        // The pick is used as an index, so the upper bound must be exclusive: three ships allow 0,
        // 1 or 2.
        const int pick = engine::Random::Range(0, static_cast<int>(army.size()));
        if (Core* core = army[static_cast<std::size_t>(pick)].get()) {
            trans = core->transform();
        }
    }
    gm->ActiveViewCamera(trans, true, true);
}

void GameProxy::UIRequestActiveViewCamera(engine::Transform* trans, bool enableFind) {
    VOR_HOOK_AS(void(GameProxy::*)(engine::Transform*, bool), &GameProxy::UIRequestActiveViewCamera, this, trans,
                enableFind);
    GameManager* gm = m_currentManager.get();
    if (gm == nullptr) {
        return;
    }
    NoticeFreeSpaceship(nullptr, true);
    gm->FreeSpaceship(nullptr, true);
    // Unlike the overload without arguments, the caller chooses the target here, and the last flag
    // is false.
    gm->ActiveViewCamera(trans, enableFind, false);
}

void GameProxy::UIRequestChangeViewCamera(engine::Transform* trans) {
    VOR_HOOK(&GameProxy::UIRequestChangeViewCamera, this, trans);
    if (GameManager* gm = m_currentManager.get()) {
        gm->ChangeViewCamera(trans);
    }
}

void GameProxy::LogicRequestFollowSpaceship(Core* core) {
    VOR_HOOK(&GameProxy::LogicRequestFollowSpaceship, this, core);
    GameManager* gm = m_currentManager.get();
    // Wrapping the pointer in a Ref tests it before core is dereferenced below.
    if (gm == nullptr || !engine::Ref<Core>(core)) {
        return;
    }
    // The tween goes on after this method returns, so its callbacks hold a Ref they can test, not
    // a bare pointer to a camera that may be gone by then.
    engine::Ref<IFightCameraController> camera(gm->GetCameraController());
    if (!camera) {
        return;
    }
    // The position is taken once, so the camera glides to where the ship is now and does not track
    // it as it moves.
    const engine::Vector3 pos = core->transform()->position();
    gm->FocusSpaceship(core, true, true);
    // The focus point is two-dimensional and takes the ship's ground coordinates: a ship at (12,
    // 3, -7) gives the goal (12, -7). If the camera is gone, the getter yields a default vector
    // and the setter writes nothing.
    tween::To([camera] { return camera ? camera->focusPoint : engine::Vector2{}; },
              [camera](engine::Vector2 value) {
                  if (IFightCameraController* c = camera.get()) {
                      c->focusPoint = value;
                  }
              },
              engine::Vector2{pos.x, pos.z}, kFollowSeconds);
}

void GameProxy::LogicRequestSwtichEngine(Core* core) {
    VOR_HOOK(&GameProxy::LogicRequestSwtichEngine, this, core);
    if (m_currentProcesser == nullptr || !Alive(core) || core->Engine() == nullptr) {
        return;
    }
    // The order depends on the engine's present state: 1000 when Switch() is true, 1001 when it is
    // false. The engine itself is not changed here.
    m_currentProcesser->RequestSwitchOrder(core, core->Engine()->Switch() ? 1000 : 1001);
}

void GameProxy::LogicRequestSwtichSelfDiscipline(Core* core) {
    VOR_HOOK(&GameProxy::LogicRequestSwtichSelfDiscipline, this, core);
    if (m_currentProcesser == nullptr || !Alive(core) || core->AI() == nullptr) {
        return;
    }
    // The pairing runs the other way round from the engine order: true sends the higher number,
    // 2001, and false sends 2000.
    m_currentProcesser->RequestSwitchOrder(core, core->AI()->SelfDiscipline() ? 2001 : 2000);
}

void GameProxy::LogicRequestTriggerSkillBuff(ShipCore* releaseCore, SkillData* skill, ShipCore* targetCore) {
    VOR_HOOK(&GameProxy::LogicRequestTriggerSkillBuff, this, releaseCore, skill, targetCore);
    // Skill buffs, target changes and speed changes are passed on only while a game is running;
    // the two switch orders above do not check that.
    if (m_currentProcesser != nullptr && m_isGaming) {
        (void)m_currentProcesser->RequesSkillBuff(releaseCore, skill, targetCore);
    }
}

void GameProxy::LogicRequestChangeAttackTarget(Core* core, ShipCore* tgt, ShipCore* aiTgt) {
    VOR_HOOK(&GameProxy::LogicRequestChangeAttackTarget, this, core, tgt, aiTgt);
    if (m_currentProcesser != nullptr && m_isGaming) {
        m_currentProcesser->RequestChangeAttackTarget(core, tgt, aiTgt);
    }
}

void GameProxy::LogicRequestCahangeBattleSpeed(float speed) {
    VOR_HOOK(&GameProxy::LogicRequestCahangeBattleSpeed, this, speed);
    if (m_currentProcesser != nullptr && m_isGaming) {
        m_currentProcesser->RequestCahangeBattleSpeed(speed);
    }
}

void GameProxy::LogicRequestPlayEmoji(const std::string& name) {
    VOR_HOOK(&GameProxy::LogicRequestPlayEmoji, this, name);
    if (name.empty() || m_currentProcesser == nullptr) {
        return;
    }
    // Names must match exactly, including case: "Sad" is sent, while "sad" falls through to the
    // error below.
    for (const auto& [emojiName, id] : kEmojis) {
        if (emojiName == name) {
            m_currentProcesser->RequestPlayEmoji(static_cast<std::int32_t>(id));
            return;
        }
    }
    VOR_ERROR("unknown emoji '" + name + "'");
}

void GameProxy::LogicRequestHideUI() {
    VOR_HOOK(&GameProxy::LogicRequestHideUI, this);
    // The same event is sent on retreat, cancel and game end, so listeners cannot tell from it why
    // the screen was hidden.
    Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_EMPTY);
}

void GameProxy::LogicRequestShowUI() {
    VOR_HOOK(&GameProxy::LogicRequestShowUI, this);
    Broadcast(FIGHT_MESSAGE::LOGIC_2_UI_ACTIVE);
}

} // namespace vor
