/*
 * Runs one timed, stackable effect on a ship, a drone or a skill. Initialize takes hold of the
 * data and resolves the host, and onLoadBuffEffect then hangs a visual on the host's transform.
 * OnUpdate drives a duration timer and an interval timer, and isFinished reads the first of them
 * together with the count of intervals left. Stack changes switch the content off and on again
 * around the new count. Dispose gives the visual back to BuffResourcer, while the destructor just
 * takes the object out of EffectFactory.
 */
#include "battle/units/effects/BaseEffect.h"

#include <charconv>
#include <cmath>

#include "battle/rules/FightTime.h"
#include "battle/units/effects/BuffResourcer.h"
#include "battle/units/effects/EffectFactory.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/AbstractSkill.h"
#include "core/framework/GlobleDefines.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

namespace {

// icon() returns a reference, so its fallback needs an object that outlives the call.
const std::string kEmpty;

int TintColorId() {
    static const int id = engine::Shader::PropertyToID("_TintColor");
    return id;
}

// Whole intervals that fit in the duration: 10 s at 3 s gives 3. An interval of zero or less gives
// 0, which also keeps the division defined.
std::int32_t InvertalCountOf(const BufferData& data) {
    return data.interval > 0.0f ? static_cast<std::int32_t>(std::floor(data.duration / data.interval)) : 0;
}

// The search resumes behind the inserted text, so a replacement that contains the pattern is not
// expanded again. The pattern must not be empty.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

// "#0.0": one decimal, rounded half away from zero on the shortest decimal form of the value.
std::string OneDecimal(float value) {
    char digits[64];
    auto res = std::to_chars(digits, digits + sizeof digits, std::fabs(value), std::chars_format::fixed);
    std::string text(digits, res.ptr);
    std::size_t dot = text.find('.');
    // A whole number prints without a point. After ".0" is added, the point sits two places from
    // the end.
    if (dot == std::string::npos) {
        text += ".0";
        dot = text.size() - 2;
    }
    std::string intPart = text.substr(0, dot);
    std::string frac = text.substr(dot + 1);
    int tenth = frac.empty() ? 0 : frac[0] - '0';
    // The second decimal alone decides the rounding: 0.25 has tenth 2 and next digit 5, so it
    // becomes 0.3.
    const bool up = frac.size() > 1 && frac[1] >= '5';
    if (up && ++tenth == 10) {
        tenth = 0;
        // The carry runs left through the nines. For 9.96 the tenth wraps to 0, the 9 becomes 0, i
        // ends at -1 and a 1 goes in front, giving 10.0.
        int i = static_cast<int>(intPart.size()) - 1;
        for (; i >= 0 && intPart[static_cast<std::size_t>(i)] == '9'; --i) {
            intPart[static_cast<std::size_t>(i)] = '0';
        }
        if (i < 0) {
            intPart.insert(intPart.begin(), '1');
        } else {
            ++intPart[static_cast<std::size_t>(i)];
        }
    }
    // The sign is dropped when the result rounds to zero, so -0.04 reads 0.0 and not -0.0.
    const bool negative = std::signbit(value) && (intPart != "0" || tenth != 0);
    return (negative ? "-" : "") + intPart + "." + static_cast<char>('0' + tenth);
}

} // namespace

BaseEffect::BaseEffect() : colorID(TintColorId()) {
    // Serials are shared by all effects and start at 1, so 0 is not given out at the start.
    static std::uint64_t serials = 0;
    m_serial = ++serials;
}

BaseEffect::~BaseEffect() {
    EffectFactory::RemoveEffect(this);
}

const std::array<engine::Color, 5>& BaseEffect::UavBuffEffectColors() {
    VOR_HOOK(&BaseEffect::UavBuffEffectColors);
    // Indexed by the data's uavEffectColorType, 0 to 4. The last component is alpha, about 0.16 to
    // 0.22.
    static const std::array<engine::Color, 5> colors{
        engine::Color(137 / 255.0f, 0 / 255.0f, 0 / 255.0f, 48 / 255.0f),
        engine::Color(137 / 255.0f, 105 / 255.0f, 0 / 255.0f, 42 / 255.0f),
        engine::Color(126 / 255.0f, 126 / 255.0f, 126 / 255.0f, 57 / 255.0f),
        engine::Color(27 / 255.0f, 137 / 255.0f, 0 / 255.0f, 50 / 255.0f),
        engine::Color(0 / 255.0f, 58 / 255.0f, 137 / 255.0f, 52 / 255.0f),
    };
    return colors;
}

