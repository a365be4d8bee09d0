// The two-side state sync (60002, once per whole second of play), the position reports
// (60620, once per second of battle time), the applied position notices with the catch-up of
// a lagging clock, and paths.

#include <algorithm>
#include <cmath>

#include "battle/modes/DoubleProcesser.h"
#include "battle/modes/ModeRecords.h"
#include "battle/modes/ModeReports.h"
#include "battle/modes/ModeSend.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/SkillData.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/SyncController.h"
#include "battle/units/skills/AbstractSkill.h"
#include "battle/units/skills/BeamSkill.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

constexpr std::int32_t kNeutralCamp = 10; // EnumABSCamp.NEUTRALITY
// Stands in for a target frame rate of zero or less, so CatchUpOffset never divides by zero.
constexpr int kFallbackFrameRate = 60;

bool IsTwoSideBattle(BattleState state) {
    return state == BattleState::PVP || state == BattleState::GVG || state == BattleState::WTF ||
           state == BattleState::WOLF || state == BattleState::DUEL;
}

// Exact comparison fits, because AddPosition writes this same constant into both coordinates. A
// path with just one of them equal to it is a real path.
bool IsEmptyPath(const MLocation& loc) {
    return loc.x == DoubleProcesser::EMPTY_PATH && loc.z == DoubleProcesser::EMPTY_PATH;
}

} // namespace

// Turns a lead of the sender's clock into a time offset. A lead of 3 at 60 frames gives 0.05,
// times CATCH_UP_RATE. When this client is ahead the result is 0, so its clock is not slowed; a
// NaN also fails the comparison and gives 0.
float DoubleProcesser::CatchUpOffset(float ahead, int frameRate) {
    VOR_HOOK(&DoubleProcesser::CatchUpOffset, ahead, frameRate);
    const float rate = static_cast<float>(frameRate > 0 ? frameRate : kFallbackFrameRate);
    const float offset = ahead / rate;
    return offset > 0.0f ? offset * CATCH_UP_RATE : 0.0f;
}

// Collects ships (kind 1) and skills (kind 2) in one batch and sends them together. While the
// battle is interrupted nothing is collected or sent.
void DoubleProcesser::RequestSecondSyncState(std::int32_t time) {
    VOR_HOOK(&DoubleProcesser::RequestSecondSyncState, this, time);
    if (m_isInterrupt) {
        return;
    }
    if (SECOND_SYNC_SHIP) {
        // The master reports the ships of every side, another client those of its own army. The
        // list is a member copied for the loop and emptied afterwards, so it keeps no ships
        // between calls.
        m_tmpList = m_isMaster ? GetAllArmy() : GetPlayerArmy();
        for (const auto& ref : m_tmpList) {
            if (Core* ship = ref.get()) {
                m_stateBatch.Add(ship->Index(), ship->transform()->position(), ship->Engine()->currSpeed(), 1);
            }
        }
        m_tmpList.clear();
    }
    if (SECOND_SYNC_SKILL) {
        for (const auto& [index, ref] : *currentSkills) {
            // Skills that are gone, inactive, without data or of the neutral camp are left out,
            // and so are beams, including classes derived from BeamSkill.
            AbstractSkill* skill = ref.get();
            if (skill == nullptr || !skill->isActiveAndEnabled() || skill->Data() == nullptr ||
                skill->Data()->playerCamp == kNeutralCamp || dynamic_cast<BeamSkill*>(skill) != nullptr) {
                continue;
            }
            m_stateBatch.Add(index, skill->transform()->position(), skill->Speed, 2);
        }
    }
    m_stateBatch.Send(time * SECOND_TO_MSEC);
}

// Adds this frame's battle time to the timer, so it must be called once per frame: a second call
// would count the frame twice. With an interval of 1, a timer of 0.98 and a frame of 0.05 give
// 1.03, so a report is due and 0.03 is carried over.
bool DoubleProcesser::FrameSyncDue() {
    VOR_HOOK(&DoubleProcesser::FrameSyncDue, this);
    m_timer += FightTime::deltaTime();
    if (m_timer <= FRAME_SYNCE_INTERVAL) {
        return false;
    }
    m_timer -= FRAME_SYNCE_INTERVAL; // a surplus makes the next frame send again
    return true;
}

