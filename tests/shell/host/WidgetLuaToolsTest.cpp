// The scripts' scene helpers: components by type name, the standard cameras, toggles, and the
// saved camera records with their exact encoding.
#include "tests/shell/ShellFixture.h"

#include "battle/units/ships/Core.h"
#include "battle/units/ships/UAVCore.h"
#include "battle/units/skills/PreviewManager.h"
#include "maps/ExploreMapViewController.h"
#include "maps/GalaxyBigMapRotaion.h"
#include "maps/J5BillBoard.h"
#include "maps/UI3DModelRotation.h"
#include "messages/Record.h"
#include "messages/camera_property.rec.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/AnimationComponent.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/engine/rendering/Skybox.h"
#include "platform/lua/State.h"
#include "platform/ui/ToolkitHelpers.h"
#include "platform/ui/ToolkitTweens.h"
#include "platform/ui/TypewriterEffect.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UITable.h"
#include "platform/ui/UITextureWidgets.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidget.h"
#include "shell/host/LuaBehaviour.h"
#include "shell/host/WidgetLuaTools.h"
#include "ui/anchor/ScreenAnchors.h"
#include "ui/anim/UIAnimationGroup.h"
#include "ui/grid/UISuperGrid.h"
#include "ui/grid/UIWrapGrid.h"
#include "ui/grid/UIWrapTable.h"
#include "ui/layout/PanelClipForCustom.h"
#include "ui/motion/CustomTweens.h"
#include "ui/stick/UIAnalogStick.h"
#include "ui/text/UISuperLabel.h"
#include "ui/wheel/DrawRotation.h"
#include "ui/widgets/GrayWidgets.h"

namespace vor::test {
namespace {

using Tools = WidgetLuaTools;

// The tools keep what they have looked up, such as the standard cameras, in static state. Reset
// runs on both sides of a test, so that no test inherits pointers to another one's destroyed
// objects.
class WidgetToolsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ResetResources();
        Tools::Reset();
    }
    void TearDown() override {
        Tools::Reset();
        ShellTest::TearDown();
    }
    // "CameraRoot" with the five standard cameras, leaving out `except`.
    static void BuildCameras(std::string_view except = {}) {
        engine::GameObject* root = engine::GameObject::Create("CameraRoot");
        engine::GameObject* ui = engine::GameObject::Create("UI Root", root->transform());
        const std::pair<engine::Transform*, std::string_view> places[] = {{root->transform(), "Main Camera"},
                                                                          {ui->transform(), "Camera"},
                                                                          {ui->transform(), "ClearCamera"},
                                                                          {ui->transform(), "Guild"},
                                                                          {root->transform(), "UI3DCamera"}};
        // Main Camera and UI3DCamera hang under CameraRoot, the other three under its UI Root. A
        // left-out camera has no object at all, not just an object without the component.
        for (const auto& [parent, name] : places) {
            if (name != except) {
                engine::GameObject::Create(name, parent)->AddComponent<engine::Camera>();
            }
        }
    }
    static std::vector<uint8_t> Encode(const CameraProperty& r) {
        std::vector<uint8_t> out;
        EXPECT_TRUE(Serialize(out, r));
        return out;
    }
};

