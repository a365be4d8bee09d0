#pragma once
// Fixture of the hit and damage tests: an offline or networked battle, a shooter and a
// target, a shot whose record the test shapes, a scripted engine random, and what the hits
// left behind: damage numbers, local damage reports, talent occasions and trait triggers.

#include <array>
#include <optional>
#include <vector>

#include "battle/rules/FightMessage.h"
#include "battle/rules/GameMathf.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/effects/Character.h"
#include "battle/units/effects/TalentOccasion.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/physics/Physics.h"
#include "tests/battle/modes/ModesTestSupport.h"

namespace vor::test {

// A shot whose hits count only a share of the damage, as one cycle of a beam does.
class SharedShot : public AbstractSkill {
public:
    static constexpr std::string_view ClassName = "SharedShot";
    void Share(float cardinal) { m_cardinal = cardinal; }
};

class HitsTest : public ModesTest {
protected:
    struct Number {
        std::int32_t total;
        UIDamageType kind;
        std::int32_t key;
        engine::Vector3 at;
    };
    struct Local {
        std::int32_t index, unitType, damage, part;
        Core* src;
        std::int32_t before;
        std::int32_t shieldHp; // -1 where the report carries no shield reading
    };
    struct Trait {
        const Core* ship;
        CharacterTrigger type;
        std::optional<std::array<std::int32_t, 3>> split;
    };
    struct Occasion {
        const Core* ship;
        TalentOccasion type;
    };

    void SetUp() override {
        ModesTest::SetUp();
        engine::Random::SetSource([this] { return engineDraw; });
        GameProxy::Instance().RegisterListener(FIGHT_MESSAGE::UI_GAME_DAMAGE, m_numbers);
        GameMathf::Seed(11, 22, 33);
    }
    void TearDown() override {
        GameProxy::Instance().UnRegisterListener(FIGHT_MESSAGE::UI_GAME_DAMAGE, m_numbers);
        engine::Random::SetSource(nullptr);
        ModesTest::TearDown();
    }

    // A battle with shooter 1 (own side) at the origin and target 2 ten ahead of it.
    void Battle(bool networked = false) {
        Start(BattleState::PVE, networked);
        shooter = Ship(1, "Client");
        target = Ship(2, "Rivalry", {0.0f, 0.0f, 10.0f});
    }
    // A released skill object of `index` owned by `owner`, living by `record` (which must outlast it).
    AbstractSkill* SkillObject(std::int32_t index, ShipCore* owner, SkillData& record) {
        AbstractSkill* s = Skill(index, owner);
        s->SetData(&record);
        s->Release();
        return s;
    }
    // A shot of `rec` fired by `owner` on the master stream: always hits, never critical.
    AbstractSkill* Shot(ShipCore* owner) {
        engine::GameObject* go = engine::GameObject::Create("skill" + std::to_string(100 + ++m_shots));
        SharedShot* s = go->AddComponent<SharedShot>();
        s->SetIndex(100 + m_shots);
        s->SetOwnerCore(owner);
        s->SetData(&rec);
        s->Release();
        s->SeedType = SeedType::Master;
        return s;
    }
    // Counts a share of each hit of a shot made by Shot(); its release counts them whole.
    static void Share(AbstractSkill* shot, float cardinal) { static_cast<SharedShot*>(shot)->Share(cardinal); }
    // A collider on a new child of the ship, standing for one of its parts.
    static engine::Collider* PartCollider(Core* ship, engine::Ref<engine::GameObject>* slot) {
        engine::GameObject* go = engine::GameObject::Create("part", ship->transform());
        if (slot != nullptr) {
            *slot = go;
        }
        return go->AddComponent<engine::BoxCollider>();
    }
    static void Amounts(SkillData& d, std::int32_t hot, std::int32_t kinetic, std::int32_t electric,
                        std::int32_t real) {
        d.minHotDamage = d.maxHotDamage = hot;
        d.minKineticDamage = d.maxKineticDamage = kinetic;
        d.minElectricDamage = d.maxElectricDamage = electric;
        d.minRealDamage = d.maxRealDamage = real;
    }

