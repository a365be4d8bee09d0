/*
 * Decides when each kind of battle objective is won or lost. Initialize stores the getter and asks
 * it for what the mission needs, Check collects the ships that matter as they are handed in, and
 * Update tests those ships and the getter's battle state to set m_isSuccess or m_isFailure. Update
 * uses the getter without a null test, so Initialize must have supplied a real one first. The
 * order of the tests matters: the player's loss comes before the rivals' defeat, and running out
 * of time comes last.
 */
#include "battle/core/FightMissionKinds.h"

#include <algorithm>
#include <array>

#include "battle/rules/FightRuntimes.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/IDynamicManager.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/ShipExtensions.h"
#include "net/NetworkHost.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

constexpr float kExamineEvery = 0.25f;  // seconds between two looks at the escape points
constexpr float kArrivedRadius = 30.0f; // end camera radius at a reached location

std::string Format(const std::string& pattern, const std::string& value) {
    const std::array<std::string, 1> items{value};
    return Network::FormatPositional(pattern, items);
}

void Mark(Core& core) {
    core.Switch()->specialSwitch = true;
}

bool Marked(const Core& core) {
    return core.Switch()->specialSwitch;
}

bool GoneOrDead(const engine::Ref<Core>& entry) {
    const Core* core = entry.get();
    return core == nullptr || core->IsDead();
}

// Takes the ship into the list when it is on the side and of the template.
template <class SideTest> void Pick(CoreList& list, Core* core, std::int32_t templateId, SideTest&& onSide) {
    // Repeats are not filtered, so a ship must be offered once: some callers compare the size of
    // the list with an expected count, and a double entry would throw the match off.
    if (core != nullptr && onSide(core) && core->Data() != nullptr && core->Data()->templateId == templateId) {
        list.emplace_back(core);
    }
}

} // namespace

bool FM_Placed::EndPoint(engine::Vector3& point, float& radius) const {
    VOR_HOOK(&FM_Placed::EndPoint, this, point, radius);
    if (!m_isNeedEndAnimator) {
        return false;
    }
    point = m_animationVector;
    radius = m_animationRadius;
    return true;
}

void FM_Placed::EndAtLastDestroyed() {
    VOR_HOOK(&FM_Placed::EndAtLastDestroyed, this);
    if (m_getter != nullptr) {
        EndAt(m_getter->GetLastDestorySpaceship(), m_getter->GetLastDestorySpaceshipRadius());
    }
}

// The loss branch stores the last destroyed ship's point even if the animation is then not wanted;
// EndPoint checks the flag first. Running out of time ends without an animation, so no point is
// stored there.
void FM_Placed::FailOnLossOrTimeOut() {
    VOR_HOOK(&FM_Placed::FailOnLossOrTimeOut, this);
    if (m_getter->IsPlayerOver()) {
        m_isFailure = true;
        EndAnimationUnlessRetreating();
        EndAtLastDestroyed();
    } else if (m_getter->IsPlayingTimeOver()) {
        m_isFailure = true;
        m_isNeedEndAnimator = false;
    }
}

// --- kind 1 ---

void FM_DestroyAllEnemies::Update() {
    VOR_HOOK(&FM_DestroyAllEnemies::Update, this);
    // If both sides are wiped out in the same tick the player's loss is seen first, and the
    // mission fails. The time-out branch leaves the end animation flag as it was, false by
    // default.
    if (m_getter->IsPlayerOver()) {
        m_isFailure = true;
        EndAnimationUnlessRetreating();
    } else if (m_getter->IsRivalryOver()) {
        m_isSuccess = true;
        m_isNeedEndAnimator = true;
    } else if (m_getter->IsPlayingTimeOver()) {
        m_isFailure = true;
    }
}

// --- kind 2 ---

void FM_ResistAttack::Initialize(IDynamicManager* getter) {
    VOR_HOOK(&FM_ResistAttack::Initialize, this, getter);
    FightMission::Initialize(getter);
    // Fetched once and kept as text for ToString, so a later change of the game time would not
    // show. A null getter gives "0".
    totalTime = std::to_string(getter != nullptr ? getter->GetGameTime() : 0);
}

