/*
 * Drives a ship's drone launches in two steps: Produce looks for records that are ready and passes
 * a request to the scene root, while Release spends the use and the energy and creates the drone.
 * Initialize has to run first, because it shares the records from the ship data and picks the
 * clock that the deadlines are compared with. AddUav, RemoveUav and DestroyUav keep the live list,
 * its counters and a count of non-empty bays shared by all controllers. Buff totals are held per
 * bay and copied as absolute values into the drones.
 */
#include "battle/units/ships/DroneController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/rules/FightRuntimes.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/GameState.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/rules/Optimize.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/units/effects/CharacterController.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/FightShipFactory.h"
#include "battle/units/ships/UAVCore.h"
#include "messages/AllRecords.h"
#include "platform/engine/core/Random.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {
// Bays whose drone list is not empty.
std::int32_t g_listingBays = 0;

// Counts changes between empty and non-empty, not drones, so a caller must sample the emptiness
// before it touches the list. Adding a second drone passes true and true and leaves the count as
// it is.
void Recount(bool listedBefore, bool listed) {
    if (listed != listedBefore) {
        g_listingBays += listed ? 1 : -1;
    }
}

// A state missing from this list falls to the default and runs on the server clock, so a new
// off-line type has to be added here.
bool OffLineType(BattleState state) {
    switch (state) {
    case BattleState::TVE:
    case BattleState::PVE:
    case BattleState::PVD:
    case BattleState::PVR:
    case BattleState::PVG:
    case BattleState::PVT:
    case BattleState::PVB:
    case BattleState::PVM:
    case BattleState::PGB:
    case BattleState::PTE:
    case BattleState::MNV:
    case BattleState::PVU:
    case BattleState::ROUTE:
    case BattleState::Military:
        return true;
    default:
        return false;
    }
}

// The cast drops the fraction, so a playing time of 12.9 counts as 12 and deadlines move in whole
// units.
std::int32_t PlayingNow() {
    return static_cast<std::int32_t>(IBattleFacade::Instance().GetPlayingTime());
}
std::int32_t GameNow() {
    return IBattleFacade::Instance().GetGamTime();
}
} // namespace

// Deadlines are absolute values on one of two clocks; comparing a value from one clock with the
// other gives a meaningless wait.
std::int32_t DroneController::Now() const {
    VOR_HOOK(&DroneController::Now, this);
    return m_offLineClock ? PlayingNow() : GameNow();
}

void DroneController::Initialize(Core* core) {
    VOR_HOOK(&DroneController::Initialize, this, core);
    m_core = core;
    // A missing ship or missing data gives zero cool-downs and no records, and Produce then
    // returns at its first test.
    const SpaceshipData* d = core != nullptr ? core->Data() : nullptr;
    m_uavPreCooldown = d != nullptr ? d->uavPreCooldown : 0.0f;
    m_uavCooldown = d != nullptr ? static_cast<std::int32_t>(d->uavCooldown) : 0;
    m_battleState = IBattleFacade::Instance().getBattleState();
    m_offLineClock = OffLineType(m_battleState);
    // The start deadline: off-line it counts from the zero of the playing time, otherwise from the
    // present game time. With a cool-down of 30 and a pre-cool-down of 10.7, truncated to 10, it
    // is 20 off-line, and 1020 when the game time is 1000.
    m_currentCoolDownTimer =
        (m_offLineClock ? m_uavCooldown : GameNow() + m_uavCooldown) - static_cast<std::int32_t>(m_uavPreCooldown);
    m_uavDamageCount = 0;
    m_uavProduceCount = 0;
    // Emptied before the refill, so that a second call does not list the records twice.
    m_uavDatas.clear();
    m_maxEneryCost = 0;
    if (d != nullptr) {
        for (const auto& uav : d->uavs()) {
            if (uav == nullptr) {
                continue;
            }
            // The record is shared with the ship data, not copied, so use counts and deadlines
            // written by this bay are visible through both.
            m_uavDatas.push_back(uav);
            uav->ResetCurrentUseNum();
            // Sums one launch of each record, for IsFullPower: costs of 20 and 30 give 50.
            m_maxEneryCost += uav->energyCost;
        }
    }
    // The cap on live drones is the number of non-null records. Extra and restored drones are
    // created without testing it, so the live list can outgrow it; the reserve leaves room for
    // twice as many.
    m_uavMaxCount = static_cast<std::int32_t>(m_uavDatas.size());
    m_uavCores.reserve(static_cast<std::size_t>(m_uavMaxCount) * 2);
}

