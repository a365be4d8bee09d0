/*
 * Puts a scene on top of ShipTest in which the effects of a buff can be read back as plain strings
 * and counts. SetUp plugs the recording views, the loader and the hooks into the game's global
 * access points; a test then makes ships, applies buffs to their holders and steps frames. Loads,
 * notices and draws collect in the fixture's own members, in call order, for the test to compare.
 * Those members are handed out by address, so TearDown detaches the factory and the loader while
 * they still exist.
 */
#pragma once
// Shared pieces of the buff tests: ships on a scene root with a skill manager the effect
// factory reports to, scripted draws, a buff pool that writes down what it hands out, and a
// journal of the notices that reach the façade.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/GameProxy.h"
#include "battle/rules/BufferData.h"
#include "battle/rules/GameMathf.h"
#include "battle/units/effects/BaseEffect.h"
#include "battle/units/effects/BuffResourcer.h"
#include "battle/units/effects/BufferProperties.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/effects/EffectFactory.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/skills/SkillManager.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"
#include "tests/battle/units/ships/ShipTestSupport.h"

namespace vor::test {

// Hands out fresh objects named after the visual and writes down every load and return.
class RecordingBuffLoader : public BuffLoader {
public:
    engine::GameObject* LoadObject(std::string_view name, engine::Vector3 pos, engine::Vector3 fwd) override {
        (void)pos, (void)fwd;
        // Written before the refusal check, so a load that fails is still in the journal: the name
        // "ab" gives "load ab" and then null.
        journal.push_back("load " + std::string(name));
        if (name.size() < 3 || refuse) {
            return nullptr;
        }
        engine::GameObject* go = engine::GameObject::Create(name);
        // The scale is read at each load, so a test that changes loadScale affects later objects
        // and not those already handed out.
        go->transform()->SetLocalScale(loadScale);
        // The mesh renderer sits on the child called BigDot; the root object gets none here.
        if (withBigDot) {
            engine::GameObject* dot = engine::GameObject::Create("BigDot", go->transform());
            dot->AddComponent<engine::MeshRenderer>();
        }
        return go;
    }
    // The duration is cut to whole seconds in the journal, so 2.9 reads as "2". The object is not
    // destroyed here, only remembered in returned, so a test can compare the pointer with the one
    // it was given.
    void UnLoadObject(std::string_view name, engine::GameObject* go, float duration) override {
        journal.push_back("unload " + std::string(name) + " " + std::to_string(static_cast<int>(duration)));
        returned.push_back(go);
    }
    std::vector<std::string> journal;
    std::vector<engine::GameObject*> returned;
    engine::Vector3 loadScale{1.0f, 1.0f, 1.0f};
    bool withBigDot = false;
    bool refuse = false;
};

// Adds the invisible and invincible calls to the journal its base already writes to, which lets a
// test check their order against the other decal calls.
class EffectDecal : public RecordingDecal {
public:
    using RecordingDecal::RecordingDecal;
    void BeginInvisible() override { journal->push_back("BeginInvisible"); }
    void EndInvisible() override { journal->push_back("EndInvisible"); }
    void BeginInvincible(const std::string& model) override { journal->push_back("BeginInvincible " + model); }
    void EndInvincible() override { journal->push_back("EndInvincible"); }
};

class EffectViews : public RecordingViews {
public:
    // Each decal gets a pointer to the one journal of these views, so calls from several ships
    // land in one list in call order. The caller owns the decal, but the views must outlive it.
    std::unique_ptr<DecalController> CreateDecal(Core*) override { return std::make_unique<EffectDecal>(&journal); }
};

class EffectsTest : public ShipTest {
protected:
    void SetUp() override {
        ShipTest::SetUp();
        ShipViewFactory::Register(&effectViews);
        // The loader stays a member of the fixture; BuffResourcer gets only its address, which is
        // why TearDown sets it back to null.
        BuffResourcer::SetLoader(&loader);
        fight.debuffRangeMin = -1.0f;
        fight.debuffRangeMax = 1.0f;
        fight.debuffProbabilityMax = 1.0f;
        GameProxy::Instance().SetGameData(&fight);
        gm = Root();
        skills = BattleManager::Create<SkillManager>(gm);
        // Init needs the manager, so this comes after Create; from here on the factory has a skill
        // manager to report to.
        EffectFactory::Init(skills);
        // Every notice the factory passes on, as "add id number action" or "remove id".
        hook::Set<&GameProxy::NoticeAddEffect>(
            [this](GameProxy*, BaseEffect* e, std::int32_t number, BuffAction action, std::int32_t) {
                notices.push_back("add " + std::to_string(e->id()) + " " + std::to_string(number) + " " +
                                  std::to_string(static_cast<int>(action)));
            });
        hook::Set<&GameProxy::NoticeRemoveEffect>(
            [this](GameProxy*, BaseEffect* e) { notices.push_back("remove " + std::to_string(e->id())); });
        // Scripted draws; 0 once the script runs out.
        hook::Set<&GameMathf::Next>([this](SeedType) {
            ++drawCount;
            if (draws.empty()) {
                return 0.0f;
            }
            const float d = draws.front();
            draws.erase(draws.begin());
            return d;
        });
    }
    void TearDown() override {
        EffectFactory::Reset();
        BuffResourcer::SetLoader(nullptr);
        ShipTest::TearDown();
    }

    Core* ShipAt(std::int32_t index, engine::Vector3 at = {}) { return Ship(at, Record(index), gm); }

    static std::shared_ptr<BufferData> Buff(BufferType type, std::int32_t id, std::int32_t value,
                                            float duration = 10.0f, std::int32_t maxNum = 5) {
        auto b = std::make_shared<BufferData>(type);
        b->id = id;
        b->value = value;
        b->duration = duration;
        b->maxNum = maxNum;
        b->state = 1;
        return b;
    }
    static BufferTrigger* Holder(BaseCore* unit) { return BufferTrigger::Get(unit->gameObject()); }
    // The server's path: no draw, no notice.
    static BaseEffect* Put(BaseCore* unit, const std::shared_ptr<BufferData>& b, std::int32_t number = 1,
                           ShipCore* releaser = nullptr) {
        BufferTrigger* holder = Holder(unit);
        holder->ApplyBufferByServer(releaser, unit, b.get(), number, -1, BuffAction::Normal, -1);
        // Looked up by id after the call, so the result is what the holder keeps under that id,
        // not necessarily an object made by this call.
        return holder->GetEffect(b->id);
    }
    static void Frame(float dt = 0.1f) { engine::Engine::Step(dt); }

    EffectViews effectViews;
    RecordingBuffLoader loader;
    ShipSceneRoot* gm = nullptr;
    SkillManager* skills = nullptr;
    std::vector<std::string> notices;
    // Consumed from the front, so a test that plays the same scene twice has to fill it again.
    std::vector<float> draws;
    int drawCount = 0;
};

} // namespace vor::test