void FM_ResistAttack::Update() {
    VOR_HOOK(&FM_ResistAttack::Update, this);
    if (m_getter->IsPlayerOver()) {
        m_isFailure = true;
        EndAnimationUnlessRetreating();
    } else if (m_getter->IsRivalryOver()) {
        m_isSuccess = true;
        m_isNeedEndAnimator = true;
    } else if (m_getter->IsPlayingTimeOver()) {
        // Here time is on the player's side: lasting until the clock runs out wins, without an end
        // animation, where kind 1 would fail.
        m_isSuccess = true;
    }
}

std::string FM_ResistAttack::ToString() const {
    VOR_HOOK(&FM_ResistAttack::ToString, this);
    return Format(m_describe, totalTime);
}

// --- kind 8 ---

void FM_WaveEnemiesDead::Update() {
    VOR_HOOK(&FM_WaveEnemiesDead::Update, this);
    // The first wave index of 0 or more is latched. If GetCurrentWave gives -1 and then 2, the
    // goal stays wave 2 even after later waves begin, and isWaveOver(2) wins the mission.
    if (currentWaveIndex == -1 && m_getter->GetCurrentWave() >= 0) {
        currentWaveIndex = m_getter->GetCurrentWave();
    }
    if (m_getter->IsPlayerOver()) {
        m_isFailure = true;
    } else if (currentWaveIndex != -1 && m_getter->isWaveOver(currentWaveIndex)) {
        m_isSuccess = true;
    } else if (m_getter->IsPlayingTimeOver()) {
        m_isFailure = true;
    }
}

// --- kind 3 ---

void FM_DestroyTheEnemy::Initialize(IDynamicManager* getter) {
    VOR_HOOK(&FM_DestroyTheEnemy::Initialize, this, getter);
    FightMission::Initialize(getter);
    // The count is how many ships of the template Check must collect before the mission can be
    // won. A count of 0 is only logged, not treated as a failure.
    m_enemyCount = getter->GetEnvironmentEnemySpaceshipCount(m_enemyId);
    m_enemyShipName = getter->GetEnvironmentShipName(m_enemyId);
    if (m_enemyCount == 0) {
        log::Error("FM_DestroyTheEnemy.Initialize : no wave holds template " + std::to_string(m_enemyId));
    }
}

void FM_DestroyTheEnemy::Check(Core* core) {
    VOR_HOOK(&FM_DestroyTheEnemy::Check, this, core);
    Pick(m_enemyCores, core, m_enemyId, [](Core* c) { return ShipExtensions::IsEnemy(c); });
    // Until the whole number has spawned, the ships seen so far may all be dead without this being
    // a win: with 3 expected, two kills out of two collected leave this false.
    m_searchFinished = static_cast<std::int32_t>(m_enemyCores.size()) == m_enemyCount;
}

void FM_DestroyTheEnemy::Update() {
    VOR_HOOK(&FM_DestroyTheEnemy::Update, this);
    if (m_enemyCores.size() != valideCount) {
        for (const auto& entry : m_enemyCores) {
            if (Core* core = entry.get()) {
                Mark(*core);
            }
        }
        valideCount = m_enemyCores.size();
    }
    if (m_searchFinished) {
        m_isSuccess = std::all_of(m_enemyCores.begin(), m_enemyCores.end(), GoneOrDead);
        for (const auto& entry : m_enemyCores) {
            Core* core = entry.get();
            // The loop runs through the whole list, so the last entry decides this flag. While
            // that ship exists EndPoint uses its stored position; when its reference is empty,
            // EndPoint falls back to the last destroyed ship.
            m_lastFollowEnemy = core != nullptr;
            if (core != nullptr) {
                Mark(*core);
                m_lastFollowEnemyPoint = core->transform()->position();
                m_lastFollowEnmeyRadius = core->MaxRadius();
            }
        }
        if (m_isSuccess) {
            m_isNeedEndAnimator = true;
        }
    }
    if (m_getter->IsPlayerOver()) {
        // Clearing this sends the end camera to the last destroyed ship instead of the enemy being
        // tracked.
        m_lastFollowEnemy = false;
        m_isFailure = true;
        EndAnimationUnlessRetreating();
    } else if (m_getter->IsPlayingTimeOver()) {
        m_isFailure = true;
    }
}