void BaseEffect::Initialize(ShipCore* releaseGo, BaseCore* targetCore, const BufferData* bufferData,
                            std::int64_t playerId, engine::Transform* hostTrans, std::int32_t count) {
    VOR_HOOK(&BaseEffect::Initialize, this, releaseGo, targetCore, bufferData, playerId, hostTrans, count);
    VOR_FAIL_NULL(bufferData);
    // Data already owned by a shared_ptr is shared; other data is copied. Either way the effect
    // does not depend on the caller's raw pointer afterwards.
    if (auto shared = bufferData->weak_from_this().lock()) {
        m_bufferData = std::move(shared);
    } else {
        m_bufferData = std::make_shared<const BufferData>(*bufferData);
    }
    m_type = m_bufferData->bufferType();
    m_id = m_bufferData->id;
    m_group = m_bufferData->coverBuffGroup;
    m_value = m_bufferData->value;
    m_hasIcon = !m_bufferData->icon.empty() && m_bufferData->icon != "0";
    m_durationTimer = 0.0f;
    m_hostTrans = hostTrans;
    m_releaseCore = releaseGo;
    m_playerId = playerId;
    m_additionCount = count;
    m_invertalCount = InvertalCountOf(*m_bufferData);
    // The type tag picks which one of the three host fields is filled. The other accessors then
    // answer null, and later code tells the host kinds apart by that.
    if (targetCore != nullptr) {
        switch (targetCore->Type()) {
        case CoreType::Ship:
            m_hostSpacehisp = dynamic_cast<Core*>(targetCore);
            break;
        case CoreType::Uav:
            m_hostUav = dynamic_cast<UAVCore*>(targetCore);
            break;
        case CoreType::Skill:
            m_hostSkill = dynamic_cast<AbstractSkill*>(targetCore);
            break;
        default:
            break;
        }
    }
    // Runs last because it reads the data, the host and the host transform set above.
    onLoadBuffEffect();
}

// The flag makes Valid and Invalid a strict pair: repeated calls do nothing, so the content is not
// enabled twice without a disable in between.
void BaseEffect::Valid() {
    VOR_HOOK(&BaseEffect::Valid, this);
    if (!m_isValid) {
        m_isValid = true;
        onEnableContent();
    }
}

void BaseEffect::Invalid() {
    VOR_HOOK(&BaseEffect::Invalid, this);
    if (m_isValid) {
        m_isValid = false;
        onDisableContent();
    }
}

void BaseEffect::OnUpdate() {
    VOR_HOOK(&BaseEffect::OnUpdate, this);
    if (m_bufferData == nullptr) {
        return;
    }
    const float dt = FightTime::deltaTime();
    m_durationTimer += dt;
    m_intervalTimer += dt;
    const BufferData& data = *m_bufferData;
    // The timer restarts from zero and drops the overshoot. With an interval of 0.5 and steps of
    // 0.2 it fires at 0.6, so on every third update.
    if (m_intervalTimer > data.interval) {
        m_intervalTimer = 0.0f;
        // An interval of zero fires on each update with a positive time step, but has no count to
        // use up.
        if (data.interval > 0.0f) {
            --m_invertalCount;
        }
        // The count above falls even while m_isEnable is off; the flag holds back just the
        // interval content.
        if (m_isEnable) {
            onIntervalUpdateContent();
        }
    }
    if (m_isValid) {
        onUpdateContent();
    }
    // Clear type 2 sheds one stack per duration instead of ending at once: 3 stacks of 5 s last
    // about 15 s. Invalid runs before the decrement, so the content is undone with the count it
    // was applied with.
    if (data.clearType == 2 && m_durationTimer > data.duration && m_additionCount >= 1) {
        Invalid();
        --m_additionCount;
        m_durationTimer = 0.0f;
        if (m_additionCount <= 0) {
            // With the last stack gone, the timer is put past the duration and the intervals are
            // zeroed, which is what isFinished tests.
            m_durationTimer = data.duration + FightTime::deltaTime();
            m_invertalCount = 0;
        }
        Valid();
    }
}

