// The framework services for scripts: tweens that call back once, the helper's area lookup,
// the timer service's skipping of stopped and deleted entries, and the object pools.
#include "tests/shell/ShellFixture.h"

#include "net/NetworkManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Quaternion.h"
#include "shell/host/LuaHelper.h"
#include "shell/host/LuaManager.h"
#include "shell/host/TweenManager.h"
#include "shell/services/ObjectPoolManager.h"
#include "shell/services/TimerManager.h"
#include "shell/startup/LuaBindings.h"

namespace vor::test {
namespace {

using namespace LuaFramework;

// Runs a real script host on a tiny Main.lua whose Done() counts its calls. The tests hand Done()
// to a service, move simulated time on with Run() and read the count through Calls().
class FrameworkTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        InstallLuaHost();
        // The script has to be on disk before the host is initialised below. It also defines an
        // empty Main().
        Write(Writable() / "lua" / "Main.lua",
              "calls = 0\nfunction Done() calls = calls + 1 end\nfunction Main() end\n");
        engine::Object::DontDestroyOnLoad(engine::GameObject::Create("GameManager"));
        host = AppFacade::Instance().AddManager<LuaManager>("LuaScriptMgr");
        host->InitManager();
        host->InitStart();
        tweens = AppFacade::Instance().AddManager<TweenManager>("TweenManager");
    }
    lua::Function Done() { return host->lua()->Get("Done").AsFunction(); }
    int64_t Calls() { return host->lua()->Get("calls").AsInteger(); }
    // Moves time on in steps of 0.05 s, so Run(0.5f) makes ten steps. The small margin absorbs
    // rounding in the summed floats, which could otherwise add an eleventh.
    static void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) {
            engine::Engine::Step(0.05f);
        }
    }

    // Both are set in SetUp and only borrowed here; the test never deletes them.
    LuaManager* host = nullptr;
    TweenManager* tweens = nullptr;
};

TEST_F(FrameworkTest, LocalSizeScalesUniformlyThenCallsBackOnce) {
    engine::GameObject* go = engine::GameObject::Create("Ship");
    tweens->LocalSize(go->transform(), 2.0f, 1.0f, Done());
    // Halfway through, only the open range between 1 and 2 is checked, so the test does not depend
    // on the easing curve.
    Run(0.5f);
    EXPECT_GT(go->transform()->localScale().x, 1.0f);
    EXPECT_LT(go->transform()->localScale().x, 2.0f);
    EXPECT_EQ(Calls(), 0);
    // 0.5 s and 0.55 s add up to 1.05 s, one step past the duration. The extra second further down
    // would expose a repeated call.
    Run(0.55f);
    const engine::Vector3 s = go->transform()->localScale();
    EXPECT_FLOAT_EQ(s.x, 2.0f);
    EXPECT_FLOAT_EQ(s.y, 2.0f);
    EXPECT_FLOAT_EQ(s.z, 2.0f);
    EXPECT_EQ(Calls(), 1);
    Run(1.0f);
    EXPECT_EQ(Calls(), 1);
}

TEST_F(FrameworkTest, DelayMoveToMovesLocallyOrInTheWorld) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    // With the parent at x = 10, a local x of 1 is a world x of 11. A move in the wrong space
    // therefore misses the expected 1 by 10.
    parent->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    for (bool isWord : {false, true}) {
        SCOPED_TRACE(isWord);
        engine::GameObject* go = engine::GameObject::Create("Child", parent->transform());
        go->transform()->SetLocalPosition({});
        // The move waits 0.5 s and then takes 0.5 s. The empty function shows that the callback
        // may be left out.
        tweens->DelayMoveTo(isWord, go->transform(), {1.0f, 2.0f, 3.0f}, 0.5f, 0.5f, lua::Function(), false);
        Run(0.45f);
        EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0.0f) << "waits for its delay";
        // 0.45 s and 0.6 s make 1.05 s, just past the delay and the duration together.
        Run(0.6f);
        const engine::Vector3 p = isWord ? go->transform()->position() : go->transform()->localPosition();
        EXPECT_FLOAT_EQ(p.x, 1.0f);
        EXPECT_FLOAT_EQ(p.y, 2.0f);
        EXPECT_FLOAT_EQ(p.z, 3.0f);
    }
}

