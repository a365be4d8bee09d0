// The notices the two-side family applies (hits, shields, drones, talents, orders, focus
// fire, the other side leaving) and reconnection.

#include <algorithm>
#include <limits>
#include <vector>

#include "battle/modes/DoubleProcesser.h"
#include "battle/modes/ModeReports.h"
#include "battle/modes/ModeSend.h"
#include "battle/modes/ShipOrders.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightViewSeams.h"
#include "battle/rules/GameState.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/ISceneRoot.h"
#include "battle/units/effects/BaseEffect.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/effects/TalentController.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/DefenseController.h"
#include "battle/units/ships/DeviceController.h"
#include "battle/units/ships/DroneController.h"
#include "battle/units/ships/FightRoot.h"
#include "battle/units/ships/UAVCore.h"
#include "net/NetworkDefine.h"
#include "platform/events/EventBus.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/tween/DOVirtual.h"

namespace vor {

namespace {

// Length of the camera glide in CallbackForceExit.
constexpr float kLeaveFocusSeconds = 0.3f;

// Gives false when no scene root exists, so SendReconnect then skips the repeated loading message
// and CallbackReconnect leaves the tactic devices alone.
bool InGameState(GameState state) {
    const ISceneRoot* gm = ISceneRoot::Instance();
    return gm != nullptr && gm->CurrentGameState() == state;
}

} // namespace

// Sends each listed enemy ship into JumpOut, then glides the camera to the last one in list order.
// With no camera or no enemy ship the states are still changed where possible and the camera stays
// put.
void DoubleProcesser::CallbackForceExit(const S2CNoticeQuitFight& data) {
    VOR_HOOK(&DoubleProcesser::CallbackForceExit, this, data);
    IBattleFacade& proxy = IBattleFacade::Instance();
    // Taken out first: a status change may reorder the army list.
    std::vector<engine::Ref<Core>> enemies;
    for (const auto& ref : proxy.LogicRequestEnemyArmyInGame()) {
        if (ref) {
            enemies.push_back(ref);
        }
    }
    Core* last = nullptr;
    for (const auto& ref : enemies) {
        if (Core* ship = ref.get()) {
            ship->ChangeState(ShipStatus::JumpOut);
            last = ship;
        }
    }
    // Both tween callbacks copy this reference and test it on each run, because they go on being
    // called after this method has returned and the camera may be gone by then.
    engine::Ref<IFightCameraController> camera(proxy.LogicRequestCameraCtrl());
    if (!camera || last == nullptr) {
        return;
    }
    // The position is read once, so the glide ends where the ship stood at this moment and does
    // not follow it. The height is dropped: a ship at (120, 5, -40) gives the focus point (120,
    // -40).
    const engine::Vector3 pos = last->transform()->position();
    tween::To([camera] { return camera ? camera->focusPoint : engine::Vector2{}; },
              [camera](engine::Vector2 value) {
                  if (IFightCameraController* c = camera.get()) {
                      c->focusPoint = value;
                  }
              },
              engine::Vector2{pos.x, pos.z}, kLeaveFocusSeconds);
}

// The loop does not stop at a match, and an index that no ship has changes nothing.
void DoubleProcesser::CallbackReleaseDrone(std::int32_t index, std::int32_t droneIndex) {
    VOR_HOOK(&DoubleProcesser::CallbackReleaseDrone, this, index, droneIndex);
    for (const auto& ref : GetAllArmy()) {
        if (Core* core = ref.get(); core != nullptr && core->Index() == index) {
            core->Drone()->Release(droneIndex);
        }
    }
}

// Hands the result back unchanged, so a null core with a true result still returns true although
// no shield was launched.
bool DoubleProcesser::CallbackReleaseShield(Core* core, bool result) {
    VOR_HOOK(&DoubleProcesser::CallbackReleaseShield, this, core, result);
    if (result && core != nullptr) {
        core->Defense()->LaunchImmediately();
    }
    return result;
}

void DoubleProcesser::CallbackCancelReleaseShield(Core* core, bool result) {
    VOR_HOOK(&DoubleProcesser::CallbackCancelReleaseShield, this, core, result);
    if (result && core != nullptr) {
        core->Defense()->ShutDown();
    }
}

void DoubleProcesser::NoticeBuffCreateCallback(const S2CNoticeBuffCreate& buffCreate) {
    VOR_HOOK(&DoubleProcesser::NoticeBuffCreateCallback, this, buffCreate);
}

// Type 1 is a ship hit; any other type is handled as a drone hit. For a drone, data.index names
// the drone that was hit and data.srcIndex the ship that shot, and the two are looked up in
// different places.
void DoubleProcesser::CallbackDamage(const S2CSingleHitHp& data) {
    VOR_HOOK(&DoubleProcesser::CallbackDamage, this, data);
    Core* shooter = nullptr;
    if (data.unitType == 1) {
        modes::ApplyShipHit(data, shooter);
        return;
    }
    shooter = Core::GetCoreFromIndex(IBattleFacade::Instance().LogicRequestAllArmyInGame(), data.srcIndex);
    modes::ApplyDroneHit(data, FindUav(data.index), shooter);
}

// Unlike CallbackDamage there is no drone branch: a notice with a type other than 1 has no effect.
void DoubleProcesser::CallbackShieldDamage(const S2CSingleHitHp& data) {
    VOR_HOOK(&DoubleProcesser::CallbackShieldDamage, this, data);
    if (data.unitType == 1) {
        Core* shooter = nullptr;
        modes::ApplyShieldHit(data, shooter);
    }
}

void DoubleProcesser::CallbackBuffDamage(const S2CSingleBuffDamage& data) {
    VOR_HOOK(&DoubleProcesser::CallbackBuffDamage, this, data);
    if (data.unitType != 1) {
        modes::ApplyDroneBuffDamage(data, FindUav(data.index));
        return;
    }
    Core* source = nullptr; // looked up, not used
    modes::ApplyShipBuffDamage(data, source);
}

// A notice that arrives after the battle has ended, or for a ship that was not found, is dropped
// before the talent controller is touched.
void DoubleProcesser::CallbackTriggerTalent(std::int32_t triggerIndex, std::int32_t actionIndex, Core* core,
                                            const std::vector<Core*>& targets, const std::vector<std::int32_t>& parts) {
    VOR_HOOK(&DoubleProcesser::CallbackTriggerTalent, this, triggerIndex, actionIndex, core, targets, parts);
    if (isEndBattle || core == nullptr) {
        return;
    }
    core->Talent()->Callback(triggerIndex, actionIndex, true, targets, parts);
}

void DoubleProcesser::CalllbackSwitchOrder(Core* core, std::int32_t orderId) {
    VOR_HOOK(&DoubleProcesser::CalllbackSwitchOrder, this, core, orderId);
    modes::ApplyShipOrder(core, orderId);
}

void DoubleProcesser::CallbackCollectFire(const std::vector<std::int32_t>& shipList, std::int32_t targetIndex) {
    VOR_HOOK(&DoubleProcesser::CallbackCollectFire, this, shipList, targetIndex);
    // The size is tested before any ship gets an order, so a notice over the limit is dropped
    // whole, not cut short. A list of exactly the limit is accepted.
    if (shipList.size() > ProcesserLimits::Instance().maxNoticeEntries) {
        VOR_ERROR("too many entries, notice dropped");
        return;
    }
    modes::ApplyFocusFire(
        GetAllArmy(), shipList, targetIndex, [](Core* ship) { FightRoot::PathRenderer().ShowSpecial(ship); },
        [](Core* target) { FightRoot::AssistRenderer().DisplayActiving(true, target); });
}

void DoubleProcesser::CallbackPlayerOffline() {
    VOR_HOOK(&DoubleProcesser::CallbackPlayerOffline, this);
}

// With checks on, nothing is sent once the battle has ended, and during Prepare the loading
// message precedes the reconnect message. With checks off, the reconnect message goes out whatever
// the state.
void DoubleProcesser::SendReconnect(std::int32_t roomType, bool checks) {
    VOR_HOOK(&DoubleProcesser::SendReconnect, this, roomType, checks);
    if (checks) {
        if (isEndBattle) {
            return;
        }
        if (InGameState(GameState::Prepare)) {
            RequestLoadingEnd(); // the loading-finished message goes again first
        }
    }
    C2SReconnect msg;
    msg.roomType = roomType;
    modes::Send(CmdCode::SINGLE_RECONNECT, msg);
}

void DoubleProcesser::RequestReconnect() {
    VOR_HOOK(&DoubleProcesser::RequestReconnect, this);
    // Here the room type is the number of the current battle state; DuelProcesser overrides this
    // method to pass its own constant instead.
    SendReconnect(static_cast<std::int32_t>(IBattleFacade::Instance().getBattleState()), true);
}

// Brings the local battle in line with the server's snapshot in a fixed order: clock, then each
// listed ship, then the ships the snapshot leaves out, then the AI targets, and last the AR data.
// The middle steps find ships through the index built by IndexShips, so it must stay filled until
// the targets are set.
void DoubleProcesser::CallbackReconnect(std::int32_t time, const std::vector<MReconnectShip>& ships,
                                        const std::vector<MShipLoc>& shipLocList,
                                        std::span<const std::uint8_t> arData) {
    VOR_HOOK(&DoubleProcesser::CallbackReconnect, this, time, ships, shipLocList, arData);
    const ProcesserLimits& limits = ProcesserLimits::Instance();
    // Both lists are measured before anything is written, so a rejected notice leaves the clock
    // and the ships as they were.
    if (ships.size() > limits.maxReconnectShips || shipLocList.size() > limits.maxNoticeEntries) {
        VOR_ERROR("too many entries, notice dropped");
        return;
    }
    if (m_gameData != nullptr) {
        m_gameData->curPlayingTime = time;
    }
    const CoreList& all = GetAllArmy();
    IndexShips(all);
    const bool playing = InGameState(GameState::Playing);
    m_listedIndexes.clear();
    for (const MReconnectShip& entry : ships) {
        if (!entry.ship) {
            continue;
        }
        const MBattleShip& record = *entry.ship;
        // Noted before the lookup and the data test, so a listed ship that is skipped just below
        // still counts as listed and is not set dead by the later sweep.
        m_listedIndexes.push_back(record.unit->index);
        Core* ship = Lookup(record.unit->index);
        if (ship == nullptr || ship->Data() == nullptr) {
            continue;
        }
        // A boss keeps its local hit points; only its energy and the rest of the record are taken
        // over.
        if (!ship->IsBoss()) {
            ship->Data()->SetCurHp(record.coreLife);
        }
        ship->Data()->SetCurEnergy(record.energy);
        if (playing) {
            for (const MBattleDevice& device : record.devices) {
                if (DeviceData* dc = ship->Device()->GetTacticDeviceCore(device.uuid)) {
                    dc->reset(static_cast<float>(device.coolDown), device.useNum);
                }
            }
        }
        DroneController* bay = ship->Drone();
        bay->CorrectUavNumberByNet(record.droneList);
        for (const MDrone& drone : record.droneList) {
            const std::int32_t droneIndex = drone.unit->index;
            bay->Reset(droneIndex, drone.nextTime, drone.useNum);
            // Only a mismatch leads to action: a drone present here but not alive in the record
            // destroys itself, and one alive in the record but absent here is released. When both
            // sides agree, only the bay's Reset above applies.
            UAVCore* registered = FindUav(droneIndex);
            if (registered != nullptr && drone.status != EnumUnitStatus::LIFE) {
                registered->SelfDestruction();
            } else if (registered == nullptr && drone.status == EnumUnitStatus::LIFE) {
                // The last argument is the record's next time less the cooldown: nextTime 50 with
                // uavCooldown 20 passes 30.
                bay->ReleaseForReconnect(drone.sourceDroneIndex, droneIndex,
                                         static_cast<float>(drone.nextTime - drone.uavCooldown));
            }
        }
        ship->ApplyDamage(0, SpaceshipPart::Core);
        // Hit points below 1 are followed by a hit of the largest 32-bit value, so the ship goes
        // through ApplyDamage as well. For a boss the test reads its local value, since the
        // record's was not written.
        if (ship->Data()->curHp() < 1) {
            ship->ApplyDamage(std::numeric_limits<std::int32_t>::max(), SpaceshipPart::Core);
        }
        // LIFE needs no step. HIDE asks for the ship to be added, and each other status sets it
        // dead.
        if (record.status != EnumUnitStatus::LIFE) {
            if (record.status == EnumUnitStatus::HIDE) {
                RequestAddSpaceship(ship);
            } else {
                ship->SetDeadForNet();
            }
        }
        if (!entry.buff.empty()) {
            ReconcileBuffs(ship, entry.buff);
        }
    }
    // Runs when the snapshot has fewer entries than the army. With ships 1, 2 and 3 here and
    // entries for 1 and 3, ship 2 is set dead. The binary search depends on the sort.
    if (ships.size() < all.size()) {
        // A repeated index counts once: membership, not a count, decides.
        std::sort(m_listedIndexes.begin(), m_listedIndexes.end());
        for (const auto& ref : all) {
            Core* ship = ref.get();
            if (ship != nullptr &&
                !std::binary_search(m_listedIndexes.begin(), m_listedIndexes.end(), ship->Index())) {
                ship->SetDeadForNet();
            }
        }
    }
    // An index that matches no ship yields null, and that null is passed on as the target.
    for (const MShipLoc& entry : shipLocList) {
        if (Core* ship = Lookup(entry.shipIndex)) {
            ship->SetAiFoeTarget(Lookup(entry.aiFoeIndex));
            ship->SetAiProtectTarget(Lookup(entry.aiProtectIndex));
        }
    }
    // The index holds raw ship pointers, so it is emptied once the last Lookup is done and none
    // outlive this call.
    m_shipIndex.clear();
    if (!arData.empty()) {
        // Passed on untouched: the AR layer reads it, this family does not.
        events::EventBus::Instance().Broadcast(Network::NetworkDefine::BATTLE_ARPVP_RECONNECT,
                                               std::vector<std::uint8_t>(arData.begin(), arData.end()));
    }
}

// Works in two passes: first it clears the effects the server does not list, then it evens out the
// layers of those it does. With buff 7 at 3 layers and buff 9 at 1 locally, and only buff 7 listed
// with num 5, buff 9 is cleared and buff 7 gets 2 more layers.
void DoubleProcesser::ReconcileBuffs(Core* ship, const std::vector<MReconnectBuff>& buffs) {
    VOR_HOOK(&DoubleProcesser::ReconcileBuffs, this, ship, buffs);
    BufferTrigger* holder = BufferTrigger::Get(ship->gameObject());
    if (holder == nullptr) {
        return;
    }
    const ProcesserLimits& limits = ProcesserLimits::Instance();
    const auto& effects = holder->Effects();
    // The list is a live reference that clearing may shorten. Walking from the back keeps the
    // lower positions valid, and the size is tested again in case one clear removed more than one
    // effect.
    for (std::size_t i = effects.size(); i-- > 0;) {
        if (i >= effects.size() || effects[i] == nullptr) {
            continue;
        }
        const std::int32_t id = effects[i]->id();
        const bool listed =
            std::any_of(buffs.begin(), buffs.end(), [id](const MReconnectBuff& b) { return b.buffId == id; });
        if (!listed) {
            holder->ClearBufferByServer(id, effects[i]->AddtionCount(), -1, BuffAction::None, -1);
        }
    }
    for (const MReconnectBuff& buff : buffs) {
        // A skipped entry was still counted as listed in the first pass, so its effect keeps the
        // layers it has now.
        if (buff.num < 0 || buff.num > limits.maxBuffNum) {
            VOR_ERROR("buff layer count out of bounds, entry skipped");
            continue;
        }
        BaseEffect* effect = holder->GetEffect(buff.buffId);
        // A missing effect counts as 0 layers. With 5 here and num 2, 3 are cleared; with 1 here
        // and num 4, 3 are added; equal counts change nothing.
        const std::int32_t have = effect != nullptr ? effect->AddtionCount() : 0;
        if (effect != nullptr && have > buff.num) {
            holder->ClearBufferByServer(buff.buffId, have - buff.num, -1, BuffAction::None, -1);
        } else if (buff.num > have) {
            // Never a clear of 0 or fewer layers: the missing ones come from the creator.
            AddBuffLayersByServer(ship, buff, buff.num - have);
        }
    }
}

} // namespace vor
