/*
 * Applies, stacks, switches, ticks and clears the buffs held by one unit. The apply calls end in
 * StackOrCreate, which refreshes a held effect or has EffectFactory build one and lists it through
 * AddEffect; effects leave through TakeOut or ClearEffect. AddEffect and RemoveEffect both run
 * CheckBuffEnable, which decides which members of a cover group are in force. Effect hooks may
 * re-enter the holder at these points, so the operations that change the list open an Operation,
 * and effects taken out wait in m_retired until the outermost one ends. Changes are reported to
 * EffectFactory, and notices go out only when isSend is set.
 */
#include "battle/units/effects/BufferTrigger.h"

#include <algorithm>

#include "battle/rules/FightRuntimes.h"
#include "battle/rules/GameMathf.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/SkillData.h"
#include "battle/units/effects/EffectFactory.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/AbstractSkill.h"
#include "core/random/LCG.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

// Only the outermost operation frees. If LateUpdate is at depth 1 and a hook calls Clear, Clear
// runs at depth 2 and its end leaves m_retired alone, so the raw pointers LateUpdate still holds
// stay valid until depth reaches 0.
BufferTrigger::Operation::~Operation() {
    if (--m_holder.m_operationDepth == 0) {
        m_holder.m_retired.clear();
    }
}

BufferTrigger::BufferTrigger() {
    ++s_created;
    m_effects.reserve(16);
    m_retired.reserve(16);
    m_groupList.reserve(16);
    m_pairs.reserve(8);
}

BufferTrigger::~BufferTrigger() {
    // Effects leave the factory's list as they are destroyed.
    for (auto& effect : m_effects) {
        // The effects are destroyed with m_effects after this body has run, so none may still
        // point back at a holder that is being torn down.
        effect->m_heldBy = nullptr;
    }
}

void BufferTrigger::OnDestroy() {
    VOR_HOOK(&BufferTrigger::OnDestroy, this);
    // A holder that goes without Clear still returns its visuals and unregisters its effects.
    for (auto& effect : m_effects) {
        // After Clear the list is empty and this loop does nothing. The entries stay listed here;
        // the destructor frees them.
        effect->Dispose();
        EffectFactory::RemoveEffect(effect.get());
    }
}

BufferTrigger* BufferTrigger::Get(engine::GameObject* go) {
    VOR_HOOK(&BufferTrigger::Get, go);
    if (go == nullptr) {
        return nullptr;
    }
    if (auto* trigger = go->GetComponent<BufferTrigger>()) {
        return trigger;
    }
    // Asking is enough to create a holder: a unit that was never buffed gets one here, and Created
    // moves on.
    return go->AddComponent<BufferTrigger>();
}

// --- applying ---

void BufferTrigger::ApplyBuffer(ShipCore* releaseCore, BaseCore* targetCore, const BufferData* buffData,
                                std::int32_t number, std::int32_t index, BuffAction action, std::int32_t param) {
    VOR_HOOK_AS(void(BufferTrigger::*)(ShipCore*, BaseCore*, const BufferData*, std::int32_t, std::int32_t, BuffAction,
                                       std::int32_t),
                &BufferTrigger::ApplyBuffer, this, releaseCore, targetCore, buffData, number, index, action, param);
    VOR_FAIL_NULL(buffData);
    Operation op(*this);
    if (!CheckCanApplyBuffer(releaseCore, targetCore, buffData, 1.0f) && targetCore != nullptr &&
        targetCore->Type() == CoreType::Ship) {
        ResistPrompt(targetCore);
        return;
    }
    ApplyOne(releaseCore, targetCore, buffData, number, index, action, param, true);
}