// Each move of the tween service: world or local space, snapping, the turn towards the end point
// and the delay, with its function called once at the end.
TEST_F(FrameworkTest, EachMoveTakesItsSpaceTurnAndDelay) {
    using Start = std::function<void(TweenManager&, engine::Transform*, lua::Function)>;
    const engine::Vector3 end{1.0f, 2.0f, 3.0f};
    struct Case {
        const char* name;
        Start start;
        bool world;
        bool snaps;
        bool turns;
        float delay;
    };
    // The columns after the call are: world space, snapping to whole numbers, turning towards the
    // end point, and the delay in seconds.
    const Case cases[] = {
        {"MoveTo", [&](TweenManager& t, engine::Transform* x, lua::Function f) { t.MoveTo(x, end, 1.0f, f, false); },
         true, false, false, 0.0f},
        {"MoveTo snapping",
         [&](TweenManager& t, engine::Transform* x, lua::Function f) { t.MoveTo(x, end, 1.0f, f, true); }, true, true,
         false, 0.0f},
        {"LookAtMonveTo",
         [&](TweenManager& t, engine::Transform* x, lua::Function f) { t.LookAtMonveTo(x, end, 1.0f, f, false); }, true,
         false, true, 0.0f},
        {"LookAtMonveTo with a delay",
         [&](TweenManager& t, engine::Transform* x, lua::Function f) { t.LookAtMonveTo(x, end, 1.0f, 0.5f, f, false); },
         true, false, true, 0.5f},
        {"LocalMoveTo", [&](TweenManager& t, engine::Transform* x, lua::Function f) { t.LocalMoveTo(x, end, 1.0f, f); },
         false, false, false, 0.0f},
    };
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one Lua state, so the count starts again at 0 for each.
        ASSERT_TRUE(host->lua()->DoString("calls = 0").ok);
        engine::GameObject* go = engine::GameObject::Create("Ship", parent->transform());
        engine::Transform* t = go->transform();
        t->SetLocalPosition({});
        c.start(*tweens, t, Done());
        float ran = 0.0f;
        if (c.delay > 0.0f) {
            ran = c.delay - 0.05f;
            Run(ran);
            EXPECT_FLOAT_EQ(t->localPosition().x, 0.0f) << "waits for its delay";
            EXPECT_GT(engine::Quaternion::Dot(t->rotation(), engine::Quaternion::identity()), 0.9999f);
        }
        // Brings each case to 0.45 s into its one-second move. With the 0.5 s delay, 0.45 s have
        // already run and 0.5 s follow, 0.95 s in all; without a delay, it is 0.45 s at once.
        Run(c.delay + 0.45f - ran);
        const float halfway = c.world ? t->position().x : t->localPosition().x;
        // Between the ends x is a fraction unless the move snaps. A steady world move from 10 to
        // 1, for example, would be at 5.95 here.
        EXPECT_EQ(halfway == std::round(halfway), c.snaps) << halfway;
        Run(0.6f);
        const engine::Vector3 p = c.world ? t->position() : t->localPosition();
        EXPECT_NEAR(p.x, end.x, 1e-4f);
        EXPECT_NEAR(p.y, end.y, 1e-4f);
        EXPECT_NEAR(p.z, end.z, 1e-4f);
        // The dot product of two equal unit rotations is 1, so a value below 0.9999 means the
        // object has turned away from its starting rotation.
        EXPECT_EQ(engine::Quaternion::Dot(t->rotation(), engine::Quaternion::identity()) < 0.9999f, c.turns);
        EXPECT_EQ(Calls(), 1);
    }
}