TEST_F(WidgetToolsTest, ComponentsByTypeName) {
    engine::GameObject* go = engine::GameObject::Create("Panel");
    auto* label = go->AddComponent<ui::UILabel>();
    // An empty path means the object itself; otherwise it names a child. An unknown child, an
    // unknown type name and a null name give null instead of an error.
    EXPECT_EQ(Tools::GetChildComponent(go, "", "UILabel"), label);
    EXPECT_EQ(Tools::GetChildComponent(go, "", "uilabel"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(Tools::GetChildComponent(go, "", nullptr), nullptr);
    EXPECT_EQ(Tools::GetChildComponent(go, "", "Camera"), nullptr) << "not in the table";
    engine::GameObject* child = engine::GameObject::Create("Title", go->transform());
    auto* childLabel = child->AddComponent<ui::UILabel>();
    EXPECT_EQ(Tools::GetChildComponent(go, "Title", "UILabel"), childLabel);
    EXPECT_EQ(Tools::GetChildComponent(go, "Missing", "UILabel"), nullptr);
    // Both counts match the two lists of the next test, 44 rows and 10 rows. A name added to the
    // tools needs a new count here and a new row there, or it stays untested.
    EXPECT_EQ(Tools::ChildComponentNames().size(), 44u);
    EXPECT_EQ(Tools::AddComponentNames().size(), 10u);

    EXPECT_EQ(Tools::AddComponent(go, "UILabel"), label) << "an existing label is returned";
    EXPECT_EQ(go->GetComponents<ui::UILabel>().size(), 1u);
    EXPECT_EQ(Tools::AddComponent(go, "UIToggle"), nullptr) << "not in the add table";
    EXPECT_NE(Tools::AddComponent(child, "UIPanel"), nullptr);
}

// Every type name the scripts may give finds its own class, on an object of its own.
TEST_F(WidgetToolsTest, EachTypeNameFindsItsClass) {
    using Make = engine::Component* (*)(engine::GameObject*);
    // Each row attaches a component by its C++ class and then looks it up by name, so a name wired
    // to the wrong class returns null or another pointer. The UITweener row attaches a TweenAlpha,
    // which shows that a base class name finds a derived component.
    const std::pair<const char*, Make> children[] = {
        {"UISprite", [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<ui::UISprite>(); }},
        {"UIAnimationGroup",
         [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<UIAnimationGroup>(); }},
        {"UIGrid", [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<ui::UIGrid>(); }},
        {"UISuperGrid", [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<UISuperGrid>(); }},
        {"UIScrollView",
         [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<ui::UIScrollView>(); }},
        {"UIDragScrollView",
         [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<ui::UIDragScrollView>(); }},
        {"UILabel", [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<ui::UILabel>(); }},
        {"UITable", [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<ui::UITable>(); }},
        {"UISlider", [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<ui::UISlider>(); }},
        {"UIWidget", [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<ui::UIWidget>(); }},
        {"UIScrollBar", [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<ui::UIScrollBar>(); }},
        {"UIToggle", [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<ui::UIToggle>(); }},
        {"UIPanel", [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<ui::UIPanel>(); }},
        {"TextMesh", [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<engine::TextMesh>(); }},
        {"Animator", [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<engine::Animator>(); }},
        {"UITexture", [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<ui::UITexture>(); }},
        {"Animation", [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<engine::Animation>(); }},
        {"UITweener", [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<ui::TweenAlpha>(); }},
        {"TypewriterEffect",
         [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<ui::TypewriterEffect>(); }},
        {"UIFixedPosition",
         [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<UIFixedPosition>(); }},
        {"TweenRotation",
         [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<ui::TweenRotation>(); }},
        {"BoxCollider",
         [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<engine::BoxCollider>(); }},
        {"TweenWidth", [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<ui::TweenWidth>(); }},
        {"UIPlaySound", [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<ui::UIPlaySound>(); }},
        {"UIMoveTween", [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<UIMoveTween>(); }},
        {"UIAnalogStick", [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<UIAnalogStick>(); }},
        {"UIButtonScale",
         [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<ui::UIButtonScale>(); }},
        {"DrawRotation", [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<DrawRotation>(); }},
        {"LuaBehaviour",
         [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<LuaFramework::LuaBehaviour>(); }},
        {"UI3DModelRotation",
         [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<UI3DModelRotation>(); }},
        {"UISuperSprite", [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<UISuperSprite>(); }},
        {"UISuperTexture",
         [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<UISuperTexture>(); }},
        {"UIInput", [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<ui::UIInput>(); }},
        {"UICenterOnChild",
         [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<ui::UICenterOnChild>(); }},
        {"TweenAlpha", [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<ui::TweenAlpha>(); }},
        {"TweenScale", [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<ui::TweenScale>(); }},
        {"PanelClipForCustom",
         [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<PanelClipForCustom>(); }},
        {"PreviewManager",
         [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<PreviewManager>(); }},
        {"UIWrapGrid", [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<UIWrapGrid>(); }},
        {"UIWrapTable", [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<UIWrapTable>(); }},
        {"UIPlayTween", [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<ui::UIPlayTween>(); }},
        {"UIFollowedPanel",
         [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<UIFollowedPanel>(); }},
        {"ExploreMapViewController",
         [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<ExploreMapViewController>(); }},
        {"UISuperLabel", [](engine::GameObject* g) -> engine::Component* { return g->AddComponent<UISuperLabel>(); }},
    };
    for (const auto& [name, make] : children) {
        // A new object per row: on a shared one, a lookup by base class could return a component
        // of an earlier row.
        engine::GameObject* go = engine::GameObject::Create(name);
        engine::Component* made = make(go);
        ASSERT_NE(made, nullptr) << name;
        EXPECT_EQ(Tools::GetChildComponent(go, "", name), made) << name;
    }

    using Has = engine::Component* (*)(engine::GameObject*);
    // The other direction: the component is added by name and found by its C++ class. The same
    // pointer from both means that the name made the right class.
    const std::pair<const char*, Has> added[] = {
        {"UISprite", [](engine::GameObject* g) -> engine::Component* { return g->GetComponent<ui::UISprite>(); }},
        {"UIAnimationGroup",
         [](engine::GameObject* g) -> engine::Component* { return g->GetComponent<UIAnimationGroup>(); }},
        {"UIGrid", [](engine::GameObject* g) -> engine::Component* { return g->GetComponent<ui::UIGrid>(); }},
        {"UILabel", [](engine::GameObject* g) -> engine::Component* { return g->GetComponent<ui::UILabel>(); }},
        {"UITable", [](engine::GameObject* g) -> engine::Component* { return g->GetComponent<ui::UITable>(); }},
        {"UISlider", [](engine::GameObject* g) -> engine::Component* { return g->GetComponent<ui::UISlider>(); }},
        {"UIWidget", [](engine::GameObject* g) -> engine::Component* { return g->GetComponent<ui::UIWidget>(); }},
        {"UIPanel", [](engine::GameObject* g) -> engine::Component* { return g->GetComponent<ui::UIPanel>(); }},
        {"UIFollowedPanel",
         [](engine::GameObject* g) -> engine::Component* { return g->GetComponent<UIFollowedPanel>(); }},
        {"GalaxyBigMapRotaion",
         [](engine::GameObject* g) -> engine::Component* { return g->GetComponent<GalaxyBigMapRotaion>(); }},
    };
    for (const auto& [name, has] : added) {
        engine::GameObject* go = engine::GameObject::Create(name);
        engine::Component* made = Tools::AddComponent(go, name);
        ASSERT_NE(made, nullptr) << name;
        EXPECT_EQ(has(go), made) << name;
    }
}

TEST_F(WidgetToolsTest, SetActiveCallsTheEngineOnlyForAChange) {
    engine::GameObject* go = engine::GameObject::Create("Box");
    // Counts the enable and disable calls; a redundant SetActive would show as an extra one.
    struct Probe : engine::MonoBehaviour {
        int enables = 0;
        int disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    // Adding the probe to an active object runs OnEnable at once, so the 1 expected below is
    // already reached before SetActive(true).
    auto* probe = go->AddComponent<Probe>();
    Tools::SetActive(go, true);
    EXPECT_EQ(probe->enables, 1) << "no second enable for the same state";
    Tools::SetActive(go, false);
    Tools::SetActive(go, false);
    EXPECT_EQ(probe->disables, 1);
}

// A layer goes to the object and its direct children; deeper levels only when recursive.
TEST_F(WidgetToolsTest, LayersReachTheChildrenAndDeeperOnlyWhenRecursive) {
    for (bool recursive : {false, true}) {
        SCOPED_TRACE(recursive);
        // A new tree for each pass: the layers start at 0 again, and the pass with recursion
        // cannot profit from layers set by the one without.
        engine::GameObject* top = engine::GameObject::Create("Top");
        engine::GameObject* child = engine::GameObject::Create("Child", top->transform());
        engine::GameObject* grandchild = engine::GameObject::Create("Grandchild", child->transform());
        engine::GameObject* leaf = engine::GameObject::Create("Leaf", top->transform());
        Tools::SetGameObjectLayer(top->transform(), 7, recursive);
        EXPECT_EQ(top->layer(), 7);
        EXPECT_EQ(child->layer(), 7);
        EXPECT_EQ(leaf->layer(), 7);
        EXPECT_EQ(grandchild->layer(), recursive ? 7 : 0);
    }
    EXPECT_EQ(Tools::CreateObject(""), nullptr) << "an object made by name needs one";
    ASSERT_NE(Tools::CreateObject("Made"), nullptr);
    EXPECT_EQ(Tools::CreateObject("Made")->name(), "Made");
}

TEST_F(WidgetToolsTest, TheStandardCamerasNeedAllFive) {
    BuildCameras();
    // CT_None and the cast 6 lie outside the five types and give null even though all the cameras
    // exist.
    EXPECT_EQ(Tools::GetCamera(CameraType::CT_None), nullptr);
    EXPECT_EQ(Tools::GetCamera(static_cast<CameraType>(6)), nullptr);
    // The lookup has a side effect: it switches the object of the UI 3D camera off. The later loop
    // therefore asks for a camera that is inactive, and gets it from the pointer kept by the first
    // lookup.
    engine::Camera* ui3d = Tools::GetCamera(CameraType::CT_UI3DCamera);
    ASSERT_NE(ui3d, nullptr);
    EXPECT_FALSE(ui3d->gameObject()->activeSelf()) << "the UI 3D camera's object goes inactive";
    const std::pair<CameraType, const char*> cameras[] = {{CameraType::CT_MainCamera, "Main Camera"},
                                                          {CameraType::CT_UiCamera, "Camera"},
                                                          {CameraType::CT_BgCamera, "ClearCamera"},
                                                          {CameraType::CT_GuideCamera, "Guild"},
                                                          {CameraType::CT_UI3DCamera, "UI3DCamera"}};
    for (const auto& [type, name] : cameras) {
        ASSERT_NE(Tools::GetCamera(type), nullptr) << name;
        EXPECT_EQ(Tools::GetCamera(type)->gameObject()->name(), name);
    }
    EXPECT_EQ(Tools::GetCamera(CameraType::CT_UI3DCamera), ui3d) << "cached, though inactive now";

    // Both steps are needed before the second half. DestroyImmediate takes the old tree away at
    // once, so the search cannot meet it, and Reset drops the cached pointers, which would
    // otherwise refer to destroyed cameras.
    engine::Object::DestroyImmediate(engine::GameObject::Find("CameraRoot"));
    Tools::Reset();
    // Guild is missing, yet the main camera is asked for: the five are accepted together or not at
    // all.
    BuildCameras("Guild");
    EXPECT_EQ(Tools::GetCamera(CameraType::CT_MainCamera), nullptr) << "one missing camera fails every type";
}

TEST_F(WidgetToolsTest, ToggleActionsRunOnTurningOnAndNeverReenter) {
    auto* toggle = engine::GameObject::Create("Check")->AddComponent<ui::UIToggle>();
    int first = 0;
    int second = 0;
    // The last argument is the mode: 0 replaces the handlers, another value adds to them. The
    // counters follow from that: after modes 0 and 1, one turn-on gives first 1 and second 1;
    // after the next mode 0, second goes to 2 and first stays; after mode 2, second goes to 3 and
    // third to 1.
    Tools::SetOnToggle(
        toggle, [&] { ++first; }, 0);
    Tools::SetOnToggle(
        toggle, [&] { ++second; }, 1);
    toggle->Set(true);
    toggle->Set(false);
    EXPECT_EQ(first, 1) << "mode 1 keeps the earlier handler; off runs nothing";
    EXPECT_EQ(second, 1);
    Tools::SetOnToggle(
        toggle, [&] { ++second; }, 0);
    toggle->Set(true);
    EXPECT_EQ(first, 1) << "mode 0 replaces";
    EXPECT_EQ(second, 2);
    toggle->Set(false);
    int third = 0;
    Tools::SetOnToggle(
        toggle, [&] { ++third; }, 2);
    toggle->Set(true);
    EXPECT_EQ(second, 3) << "any mode but 0 keeps the earlier handlers";
    EXPECT_EQ(third, 1);
    // While an action runs, the toolkit's toggle being changed reads as none.
    toggle->Set(false);
    // Starts true, so false at the end also proves that the action ran.
    bool sawCurrent = true;
    Tools::SetOnToggle(
        toggle, [&] { sawCurrent = ui::UIToggle::current.get() != nullptr; }, 0);
    toggle->Set(true);
    EXPECT_FALSE(sawCurrent);

    // An action that flips the toggle does not run itself again.
    int runs = 0;
    Tools::SetOnToggle(
        toggle,
        [&] {
            // Going off and on again inside the action would start it anew, without end, if it
            // were not held off while it runs. One turn-on from outside gives runs 1.
            ++runs;
            toggle->Set(false);
            toggle->Set(true);
        },
        0);
    // The toggle is still on from the step before; it has to go off first, so that Set(true) is a
    // change and reaches the action.
    toggle->Set(false);
    toggle->Set(true);
    EXPECT_EQ(runs, 1);
    // A null action empties the list even with mode 1, which otherwise adds.
    Tools::SetOnToggle(toggle, nullptr, 1);
    EXPECT_TRUE(toggle->onChange.empty());
}

TEST_F(WidgetToolsTest, CameraRecordsEncodeExactly) {
    // fill sets fields on a new record, and bytes is the whole encoding expected for it. Fields
    // left at their default do not appear, so a row shows nothing but what it sets.
    struct Case {
        const char* what;
        std::function<void(CameraProperty&)> fill;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"clearFlags 2", [](CameraProperty& r) { r.clearFlags = 2; }, {0x08, 0x02}},
        {"perspective 60",
         [](CameraProperty& r) { r.fovOrSize = 60.0; },
         {0x51, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x4E, 0x40}},
        {"mask -1",
         [](CameraProperty& r) { r.culliingMask = -1; },
         {0x10, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
        {"positon at the origin", [](CameraProperty& r) { r.positon.emplace(); }, {0x3A, 0x00}},
        // Coordinates are doubles: eight bytes each, a zero one left out.
        {"positon (1.5, 0.25, -2)",
         [](CameraProperty& r) {
             // emplace makes the sub-record present before its fields are set. Presence is encoded
             // on its own: the row above has a position with no coordinates and still writes two
             // bytes.
             auto& p = r.positon.emplace();
             p.x = 1.5;
             p.y = 0.25;
             p.z = -2.0;
         },
         {0x3A, 0x1B, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F, 0x11, 0x00, 0x00, 0x00,
          0x00, 0x00, 0x00, 0xD0, 0x3F, 0x19, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0}},
        {"rotation and scale",
         [](CameraProperty& r) {
             r.rotation.emplace();
             r.scale.emplace().x = 1.0;
         },
         {0x42, 0x00, 0x4A, 0x09, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CameraProperty r;
        c.fill(r);
        EXPECT_EQ(Encode(r), c.bytes);
    }
    CameraProperty back;
    // Read back, the empty sub-record is present with coordinates of 0, which differs from a
    // record that has no position.
    ASSERT_TRUE(Deserialize(std::vector<uint8_t>{0x3A, 0x00}, back));
    EXPECT_TRUE(back.positon.has());
    EXPECT_EQ(back.positon->x, 0.0);

    // An undeclared tag 11 is read, kept and written again.
    const std::vector<uint8_t> withExtra{0x08, 0x03, 0x58, 0x07};
    CameraProperty extra;
    ASSERT_TRUE(Deserialize(withExtra, extra));
    EXPECT_EQ(extra.clearFlags, 3);
    // Equal bytes mean that loading and saving loses neither the declared value 3 nor the field
    // the record does not know.
    EXPECT_EQ(Encode(extra), withExtra);
}

TEST_F(WidgetToolsTest, RecordsApplyToCamerasAndSaveFromThem) {
    auto* camera = engine::GameObject::Create("Cam")->AddComponent<engine::Camera>();
    CameraProperty r;
    r.fovOrSize = 60.0;
    r.depth = 3.0;
    // Set to the opposite of what the record asks for, so the check fails if SetCamera leaves the
    // flag alone. The record leaves projection at its default 0.
    camera->orthographic = true;
    Tools::SetCamera(&r, camera);
    EXPECT_FALSE(camera->orthographic) << "projection 0 is perspective";
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
    EXPECT_FLOAT_EQ(camera->depth, 3.0f);
    // Any projection other than 0 is orthographic, with the size from fovOrSize.
    CameraProperty other;
    // fovOrSize has two meanings, chosen by projection: the 60.0 above was a field of view, the
    // 4.0 here is an orthographic size. Using 2 shows that 0 is set against all the rest, not
    // against 1 alone.
    other.projection = 2;
    other.fovOrSize = 4.0;
    other.nearClipPlane = 0.25;
    Tools::SetCamera(&other, camera);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4.0f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.25f);

    auto* source = engine::GameObject::Create("Source")->AddComponent<engine::Camera>();
    source->orthographic = true;
    source->orthographicSize = 7.5f;
    source->clearFlags = engine::CameraClearFlags::Depth;
    source->cullingMask = 0x30;
    source->nearClipPlane = 0.5f;
    source->farClipPlane = 300.0f;
    source->depth = 9.0f;
    engine::GameObject* rig = engine::GameObject::Create("Rig");
    // The parent's scale of 3 makes the source's world scale 6 while its own is 2. SaveCamera has
    // to record the 2; a record of the world scale would read 6.
    rig->transform()->SetLocalScale({3.0f, 3.0f, 3.0f});
    // Parented before it is placed: SetPosition then gives a world position under the rig, and the
    // local scale set afterwards is final.
    source->transform()->SetParent(rig->transform());
    source->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    source->transform()->SetLocalScale({2.0f, 2.0f, 2.0f}); // its own scale, not the world's
    source->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    CameraProperty saved;
    Tools::SaveCamera(&saved, source);
    ASSERT_TRUE(saved.rotation.has());
    // The record keeps the rotation as Euler degrees, hence the 90, and not as a quaternion.
    EXPECT_NEAR(saved.rotation->y, 90.0, 1e-3);
    ASSERT_TRUE(saved.scale.has());
    EXPECT_NEAR(saved.scale->x, 2.0, 1e-6);
    EXPECT_EQ(saved.projection, 1);
    // The source has depth 9, but the record keeps its default 0. Applying such a record puts the
    // target's depth to 0, so a caller who needs the old depth must restore it afterwards.
    EXPECT_EQ(saved.depth, 0.0) << "depth is not saved";
    Tools::SetCamera(&saved, camera);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 7.5f);
    // Two unit quaternions have a dot product of 1 when they hold the same rotation. The margin
    // allows for the rounding on the way through Euler degrees and back.
    EXPECT_GT(engine::Quaternion::Dot(camera->transform()->rotation(), source->transform()->rotation()), 0.9999f);
    EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::Depth);
    EXPECT_EQ(camera->cullingMask, 0x30);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 300.0f);
    EXPECT_FLOAT_EQ(camera->depth, 0.0f) << "a saved record applies back with depth 0";
    EXPECT_FLOAT_EQ(camera->transform()->position().z, 3.0f);
    EXPECT_FLOAT_EQ(camera->transform()->localScale().x, 2.0f);
}

// A camera takes another's clear mode, placement, mask, clips and projection with its size or
// field of view; its depth stays its own.
TEST_F(WidgetToolsTest, ACameraCopiesAnothersSettings) {
    for (bool orthographic : {true, false}) {
        SCOPED_TRACE(orthographic);
        auto* from = engine::GameObject::Create("From")->AddComponent<engine::Camera>();
        from->clearFlags = engine::CameraClearFlags::Depth;
        from->transform()->SetPosition({1.0f, 2.0f, 3.0f});
        from->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
        from->cullingMask = 0x30;
        from->nearClipPlane = 0.5f;
        from->farClipPlane = 300.0f;
        from->orthographic = orthographic;
        from->orthographicSize = 7.5f;
        from->fieldOfView = 33.0f;
        from->depth = 4.0f;
        auto* to = engine::GameObject::Create("To")->AddComponent<engine::Camera>();
        // The target begins with the other projection, so a pass fails if the flag is not copied.
        to->orthographic = !orthographic;
        to->depth = 1.0f;
        // Read before the copy, since just the value that the projection uses is taken over. With
        // an orthographic source the size becomes 7.5 and the field of view stays; with a
        // perspective one the field of view becomes 33 and the size stays.
        const float size = to->orthographicSize;
        const float fov = to->fieldOfView;
        // Target first, source second. The overload for records is the other way round: the record
        // comes first and the camera it changes second.
        Tools::SetCamera(to, from);
        EXPECT_EQ(to->clearFlags, engine::CameraClearFlags::Depth);
        EXPECT_FLOAT_EQ(to->transform()->position().z, 3.0f);
        EXPECT_GT(engine::Quaternion::Dot(to->transform()->rotation(), from->transform()->rotation()), 0.9999f);
        EXPECT_EQ(to->cullingMask, 0x30);
        EXPECT_FLOAT_EQ(to->nearClipPlane, 0.5f);
        EXPECT_FLOAT_EQ(to->farClipPlane, 300.0f);
        EXPECT_EQ(to->orthographic, orthographic);
        EXPECT_FLOAT_EQ(to->orthographicSize, orthographic ? 7.5f : size);
        EXPECT_FLOAT_EQ(to->fieldOfView, orthographic ? fov : 33.0f);
        EXPECT_FLOAT_EQ(to->depth, 1.0f) << "not copied";
    }
}

// A perspective camera saves projection 0 and its field of view.
TEST_F(WidgetToolsTest, APerspectiveCameraSavesItsFieldOfView) {
    auto* source = engine::GameObject::Create("Source")->AddComponent<engine::Camera>();
    source->orthographic = false;
    source->fieldOfView = 33.0f;
    CameraProperty saved;
    saved.projection = 1;
    Tools::SaveCamera(&saved, source);
    EXPECT_EQ(saved.projection, 0);
    EXPECT_DOUBLE_EQ(saved.fovOrSize, 33.0);
    // A world point through two cameras comes back on the view plane, z 0.
    auto* view = engine::GameObject::Create("View")->AddComponent<engine::Camera>();
    view->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    const engine::Vector3 p = Tools::Postion3DTo2D(1.0f, 2.0f, 5.0f, source, view);
    EXPECT_EQ(p.z, 0.0f);
    // With no second camera the result is the zero vector, which a caller cannot tell from a point
    // that really lands there.
    const engine::Vector3 none = Tools::Postion3DTo2D(1.0f, 2.0f, 5.0f, source, nullptr);
    EXPECT_EQ(none, engine::Vector3(0.0f, 0.0f, 0.0f));
}

// Particles start, their start size scaled only for a scale above 0 other than 1.
TEST_F(WidgetToolsTest, ParticlesPlayAndScaleTheirStartSize) {
    // The start size is 1.5 throughout: scale 2 gives 3.0, while 1, 0 and -2 leave 1.5. A scale of
    // 0 thus means no scaling, not particles of no size, and the systems still play.
    for (const auto& [scale, size] :
         {std::pair{2.0f, 3.0f}, std::pair{1.0f, 1.5f}, std::pair{0.0f, 1.5f}, std::pair{-2.0f, 1.5f}}) {
        SCOPED_TRACE(scale);
        engine::GameObject* go = engine::GameObject::Create("Fx");
        auto* own = go->AddComponent<engine::ParticleSystem>();
        // A second system on a child: playing and scaling both have to go down the tree, not stop
        // at the object passed in.
        auto* child = engine::GameObject::Create("Spark", go->transform())->AddComponent<engine::ParticleSystem>();
        for (auto* system : {own, child}) {
            system->main().startSize = 1.5f;
        }
        Tools::PlayParticleSystem(go, scale);
        for (auto* system : {own, child}) {
            EXPECT_TRUE(system->isPlaying());
            EXPECT_FLOAT_EQ(system->main().startSize, size);
        }
    }
}

// The moves start at their start value and end at the end value, each in its own space; a maze
// border is width by height at unit height.
TEST_F(WidgetToolsTest, MovesStartAtTheirStartAndEndInTheirSpace) {
    using Move = void (*)(engine::Transform*, engine::Vector3, engine::Vector3, float);
    struct Case {
        const char* name;
        Move move;
        engine::Vector3 (*read)(engine::Transform*);
    };
    const Case cases[] = {
        {"world", &Tools::SarvelPosition, [](engine::Transform* t) { return t->position(); }},
        {"local", &Tools::SarvelLocalPosition, [](engine::Transform* t) { return t->localPosition(); }},
        {"scale", &Tools::SarvelLocalScale, [](engine::Transform* t) { return t->localScale(); }},
    };
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    // The offset tells world from local: world x 1 under this parent is local x -9, and local x 1
    // is world x 11. A position move that used the wrong space would fail its first check.
    parent->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Transform* t = engine::GameObject::Create("Mover", parent->transform())->transform();
        c.move(t, {1.0f, 1.0f, 1.0f}, {3.0f, 3.0f, 3.0f}, 1.0f);
        EXPECT_FLOAT_EQ(c.read(t).x, 1.0f) << "put at the start at once";
        // 25 frames of 0.05 make 1.25 seconds, a little past the 1.0 given to the move, so the end
        // value is reached and has to hold.
        for (int i = 0; i < 25; ++i) {
            engine::Engine::Step(0.05f);
        }
        EXPECT_NEAR(c.read(t).x, 3.0f, 1e-4f);
    }
    engine::GameObject* border = engine::GameObject::Create("Border");
    // The border lies in the x-z plane: 4 becomes x and 6 becomes z, while y is 1.
    Tools::SetMazeBorderSize(border, 4.0f, 6.0f);
    EXPECT_EQ(border->transform()->localScale(), engine::Vector3(4.0f, 1.0f, 6.0f));
}

TEST_F(WidgetToolsTest, SetCameraPropertyRunsTheActionOnlyWithAnAsset) {
    auto* camera = engine::GameObject::Create("Cam")->AddComponent<engine::Camera>();
    int runs = 0;
    // No asset of that name exists. The frames below give the load time to finish, so runs staying
    // at 0 means that the action was skipped and not merely late.
    Tools::SetCameraProperty("Missing@CameraData", camera, [&] { ++runs; });
    for (int i = 0; i < 5; ++i) {
        engine::Engine::Step(0.05f);
        ResourcesManager::Instance().LoadedCB();
    }
    EXPECT_EQ(runs, 0);

    CameraProperty r;
    r.clearFlags = 2;
    r.fovOrSize = 45.0;
    // Registered under the folder CameraData, while SetCameraProperty gets the bare name, so the
    // tools supply the folder. The content is an encoded record, the same bytes that Encode gives.
    engine::Resources::AddAsset("CameraData/View@CameraData",
                                std::make_unique<engine::TextAsset>("View@CameraData", Encode(r)));
    Tools::SetCameraProperty("View@CameraData", camera, [&] { ++runs; });
    // The action is not expected from the call itself: the frames and LoadedCB after it have to
    // run first. The loop stops at the first run and gives up after five passes.
    for (int i = 0; i < 5 && runs == 0; ++i) {
        engine::Engine::Step(0.05f);
        ResourcesManager::Instance().LoadedCB();
    }
    EXPECT_EQ(runs, 1);
    // The number 2 in the record means SolidColor, and the 45 is a field of view because
    // projection was left at 0.
    EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);
}

