/*
 * Turns the choices of a behaviour tree into writes on ships: a stance, a meeting side, foe and
 * protect targets, commands, buffs, the shield or a device release. Control enters through a
 * node's OnAction with the ship that runs the tree and the object handed on by the condition.
 * Small local helpers do the shared work: Army picks a ship list by camp, EachAliveContact walks
 * the radar contacts, LockOn and RequestSupport serve two nodes each. Most results land in the
 * ship's Properties. Missing parts of a ship make an action do nothing, and the earlier values
 * stay.
 */
#include "battle/units/ai/AIActions.h"

#include <algorithm>
#include <cmath>

#include "battle/rules/BufferData.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/rules/LayerManager.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/ai/AIContent.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/LuaFighterCreator.h"
#include "battle/units/ships/RadarController.h"
#include "battle/units/ships/ShipExtensions.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor::AINamespace {

namespace {

// Counts null as not alive, so callers can hand over the raw pointer of a list entry or a random
// pick without a check of their own.
bool Alive(const Core* c) {
    return c != nullptr && !c->IsDead();
}

// A ship that is null or has no Properties is skipped silently. The stance actions rely on this
// and make no check before the call.
void SetPreference(Core* core, CombatPreferences value) {
    if (core != nullptr && core->Properties() != nullptr) {
        core->Properties()->combatPreferences = value;
    }
}

// Clearing isRandomMeetType matters as much as the side itself: RandomMeetEnemy draws only while
// the flag is false, so a fixed side chosen in between lets the next random action draw again.
void SetMeet(Core* core, MeetType type) {
    if (core != nullptr && core->Properties() != nullptr) {
        core->Properties()->meetType = type;
        core->Properties()->isRandomMeetType = false;
    }
}

// Picks the ship list for a camp as seen from the given ship. The ship must not be null, as it is
// dereferenced at once. The result points at the scene root's own list, not at a copy, so use it
// within the call and don't store it. Null means no scene root or a camp without a list, which
// differs from an empty list.
const CoreList* Army(Core* core, Camp camp) {
    ISceneRoot* gm = core->GM();
    if (gm == nullptr) {
        return nullptr;
    }
    switch (camp) {
    case Camp::Own:
        return &gm->GetUniteArmy(core->GoObject());
    case Camp::Enemy:
        return &gm->GetOppositionArmy(core->GoObject());
    case Camp::EnemyOnly:
        return &gm->GetOppositionArmyOnly(core->GoObject());
    // Both neutral camps read the same list. They differ later, in how SelectTarget and
    // SendCommand treat the ships found there.
    case Camp::SelfNeutrality:
    case Camp::RivalryNeutral:
        return &gm->GetNeutralArmy(core->GoObject());
    default:
        return nullptr;
    }
}

} // namespace

// Builds the OnAction body of a stance node. PREF is pasted behind CombatPreferences::, so it must
// be a bare enumerator name; the condition's object plays no part.
#define VOR_STANCE_BODY(T, PREF)                                                                                       \
    void T::OnAction(Core* core, const AIObject& cdtObject) {                                                          \
        VOR_HOOK(&T::OnAction, this, core, cdtObject);                                                                 \
        SetPreference(core, CombatPreferences::PREF);                                                                  \
    }
// Class and preference share a name in each of these lines but one: DoWithdraw sets Guerrilla.
VOR_STANCE_BODY(Immobility, Immobility)
VOR_STANCE_BODY(DontMove, DontMove)
VOR_STANCE_BODY(Mobility, Mobility)
VOR_STANCE_BODY(AttackTwoWing, AttackTwoWing)
VOR_STANCE_BODY(KeepDistance, KeepDistance)
VOR_STANCE_BODY(DoWithdraw, Guerrilla)
VOR_STANCE_BODY(Guard, Guard)
VOR_STANCE_BODY(ImmobilityLook, ImmobilityLook)
#undef VOR_STANCE_BODY