TEST_F(FrameworkTest, TheHelperFindsTheManagersByTheirNames) {
    EXPECT_EQ(LuaHelper::GetNetManager(), nullptr);
    auto* net = AppFacade::Instance().AddManager<NetworkManager>("NetworkManager");
    EXPECT_EQ(LuaHelper::GetNetManager(), net);
    EXPECT_EQ(LuaHelper::GetTweenManager(), tweens);
    EXPECT_EQ(LuaHelper::GetPanelManager(), nullptr) << "no panel manager is registered";
}

// The helper's adapters call the script's function with what they are given, and nothing else.
TEST_F(FrameworkTest, TheHelpersAdaptersPassTheirArguments) {
    lua::State& lua = *host->lua();
    // select('#', ...) counts the arguments, nil ones included, and `got` keeps the first. An
    // argument too many or too few therefore shows in the number.
    const lua::Function record =
        lua.DoString("return function(...) n = select('#', ...) got = ... end")[0].AsFunction();
    // Joins the count and the first argument into one string, using the name for an engine object
    // and tostring for anything else.
    auto seen = [&lua] {
        return std::to_string(lua.Get("n").AsInteger()) + " " +
               std::string(lua.DoString("return tostring(type(got) == 'userdata' and got.name or got)")[0].AsString());
    };
    LuaHelper::Action(record)();
    EXPECT_EQ(seen(), "0 nil");
    LuaHelper::VoidDelegate(record)(engine::GameObject::Create("Ship"));
    EXPECT_EQ(seen(), "1 Ship");
    LuaHelper::OnCallLuaFunc(lua::Bytes{'a', 'b', 'c'}, record);
    EXPECT_EQ(seen(), "1 abc");
    LuaHelper::OnJsonCallFunc("{}", record);
    EXPECT_EQ(seen(), "1 {}");
}

TEST_F(FrameworkTest, IsExitInAreaList) {
    EXPECT_FALSE(LuaHelper::IsExitInAreaList(1)) << "before any list";
    // No list at all is answered like a list without the id: with false.
    LoginBridge::GetAllAreaIds = [] { return std::optional<std::vector<int32_t>>(); };
    EXPECT_FALSE(LuaHelper::IsExitInAreaList(1));
    LoginBridge::GetAllAreaIds = [] { return std::optional<std::vector<int32_t>>({3, 7}); };
    EXPECT_TRUE(LuaHelper::IsExitInAreaList(7));
    EXPECT_FALSE(LuaHelper::IsExitInAreaList(1));
}

// A component that counts its timer calls. A timer entry's target has to implement
// ITimerBehaviour.
class Ticker : public engine::MonoBehaviour, public ITimerBehaviour {
public:
    void TimerUpdate() override { ++ticks; }
    int ticks = 0;
};

TEST_F(FrameworkTest, TimerRunsSkipStoppedAndDeletedEntries) {
    engine::GameObject* go = engine::GameObject::Create("Timers");
    auto* timers = go->AddComponent<TimerManager>();
    auto* a = go->AddComponent<Ticker>();
    auto* b = go->AddComponent<Ticker>();
    auto* c = go->AddComponent<Ticker>();
    auto ia = std::make_shared<TimerInfo>("A", a);
    auto ib = std::make_shared<TimerInfo>("B", b);
    auto ic = std::make_shared<TimerInfo>("C", c);
    // The first entry is offered twice, so four calls leave three entries.
    for (const auto& i : {ia, ib, ic, ia}) {
        timers->AddTimerEvent(i);
    }
    EXPECT_EQ(timers->Objects().size(), 3u) << "an entry is listed once";
    // A stopped entry stays listed and can be resumed, as happens further down. A removed one is
    // not run again.
    timers->StopTimerEvent(ib);
    timers->RemoveTimerEvent(ic);
    // The runs fall at about 0, 1 and 2 s, which makes three.
    Run(2.05f); // Start, then a run at once and one each second
    EXPECT_EQ(a->ticks, 3);
    EXPECT_EQ(b->ticks, 0);
    EXPECT_EQ(c->ticks, 0);
    timers->ResumeTimerEvent(ib);
    timers->Run();
    EXPECT_EQ(b->ticks, 1);
    timers->StopTimer();
    Run(2.0f);
    // The three timed runs and the one by hand make four. The two seconds after StopTimer add
    // none.
    EXPECT_EQ(a->ticks, 4);
}