void BufferTrigger::ApplyBuffer(BaseCore* targetCore, ShipCore* releaseGo,
                                const std::vector<std::shared_ptr<BufferData>>& bufferDatas, float buffRate,
                                float randomRate, BuffAction action) {
    // The single rate is tested separately for each entry, so one call may apply some definitions
    // of the list and resist others.
    VOR_HOOK_AS(void(BufferTrigger::*)(BaseCore*, ShipCore*, const std::vector<std::shared_ptr<BufferData>>&, float,
                                       float, BuffAction),
                &BufferTrigger::ApplyBuffer, this, targetCore, releaseGo, bufferDatas, buffRate, randomRate, action);
    (void)randomRate;
    Operation op(*this);
    const bool onShip = targetCore != nullptr && targetCore->Type() == CoreType::Ship;
    // By index: a hook of an applied buff may run scripts that change nothing here, but the
    // list belongs to the weapon record and is read as it stands.
    for (std::size_t i = 0; i < bufferDatas.size(); ++i) {
        const BufferData* data = bufferDatas[i].get();
        if (data == nullptr) {
            continue;
        }
        if (!CheckCanApplyBuffer(releaseGo, targetCore, data, buffRate) && onShip) {
            ResistPrompt(targetCore);
            continue;
        }
        // GetEffect returns the first effect with this id, and a different value counts as no
        // match. With id 7 held at value 10, an incoming value 10 stacks, while 20 becomes a
        // second effect with the same id.
        BaseEffect* existing = GetEffect(data->id);
        if (existing != nullptr && existing->value() != data->value) {
            existing = nullptr;
        }
        StackOrCreate(existing, releaseGo, targetCore, *data, 1, -1, action, -1, true);
    }
    RecountVisualization();
}

void BufferTrigger::ApplyBuffer(BaseCore* target, AbstractSkill* skill) {
    VOR_HOOK_AS(void (*)(BaseCore*, AbstractSkill*), &BufferTrigger::ApplyBuffer, target, skill);
    SkillData* data = skill != nullptr ? skill->Data() : nullptr;
    if (data == nullptr || data->bufferDatas().empty()) {
        return;
    }
    float draw = 0.0f;
    BuffAction action = BuffAction::Normal;
    if (data->deviceType() == DeviceType::Tactical) {
        // A tactical skill seeds its own generator with runtimeCount, so the same count gives the
        // same draw again. Other skills take theirs from GameMathf. Either way the draw comes
        // before the target is tested for null.
        LCG lcg(static_cast<std::int64_t>(data->runtimeCount));
        draw = lcg.next();
        action = BuffAction::Tactic;
    } else {
        draw = GameMathf::Next(SeedType::None);
    }
    if (!(draw < data->bufferRate)) {
        return;
    }
    // A dead or missing owner leaves releaser null: the buff is still applied, but with no
    // enhancement in the rate and player id 0 on the effect.
    ShipCore* releaser = nullptr;
    if (ShipCore* ownerCore = skill->OwnerCore()) {
        ShipCore* owner = ownerCore->Owner();
        if (owner != nullptr && !owner->IsDead()) {
            releaser = owner;
        }
    }
    if (target == nullptr) {
        return;
    }
    if (BufferTrigger* holder = Get(target->gameObject())) {
        holder->ApplyBuffer(target, releaser, data->bufferDatas(), data->bufferRate, 0.0f, action);
    }
}

void BufferTrigger::ApplyBufferForSkill(BaseCore* targetCore, ShipCore* releaseGo, const SkillData* skillData,
                                        float canApply, BuffAction action) {
    VOR_HOOK(&BufferTrigger::ApplyBufferForSkill, this, targetCore, releaseGo, skillData, canApply, action);
    // The chance was settled by the caller, so canApply works as a yes or no and nothing is drawn
    // here: 0.4 applies none of the buffs, 0.5 applies the whole list. The resist text is shown
    // only for a ship that has some debuff resistance.
    if (canApply < 0.5f) {
        if (targetCore != nullptr && targetCore->Type() == CoreType::Ship &&
            static_cast<Core*>(targetCore)->GetDebuffResist() > 0.0f) {
            ResistPrompt(targetCore);
        }
        return;
    }
    VOR_FAIL_NULL(skillData);
    Operation op(*this);
    for (std::size_t i = 0; i < skillData->bufferDatas().size(); ++i) {
        const BufferData* data = skillData->bufferDatas()[i].get();
        if (data == nullptr) {
            continue;
        }
        // Matches id and value together over the whole list, unlike the lookup by id alone in the
        // other apply paths. With id 7 held at values 10 and then 20, an incoming 20 finds the
        // second effect and stacks on it.
        StackOrCreate(GetEffectIndexs(data->id, data->value), releaseGo, targetCore, *data, 1, -1, action, -1, true);
    }
    RecountVisualization();
}