void PositiveToMeetEnemy::OnAction(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&PositiveToMeetEnemy::OnAction, this, core, cdtObject);
    SetMeet(core, MeetType::Positive);
}

void LeftWingToMeetEnemy::OnAction(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&LeftWingToMeetEnemy::OnAction, this, core, cdtObject);
    SetMeet(core, MeetType::LiftWing);
}

void RightWingToMeetEnemy::OnAction(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&RightWingToMeetEnemy::OnAction, this, core, cdtObject);
    SetMeet(core, MeetType::RightWing);
}

void RandomMeetEnemy::OnAction(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&RandomMeetEnemy::OnAction, this, core, cdtObject);
    // Filled on the first call and kept by the node. The draw below takes index 0 or 1, so the
    // list needs at least two entries.
    if (meetTypes.empty()) {
        meetTypes = {MeetType::LiftWing, MeetType::RightWing};
    }
    // The flag on the ship makes the draw stick. Without it each call would draw anew and the ship
    // could swap wings whenever the branch runs.
    if (core == nullptr || core->Properties() == nullptr || core->Properties()->isRandomMeetType) {
        return;
    }
    core->Properties()->meetType = meetTypes[static_cast<std::size_t>(engine::Random::Range(0, 2))];
    core->Properties()->isRandomMeetType = true;
}

void TransitionOut::OnAction(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&TransitionOut::OnAction, this, core, cdtObject);
    // A ship already in transition is left alone without setting alreadyAction, so the node keeps
    // its single shot for a later call.
    if (alreadyAction || core == nullptr || core->Properties() == nullptr || core->Properties()->isTransitioning) {
        return;
    }
    core->Retreat();
    alreadyAction = true;
}

// Stores the point as three separate floats. The vector target isn't visited, because OnAction
// rebuilds it from them.
void MoveToPoint::Fields(FieldVisitor& v) {
    VOR_HOOK(&MoveToPoint::Fields, this, v);
    v.Float("a", a);
    v.Float("b", b);
    v.Float("c", c);
    ActionNode::Fields(v);
}

void MoveToPoint::OnAction(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&MoveToPoint::OnAction, this, core, cdtObject);
    // Rebuilt on each call, so a change to a, b or c takes effect the next time the action runs.
    target = {a, b, c};
    SetPreference(core, CombatPreferences::MoveToPoint);
    if (core != nullptr) {
        core->SetMoveTarget(target);
    }
}

void FollowShip::Fields(FieldVisitor& v) {
    VOR_HOOK(&FollowShip::Fields, this, v);
    v.Int("distance", distance);
    ActionNode::Fields(v);
}

// Sets the stance and the distance only. Which ship is followed isn't decided here. The
// whole-number distance is widened to float for the Properties.
void FollowShip::OnAction(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&FollowShip::OnAction, this, core, cdtObject);
    SetPreference(core, CombatPreferences::FollowShip);
    if (core != nullptr && core->Properties() != nullptr) {
        core->Properties()->followDistance = static_cast<float>(distance);
    }
}

void StandOfDistance::Fields(FieldVisitor& v) {
    VOR_HOOK(&StandOfDistance::Fields, this, v);
    v.Int("distance", distance);
    ActionNode::Fields(v);
}

void StandOfDistance::OnAction(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&StandOfDistance::OnAction, this, core, cdtObject);
    // Checks for a dead ship too, which FollowShip doesn't do. Stance and distance are written
    // together or not at all.
    if (!Alive(core) || core->Properties() == nullptr) {
        return;
    }
    core->Properties()->combatPreferences = CombatPreferences::StandOfDistance;
    core->Properties()->standOfDistance = static_cast<float>(distance);
}

void SpaceshipRotation::Fields(FieldVisitor& v) {
    VOR_HOOK(&SpaceshipRotation::Fields, this, v);
    EnumField(v, "rotationType", "AINamespace.SpaceshipRotation+RotationType", rotationType);
    v.Float("angle", angle);
    ActionNode::Fields(v);
}

