#include "tests/shell/LuaHostFixture.h"

#include "platform/engine/animation/Animation.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/physics/Physics.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIEventListener.h"
#include "resources/facade/ResourcesManager.h"
#include "shell/host/LuaBehaviour.h"
#include "shell/host/LuaSpaceshipController.h"
#include "ui/grid/UISuperGrid.h"

namespace vor::test {
namespace {

using LuaFramework::LuaBehaviour;
using ui::UIEventListener;

class LuaBehaviourTest : public LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        // `seen` records calls in order; `weak` holds functions only as long as something else does.
        StartGame(R"(
            seen = {}
            weak = setmetatable({}, { __mode = 'v' })
            function note(text) seen[#seen + 1] = text end
            function nameOf(go) return go and go.name or 'nil' end
            function Released(key) collectgarbage() return weak[key] == nil end
            function Main() end
            Shop = {}
            for _, f in ipairs({ 'Awake', 'OnEnable', 'OnDisable' }) do
                Shop[f] = function(go) note(f .. ' ' .. nameOf(go)) end
            end
            function Shop.Start(...) note('Start ' .. select('#', ...)) end
            function Shop.OnDestroy(go) note('OnDestroy ' .. nameOf(go) .. ' released ' .. tostring(Released('held'))) end
            function Shop.Close() note('Close') end
            GlobalGameManager = { OnDestroy = function(name) note('Global ' .. name) end })");
    }
    // A Lua function kept only weakly under `key` (and by whoever it is handed to).
    lua::Function Fn(const std::string& key, const std::string& body) {
        auto f = L().DoString("local f = function(go, state) " + body + " end weak['" + key + "'] = f return f");
        return f[0].AsFunction();
    }
    bool Released(const std::string& key) { return L().Call("", "Released", {key})[0].AsBool(); }
    std::string Seen() { return std::string(L().DoString("return table.concat(seen, ';')")[0].AsString()); }
    void ClearSeen() { ASSERT_TRUE(L().DoString("seen = {}").ok); }
};

TEST_F(LuaBehaviourTest, LifecycleReachesTheTableNamedLikeTheObject) {
    auto* go = engine::GameObject::Create("Shop(Clone)(Clone)");
    auto* b = go->AddComponent<LuaBehaviour>();
    EXPECT_EQ(go->name(), "Shop");
    EXPECT_EQ(b->tableName(), "Shop");
    auto* button = engine::GameObject::Create("Buy", go->transform());
    b->AddClick(button, Fn("held", "note('click')"));
    Step();
    go->SetActive(false);
    go->SetActive(true);
    b->Close();
    EXPECT_FALSE(go->activeSelf());
    engine::Object::Destroy(go);
    Step();
    EXPECT_EQ(Seen(), "Awake Shop;OnEnable Shop;Start 0;OnDisable Shop;OnEnable Shop;OnDisable Shop;Close;"
                      "OnDestroy Shop released true;Global Shop");
}

TEST_F(LuaBehaviourTest, ClicksAndWindowClosingReachTheirFunctions) {
    ASSERT_TRUE(
        L().DoString("function Shop.OnClick(...) note('OnClick ' .. select('#', ...) .. ' ' .. nameOf(...)) end\n"
                     "function Shop.OnCloseWindows(...) note('OnCloseWindows ' .. select('#', ...)) end")
            .ok);
    auto* go = engine::GameObject::Create("Shop");
    auto* b = go->AddComponent<LuaBehaviour>();
    auto* button = engine::GameObject::Create("Buy", go->transform());
    ClearSeen();
    b->OnClick();
    b->OnClickEvent(button);
    b->CloseWindows();
    EXPECT_EQ(Seen(), "OnClick 0 nil;OnClick 1 Buy;OnCloseWindows 0");
}

// An event list entry calls its function, with the object when it was given one, and holds
// back while a load runs; the effect plays on the animators of the object and its active children.
TEST_F(LuaBehaviourTest, EventListsAndTheEffectAnimation) {
    auto* go = engine::GameObject::Create("Shop");
    auto* b = go->AddComponent<LuaBehaviour>();
    std::vector<ui::EventDelegate> list;
    b->AddEvent(list, Fn("plain", "note('plain ' .. tostring(go))"));
    b->AddEvent(list, lua::Value(std::string("token")), Fn("with", "note('with ' .. tostring(go))"));
    ClearSeen();
    for (auto& entry : list) {
        entry.Execute();
    }
    EXPECT_EQ(Seen(), "plain nil;with token");
    bool loading = true;
    Network::NetworkHost::Host().IsLoading = [&loading] { return loading; };
    ClearSeen();
    for (auto& entry : list) {
        entry.Execute();
    }
    EXPECT_EQ(Seen(), "") << "held back while loading";
    Network::NetworkHost::Host().IsLoading = nullptr;
    b->ClearEvent(list);
    EXPECT_TRUE(list.empty());

    auto* own = go->AddComponent<engine::Animator>();
    auto* shown = engine::GameObject::Create("Shown", go->transform())->AddComponent<engine::Animator>();
    auto* hiddenGo = engine::GameObject::Create("Hidden", go->transform());
    auto* hidden = hiddenGo->AddComponent<engine::Animator>();
    hiddenGo->SetActive(false);
    b->OnInit(nullptr, "payload");
    EXPECT_EQ(b->data, "payload");
    b->PlayEffect(go);
    EXPECT_EQ(own->playedState(), "UI_zlxx_effect");
    EXPECT_EQ(shown->playedState(), "UI_zlxx_effect");
    EXPECT_EQ(hidden->playedState(), "") << "an inactive child plays nothing";
}

TEST_F(LuaBehaviourTest, NothingIsForwardedBeforeTheLuaGameStarts) {
    Util::isLuaInit = false;
    auto* go = engine::GameObject::Create("Shop");
    go->AddComponent<LuaBehaviour>();
    Step();
    engine::Object::Destroy(go);
    Step();
    EXPECT_EQ(Seen(), "");
}

TEST_F(LuaBehaviourTest, InputHandlersReplaceEachOtherPerObject) {
    auto* go = engine::GameObject::Create("Shop");
    auto* b = go->AddComponent<LuaBehaviour>();
    auto* button = engine::GameObject::Create("Buy", go->transform());
    ClearSeen();
    b->AddClick(button, Fn("first", "note('first ' .. nameOf(go))"));
    b->AddClick(button, Fn("second", "note('second ' .. nameOf(go))"));
    EXPECT_TRUE(Released("first"));
    UIEventListener::Click(button);
    EXPECT_EQ(Seen(), "second Buy");
    // One entry per object: a press bound after the click releases the click's function.
    b->AddPress(button, Fn("press", "note('press ' .. tostring(state))"));
    EXPECT_TRUE(Released("second"));
    UIEventListener::Click(button);
    UIEventListener::Press(button, true);
    UIEventListener::Press(button, false);
    EXPECT_EQ(Seen(), "second Buy;press true;press false");
    EXPECT_EQ(b->btnBehaviour().size(), 1u);
}

TEST_F(LuaBehaviourTest, EachKindOfInputReachesItsFunction) {
    auto* go = engine::GameObject::Create("Shop");
    auto* b = go->AddComponent<LuaBehaviour>();
    struct Case {
        const char* object;
        void (LuaBehaviour::*bind)(engine::GameObject*, lua::Function);
        bool (*fire)(engine::GameObject*);
        const char* seen;
    };
    const Case cases[] = {
        {"A", &LuaBehaviour::AddClick, &UIEventListener::Click, "A"},
        {"B", &LuaBehaviour::AddDoubleClick, &UIEventListener::DoubleClick, "B"},
        {"C", &LuaBehaviour::AddDragStart, &UIEventListener::DragStart, "C"},
    };
    for (const auto& c : cases) {
        ClearSeen();
        auto* target = engine::GameObject::Create(c.object, go->transform());
        (b->*c.bind)(target, Fn(c.object, "note(nameOf(go))"));
        EXPECT_TRUE(c.fire(target));
        EXPECT_EQ(Seen(), c.seen);
    }
    // Missing target or function: nothing is bound.
    b->AddClick(nullptr, Fn("x", ""));
    b->AddClick(go, lua::Function());
    EXPECT_EQ(b->btnBehaviour().size(), 3u);
}

TEST_F(LuaBehaviourTest, InputDuringALoadIsDropped) {
    bool loading = true;
    Network::NetworkHost::Host().IsLoading = [&loading] { return loading; };
    auto* go = engine::GameObject::Create("Shop");
    auto* b = go->AddComponent<LuaBehaviour>();
    auto* button = engine::GameObject::Create("Buy", go->transform());
    std::vector<ui::EventDelegate> list;
    b->AddClick(button, Fn("click", "note('click')"));
    b->AddEvent(list, Fn("event", "note('event')"));
    b->AdditionEvent(button, Fn("extra", "note('extra')"));
    ClearSeen();
    EXPECT_FALSE(b->callbackState());
    UIEventListener::Click(button);
    UIEventListener::Press(button, true);
    ui::EventDelegate::Execute(list);
    EXPECT_EQ(Seen(), "");
    loading = false;
    UIEventListener::Click(button);
    UIEventListener::Press(button, true);
    ui::EventDelegate::Execute(list);
    EXPECT_EQ(Seen(), "click;extra;event");
    b->ClearEvent(list);
    EXPECT_TRUE(list.empty());
}

TEST_F(LuaBehaviourTest, AdditionalPressHandlersStayUntilTheyAnswerTrue) {
    auto* go = engine::GameObject::Create("Shop");
    auto* b = go->AddComponent<LuaBehaviour>();
    auto* button = engine::GameObject::Create("Buy", go->transform());
    b->AddPress(button, Fn("press", "note('press')"));
    b->AdditionEvent(button, Fn("once", "note('once') return true"));
    b->AdditionEvent(button, Fn("always", "note('always') return false"));
    b->AdditionEvent(button, Fn("silent", "note('silent')"));
    ClearSeen();
    for (bool pressed : {true, false, true}) {
        UIEventListener::Press(button, pressed);
    }
    EXPECT_EQ(Seen(), "press;once;always;silent;press;always;silent;press;always;silent");
    EXPECT_TRUE(Released("once"));
}

TEST_F(LuaBehaviourTest, AReleaseOverAGuildColliderHandsThatObject) {
    engine::LayerMask::SetLayerName(9, "Guild");
    auto* cameraGo = engine::GameObject::Create("UICamera");
    ui::UICamera::SetCurrentCamera(cameraGo->AddComponent<engine::Camera>());
    auto* badge = engine::GameObject::Create("Badge");
    badge->SetLayer(9);
    badge->transform()->SetPosition({0, 0, 10});
    badge->AddComponent<engine::BoxCollider>();
    const engine::Vector2 centre{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
    ui::UICamera::SetActiveTouches({{centre, {}}});

    auto* go = engine::GameObject::Create("Shop");
    auto* b = go->AddComponent<LuaBehaviour>();
    auto* button = engine::GameObject::Create("Buy", go->transform());
    b->AdditionEvent(button, Fn("f", "note(nameOf(go) .. ' ' .. tostring(state))"));
    ClearSeen();
    UIEventListener::Press(button, true);
    UIEventListener::Press(button, false);
    badge->SetLayer(0); // another layer: the object itself again
    UIEventListener::Press(button, false);
    badge->SetLayer(engine::LayerMask::NameToLayer("UI")); // the interface's own layer counts too
    UIEventListener::Press(button, false);
    EXPECT_EQ(Seen(), "Buy true;Badge false;Buy false;Badge false");
    ui::UICamera::Reset();
}

TEST_F(LuaBehaviourTest, RemovingAndClearingReleaseOnce) {
    auto* go = engine::GameObject::Create("Shop");
    auto* b = go->AddComponent<LuaBehaviour>();
    auto* one = engine::GameObject::Create("One", go->transform());
    auto* two = engine::GameObject::Create("Two", go->transform());
    b->AddClick(one, Fn("one", "note('one')"));
    b->AddClick(two, Fn("two", "note('two')"));
    b->incre = 4;
    b->RemoveClick(one);
    EXPECT_TRUE(Released("one"));
    EXPECT_FALSE(Released("two"));
    b->ClearClick();
    EXPECT_TRUE(Released("two"));
    EXPECT_EQ(b->incre, 0);
    log::Capture capture;
    b->RemoveClick(two);
    ClearSeen();
    UIEventListener::Click(one);
    UIEventListener::Click(two);
    EXPECT_EQ(Seen(), "");
    EXPECT_TRUE(capture.Lines().empty());
}

// The reload disposes the state; what the behaviour holds then reads empty and is let go.
TEST_F(LuaBehaviourTest, ABehaviourOutlivingItsStateLetsGoSafely) {
    auto* go = engine::GameObject::Create("Shop");
    auto* b = go->AddComponent<LuaBehaviour>();
    auto* button = engine::GameObject::Create("Buy", go->transform());
    std::vector<ui::EventDelegate> list;
    b->AddClick(button, Fn("a", "note('a')"));
    b->AdditionEvent(button, Fn("b", "note('b')"));
    b->AddEvent(list, Fn("c", "note('c')"));
    Util::isLuaInit = false;
    host->ClearManager();
    log::Capture capture;
    UIEventListener::Click(button);
    UIEventListener::Press(button, false);
    ui::EventDelegate::Execute(list);
    b->RemoveClick(button);
    list.clear();
    engine::Object::Destroy(go);
    Step();
    EXPECT_TRUE(capture.Lines().empty());
}

// Stand-ins with the toolkit's hook members.
struct Grid {
    std::function<void(engine::GameObject*, int, int)> onInitializeItem;
    std::function<void()> onInitFinish;
    std::function<void()> onReposition;
};
struct ScrollView {
    std::function<void()> onDragFinished;
};
class Typewriter : public engine::MonoBehaviour {
public:
    std::vector<ui::EventDelegate> onFinished;
};

TEST_F(LuaBehaviourTest, GridScrollAndTypewriterHooksCallTheirFunctions) {
    bool loading = true; // these hooks are not held back
    Network::NetworkHost::Host().IsLoading = [&loading] { return loading; };
    auto* go = engine::GameObject::Create("Shop");
    auto* b = go->AddComponent<LuaBehaviour>();
    auto* item = engine::GameObject::Create("Item");
    Grid grid;
    ScrollView scroll;
    auto* label = engine::GameObject::Create("Label")->AddComponent<Typewriter>();
    label->onFinished.emplace_back([] {});
    b->AddInitializeItem(&grid, Fn("item", "note(nameOf(go) .. ' ' .. tostring(state))"));
    b->AddInitFinish(&grid, Fn("finish", "note('finish')"));
    b->AddOnReposition(&grid, Fn("reposition", "note('reposition')"));
    b->AddOnStoppedMoving(&scroll, Fn("stopped", "note('stopped')"));
    b->AddTypewriterEffectDel<Typewriter>(label, Fn("typed", "note('typed')"));
    ClearSeen();
    grid.onInitializeItem(item, 2, 7);
    grid.onInitFinish();
    grid.onReposition();
    scroll.onDragFinished();
    ASSERT_EQ(label->onFinished.size(), 1u);
    ui::EventDelegate::Execute(label->onFinished);
    EXPECT_EQ(Seen(), "Item 2;finish;reposition;stopped;typed");
    b->RemoveInitializeItem(&grid);
    EXPECT_FALSE(grid.onInitializeItem);
}

// The recycling grid's hooks as scripts bind them; a missing grid or function is ignored.
TEST_F(LuaBehaviourTest, ScriptsBindTheRecyclingGridsHooks) {
    auto* b = engine::GameObject::Create("Shop")->AddComponent<LuaBehaviour>();
    auto* grid = engine::GameObject::Create("Grid")->AddComponent<UISuperGrid>();
    auto* item = engine::GameObject::Create("Item");
    const auto bind = L().DoString(R"(
        return function(b, grid)
            b:AddInitializeItem(grid, function(go, wrap, real) note(nameOf(go) .. ' ' .. wrap .. ' ' .. real) end)
            b:AddInitFinish(grid, function(...) note('finish ' .. select('#', ...)) end)
            b:AddInitializeItem(grid, nil)
            b:AddInitFinish(nil, function() note('no grid') end)
        end)");
    ASSERT_TRUE(bind.ok);
    ClearSeen();
    ASSERT_TRUE(bind[0].AsFunction().Call({L().Wrap(b), L().Wrap(grid)}).ok);
    ASSERT_TRUE(grid->onInitializeItem && grid->onInitFinish);
    grid->onInitializeItem(item, 2, 7);
    grid->onInitFinish();
    EXPECT_EQ(Seen(), "Item 2 7;finish 0");
    const auto remove =
        L().DoString("return function(b, grid) b:RemoveInitializeItem(grid) b:RemoveInitializeItem(nil) end");
    ASSERT_TRUE(remove[0].AsFunction().Call({L().Wrap(b), L().Wrap(grid)}).ok);
    EXPECT_FALSE(grid->onInitializeItem);
    EXPECT_TRUE(grid->onInitFinish);
}

// Objects the resources facade loads reach script callbacks as the classes scripts know.
TEST_F(LuaBehaviourTest, LoadedObjectsReachScriptsAsTheirClass) {
    engine::TemplateNode node;
    node.name = "Ships/Lua";
    engine::Resources::AddTemplate("Ships/Lua", engine::Template(node));
    ResourcesManager& resources = ResourcesManager::Instance();
    resources.Init();
    const auto onLoad = L().DoString(R"(
        return function(obj) note(tostring(obj ~= nil) .. ' ' .. (obj and obj.name or '')) end)");
    ClearSeen();
    resources.LoadOriginal<engine::Object>(AssetType::AT_Prefab, "Ships/Lua", {}, onLoad[0].AsFunction(),
                                           eResourceType::Global, false, {});
    resources.LoadedCB();
    EXPECT_EQ(Seen(), "true Ships/Lua");
}

TEST_F(LuaBehaviourTest, SpaceshipControllersHearUpdateEveryFrame) {
    ASSERT_TRUE(L().DoString("Cruiser = { Update = function() note('Update') end }").ok);
    engine::GameObject::Create("Cruiser(Clone)")->AddComponent<LuaFramework::LuaSpaceshipController>();
    ClearSeen();
    Step(3);
    EXPECT_EQ(Seen(), "Update;Update;Update");
}

} // namespace
} // namespace vor::test