TEST_F(WidgetToolsTest, FilesStayInsideThePersistentFolder) {
    const LuaFramework::ByteBuffer data(lua::Bytes{1, 2, 3});
    Tools::SaveFile("saves/a.bin", &data);
    std::optional<LuaFramework::ByteBuffer> back = Tools::ReadFile("saves/a.bin");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ReadBytes(), data.ReadBytes());
    EXPECT_FALSE(Tools::ReadFile("saves/none.bin"));
    // The two dots lead out of the persistent folder, and the check below makes sure that no file
    // appears there.
    Tools::SaveFile("../outside.bin", &data);
    EXPECT_FALSE(std::filesystem::exists(m_root / "outside.bin"));

    // Folders named after other players go; the path of the persistent folder does not count.
    for (const char* name : {"1001", "2002", "x1001y"}) {
        // A folder stays if its name contains the given id, not just if it equals it: of the
        // three, 1001 and x1001y stay and 2002 goes.
        std::filesystem::create_directories(Persistent() / "players" / name);
    }
    EXPECT_TRUE(Tools::ClearOtherPlayerData("players", "1001"));
    EXPECT_TRUE(std::filesystem::exists(Persistent() / "players" / "1001"));
    EXPECT_TRUE(std::filesystem::exists(Persistent() / "players" / "x1001y"));
    EXPECT_FALSE(std::filesystem::exists(Persistent() / "players" / "2002"));
    EXPECT_FALSE(Tools::ClearOtherPlayerData("nowhere", "1001"));
}