void RandomTarget::OnAction(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&RandomTarget::OnAction, this, core, cdtObject);
    // The null test has to come first, as Army dereferences the ship.
    const CoreList* list = core != nullptr ? Army(core, Camp::Enemy) : nullptr;
    if (list == nullptr || list->empty()) {
        return;
    }
    // The size is the excluded upper bound: with 5 ships the index runs from 0 to 4. The empty
    // list was turned away above, so there is at least one entry to draw from.
    Core* pick = (*list)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list->size())))].get();
    // One draw per call. If it hits a dead ship, the present foe target stays and the next call
    // draws again.
    if (Alive(pick)) {
        core->SetAiFoeTarget(pick);
    }
}

namespace {

// Makes the condition's object the foe target if it is a ship. Shared by LockCondtionTarget and
// AIAssist. An object of another kind, on another layer or without a ShipCore leaves the present
// target as it was.
void LockOn(Core* core, const AIObject& cdtObject) {
    engine::GameObject* go = cdtObject.AsGameObject();
    // The layer test is a cheap filter ahead of the component search, and it also keeps out
    // objects that carry a ShipCore but sit on another layer.
    if (core == nullptr || go == nullptr || go->layer() != LayerManager::spaceshipLayer()) {
        return;
    }
    if (auto* unit = go->GetComponent<ShipCore>()) {
        core->SetAiFoeTarget(unit);
    }
}

// Calls fn with the contact record and its ship for each living entry of the radar's own-side
// list. The record and the ship passed on are never null, so callbacks need no such check, but the
// ship's Properties may still be missing. Without a radar nothing is called.
template <class Fn> void EachAliveContact(Core* core, Fn fn) {
    if (core == nullptr || core->Radar() == nullptr) {
        return;
    }
    for (const auto& info : core->Radar()->GetOwnSpaceShips()) {
        Core* c = info != nullptr ? info->iObject.get() : nullptr;
        if (Alive(c)) {
            fn(*info, c);
        }
    }
}

// Points the living own-side contacts at the asking ship and tells them the kind of help. Reach is
// that of the radar list; there is no distance limit here. A later request overwrites an earlier
// one, so the last asker and the last type win.
void RequestSupport(Core* core, SupportActionType type) {
    EachAliveContact(core, [&](const auto&, Core* friendShip) {
        friendShip->SetAiSupportTarget(core);
        if (friendShip->Properties() != nullptr) {
            friendShip->Properties()->supportActionType = type;
        }
    });
}

} // namespace

void LockCondtionTarget::OnAction(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&LockCondtionTarget::OnAction, this, core, cdtObject);
    LockOn(core, cdtObject);
}

void AIAssist::OnAction(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&AIAssist::OnAction, this, core, cdtObject);
    LockOn(core, cdtObject);
}

void RequestAssist::OnAction(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&RequestAssist::OnAction, this, core, cdtObject);
    RequestSupport(core, SupportActionType::Assist);
}

void RequestCure::OnAction(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&RequestCure::OnAction, this, core, cdtObject);
    RequestSupport(core, SupportActionType::Cure);
}

void ChangeTarget::Fields(FieldVisitor& v) {
    VOR_HOOK(&ChangeTarget::Fields, this, v);
    v.Float("distance", distance);
    ActionNode::Fields(v);
}

void ChangeTarget::OnAction(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&ChangeTarget::OnAction, this, core, cdtObject);
    if (core == nullptr || core->Properties() == nullptr) {
        return;
    }
    // Raised on the sender even if no contact turns out to be in range.
    core->Properties()->issueCommand = true;
    EachAliveContact(core, [&](const auto& info, Core* friendShip) {
        // The distance comes from the radar record and isn't measured here. The limit counts as
        // inside: with distance 50 a contact at exactly 50 is told to change.
        if (info.iDistance <= distance) {
            // Emptying the target comes with the isAcceptChangeTarget mark. A contact without
            // Properties loses its target but gets no mark.
            friendShip->SetAiFoeTarget(nullptr);
            if (friendShip->Properties() != nullptr) {
                friendShip->Properties()->isAcceptChangeTarget = true;
            }
        }
    });
}

