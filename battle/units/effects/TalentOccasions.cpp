/*
 * Decides whether a talent may act, through two families of small testers. Occasions match the
 * event being offered, some of them together with the ship that caused it; triggers inspect the
 * present battle state, such as ranges, armies, buffers, damage and tactics. Where a constructor
 * takes a param, it is parsed there and the later check compares against the result. Some checks
 * keep state between calls, such as tick counters or a remembered ship, so the number of calls
 * matters, and two testers have a Reset that rearms them.
 */
#include "battle/units/effects/TalentOccasions.h"

#include <algorithm>

#include "battle/rules/DeviceData.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/rules/SkillData.h"
#include "battle/rules/TagUtility.h"
#include "battle/units/effects/BaseTalentAction.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/effects/Talent.h"
#include "battle/units/effects/TalentText.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/RadarController.h"
#include "platform/hook/Hook.h"

namespace vor {

bool IsLive(const Core* core) {
    return core != nullptr && !core->IsDead();
}

namespace {

const DeviceData* TacticByTemplate(const Core& ship, std::int32_t templateId) {
    if (ship.Device() == nullptr) {
        return nullptr;
    }
    for (const auto& device : ship.Device()->TacticDeviceCores()) {
        // The first match wins, and the caller gets a borrowed pointer that the ship's device list
        // keeps alive.
        if (device != nullptr && device->Skill() != nullptr && device->Skill()->templateId == templateId) {
            return device.get();
        }
    }
    return nullptr;
}

Core* AttackTargetShip(Core& core) {
    ShipCore* target = core.GetAttackTarget();
    // The type test must come before the cast; a target that is not a ship is treated as no
    // target.
    return target != nullptr && target->Type() == CoreType::Ship ? static_cast<Core*>(target) : nullptr;
}

} // namespace

bool HolderHasKind(const BufferTrigger* holder, std::int32_t type) {
    if (holder == nullptr) {
        return false;
    }
    const auto& effects = holder->Effects();
    switch (type) {
    case 0:
        return !effects.empty();
    case 1:
    case 2: {
        // Kind 1 looks for effects in state 1 and kind 2 for effects in state 0, while kind 0
        // above takes an effect in whatever state.
        const std::int32_t state = type == 1 ? 1 : 0;
        return std::any_of(effects.begin(), effects.end(), [state](const auto& e) { return e->state() == state; });
    }
    default:
        return false;
    }
}

// --- occasions ---

bool BaseTalentOccasion::Check(TalentOccasion occasion, Core* tirggerCore) {
    // The member type is spelled out because Check is overloaded and its bare address would be
    // ambiguous.
    VOR_HOOK_AS(bool (BaseTalentOccasion::*)(TalentOccasion, Core*), &BaseTalentOccasion::Check, this, occasion,
                tirggerCore);
    // Kinds that do not need the triggering ship override the one-argument form and are reached
    // through here; the ship-dead and tactic-release kinds override the two-argument form instead.
    return Check(occasion);
}

Core* BaseTalentOccasion::Host() const {
    VOR_HOOK(&BaseTalentOccasion::Host, this);
    return Master != nullptr ? Master->Host() : nullptr;
}

BeHitTalentOccasion::BeHitTalentOccasion(std::string_view param) : m_type(talenttext::Int(param)) {}

bool BeHitTalentOccasion::Check(TalentOccasion occasion) {
    VOR_HOOK(&BeHitTalentOccasion::Check, this, occasion);
    if (occasion != TalentOccasion::BeHit) {
        return false;
    }
    const Core* host = Host();
    // Type 0 accepts any hit taken, type 1 only a critical one, and other types fail. The flag is
    // read from the host, so it must already describe this hit when the occasion is offered.
    return m_type == 0 || (m_type == 1 && host != nullptr && host->BeDamageCrit);
}

HitTalentOccasion::HitTalentOccasion(std::string_view param) : m_type(talenttext::Int(param)) {}

bool HitTalentOccasion::Check(TalentOccasion occasion) {
    VOR_HOOK(&HitTalentOccasion::Check, this, occasion);
    if (occasion != TalentOccasion::Hit) {
        return false;
    }
    const Core* host = Host();
    // The rule is the one for BeHit, but the flag is DamagedCrit instead of BeDamageCrit.
    return m_type == 0 || (m_type == 1 && host != nullptr && host->DamagedCrit);
}

BattleTalentOccasion::BattleTalentOccasion(std::string_view param) {
    if (auto value = talenttext::Float(param)) {
        // The param is in milliseconds and is compared with one-second ticks: "5000" gives 5, and
        // "300" is raised to 1, the first tick. A param that yields no number leaves m_time at its
        // initial value.
        m_time = std::max(1.0f, *value / 1000.0f);
    }
}

bool BattleTalentOccasion::Check(TalentOccasion occasion) {
    VOR_HOOK(&BattleTalentOccasion::Check, this, occasion);
    if (occasion != TalentOccasion::Playing) {
        return false;
    }
    ++m_playingTime;
    const auto ticks = static_cast<float>(m_playingTime);
    // The window is one tick wide, so a rising count falls into it once: with m_time 5 at tick 5,
    // and with 2.5 at tick 3, since 2.5 <= 3 < 3.5.
    return m_time > 0.0f && m_time <= ticks && ticks < m_time + 1.0f;
}

InvertalTalentOccasion::InvertalTalentOccasion(std::string_view param) {
    if (auto value = talenttext::Float(param)) {
        // Milliseconds become ticks here too, so "3000" gives 3; the lower bound keeps the
        // interval at one tick or more.
        m_invertal = std::clamp(*value / 1000.0f, 1.0f, 2147483648.0f);
    }
}

bool InvertalTalentOccasion::Check(TalentOccasion occasion) {
    VOR_HOOK(&InvertalTalentOccasion::Check, this, occasion);
    if (occasion != TalentOccasion::Invertal) {
        return false;
    }
    // Ticks offered are counted, not time. With an interval of 3, ticks 1 and 2 fail, tick 3
    // holds, and later ticks go on holding until Reset, so a due interval is not lost if the
    // talent could not act at once.
    if (!m_alreayOk) {
        m_timer += 1.0f;
    }
    if (m_timer >= m_invertal) {
        m_alreayOk = true;
        return true;
    }
    return false;
}

void InvertalTalentOccasion::Reset() {
    VOR_HOOK(&InvertalTalentOccasion::Reset, this);
    // Progress is kept when the interval has not run out: a Reset at 2 of 3 leaves 2, and the next
    // tick is due. After a due tick the count starts again from 0.
    if (m_alreayOk) {
        m_timer = 0.0f;
    }
    m_alreayOk = false;
}

ShipDeadTalentOccasion::ShipDeadTalentOccasion(std::string_view param) : m_type(talenttext::Int(param)) {}

bool ShipDeadTalentOccasion::Check(TalentOccasion occasion, Core* tirggerCore) {
    VOR_HOOK_AS(bool(ShipDeadTalentOccasion::*)(TalentOccasion, Core*), &ShipDeadTalentOccasion::Check, this, occasion,
                tirggerCore);
    Core* host = Host();
    if (occasion != TalentOccasion::ShipDead || tirggerCore == nullptr || host == nullptr) {
        return false;
    }
    // Type 1 means the own ship, 2 a ship not hostile to the host, 3 a hostile one and 4 any ship;
    // 0 and other values do not match.
    switch (m_type) {
    case 1:
        return tirggerCore == host;
    case 2:
        return !TagUtility::IsHostile(host->PlayerCamp(), tirggerCore->PlayerCamp());
    case 3:
        return TagUtility::IsHostile(host->PlayerCamp(), tirggerCore->PlayerCamp());
    case 4:
        return true;
    default:
        return false;
    }
}

bool KillEnemyTalentOccasion::Check(TalentOccasion occasion) {
    VOR_HOOK(&KillEnemyTalentOccasion::Check, this, occasion);
    return occasion == TalentOccasion::Kill && Host() != nullptr;
}

TacticReleaseOccasion::TacticReleaseOccasion(std::string_view param) {
    // An empty param leaves the list empty, which Check reads as any tactic.
    if (!param.empty()) {
        m_markArray = talenttext::Split(param, ',');
    }
}

bool TacticReleaseOccasion::Check(TalentOccasion occasion, Core* tirggerCore) {
    VOR_HOOK_AS(bool(TacticReleaseOccasion::*)(TalentOccasion, Core*), &TacticReleaseOccasion::Check, this, occasion,
                tirggerCore);
    if (occasion != TalentOccasion::TacticRelease) {
        return false;
    }
    if (m_markArray.empty()) {
        return true;
    }
    if (tirggerCore == nullptr || tirggerCore->LastTacticSkillId() <= 0) {
        return false;
    }
    // The device is looked up on the ship that released the tactic, not on the host.
    const DeviceData* device = TacticByTemplate(*tirggerCore, tirggerCore->LastTacticSkillId());
    if (device == nullptr || !device->feature || device->feature->empty()) {
        return false;
    }
    const std::string& feature = *device->feature;
    // One mark is enough, and it matches anywhere in the text, so a mark "12" also matches a
    // feature "3120".
    return std::any_of(m_markArray.begin(), m_markArray.end(),
                       [&](const std::string& mark) { return feature.find(mark) != std::string::npos; });
}

// --- triggers ---

RangeHasEnemyTalentTrigger::RangeHasEnemyTalentTrigger(Core* core, std::string_view param)
    : m_param(talenttext::Int(param)) {
    if (core == nullptr || core->Device() == nullptr) {
        return;
    }
    if (m_param == 0) {
        m_maxRange = core->Device()->GetCommonMaxWeaponRange();
        return;
    }
    // Otherwise the param is matched as text against the features of the common devices, and the
    // longest matching range counts: 300 and 450 give 450. With no match the range is 0, and a
    // distance of 0 or more cannot be below it.
    std::int32_t best = 0;
    for (const auto& device : core->Device()->CommonDeviceCores()) {
        if (device != nullptr && device->Skill() != nullptr && device->feature &&
            device->feature->find(param) != std::string::npos) {
            best = std::max(best, device->Skill()->maxShootRange);
        }
    }
    m_maxRange = static_cast<float>(best);
}

bool RangeHasEnemyTalentTrigger::CheckCondition(Core* core, std::string_view param) {
    VOR_HOOK(&RangeHasEnemyTalentTrigger::CheckCondition, this, core, param);
    if (core == nullptr || core->Radar() == nullptr) {
        return false;
    }
    // The general range is read afresh at each check, so it follows changes to the ship's devices;
    // a range found by feature stays as the constructor set it.
    if (m_param == 0 && core->Device() != nullptr) {
        m_maxRange = core->Device()->GetCommonMaxWeaponRange();
    }
    for (const auto& info : core->Radar()->GetEnemySpaceShips()) {
        // The comparison is strict: an enemy exactly at the range does not count. Entries whose
        // ship is gone are skipped.
        if (info != nullptr && info->iObject.get() != nullptr && info->iDistance < m_maxRange) {
            return true;
        }
    }
    return false;
}

bool HasTacticTalentTrigger::CheckCondition(Core* core, std::string_view param) {
    VOR_HOOK(&HasTacticTalentTrigger::CheckCondition, this, core, param);
    return core != nullptr && core->Device() != nullptr && !core->Device()->TacticDeviceCores().empty();
}

LiveShipTalentTrigger::LiveShipTalentTrigger(std::string_view param) : m_type(talenttext::Int(param)) {}

bool LiveShipTalentTrigger::CheckCondition(Core* core, std::string_view param) {
    VOR_HOOK(&LiveShipTalentTrigger::CheckCondition, this, core, param);
    ISceneRoot* gm = core != nullptr ? core->GM() : nullptr;
    if (gm == nullptr) {
        return false;
    }
    switch (m_type) {
    case 0:
        return !gm->GetAllArmy(false).empty();
    case 1:
        // The allied list must hold at least two ships, where the other two types are content with
        // one.
        return gm->GetUniteArmy(core->gameObject()).size() > 1;
    case 2:
        return !gm->GetOppositionArmy(core->gameObject()).empty();
    default:
        return false;
    }
}

bool MissileInRadarTalentTrigger::CheckCondition(Core* core, std::string_view param) {
    VOR_HOOK(&MissileInRadarTalentTrigger::CheckCondition, this, core, param);
    return core != nullptr && core->Radar() != nullptr && !core->Radar()->GetEnemySkills().empty();
}

HasBuffTalentTrigger::HasBuffTalentTrigger(std::string_view param) : m_type(talenttext::Int(param)) {}

bool HasBuffTalentTrigger::CheckCondition(Core* core, std::string_view param) {
    VOR_HOOK(&HasBuffTalentTrigger::CheckCondition, this, core, param);
    // The holder is looked up once and kept; while the reference is empty, the lookup is repeated
    // at the next check.
    if (m_bufferTrigger.get() == nullptr && core != nullptr) {
        m_bufferTrigger = BufferTrigger::Get(core->gameObject());
    }
    return HolderHasKind(m_bufferTrigger.get(), m_type);
}

ShipPartTalentTrigger::ShipPartTalentTrigger(std::string_view param) : m_type(talenttext::Int(param)) {}

bool ShipPartTalentTrigger::CheckCondition(Core* core, std::string_view param) {
    VOR_HOOK(&ShipPartTalentTrigger::CheckCondition, this, core, param);
    // The ship is remembered before any test can return, so Reset can clear its DamagedPart even
    // after a failed check.
    m_core = core;
    if (m_type == 0) {
        return true;
    }
    if (core == nullptr) {
        return false;
    }
    switch (m_type) {
    case 1:
        return core->DamagedPart == 1;
    case 2:
        return core->DamagedPart > 1;
    case 3:
    case 4:
    case 5: {
        // Types 3 to 5 need exactly that part number and also a last attacked ship whose matching
        // part still has life. Type 4 with DamagedPart 4 holds at curLeftWingLife 20 and fails at
        // 0.
        if (core->DamagedPart != m_type) {
            return false;
        }
        BaseCore* last = core->LastAttackedTarget();
        if (last == nullptr || last->Type() != CoreType::Ship) {
            return false;
        }
        const SpaceshipData* d = static_cast<Core*>(last)->Data();
        if (d == nullptr) {
            return false;
        }
        const std::int32_t left = m_type == 3 ? d->curPoopLife : m_type == 4 ? d->curLeftWingLife : d->curRightWingLife;
        return left > 0;
    }
    default:
        return false;
    }
}

void ShipPartTalentTrigger::Reset() {
    VOR_HOOK(&ShipPartTalentTrigger::Reset, this);
    if (Core* core = m_core.get()) {
        // With the part back at 0, types 1 to 5 fail until a part is recorded again, so one
        // recorded hit does not satisfy them after a Reset.
        core->DamagedPart = 0;
    }
}

RangeHasFriendTalentTrigger::RangeHasFriendTalentTrigger(std::string_view param) {
    // The form is range, underscore, symbol: "300_1" asks for an ally within 300 and "300_0" for
    // none. A param without exactly two pieces keeps the defaults, while a piece that is not a
    // number sets m_malformed.
    const auto parts = talenttext::Split(param, '_');
    if (parts.size() != 2) {
        return;
    }
    auto range = talenttext::StrictFloat(parts[0], "RangeHasFriendTalentTrigger.Create");
    auto symbol = talenttext::StrictInt(parts[1], "RangeHasFriendTalentTrigger.Create");
    if (range && symbol) {
        m_maxRange = *range;
        m_symbol = *symbol == 1;
    } else {
        m_malformed = true;
    }
}

bool RangeHasFriendTalentTrigger::CheckCondition(Core* core, std::string_view param) {
    VOR_HOOK(&RangeHasFriendTalentTrigger::CheckCondition, this, core, param);
    if (core == nullptr) {
        return false;
    }
    // Range 0 drops the distance and counts the allied army instead of reading the radar. Without
    // a scene root the count is 0, so the condition holds when m_symbol is false.
    if (m_maxRange == 0.0f) {
        ISceneRoot* gm = core->GM();
        const std::size_t allies = gm != nullptr ? gm->GetUniteArmy(core->gameObject()).size() : 0;
        return m_symbol ? allies >= 2 : allies < 2;
    }
    bool near = false;
    if (core->Radar() != nullptr) {
        for (const auto& info : core->Radar()->GetOwnSpaceShips()) {
            if (info != nullptr && info->iObject.get() != nullptr && info->iDistance < m_maxRange) {
                near = true;
                break;
            }
        }
    }
    // A ship without radar has nobody near, so the condition then holds for m_symbol false.
    return m_symbol == near;
}

AimAtTalentTrigger::AimAtTalentTrigger(std::string_view param) {
    const auto parts = talenttext::Split(param, '_');
    if (parts.size() > 2) {
        return;
    }
    auto type = talenttext::StrictInt(parts[0], "AimAtTalentTrigger.Create");
    if (!type) {
        m_malformed = true;
        return;
    }
    if (parts.size() == 2) {
        auto cond = talenttext::StrictFloat(parts[1], "AimAtTalentTrigger.Create");
        if (!cond) {
            m_malformed = true;
            return;
        }
        // The param gives a percentage and HpPercent is compared as a fraction, so "30" becomes
        // 0.3.
        m_cond = *cond * 0.01f;
    }
    // The type is set last, so a param that fails to parse leaves the initial condition type in
    // place.
    m_condType = static_cast<CondTypeEnum>(*type);
}

bool AimAtTalentTrigger::CheckCondition(Core* core, std::string_view param) {
    VOR_HOOK(&AimAtTalentTrigger::CheckCondition, this, core, param);
    if (core == nullptr) {
        return false;
    }
    // Without a ship as target both HP kinds fail. At exactly m_cond the GTOrET kind holds and the
    // LessThan kind does not.
    const Core* target = AttackTargetShip(*core);
    switch (m_condType) {
    case CondTypeEnum::HPLessThan:
        return target != nullptr && target->HpPercent() < m_cond;
    case CondTypeEnum::HPGTOrET:
        return target != nullptr && target->HpPercent() >= m_cond;
    case CondTypeEnum::WithOutAimAtTarget:
        return target == nullptr;
    case CondTypeEnum::HaveAimAtTarget:
        return target != nullptr;
    default:
        return false;
    }
}

UnitDefendHpTrigger::UnitDefendHpTrigger(std::string_view param) : m_type(talenttext::Int(param)) {}

bool UnitDefendHpTrigger::CheckCondition(Core* core, std::string_view param) {
    VOR_HOOK(&UnitDefendHpTrigger::CheckCondition, this, core, param);
    ISceneRoot* gm = core != nullptr ? core->GM() : nullptr;
    // In a network battle the defence is not examined and the condition reports false.
    if (gm == nullptr || gm->IsNetwork()) {
        return false;
    }
    auto broken = [core](const Core* ship) {
        // A non-null scene root implies a non-null core, so the lambda can read core->Index(). A
        // ship without defence, or with an empty one, does not count as broken: its defence must
        // exist and have no HP left.
        return ship != nullptr && ship->Index() != core->Index() && ship->Defense() != nullptr &&
               !ship->Defense()->IsEmpty() && ship->Defense()->GetCurHpPrec() <= 0;
    };
    switch (m_type) {
    case 0:
        return broken(core); // the own ship only, which the test skips: never holds
    case 1:
        for (const auto& ally : gm->GetUniteArmy(core->gameObject())) {
            if (broken(ally.get())) {
                return true;
            }
        }
        return false;
    case 2:
        // A missing target arrives as null, which the lambda turns into false.
        return broken(AttackTargetShip(*core));
    default:
        return false;
    }
}

bool BeDealyAttackTrigger::CheckCondition(Core* core, std::string_view param) {
    VOR_HOOK(&BeDealyAttackTrigger::CheckCondition, this, core, param);
    // The param is a damage amount parsed at each check, not a setting fixed at construction; text
    // that is not a number fails the check.
    auto damage = text::ParseInt32(param);
    if (!damage || core == nullptr || core->Data() == nullptr) {
        return false;
    }
    m_damage = *damage;
    // This holds when the damage would leave less than 1 HP: at 100 HP, 100 holds and 99 does not.
    // Widening to 64 bits keeps the subtraction from overflowing.
    return static_cast<std::int64_t>(core->Data()->curHp()) - m_damage < 1;
}

AttackerHasBuffTrigger::AttackerHasBuffTrigger(std::string_view param) : m_type(talenttext::Int(param)) {}

bool AttackerHasBuffTrigger::CheckCondition(Core* core, std::string_view param) {
    VOR_HOOK(&AttackerHasBuffTrigger::CheckCondition, this, core, param);
    ISceneRoot* gm = core != nullptr ? core->GM() : nullptr;
    if (gm != nullptr) {
        // The sorted enemies are walked until one is found whose last target is this ship. If
        // there is none, the attacker found by an earlier check still stands.
        const CoreList& enemies = BaseTalentAction::SortByLastAttack(gm->GetOppositionArmy(core->gameObject()),
                                                                     m_sorted);
        for (const auto& enemy : enemies) {
            Core* e = enemy.get();
            if (e != nullptr && e->LastAttackedTarget() == core) {
                m_attacker = e;
                break;
            }
        }
    }
    if (Core* attacker = m_attacker.get()) {
        // The holder is fetched again at each check because the attacker can change between them.
        m_bufferTrigger = BufferTrigger::Get(attacker->gameObject());
    }
    return HolderHasKind(m_bufferTrigger.get(), m_type);
}

HasTacticUseNumTrigger::HasTacticUseNumTrigger(std::string_view param) : m_num(talenttext::Int(param)) {}

bool HasTacticUseNumTrigger::CheckCondition(Core* core, std::string_view param) {
    VOR_HOOK(&HasTacticUseNumTrigger::CheckCondition, this, core, param);
    ISceneRoot* gm = core != nullptr ? core->GM() : nullptr;
    if (gm == nullptr) {
        return false;
    }
    for (const auto& ref : gm->GetAllArmy(false)) {
        const Core* ship = ref.get();
        if (ship == nullptr || ship->Device() == nullptr) {
            continue;
        }
        for (const auto& device : ship->Device()->TacticDeviceCores()) {
            // One tactic on any listed ship is enough, but the number must match exactly: with
            // m_num 2, a tactic with a surplus of 3 does not count.
            if (device != nullptr && device->surplus() == m_num) {
                return true;
            }
        }
    }
    return false;
}

HasTacticUselessTalentTrigger::HasTacticUselessTalentTrigger(std::string_view param)
    : m_type(talenttext::Int(param)) {}

bool HasTacticUselessTalentTrigger::CheckCondition(Core* core, std::string_view param) {
    VOR_HOOK(&HasTacticUselessTalentTrigger::CheckCondition, this, core, param);
    if (core == nullptr) {
        return false;
    }
    auto used = [](const Core* ship) {
        if (ship == nullptr || ship->Device() == nullptr) {
            return false;
        }
        for (const auto& device : ship->Device()->TacticDeviceCores()) {
            // A tactic counts as used when it is the ship's last released one or is cooling, so
            // the last one still counts after its cooling has ended.
            if (device != nullptr && device->Skill() != nullptr &&
                (device->Skill()->templateId == ship->LastTacticSkillId() || device->isCooling())) {
                return true;
            }
        }
        return false;
    };
    switch (m_type) {
    case 0:
        return used(core);
    case 1:
    case 3: {
        ISceneRoot* gm = core->GM();
        if (gm == nullptr) {
            return false;
        }
        for (const auto& ally : gm->GetUniteArmy(core->gameObject())) {
            const Core* ship = ally.get();
            // Types 1 and 3 both walk the allied army; type 1 leaves out the own ship, and type 3
            // lets it count.
            if (ship == nullptr || (m_type == 1 && ship->Index() == core->Index())) {
                continue;
            }
            if (used(ship)) {
                return true;
            }
        }
        return false;
    }
    case 2:
        return used(AttackTargetShip(*core));
    default:
        return false;
    }
}

} // namespace vor