TEST_F(WidgetToolsTest, ToolkitAndSceneNamesMapToTheirClasses) {
    engine::GameObject* go = engine::GameObject::Create("Panel");
    // All seven components sit on one object, so the lookup has to tell them apart by class, which
    // an object with a single attached component does not ask of it.
    const std::pair<const char*, engine::Component*> cases[] = {
        {"UIDragScrollView", go->AddComponent<ui::UIDragScrollView>()},
        {"TweenRotation", go->AddComponent<ui::TweenRotation>()},
        {"TweenWidth", go->AddComponent<ui::TweenWidth>()},
        {"UIButtonScale", go->AddComponent<ui::UIButtonScale>()},
        {"UICenterOnChild", go->AddComponent<ui::UICenterOnChild>()},
        {"UIPlayTween", go->AddComponent<ui::UIPlayTween>()},
        {"PreviewManager", go->AddComponent<PreviewManager>()},
    };
    for (auto [name, component] : cases) {
        EXPECT_EQ(Tools::GetChildComponent(go, "", name), component) << name;
    }
    engine::GameObject* planet = engine::GameObject::Create("Planet");
    engine::Component* spin = Tools::AddComponent(planet, "GalaxyBigMapRotaion");
    ASSERT_NE(dynamic_cast<GalaxyBigMapRotaion*>(spin), nullptr);
    EXPECT_EQ(Tools::AddComponent(planet, "GalaxyBigMapRotaion"), spin) << "the existing one";
    // Seed 3 times speed 2 fits the 6 degrees a frame checked below. The two frames measured last
    // 0.5 and 0.01 seconds and together turn the planet by 12, so the turn counts frames and not
    // time.
    static_cast<GalaxyBigMapRotaion*>(spin)->SetRotationSeed(3.0f);
    static_cast<GalaxyBigMapRotaion*>(spin)->rotationSpeed = 2.0f;
    engine::Engine::Step(0.05f);
    const float start = planet->transform()->localEulerAngles().y;
    engine::Engine::Step(0.5f);
    engine::Engine::Step(0.01f);
    EXPECT_NEAR(planet->transform()->localEulerAngles().y - start, 12.0f, 1e-3f)
        << "6 degrees a frame, whatever its length";
}