void FilterFriend::Fields(FieldVisitor& v) {
    VOR_HOOK(&FilterFriend::Fields, this, v);
    v.Float("distance", distance);
    ActionNode::Fields(v);
}

// Alternates between searching and holding. After a search isInit stays true while the ship has a
// protect target. Once that is gone, one call only clears isInit and the call after it searches
// again. With nobody in range this means a search on every second call.
void FilterFriend::OnAction(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&FilterFriend::OnAction, this, core, cdtObject);
    if (core == nullptr) {
        return;
    }
    if (isInit) {
        if (core->GetProtectTarget() == nullptr) {
            isInit = false;
        }
        return;
    }
    const CoreList* list = Army(core, Camp::Own);
    if (list == nullptr) {
        return;
    }
    const engine::Vector3 here = core->transform()->position();
    for (const auto& ref : *list) {
        Core* c = ref.get();
        // The loop doesn't stop at a match, so the last ship in list order that is nearer than
        // distance ends up protected, not the nearest one. With matches at 30, 10 and 20 in that
        // order, the ship at 20 is kept. The limit itself counts as outside.
        if (c != nullptr && c != core && Alive(c) &&
            engine::Vector3::Distance(here, c->transform()->position()) < distance) {
            core->SetAiProtectTarget(c);
        }
    }
    // Set even when no ship matched. The early returns above leave it false, so a missing list is
    // tried again on the next call.
    isInit = true;
}

void SendCommand::Fields(FieldVisitor& v) {
    VOR_HOOK(&SendCommand::Fields, this, v);
    EnumField(v, "camp", "Logic.Fight.Camp", camp);
    EnumField(v, "cmd", "Logic.Fight.FightCommand", cmd);
    ActionNode::Fields(v);
}

// Writes the command twice: into the sender's send field, where the command step of SelectTarget
// can find it, and into the receive field of each living ship of the camp. The sender's field is
// written even if the list is empty.
void SendCommand::OnAction(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&SendCommand::OnAction, this, core, cdtObject);
    if (core == nullptr || core->Properties() == nullptr) {
        return;
    }
    const CoreList* list = Army(core, camp);
    if (list == nullptr) {
        return;
    }
    // Decides between the own and the rivalry pair of fields. Neutral ships count as own when the
    // camp is the sender's side: SelfNeutrality for a sender that isn't an enemy, RivalryNeutral
    // for one that is. An enemy sending to SelfNeutrality therefore writes sendRivalryCommand and
    // receiveRivalryCommand.
    const bool own = camp == Camp::Own || (camp == Camp::SelfNeutrality && !ShipExtensions::IsEnemy(core)) ||
                     (camp == Camp::RivalryNeutral && ShipExtensions::IsEnemy(core));
    (own ? core->Properties()->sendOwnCommand : core->Properties()->sendRivalryCommand) = cmd;
    for (const auto& ref : *list) {
        Core* c = ref.get();
        // With Camp::Own the sender may be in its own list and must not receive its own command.
        if (!Alive(c) || c->Properties() == nullptr || (camp == Camp::Own && c == core)) {
            continue;
        }
        (own ? c->Properties()->receiveOwnCommand : c->Properties()->receiveRivalryCommand) = cmd;
    }
}

void ResetCommand::Fields(FieldVisitor& v) {
    VOR_HOOK(&ResetCommand::Fields, this, v);
    EnumField(v, "cmd", "Logic.Fight.FightCommand", cmd);
    ActionNode::Fields(v);
}

