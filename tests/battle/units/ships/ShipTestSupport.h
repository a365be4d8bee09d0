#pragma once
// Shared pieces of the ship tests: a scene root whose armies and battle description the
// test sets, view pieces that write down what the ship asks of them, and a ship builder.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/core/GameManager.h"
#include "battle/core/GameProxy.h"
#include "battle/core/NeutralManager.h"
#include "battle/core/PlayerManager.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/FightData.h"
#include "battle/rules/FightRange.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/FightTime.h"
#include "battle/rules/SkillData.h"
#include "battle/units/effects/BufferProperties.h"
#include "battle/units/effects/BufferTrigger.h"
#include "battle/units/effects/Properties.h"
#include "battle/units/ships/Core.h"
#include "battle/units/ships/ShipViews.h"
#include "battle/units/skills/VirtualSkill.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/physics/Physics.h"
#include "platform/hook/Hook.h"
#include "tests/battle/BattleTestSupport.h"

namespace vor::test {

using Journal = std::vector<std::string>;

class ShipSceneRoot : public GameManager {
public:
    Journal* journal = nullptr;
    // The live lists, to change as a test needs (their indexes by place are built again).
    CoreList& PlayerArmy() {
        m_ownArmyGrid.Invalidate();
        return m_ownArmyList;
    }
    CoreList& EnemyArmy() {
        m_enemyArmyGrid.Invalidate();
        return m_enemyArmyList;
    }
    CoreList& AllArmy() { return m_relativeAllArmyList; }
    // The side managers the army queries read; the test root starts without them.
    PlayerManager* Players() {
        if (m_playerManager.get() == nullptr) {
            m_playerManager = BattleManager::Create<PlayerManager>(this);
        }
        return m_playerManager.get();
    }
    NeutralManager* Neutrals() {
        if (m_neutralManager.get() == nullptr) {
            m_neutralManager = BattleManager::Create<NeutralManager>(this);
        }
        return m_neutralManager.get();
    }
    void CheckSpaceshipDead(Core*) override { Note("CheckSpaceshipDead"); }
    void CancelShield(Core*) override { Note("CancelShield"); }

protected:
    // The battle is under way: the clock an offline root holds still until it begins runs,
    // and there is no load run (the test fills the armies).
    void Awake() override {
        GameManager::Awake();
        FightTime::timeScale = 1.0f;
    }
    void Start() override {}

private:
    void Note(const std::string& what) {
        if (journal != nullptr) {
            journal->push_back(what);
        }
    }
};

class RecordingMsg : public MsgController {
public:
    explicit RecordingMsg(Journal* j) : journal(j) {}
    void Push(const std::string& text) override { journal->push_back("Push " + text); }
    Journal* journal;
};

class RecordingHint : public HintController {
public:
    // The free-aim point a test sets; none by default.
    std::optional<engine::Vector3> freePoint;
    bool GetFreeTactialValide(engine::Vector3& point) override {
        if (freePoint) {
            point = *freePoint;
        }
        return freePoint.has_value();
    }
    RecordingHint(Journal* j, engine::Animator* a) : journal(j), animator(a) {}
    engine::Animator* ActiveJumpObject(bool state, bool needAnimator, bool destroy) override {
        journal->push_back(std::string("Jump ") + (state ? "show" : "hide") + (destroy ? " destroy" : ""));
        return needAnimator ? animator : nullptr;
    }
    void ActiveSpecial(SpecialEffectID id, float time) override {
        journal->push_back("Special " + std::to_string(static_cast<int>(id)) + " " + std::to_string(time));
    }
    void ActiveWeaponHint(bool state) override { weaponHints.push_back(state); }
    Journal* journal;
    engine::Animator* animator;
    std::vector<bool> weaponHints;
};

// The dissolve steps of the warps are kept apart from the journal.
struct WarpSteps {
    std::vector<float> in, out;
};

class RecordingDecal : public DecalController {
public:
    explicit RecordingDecal(Journal* j, WarpSteps* w = nullptr) : journal(j), warps(w) {}
    void BeginLeapIn() override { journal->push_back("BeginLeapIn"); }
    void LeapIning(float percent) override {
        if (warps != nullptr) {
            warps->in.push_back(percent);
        }
    }
    void EndLeapIn() override { journal->push_back("EndLeapIn"); }
    void BeginLeapOut() override { journal->push_back("BeginLeapOut"); }
    void LeapOuting(float percent) override {
        if (warps != nullptr) {
            warps->out.push_back(percent);
        }
    }
    void EndLeapOut() override { journal->push_back("EndLeapOut"); }
    void Sneak() override { journal->push_back("Sneak"); }
    Journal* journal;
    WarpSteps* warps;
};

class CountingHightlight : public HightlightController {
public:
    explicit CountingHightlight(int* o) : offs(o) {}
    void FlashingOff() override { ++*offs; }
    int* offs;
};

// The shot organisers a ship creates, held as bound (their own release does not run).
struct ShotCapture {
    std::vector<VirtualSkill*> shots;
    hook::Scoped<&VirtualSkill::Release> release{[this](VirtualSkill* s) { shots.push_back(s); }};
};

// Records which pieces a ship asks for, in order, and what the hint sees of the ship.
class RecordingViews : public ShipViewFactory {
public:
    Journal journal;
    WarpSteps warps;
    int highlightOffs = 0;
    engine::Animator* jumpAnimator = nullptr;
    std::unique_ptr<HightlightController> CreateHightlight(Core*) override {
        journal.push_back("create Hightlight");
        return std::make_unique<CountingHightlight>(&highlightOffs);
    }
    std::unique_ptr<DecalController> CreateDecal(Core*) override {
        journal.push_back("create Decal");
        return std::make_unique<RecordingDecal>(&journal, &warps);
    }
    std::unique_ptr<HintController> CreateHint(Core* core) override {
        journal.push_back("create Hint, bulk z " + std::to_string(static_cast<int>(core->Bulk().z)));
        return std::make_unique<RecordingHint>(&journal, jumpAnimator);
    }
    std::unique_ptr<MsgController> CreateMsg(Core*) override {
        journal.push_back("create Msg");
        return std::make_unique<RecordingMsg>(&journal);
    }
};

class ShipTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        ShipViewFactory::Register(&views);
        FightRange::Initialize(kRange);
    }
    void TearDown() override {
        ShipViewFactory::Register(nullptr);
        hook::Registry::Instance().ClearAll();
        // A root the engine's reset frees never unbinds itself: the next root would stay inert.
        GameProxy::Instance().UnBinding();
        BattleTest::TearDown();
    }

    // A scene root with a bound, offline battle description.
    ShipSceneRoot* Root() {
        auto* gm = engine::GameObject::Create("GameManager")->AddComponent<ShipSceneRoot>();
        gm->journal = &views.journal;
        gm->BindingData(&fight);
        return gm;
    }

    static std::shared_ptr<SpaceshipData> Record(std::int32_t index = 1) {
        auto d = std::make_shared<SpaceshipData>();
        d->index = index;
        d->objectTag = "Client";
        d->maxHp = 1000;
        d->SetCurHp(1000);
        d->maxEnergy = 100;
        d->SetCurEnergy(100);
        d->maxPoopLife = d->curPoopLife = 20;
        d->maxBowLife = d->curBowLife = 20;
        d->maxLeftWingLife = d->curLeftWingLife = 20;
        d->maxRightWingLife = d->curRightWingLife = 20;
        d->propulsion = 100;
        d->mass = 100;
        d->maxMoveSpeed = 50;
        d->roteSpeed = 10;
        d->subType = 3;
        return d;
    }

    // A ship with a box collider of bulk (10, 4, 20) at `at`, facing +z.
    Core* Ship(engine::Vector3 at, std::shared_ptr<SpaceshipData> d = Record(), GameManager* gm = nullptr) {
        engine::GameObject* go = engine::GameObject::Create("ship");
        go->transform()->SetPosition(at);
        go->AddComponent<engine::BoxCollider>()->size = {10, 4, 20};
        Core* core = go->AddComponent<Core>();
        core->Build(gm, std::move(d), "", kRange);
        return core;
    }

    static constexpr engine::Vector3 kRange{2000.0f, 0.0f, 2000.0f};
    RecordingViews views;
    FightData fight;
};

} // namespace vor::test