TEST_F(WidgetToolsTest, TheSkyBoxIsFoundOnceAndNullClearsIt) {
    engine::Material night("Night");
    // The early call finds no cameras and must not remember that miss, since the same call works
    // once they exist.
    Tools::SetSkyBox(&night); // no cameras yet: nothing
    BuildCameras();
    auto* sky = engine::GameObject::Find("CameraRoot/Main Camera")->AddComponent<engine::Skybox>();
    Tools::SetSkyBox(&night);
    EXPECT_EQ(sky->material(), &night);
    // Null takes the material off instead of being ignored. night is a local, so this also leaves
    // the skybox without a pointer to it when the test ends.
    Tools::SetSkyBox(nullptr);
    EXPECT_EQ(sky->material(), nullptr);
}

TEST_F(WidgetToolsTest, OverUIByRayNeedsTheUICameraAndItsLayers) {
    // At 800 by 600 the point (400, 300) is the middle of the screen, and the box stands straight
    // ahead of it at z 5.
    engine::Screen::SetResolution(800, 600);
    // The layer table is global: layer 9 is given the name Guild for this test and loses it again
    // near the end.
    engine::LayerMask::SetLayerName(9, "Guild");
    EXPECT_FALSE(Tools::IsOverUIByRay(400, 300)) << "no UI camera";
    BuildCameras();
    engine::GameObject* box = engine::GameObject::Create("Button");
    box->transform()->SetPosition({0.0f, 0.0f, 5.0f});
    box->AddComponent<engine::BoxCollider>();
    struct Case {
        int layer;
        bool hit;
    };
    // The box stays where it is and just its layer changes. UI and Guild count as interface and
    // layer 0 does not, so false in the last row comes from the layer and not from a missed ray.
    for (const Case c : {Case{engine::LayerMask::NameToLayer("UI"), true}, Case{9, true}, Case{0, false}}) {
        box->SetLayer(c.layer);
        EXPECT_EQ(Tools::IsOverUIByRay(400, 300), c.hit) << "layer " << c.layer;
    }
    engine::LayerMask::SetLayerName(9, "");
    EXPECT_FALSE(Tools::IsOverUIByRay(0, 0)) << "off the box";
}