void BufferTrigger::ApplyBufferByServer(ShipCore* releaseCore, BaseCore* targetCore, const BufferData* buffData,
                                        std::int32_t number, std::int32_t index, BuffAction action,
                                        std::int32_t param) {
    VOR_HOOK(&BufferTrigger::ApplyBufferByServer, this, releaseCore, targetCore, buffData, number, index, action,
             param);
    VOR_FAIL_NULL(buffData);
    // A kind without a class is the factory's to report; it makes nothing, and nothing is told.
    if (number > BufferTriggerLimits::Instance().maxLayers) {
        VOR_ERROR("layer count " + std::to_string(number) + " above the bound, buff " + std::to_string(buffData->id) +
                  " refused");
        return;
    }
    Operation op(*this);
    // isSend is false, so the factory's list is updated but no notice goes out for an order that
    // came from the server.
    ApplyOne(releaseCore, targetCore, buffData, number, index, action, param, false);
}

void BufferTrigger::ApplyOne(ShipCore* releaseCore, BaseCore* targetCore, const BufferData* buffData,
                             std::int32_t number, std::int32_t index, BuffAction action, std::int32_t param,
                             bool isSend) {
    VOR_HOOK(&BufferTrigger::ApplyOne, this, releaseCore, targetCore, buffData, number, index, action, param, isSend);
    // A held effect with the same id and value takes the stacking path; otherwise a new effect
    // starts with the full number. Ordering 3 layers of a buff that is not held creates it with 3,
    // and ordering 3 more adds at most one.
    BaseEffect* existing = GetEffect(buffData->id);
    if (existing != nullptr && existing->value() == buffData->value) {
        // Stacking: one stack whatever the number, and no recount of the icons.
        StackOrCreate(existing, releaseCore, targetCore, *buffData, 1, index, action, param, isSend);
        return;
    }
    StackOrCreate(nullptr, releaseCore, targetCore, *buffData, number, index, action, param, isSend);
    RecountVisualization();
}

void BufferTrigger::StackOrCreate(BaseEffect* existing, ShipCore* releaseCore, BaseCore* targetCore,
                                  const BufferData& buffData, std::int32_t count, std::int32_t createIndex,
                                  BuffAction action, std::int32_t createParam, bool isSend) {
    VOR_HOOK(&BufferTrigger::StackOrCreate, this, existing, releaseCore, targetCore, buffData, count, createIndex,
             action, createParam, isSend);
    if (existing != nullptr) {
        // When CheckMaxNum says no, the stack count stays as it is, but the buff is still
        // refreshed and reported.
        if (existing->CheckMaxNum()) {
            existing->Addition(1);
        }
        existing->RefreshBuffer();
        onNotificationAdd(existing, 1, -1, action, -1, isSend);
        return;
    }
    // The factory returns nullptr for a type it cannot build; leaving here keeps the list and the
    // notices untouched.
    std::unique_ptr<BaseEffect> created = EffectFactory::Create(buffData.bufferType());
    if (created == nullptr) {
        return;
    }
    BaseEffect* effect = created.get();
    const std::int64_t playerId = releaseCore != nullptr ? releaseCore->PlayerID() : 0;
    effect->Initialize(releaseCore, targetCore, &buffData, playerId, transform(), count);
    // Made valid before it is listed. If this hook purges the negative effects, the walk in
    // ImmunityNegative cannot reach the newcomer. AddEffect then lists it as already on, so
    // CheckBuffEnable calls Invalid if it is covered and does not call Valid a second time.
    effect->Valid();
    AddEffect(std::move(created));
    // The raw pointer is still good even if a hook inside AddEffect removed the effect, because
    // the caller's Operation keeps it in m_retired.
    onNotificationAdd(effect, count, createParam, action, createIndex, isSend);
}