void ResetCommand::OnAction(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&ResetCommand::OnAction, this, core, cdtObject);
    if (core == nullptr || core->Properties() == nullptr) {
        return;
    }
    Properties& p = *core->Properties();
    // Clears only the fields that hold exactly cmd. If receiveOwnCommand holds it and
    // sendOwnCommand holds another command, the first becomes None and the second stays.
    for (FightCommand* c : {&p.receiveOwnCommand, &p.receiveRivalryCommand, &p.sendOwnCommand, &p.sendRivalryCommand}) {
        if (*c == cmd) {
            *c = FightCommand::None;
        }
    }
}

void GainBuff::Fields(FieldVisitor& v) {
    VOR_HOOK(&GainBuff::Fields, this, v);
    v.Int("buffId", buffId);
    v.Int("spaceshipId", spaceshipId);
    EnumField(v, "spaceshipCamp", "Logic.Fight.SpaceshipCamp", spaceshipCamp);
    ActionNode::Fields(v);
}

// Gives one buff to the ship itself or to a whole side, filtered by template id. The army is
// settled before the buff is fetched, so a missing scene root costs no lookup.
void GainBuff::OnAction(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&GainBuff::OnAction, this, core, cdtObject);
    if (core == nullptr) {
        return;
    }
    ISceneRoot* gm = core->GM();
    const CoreList* army = nullptr;
    switch (spaceshipCamp) {
    case SpaceshipCamp::Self:
        // Leaves army null on purpose. The check below lets Self through, and the function returns
        // before the list would be dereferenced.
        break;
    // Unlike Army, these lists don't depend on the side of the running ship: an enemy ship with
    // SpaceshipCamp::Own buffs the player's army.
    case SpaceshipCamp::Enemy: // absolute sides of the battle
        army = gm != nullptr ? &gm->GetEnemyArmy() : nullptr;
        break;
    case SpaceshipCamp::Own:
        army = gm != nullptr ? &gm->GetPlayerArmy() : nullptr;
        break;
    default:
        return;
    }
    if (spaceshipCamp != SpaceshipCamp::Self && army == nullptr) {
        return;
    }
    const std::shared_ptr<BufferData> buff = LuaFighterCreator::Instance().GetBuffData(buffId);
    if (buff == nullptr) {
        return;
    }
    // Built once and used for each receiver, so all of them are handed the same shared BufferData
    // object.
    const std::vector<std::shared_ptr<BufferData>> buffs{buff};
    // The filter also holds for Self: with spaceshipId 12 a ship of template 7 gets nothing, even
    // as the one running the tree. Each receiver is passed to its own ApplyBuffer as the first
    // argument.
    const auto give = [&](Core* c) {
        if (Alive(c) && c->Data() != nullptr && (spaceshipId == 0 || c->Data()->templateId == spaceshipId)) {
            c->ApplyBuffer(c, buffs, 1.0f, 0.0f, BuffAction::Normal);
        }
    };
    if (spaceshipCamp == SpaceshipCamp::Self) {
        give(core);
        return;
    }
    for (const auto& ref : *army) {
        give(ref.get());
    }
}

void LaunchShield::Fields(FieldVisitor& v) {
    VOR_HOOK(&LaunchShield::Fields, this, v);
    v.Bool("toggle", toggle);
    v.Float("m_timer", m_timer);
    ActionNode::Fields(v);
}

bool LaunchShield::Loaded() {
    // Runs on the loaded values. The clock counts from the start of the run, so a time saved late
    // in a long run can lie ahead of it; 0 makes the node ready again once the clock has passed 3.
    VOR_HOOK(&LaunchShield::Loaded, this);
    // A stored request time ahead of this run's clock would hold the shield for ever.
    if (m_timer > engine::Time::realtimeSinceStartup()) {
        m_timer = 0.0f;
    }
    return true;
}

