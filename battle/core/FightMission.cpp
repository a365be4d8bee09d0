/*
 * Runs battle objectives as a tree: leaf missions hold an outcome, collections drive their
 * children, and FightMissionGen::Convert builds the tree from a battle definition. Initialize must
 * come before Start, since it hands the getter down and wires the children's stop events to the
 * collection's handlers. Update then notices a child that has completed, stops it, tallies its
 * outcome and, in a sequence, starts the next one. Check passes ships to the children, whichever
 * of them is running.
 */
#include "battle/core/FightMission.h"

#include <algorithm>
#include <string>

#include "battle/core/FightMissionKinds.h"
#include "battle/rules/IDynamicManager.h"
#include "battle/rules/MissionDef.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/Localization.h"

namespace vor {

// Leaves point and radius untouched when it returns false, so a caller must test the result before
// using them.
bool FightMission::EndPoint(engine::Vector3& point, float& radius) const {
    VOR_HOOK(&FightMission::EndPoint, this, point, radius);
    if (!m_isNeedEndAnimator || m_getter == nullptr) {
        return false;
    }
    point = m_getter->GetLastDestorySpaceship();
    radius = m_getter->GetLastDestorySpaceshipRadius();
    return true;
}

void FightMission::onCallStopEvent(std::int32_t missionId) {
    VOR_HOOK_AS(void(FightMission::*)(std::int32_t), &FightMission::onCallStopEvent, this, missionId);
    for (std::size_t i = 0; i < m_stoped.size(); ++i) {
        m_stoped[i](missionId);
    }
}

void FightMission::EndAnimationUnlessRetreating() {
    VOR_HOOK(&FightMission::EndAnimationUnlessRetreating, this);
    m_isNeedEndAnimator = m_getter == nullptr || !m_getter->GetLastDestorySpaceshipRetreat();
}

// A child that completed without an outcome, such as a parallel group, raises only completedCount,
// so successes plus failures may be fewer than completions.
void FM_Collection::Tally(const FightMission& child) {
    VOR_HOOK(&FM_Collection::Tally, this, child);
    successCount += child.IsSuccess() ? 1 : 0;
    failureCount += child.IsFailure() ? 1 : 0;
    completedCount += 1;
}

// --- the sequence ---

std::string FM_Sequence::ToString() const {
    // Once the last child is done missionIndex equals Count(), so the text is empty from then on.
    VOR_HOOK(&FM_Sequence::ToString, this);
    return missionIndex >= 0 && missionIndex < Count() ? missions[static_cast<std::size_t>(missionIndex)]->ToString()
                                                       : std::string();
}

void FM_Sequence::Initialize(IDynamicManager* getter) {
    VOR_HOOK(&FM_Sequence::Initialize, this, getter);
    m_getter = getter;
    for (auto& child : missions) {
        child->Initialize(getter);
        // The handler forwards the child's own kind, not the collection's 0. It holds a bare this,
        // which works because the sequence owns the children; calling Initialize twice would
        // report each stop twice.
        child->AddStoped([this](std::int32_t kind) { onCallStopEvent(kind); });
    }
}

void FM_Sequence::Start() {
    VOR_HOOK(&FM_Sequence::Start, this);
    progress = 0.0f;
    missionIndex = 0;
    // An empty sequence completes with neither success nor failure. Otherwise the first child is
    // started but not drawn; that waits for a call to Render.
    if (missions.empty()) {
        isCompleted = true;
    } else {
        missions.front()->Start();
    }
}

void FM_Sequence::Update() {
    VOR_HOOK(&FM_Sequence::Update, this);
    // Also catches an empty sequence, which would otherwise index a missing child below.
    if (missionIndex >= Count()) {
        isCompleted = true;
        return;
    }
    FightMission& running = *missions[static_cast<std::size_t>(missionIndex)];
    // Children are worth equal parts of the bar. With 4 of them share is 0.25, so the second one
    // half done gives 0.25 + 0.5 * 0.25 = 0.375.
    const float share = 1.0f / static_cast<float>(Count());
    if (running.IsCompleted()) {
        // Stop fires the stop event, and UnRender comes before the next child's Render so that the
        // old markers go first. Tally is reached once per child because missionIndex moves on in
        // the same tick.
        running.Stop();
        running.UnRender();
        Tally(running);
        if (running.IsFailure()) {
            m_isFailure = true;
        }
        ++missionIndex;
        missProgress = 0.0f;
        passProgress += share;
        if (missionIndex < Count()) {
            // A failed child ends the sequence at the next tick: the one after it is not
            // started, rendered or announced.
            if (!m_isFailure) {
                FightMission& next = *missions[static_cast<std::size_t>(missionIndex)];
                next.Start();
                next.Render();
                if (m_getter != nullptr) {
                    m_getter->RefreshMissionDes(next.ToString());
                }
            }
        } else {
            isCompleted = true;
            m_isSuccess = true;
        }
    } else {
        running.Update();
        missProgress = running.Progress();
    }
    progress = passProgress + missProgress * share;
}

// Raises no stop event of its own: handlers hear of the children, through their Stop calls in
// Update. A child still running is not stopped here, and the outcome flags stay as they are.
void FM_Sequence::Stop() {
    VOR_HOOK(&FM_Sequence::Stop, this);
    isCompleted = true;
    progress = 1.0f;
}

bool FM_Sequence::EndPoint(engine::Vector3& point, float& radius) const {
    VOR_HOOK(&FM_Sequence::EndPoint, this, point, radius);
    return missions.empty() ? FightMission::EndPoint(point, radius) : missions.back()->EndPoint(point, radius);
}

// Children still waiting get the ship too; one that spawns before their turn would otherwise be
// missing from their lists when they start.
void FM_Sequence::Check(Core* core) {
    VOR_HOOK(&FM_Sequence::Check, this, core);
    for (auto& child : missions) {
        child->Check(core);
    }
}

void FM_Sequence::Render() {
    VOR_HOOK(&FM_Sequence::Render, this);
    if (missionIndex >= 0 && missionIndex < Count()) {
        missions[static_cast<std::size_t>(missionIndex)]->Render();
    }
}

// --- side by side ---

void FM_Parallel::Initialize(IDynamicManager* getter) {
    VOR_HOOK(&FM_Parallel::Initialize, this, getter);
    m_getter = getter;
    for (auto& child : missions) {
        child->Initialize(getter);
        child->AddStoped([this](std::int32_t kind) { onCallStopEvent(kind); });
    }
}

void FM_Parallel::Start() {
    VOR_HOOK(&FM_Parallel::Start, this);
    // Must run before Update: with completed still empty, Update would visit no child and report
    // the group as complete.
    completed.assign(missions.size(), false);
    if (missions.empty()) {
        isCompleted = true;
    }
    for (auto& child : missions) {
        child->Start();
    }
}

// The completed flags make Stop and Tally happen once per child. Progress follows the furthest
// child: 0.2 beside 0.6 gives 0.6, and the first child to finish takes it to 1.
void FM_Parallel::Update() {
    VOR_HOOK(&FM_Parallel::Update, this);
    bool all = true;
    for (std::size_t i = 0; i < missions.size() && i < completed.size(); ++i) {
        if (completed[i]) {
            continue;
        }
        FightMission& child = *missions[i];
        if (child.IsCompleted()) {
            completed[i] = true;
            child.Stop();
            progress = 1.0f;
            Tally(child);
        } else {
            child.Update();
            progress = std::max(progress, child.Progress());
            all = false;
        }
    }
    isCompleted = all;
}

void FM_Parallel::Stop() {
    VOR_HOOK(&FM_Parallel::Stop, this);
    progress = 1.0f;
    isCompleted = true;
}

void FM_Parallel::Check(Core* core) {
    VOR_HOOK(&FM_Parallel::Check, this, core);
    for (auto& child : missions) {
        child->Check(core);
    }
}

// --- the builder ---

std::unique_ptr<FightMission> FightMissionGen::Convert(MissionDef* def) {
    VOR_HOOK(&FightMissionGen::Convert, def);
    if (def == nullptr || def->MissCount() == 0) {
        // The fallback comes back bare, not wrapped in a sequence, so callers can't assume the
        // result is an FM_Sequence.
        auto all = std::make_unique<FM_DestroyAllEnemies>(1);
        all->SetDescribe(ui::Localization::Get("消灭所有敌人"));
        return all;
    }
    std::vector<std::unique_ptr<FightMission>> list;
    const std::int32_t count = def->MissCount();
    for (std::int32_t index = 0; index < count; ++index) {
        MissionDef::Mission* entry = def->GetMission(index);
        if (entry == nullptr) {
            log::Error("FightMissionGen.Convert : no mission entry " + std::to_string(index));
            continue;
        }
        const engine::Vector3 first =
            entry->location && !entry->location->empty() ? entry->location->front() : engine::Vector3{};
        std::unique_ptr<FightMission> mission;
        switch (entry->id) {
        case 0:
            entry->id = 1;
            [[fallthrough]];
        case 1:
            mission = std::make_unique<FM_DestroyAllEnemies>(1);
            break;
        case 2:
            mission = std::make_unique<FM_ResistAttack>(2);
            break;
        case 3:
            mission = std::make_unique<FM_DestroyTheEnemy>(3, entry->shipId);
            break;
        case 4:
            mission = std::make_unique<FM_RescueShip>(4, entry->shipId);
            break;
        case 5:
            mission = std::make_unique<FM_Convoy>(5, entry->shipId, first, entry->radius);
            break;
        case 6:
            mission = std::make_unique<FM_Chase>(6, entry->shipId, first, entry->radius);
            break;
        case 7:
            // The second argument is true only for the entry in last place: with 3 entries, index
            // 2. Skipped entries still count toward the position.
            mission = std::make_unique<FM_Escape>(
                7, index == count - 1, entry->location.value_or(std::vector<engine::Vector3>{}), entry->radius);
            break;
        case 8:
            mission = std::make_unique<FM_WaveEnemiesDead>(8);
            break;
        default:
            // Goes on to the next entry, so mission is never null below.
            continue;
        }
        mission->SetDescribe(entry->description.empty() ? std::string() : ui::Localization::Get(entry->description));
        list.push_back(std::move(mission));
    }
    // If all entries were skipped the list is empty, and the sequence completes at Start without
    // an outcome.
    return std::make_unique<FM_Sequence>(std::move(list));
}

} // namespace vor
