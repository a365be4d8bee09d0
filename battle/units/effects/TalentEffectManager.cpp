/*
 * Keeps visual links between pairs of ships and drives them frame by frame. AddTalentEffect builds
 * the link class that fits the type and files it twice: m_talentEffects owns it, and
 * m_talentEffectDic finds it by type and ship indexes so that a pair is not linked twice. A link's
 * Update moves or stretches its effect object and sets m_isComplete when its condition ends; the
 * manager's Update clears and destroys it on the following frame.
 */
#include "battle/units/effects/TalentEffectManager.h"

#include <algorithm>

#include "battle/rules/FightResourceFactory.h"
#include "battle/units/effects/BufferProperties.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/Core.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "resources/common/ResourceTypes.h"

namespace vor {

namespace {

const char* TypeName(TalentEffectType type) {
    switch (type) {
    case TalentEffectType::Dedication:
        return "Dedication";
    case TalentEffectType::TakeTheLead:
        return "TakeTheLead";
    case TalentEffectType::Balance:
        return "Balance";
    default:
        return "None";
    }
}

// Lead and balance lines recompute their geometry only every third frame.
bool GeometryFrame() {
    // The lines share the engine's frame counter, so they recompute on the same frames, and an
    // ended condition can be noticed up to two frames late.
    return engine::Time::frameCount() % 3 == 0;
}

} // namespace

TalentEffect::TalentEffect(TalentEffectType type, engine::Transform* parentTran, std::string effectName,
                           Core* sourceCore, Core* targetCore)
    : m_talentEffectType(type),
      m_parentTran(parentTran),
      m_effectName(std::move(effectName)),
      m_sourceCore(sourceCore),
      m_sourceCoreTran(sourceCore != nullptr ? sourceCore->transform() : nullptr),
      m_targetCore(targetCore),
      m_targetCoreTran(targetCore != nullptr ? targetCore->transform() : nullptr),
      m_sourceIndex(sourceCore != nullptr ? sourceCore->Index() : -1),
      m_targetIndex(targetCore != nullptr ? targetCore->Index() : -1) {
    // A failed load leaves the object and transform empty. A dedication link then completes on its
    // first Update, while the two line kinds stay listed, showing nothing, until their own
    // condition ends.
    engine::GameObject* go =
        FightResourceFactory::LoadResource(m_effectName, FightResourceType::Effect, eResourceType::Global);
    if (go == nullptr) {
        return;
    }
    m_effectObj = go;
    m_effectTran = go->transform();
    go->SetActive(true);
    go->transform()->SetParent(parentTran, true);
    if (engine::Transform* source = m_sourceCoreTran.get()) {
        go->transform()->SetPosition(source->position());
    }
}

std::string TalentEffect::GetCombineId(TalentEffectType type, std::int32_t sourceCoreIndex,
                                       std::int32_t targetCoreIndex) {
    VOR_HOOK(&TalentEffect::GetCombineId, type, sourceCoreIndex, targetCoreIndex);
    return std::string(TypeName(type)) + "_" + std::to_string(sourceCoreIndex) + "_" +
           std::to_string(targetCoreIndex);
}

std::string TalentEffect::CombineId() const {
    VOR_HOOK(&TalentEffect::CombineId, this);
    // The indexes were copied at construction, so the id can still be built when the ships
    // themselves are gone.
    return GetCombineId(m_talentEffectType, m_sourceIndex, m_targetIndex);
}

void TalentEffect::Clear() {
    VOR_HOOK(&TalentEffect::Clear, this);
    if (engine::GameObject* go = m_effectObj.get()) {
        go->SetActive(false);
        // Destroyed after a second, not kept for reuse.
        FightResourceFactory::UnLoadResource(m_effectName, go, FightResourceType::Effect, eResourceType::Global, 1.0f,
                                             false);
    }
    m_talentEffectType = TalentEffectType::None;
    m_parentTran = nullptr;
    m_effectName.clear();
    m_sourceCore = nullptr;
    m_sourceCoreTran = nullptr;
    m_targetCore = nullptr;
    m_targetCoreTran = nullptr;
    m_effectObj = nullptr;
    m_effectTran = nullptr;
    m_isComplete = false;
}

void TalentEffect::Stretch(engine::Vector3 scale) {
    VOR_HOOK(&TalentEffect::Stretch, this, scale);
    engine::Transform* effect = m_effectTran.get();
    engine::Transform* source = m_sourceCoreTran.get();
    engine::Transform* target = m_targetCoreTran.get();
    if (effect == nullptr || source == nullptr || target == nullptr) {
        return;
    }
    const engine::Vector3 from = source->position();
    const engine::Vector3 d = target->position() - from;
    // The length includes the height difference, but direction and position are flattened to the
    // ground. For d = (3, 12, 4) the length is 13, the flat direction is (0.6, 0, 0.8), and a
    // scale of (5, 5, 1) becomes (65, 65, 13).
    const float length = d.magnitude();
    effect->SetLocalScale(scale * length);
    const engine::Vector3 flat{d.x, 0.0f, d.z};
    // With one ship straight above the other there is no ground direction to look along, so the
    // last rotation stays.
    if (flat.sqrMagnitude() > 0.0f) {
        effect->SetRotation(engine::Quaternion::LookRotation(flat.normalized()));
    }
    effect->SetPosition({from.x, 0.0f, from.z});
}

void DedicationTE::Update() {
    VOR_HOOK(&DedicationTE::Update, this);
    engine::Transform* effect = m_effectTran.get();
    engine::Transform* target = m_targetCoreTran.get();
    if (effect == nullptr || target == nullptr) {
        m_isComplete = true;
        return;
    }
    const engine::Vector3 to = target->position();
    // Arrival is tested before moving. At 0.02 seconds a frame the step is 4 units, so a resting
    // target 100 units away is reached after 23 steps, with 8 units left, and the next call
    // completes the link.
    if (engine::Vector3::Distance(effect->position(), to) < m_reachThresholdValue) {
        m_isComplete = true;
        return;
    }
    effect->SetPosition(engine::Vector3::MoveTowards(effect->position(), to, m_speed * engine::Time::deltaTime()));
}

void TakeTheLeadTE::Update() {
    VOR_HOOK(&TakeTheLeadTE::Update, this);
    if (!GeometryFrame()) {
        return;
    }
    Core* target = m_targetCore.get();
    if (target == nullptr || target->Properties() == nullptr || !target->Properties()->isWarCry) {
        m_isComplete = true;
        return;
    }
    Stretch({1.0f, 1.0f, 1.0f});
}

void BalanceTE::Update() {
    VOR_HOOK(&BalanceTE::Update, this);
    if (!GeometryFrame()) {
        return;
    }
    Core* source = m_sourceCore.get();
    Core* target = m_targetCore.get();
    const BufferProperties* values = source != nullptr ? source->bufferProperties() : nullptr;
    // A null source makes values null, and that test comes first, which is why source->IsDead()
    // needs no check of its own.
    if (values == nullptr || values->averageRange < 1.0f || target == nullptr || source->IsDead() ||
        target->IsDead()) {
        m_isComplete = true;
        return;
    }
    engine::Transform* effect = m_effectTran.get();
    if (effect == nullptr) {
        return;
    }
    Stretch(m_effectScale);
    // Stretch has just put the effect at height 0 under the source, so the distance is measured
    // from there. A target out of range hides the line without ending the link, and the line shows
    // again when the target returns.
    const float reach = engine::Vector3::Distance(effect->position(), target->transform()->position());
    m_effectObj->SetActive(reach < values->averageRange);
}

void TalentEffectManager::Initialize() {
    VOR_HOOK(&TalentEffectManager::Initialize, this);
    m_isInitialized = true;
}

void TalentEffectManager::AddTalentEffect(TalentEffectType type, const std::string& effectName, Core* sourceCore,
                                          Core* targetCore) {
    VOR_HOOK(&TalentEffectManager::AddTalentEffect, this, type, effectName, sourceCore, targetCore);
    if (sourceCore == nullptr || targetCore == nullptr) {
        log::ErrorAt("TalentEffectManager.AddTalentEffect", "a ship is missing");
        return;
    }
    // Direction matters: a balance link from ship 2 to ship 5 is "Balance_2_5", and the reverse
    // link "Balance_5_2" is a separate entry.
    std::string id = TalentEffect::GetCombineId(type, sourceCore->Index(), targetCore->Index());
    if (m_talentEffectDic.contains(id)) {
        // A repeated balance request is dropped silently, while a repeat of the other types is
        // logged as an error.
        if (type != TalentEffectType::Balance) {
            log::Error("TalentEffectManager.AddTalentEffect : already exist : combineId(" + id + ")");
        }
        return;
    }
    std::unique_ptr<TalentEffect> link;
    engine::Transform* parent = transform();
    switch (type) {
    case TalentEffectType::Balance:
        link = std::make_unique<BalanceTE>(type, parent, effectName, sourceCore, targetCore);
        break;
    case TalentEffectType::TakeTheLead:
        link = std::make_unique<TakeTheLeadTE>(type, parent, effectName, sourceCore, targetCore);
        break;
    case TalentEffectType::Dedication:
        link = std::make_unique<DedicationTE>(type, parent, effectName, sourceCore, targetCore);
        break;
    default:
        return;
    }
    // The dictionary takes the raw pointer first, because the move into the vector empties link.
    m_talentEffectDic.emplace(std::move(id), link.get());
    m_talentEffects.push_back(std::move(link));
}

void TalentEffectManager::Update() {
    VOR_HOOK(&TalentEffectManager::Update, this);
    delTalentEffects.clear();
    for (const auto& link : m_talentEffects) {
        // Completion is read before the step, so a link that completes in its Update is removed on
        // the next frame. Finished links are collected first because erasing here would invalidate
        // the loop.
        if (link->IsComplete()) {
            delTalentEffects.push_back(link.get());
        } else {
            link->Update();
        }
    }
    for (TalentEffect* link : delTalentEffects) {
        // The key must be read before Clear resets the type to None, or the entry would stay
        // behind with a dangling pointer. The vector erase comes last, as it destroys the link.
        m_talentEffectDic.erase(link->CombineId());
        link->Clear();
        std::erase_if(m_talentEffects, [link](const auto& held) { return held.get() == link; });
    }
}

} // namespace vor