// Brings the shield to the state named by toggle: true opens it, false closes it. A call that
// finds the shield already there does nothing and leaves the timer alone.
void LaunchShield::OnAction(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&LaunchShield::OnAction, this, core, cdtObject);
    if (core == nullptr || core->Defense() == nullptr || core->Defense()->IsEmpty()) {
        return;
    }
    const float now = engine::Time::realtimeSinceStartup();
    const bool open = core->Defense()->IsOpen();
    // More than 3 seconds must lie between two requests of this node. After a request at 10.0 a
    // call at 13.0 is still refused, one at 13.1 passes. The wait is counted from the request,
    // whatever came of it.
    if (open && !toggle && now - m_timer > 3.0f) {
        core->ReleaseShield(false, false);
        // Opening has one more condition than closing: the ship needs Properties, and
        // isShieldProtecting must not be set.
        m_timer = now;
    } else if (!open && toggle && now - m_timer > 3.0f && core->Properties() != nullptr &&
               !core->Properties()->isShieldProtecting) {
        core->ReleaseShield(true, false);
        m_timer = now;
    }
}

void StartTacticSkill::Fields(FieldVisitor& v) {
    VOR_HOOK(&StartTacticSkill::Fields, this, v);
    v.Int("subType", subType);
    v.Bool("intellect", intellect);
    ActionNode::Fields(v);
}

// Finds the first usable device of a subtype and fires it. Static, so StartTartical can use it
// without a node of this class. Nothing is released while the ship is operating another skill.
void StartTacticSkill::Release(Core* core, std::int32_t subType, bool intellect) {
    VOR_HOOK(&StartTacticSkill::Release, core, subType, intellect);
    if (subType < 1 || core == nullptr || core->IsOperatingSkill || core->Device() == nullptr) {
        return;
    }
    std::shared_ptr<DeviceData> device;
    // List order decides between devices of the same subtype. One that can't be used is passed
    // over, so a second of its kind may be taken. The copied shared pointer keeps the device alive
    // through the release.
    for (const auto& d : core->Device()->TacticDeviceCores()) {
        if (d != nullptr && d->subType == subType && d->canUse()) {
            device = d;
            break;
        }
    }
    if (device == nullptr) {
        return;
    }
    // The intellect path is taken only for a main gun and only with energy strictly above the
    // cost: cost 40 with energy 40 goes to the scene root instead. Asking for intellect is thus a
    // preference, and other skill types use the plain release.
    const SkillData* skill = device->Skill();
    if (intellect && skill != nullptr && skill->type() == SkillType::MainGun && core->Data() != nullptr &&
        core->Data()->curEnergy() > skill->energyCost()) {
        core->IntellectReleaseSkill(device);
    } else if (core->GM() != nullptr) {
        core->GM()->ReleaseSkill(core, device.get());
    }
}

void StartTacticSkill::OnAction(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&StartTacticSkill::OnAction, this, core, cdtObject);
    Release(core, subType, intellect);
}

void StartTartical::Fields(FieldVisitor& v) {
    VOR_HOOK(&StartTartical::Fields, this, v);
    v.Int("SkillTypeIndex", SkillTypeIndex);
    v.Bool("intellect", intellect);
    ActionNode::Fields(v);
}

void StartTartical::OnAction(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&StartTartical::OnAction, this, core, cdtObject);
    // SkillTypeIndex is translated into a device subtype first. A result below 1 ends at the first
    // check in Release.
    StartTacticSkill::Release(core, AIContent::SubType(SkillTypeIndex), intellect);
}

void DebugAI::Fields(FieldVisitor& v) {
    VOR_HOOK(&DebugAI::Fields, this, v);
    v.String("name", name);
    ActionNode::Fields(v);
}

// --- SelectTarget ---

void SelectTarget::Fields(FieldVisitor& v) {
    VOR_HOOK(&SelectTarget::Fields, this, v);
    v.Int("TypeNum", TypeNum);
    // Visited as plain integers with the enum's type name, which is why OnAction has to cope with
    // values outside the enumeration. Entry i of skillTypes belongs to step i of this list.
    v.EnumArray("selectTypes", "AINamespace.SelectTarget+SelectType", selectTypes);
    EnumField(v, "camp", "Logic.Fight.Camp", camp);
    v.IntArray("skillTypes", skillTypes);
    ActionNode::Fields(v);
}

