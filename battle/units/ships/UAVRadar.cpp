/*
 * Settles a drone's target in three steps, each of which can end the scan: copy the owner's, keep
 * the present one, or search the opposing army. The ship found becomes the present target, which
 * stops further searching until it is gone.
 */
#include "battle/units/ships/UAVRadar.h"

#include <limits>

#include "battle/rules/FightTime.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/UAVCore.h"
#include "platform/hook/Hook.h"

namespace vor {

void UAVRadar::Init(UAVCore* core) {
    VOR_HOOK(&UAVRadar::Init, this, core);
    m_core = core;
    cd = 0.5f;
    m_timer = 0.0f;
}

void UAVRadar::Scan() {
    VOR_HOOK(&UAVRadar::Scan, this);
    ShipCore* owner = m_core != nullptr ? m_core->Owner() : nullptr;
    if (owner == nullptr) {
        return;
    }
    if (ShipCore* ordered = owner->GetAttackTarget()) {
        m_core->SetTarget(ordered);
        return;
    }
    if (m_core->Target() != nullptr) {
        return;
    }
    // Runs while the drone has no target, so after a search has found one and it is lost, a full
    // cd passes before the next search.
    m_timer += FightTime::deltaTime();
    ISceneRoot* gm = ISceneRoot::Instance();
    if (m_timer <= cd || gm == nullptr) {
        return;
    }
    m_timer = 0.0f;
    const UavData* data = m_core->Data();
    const float area = data != nullptr ? data->radarArea : 0.0f;
    const engine::Vector3 at = m_core->transform()->position();
    // Squared distances avoid a root per ship: a radarArea of 30 starts at 900, and a ship 20 away
    // scores 400 and lowers the bar for the rest. The strict comparison leaves out a ship exactly
    // on the edge, and on a tie the first in the list stays.
    float best = area * area;
    Core* nearest = nullptr;
    for (const auto& ref : gm->GetOppositionArmy(m_core->gameObject())) {
        Core* ship = ref.get();
        if (ship == nullptr || ship->IsDead() || !ship->gameObject()->activeInHierarchy()) {
            continue;
        }
        const float d = (ship->transform()->position() - at).sqrMagnitude();
        if (d < best) {
            best = d;
            nearest = ship;
        }
    }
    if (nearest != nullptr) {
        m_core->SetTarget(nearest);
    }
}

} // namespace vor