std::string FM_DestroyTheEnemy::ToString() const {
    VOR_HOOK(&FM_DestroyTheEnemy::ToString, this);
    return Format(m_describe, m_enemyShipName);
}

bool FM_DestroyTheEnemy::EndPoint(engine::Vector3& point, float& radius) const {
    VOR_HOOK(&FM_DestroyTheEnemy::EndPoint, this, point, radius);
    if (!m_isNeedEndAnimator) {
        return false;
    }
    if (m_lastFollowEnemy) {
        point = m_lastFollowEnemyPoint;
        radius = m_lastFollowEnmeyRadius;
        return true;
    }
    return FightMission::EndPoint(point, radius);
}

// --- kind 4 ---

void FM_RescueShip::Initialize(IDynamicManager* getter) {
    VOR_HOOK(&FM_RescueShip::Initialize, this, getter);
    FightMission::Initialize(getter);
    m_rescueShipName = getter->GetEnvironmentShipName(m_shipId);
}

void FM_RescueShip::Check(Core* core) {
    VOR_HOOK(&FM_RescueShip::Check, this, core);
    Pick(m_rescueShips, core, m_shipId, [](Core* c) { return ShipExtensions::IsSelfNeutral(c); });
}

void FM_RescueShip::Update() {
    VOR_HOOK(&FM_RescueShip::Update, this);
    for (const auto& entry : m_rescueShips) {
        if (Core* core = entry.get(); core != nullptr && !Marked(*core)) {
            Mark(*core);
        }
    }
    // Recomputed each tick from the ships that still exist: a dead one fails the mission, an
    // emptied reference does not. This runs before the battle tests, so losing the ship in the
    // same tick as the last enemy is a failure.
    m_isFailure = std::any_of(m_rescueShips.begin(), m_rescueShips.end(), [](const engine::Ref<Core>& e) {
        const Core* core = e.get();
        return core != nullptr && core->IsDead();
    });
    if (m_isFailure) {
        m_isNeedEndAnimator = true;
        return;
    }
    if (m_getter->IsPlayerOver()) {
        m_isFailure = true;
        EndAnimationUnlessRetreating();
    } else if (m_getter->IsRivalryOver()) {
        m_isSuccess = true;
        m_isNeedEndAnimator = true;
    } else if (m_getter->IsPlayingTimeOver()) {
        m_isFailure = true;
    }
}

std::string FM_RescueShip::ToString() const {
    VOR_HOOK(&FM_RescueShip::ToString, this);
    return Format(m_describe, m_rescueShipName);
}

// --- kind 5 ---

void FM_Convoy::Initialize(IDynamicManager* getter) {
    VOR_HOOK(&FM_Convoy::Initialize, this, getter);
    FightMission::Initialize(getter);
    m_convoyCount = getter->GetEnvironmentNeutralSpaceshipCount(m_shipId);
    m_convoyShipName = getter->GetEnvironmentShipName(m_shipId);
    if (m_convoyCount == 0) {
        log::Error("FM_Convoy.Initialize : no wave holds template " + std::to_string(m_shipId));
    }
}

void FM_Convoy::Check(Core* core) {
    VOR_HOOK(&FM_Convoy::Check, this, core);
    const std::size_t before = m_convoyShips.size();
    Pick(m_convoyShips, core, m_shipId, [](Core* c) { return ShipExtensions::IsSelfNeutral(c); });
    if (m_convoyShips.size() != before) {
        m_convoyRadius = core->MaxRadius();
    }
    m_searchFinished = static_cast<std::int32_t>(m_convoyShips.size()) == m_convoyCount;
}