// The time argument is not used; FrameSyncDue decides by its own timer.
void DoubleProcesser::RequestFrameSyncState(std::int32_t time) {
    VOR_HOOK(&DoubleProcesser::RequestFrameSyncState, this, time);
    if (FrameSyncDue()) {
        SendPositions(GetAllArmy(), nullptr, [](Core* ship) { return Speaks(ship); });
    }
}

// Builds one message from one or two lists; second may be null. A ship that stands in both lists
// is entered twice, as nothing filters repeats. select is a plain function pointer, so a lambda
// passed here cannot capture.
void DoubleProcesser::SendPositions(const CoreList& first, const CoreList* second, bool (*select)(Core*)) {
    VOR_HOOK(&DoubleProcesser::SendPositions, this, first, second, select);
    for (const CoreList* list : {&first, second}) {
        if (list == nullptr) {
            continue;
        }
        for (const auto& ref : *list) {
            if (Core* ship = ref.get(); ship != nullptr && select(ship)) {
                AddPosition(ship);
            }
        }
    }
    // The receiver compares this stamp with its own playingCache in CallbackSyncUpdateLoc to find
    // out how far it lags.
    m_locMsg.mesc = m_gameData != nullptr ? m_gameData->playingCache : 0.0f;
    m_locMsg.delayTime = 0;
    modes::Send(CmdCode::PVP_UPDATELOC, m_locMsg);
    // The message is a member used again for the next report, so the entries must go or they would
    // be sent twice.
    m_locMsg.shipLocList.clear();
}

void DoubleProcesser::AddPosition(Core* ship) {
    VOR_HOOK(&DoubleProcesser::AddPosition, this, ship);
    MShipLoc& entry = modes::Fresh(m_locMsg.shipLocList);
    entry.shipIndex = ship->Index();
    entry.loc = modes::Location(ship->transform());
    if (const Properties* p = ship->Properties()) {
        entry.meetType = static_cast<std::int32_t>(p->meetType);
        entry.combatPreferences = static_cast<std::int32_t>(p->combatPreferences);
    }
    EngineController* engine = ship->Engine();
    entry.speed = engine->currSpeed();
    if (ShipCore* foe = ship->GetAiFoeTarget()) {
        entry.aiFoeIndex = foe->Index();
    }
    if (ShipCore* protect = ship->GetProtectTarget()) {
        entry.aiProtectIndex = protect->Index();
    }
    entry.direction = modes::Direction(engine->desiredDir());
    // Just the last path point is sent, as the destination: points ending in (30, 0, 20) give x 30
    // and z 20. An AI ship without points sends EMPTY_PATH in both, which tells the receiver to
    // drop its path. For a ship in another state no path is written here.
    if (ship->IsInState(ShipStatus::AI)) {
        const auto& points = engine->Path().Points();
        MLocation& path = entry.aiPath.mut();
        path.x = points.empty() ? EMPTY_PATH : points.back().x;
        path.z = points.empty() ? EMPTY_PATH : points.back().z;
    }
}

