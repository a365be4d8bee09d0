#pragma once
// Where skill objects come from and go back to: a pooled builder (SkillDef) fills in what to
// make, the class's pool (SkillPool) hands out an object, the factory binds and releases it
// and lists it with the skill manager; Recycle resets it and returns it to its pool. Static
// for the whole run: pools, templates and the root survive battles, their contents are reset.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/rules/SkillTypeHelper.h"
#include "battle/units/skills/AbstractSkill.h"
#include "platform/engine/core/Transform.h"

namespace vor {

class BufferProperties;
class ISkillManager;

// A skill class the factory can make: its name and how to add it to an object.
struct SkillClass {
    std::string_view name;
    AbstractSkill* (*add)(engine::GameObject* go);
    bool (*is)(const AbstractSkill* skill);
    std::int32_t poolNumber = 0; // 0 until its pool is made

    template <class T> static SkillClass* Of() {
        static SkillClass c{T::ClassName, [](engine::GameObject* go) -> AbstractSkill* { return go->AddComponent<T>(); },
                            [](const AbstractSkill* s) { return dynamic_cast<const T*>(s) != nullptr; }};
        return &c;
    }
};

class SkillFactory {
public:
    static constexpr std::int32_t DEFAULTDEFPOOLCOUNT = 10;
    static constexpr std::int32_t MAXDEFPOOLCOUNT = 15;
    static constexpr std::int32_t MAXSKILLPOOLCOUNT = 15;

    class SkillDef {
    public:
        SkillDef& SetRuntimeType(SkillClass* type) { return Live() ? (runtimeType = type, *this) : *this; }
        template <class T> SkillDef& SetRuntimeType() { return SetRuntimeType(SkillClass::Of<T>()); }
        SkillDef& SetIndexs(std::shared_ptr<SkillIndexQueue> queue);
        SkillDef& SetIndex(std::int32_t value);
        SkillDef& SetName(std::string_view value);
        SkillDef& SetTag(std::string_view value);
        SkillDef& SetPosition(engine::Vector3 point);
        SkillDef& SetForward(engine::Vector3 direction);
        SkillDef& SetSkill(SkillData* record);
        SkillDef& SetOwner(engine::GameObject* object);
        SkillDef& SetReleaser(engine::Transform* transform);
        SkillDef& SetTarget(BaseCore* unit);
        // Also marks the target point valid.
        SkillDef& SetTargetPoint(engine::Vector3 point);
        SkillDef& SetValideTargetPoint(bool value);
        SkillDef& SetDamageScaleFactor(float value);
        SkillDef& SetScaleFactor(float value);
        // No modifiers; a unit's live ones; a parent skill's snapshot (moveSpeedPercent stays 0).
        SkillDef& SetBufferProps();
        SkillDef& SetBufferProps(const BufferProperties& buff);
        SkillDef& SetBufferProps(const SkillBufferProperties& buff);

        // Makes the object and hands the builder back; the builder must not be used again.
        AbstractSkill* Create();
        template <class T> T* Create() { return dynamic_cast<T*>(Create()); }

        SkillClass* runtimeType = nullptr;
        std::shared_ptr<SkillIndexQueue> skillIndexs;
        std::int32_t index = 0;
        std::string name;
        std::string tag;
        engine::Vector3 position;
        engine::Vector3 forward;
        SkillData* skill = nullptr;
        engine::Ref<engine::GameObject> owner;
        engine::Ref<engine::Transform> releaser;
        engine::Ref<BaseCore> target;
        engine::Vector3 targetPoint;
        bool isValideTargetPoint = false;
        SkillBufferProperties bufferProps;
        float damageScaleFactor = 1.0f;
        float scaleFactor = 1.0f;

    private:
        friend class SkillFactory;
        bool Live() const;
        void onFree();
        bool m_out = false; // handed out of the builder pool
    };

    class SkillPool {
    public:
        SkillPool(SkillClass* type, std::int32_t number) : m_class(type), m_type(number) {}
        // Makes skill the template: every object the pool knows is ended and destroyed, then
        // count inactive copies fill the free queue.
        void Create(AbstractSkill* skill, std::int32_t count);
        AbstractSkill* Spawn();
        void Despawn(AbstractSkill* skill);
        // Ends every handed-out object, then destroys the oldest free ones beyond count.
        void Balance(std::int32_t count);
        bool CanSpawn() const { return static_cast<bool>(m_baseSkill); }
        std::int32_t Type() const { return m_type; }
        AbstractSkill* Template() const { return m_baseSkill.get(); }
        std::size_t FreeCount() const { return m_spawned.size() - m_head; }
        std::size_t UsedCount() const { return m_despawned.size(); }
        AbstractSkill* FreeAt(std::size_t i) const { return m_spawned[m_head + i].get(); }

    private:
        AbstractSkill* Copy();
        void PushFree(AbstractSkill* skill);
        AbstractSkill* PopFree();
        void RemoveUsed(AbstractSkill* skill);
        void DestroyObject(AbstractSkill* skill);

        SkillClass* m_class;
        engine::Ref<AbstractSkill> m_baseSkill;
        // The free queue, oldest first from m_head (compacted as it drains).
        std::vector<engine::Ref<AbstractSkill>> m_spawned;
        std::size_t m_head = 0;
        // The handed-out objects; each knows its place (PoolSlot).
        std::vector<engine::Ref<AbstractSkill>> m_despawned;
        std::int32_t m_type;
    };

    static void Build(engine::Transform* parent);
    static void Init(ISkillManager* mgr);
    static void Reset();
    static void SetScale(float scale);
    static void ResetScale();
    static SkillDef& AllocateDef();
    static void ReleaseDef(SkillDef& def);
    static SkillDef& CreateDef(SkillType type);
    template <class T> static SkillDef& CreateDef() { return AllocateDef().SetRuntimeType<T>(); }
    // The class of a kind; nullptr (with an error line) for a kind not in the table.
    static SkillClass* RuntimeSkillType(SkillType type);
    static AbstractSkill* CreateHalo(std::string_view name, std::string_view tag, engine::Vector3 pos,
                                     engine::Vector3 fwd, SkillData* skill, engine::GameObject* owner, BaseCore* tgt,
                                     std::int32_t skillIndex);
    static void Recycle(AbstractSkill* skill);

    static ISkillManager* skillManager();
    static engine::Transform* skillParent();
    static SkillPool* PoolOf(SkillClass* type);
    // Live objects handed out since the last Reset, in spawn order.
    static std::size_t CachedSkills();
    static std::int32_t DefPoolSize();
    static std::int32_t DefsOut();

private:
    struct State;
    static State& Get();
    static AbstractSkill* Obtain(SkillClass* type);
    static void Cache(AbstractSkill* skill);
    static void Uncache(AbstractSkill* skill);
};

} // namespace vor
