/*
 * Picks the units a talent works on and gives subclasses the shared plumbing to act on them. A
 * target type selects one rule in GetTarget; it clears the list, lets the rule or one of the
 * private helpers append to it, then cuts it to the target count. The helpers rely on that order:
 * they expect an empty list and an Owner that is set. Result and scratch lists are members reused
 * by later calls, so a caller has to finish with one result before asking again. Choosing changes
 * nothing in battle except for type 10, which reorders the battle's own enemy list.
 */
#include "battle/units/effects/BaseTalentAction.h"

#include <algorithm>

#include "battle/rules/DeviceData.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/effects/PreloadKeepingOne.h"
#include "battle/units/effects/TalentOccasions.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/RadarController.h"
#include "battle/units/skills/AbstractSkill.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"

namespace vor {

namespace {

// Room for the largest armies, so the choices never grow their lists mid-battle.
constexpr std::size_t kListRoom = 128;
// The one talent id whose target list GetTarget leaves at full length.
constexpr std::int32_t kUncutTalent = 311;
// Starting bound of the nearest-ally search; an ally at this distance or farther is not picked by
// distance.
constexpr float kNearestReach = 10000.0f;

// The type check is what makes the downcast valid; null and units of other types both give
// nullptr.
Core* ShipOf(ShipCore* unit) {
    return unit != nullptr && unit->Type() == CoreType::Ship ? static_cast<Core*>(unit) : nullptr;
}

// Counts the effects whose state is 0. A missing holder gives -1 and a holder with no such effect
// gives 0; NegativeAllies skips both.
std::int32_t NegativeCount(const BufferTrigger* holder) {
    if (holder == nullptr) {
        return -1;
    }
    std::int32_t n = 0;
    for (const auto& effect : holder->Effects()) {
        n += effect->state() == 0 ? 1 : 0;
    }
    return n;
}

// One device with exactly 0 surplus is enough; a ship without a device controller has none.
bool HasUsedUpTactic(const Core& ship) {
    if (ship.Device() == nullptr) {
        return false;
    }
    for (const auto& device : ship.Device()->TacticDeviceCores()) {
        if (device != nullptr && device->surplus() == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

const BaseTalentAction::CoreComparer BaseTalentAction::CoreComparer::Defalut{};

// A later attack time goes first: 12.0 against 9.0 gives -1. Two missing ships compare equal,
// which keeps the order consistent for sorting.
std::int32_t BaseTalentAction::CoreComparer::Compare(const Core* x, const Core* y) const {
    VOR_HOOK_AS(std::int32_t(BaseTalentAction::CoreComparer::*)(const Core*, const Core*) const,
                &BaseTalentAction::CoreComparer::Compare, this, x, y);
    if (x == nullptr || y == nullptr) {
        return x == y ? 0 : (x == nullptr ? 1 : -1);
    }
    const float a = x->LastAttackTime();
    const float b = y->LastAttackTime();
    return a > b ? -1 : (a < b ? 1 : 0);
}

// Equal ships give false both ways round, as the strict ordering of a standard sort requires.
bool BaseTalentAction::CoreComparer::operator()(const engine::Ref<Core>& x, const engine::Ref<Core>& y) const {
    return Compare(x.get(), y.get()) < 0;
}

// Returns the same list it was given, now reordered, so other readers of that list see the new
// order too. The scratch keeps its capacity between calls.
const CoreList& BaseTalentAction::SortByLastAttack(const CoreList& list, std::vector<engine::Ref<Core>>& scratch) {
    VOR_HOOK(&BaseTalentAction::SortByLastAttack, list, scratch);
    // GetTarget passes a shared const list when there is no battle. It is empty, so it returns
    // here before const is cast away.
    if (list.empty()) {
        return list;
    }
    scratch.assign(list.begin(), list.end());
    std::stable_sort(scratch.begin(), scratch.end(), CoreComparer::Defalut);
    // The battle's lists are the scene root's own; only the reading is const.
    std::copy(scratch.begin(), scratch.end(), const_cast<CoreList&>(list).begin());
    return list;
}

BaseTalentAction::BaseTalentAction(std::int32_t targetType, std::int32_t targetNum)
    : m_targetType(targetType), m_targetNum(targetNum) {
    m_targetList.reserve(kListRoom);
    m_tmpList.reserve(kListRoom);
    m_sorted.reserve(kListRoom);
    m_holders.reserve(kListRoom);
}

// Looks a holder up again only when another ship stands at this position, or when none was found
// and holders have been created since. A ship without a holder thus costs one search, not one per
// call, until the creation count moves.
BufferTrigger* BaseTalentAction::HolderAt(std::size_t position, Core& ship) {
    VOR_HOOK(&BaseTalentAction::HolderAt, this, position, ship);
    if (m_holders.size() <= position) {
        m_holders.resize(position + 1);
    }
    HolderEntry& entry = m_holders[position];
    if (entry.ship != &ship || (entry.holder.get() == nullptr && entry.created != BufferTrigger::Created())) {
        entry.ship = &ship;
        entry.holder = ship.GetBufferTrigger(false);
        entry.created = BufferTrigger::Created();
    }
    return entry.holder.get();
}

// Does nothing by default; a subclass overrides it if its confirmed half has work to do.
void BaseTalentAction::Action(bool action, const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts) {
    VOR_HOOK_AS(void(BaseTalentAction::*)(bool, const std::vector<Core*>&, const std::vector<std::int32_t>&),
                &BaseTalentAction::Action, this, action, targets, parts);
}

void BaseTalentAction::ActionByServer(bool action, const std::vector<Core*>& targets,
                                      const std::vector<std::int32_t>& parts) {
    VOR_HOOK(&BaseTalentAction::ActionByServer, this, action, targets, parts);
}

void BaseTalentAction::PreloadRes(std::string_view resName, FightResourceType type) {
    VOR_HOOK(&BaseTalentAction::PreloadRes, this, resName, type);
    PreloadKeepingOne(resName, type);
}

// False without a ship or a battle. Otherwise the battle's answer is passed back, and IsServer
// tells it which side asks.
bool BaseTalentAction::Trigger(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                               const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts) {
    VOR_HOOK(&BaseTalentAction::Trigger, this, triggerIndex, actionIndex, core, targets, parts);
    ISceneRoot* gm = core != nullptr ? core->GM() : nullptr;
    return gm != nullptr && gm->TriggerTalent(triggerIndex, actionIndex, core, targets, parts, IsServer);
}

// Keeps the order of the input. The type check must come before the cast, since a target list can
// hold units that are not ships.
void BaseTalentAction::LiveShips(const std::vector<BaseCore*>& from, std::vector<Core*>& out) const {
    VOR_HOOK(&BaseTalentAction::LiveShips, this, from, out);
    out.clear();
    for (BaseCore* unit : from) {
        if (unit != nullptr && unit->Type() == CoreType::Ship && !unit->IsDead()) {
            out.push_back(static_cast<Core*>(unit));
        }
    }
}

const std::vector<BaseCore*>& BaseTalentAction::GetTarget() {
    VOR_HOOK(&BaseTalentAction::GetTarget, this);
    m_targetList.clear();
    Core* owner = Owner;
    ISceneRoot* gm = owner != nullptr ? owner->GM() : nullptr;
    if (owner == nullptr) {
        return m_targetList;
    }
    // Lets both references bind when there is no battle. Types 1, 2, 3 and 9 read neither army, so
    // they still work then.
    static const CoreList kNone;
    const CoreList& allies = gm != nullptr ? gm->GetUniteArmy(owner->gameObject()) : kNone;
    const CoreList& enemies = gm != nullptr ? gm->GetOppositionArmy(owner->gameObject()) : kNone;
    switch (m_targetType) {
    case 1:
        m_targetList.push_back(owner);
        break;
    case 2:
        if (ShipCore* target = owner->GetAttackTarget()) {
            m_targetList.push_back(target);
        }
        break;
    case 3:
        if (BaseCore* last = owner->LastAttackedTarget()) {
            m_targetList.push_back(last);
        }
        break;
    case 4:
        m_tmpList.clear();
        for (const auto& ally : allies) {
            if (ally.get() != nullptr && ally.get() != owner) {
                m_tmpList.push_back(ally.get());
            }
        }
        // The index relies on Range leaving out its upper bound: three candidates give 0, 1 or 2.
        // The check keeps an empty list from being indexed.
        if (!m_tmpList.empty()) {
            m_targetList.push_back(m_tmpList[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(m_tmpList.size())))]);
        }
        break;
    case 5:
        RandomAllTarget(enemies);
        break;
    case 6: {
        Core* nearest = nullptr;
        float best = kNearestReach;
        const engine::Vector3 at = owner->transform()->position();
        for (const auto& ally : allies) {
            Core* ship = ally.get();
            if (ship == nullptr || ship == owner) {
                continue;
            }
            const float d = engine::Vector3::Distance(at, ship->transform()->position());
            // Strictly less, so of two allies at the same distance the earlier in the list wins.
            if (d < best) {
                best = d;
                nearest = ship;
            }
        }
        // Reached when no other ally is within reach, for instance when the owner is alone in its
        // army. The entry taken here may be the owner itself.
        if (nearest == nullptr && !allies.empty()) {
            nearest = allies.front().get(); // the open fallback: the list's first entry
        }
        if (nearest != nullptr) {
            m_targetList.push_back(nearest);
        }
        break;
    }
    case 7:
        for (const auto& ally : allies) {
            if (ally.get() != nullptr) {
                m_targetList.push_back(ally.get());
            }
        }
        break;
    case 8:
        for (const auto& enemy : enemies) {
            if (enemy.get() != nullptr) {
                m_targetList.push_back(enemy.get());
            }
        }
        break;
    case 9:
        if (owner->Radar() != nullptr) {
            for (const auto& info : owner->Radar()->GetEnemySkills()) {
                if (info != nullptr && info->iObject != nullptr) {
                    m_targetList.push_back(info->iObject);
                }
            }
        }
        break;
    case 10:
        // With the latest attacker first, the first enemy whose last target was the owner is the
        // most recent one, so the walk can stop there.
        for (const auto& enemy : SortByLastAttack(enemies, m_sorted)) {
            Core* e = enemy.get();
            if (e != nullptr && e->LastAttackedTarget() == owner) {
                m_targetList.push_back(e);
                break;
            }
        }
        break;
    case 11:
        NegativeAllies(allies);
        break;
    case 12: {
        Core* lowest = nullptr;
        for (const auto& ally : allies) {
            Core* ship = ally.get();
            // Strictly less, so allies with equal health keep the earlier one.
            if (ship != nullptr && ship != owner && (lowest == nullptr || ship->HpPercent() < lowest->HpPercent())) {
                lowest = ship;
            }
        }
        if (lowest != nullptr) {
            m_targetList.push_back(lowest);
        }
        break;
    }
    case 13:
        for (const auto& ally : allies) {
            Core* ship = ally.get();
            // An empty defense is passed over before its level is read; the first ally whose
            // defense is down to 0 or below is taken.
            if (ship != nullptr && ship->Index() != owner->Index() && ship->Defense() != nullptr &&
                !ship->Defense()->IsEmpty() && ship->Defense()->GetCurHpPrec() <= 0) {
                m_targetList.push_back(ship);
                break;
            }
        }
        break;
    case 14:
        for (const auto& ally : allies) {
            Core* ship = ally.get();
            if (ship != nullptr && ship->Index() != owner->Index() && HasUsedUpTactic(*ship)) {
                m_targetList.push_back(ship);
                break;
            }
        }
        break;
    case 16:
        RandomTarget(enemies);
        break;
    default:
        break;
    }
    // The first entries survive, so the order the rule left matters: five found with a count of 2
    // keeps the first two. A count of 0 or less cuts nothing.
    if (TalentID != kUncutTalent && m_targetNum > 0 && static_cast<std::size_t>(m_targetNum) < m_targetList.size()) {
        m_targetList.resize(static_cast<std::size_t>(m_targetNum));
    }
    return m_targetList;
}

// Walks the enemies once, tossing a coin for each until enough are taken. Near the end it stops
// tossing and takes what it meets, so that the count is still reached.
void BaseTalentAction::RandomWalk(const CoreList& enemies, const Core* skipA, const Core* skipB, bool appendAi,
                                  Core* ai) {
    VOR_HOOK(&BaseTalentAction::RandomWalk, this, enemies, skipA, skipB, appendAi, ai);
    const std::size_t count = enemies.size();
    // Clamped first, because a negative count would turn into a huge size in the cast.
    const std::size_t want = static_cast<std::size_t>(std::max(0, m_targetNum));
    for (std::size_t k = 0; k < count; ++k) {
        Core* e = enemies[k].get();
        const std::size_t after = count - 1 - k;
        if (e != nullptr && e != skipA && e != skipB) {
            // True once the picks so far plus the entries after this one are at most want. With 5
            // enemies and want 2, nothing picked by k = 2 gives 0 + 2 < 3, so that enemy is taken
            // without a toss. The extra 1 leaves room for one skipped or missing entry.
            const bool forced = m_targetList.size() + after < want + 1;
            if (forced || engine::Random::Range(0, 2) == 1) {
                m_targetList.push_back(e);
            }
        }
        if (m_targetList.size() >= want) {
            // Comes on top of the wanted number: want 2 gives three entries. With a positive
            // count, the cut in GetTarget drops it again for talents other than kUncutTalent.
            if (appendAi && ai != nullptr) {
                m_targetList.push_back(ai);
            }
            return;
        }
    }
}

void BaseTalentAction::RandomAllTarget(const CoreList& enemies) {
    VOR_HOOK(&BaseTalentAction::RandomAllTarget, this, enemies);
    if (enemies.empty()) {
        return;
    }
    Core* commanded = ShipOf(Owner->GetTarget());
    // With a count of 3, five enemies go to the random walk, while four or fewer are all taken
    // except the commanded target. The walk gets no ships to skip here, so it may draw the
    // commanded one.
    if (enemies.size() > static_cast<std::size_t>(m_targetNum) + 1) {
        RandomWalk(enemies, nullptr, nullptr, false, nullptr);
        return;
    }
    for (const auto& enemy : enemies) {
        if (enemy.get() != nullptr && enemy.get() != commanded) {
            m_targetList.push_back(enemy.get());
        }
    }
}

void BaseTalentAction::RandomTarget(const CoreList& enemies) {
    VOR_HOOK(&BaseTalentAction::RandomTarget, this, enemies);
    if (enemies.empty()) {
        return;
    }
    Core* commanded = ShipOf(Owner->GetTarget());
    // Looked up only when there is no commanded target, so at most one of the two skips passed to
    // RandomWalk is set. That matches the single spare entry its forcing allows for.
    Core* ai = commanded == nullptr ? ShipOf(Owner->GetAiFoeTarget()) : nullptr;
    if (enemies.size() > static_cast<std::size_t>(m_targetNum) + 1) {
        RandomWalk(enemies, commanded, ai, commanded == nullptr, ai);
        return;
    }
    // A short list is taken whole but for the commanded target; the AI's foe is not skipped here
    // and keeps its own place.
    for (const auto& enemy : enemies) {
        if (enemy.get() != nullptr && enemy.get() != commanded) {
            m_targetList.push_back(enemy.get());
        }
    }
}

// Puts the ally with the highest count in front, which the later cut then keeps. Counts 2, 5, 3
// build up as 2, then 5 2, then 5 3 2. It is not a full sort: only the first place is certain to
// hold the highest. The owner takes part if the army list holds it.
void BaseTalentAction::NegativeAllies(const CoreList& allies) {
    VOR_HOOK(&BaseTalentAction::NegativeAllies, this, allies);
    std::int32_t best = 0;
    std::int32_t second = 0;
    for (std::size_t i = 0; i < allies.size(); ++i) {
        Core* ship = allies[i].get();
        if (ship == nullptr) {
            continue;
        }
        const std::int32_t n = NegativeCount(HolderAt(i, *ship));
        if (n <= 0) {
            continue;
        }
        if (n > best) {
            m_targetList.insert(m_targetList.begin(), ship);
            best = n;
        } else if (n > second && !m_targetList.empty()) {
            m_targetList.insert(m_targetList.begin() + 1, ship);
            second = n;
        } else {
            m_targetList.push_back(ship);
        }
    }
}

} // namespace vor