// Restarts the duration and the interval count, but keeps the stacks and the running interval
// timer.
void BaseEffect::RefreshBuffer() {
    VOR_HOOK(&BaseEffect::RefreshBuffer, this);
    m_durationTimer = 0.0f;
    m_invertalCount = m_bufferData != nullptr ? InvertalCountOf(*m_bufferData) : 0;
    onReloadBuffEffect();
}

void BaseEffect::Addition(std::int32_t count) {
    VOR_HOOK(&BaseEffect::Addition, this, count);
    // The content is taken off under the old count and put back under the new one. This cycle also
    // happens when the stack is full and the count stays.
    Invalid();
    if (CheckMaxNum()) {
        m_additionCount += count;
    }
    Valid();
}

void BaseEffect::Remove(std::int32_t count) {
    VOR_HOOK(&BaseEffect::Remove, this, count);
    Invalid();
    m_additionCount -= count;
    if (m_additionCount > 0) {
        Valid();
        return;
    }
    // No stacks are left, so the content stays off and the effect is made to read as finished
    // without waiting for its time.
    m_durationTimer = duration() + FightTime::deltaTime();
    m_invertalCount = 0;
}

bool BaseEffect::CheckMaxNum() const {
    VOR_HOOK(&BaseEffect::CheckMaxNum, this);
    return m_bufferData != nullptr && m_additionCount < m_bufferData->maxNum;
}

void BaseEffect::Dispose() {
    VOR_HOOK(&BaseEffect::Dispose, this);
    onUnloadBuffEffect();
}

std::string BaseEffect::ToString() const {
    VOR_HOOK(&BaseEffect::ToString, this);
    if (m_bufferData == nullptr || m_bufferData->describe.empty()) {
        return {};
    }
    std::string text = m_bufferData->describe;
    // The base value chooses the format, but the number shown includes the stacks: value 300 with
    // 2 stacks prints 600.
    if (m_bufferData->value > 10000) {
        ReplaceAll(text, "%s", OneDecimal(numericPercent() * 100.0f) + "%");
    } else {
        ReplaceAll(text, "%s", std::to_string(numericValue()));
    }
    return text;
}

std::int32_t BaseEffect::numericValue() const {
    VOR_HOOK(&BaseEffect::numericValue, this);
    // Multiplies as unsigned so that an overflow wraps instead of being undefined for signed
    // integers.
    const auto v = static_cast<std::uint32_t>(m_value);
    return static_cast<std::int32_t>(v * static_cast<std::uint32_t>(m_additionCount));
}

float BaseEffect::numericPercent() const {
    VOR_HOOK(&BaseEffect::numericPercent, this);
    return static_cast<float>(numericValue()) * Common::GlobleDefines::ITMPERCENT;
}

bool BaseEffect::isFinished() const {
    VOR_HOOK(&BaseEffect::isFinished, this);
    // Intervals still due keep the effect alive past its duration. With duration 10, interval 5
    // and steps of 0.7, ticks land at 5.6 and 11.2; at 10.5 the time is up but one tick remains,
    // so it finishes at 11.2.
    return m_durationTimer > duration() && m_invertalCount < 1;
}

float BaseEffect::duration() const {
    return m_bufferData != nullptr ? m_bufferData->duration : 0.0f;
}
const std::string& BaseEffect::icon() const {
    return m_bufferData != nullptr ? m_bufferData->icon : kEmpty;
}
std::int32_t BaseEffect::state() const {
    return m_bufferData != nullptr ? m_bufferData->state : 0;
}
std::int32_t BaseEffect::skillTemplateId() const {
    return m_bufferData != nullptr ? m_bufferData->skillTemplateId : 0;
}
std::int64_t BaseEffect::deviceId() const {
    return m_bufferData != nullptr ? m_bufferData->deviceTemplateID : 0;
}
bool BaseEffect::isTactical() const {
    return m_bufferData != nullptr && m_bufferData->isTactics;
}
Core* BaseEffect::hostShip() const {
    VOR_HOOK(&BaseEffect::hostShip, this);
    return m_hostSpacehisp.get();
}
UAVCore* BaseEffect::hostUav() const {
    VOR_HOOK(&BaseEffect::hostUav, this);
    return m_hostUav.get();
}
AbstractSkill* BaseEffect::hostSkill() const {
    VOR_HOOK(&BaseEffect::hostSkill, this);
    return m_hostSkill.get();
}
ShipCore* BaseEffect::releaseCore() const {
    VOR_HOOK(&BaseEffect::releaseCore, this);
    return m_releaseCore.get();
}
bool BaseEffect::hostInShip() const {
    VOR_HOOK(&BaseEffect::hostInShip, this);
    return hostShip() != nullptr;
}