bool BufferTrigger::CheckCanApplyBuffer(ShipCore* releaseCore, BaseCore* targetCore, const BufferData* buffData,
                                        float baseRate) {
    VOR_HOOK(&BufferTrigger::CheckCanApplyBuffer, this, releaseCore, targetCore, buffData, baseRate);
    // Drawn before any branch so that each call uses exactly one number, whichever way it returns.
    // Moving it below the immunity test would shift every later draw of the same sequence.
    const float draw = GameMathf::Next(SeedType::None);
    // Only state 0, the negative buffs, meets immunity, resistance and enhancement. Anything else
    // is a plain comparison: at baseRate 0.3 a draw of 0.25 passes and 0.3 fails.
    if (buffData == nullptr || buffData->state != 0) {
        return draw < baseRate;
    }
    Core* shipTarget =
        targetCore != nullptr && targetCore->Type() == CoreType::Ship ? static_cast<Core*>(targetCore) : nullptr;
    if (shipTarget != nullptr && shipTarget->Properties() != nullptr && shipTarget->Properties()->isImmunityNegative) {
        return false;
    }
    float resist = 0.0f;
    if (shipTarget != nullptr) {
        resist = shipTarget->GetDebuffResist();
    } else if (targetCore != nullptr && targetCore->Type() == CoreType::Uav) {
        resist = static_cast<UAVCore*>(targetCore)->GetDebuffResist();
    }
    // Enhancement comes from the releaser and resistance from the target; each stays 0 for a
    // missing core or one that is neither ship nor drone. GetFinalBuffRate turns both and baseRate
    // into the rate the draw must stay below.
    float enhance = 0.0f;
    if (releaseCore != nullptr && releaseCore->Type() == CoreType::Ship) {
        enhance = static_cast<Core*>(releaseCore)->GetDebuffEnhance();
    } else if (releaseCore != nullptr && releaseCore->Type() == CoreType::Uav) {
        enhance = static_cast<UAVCore*>(releaseCore)->GetDebuffEnhance();
    }
    return draw < IBattleFacade::Instance().GetFinalBuffRate(enhance, resist, baseRate);
}

void BufferTrigger::ResistPrompt(BaseCore* targetCore) const {
    VOR_HOOK(&BufferTrigger::ResistPrompt, this, targetCore);
    // The cast is unchecked: callers must have made sure that targetCore is a ship.
    static_cast<Core*>(targetCore)->SetPrompt(FightRuntimes::Text().ResistBuff);
}

// --- removing ---

bool BufferTrigger::ClearBuffer(const BufferData* buffData, std::int32_t number, std::int32_t index, BuffAction action,
                                std::int32_t param) {
    VOR_HOOK_AS(bool(BufferTrigger::*)(const BufferData*, std::int32_t, std::int32_t, BuffAction, std::int32_t),
                &BufferTrigger::ClearBuffer, this, buffData, number, index, action, param);
    VOR_FAIL_NULL_V(buffData, false);
    return ClearStacks(false, buffData->id, number, index, action, param, true);
}

bool BufferTrigger::ClearBuffer(std::int32_t id, std::int32_t number, std::int32_t index, BuffAction action,
                                std::int32_t param) {
    VOR_HOOK_AS(bool(BufferTrigger::*)(std::int32_t, std::int32_t, std::int32_t, BuffAction, std::int32_t),
                &BufferTrigger::ClearBuffer, this, id, number, index, action, param);
    return ClearStacks(false, id, number, index, action, param, true);
}

bool BufferTrigger::ClearBufferByServer(std::int32_t id, std::int32_t number, std::int32_t index, BuffAction action,
                                        std::int32_t param) {
    VOR_HOOK(&BufferTrigger::ClearBufferByServer, this, id, number, index, action, param);
    return ClearStacks(false, id, number, index, action, param, false);
}

bool BufferTrigger::ClearSpecialBuffer(std::int32_t number, std::int32_t index, BuffAction action, std::int32_t param) {
    VOR_HOOK(&BufferTrigger::ClearSpecialBuffer, this, number, index, action, param);
    return ClearStacks(true, 0, number, index, action, param, true);
}