// Reorders curList by a float key. Since equal keys keep their order, an earlier step breaks the
// ties of a later one: minLife followed by minDistance sorts by distance, and life decides only
// between ships equally far away.
template <class Key> void SelectTarget::SortBy(Key key, bool descending) {
    VOR_HOOK(&SelectTarget::SortBy<Key>, this, key, descending);
    // NaN keys first, then ascending (or descending); equal keys keep their order. The keys
    // are taken once into a reused list, so the sort allocates nothing.
    m_keys.clear();
    for (std::size_t i = 0; i < curList.size(); ++i) {
        m_keys.push_back({key(curList[i]), static_cast<std::uint32_t>(i), curList[i]});
    }
    // std::sort needs a consistent order and isn't stable by itself. NaN compares false with
    // everything, so it gets its own rule, and the index as last resort leaves no two entries
    // equal.
    std::sort(m_keys.begin(), m_keys.end(), [descending](const SortKey& l, const SortKey& r) {
        const bool ln = std::isnan(l.key);
        const bool rn = std::isnan(r.key);
        if (ln != rn) {
            return ln;
        }
        if (!ln && l.key != r.key) {
            return descending ? l.key > r.key : l.key < r.key;
        }
        return l.index < r.index;
    });
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        curList[i] = m_keys[i].core;
    }
}