    SkillData NewRecord() {
        SkillData d;
        d.SetDaDcoefficient(static_cast<std::int32_t>(DaDcoefficientType::Fixed));
        d.SetDeviceType(DeviceType::Common);
        d.hitRate = 1.0f;
        d.otherDamagePercent = 1.0f;
        return d;
    }

    std::uint32_t engineDraw = 0x7FFFFFu; // the engine's value() is 1: no critical hit below rate 1
    SkillData rec = NewRecord();
    Core* shooter = nullptr;
    Core* target = nullptr;
    AbstractSkill* skill = nullptr; // the shot a table case shapes
    std::vector<Number> numbers;
    std::vector<Local> locals;
    std::vector<Local> shieldLocals;
    std::vector<Trait> traits;
    std::vector<Occasion> occasions;
    std::vector<const BaseCore*> effects;

private:
    int m_shots = 0;
    events::Delegate<std::int32_t, UIDamageType, std::int32_t, engine::Vector3> m_numbers =
        events::Delegate<std::int32_t, UIDamageType, std::int32_t, engine::Vector3>::From(
            this, [this](std::int32_t total, UIDamageType kind, std::int32_t key, engine::Vector3 at) {
                numbers.push_back({total, kind, key, at});
            });
    hook::Scoped<&IProcesser::RequestLocalDamage> m_local{
        [this](IProcesser*, std::int32_t index, Core*, std::int32_t unitType, std::int32_t damage, std::int32_t part,
               Core* src, std::int32_t shieldHp, std::int32_t before) {
            locals.push_back({index, unitType, damage, part, src, before, shieldHp});
        }};
    hook::Scoped<&IProcesser::RequestLocalShieldDamage> m_shieldLocal{[this](IProcesser*, std::int32_t index, Core*,
                                                                             std::int32_t unitType, std::int32_t damage,
                                                                             std::int32_t part, std::int32_t before) {
        shieldLocals.push_back({index, unitType, damage, part, nullptr, before, -1});
    }};
    hook::Scoped<&CharacterController::Once> m_trait{[this](CharacterController* c, CharacterTrigger type,
                                                            std::string_view, const CharacterValue& v,
                                                            std::string_view) {
        std::optional<std::array<std::int32_t, 3>> split;
        if (v.damage != nullptr) {
            split = *v.damage;
        }
        traits.push_back({Owner(c), type, split});
    }};
    hook::Scoped<&TalentController::Once> m_talent{
        [this](TalentController* t, TalentOccasion type, std::string_view, Core*) {
            occasions.push_back({OwnerOf(t), type});
        }};
    hook::Scoped<&Core::ApplyEffect> m_effect{[this](Core* unit, AbstractSkill*) { effects.push_back(unit); }};
    // A drone overrides the ship's effect step, so its own is watched as well.
    hook::Scoped<&UAVCore::ApplyEffect> m_droneEffect{
        [this](UAVCore* unit, AbstractSkill*) { effects.push_back(unit); }};

    const Core* Owner(const CharacterController* c) const {
        for (const Core* s : {shooter, target}) {
            if (s != nullptr && s->Character() == c) {
                return s;
            }
        }
        return nullptr;
    }
    const Core* OwnerOf(const TalentController* t) const {
        for (const Core* s : {shooter, target}) {
            if (s != nullptr && s->Talent() == t) {
                return s;
            }
        }
        return nullptr;
    }
};

// Counts the talent stacks a landed hull hit gives up: 1 for each one-stack talent clear, 100 for
// any other clear, so that a wrong clear shows in the count.
struct SpecialStackCounter {
    int stacks = 0;
    hook::Scoped<&BufferTrigger::ClearSpecialBuffer> clear{
        [this](BufferTrigger*, std::int32_t number, std::int32_t index, BuffAction action, std::int32_t param) {
            stacks += number == 1 && index == -1 && action == BuffAction::Talent && param == -1 ? 1 : 100;
            return true;
        }};
};

} // namespace vor::test
