// The AR ship showcase against the scripted session: opening and closing, the floor found,
// the effects cached two loads at a time, the ship flown in on whole units, skills and shield
// held back while loading, the ship's radius, the device without AR and the scripts' calls.

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/units/skills/AbstractSkill.h"
#include "battle/units/skills/SkillFactory.h"
#include "battle/view/ShakeCamera.h"
#include "ar/ARShipManager.h"
#include "battle/core/BattleLuaBinding.h"
#include "battle/hud/ships/MaskPlane.h"
#include "battle/rules/BattleHost.h"
#include "battle/rules/BufferData.h"
#include "battle/rules/SkillData.h"
#include "battle/view/InstallBattleView.h"
#include "maps/SpaceshipRotate.h"
#include "net/NetworkHost.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/media/Audio.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/hook/Hook.h"
#include "platform/lua/ClassBinders.h"
#include "platform/lua/State.h"
#include "platform/ui/UITweener.h"
#include "resources/facade/ResourcesManager.h"
#include "tests/ar/ARTestSupport.h"

namespace vor::test {
namespace {

using engine::Vector3;
using Journal = std::vector<std::string>;

// Loads answer when the test says; what was cached and loaded is kept.
class HeldLoader final : public FightResourceFactory::Loader {
public:
    // Makes a bare object named after the path, so a load succeeds even for a path that was not
    // preloaded and a test can find the object by that name.
    engine::GameObject* Load(const std::string& path, eResourceType) override {
        loads.push_back(path);
        return engine::GameObject::Create(path);
    }
    // The " kept" suffix keeps this entry apart from one made by Destroy: a test that looks for
    // the bare path in `released` is not satisfied by an effect that came back through here.
    void UnLoad(const std::string& path, engine::GameObject* go, eResourceType, float) override {
        released.push_back(path + " kept");
        engine::Object::Destroy(go);
    }
    void Destroy(const std::string& path, engine::GameObject* go, eResourceType, float) override {
        released.push_back(path);
        engine::Object::Destroy(go);
    }
    // True for paths that Answer has finished or that a test put into `loaded` by hand. A path
    // still waiting in `pending` counts as absent.
    bool Exists(const std::string& path, eResourceType) override { return loaded.count(path) > 0; }
    // Holds the callback instead of running it, so a load stays in flight until Answer is called.
    // `mostInFlight` keeps the highest queue length seen, which still shows the peak after the
    // queue has drained.
    void PreLoad(const std::string& path, eResourceType, bool, FightResourceFactory::Done done) override {
        pending.emplace_back(path, std::move(done));
        mostInFlight = std::max(mostInFlight, static_cast<int>(pending.size()));
    }
    void Cache(const std::string& path, std::int32_t count, eResourceType, float) override { cached[path] = count; }
    // Answers at once with null, so code that loads this way gets no object in these tests.
    void LoadAlone(const std::string&, bool, FightResourceFactory::OnObject callback) override { callback(nullptr); }
    // Answers the oldest load.
    void Answer() {
        // The entry is moved out and erased before `done` runs, because the callback may start
        // another preload, and a push into `pending` could move the elements under a reference.
        // The path joins `loaded` first, so Exists is already true inside the callback. The queue
        // must not be empty here; callers check that.
        auto [path, done] = std::move(pending.front());
        pending.erase(pending.begin());
        loaded.insert(path);
        done();
    }