bool BufferTrigger::ClearStacks(bool special, std::int32_t id, std::int32_t number, std::int32_t index,
                                BuffAction action, std::int32_t param, bool isSend) {
    VOR_HOOK(&BufferTrigger::ClearStacks, this, special, id, number, index, action, param, isSend);
    // With nothing held, the icon readings are left alone too; past this point they are reset even
    // when no effect matches.
    if (m_effects.empty()) {
        return false;
    }
    Operation op(*this);
    const std::int32_t at = special ? GetEffectInSpecialBuff() : GetEffectIndex(id);
    bool found = false;
    if (at >= 0) {
        // The result says that a matching effect was held, not that it is gone: taking 1 of 3
        // stacks also returns true.
        found = true;
        BaseEffect* effect = m_effects[static_cast<std::size_t>(at)].get();
        effect->Remove(number);
        // A loss of stacks is reported as an addition with a negative number: removing 2 gives -2.
        // If the effect is finished as well, a removal report follows.
        onNotificationAdd(effect, -number, param, action, index, isSend);
        // Remove may run a hook that has already taken the effect out. m_heldBy is then no longer
        // this holder, and disposing of it and reporting it a second time is skipped.
        if (effect->isFinished() && effect->m_heldBy == this) {
            effect->Invalid();
            effect->Dispose();
            onNotificationRemove(effect, isSend);
            RemoveAtEffect(effect);
        }
    }
    // Makes the next Visualization call differ from the stored count. With 3 icons left, the first
    // read returns 0 and the second returns 3.
    m_tmpVisualization = 0;
    m_visualization = CalcVisualizationCount();
    return found;
}

void BufferTrigger::Clear() {
    VOR_HOOK(&BufferTrigger::Clear, this);
    Operation op(*this);
    // Walks from the newest to the oldest, so removing the current entry does not move those still
    // to come. Each removal arbitrates again, so a covered effect may be switched on before its
    // own turn to be removed.
    for (std::size_t i = m_effects.size(); i-- > 0;) {
        if (i >= m_effects.size()) {
            continue; // a hook took more than one
        }
        BaseEffect* effect = m_effects[i].get();
        effect->Invalid();
        effect->Dispose();
        if (effect->m_heldBy == this) {
            RemoveAtEffect(effect);
        }
        // The effect has already left the list, but the report can still read it because this
        // Operation delays its release.
        onNotificationRemove(effect, true);
    }
    // Takes out whatever a hook added behind the walk and brings the icon count back to zero.
    ClearEffect();
    m_visualization = 0;
    m_tmpVisualization = 0;
}

void BufferTrigger::ImmunityNegative() {
    VOR_HOOK(&BufferTrigger::ImmunityNegative, this);
    Operation op(*this);
    for (std::size_t i = m_effects.size(); i-- > 0;) {
        if (i >= m_effects.size()) {
            continue;
        }
        BaseEffect* effect = m_effects[i].get();
        // State 0 marks a negative effect; all others stay. Removing one may still switch a
        // remaining member of its cover group on.
        if (effect->state() != 0) {
            continue;
        }
        effect->Invalid();
        effect->Dispose();
        if (effect->m_heldBy == this) {
            RemoveEffect(effect);
        }
        onNotificationRemove(effect, true);
    }
    RecountVisualization();
}

// --- the after-frame tick ---

void BufferTrigger::LateUpdate() {
    VOR_HOOK(&BufferTrigger::LateUpdate, this);
    if (m_effects.empty()) {
        return;
    }
    Operation op(*this);
    baseEffect = nullptr;
    // The index is checked against the current size on each step, since OnUpdate may add or remove
    // effects. The walk stops at the first finished effect, so one call removes at most one here,
    // and those behind it are next reached in a later call.
    for (std::size_t i = 0; i < m_effects.size(); ++i) {
        BaseEffect* effect = m_effects[i].get();
        effect->OnUpdate();
        if (effect->isFinished()) {
            baseEffect = effect;
            break;
        }
    }
    // Moved to a local and reset first, so that hooks run by the removal below see baseEffect as
    // nullptr.
    BaseEffect* finished = baseEffect;
    baseEffect = nullptr;
    // Gone already when its own update cleared it: disposed and reported there.
    if (finished != nullptr && finished->m_heldBy == this) {
        finished->Invalid();
        finished->Dispose();
        onNotificationRemove(finished, true);
        RemoveEffect(finished);
        RecountVisualization();
    }
}