void FM_Convoy::Update() {
    VOR_HOOK(&FM_Convoy::Update, this);
    // Collected locally so that the loop goes on after a loss and the other living ships still get
    // their mark and move order.
    bool failed = false;
    for (const auto& entry : m_convoyShips) {
        Core* core = entry.get();
        if (core == nullptr) {
            failed = true;
            EndAtLastDestroyed();
            continue;
        }
        if (!Marked(*core)) {
            Mark(*core);
        }
        if (core->IsDead()) {
            failed = true;
        } else {
            m_convoyRadius = core->MaxRadius();
            core->SetMoveTarget(m_location);
        }
        EndAt(core->transform()->position(), core->MaxRadius());
    }
    m_isFailure = failed;
    if (m_isFailure) {
        m_isNeedEndAnimator = true;
        return;
    }
    // Arrival counts only when the whole convoy has spawned, and all of it must have arrived in
    // the same tick, as no arrival is remembered. Empty references can't get here: they failed the
    // mission above.
    if (m_searchFinished) {
        bool all = true;
        for (const auto& entry : m_convoyShips) {
            all = m_getter->ArrivePoint(entry.get(), m_location, true, m_radius) && all; // every ship is asked
        }
        m_isSuccess = all;
        if (m_isSuccess) {
            m_isNeedEndAnimator = true;
            EndAt(m_location, kArrivedRadius);
            return;
        }
    }
    FailOnLossOrTimeOut();
}

std::string FM_Convoy::ToString() const {
    VOR_HOOK(&FM_Convoy::ToString, this);
    return Format(m_describe, m_convoyShipName);
}

void FM_Convoy::Render() {
    VOR_HOOK(&FM_Convoy::Render, this);
    m_getter->ShowMissionLocation(m_location, "FM_Convoy", 1, m_convoyRadius);
}

void FM_Convoy::UnRender() {
    VOR_HOOK(&FM_Convoy::UnRender, this);
    m_getter->HindeMissionLocation("FM_Convoy");
}

// --- kind 6 ---

void FM_Chase::Initialize(IDynamicManager* getter) {
    VOR_HOOK(&FM_Chase::Initialize, this, getter);
    FightMission::Initialize(getter);
    m_chaseCount = getter->GetEnvironmentEnemySpaceshipCount(m_shipId);
    m_chaseShipName = getter->GetEnvironmentShipName(m_shipId);
    if (m_chaseCount == 0) {
        log::Error("FM_Chase.Initialize : no wave holds template " + std::to_string(m_shipId));
    }
}

void FM_Chase::Check(Core* core) {
    VOR_HOOK(&FM_Chase::Check, this, core);
    const std::size_t before = m_chaseCores.size();
    Pick(m_chaseCores, core, m_shipId, [](Core* c) { return ShipExtensions::IsEnemy(c); });
    if (m_chaseCores.size() != before) {
        m_chaseRadius = core->MaxRadius();
    }
    m_searchFinished = static_cast<std::int32_t>(m_chaseCores.size()) == m_chaseCount;
}

void FM_Chase::Update() {
    VOR_HOOK(&FM_Chase::Update, this);
    bool arrived = false;
    // The convoy turned round: these ships are enemies to be stopped, so one arrival is enough to
    // fail, and destroyed ships are simply passed over.
    for (const auto& entry : m_chaseCores) {
        Core* core = entry.get();
        if (core == nullptr || core->IsDead()) {
            continue;
        }
        m_chaseRadius = core->MaxRadius();
        core->SetMoveTarget(m_location);
        Mark(*core);
        arrived = m_getter->ArrivePoint(core, m_location, true, m_radius) || arrived;
    }
    m_isFailure = arrived;
    if (m_isFailure) {
        m_isNeedEndAnimator = true;
        EndAt(m_location, kArrivedRadius);
        return;
    }
    // Waits for the full count, or killing the first of several ships would win early. The end
    // point is stored before the test so that it is ready in the tick that succeeds.
    if (m_searchFinished) {
        for (const auto& entry : m_chaseCores) {
            if (const Core* core = entry.get()) {
                EndAt(core->transform()->position(), core->MaxRadius());
            } else {
                EndAtLastDestroyed();
            }
        }
        m_isSuccess = std::all_of(m_chaseCores.begin(), m_chaseCores.end(), GoneOrDead);
        if (m_isSuccess) {
            m_isNeedEndAnimator = true;
            return;
        }
    }
    FailOnLossOrTimeOut();
}