bool BaseEffect::IsHosting() const {
    VOR_HOOK(&BaseEffect::IsHosting, this);
    ShipCore* releaser = releaseCore();
    return releaser != nullptr && releaser->GetIsHosting();
}

// Answers -1 when there is no host, or when a ship or drone host has no data.
std::int32_t BaseEffect::hostIndex() const {
    VOR_HOOK(&BaseEffect::hostIndex, this);
    if (Core* ship = hostShip()) {
        return ship->Data() != nullptr ? ship->Data()->index : -1;
    }
    if (UAVCore* drone = hostUav()) {
        return drone->Data() != nullptr ? drone->Data()->index : -1;
    }
    if (AbstractSkill* skill = hostSkill()) {
        return skill->Index();
    }
    return -1;
}

// Ships and drones use different effect names, and only the drone visual is tinted. A skill host
// loads nothing.
void BaseEffect::onLoadBuffEffect() {
    VOR_HOOK(&BaseEffect::onLoadBuffEffect, this);
    ShipCore* host = hostShip();
    if (host != nullptr) {
        m_effectObject =
            BuffResourcer::LoadObject(m_bufferData->effect, engine::Vector3::zero(), engine::Vector3::forward());
    } else if (UAVCore* drone = hostUav()) {
        host = drone;
        m_effectObject =
            BuffResourcer::LoadObject(m_bufferData->uavEffect, engine::Vector3::zero(), engine::Vector3::forward());
        if (m_effectObject) {
            SetUavBuffEffectColor(m_effectObject.get(), m_bufferData->uavEffectColorType);
        }
    }
    engine::GameObject* visual = m_effectObject.get();
    if (visual == nullptr) {
        return;
    }
    engine::Transform* t = visual->transform();
    t->SetParent(m_hostTrans.get());
    // Local values are relative to the parent, so they follow SetParent. The visual sits at the
    // host's origin, scaled by its radius.
    t->SetLocalPosition(engine::Vector3::zero());
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale(engine::Vector3::one() * host->MaxRadius());
}

void BaseEffect::onReloadBuffEffect() {
    VOR_HOOK(&BaseEffect::onReloadBuffEffect, this);
    engine::GameObject* visual = m_effectObject.get();
    if (visual == nullptr) {
        onLoadBuffEffect();
    } else if (!visual->activeSelf()) {
        visual->SetActive(false);
        visual->SetActive(true);
    }
}

void BaseEffect::onUnloadBuffEffect() {
    VOR_HOOK(&BaseEffect::onUnloadBuffEffect, this);
    engine::GameObject* visual = m_effectObject.get();
    if (visual == nullptr || m_bufferData == nullptr) {
        return;
    }
    visual->transform()->SetParent(nullptr);
    // Must choose the same name that onLoadBuffEffect loaded the visual under.
    const std::string& name = hostUav() != nullptr ? m_bufferData->uavEffect : m_bufferData->effect;
    BuffResourcer::UnLoadObject(name, visual, 0.0f);
    // Clearing the handle makes a second unload return early and lets a later refresh load a new
    // visual.
    m_effectObject = nullptr;
}

void BaseEffect::SetUavBuffEffectColor(engine::GameObject* uavBuffEffectObj, std::int32_t uavEffectColorType) {
    VOR_HOOK(&BaseEffect::SetUavBuffEffectColor, this, uavBuffEffectObj, uavEffectColorType);
    const auto& colors = UavBuffEffectColors();
    // An index outside the table leaves the visual with its own colour, as does a visual without a
    // BigDot child or a renderer on it.
    if (uavBuffEffectObj == nullptr || uavEffectColorType < 0 ||
        uavEffectColorType >= static_cast<std::int32_t>(colors.size())) {
        return;
    }
    engine::Transform* dot = uavBuffEffectObj->transform()->Find("BigDot");
    engine::Renderer* renderer = dot != nullptr ? dot->gameObject()->GetComponent<engine::Renderer>() : nullptr;
    if (renderer == nullptr) {
        return;
    }
    materialPropertyBlock.SetColor(colorID, colors[static_cast<std::size_t>(uavEffectColorType)]);
    renderer->SetPropertyBlock(materialPropertyBlock);
}

} // namespace vor