// --- the list ---

BaseEffect* BufferTrigger::Listed(const BaseEffect* effect, std::uint64_t serial) const {
    VOR_HOOK(&BufferTrigger::Listed, this, effect, serial);
    if (effect == nullptr) {
        return nullptr;
    }
    for (const auto& held : m_effects) {
        if (held.get() == effect) {
            // The address can match only one held entry, so the search ends here. The serial tells
            // a newer effect at a reused address from the one the caller remembers, and it is read
            // from the held entry, not through the caller's pointer.
            return held->m_serial == serial ? held.get() : nullptr;
        }
    }
    return nullptr;
}

void BufferTrigger::AddEffect(std::unique_ptr<BaseEffect> effect) {
    VOR_HOOK(&BufferTrigger::AddEffect, this, std::move(effect));
    BaseEffect* added = effect.get();
    added->SetIsEnable(true);
    // Must be set before CheckBuffEnable, which skips effects whose m_heldBy is not this holder.
    added->m_heldBy = this;
    std::size_t at = m_effects.size();
    // A grouped effect goes right behind the last one with its group and type, all others to the
    // end. In a list of group 2, group 0, group 2 of another type, a newcomer matching the first
    // lands at index 1. This keeps a pair together and puts the newest last, which decides between
    // equal values.
    if (added->coverBuffGroup() >= 1) {
        for (std::size_t i = m_effects.size(); i-- > 0;) {
            const BaseEffect& held = *m_effects[i];
            if (held.coverBuffGroup() == added->coverBuffGroup() && held.bufferType() == added->bufferType()) {
                at = i + 1;
                break;
            }
        }
    }
    m_effects.insert(m_effects.begin() + static_cast<std::ptrdiff_t>(at), std::move(effect));
    m_iconCount += added->hasIcon() ? 1 : 0;
    AddUpdateCount();
    CheckBuffEnable();
}

void BufferTrigger::TakeOut(BaseEffect* effect) {
    VOR_HOOK(&BufferTrigger::TakeOut, this, effect);
    // From the end: the one leaving is most often the newest.
    for (std::size_t i = m_effects.size(); i-- > 0;) {
        if (m_effects[i].get() == effect) {
            // Clearing m_heldBy tells the loops further up the call chain that this effect is
            // gone. The pointer moves to m_retired before the erase, as erasing the owning entry
            // would otherwise destroy the effect while its hook may still be running.
            effect->m_heldBy = nullptr;
            m_iconCount -= effect->hasIcon() ? 1 : 0;
            m_retired.push_back(std::move(m_effects[i]));
            m_effects.erase(m_effects.begin() + static_cast<std::ptrdiff_t>(i));
            AddUpdateCount();
            return;
        }
    }
}

void BufferTrigger::RemoveEffect(BaseEffect* effect) {
    VOR_HOOK(&BufferTrigger::RemoveEffect, this, effect);
    // The effect has to be off the list before arbitration so that it no longer counts. With
    // values 5 and 8 in one pair, taking out 8 leaves 5 alone, and CheckBuffEnable switches it on
    // and calls Valid.
    TakeOut(effect);
    CheckBuffEnable();
}

void BufferTrigger::RemoveAtEffect(BaseEffect* effect) {
    VOR_HOOK(&BufferTrigger::RemoveAtEffect, this, effect);
    // By the object: the hooks run by Remove may have reordered the list.
    RemoveEffect(effect);
}

void BufferTrigger::ClearEffect() {
    VOR_HOOK(&BufferTrigger::ClearEffect, this);
    // Retired instead of destroyed, since an operation further up may hold pointers to these
    // effects. With the list empty there is nothing left to arbitrate.
    for (auto& effect : m_effects) {
        effect->m_heldBy = nullptr;
        m_retired.push_back(std::move(effect));
    }
    m_effects.clear();
    m_iconCount = 0;
    AddUpdateCount();
}