std::string FM_Chase::ToString() const {
    VOR_HOOK(&FM_Chase::ToString, this);
    return Format(m_describe, m_chaseShipName);
}

void FM_Chase::Render() {
    VOR_HOOK(&FM_Chase::Render, this);
    m_getter->ShowMissionLocation(m_location, "FM_Chase", 0, m_chaseRadius);
}

void FM_Chase::UnRender() {
    VOR_HOOK(&FM_Chase::UnRender, this);
    m_getter->HindeMissionLocation("FM_Chase");
}

// --- kind 7 ---

FM_Escape::FM_Escape(std::int32_t kind, bool jump, const std::vector<engine::Vector3>& locations, std::int32_t radius)
    : FM_Placed(kind), m_jump(jump), m_radius(radius) {
    // The index gives each point a name of its own, FM_Escape_0, FM_Escape_1 and so on, so that
    // Update can hide one marker while the others stay.
    for (std::size_t i = 0; i < locations.size(); ++i) {
        m_escapeIVs.push_back(EscapeIV{locations[i], "FM_Escape_" + std::to_string(i), false});
    }
}

// Takes client ships of any template, as the goal is reaching places and not the fate of one ship
// type. The largest radius is kept for Render.
void FM_Escape::Check(Core* core) {
    VOR_HOOK(&FM_Escape::Check, this, core);
    if (core != nullptr && ShipExtensions::IsClient(core)) {
        m_escapeCores.emplace_back(core);
        m_escapeRadius = std::max(m_escapeRadius, core->MaxRadius());
    }
}

void FM_Escape::Update() {
    VOR_HOOK(&FM_Escape::Update, this);
    m_timer += FightTime::deltaTime();
    // The timer restarts from 0 and drops the surplus, so the interval is never shorter than a
    // quarter second. At 0.1 s per tick the points are looked at on every third tick.
    if (m_timer > kExamineEvery) {
        m_timer = 0.0f;
        for (EscapeIV& iv : m_escapeIVs) {
            // Arrival is remembered per point, so the points may be reached at different times and
            // by different ships.
            if (iv.arrived) {
                continue;
            }
            for (const auto& entry : m_escapeCores) {
                iv.arrived = m_getter->ArrivePoint(entry.get(), iv.point, m_jump, m_radius);
                if (iv.arrived) {
                    const Core* core = entry.get();
                    m_isNeedEndAnimator = false;
                    EndAt(iv.point, core != nullptr ? core->MaxRadius() : 50.0f);
                    m_getter->HindeMissionLocation(iv.name);
                    break;
                }
            }
        }
        // all_of is true for an empty list; without the first test a mission with no points would
        // count as finished at the first look. With it, such a mission can end only by loss or
        // time-out.
        m_checkFinished = !m_escapeIVs.empty() && std::all_of(m_escapeIVs.begin(), m_escapeIVs.end(),
                                                              [](const EscapeIV& iv) { return iv.arrived; });
    }
    // Once all points are reached the outcome is settled: loss and time-out are no longer tested,
    // and success comes when the delay has run down.
    if (m_checkFinished) {
        m_delayTimer -= FightTime::deltaTime();
        if (m_delayTimer <= 0.0f) {
            m_isSuccess = true;
        }
        return;
    }
    // Differs from FailOnLossOrTimeOut in that a loss asks for the end animation even when the
    // last ship was retreating.
    if (m_getter->IsPlayerOver()) {
        m_isFailure = true;
        m_isNeedEndAnimator = true;
        EndAtLastDestroyed();
    } else if (m_getter->IsPlayingTimeOver()) {
        m_isFailure = true;
        m_isNeedEndAnimator = false;
    }
}

void FM_Escape::Render() {
    VOR_HOOK(&FM_Escape::Render, this);
    for (const EscapeIV& iv : m_escapeIVs) {
        m_getter->ShowMissionLocation(iv.point, iv.name, 1, m_escapeRadius);
    }
}

} // namespace vor