// Scripts list their own entries; a target without TimerUpdate is refused at once.
TEST_F(FrameworkTest, ScriptsListTimerEntriesOfBehavioursWithTimerUpdate) {
    engine::GameObject* go = engine::GameObject::Create("Timers");
    auto* timers = go->AddComponent<TimerManager>();
    auto* a = go->AddComponent<Ticker>();
    lua::State& lua = *host->lua();
    lua.Set("timers", lua.Wrap(timers));
    // The cast hands the script a plain component handle, so TimerInfo.New has to look for
    // TimerUpdate on the object behind it.
    lua.Set("ticker", lua.Wrap(static_cast<engine::Component*>(a)));
    lua.Set("plain", lua.Wrap(static_cast<engine::Component*>(go->AddComponent<TweenManager>())));
    // `stopped` is read before the resume, because info.stop changes with it. pcall turns the
    // refusal into two return values, so the chunk still succeeds.
    const auto r = lua.DoString(R"(
        local info = LuaFramework.TimerInfo.New("A", ticker)
        timers:AddTimerEvent(info)
        timers:AddTimerEvent(info)
        timers:StopTimerEvent(info)
        local stopped = info.stop
        timers:ResumeTimerEvent(info)
        local ok, why = pcall(LuaFramework.TimerInfo.New, "B", plain)
        return stopped, info.stop, ok, why)");
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.values.size(), 4u);
    EXPECT_TRUE(r.values[0].AsBool());
    EXPECT_FALSE(r.values[1].AsBool());
    EXPECT_FALSE(r.values[2].AsBool());
    EXPECT_NE(std::string(r.values[3].AsString()).find("LuaFramework.TimerInfo.New : the target has no TimerUpdate"),
              std::string::npos);
    ASSERT_EQ(timers->Objects().size(), 1u) << "listed once";
    timers->Run();
    EXPECT_EQ(a->ticks, 1);
    // Entries are matched by identity: this new one has the same name and target as the listed
    // entry, yet the listed one stays and runs again below.
    ASSERT_TRUE(lua.DoString("timers:RemoveTimerEvent(LuaFramework.TimerInfo.New('A', ticker))").ok)
        << "an entry never listed changes nothing";
    timers->Run();
    EXPECT_EQ(a->ticks, 2);
}

TEST_F(FrameworkTest, PoolsHandOutAndTakeBackInstances) {
    engine::GameObject* go = engine::GameObject::Create("Pools");
    auto* pools = go->AddComponent<ObjectPoolManager>();
    const engine::Template bullet(engine::TemplateNode{.name = "Bullet"});
    // The first number is how many instances are ready from the start, as the check below
    // confirms.
    GameObjectPool* pool = pools->CreatePool("bullets", 2, 4, &bullet);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->AvailableCount(), 2u);
    engine::GameObject* first = pools->Get("bullets");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform()->parent()->gameObject()->name(), "ObjectPool");
    pools->Release("bullets", first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(pool->AvailableCount(), 2u);
    // Get takes the count from 2 to 1. The return names another pool, so the instance is not put
    // back and the count stays at 1.
    pool->ReturnObjectToPool("other", pools->Get("bullets"));
    EXPECT_EQ(pool->AvailableCount(), 1u) << "the wrong pool name takes nothing back";
    EXPECT_EQ(pools->Get("missing"), nullptr);
}

} // namespace
} // namespace vor::test