void BufferTrigger::CheckBuffEnable() {
    VOR_HOOK(&BufferTrigger::CheckBuffEnable, this);
    // One list of copies per nesting depth, created when that depth is first reached and reused
    // afterwards.
    if (m_passDepth >= static_cast<std::int32_t>(m_passes.size())) {
        m_passes.emplace_back().reserve(m_effects.capacity());
    }
    // By depth, not by reference: a nested arbitration may grow the list of copies.
    const auto depth = static_cast<std::size_t>(m_passDepth);
    m_passes[depth].clear();
    m_groupList.clear();
    m_pairs.clear();
    // Everyone on; the group members counted under their (group, type) pair. Members of one
    // pair sit together in the list, so the last pair found is tried first.
    bool outsideSwitched = false;
    std::uint32_t last = 0;
    for (auto& held : m_effects) {
        BaseEffect* e = held.get();
        e->m_wasEnable = e->m_isEnable;
        e->m_isEnable = true;
        if (e->m_group < 1) {
            // An effect outside any group that was off has just been switched on. The group list
            // alone would miss it, so the changes are then collected from the whole list.
            outsideSwitched = outsideSwitched || !e->m_wasEnable;
            continue;
        }
        if (m_pairs.empty() || m_pairs[last].group != e->m_group || m_pairs[last].type != e->m_type) {
            last = static_cast<std::uint32_t>(m_pairs.size());
            for (std::uint32_t p = 0; p < m_pairs.size(); ++p) {
                if (m_pairs[p].group == e->m_group && m_pairs[p].type == e->m_type) {
                    last = p;
                    break;
                }
            }
            if (last == m_pairs.size()) {
                // Both counters start at 0 because the code below counts this first member like
                // any other.
                m_pairs.push_back(CoverPair{e->m_group, e->m_type, e->m_value, 0, 0});
            }
        }
        CoverPair& p = m_pairs[last];
        ++p.count;
        if (e->m_value > p.maxValue) {
            p.maxValue = e->m_value;
            p.maxCount = 1;
        } else if (e->m_value == p.maxValue) {
            ++p.maxCount;
        }
        m_groupList.push_back({e, last});
    }
    // Another effect of the pair with at least this value covers it, while two or more of the
    // pair are still in force. The switched ones are kept in list order for the hooks.
    std::vector<PassEntry>& pass = m_passes[depth];
    for (const GroupEntry& entry : m_groupList) {
        BaseEffect* e = entry.effect;
        CoverPair& p = m_pairs[entry.pair];
        // Values 5, 8, 8 give maxValue 8, maxCount 2 and count 3. The 5 goes off and count drops
        // to 2, the first 8 goes off and count drops to 1, and the last 8 stays. One member of a
        // pair is thus left on: the highest value, and among equals the one latest in the list.
        if ((e->m_value < p.maxValue || p.maxCount >= 2) && p.count >= 2) {
            --p.count;
            e->m_isEnable = false;
        }
        if (!outsideSwitched && e->m_isEnable != e->m_wasEnable) {
            pass.push_back({e, e->m_wasEnable});
        }
    }
    if (outsideSwitched) {
        for (auto& held : m_effects) {
            if (held->m_isEnable != held->m_wasEnable) {
                pass.push_back({held.get(), held->m_wasEnable});
            }
        }
    }
    // Over that copy: a hook may change the list.
    ++m_passDepth;
    for (std::size_t i = 0; i < m_passes[depth].size(); ++i) {
        const PassEntry entry = m_passes[depth][i];
        BaseEffect* e = entry.effect;
        // Skips an effect that an earlier hook took out, or that a nested arbitration put back to
        // its old state. Reading it is possible even after removal because the callers run inside
        // an Operation. The old state comes from the entry, since a nested pass overwrites
        // m_wasEnable.
        if (e->m_heldBy != this || e->m_isEnable == entry.wasEnable) {
            continue;
        }
        if (e->m_isEnable) {
            e->Valid();
        } else {
            e->Invalid();
        }
    }
    --m_passDepth;
}

// --- queries ---

BaseEffect* BufferTrigger::GetEffect(std::int32_t buffId) const {
    VOR_HOOK(&BufferTrigger::GetEffect, this, buffId);
    const std::int32_t at = GetEffectIndex(buffId);
    return at >= 0 ? m_effects[static_cast<std::size_t>(at)].get() : nullptr;
}