    std::vector<std::pair<std::string, FightResourceFactory::Done>> pending;
    std::set<std::string> loaded;
    std::map<std::string, int> cached;
    std::vector<std::string> loads, released;
    int mostInFlight = 0;
};

class RecordingLua final : public Network::ILuaCaller {
public:
    explicit RecordingLua(Journal& journal) : m_journal(journal) {}
    // Keeps the module and function names and drops the arguments, so a journal line reads like
    // "Lua ARShipCtrl.CheckScanedSucess".
    void CallMethod(std::string_view module, std::string_view function, std::span<const lua::Value>) override {
        m_journal.push_back("Lua " + std::string(module) + "." + std::string(function));
    }

private:
    Journal& m_journal;
};

using LoadModelAsy = void (ResourcesManager::*)(std::string_view, std::vector<ResourcesManager::OnObjectCB>);

// The manager is reached through Instance() and outlives a test, so each test starts from an
// unopened showcase and TearDown closes it again. Music, pool, model, warning and script calls go
// into one journal, which lets a test compare their order as well as their presence. Effects go
// through `loader` and finish when the test answers them.
class ShowcaseTest : public ARTest {
protected:
    void SetUp() override {
        ARTest::SetUp();
        InstallBattleView();
        session->SetSupport(true, true);
        session->steady = ScriptedARSession::ScriptFrame{};
        session->SetPose({0.0f, 0.0f, 0.0f}, engine::Quaternion::Euler(45.0f, 30.0f, 0.0f)); // looking down

        // The factory and the network host get plain pointers to members of this fixture, so
        // TearDown must take them back before the fixture is destroyed.
        FightResourceFactory::SetLoader(&loader);
        Network::NetworkHost::SetLuaCaller(&lua);
        Network::NetworkHost::Host().ShowWarning = [this](const std::string& t) { journal.push_back("warn " + t); };
        BattleHost& battle = BattleHost::Instance();
        main = Cam("Main Camera");
        ui = Cam("UICamera");
        clear = Cam("ClearCamera");
        // Hands the showcase the three cameras made above. The cast in the default branch is
        // needed: a bare nullptr has another type, and the lambda's return type could not be
        // deduced.
        battle.GetCamera = [this](CameraType t) {
            switch (t) {
            case CameraType::CT_MainCamera:
                return main;
            case CameraType::CT_UiCamera:
                return ui;
            case CameraType::CT_BgCamera:
                return clear;
            default:
                return static_cast<engine::Camera*>(nullptr);
            }
        };
        battle.SetBGMMute = [this](bool mute) { journal.push_back(mute ? "music muted" : "music on"); };
        uiRoot = engine::GameObject::Create("ARShipPanel");
        uiRoot->AddComponent<engine::AudioSource>();
        // The marker is looked up by this child name under the panel passed to ShowModel, so the
        // name has to match.
        engine::GameObject::Create("Icon_Point", uiRoot->transform())->AddComponent<Logic::Fight::MaskPlane>();
    }
    // Closing comes first because it still needs what the later lines remove: it releases effects
    // through the loader and turns the music on through BattleHost. It also runs while the journal
    // and the hooks are alive, as members are destroyed after TearDown.
    void TearDown() override {
        ARShipManager::Instance().CloseAR();
        FightResourceFactory::SetLoader(nullptr);
        Network::NetworkHost::SetLuaCaller(nullptr);
        Network::NetworkHost::Reset();
        BattleHost::Reset();
        ARTest::TearDown();
    }
    static engine::Camera* Cam(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::Camera>();
    }
    ARShipManager& M() { return ARShipManager::Instance(); }
    // The second value is the ship's scale (2), the third the scale of skill objects (0.5), the
    // fourth the hover height above the floor (3) and the last the distance limit (2.5). The
    // expected numbers in the tests below follow from these.
    void Open() { M().OpenAR(1.0f, 2.0f, 0.5f, 3.0f, 2.5f); }
    // The focus square finds the floor at `at`.
    void FindFloor(Vector3 at = {10.25f, 0.5f, 40.75f}) {
        Step(); // the rig starts and hears the focus square
        // The position is written before the event is raised, so that a listener reading it finds
        // the new place.
        RVARGlobalData::SimulationPlanePosition = at;
        RVFocusSquare::FocusSquareIntiEvent();
        Step(2);
    }
    // Finishes one load per frame until nothing is pending and the manager reports the end of
    // loading. The limit of 40 frames keeps a test from hanging; since the loop can also end that
    // way, tests that depend on the result check `m_isLoadFinish` themselves.
    void AnswerAll() {
        for (int i = 0; i < 40 && (!loader.pending.empty() || !M().m_isLoadFinish); ++i) {
            if (!loader.pending.empty()) {
                loader.Answer();
            }
            Step();
        }
    }
    // Models arrive at once: a ship with a box, its muzzle and its hover tween.
    engine::GameObject* MakeShip() {
        // The name is the same whichever model was asked for; the journal tells which one it was.
        // The box's longest side of 20 gives a radius of 10 at scale 1 and 20 at the ship scale of
        // 2.
        auto* ship = engine::GameObject::Create("Ship_101");
        ship->AddComponent<engine::BoxCollider>()->size = {10, 4, 20};
        auto* inner = engine::GameObject::Create("Ship", ship->transform());
        engine::GameObject::Create("Target_Fight", inner->transform());
        auto* hover = ship->AddComponent<ui::TweenPosition>();
        // Starts switched off, so a later enabled() shows that the showcase itself began the
        // hover.
        hover->SetEnabled(false);
        return ship;
    }
    // The cast picks the overload that takes a list of callbacks. They run inside the call, so the
    // ship exists by the time ShowModel returns and tests can examine it without a step.
    hook::Scoped<static_cast<LoadModelAsy>(&ResourcesManager::LoadModelAsy)> models{
        [this](ResourcesManager*, std::string_view name, std::vector<ResourcesManager::OnObjectCB> done) {
            journal.push_back("load " + std::string(name));
            engine::GameObject* ship = MakeShip();
            // Every callback gets the same object: one request makes one ship, however many
            // listeners it has.
            for (auto& d : done) {
                d(ship);
            }
        }};
    hook::Scoped<&ResourcesManager::DestroyModel> destroyed{
        [this](ResourcesManager*, std::string_view name, engine::GameObject* go) {
            journal.push_back("destroy " + std::string(name));
            engine::Object::Destroy(go);
        }};
    hook::Scoped<&ResourcesManager::SetPoolRecycle> recycling{
        [this](ResourcesManager*, bool on) { journal.push_back(on ? "recycle on" : "recycle off"); }};
    // Fills the effect slots by position and registers the skill. An empty string leaves that slot
    // blank, slots past the end of the list keep what GetSkill gave them, and names after the
    // seventh are ignored. The returned pointer is the registered skill, so a test can still add
    // to it before opening.
    std::shared_ptr<SkillData> Skill(float lifeTime, std::vector<std::string> effects) {
        auto s = M().GetSkill();
        s->lifeTime = lifeTime;
        // The order here is what the lists in the tests refer to: bullet, destroy, hit, muzzle,
        // trail, halo, air.
        std::string* slots[] = {&s->bulletEffect, &s->destroyEffect, &s->hitEffect, &s->muzzleEffect,
                                &s->trailEffect,  &s->haloEffect,    &s->airEffect};
        for (std::size_t i = 0; i < effects.size() && i < 7; ++i) {
            *slots[i] = effects[i];
        }
        M().AddSkill(s);
        return s;
    }
    // Picks the journal lines of one kind in their original order, so a test can check the script
    // calls without listing the music and pool lines around them.
    Journal Lines(std::string_view prefix) const {
        Journal out;
        for (const auto& l : journal) {
            if (l.starts_with(prefix)) {
                out.push_back(l);
            }
        }
        return out;
    }

