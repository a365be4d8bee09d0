/*
 * Leaves the course of the battle to the server: the request overrides run their hook and do
 * nothing more, and those with a result return true. The one method with real work takes a
 * position notice, adjusts the clock offset from its time stamp, then gives living ships their
 * targets, sync state and a two-point path. Control thus runs from the notice to the ships, with
 * the fight data supplying the local clock.
 */
#include "battle/modes/GVEProcesser.h"

#include <cmath>

#include "battle/rules/FightData.h"
#include "battle/rules/FightTime.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/CoreExtensions.h"
#include "battle/units/ships/EngineController.h"
#include "battle/units/ships/ShipStatus.h"
#include "battle/units/ships/SyncController.h"
#include "platform/engine/core/Application.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

bool GVEProcesser::RequestLoadingEnd() {
    VOR_HOOK(&GVEProcesser::RequestLoadingEnd, this);
    return true;
}

bool GVEProcesser::RequestStartBattle() {
    VOR_HOOK(&GVEProcesser::RequestStartBattle, this);
    return true;
}

void GVEProcesser::RequestEndBattle(bool result, bool isNormalExit) {
    VOR_HOOK(&GVEProcesser::RequestEndBattle, this, result, isNormalExit);
}

void GVEProcesser::RequestSyncFormation(Core* core) {
    VOR_HOOK(&GVEProcesser::RequestSyncFormation, this, core);
}

bool GVEProcesser::RequestReleaseSkill(Core* core, DeviceData* dc, ShipCore* target, engine::Vector3 targetPoint,
                                       bool validePoint, std::int32_t releasePart) {
    VOR_HOOK(&GVEProcesser::RequestReleaseSkill, this, core, dc, target, targetPoint, validePoint, releasePart);
    return true;
}

void GVEProcesser::RequestReadyReleaseSkill(std::int64_t shipId, std::int64_t deviceId) {
    VOR_HOOK(&GVEProcesser::RequestReadyReleaseSkill, this, shipId, deviceId);
}

void GVEProcesser::RequestCancelReleaseSkill(std::int64_t shipId, std::int64_t deviceId) {
    VOR_HOOK(&GVEProcesser::RequestCancelReleaseSkill, this, shipId, deviceId);
}

void GVEProcesser::RequestSecondSyncState(std::int32_t time) {
    VOR_HOOK(&GVEProcesser::RequestSecondSyncState, this, time);
}

void GVEProcesser::RequestSyncPath(Core* core) {
    VOR_HOOK(&GVEProcesser::RequestSyncPath, this, core);
}

void GVEProcesser::RequestRelive() {
    VOR_HOOK(&GVEProcesser::RequestRelive, this);
}

void GVEProcesser::CallbackSyncUpdateLoc(float deltaTime, const CoreList& list, const std::vector<MShipLoc>& loc) {
    VOR_HOOK(&GVEProcesser::CallbackSyncUpdateLoc, this, deltaTime, list, loc);
    // Without fight data the local clock counts as 0, so the whole time stamp is taken as the
    // lead.
    const float cache = m_gameData != nullptr ? m_gameData->playingCache : 0.0f;
    const int target = engine::Application::targetFrameRate();
    const float rate = target > 0 ? static_cast<float>(target) : DEFAULT_FRAME_RATE;
    // A stamp of 10 against a cache of 7 gives 3 * 0.5 / 60 = 0.025 at 60 frames, and the reverse
    // gives -0.025. A target rate of zero or less falls back to the default, which keeps the
    // divisor positive.
    const float offset = (deltaTime - cache) * CATCH_UP_FACTOR / rate;
    if (std::isfinite(offset)) {
        FightTime::SetOffsetTime(offset); // negative values too: the client is ahead
    } else {
        VOR_ERROR("non-finite time stamp, offset 0");
        FightTime::SetOffsetTime(0.0f);
    }
    // Tested after the clock step, so a notice with too many entries still corrects the offset and
    // loses just its positions.
    if (loc.size() > ProcesserLimits::Instance().maxNoticeEntries) {
        VOR_ERROR("too many entries, positions dropped");
        return;
    }
    for (const MShipLoc& entry : loc) {
        // Only living ships are looked up, here and for both targets, so an entry for a dead ship
        // is passed over.
        Core* core = Core::GetCoreFromIndexAndAlive(list, entry.shipIndex);
        if (core == nullptr) {
            continue;
        }
        core->SetAiFoeTarget(Core::GetCoreFromIndexAndAlive(list, entry.aiFoeIndex));
        core->SetAiProtectTarget(Core::GetCoreFromIndexAndAlive(list, entry.aiProtectIndex));
        if (SyncController* sync = core->Sync()) {
            // Switched off first and on again at the end, so the flag stays off for an entry whose
            // path is absent or cannot be used.
            sync->SetSyncPath(false);
            sync->SetSyncState(static_cast<MeetType>(entry.meetType),
                               static_cast<CombatPreferences>(entry.combatPreferences));
        }
        // A path at exactly (0, 0) counts as no path. The targets and the sync state are already
        // set by then, and the ship's old path is left in place.
        if (!entry.aiPath || (entry.aiPath->x == 0.0f && entry.aiPath->z == 0.0f)) {
            continue;
        }
        engine::Vector3 from;
        engine::Vector3 to;
        // Both points are read before the old path is reset, so an unreadable one does not leave
        // the ship with an empty path.
        if (!ReadLocation(*entry.loc, from, vor_hook_name_.view()) ||
            !ReadLocation(*entry.aiPath, to, vor_hook_name_.view()) || core->Engine() == nullptr) {
            continue;
        }
        EnginePath& path = core->Engine()->Path();
        path.Reset();
        // The path runs from the reported position to the destination, so these two points must be
        // added in this order.
        path.AddPoint(from);
        path.AddPoint(to);
        if (SyncController* sync = core->Sync()) {
            sync->SetSyncPath(true);
        }
    }
}

} // namespace vor
