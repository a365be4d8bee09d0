/*
 * Turns battle records into live units in the scene. Both creators load a model through
 * FightResourceFactory, check that it carries the expected unit component, hand the object back if
 * it does not, get the explosion effect loaded ahead, and finish in the unit's own Build. A ship
 * also gets its material and the visual aids its tag calls for. A drone copies its tag and the
 * start of its name from its owner, so the owner must already be named and tagged. Failures come
 * back as null, so callers have to check the result.
 */
#include "battle/units/ships/FightShipFactory.h"

#include <string>
#include <utility>

#include "battle/rules/Aux.h"
#include "battle/rules/FightResourceFactory.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/SpaceshipData.h"
#include "battle/rules/TagUtility.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/UAVCore.h"
#include "platform/engine/core/GameObject.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "resources/facade/ResourcesManager.h"

namespace vor {

namespace {

using D = Aux::Dressing;

// WeaponHint, RangeHint, PointerHint and FreeHint stand in this list alone, so the client's ships
// are the ones that get them. The steps run in the order written here.
constexpr D kOwnDressing[] = {D::WeaponHint,  D::LineHint,  D::SidesHint,    D::RangeHint, D::RingHint, D::JumpObjectIn,
                              D::PointerHint, D::Highlight, D::FullRingHint, D::Trail,     D::Damaged,  D::FreeHint};
constexpr D kFoeDressing[] = {D::LineHint,      D::SidesHint, D::RingHint, D::FullRingHint,
                              D::JumpObjectOut, D::Highlight, D::Trail,    D::Damaged};
// Serves the tags Friend and SelfNeutral alike; it keeps JumpObjectIn from the client's list but
// has no line, side or ring hints.
constexpr D kNeutralDressing[] = {D::JumpObjectIn, D::Highlight, D::Trail, D::Damaged};

// N is deduced from the array, so the three lists can differ in length and a step can be added
// without touching a count.
template <std::size_t N> void Dress(Core& core, const D (&steps)[N], std::string_view tag) {
    for (D step : steps) {
        Aux::Instance().Dress(core, step, tag);
    }
}

// A tag outside the four handled here leaves the unit undressed and its switches as they were.
void DressBySide(Core& core, const std::string& tag) {
    SwitchController* sw = core.Switch();
    if (tag == TagUtility::Client) {
        sw->pathSwitch = true;
        Dress(core, kOwnDressing, tag);
    } else if (TagUtility::IsEnemy(tag)) {
        sw->skillMessageSwitch = false;
        sw->pathSwitch = false;
        Dress(core, kFoeDressing, tag);
    } else if (tag == TagUtility::Friend || tag == TagUtility::SelfNeutral) {
        sw->skillMessageSwitch = false;
        sw->pathSwitch = false;
        Dress(core, kNeutralDressing, tag);
    }
}

} // namespace

// The record's objectTag has to be set before this call, because it picks the dressing. On the way
// out with null, the object is either not loaded yet or already unloaded.
Core* FightShipFactory::CreateSpaceship(ISceneRoot* gm, ShipStatus state, const std::shared_ptr<SpaceshipData>& spData,
                                        engine::Transform* parent, engine::Vector3 range) {
    VOR_HOOK(&FightShipFactory::CreateSpaceship, gm, state, spData, parent, range);
    if (spData == nullptr) {
        return nullptr;
    }
    engine::GameObject* go =
        FightResourceFactory::LoadResource(spData->model, FightResourceType::Ship, eResourceType::Global);
    if (go == nullptr) {
        return nullptr;
    }
    engine::Transform* t = go->transform();
    t->SetEulerAngles(spData->rotation);
    t->SetParent(parent);
    // The position is written after parenting, so it has the last word whatever SetParent does to
    // it.
    t->SetPosition(spData->position);
    // CreateUav builds drone names from this one: the ship with index 7 gives its drone with label
    // 2 the name "7_Uav_2".
    go->SetName(std::to_string(spData->index));
    Core* core = go->GetComponent<Core>();
    if (core == nullptr) {
        // The unload names the same model, type and resource scope as the load above; keep the two
        // calls in step.
        FightResourceFactory::UnLoadResource(spData->model, go, FightResourceType::Ship, eResourceType::Global, 0.0f);
        return nullptr;
    }
    if (!spData->material.empty()) {
        // Models spell this child in two ways, so both are tried; one with neither keeps the
        // material it was loaded with.
        engine::Transform* child = t->Find("Ship/Ship_0");
        if (child == nullptr) {
            child = t->Find("Ship/ship_0");
        }
        if (child != nullptr) {
            ResourcesManager::Instance().SetRenderMaterial("Materials/Ships/" + spData->material, child->gameObject(),
                                                           false);
        }
    }
    // Ready the explosion before the ship can die: a mid-battle load would stall that frame.
    if (const std::string& bang = core->bigBang.name;
        !bang.empty() && !FightResourceFactory::IsExistResource(bang, FightResourceType::Effect, eResourceType::Global)) {
        // The callback captures a copy of the name, since the reference points into the unit,
        // which may be gone if the answer comes later.
        FightResourceFactory::PreLoadResource(
            bang,
            [bang] { FightResourceFactory::CacheResource(bang, 1, FightResourceType::Effect, eResourceType::Global); },
            FightResourceType::Effect, eResourceType::Global);
    }
    DressBySide(*core, spData->objectTag);
    core->Build(gm, spData, "", range);
    core->ChangeState(state);
    return core;
}

namespace {

// Walks the hierarchy depth first, so the tag reaches every descendant and not just the root
// object.
void SetTagAll(engine::Transform* t, const std::string& tag) {
    t->gameObject()->SetTag(tag);
    for (int i = 0; i < t->childCount(); ++i) {
        SetTagAll(t->GetChild(i), tag);
    }
}

} // namespace

UAVCore* FightShipFactory::CreateUav(std::shared_ptr<UavData> data, std::int32_t label, Core* owner,
                                     engine::Vector3 position, engine::Quaternion rotation) {
    VOR_HOOK(&FightShipFactory::CreateUav, data, label, owner, position, rotation);
    VOR_FAIL_COND_V(data == nullptr || owner == nullptr, nullptr, "no drone record or owner");
    const std::string name = owner->gameObject()->name() + "_Uav_" + std::to_string(label);
    // An empty model name skips the loader and ends in the same failure as a model that does not
    // load.
    engine::GameObject* go =
        data->model.empty()
            ? nullptr
            : FightResourceFactory::LoadResource(data->model, FightResourceType::Ship, eResourceType::Global);
    VOR_FAIL_COND_V(go == nullptr, nullptr, "the drone model '" + data->model + "' does not load");
    UAVCore* uav = go->GetComponent<UAVCore>();
    if (uav == nullptr) {
        VOR_ERROR("the drone model " + data->model + " carries no drone unit");
        FightResourceFactory::UnLoadResource(data->model, go, FightResourceType::Ship, eResourceType::Global, 0.0f);
        return nullptr;
    }
    // The tag is copied once, here; this code does not carry a later change of the owner's tag
    // over to the drone.
    SetTagAll(go->transform(), owner->gameObject()->tag());
    if (const std::string& bang = uav->bigBang.name; !bang.empty()) {
        FightResourceFactory::PreLoadResource(
            bang,
            [bang] { FightResourceFactory::CacheResource(bang, 1, FightResourceType::Effect, eResourceType::Global); },
            FightResourceType::Effect, eResourceType::Global);
    }
    go->SetName(name);
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
    // The name, tag and place are set before Build, which can therefore rely on them. The record
    // is moved into the call, so `data` must not be used after it.
    uav->Build(owner, std::move(data), label);
    return uav;
}

} // namespace vor