void DroneController::Produce() {
    VOR_HOOK(&DroneController::Produce, this);
    // A ship without a switch object counts as allowed to produce; an existing one must have
    // produceDeviceSwitch on.
    if (m_uavDatas.empty() || m_core == nullptr ||
        (m_core->Switch() != nullptr && !m_core->Switch()->produceDeviceSwitch)) {
        return;
    }
    const ISceneRoot* gm = m_core->GM();
    if (gm == nullptr || !gm->IsInState(GameState::Playing)) {
        return;
    }
    if (m_offLineClock) {
        if (GetUAVCount() < m_uavMaxCount) {
            LocalProduce();
        }
    } else {
        // The cap is tested inside ServerProduce, not here, because the deadlines must follow a
        // change of time scale even while the bay is full.
        ServerProduce();
    }
}

void DroneController::LocalProduce() {
    VOR_HOOK(&DroneController::LocalProduce, this);
    const std::int32_t now = PlayingNow();
    // The comparison is strict: with a deadline of 20 the first launch can come at 21.
    if (m_currentCoolDownTimer >= now) {
        return;
    }
    ISceneRoot* gm = m_core->GM();
    for (const auto& data : m_uavDatas) {
        // A record needs a use left and a deadline strictly in the past. The cap and the start
        // delay were tested once before the loop, so one pass can request several launches.
        if (data->currentUseNum < 1 || data->nextUseTime >= now) {
            continue;
        }
        // Without a network the deadline is written before the request goes out; a launch that
        // reaches Release writes it again from the same clock.
        if (gm == nullptr || !gm->IsNetwork()) {
            // A refused request still waits the record's cool-down.
            data->nextUseTime = now + data->useCD;
            RequestLaunch(*data);
        } else if (Optimize::randomFrame(50)) {
            // On a network nothing is written at this point, so the record stays ready and the
            // request can be repeated on later calls until Release spends a use and starts the
            // cool-down. The random frame test thins out these repeats.
            RequestLaunch(*data);
        }
    }
}

void DroneController::ServerProduce() {
    VOR_HOOK(&DroneController::ServerProduce, this);
    const std::int32_t now = GameNow();
    const float scale = FightTime::timeScale;
    // A pause keeps the remaining cool-downs as they are.
    if (cacheScale != -1.0f && cacheScale != scale && scale > 0.0f) {
        // Rescales the time still to wait, not the deadline itself. With 40 units left, a change
        // of scale from 1 to 2 leaves 40 / 2 = 20. Before the first on-line Release cacheScale is
        // -1 and this step is skipped.
        for (const auto& data : m_uavDatas) {
            data->nextUseTime =
                now + static_cast<std::int32_t>(static_cast<float>(data->nextUseTime - now) / (scale / cacheScale));
        }
        // Remembering the new scale makes the conversion happen once per change; otherwise the
        // waits would shrink or grow again on each call.
        cacheScale = scale;
    }
    if (GetUAVCount() >= m_uavMaxCount || m_currentCoolDownTimer >= now) {
        return;
    }
    for (const auto& data : m_uavDatas) {
        if (data->currentUseNum >= 1 && data->nextUseTime < now && Optimize::randomFrame(50)) {
            RequestLaunch(*data);
        }
    }
}