TEST_F(WidgetToolsTest, ScreenPositionsBecomeParentPixels) {
    engine::Screen::SetResolution(800, 600);
    engine::GameObject* cam = engine::GameObject::Create("UICam");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographic = true;
    // Half the height of the view: 300 units for half of 600 pixels makes one unit one pixel, so
    // the expected numbers can be read as pixels.
    camera->orthographicSize = 300.0f;
    // The child's layer picks the camera: this one draws layer 5 alone, the layer the child gets
    // below.
    camera->cullingMask = 1 << 5;
    engine::GameObject* parent = engine::GameObject::Create("Window");
    parent->transform()->SetPosition({100.0f, 0.0f, 0.0f});
    engine::GameObject* child = engine::GameObject::Create("Icon", parent->transform());
    child->SetLayer(5);
    const engine::Vector3 p = Tools::ScreenToParentPixels(600.0f, 300.0f, child->transform());
    EXPECT_NEAR(p.x, 100.0f, 1e-3f) << "200 pixels right of the centre, 100 of them inside the parent";
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);
    // The screen value 600 comes back unconverted, so in this case a caller gets pixels of the
    // screen and not of the parent.
    child->SetLayer(3);
    EXPECT_EQ(Tools::ScreenToParentPixels(600.0f, 300.0f, child->transform()).x, 600.0f) << "no camera draws it";
}