// Corrects the clock first, then applies each entry to its ship. An entry with an unknown ship or
// unreadable values is skipped alone, and the others still apply.
void DoubleProcesser::CallbackSyncUpdateLoc(float deltaTime, const CoreList& list, const std::vector<MShipLoc>& loc) {
    VOR_HOOK(&DoubleProcesser::CallbackSyncUpdateLoc, this, deltaTime, list, loc);
    if (loc.size() > ProcesserLimits::Instance().maxNoticeEntries) {
        VOR_ERROR("too many entries, notice dropped");
        return;
    }
    if (m_gameData != nullptr) {
        if (std::isfinite(deltaTime)) {
            m_gameData->otherCache = deltaTime;
            FightTime::SetOffsetTime(
                CatchUpOffset(deltaTime - m_gameData->playingCache, engine::Time::targetFrameRate()));
        } else {
            log::ErrorAt("DoubleProcesser.CallbackSyncUpdateLoc", "non-finite mesc");
            FightTime::SetOffsetTime(0.0f);
        }
    }
    // Missing fight data counts as a two-side battle, which leaves the sync path flag untouched
    // below.
    const bool twoSide = m_gameData == nullptr || IsTwoSideBattle(m_gameData->battleState);
    IndexShips(list);
    for (const MShipLoc& entry : loc) {
        Core* ship = Lookup(entry.shipIndex);
        if (ship == nullptr) {
            continue;
        }
        engine::Vector3 position;
        engine::Vector3 direction;
        // Position, direction and speed are all checked before the first setter runs, so a bad
        // entry cannot leave a ship half updated.
        if (!ReadLocation(*entry.loc, position, "DoubleProcesser.CallbackSyncUpdateLoc") ||
            !ReadDirection(*entry.direction, direction, "DoubleProcesser.CallbackSyncUpdateLoc")) {
            continue;
        }
        if (!std::isfinite(entry.speed)) {
            log::ErrorAt("DoubleProcesser.CallbackSyncUpdateLoc", "non-finite speed");
            continue;
        }
        ship->SetAiFoeTarget(Lookup(entry.aiFoeIndex));
        ship->SetAiProtectTarget(Lookup(entry.aiProtectIndex));
        // Outside the two-side modes the flag starts at false and turns true only after a readable
        // path has been put in, so an absent, empty or unreadable path leaves it off.
        if (!twoSide) {
            ship->Sync()->SetSyncPath(false);
        }
        ship->Sync()->SetSyncState(static_cast<MeetType>(entry.meetType),
                                   static_cast<CombatPreferences>(entry.combatPreferences));
        ship->Sync()->SetSyncPoint(direction, position, entry.speed);
        // An absent path leaves the ship's present path alone, unlike an empty one, which resets
        // it.
        if (!entry.aiPath) {
            continue;
        }
        if (!IsEmptyPath(*entry.aiPath)) {
            engine::Vector3 point;
            if (!ReadLocation(*entry.aiPath, point, "DoubleProcesser.CallbackSyncUpdateLoc")) {
                continue;
            }
            ship->Engine()->Path().Reset();
            ship->Engine()->Path().AddPoint(point);
            if (!twoSide) {
                ship->Sync()->SetSyncPath(true);
            }
        } else if (!(m_isMaster && ship->IsHosting())) {
            ship->Engine()->Path().Reset();
        }
    }
    m_shipIndex.clear();
}

// Rebuilds the sorted index that Lookup searches, so it has to run before any Lookup. Null
// references are left out. If index 7 occurs twice, the ship that came first in the list sorts
// first and is the one found.
void DoubleProcesser::IndexShips(const CoreList& ships) {
    VOR_HOOK(&DoubleProcesser::IndexShips, this, ships);
    m_shipIndex.clear();
    std::uint32_t order = 0;
    for (const auto& ref : ships) {
        if (Core* ship = ref.get()) {
            m_shipIndex.push_back({ship->Index(), order++, ship});
        }
    }
    // In place (no buffer, unlike a stable sort): the list order breaks ties.
    std::sort(m_shipIndex.begin(), m_shipIndex.end(), [](const IndexedShip& a, const IndexedShip& b) {
        return a.index != b.index ? a.index < b.index : a.order < b.order;
    });
}

// Finds the first entry not below the key, which needs the order IndexShips makes. On an empty or
// cleared index it returns null.
Core* DoubleProcesser::Lookup(std::int32_t index) const {
    VOR_HOOK(&DoubleProcesser::Lookup, this, index);
    const auto it = std::lower_bound(m_shipIndex.begin(), m_shipIndex.end(), index,
                                     [](const IndexedShip& entry, std::int32_t key) { return entry.index < key; });
    return it != m_shipIndex.end() && it->index == index ? it->ship : nullptr;
}

void DoubleProcesser::RequestSyncPath(Core* core) {
    VOR_HOOK(&DoubleProcesser::RequestSyncPath, this, core);
    if (!Speaks(core)) {
        return;
    }
    C2SPvPMovePath msg;
    MShipPath& path = msg.path.mut();
    path.shipIndex = core->Index();
    if (ShipCore* target = core->GetTarget()) {
        path.tarShipIndex = target->Index();
    }
    // A target set on the path itself replaces the ship's own target written above, so this test
    // must come second.
    EnginePath& enginePath = core->Engine()->Path();
    if (enginePath.HasTarget()) {
        path.tarShipIndex = enginePath.Target()->Index();
    }
    for (const engine::Vector3& point : enginePath.Points()) {
        path.paths.push_back(modes::Location(point));
    }
    modes::Send(CmdCode::PVP_MOVE_PATH, msg);
}

void DoubleProcesser::CallbackSyncPath(Core* core, Core* tgtCore, const std::vector<engine::Vector3>& points) {
    VOR_HOOK(&DoubleProcesser::CallbackSyncPath, this, core, tgtCore, points);
    modes::ApplySyncPath(core, tgtCore, points);
}

} // namespace vor
