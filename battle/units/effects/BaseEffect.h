#pragma once
// One buff held by a unit. Subclasses (one per buff kind, made by EffectFactory) override
// only the content and visual hooks; the base carries the definition, the host, the timers,
// the stack count, the valid switch and the cover-group switch, and the buff's visual.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "battle/rules/BufferData.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/rendering/Renderer.h"

namespace vor {

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class AbstractSkill;
class BaseCore;
class BufferTrigger;
class Core;
class EffectFactory;
class ShipCore;
class UAVCore;

class BaseEffect {
    // What the holder's walks read, first and together: one cache line per effect.
    BufferType m_type{};
    std::int32_t m_id = 0;
    std::int32_t m_group = 0;
    std::int32_t m_value = 0;
    // The holder that lists it, for the walks that must skip an effect that left meanwhile.
    BufferTrigger* m_heldBy = nullptr;
    // Never reused, so a reference kept across frames cannot mistake a newer effect for it.
    std::uint64_t m_serial = 0;
    bool m_hasIcon = false;
    bool m_wasEnable = true; // the switch before the running arbitration

protected:
    bool m_isEnable = true; // the cover-group switch

public:
    virtual ~BaseEffect();
    BaseEffect(const BaseEffect&) = delete;
    BaseEffect& operator=(const BaseEffect&) = delete;

    void Initialize(ShipCore* releaseGo, BaseCore* targetCore, const BufferData* bufferData, std::int64_t playerId,
                    engine::Transform* hostTrans, std::int32_t count);
    void Valid();
    void Invalid();
    // One frame's step, after the frame.
    void OnUpdate();
    void RefreshBuffer();
    void Addition(std::int32_t count);
    void Remove(std::int32_t count);
    bool CheckMaxNum() const;
    // Returns the visual.
    void Dispose();
    virtual std::string ToString() const;

    // value × stacks, wrapping in 32 bits.
    std::int32_t numericValue() const;
    // The same product as a float, in millionths.
    float numericPercent() const;
    bool isFinished() const;
    float durationTimer() const { return m_durationTimer; }
    float duration() const;
    // The definition's fields the holder reads on every walk, kept by the effect.
    BufferType bufferType() const { return m_type; }
    std::int32_t id() const { return m_id; }
    std::int32_t coverBuffGroup() const { return m_group; }
    std::int32_t value() const { return m_value; }
    const std::string& icon() const;
    // The icon is neither empty nor "0".
    bool hasIcon() const { return m_hasIcon; }
    std::int32_t state() const;
    std::int32_t skillTemplateId() const;
    std::int64_t deviceId() const;
    bool isTactical() const;
    bool hostInShip() const;
    bool IsHosting() const;
    // The host's battle index; -1 without a host.
    std::int32_t hostIndex() const;
    std::int64_t playerId() const { return m_playerId; }
    ShipCore* releaseCore() const;
    std::int32_t AddtionCount() const { return m_additionCount; }
    // The holder that lists it now; nullptr once taken out.
    BufferTrigger* heldBy() const { return m_heldBy; }
    std::uint64_t serial() const { return m_serial; }
    bool IsEnable() const { return m_isEnable; }
    void SetIsEnable(bool value) { m_isEnable = value; }
    bool isValid() const { return m_isValid; }
    const BufferData* bufferData() const { return m_bufferData.get(); }
    std::int32_t invertalCount() const { return m_invertalCount; }
    engine::GameObject* effectObject() const { return m_effectObject.get(); }

    std::int32_t actionIndex = -1;

    // Drone tints by BufferData::uavEffectColorType.
    static const std::array<engine::Color, 5>& UavBuffEffectColors();

protected:
    BaseEffect();

    virtual void onIntervalUpdateContent() {}
    virtual void onUpdateContent() {}
    virtual void onEnableContent() {}
    virtual void onDisableContent() {}
    virtual void onLoadBuffEffect();
    virtual void onReloadBuffEffect();
    virtual void onUnloadBuffEffect();

    void SetUavBuffEffectColor(engine::GameObject* uavBuffEffectObj, std::int32_t uavEffectColorType);
    // The live host of each kind; nullptr when absent or destroyed.
    Core* hostShip() const;
    UAVCore* hostUav() const;
    AbstractSkill* hostSkill() const;

    // Shared with the definition's owners: a definition built for one server notice outlives it.
    std::shared_ptr<const BufferData> m_bufferData;
    engine::Ref<Core> m_hostSpacehisp;
    engine::Ref<UAVCore> m_hostUav;
    engine::Ref<AbstractSkill> m_hostSkill;
    engine::Ref<engine::Transform> m_hostTrans;
    engine::Ref<ShipCore> m_releaseCore;
    float m_durationTimer = 0.0f;
    float m_intervalTimer = 0.0f;
    bool m_isValid = false;
    engine::Ref<engine::GameObject> m_effectObject;
    std::int64_t m_playerId = 0;
    std::int32_t m_additionCount = 1;
    std::int32_t m_invertalCount = 0;
    engine::MaterialPropertyBlock materialPropertyBlock;
    int colorID = 0;

private:
    friend class BufferTrigger;
    friend class EffectFactory;
    friend class EffectCache;

    // The factory's list of live effects, linked through the effects.
    BaseEffect* m_cachePrev = nullptr;
    BaseEffect* m_cacheNext = nullptr;
    bool m_inCache = false;
};

} // namespace vor