// Runs the steps of selectTypes as a pipeline over the living ships of the camp. A step either
// sorts the list or drops ships from it, and the front entry at the end becomes the target. If a
// filter leaves nobody, no target is written and the old one stays.
void SelectTarget::OnAction(Core* core, const AIObject& cdtObject) {
    VOR_HOOK(&SelectTarget::OnAction, this, core, cdtObject);
    if (!Alive(core)) {
        return;
    }
    // Taken before the steps run, as the distance key reads it through this.
    pos = core->transform()->position();
    curList.clear();
    const CoreList* army = Army(core, camp);
    if (army == nullptr) {
        return;
    }
    for (const auto& ref : *army) {
        Core* c = ref.get();
        if (Alive(c) && c->Data() != nullptr) {
            curList.push_back(c);
        }
    }
    const auto distance = [this](Core* c) { return engine::Vector3::Distance(pos, c->transform()->position()); };
    const auto keepIf = [this](auto pred) {
        curList.erase(std::remove_if(curList.begin(), curList.end(), [&](Core* c) { return !pred(c); }), curList.end());
    };
    // Stopping on an empty list is what lets the priority step call front(), and it saves the
    // remaining steps.
    for (std::size_t i = 0; i < selectTypes.size() && !curList.empty(); ++i) {
        const std::int32_t step = selectTypes[i];
        switch (static_cast<SelectType>(step)) {
        case SelectType::minDistance:
            SortBy(distance, false);
            break;
        case SelectType::maxDistance:
            SortBy(distance, true);
            break;
        case SelectType::attackEnemy:
            keepIf([core](Core* c) { return c->GetAttackTarget() == core; });
            break;
        case SelectType::minHotResis:
            SortBy([](Core* c) { return c->Data()->hotResis; }, false);
            break;
        case SelectType::minKineticResis:
            SortBy([](Core* c) { return c->Data()->kineticResis; }, false);
            break;
        case SelectType::minEleResis:
            SortBy([](Core* c) { return c->Data()->eleResis; }, false);
            break;
        case SelectType::minLife:
            SortBy([](Core* c) { return static_cast<float>(c->Data()->curHp()); }, false);
            break;
        case SelectType::maxLife:
            SortBy([](Core* c) { return static_cast<float>(c->Data()->curHp()); }, true);
            break;
        case SelectType::random:
            // Moves the drawn ship to the front and keeps the order of the rest. With A, B, C, D
            // and k = 2 the result is C, A, B, D.
            if (curList.size() > 1) {
                const auto k = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(curList.size())));
                std::rotate(curList.begin(), curList.begin() + static_cast<std::ptrdiff_t>(k),
                            curList.begin() + static_cast<std::ptrdiff_t>(k) + 1);
            }
            break;
        case SelectType::command:
            keepIf([](Core* c) {
                return c->Properties() != nullptr && (c->Properties()->sendOwnCommand != FightCommand::None ||
                                                      c->Properties()->sendRivalryCommand != FightCommand::None);
            });
            break;
        case SelectType::omenSkill: {
            // Zero stands for a missing entry as well as for one that has no subtype. The step
            // number is the index: for an omenSkill at position 1, skillTypes[1] is read and entry
            // 0 is ignored.
            const std::int32_t want = i < skillTypes.size() ? AIContent::SubType(skillTypes[i]) : 0;
            // Logged once per node, since the tree may run the same faulty step again and again.
            if (want == 0 && !m_loggedOmen) {
                m_loggedOmen = true;
                log::ErrorAt("SelectTarget.OnAction",
                             "omenSkill step " + std::to_string(i) + " has no valid skillTypes entry");
            }
            keepIf([want](Core* c) {
                // The test for 0 is needed: without it a step lacking a valid entry would keep the
                // ships whose omenkillType is 0. As it is, such a step empties the list.
                return want != 0 && c->Properties() != nullptr && c->Properties()->omenkillType == want;
            });
            break;
        }
        case SelectType::priority: {
            // Keeps the ships with the highest subType present. Of the subtypes 2, 5, 3, 5 both
            // ships with 5 stay, in their present order.
            std::int32_t top = curList.front()->Data()->subType;
            for (Core* c : curList) {
                top = std::max(top, c->Data()->subType);
            }
            keepIf([top](Core* c) { return c->Data()->subType == top; });
            break;
        }
        default:
            if (step >= static_cast<std::int32_t>(SelectType::unmannedPlane) &&
                step <= static_cast<std::int32_t>(SelectType::titan)) {
                // Maps the seven ship class steps to subtypes 1 to 7. Cruiser has step 6 and
                // unmannedPlane step 3, so it looks for 6 - 3 + 1 = 4.
                const std::int32_t shipType = step - static_cast<std::int32_t>(SelectType::unmannedPlane) + 1;
                keepIf([shipType](Core* c) { return c->Data()->subType == shipType; });
            }
            break; // values outside the enumeration are skipped
        }
    }
    if (!curList.empty()) {
        onSetAction(core, curList.front());
    }
    curList.clear(); // the raw entries live for this call only
    m_keys.clear();
}

// The camp decides whether the chosen ship becomes a foe or a ship to protect. A ship is never set
// as its own target.
void SelectTarget::onSetAction(Core* core, ShipCore* tgt) {
    VOR_HOOK(&SelectTarget::onSetAction, this, core, tgt);
    if (tgt == core) {
        return;
    }
    switch (camp) {
    case Camp::Enemy:
    case Camp::EnemyOnly:
        core->SetAiFoeTarget(tgt);
        break;
    case Camp::Own:
        core->SetAiProtectTarget(tgt);
        break;
    // Neutral ships here are protected by a player ship and attacked by an enemy ship. A ship that
    // is neither gets no target. RivalryNeutral below makes them foes for both sides.
    case Camp::SelfNeutrality:
        if (ShipExtensions::IsPlayer(core)) {
            core->SetAiProtectTarget(tgt);
        } else if (ShipExtensions::IsEnemy(core)) {
            core->SetAiFoeTarget(tgt);
        }
        break;
    case Camp::RivalryNeutral:
        if (ShipExtensions::IsPlayer(core) || ShipExtensions::IsEnemy(core)) {
            core->SetAiFoeTarget(tgt);
        }
        break;
    }
}

} // namespace vor::AINamespace