// Asks for a launch and changes no use count, energy or deadline itself. It reads m_core without a
// test and relies on the one in Produce.
void DroneController::RequestLaunch(UavData& data) {
    VOR_HOOK(&DroneController::RequestLaunch, this, data);
    if (ISceneRoot* gm = m_core->GM()) {
        gm->ReleaseUav(m_core, data.index);
    }
}

// Searches by the record's own index, which need not be its position in the list. The first match
// wins, and the pointer stays valid while the bay holds the record.
UavData* DroneController::Find(std::int32_t index) const {
    VOR_HOOK(&DroneController::Find, this, index);
    for (const auto& data : m_uavDatas) {
        if (data->index == index) {
            return data.get();
        }
    }
    return nullptr;
}

// Compares addresses, not indices, so a clone with the same index gives -1. Callers pass a pointer
// obtained from Find, which is in the list by then.
std::int32_t DroneController::PositionOf(const UavData* data) const {
    VOR_HOOK(&DroneController::PositionOf, this, data);
    for (std::size_t i = 0; i < m_uavDatas.size(); ++i) {
        if (m_uavDatas[i].get() == data) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

// The label is the list position for the bay's own records and the unit index for clones. The
// ship's present position and rotation go along as the starting pose; m_core must not be null.
void DroneController::Create(const std::shared_ptr<UavData>& data, std::int32_t label) {
    VOR_HOOK(&DroneController::Create, this, data, label);
    engine::Transform* t = m_core->transform();
    FightShipFactory::CreateUav(data, label, m_core, t->position(), t->rotation());
}

void DroneController::Release(std::int32_t droneIndex) {
    VOR_HOOK(&DroneController::Release, this, droneIndex);
    UavData* data = m_uavDatas.empty() ? nullptr : Find(droneIndex);
    // UseOnce stands last in the condition, so no use is spent when the record or the ship is
    // missing.
    if (data == nullptr || m_core == nullptr || !data->UseOnce()) {
        return;
    }
    if (m_offLineClock) {
        data->nextUseTime = PlayingNow() + data->useCD;
    } else {
        // The cool-down shrinks as the battle runs faster: 60 units become 30 at scale 2 and 120
        // at scale 0.5. A scale of zero or less is taken as 1, which avoids a division by zero.
        const float scale = FightTime::timeScale > 0.0f ? FightTime::timeScale : 1.0f;
        data->nextUseTime = GameNow() + static_cast<std::int32_t>(static_cast<float>(data->useCD) / scale);
        // Stores the scale this deadline was computed with, as ServerProduce divides by it later;
        // a paused scale of zero must not get in.
        if (FightTime::timeScale > 0.0f) {
            cacheScale = FightTime::timeScale;
        }
    }
    m_core->CostEnergy(data->energyCost);
    // The same record serves launch after launch, so the values left by the previous drone are
    // refilled before the next one is created.
    data->curHp = data->maxHp;
    data->curEnergy = data->maxEnergy;
    // Find gives a plain pointer while Create needs the shared owner, so the position leads back
    // to the list entry.
    const std::int32_t position = PositionOf(data);
    Create(m_uavDatas[static_cast<std::size_t>(position)], position);
    dataIndex = position;
    if (CharacterController* traits = m_core->Character()) {
        traits->Once(CharacterTrigger::ReleaseUav, {}, CharacterValue{}, std::to_string(data->index));
    }
}

// An extra drone costs no use and no energy and starts no cool-down.
void DroneController::ReleaseAddition(std::int32_t sourceDroneIndex, std::int32_t addDroneIndex) {
    VOR_HOOK_AS(void(DroneController::*)(std::int32_t, std::int32_t), &DroneController::ReleaseAddition, this,
                sourceDroneIndex, addDroneIndex);
    if (!m_uavDatas.empty()) {
        MakeExtra(sourceDroneIndex, addDroneIndex);
    }
}

// The chance is compared directly with the random draw and is not divided by 100, so a quarter is
// passed as 0.25.
void DroneController::ReleaseAddition(float percent, std::int32_t sourceDroneIndex, std::int32_t addDroneIndex) {
    VOR_HOOK_AS(void(DroneController::*)(float, std::int32_t, std::int32_t), &DroneController::ReleaseAddition, this,
                percent, sourceDroneIndex, addDroneIndex);
    if (!m_uavDatas.empty() && engine::Random::value() < percent) {
        MakeExtra(sourceDroneIndex, addDroneIndex);
    }
}

void DroneController::MakeExtra(std::int32_t sourceDroneIndex, std::int32_t addDroneIndex) {
    VOR_HOOK(&DroneController::MakeExtra, this, sourceDroneIndex, addDroneIndex);
    if (sourceDroneIndex < 0 || m_core == nullptr) {
        return;
    }
    const UavData* source = nullptr;
    // The loop runs to the end, so among records with equal indices the last one is taken, whereas
    // Find takes the first.
    for (const auto& data : m_uavDatas) {
        if (data->index == sourceDroneIndex) {
            source = data.get();
        }
    }
    // An unknown source is reported as a failure here, while ReleaseForReconnect skips it
    // silently.
    VOR_FAIL_COND(source == nullptr, "no drone record " + std::to_string(sourceDroneIndex));
    // A clone is needed because the index is replaced below; doing that on the bay's record would
    // hide it from Find.
    std::shared_ptr<UavData> copy = source->Clone();
    copy->curHp = copy->maxHp;
    copy->curEnergy = copy->maxEnergy;
    const ISceneRoot* gm = m_core->GM();
    // On a network the passed index is kept so that both sides name the drone alike; otherwise the
    // battle facade hands out the next number. The scene decides this, not the off-line clock
    // flag.
    copy->index = gm != nullptr && gm->IsNetwork() ? addDroneIndex : IBattleFacade::Instance().IncreaseIndex();
    // The clone is not added to m_uavDatas, so it takes no part in Produce and does not count
    // towards the cap's record number.
    Create(copy, copy->index);
}

void DroneController::Reset(std::int32_t droneIndex, std::int32_t nextUseTime, std::int32_t useNum) {
    VOR_HOOK(&DroneController::Reset, this, droneIndex, nextUseTime, useNum);
    if (m_offLineClock) {
        return;
    }
    if (UavData* data = Find(droneIndex)) {
        // The argument is a remaining wait, not a deadline: 15 at game time 200 gives 215.
        data->nextUseTime = GameNow() + nextUseTime;
        data->currentUseNum = useNum;
    }
}

void DroneController::ReleaseForReconnect(std::int32_t sourceDroneIndex, std::int32_t droneIndex, float lifeTime) {
    VOR_HOOK(&DroneController::ReleaseForReconnect, this, sourceDroneIndex, droneIndex, lifeTime);
    if (m_uavDatas.empty() || m_core == nullptr) {
        return;
    }
    // A source below 1 marks one of the bay's own drones, and droneIndex then names the record.
    // Otherwise the drone is an extra one, cloned from the source record. For an own drone the use
    // and the energy are spent as in Release, but no cool-down is started.
    if (sourceDroneIndex < 1) {
        UavData* data = Find(droneIndex);
        if (data == nullptr || !data->UseOnce()) {
            return;
        }
        m_core->CostEnergy(data->energyCost);
        data->curHp = data->maxHp;
        data->curEnergy = data->maxEnergy;
        const std::int32_t position = PositionOf(data);
        Create(m_uavDatas[static_cast<std::size_t>(position)], position);
        return;
    }
    const UavData* source = Find(sourceDroneIndex);
    if (source == nullptr) {
        return;
    }
    std::shared_ptr<UavData> copy = source->Clone();
    copy->curHp = copy->maxHp;
    copy->curEnergy = copy->maxEnergy;
    // The restored clone keeps the index passed in, since a locally issued number would not match
    // the server's list.
    copy->index = droneIndex;
    Create(copy, droneIndex);
}

// A record without its unit adds nothing to the list, so a live drone that no other record names
// is destroyed by the call at the end.
void DroneController::CorrectUavNumberByNet(const std::vector<MDrone>& mDrones) {
    VOR_HOOK_AS(void (DroneController::*)(const std::vector<MDrone>&), &DroneController::CorrectUavNumberByNet, this,
                mDrones);
    std::vector<std::int32_t> indices;
    indices.reserve(mDrones.size());
    for (const MDrone& drone : mDrones) {
        if (drone.unit.has()) {
            indices.push_back(drone.unit->index);
        } else {
            VOR_ERROR("a server drone record without its unit; ignored");
        }
    }
    CorrectUavNumberByNet(indices);
}

void DroneController::CorrectUavNumberByNet(const std::vector<std::int32_t>& serverIndices) {
    VOR_HOOK_AS(void (DroneController::*)(const std::vector<std::int32_t>&), &DroneController::CorrectUavNumberByNet,
                this, serverIndices);
    // Looks for each index among those before it: in 4, 7, 4 the third entry is reported.
    // Duplicates are merely logged and do not alter the result below.
    for (std::size_t i = 0; i < serverIndices.size(); ++i) {
        if (std::find(serverIndices.begin(), serverIndices.begin() + static_cast<std::ptrdiff_t>(i),
                      serverIndices[i]) != serverIndices.begin() + static_cast<std::ptrdiff_t>(i)) {
            VOR_ERROR("the server names drone " + std::to_string(serverIndices[i]) + " twice; ignored");
        }
    }
    // Each self-destruction leaves the live list, so walk a copy.
    const std::vector<engine::Ref<UAVCore>> live = m_uavCores;
    for (const auto& ref : live) {
        UAVCore* uav = ref.get();
        if (uav != nullptr &&
            std::find(serverIndices.begin(), serverIndices.end(), uav->Index()) == serverIndices.end()) {
            // Surplus drones are removed, but missing ones are not created here. An empty server
            // list therefore destroys all live drones of the bay.
            uav->SelfDestruction();
        }
    }
}

// Assigns totals instead of adding them, so repeated copies do not stack. Fields not named here,
// such as moveSpeedPercent, keep the drone's own value; a new passed-on buff needs a line here and
// a case in IntField or FloatField.
void DroneController::CopyBuffs(UAVCore* uav) const {
    VOR_HOOK(&DroneController::CopyBuffs, this, uav);
    BufferProperties* to = uav->bufferProperties();
    if (to == nullptr) {
        return;
    }
    const BufferProperties& from = m_bufferProperties;
    to->kineticHurtRange = from.kineticHurtRange;
    to->hotHurtRange = from.hotHurtRange;
    to->electHurtRange = from.electHurtRange;
    to->kineticHurtPercent = from.kineticHurtPercent;
    to->hotHurtPercent = from.hotHurtPercent;
    to->electHurtPercent = from.electHurtPercent;
    to->hitRatePercent = from.hitRatePercent;
    to->critPercent = from.critPercent;
    to->hitRateRange = from.hitRateRange;
    to->critRange = from.critRange;
    to->allDamagePercent = from.allDamagePercent;
    to->debuffEnhanceRange = from.debuffEnhanceRange;
    to->critDamageRange = from.critDamageRange;
    to->rageAllDamagePercent = from.rageAllDamagePercent;
}

DroneController::~DroneController() {
    // Gives back this bay's share of the global count, without which AnyListed would stay true
    // after the bay is gone.
    Recount(!m_uavCores.empty(), false);
}

bool DroneController::AnyListed() {
    return g_listingBays > 0;
}

void DroneController::AddUav(UAVCore* core) {
    VOR_HOOK(&DroneController::AddUav, this, core);
    VOR_FAIL_NULL(core);
    // Copies the current totals at once, as buffs given before the launch would otherwise reach
    // the drone with the next buff change at the earliest.
    CopyBuffs(core);
    const bool listed = !m_uavCores.empty();
    m_uavCores.emplace_back(core);
    Recount(listed, !m_uavCores.empty());
    ++m_uavProduceCount;
}

// A drone should leave through either this method or DestroyUav, not both: IsWorking compares the
// sum of the two counters with the number produced.
void DroneController::RemoveUav(UAVCore* core) {
    VOR_HOOK(&DroneController::RemoveUav, this, core);
    VOR_FAIL_NULL(core);
    const bool listed = !m_uavCores.empty();
    m_uavCores.erase(std::remove(m_uavCores.begin(), m_uavCores.end(), core), m_uavCores.end());
    Recount(listed, !m_uavCores.empty());
    ++m_uavRecycleCount;
}

void DroneController::DestroyUav(UAVCore* core) {
    VOR_HOOK(&DroneController::DestroyUav, this, core);
    VOR_FAIL_NULL(core);
    const bool listed = !m_uavCores.empty();
    m_uavCores.erase(std::remove(m_uavCores.begin(), m_uavCores.end(), core), m_uavCores.end());
    Recount(listed, !m_uavCores.empty());
    ++m_uavDestroyCount;
    // Replaces the deadline set at launch with one counted from the loss. Launched at 100 with a
    // useCD of 60, the record waits until 160; lost at 110 with a bay cool-down of 20, it waits
    // until 130. Clones usually match no record and change nothing.
    if (UavData* data = Find(core->Index())) {
        data->nextUseTime = Now() + m_uavCooldown;
    }
}

UAVCore* DroneController::GetUAV(std::int32_t index) const {
    VOR_HOOK(&DroneController::GetUAV, this, index);
    for (const auto& ref : m_uavCores) {
        // References whose drone is gone are skipped, though GetUAVCount still counts them until
        // they are removed.
        if (UAVCore* uav = ref.get(); uav != nullptr && uav->Index() == index) {
            return uav;
        }
    }
    return nullptr;
}

// Restores the uses alone; running cool-downs stay as they are.
void DroneController::ResetNum() {
    VOR_HOOK(&DroneController::ResetNum, this);
    for (const auto& data : m_uavDatas) {
        data->ResetCurrentUseNum();
    }
}

namespace {
// Rise and Minuse types share one field, so the sign has to come with the argument. Null means
// that the type has no integer total here.
std::int32_t* IntField(BufferProperties& p, BufferType type) {
    switch (type) {
    case BufferType::KineHurtRise_int:
    case BufferType::KineHurtMinuse_int:
        return &p.kineticHurtRange;
    case BufferType::HotHurtRise_int:
    case BufferType::HotHurtMinuse_int:
        return &p.hotHurtRange;
    case BufferType::ElecHurtRise_int:
    case BufferType::ElecHurtMinuse_int:
        return &p.electHurtRange;
    default:
        return nullptr;
    }
}

float* FloatField(BufferProperties& p, BufferType type) {
    switch (type) {
    case BufferType::KineHurtRise_percent:
    case BufferType::KineHurtMinuse_percent:
        return &p.kineticHurtPercent;
    case BufferType::HotHurtRise_percent:
    case BufferType::HotHurtMinuse_percent:
        return &p.hotHurtPercent;
    case BufferType::ElecHurtRise_percent:
    case BufferType::ElecHurtMinuse_percent:
        return &p.electHurtPercent;
    case BufferType::HitRateRise_percent:
    case BufferType::HitRateMinuse_percent:
        return &p.hitRatePercent;
    case BufferType::CritRise_percent:
    case BufferType::CritMinuse_percent:
        return &p.critPercent;
    // These types end in _int, but their totals are floats, so they take effect through the float
    // overloads and are ignored by the integer ones.
    case BufferType::HitRateRise_int:
    case BufferType::HitRateMinuse_int:
        return &p.hitRateRange;
    case BufferType::CritRise_int:
    case BufferType::CritMinuse_int:
        return &p.critRange;
    case BufferType::AllDamageRise_percent:
        return &p.allDamagePercent;
    case BufferType::DebuffEnhanceRise:
        return &p.debuffEnhanceRange;
    case BufferType::CritDamageRise_int:
        return &p.critDamageRange;
    case BufferType::RageAllDamageRise_percent:
        return &p.rageAllDamagePercent;
    default:
        return nullptr;
    }
}
} // namespace

// Adds to the bay's total and then hands all totals to the live drones. A decrease is passed as a
// negative number: 5 and then -5 end where they began.
void DroneController::IncOrDecBuffPropertie(BufferType type, std::int32_t arg) {
    VOR_HOOK_AS(void(DroneController::*)(BufferType, std::int32_t), &DroneController::IncOrDecBuffPropertie, this, type,
                arg);
    if (std::int32_t* field = IntField(m_bufferProperties, type)) {
        *field += arg;
    }
    for (const auto& ref : m_uavCores) {
        if (UAVCore* uav = ref.get()) {
            CopyBuffs(uav);
        }
    }
}

void DroneController::IncOrDecBuffPropertie(BufferType type, float arg) {
    VOR_HOOK_AS(void(DroneController::*)(BufferType, float), &DroneController::IncOrDecBuffPropertie, this, type, arg);
    if (float* field = FloatField(m_bufferProperties, type)) {
        *field += arg;
    }
    for (const auto& ref : m_uavCores) {
        if (UAVCore* uav = ref.get()) {
            CopyBuffs(uav);
        }
    }
}

// Overwrites the total without touching live drones; they receive it with the next
// IncOrDecBuffPropertie call, new ones in AddUav.
void DroneController::SetBuffPropertie(BufferType type, std::int32_t arg) {
    VOR_HOOK_AS(void(DroneController::*)(BufferType, std::int32_t), &DroneController::SetBuffPropertie, this, type,
                arg);
    if (std::int32_t* field = IntField(m_bufferProperties, type)) {
        *field = arg;
    }
}

void DroneController::SetBuffPropertie(BufferType type, float arg) {
    VOR_HOOK_AS(void(DroneController::*)(BufferType, float), &DroneController::SetBuffPropertie, this, type, arg);
    if (float* field = FloatField(m_bufferProperties, type)) {
        *field = arg;
    }
}

// Covers the bay's start delay alone; a single record can still be out of uses or cooling down.
bool DroneController::IsReady() const {
    VOR_HOOK(&DroneController::IsReady, this);
    return m_currentCoolDownTimer < Now();
}

bool DroneController::IsFullPower() const {
    VOR_HOOK(&DroneController::IsFullPower, this);
    return m_core != nullptr && m_core->CanEnergy(m_maxEneryCost);
}

float DroneController::CoolDownTimer() const {
    VOR_HOOK(&DroneController::CoolDownTimer, this);
    return static_cast<float>(m_currentCoolDownTimer - GameNow());
}

// Looks the cost up in the ship data. An unknown index or missing data is answered with false, the
// same as too little energy.
bool DroneController::IsPowerEnough(std::int32_t droneIndex) const {
    VOR_HOOK(&DroneController::IsPowerEnough, this, droneIndex);
    const SpaceshipData* d = m_core != nullptr ? m_core->Data() : nullptr;
    if (d == nullptr) {
        return false;
    }
    for (const auto& uav : d->uavs()) {
        if (uav != nullptr && uav->index == droneIndex) {
            return m_core->CanEnergy(uav->energyCost);
        }
    }
    return false;
}

} // namespace vor