TEST_F(WidgetToolsTest, ShadersBillboardsAndTypewriterFinishes) {
    engine::GameObject* go = engine::GameObject::Create("Card");
    auto* texture = go->AddComponent<ui::UITexture>();
    Tools::SetUITextureShader(texture, "Unlit/Transparent Colored");
    EXPECT_EQ(texture->shader(), engine::Shader::Find("Unlit/Transparent Colored"));
    // An unknown shader name replaces the shader found before with none; the old one is not kept.
    Tools::SetUITextureShader(texture, "No/Such");
    EXPECT_EQ(texture->shader(), nullptr);

    Tools::SetBillBoard(go, "MapCamera"); // no billboard: nothing
    auto* board = go->AddComponent<J5BillBoard>();
    Tools::SetBillBoard(go->transform(), "MapCamera");
    EXPECT_EQ(board->strCameraName, "MapCamera");

    lua::State lua;
    ASSERT_TRUE(lua.DoString("finished = 0 function Done() finished = finished + 1 end").ok);
    // The typewriter works on the label of its own object. Three characters at 10 a second take
    // about 0.3 seconds, so it has not finished after the first 0.1 and is done well within the
    // ten frames that follow.
    go->AddComponent<ui::UILabel>()->SetText("abc");
    auto* effect = go->AddComponent<ui::TypewriterEffect>();
    effect->charsPerSecond = 10;
    Tools::AddTypewriterEffectFinishEvent(effect, lua.Get("Done").AsFunction());
    // The same function is added again and counts as a second entry, so finished ends at 2. It
    // stays 2 in the frames after the end, so an entry does not fire again.
    Tools::AddTypewriterEffectFinishEvent(effect, lua.Get("Done").AsFunction());
    engine::Engine::Step(0.1f);
    EXPECT_EQ(lua.Get("finished").AsInteger(), 0);
    for (int i = 0; i < 10; ++i) {
        engine::Engine::Step(0.1f);
    }
    EXPECT_EQ(lua.Get("finished").AsInteger(), 2) << "each entry once, when the text is out";
    EXPECT_FALSE(Tools::GetTypewriterEffectFinish(go));
}

} // namespace
} // namespace vor::test