    HeldLoader loader;
    Journal journal;
    // Writes into the same journal as the hooks, so script calls are ordered with everything else.
    RecordingLua lua{journal};
    engine::Camera *main = nullptr, *ui = nullptr, *clear = nullptr;
    engine::GameObject* uiRoot = nullptr;
};

TEST_F(ShowcaseTest, OpeningPlacesTheRigAndHidesTheSceneCamerasAndClosingRestoresThem) {
    Open();
    ASSERT_TRUE(M().m_arkit);
    EXPECT_NE(engine::GameObject::Find("ARRoot"), nullptr);
    EXPECT_FALSE(main->gameObject()->activeSelf());
    EXPECT_FALSE(clear->gameObject()->activeSelf());
    EXPECT_FALSE(M().m_goARUI->activeSelf());
    EXPECT_FALSE(M().m_quad->activeSelf());
    EXPECT_EQ(RVARGlobalData::DistanceLimit, 2.5f);
    EXPECT_TRUE(RVARGlobalData::IsOpenSimulationPlane);
    engine::Camera* ar = M().goARCam.get();
    ASSERT_NE(ar, nullptr);
    EXPECT_EQ(ar->cullingMask, engine::LayerMask::GetMask({"spaceship", "device", "skill", "uav", "hightlight",
                                                           "shield", "ardoor", "Default"}));
    EXPECT_EQ(ar->gameObject()->tag(), "MainCamera");
    EXPECT_EQ(ar->transform()->Find("TrhoughDoor/Camera")->gameObject()->tag(), "MainCamera");
    // The comparison is of the whole journal: opening does these two things in this order and
    // neither warns, loads a model nor calls a script.
    EXPECT_EQ(journal, (Journal{"recycle off", "music muted"}));

    // Cleared so that the next comparison holds just what closing adds.
    journal.clear();
    M().CloseAR();
    Step();
    EXPECT_EQ(journal, (Journal{"recycle on", "music on"}));
    EXPECT_TRUE(main->gameObject()->activeSelf());
    EXPECT_TRUE(clear->gameObject()->activeSelf());
    EXPECT_EQ(engine::GameObject::Find("RVARkit"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("ARRoot"), nullptr);
    // Opened with 2, so 1 shows that closing reset it. The height was opened with 3 and is
    // expected to keep that value.
    EXPECT_EQ(M().m_shipScale1, 1.0f);
    EXPECT_EQ(M().m_shipHeightScale, 3.0f) << "the height scale stays";
    EXPECT_FALSE(RVARGlobalData::IsOpenSimulationPlane);
    EXPECT_TRUE(M().m_listSkill.empty());
}

TEST_F(ShowcaseTest, AShipIsShownOnlyOnceTheFloorIsFoundWhichTheScriptsHearOnce) {
    Open();
    struct Case {
        const char* path;
        Journal said;
    };
    // Both calls are refused before the floor is found, but an empty path is refused silently
    // while a named ship brings a warning. The exact comparison also proves that no model load was
    // started.
    const Case cases[] = {{"", {}}, {"Ship_101", {"warn 当前没有扫描到平面"}}};
    for (const Case& c : cases) {
        journal.clear();
        EXPECT_FALSE(M().ShowModel(c.path, uiRoot)) << c.path;
        EXPECT_EQ(journal, c.said) << "nothing loaded";
    }
    // Frames alone must not tell the scripts anything; the floor has to be reported first.
    Step(5);
    EXPECT_TRUE(Lines("Lua").empty());
    FindFloor();
    // FindFloor has already stepped past the event. The extra frames would bring out a second call
    // if the scripts were told on each frame.
    Step(5);
    EXPECT_EQ(Lines("Lua"), Journal{"Lua ARShipCtrl.CheckScanedSucess"});
    EXPECT_TRUE(M().m_isAction);
    EXPECT_TRUE(M().m_quad->activeSelf());
    journal.clear();
    EXPECT_TRUE(M().ShowModel("Ship_101", uiRoot));
    EXPECT_EQ(Lines("load"), Journal{"load Ship_101"});
    EXPECT_TRUE(uiRoot->GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_FALSE(RVARGlobalData::IsOpenSimulationPlane) << "the focus square stops";
    EXPECT_TRUE(M().ShowModel("Ship_102", uiRoot));
    EXPECT_EQ(Lines("destroy"), Journal{"destroy Ship_101"}) << "the shown ship goes first";
}

TEST_F(ShowcaseTest, EffectsAreCachedAtMostFourTimesThreeLoadsAtATime) {
    loader.loaded.insert("prefabs/effects/Held"); // already loaded: not queued
    // With the next skill, "Slug" is named 3 + 2 = 5 times and is expected to be cached 4 times,
    // the cap. The blank slot adds nothing.
    Skill(2.0f, {"Slug", "Blast", "Slug", "Slug", "", "Held"});
    auto twice = Skill(1.0f, {"Slug", "Slug"});
    auto buff = std::make_shared<BufferData>();
    buff->effect = "Glow";
    // Added after the skill was registered but before opening, so the effect queue built by OpenAR
    // still takes it in: "Glow" is expected once.
    twice->bufferDatas().push_back(buff);
    Open();
    for (int i = 0; i < 40 && !M().m_isLoadFinish; ++i) {
        Step();
        EXPECT_LE(static_cast<int>(loader.pending.size()), ARShipManager::kMaxLoading + 1);
        // No answer is given until three loads wait together, so the queue can reach its limit.
        // After the fourth frame any waiting load is answered, otherwise the last one or two of
        // the five would stay pending and loading would not end.
        if (loader.pending.size() == 3 || (i > 3 && !loader.pending.empty())) {
            loader.Answer();
        }
    }
    EXPECT_TRUE(M().m_isLoadFinish);
    EXPECT_EQ(loader.mostInFlight, 3); // one more starts while at most two are in flight
    // The first two belong to the showcase itself, the arrival effect and the shield, and are
    // queued whatever the skills are. "Held" is missing because it was already loaded. The whole
    // map is compared, so an extra entry fails too.
    const std::map<std::string, int> expected = {{"prefabs/effects/Effect_prefab_ui_lz/JC_chuxian_lanse_kpf", 1},
                                                 {"prefabs/effects/function0300p", 1},
                                                 {"prefabs/effects/Slug", 4},
                                                 {"prefabs/effects/Blast", 1},
                                                 {"prefabs/effects/Glow", 1}};
    EXPECT_EQ(loader.cached, expected);
}

// Opening restarts the session; a skill's air effect is queued too; loading ends only when
// the last queued load is done.
TEST_F(ShowcaseTest, OpeningRestartsAndLoadingEndsWithTheLastEffect) {
    // Six blanks put "Air" into the seventh slot, the air effect.
    Skill(1.0f, {"", "", "", "", "", "", "Air"});
    Open();
    bool restarted = false;
    for (const auto& run : session->runs()) {
        // Compared for equality, so a run must carry both options and no others. The session may
        // have had other runs, hence the search through all of them.
        restarted = restarted || run.options == (ar::RunOptionResetTracking | ar::RunOptionRemoveExistingAnchors);
    }
    EXPECT_TRUE(restarted);
    for (int i = 0; i < 3; ++i) {
        Step();
    }
    ASSERT_EQ(loader.pending.size(), 3u); // arrival, shield, air
    loader.Answer();
    loader.Answer();
    Step(2);
    // Two of three loads are answered here. An empty queue of unstarted effects is not enough to
    // end loading while one is still in flight.
    EXPECT_FALSE(M().m_isLoadFinish);
    loader.Answer();
    Step(2);
    EXPECT_TRUE(M().m_isLoadFinish);
    EXPECT_EQ(loader.cached.count("prefabs/effects/Air"), 1u);
}

TEST_F(ShowcaseTest, SkillsAndShieldWaitForTheEffectsAndThenFireAndToggle) {
    Skill(2.5f, {"Slug"});
    Open();
    FindFloor();
    ASSERT_TRUE(M().ShowModel("Ship_101", uiRoot));
    journal.clear();
    // A skill is already registered, so the zero comes from the unfinished loading and not from a
    // bad index.
    EXPECT_EQ(M().Play(0), 0.0f);
    M().OperShield();
    EXPECT_EQ(Lines("warn"), (Journal{"warn 资源加载中，请耐心等待", "warn 资源加载中，请耐心等待"}));
    EXPECT_FALSE(M().m_goShiled);
    AnswerAll();
    ASSERT_TRUE(M().m_isLoadFinish);
    journal.clear();
    // 2.5 from the skill plus 1 gives 3.5. The skill was added before opening, which shows that
    // opening keeps the list.
    EXPECT_EQ(M().Play(0), 3.5f) << "the skill's life and a second";
    {
        log::Capture capture;
        // One skill is registered, so 0 is the sole valid index. One past the end and a negative
        // index each log an error and return 0.
        EXPECT_EQ(M().Play(1), 0.0f);
        EXPECT_EQ(M().Play(-1), 0.0f);
        EXPECT_EQ(capture.Count(log::Level::Error), 2u);
        EXPECT_TRUE(capture.Contains("ARShipManager.Play : no skill at 1 of 1"));
    }
    M().OperShield();
    engine::GameObject* shield = M().m_goShiled.get();
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->transform()->parent(), M().m_curShip->transform());
    // radius 20 (box 20 long, scale 2) x 3 / ship scale 2
    EXPECT_NEAR(shield->transform()->localScale().x, 30.0f, 1e-4f);
    // The same object is hidden and shown again: both checks below use the pointer taken after the
    // first call.
    M().OperShield();
    EXPECT_FALSE(shield->activeSelf());
    M().OperShield();
    EXPECT_TRUE(shield->activeSelf());
    EXPECT_TRUE(Lines("warn").empty());
}

// Removing the ship hides its shield and puts the arrival effect back hidden; closing releases
// the shield and sets the motion scale back.
TEST_F(ShowcaseTest, RemovingHidesTheShieldAndEffectAndClosingReleasesThem) {
    Open();
    FindFloor();
    ASSERT_TRUE(M().ShowModel("Ship_101", uiRoot));
    AnswerAll();
    M().OperShield();
    engine::GameObject* shield = M().m_goShiled.get();
    engine::GameObject* effect = M().m_goEffect.get();
    ASSERT_TRUE(shield != nullptr && effect != nullptr);
    // Half a second in ten frames, longer than the fly-in, so the hover is running before the ship
    // is removed.
    Step(10, 0.05f); // arrived
    ui::TweenPosition* bob = M().m_curShip->GetComponent<ui::TweenPosition>();
    ASSERT_TRUE(bob->enabled()) << "it hovers";
    M().RemoveModel();
    EXPECT_FALSE(bob->enabled());
    EXPECT_FALSE(shield->activeSelf());
    EXPECT_FALSE(effect->activeSelf());
    // Back under the rig's root, the effect no longer hangs below the ship and can serve the next
    // one.
    EXPECT_EQ(effect->transform()->parent(), M().m_root->transform());
    // Any value other than 1 would do; it makes the reset on closing visible.
    RVARGlobalData::movecoefficient = 5.0f;
    loader.released.clear();
    M().CloseAR();
    EXPECT_EQ(RVARGlobalData::movecoefficient, 1.0f);
    // The bare path matches an entry from the loader's Destroy, not one from UnLoad, which carries
    // a suffix.
    EXPECT_NE(std::find(loader.released.begin(), loader.released.end(), "prefabs/effects/function0300p"),
              loader.released.end());
}

TEST_F(ShowcaseTest, ClosingHidesTheMarkerAndTheCubeAndReleasesTheArrivalEffect) {
    Open();
    FindFloor();
    ASSERT_TRUE(M().ShowModel("Ship_101", uiRoot));
    Step(10, 0.05f);
    auto* marker = uiRoot->transform()->Find("Icon_Point")->GetComponent<Logic::Fight::MaskPlane>();
    ASSERT_TRUE(marker->isActive());
    // Held by a reference rather than a raw pointer because closing may destroy the cube. The
    // check below accepts either outcome, gone or switched off.
    const engine::Ref<engine::GameObject> cube = M().goCube;
    ASSERT_TRUE(cube);
    loader.released.clear();
    M().CloseAR();
    EXPECT_FALSE(marker->isActive());
    EXPECT_FALSE(marker->gameObject()->activeSelf());
    EXPECT_TRUE(!cube || !cube->activeSelf());
    EXPECT_NE(std::find(loader.released.begin(), loader.released.end(),
                        "prefabs/effects/Effect_prefab_ui_lz/JC_chuxian_lanse_kpf"),
              loader.released.end());
}

TEST_F(ShowcaseTest, AFiredSkillIsNamedSkillAndAimsAtTheShip) {
    Skill(2.5f, {"Slug"});
    Open();
    FindFloor();
    ASSERT_TRUE(M().ShowModel("Ship_101", uiRoot));
    AnswerAll();
    ASSERT_TRUE(M().m_playerMuzzle);
    // With the muzzle off the centre, a skill aimed at the muzzle's own position would not pass
    // the TargetPoint check.
    M().m_playerMuzzle->SetLocalPosition({0, 0, 5}); // the muzzle ahead of the ship's centre
    int acted = 0;
    // Counts the calls to the rotator. The hook ends with the test body, so it is gone before
    // TearDown closes the showcase.
    hook::Scoped<&SpaceshipRotate::StartDragProjection> rotator{[&](SpaceshipRotate*) { ++acted; }};
    ASSERT_GT(M().Play(0), 0.0f);
    EXPECT_EQ(acted, 1) << "the rotator hears that the player acted";
    engine::GameObject* fired = engine::GameObject::Find("Skill");
    ASSERT_NE(fired, nullptr);
    const auto* skill = fired->GetComponent<AbstractSkill>();
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->TargetPoint, M().m_curShip->transform()->position());
}

TEST_F(ShowcaseTest, SkillObjectsTakeTheSecondScaleWhileOpen) {
    engine::Transform* skills = engine::GameObject::Create("Skills")->transform();
    // Gives the factory a parent for skill objects that this test can observe.
    SkillFactory::Build(skills);
    Open();
    EXPECT_EQ(skills->localScale(), Vector3::one() * 0.5f);
    M().CloseAR();
    EXPECT_EQ(skills->localScale(), Vector3::one());
    // Takes the parent back, as the factory would otherwise keep a transform that belongs to this
    // test.
    SkillFactory::Build(nullptr);
}

TEST_F(ShowcaseTest, AShieldNamedZeroIsNeverMade) {
    M().shieldEffect = "0";
    Open();
    FindFloor();
    ASSERT_TRUE(M().ShowModel("Ship_101", uiRoot));
    AnswerAll();
    M().OperShield();
    EXPECT_FALSE(M().m_goShiled);
    // The manager is shared between tests, so the usual name is put back by hand; other tests
    // expect the effect of that name to be cached and released.
    M().shieldEffect = "function0300p";
}

TEST_F(ShowcaseTest, TheShipFliesInFromTheRightOnWholeUnitsAndThenHovers) {
    Open();
    FindFloor();
    const Vector3 floor = RVARGlobalData::SimulationPlanePosition; // where the focus square rests
    ASSERT_TRUE(M().ShowModel("Ship_101", uiRoot));
    engine::GameObject* ship = M().m_curShip.get();
    ASSERT_NE(ship, nullptr);
    // The floor plus the height of 3 passed to OpenAR. This target keeps its fractions; the
    // rounding shows in the positions during the flight and in `end`.
    const Vector3 hover = floor + Vector3{0.0f, 3.0f, 0.0f};
    const engine::Transform* cam = M().goARCam->transform();
    EXPECT_EQ(ship->transform()->position(), hover + cam->right() * 20.0f) << "the start, before any step";
    EXPECT_EQ(ship->transform()->localScale(), Vector3::one() * 2.0f);
    EXPECT_FALSE(M().m_spaceshipRotate->enabled());
    const float start = engine::Time::time();
    int moving = 0;
    // Steps of 0.05 s give about six rounds, the last starting near 0.25 s. Five are required
    // below, which leaves room for rounding in the clock and still proves that the loop ran.
    while (engine::Time::time() - start < 0.29f) {
        Step(1, 0.05f);
        const Vector3 p = ship->transform()->position();
        EXPECT_TRUE(p.x == std::round(p.x) && p.y == std::round(p.y) && p.z == std::round(p.z))
            << p.x << " " << p.y << " " << p.z;
        ++moving;
    }
    EXPECT_GE(moving, 5);
    Step(3, 0.05f);
    // Each axis is rounded by itself and halves go away from zero: a height of 3.5 becomes 4.
    const Vector3 end{std::round(hover.x), std::round(hover.y), std::round(hover.z)};
    EXPECT_TRUE(M().m_spaceshipRotate->enabled());
    const auto* bob = ship->GetComponent<ui::TweenPosition>();
    EXPECT_TRUE(bob->enabled());
    EXPECT_EQ(bob->from, end) << "it hovers from where it arrived";
    // The hover rises two units straight up from the arrival point and, with PingPong, comes back
    // down.
    EXPECT_EQ(bob->to - bob->from, (Vector3{0.0f, 2.0f, 0.0f}));
    EXPECT_EQ(bob->style, ui::UITweener::Style::PingPong);
    EXPECT_EQ(bob->duration, 3.0f);
    const auto* marker = uiRoot->transform()->Find("Icon_Point")->GetComponent<Logic::Fight::MaskPlane>();
    EXPECT_TRUE(marker->isActive());
    engine::GameObject* effect = M().m_goEffect.get();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform()->parent(), ship->transform());
    EXPECT_NEAR(effect->transform()->localScale().x, 1.0f, 1e-4f) << "radius 10 (before the fly-in scale) x 0.1";
}

// A shown ship: the marker under "Icon_Point" switched off until the ship arrives, the muzzle
// "Ship/Target_Fight", the ship under the rotator, turned to the camera's yaw - 90, and the
// arrival effect turned 90 degrees about the vertical.
TEST_F(ShowcaseTest, AShownShipIsSetUpBeforeItFliesIn) {
    Open();
    FindFloor();
    ASSERT_TRUE(M().ShowModel("Ship_101", uiRoot));
    engine::GameObject* ship = M().m_curShip.get();
    ASSERT_NE(ship, nullptr);
    const auto* marker = uiRoot->transform()->Find("Icon_Point")->GetComponent<Logic::Fight::MaskPlane>();
    EXPECT_FALSE(marker->isActive());
    EXPECT_EQ(M().m_playerMuzzle.get(), ship->transform()->Find("Ship/Target_Fight"));
    EXPECT_EQ(ship->transform()->parent(), M().m_spaceshipRotate->transform());
    const float yaw = M().goARCam->transform()->eulerAngles().y - 90.0f;
    // Compared by angle, since two quaternions with different components can describe the same
    // turn.
    EXPECT_LT(engine::Quaternion::Angle(ship->transform()->rotation(), engine::Quaternion::Euler(0, yaw, 0)), 0.01f);
    engine::GameObject* effect = M().m_goEffect.get();
    ASSERT_NE(effect, nullptr);
    EXPECT_LT(engine::Quaternion::Angle(effect->transform()->localRotation(), engine::Quaternion::Euler(0, 90, 0)),
              0.01f);
}

TEST_F(ShowcaseTest, TheArrivalShakesTheInterfaceForHalfASecondAndHoversOnRealTime) {
    Open();
    FindFloor();
    ASSERT_TRUE(M().ShowModel("Ship_101", uiRoot));
    // The rotator is switched on at the arrival, so its flag serves as the signal. The limit of 40
    // frames, two seconds, ends the wait if the ship does not arrive, and the assertion after it
    // then fails.
    for (int i = 0; i < 40 && !M().m_spaceshipRotate->enabled(); ++i) {
        Step(1, 0.05f); // until it arrives
    }
    ASSERT_TRUE(M().m_spaceshipRotate->enabled());
    EXPECT_TRUE(M().m_curShip->GetComponent<ui::TweenPosition>()->ignoreTimeScale) << "the hover runs on real time";
    ASSERT_TRUE(M().m_shakeCamera);
    EXPECT_EQ(M().m_shakeCamera->shakeObj.get(), ui->gameObject()) << "the interface shakes";
    // Eight frames of 0.05 s make 0.4 s and four more make 0.6 s, so the two checks lie on either
    // side of the half second.
    Step(8, 0.05f);
    EXPECT_TRUE(M().m_shakeCamera->isShaking()) << "0.4 s after the arrival";
    Step(4, 0.05f);
    EXPECT_FALSE(M().m_shakeCamera->isShaking()) << "0.6 s after the arrival";
}

// On arrival the marker follows the ship, placed through the interface camera from the AR camera.
TEST_F(ShowcaseTest, TheArrivalBindsTheMarkerToTheShipAndBothCameras) {
    struct Bound {
        engine::GameObject* ship;
        engine::Camera* ui;
        engine::Camera* ar;
    };
    std::vector<Bound> bound;
    // Records the arguments of each binding, so the test can check which ship and which cameras
    // were handed over and how often.
    hook::Scoped<&Logic::Fight::MaskPlane::SetContent> binding{
        [&](Logic::Fight::MaskPlane*, engine::GameObject* ship, engine::Camera* uc, engine::Camera* ac) {
            bound.push_back({ship, uc, ac});
        }};
    Open();
    FindFloor();
    ASSERT_TRUE(M().ShowModel("Ship_101", uiRoot));
    for (int i = 0; i < 40 && !M().m_spaceshipRotate->enabled(); ++i) {
        Step(1, 0.05f); // until it arrives
    }
    // Exactly one binding per arrival; the assertion also guards the indexing below.
    ASSERT_EQ(bound.size(), 1u);
    EXPECT_EQ(bound[0].ship, M().m_curShip.get());
    EXPECT_EQ(bound[0].ui, ui);
    EXPECT_EQ(bound[0].ar, M().goARCam.get());
}

// A rig whose template is stored switched off is shown all the same.
TEST_F(ShowcaseTest, ARigStoredSwitchedOffIsShown) {
    const engine::Template* stored = engine::Resources::LoadTemplate("Prefabs/ARPref/RVARkit");
    ASSERT_NE(stored, nullptr);
    // The stored template is const, so a copy is switched off and registered under the same path,
    // where OpenAR then finds it.
    engine::Template off = *stored;
    off.root().active = false;
    engine::Resources::AddTemplate("Prefabs/ARPref/RVARkit", off);
    Open();
    ASSERT_TRUE(M().m_arkit);
    EXPECT_TRUE(M().m_arkit->activeSelf());
}

TEST_F(ShowcaseTest, TheRadiusComesFromTheBoxTheSphereOrFifty) {
    struct Case {
        const char* name;
        int collider; // 0 none, 1 box, 2 sphere, 3 another kind
        Vector3 scale;
        float radius;
    };
    // The last two rows have a scale of 4 and still expect 50: the fallback is not multiplied by
    // the scale.
    const Case cases[] = {
        {"box", 1, {2, 1, 1}, 20.0f},    // largest scale 2 x half of the largest size 20
        {"sphere", 2, {1, 3, 1}, 15.0f}, // largest scale 3 x radius 5
        {"none", 0, {4, 4, 4}, 50.0f},
        {"other", 3, {4, 4, 4}, 50.0f},
    };
    for (const Case& c : cases) {
        auto* go = engine::GameObject::Create(c.name);
        go->transform()->SetLocalScale(c.scale);
        if (c.collider == 1) {
            go->AddComponent<engine::BoxCollider>()->size = {10, 4, 20};
        } else if (c.collider == 2) {
            go->AddComponent<engine::SphereCollider>()->radius = 5;
        } else if (c.collider == 3) {
            // A collider is present but is neither a box nor a sphere, which must lead to the same
            // fallback as having none.
            go->AddComponent<engine::MeshCollider>();
        }
        EXPECT_NEAR(ARShipManager::Radius(go), c.radius, 1e-4f) << c.name;
    }
}

TEST_F(ShowcaseTest, WithoutARAndWithBadValuesTheShowcaseStaysClosed) {
    struct Case {
        const char* name;
        bool supported;
        float shipScale1, disLimit;
        const char* error;
    };
    // NaN makes every ordered comparison false, so a test such as "limit <= 0" alone would let it
    // through. It needs its own case beside the zero and negative ones.
    const float nan = std::nanf("");
    const Case cases[] = {
        {"no AR", false, 1.0f, 2.0f, "ARShipManager.OpenAR : AR not supported"},
        {"zero scale", true, 0.0f, 2.0f, "ARShipManager.OpenAR : the scales and the distance limit"},
        {"nan limit", true, 1.0f, nan, "ARShipManager.OpenAR : the scales and the distance limit"},
        {"negative limit", true, 1.0f, -1.0f, "ARShipManager.OpenAR : the scales and the distance limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session->SetSupport(c.supported, c.supported);
        journal.clear();
        // Made anew in each round, so the count of one error belongs to this case alone.
        log::Capture capture;
        // The other arguments are valid, so a refusal can be traced to the one value the case
        // changes.
        M().OpenAR(1.0f, c.shipScale1, 1.0f, 1.0f, c.disLimit);
        EXPECT_EQ(capture.Count(log::Level::Error), 1u);
        EXPECT_TRUE(capture.Contains(c.error));
        EXPECT_FALSE(M().isAction);
        EXPECT_EQ(engine::GameObject::Find("RVARkit"), nullptr);
        EXPECT_TRUE(main->gameObject()->activeSelf());
        EXPECT_TRUE(journal.empty()) << "music and pools untouched";
    }
}

TEST_F(ShowcaseTest, TheScriptsReachTheShowcaseWithCheckedArguments) {
    lua::State state;
    InstallBattleLua(state);
    lua::ApplyClassBinders(state);
    log::Capture capture;
    // The string in place of the distance must be refused without raising a script error, since
    // the lines after it have to run. Skills can be made and added while the showcase is closed,
    // and Play with a string is refused in the same way.
    const lua::Results r = state.DoString(R"(
        local m = ARShipManager.Instance()
        m:OpenAR("far", 1, 1, 1, 1)
        local closed = not m.m_isLoadFinish
        local s = m:GetSkill()
        s.lifeTime = 4
        m:AddSkill(s)
        return closed, m:Play("first"), #tostring(m.shieldEffect)
    )");
    ASSERT_TRUE(r.ok);
    // Checked before the values are indexed. The third value just shows that `shieldEffect` can be
    // read from a script; its length is not compared.
    ASSERT_EQ(r.values.size(), 3u);
    EXPECT_TRUE(r.values[0].AsBool());
    // A refused Play still returns the number 0, so a script can use the result as a duration.
    EXPECT_EQ(r.values[1].AsNumber(), 0.0);
    EXPECT_FALSE(M().isAction) << "a string distance opens nothing";
    // Exactly one, the skill added by the script.
    EXPECT_EQ(M().m_listSkill.size(), 1u);
    EXPECT_TRUE(capture.Contains("ARShipManager.OpenAR"));
    EXPECT_TRUE(capture.Contains("ARShipManager.Play"));
}

} // namespace
} // namespace vor::test