bool BufferTrigger::IsExits(BufferType type) const {
    VOR_HOOK(&BufferTrigger::IsExits, this, type);
    return GetEffectIndex(type) >= 0;
}

bool BufferTrigger::IsInSpecialBuff(std::int32_t buffId) const {
    VOR_HOOK(&BufferTrigger::IsInSpecialBuff, this, buffId);
    return std::find(specialTalentBuffId.begin(), specialTalentBuffId.end(), buffId) != specialTalentBuffId.end();
}

std::int32_t BufferTrigger::Visualization() {
    VOR_HOOK(&BufferTrigger::Visualization, this);
    // Returns the older reading once when the two differ, then brings them level, so a read can
    // change what the next one returns.
    if (m_visualization == m_tmpVisualization) {
        return m_visualization;
    }
    const std::int32_t previous = m_tmpVisualization;
    m_tmpVisualization = m_visualization;
    return previous;
}

std::int32_t BufferTrigger::GetEffectIndex(std::int32_t id) const {
    VOR_HOOK_AS(std::int32_t(BufferTrigger::*)(std::int32_t) const, &BufferTrigger::GetEffectIndex, this, id);
    for (std::size_t i = 0; i < m_effects.size(); ++i) {
        // The first match in list order wins when several effects share an id; -1 means none.
        if (m_effects[i]->id() == id) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

std::int32_t BufferTrigger::GetEffectIndex(BufferType type) const {
    VOR_HOOK_AS(std::int32_t(BufferTrigger::*)(BufferType) const, &BufferTrigger::GetEffectIndex, this, type);
    for (std::size_t i = 0; i < m_effects.size(); ++i) {
        if (m_effects[i]->bufferType() == type) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

BaseEffect* BufferTrigger::GetEffectIndexs(std::int32_t id, std::int32_t value) const {
    VOR_HOOK(&BufferTrigger::GetEffectIndexs, this, id, value);
    for (const auto& effect : m_effects) {
        if (effect->id() == id && effect->value() == value) {
            return effect.get();
        }
    }
    return nullptr;
}

std::int32_t BufferTrigger::GetEffectInSpecialBuff() const {
    VOR_HOOK(&BufferTrigger::GetEffectInSpecialBuff, this);
    for (std::size_t i = 0; i < m_effects.size(); ++i) {
        // Picks by list order, not by the order of the ids in specialTalentBuffId, so one call to
        // ClearSpecialBuffer touches a single effect.
        if (IsInSpecialBuff(m_effects[i]->id())) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

std::int32_t BufferTrigger::CalcVisualizationCount() const {
    // A running count kept by AddEffect, TakeOut and ClearEffect. It stays right only if hasIcon
    // gives the same answer when an effect leaves as when it entered.
    return m_iconCount;
}

void BufferTrigger::RecountVisualization() {
    VOR_HOOK(&BufferTrigger::RecountVisualization, this);
    m_visualization = CalcVisualizationCount();
    // Sets both readings level, so the next Visualization call returns the new count at once,
    // unlike after ClearStacks.
    m_tmpVisualization = m_visualization;
}

// --- notices ---

void BufferTrigger::onNotificationAdd(BaseEffect* effect, std::int32_t number, std::int32_t param, BuffAction action,
                                      std::int32_t index, bool isSend) {
    VOR_HOOK(&BufferTrigger::onNotificationAdd, this, effect, number, param, action, index, isSend);
    // The index travels on the effect and not as an argument, so it must be stored before the
    // factory is called.
    effect->actionIndex = index;
    EffectFactory::AddEffect(effect, number, action, param);
    if (isSend) {
        EffectFactory::NoticeAddEffect(effect, number, action, param);
    }
}

void BufferTrigger::onNotificationRemove(BaseEffect* effect, bool isSend) {
    VOR_HOOK(&BufferTrigger::onNotificationRemove, this, effect, isSend);
    // The factory's own list is updated in any case; isSend governs only the notice. The effect
    // must still be alive here, either listed or retired.
    EffectFactory::RemoveEffect(effect);
    if (isSend) {
        EffectFactory::NoticeRemoveEffect(effect);
    }
}

} // namespace vor
