// The scene members that reach outside their renderer: the sky switch and scroller, the
// particle speed driver, the lightmap keeper and the line grid, and the script face of the
// sky switch and the mask scroller.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/view/ChangeSkybox.h"
#include "battle/view/GridMesh.h"
#include "battle/view/InstallBattleView.h"
#include "battle/view/LMData.h"
#include "battle/view/OffsetSkyboxAstronomical.h"
#include "battle/view/ParticleSpeed.h"
#include "battle/view/ShaderPropertyCom.h"
#include "battle/view/ViewLuaBinding.h"
#include "platform/engine/assets/TemplateFile.h"
#include "platform/engine/rendering/RenderSettings.h"
#include "platform/engine/rendering/Skybox.h"
#include "platform/log/Log.h"
#include "platform/lua/State.h"
#include "tests/battle/view/LookTestSupport.h"

namespace vor {
namespace {

using engine::GameObject;
using engine::Vector3;

class SceneMembersTest : public test::LookTest {};

// A grid of h by v has h + 1 lines along z and v + 1 along x, each a quad of 4 corners and 6
// indices. For 10 by 10 that is 22 lines, 88 corners and 132 indices; for 2 by 1 it is 5 lines, 20
// corners and 30 indices.
TEST_F(SceneMembersTest, GridMeshCornersIndicesAndTheEmptyGrid) {
    struct Case {
        int h, v;
        std::size_t corners, indices;
        // The grid is centred on the origin and a line is 0.1 wide by default. For 10 by 10 the
        // first line lies at x = -5, so its first corner is at -5 - 0.05 = -5.05 and at the far
        // end z = 5.
        Vector3 first, firstAlongX; // the first corner of the first line each way
    };
    const Case cases[] = {
        {10, 10, 88, 132, {-5.05f, 0, 5}, {5, 0, -4.95f}},
        {0, 0, 8, 12, {-0.05f, 0, 0}, {0, 0, 0.05f}}, // two lines of zero length through the middle
        {2, 1, 20, 30, {-1.05f, 0, 0.5f}, {1, 0, -0.45f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + " x " + std::to_string(c.v));
        engine::TemplateNode node;
        node.name = "grid";
        node.components.push_back(engine::MakeComponent<engine::MeshFilter>([](engine::MeshFilter&) {}));
        // The counts are set in the template because the mesh is built while the object is
        // instantiated; it is read below without a single Step.
        node.components.push_back(engine::MakeComponent<GridMesh>([c](GridMesh& g) {
            g.HorizontalCount = c.h;
            g.VerticalCount = c.v;
        }));
        GameObject* go = engine::Object::Instantiate(engine::Template(node));
        auto* grid = go->GetComponent<GridMesh>();
        engine::Mesh* mesh = grid->mesh.get();
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(go->GetComponent<engine::MeshFilter>()->sharedMesh(), mesh);
        ASSERT_EQ(mesh->vertices().size(), c.corners);
        EXPECT_EQ(mesh->uv().size(), c.corners);
        ASSERT_EQ(mesh->triangles().size(), c.indices);
        EXPECT_TRUE(test::Near(mesh->vertices()[0], c.first, 1e-5f));
        // The lines along z fill the front of the vertex list, so the first line along x starts
        // after 4 * (h + 1) corners, which is 44 for h = 10.
        const std::size_t alongX = 4 * static_cast<std::size_t>(c.h + 1);
        EXPECT_TRUE(test::Near(mesh->vertices()[alongX], c.firstAlongX, 1e-5f));
        const auto n = static_cast<std::int32_t>(alongX);
        // The index list follows the same order at six per line, so this slice is the first quad
        // along x. For h = 10 it covers indices 66 to 71 and must read 44, 45, 47, 44, 47, 46: two
        // triangles that share the diagonal from 44 to 47.
        const std::vector<std::int32_t> quad(mesh->triangles().begin() + 6 * (c.h + 1),
                                             mesh->triangles().begin() + 6 * (c.h + 2));
        EXPECT_EQ(quad, (std::vector<std::int32_t>{n, n + 1, n + 3, n, n + 3, n + 2}));
        EXPECT_EQ(mesh->uv()[alongX + 1], (engine::Vector2{1, 0}));
        EXPECT_EQ(mesh->uv()[alongX + 2], (engine::Vector2{0, 1}));
        engine::Object::DestroyImmediate(go);
    }
}

// Each way has its own spacing; every quad's corners come in their fixed order.
TEST_F(SceneMembersTest, GridMeshSpacingsAndCornerOrder) {
    engine::TemplateNode node;
    node.name = "grid";
    node.components.push_back(engine::MakeComponent<engine::MeshFilter>([](engine::MeshFilter&) {}));
    node.components.push_back(engine::MakeComponent<GridMesh>([](GridMesh& g) {
        g.HorizontalCount = 1;
        g.VerticalCount = 1;
        // This spacing parts the lines that run along z, placing them at x = -1 and 1. The
        // vertical one parts the lines along x, at z = -1.5 and 1.5. Each also sets how long the
        // other lines are.
        g.HorizontalLineSpacing = 2;
        g.VerticalLineSpacing = 3;
    }));
    GameObject* go = engine::Object::Instantiate(engine::Template(node));
    const std::vector<Vector3>& v = go->GetComponent<GridMesh>()->mesh->vertices();
    ASSERT_EQ(v.size(), 16u);
    // A quad lists the two corners across the line's width at one end, then the same two at the
    // other end. With a width of 0.1 the pair lies 0.05 to either side of the line, as in -1.05
    // and -0.95. The triangles and texture coordinates rely on this order.
    const std::vector<Vector3> want = {
        {-1.05f, 0, 1.5f},  {-0.95f, 0, 1.5f},  {-1.05f, 0, -1.5f}, {-0.95f, 0, -1.5f}, // along z at x = -1
        {0.95f, 0, 1.5f},   {1.05f, 0, 1.5f},   {0.95f, 0, -1.5f},  {1.05f, 0, -1.5f},  // along z at x = 1
        {1, 0, -1.45f},     {1, 0, -1.55f},     {-1, 0, -1.45f},    {-1, 0, -1.55f},    // along x at z = -1.5
        {1, 0, 1.55f},      {1, 0, 1.45f},      {-1, 0, 1.55f},     {-1, 0, 1.45f},     // along x at z = 1.5
    };
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(test::Near(v[i], want[i], 1e-5f));
    }
}

TEST_F(SceneMembersTest, GridMeshRebuildReplacesTheMeshAndCountsOutOfBoundBuildNothing) {
    GameObject* go = GameObject::Create("grid");
    auto* filter = go->AddComponent<engine::MeshFilter>();
    auto* grid = go->AddComponent<GridMesh>();
    // Adding the component has already built a mesh from the default counts. The Ref does not keep
    // that mesh alive: it turns false once the mesh is destroyed, which the check below relies on.
    engine::Ref<engine::Mesh> first = grid->mesh;
    grid->BuildGridMesh();
    ASSERT_TRUE(grid->mesh);
    EXPECT_NE(grid->mesh.get(), first.get());
    EXPECT_EQ(filter->sharedMesh(), grid->mesh.get());
    // The replaced mesh is gone after the next frame, so one empty Step is played before looking.
    engine::Engine::Step(0.0f);
    EXPECT_FALSE(first) << "the replaced mesh is freed";

    struct Case {
        int h, v;
        const char* error;
    };
    // Both ends of 0..1000 are allowed, so 1001 and -1 are the nearest counts refused. A refusal
    // logs one line and leaves the mesh in the grid and in the filter as it was, instead of
    // clearing them.
    for (const Case c : {Case{1001, 1, "GridMesh.BuildGridMesh : HorizontalCount 1001 is outside 0..1000"},
                         Case{1, -1, "GridMesh.BuildGridMesh : VerticalCount -1 is outside 0..1000"}}) {
        SCOPED_TRACE(c.error);
        const engine::Mesh* kept = grid->mesh.get();
        grid->HorizontalCount = c.h;
        grid->VerticalCount = c.v;
        log::Capture logs;
        grid->BuildGridMesh();
        EXPECT_EQ(logs.Errors(), (std::vector<std::string>{c.error}));
        EXPECT_EQ(grid->mesh.get(), kept);
        EXPECT_EQ(filter->sharedMesh(), kept);
    }
    // Destroying the object has to take the mesh along, since a mesh made at run time is an object
    // of its own and does not go with the filter that shows it.
    engine::Ref<engine::Mesh> last = grid->mesh;
    engine::Object::Destroy(go);
    engine::Engine::Step(0.0f);
    EXPECT_FALSE(last) << "the grid frees its mesh with it";
}

TEST_F(SceneMembersTest, GridMeshTemplateSettingsOfTheWrongKindKeepTheirDefaults) {
    InstallBattleView();
    // The capture covers parsing and instantiating together, so the count of three errors below
    // holds for both steps and no complaint may be repeated.
    log::Capture logs;
    // Three entries are wrong in different ways: a fraction for a whole number, text for a number
    // and a name the grid does not have. Each costs one error and spoils nothing else, so
    // VerticalCount still arrives as 3.
    const auto grid = engine::TemplateFile::Parse(R"({"name": "grid", "components": [{"type": "GridMesh",
        "fields": {"HorizontalCount": 2.5, "VerticalCount": 3, "LineWidth": "wide", "Spacing": 1}}]})",
                                                  "grid.json");
    ASSERT_TRUE(grid.has_value());
    GameObject* go = engine::Object::Instantiate(*grid);
    const auto* g = go->GetComponent<GridMesh>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->HorizontalCount, 10);
    EXPECT_EQ(g->VerticalCount, 3);
    EXPECT_EQ(g->LineWidth, 0.1f);
    EXPECT_EQ(logs.Errors().size(), 3u);
    for (const char* fragment : {"the value of GridMesh.HorizontalCount does not fit",
                                 "the value of GridMesh.LineWidth does not fit", "unknown field GridMesh.Spacing"}) {
        EXPECT_TRUE(logs.Contains(fragment)) << fragment;
    }
    // With 10 kept and 3 read there are 11 + 4 = 15 lines, hence 60 corners.
    EXPECT_EQ(g->mesh->vertices().size(), 4u * (10 + 3 + 2)) << "built from what fitted";
}

TEST_F(SceneMembersTest, ChangeSkyboxSwitchesOnlyToAnExistingMaterialInRange) {
    GameObject* go = GameObject::Create("sky");
    auto* changer = go->AddComponent<ChangeSkybox>();
    engine::Material* day = NewMaterial();
    engine::Material* night = NewMaterial();
    engine::Material* gone = NewMaterial();
    // The list is optional: having no list, as after the reset() below, is a state of its own
    // beside an empty one.
    changer->m_materials = {{day, night, gone}};
    // The entry stays in the list after its material is destroyed, so index 2 is in range and yet
    // has nothing to show.
    engine::Object::DestroyImmediate(gone);
    changer->ChangeByIndex(0); // no skybox yet: nothing, and no crash
    auto* sky = go->AddComponent<engine::Skybox>(); // found again on the next call
    struct Case {
        std::int64_t index;
        engine::Material* shown;
    };
    // The cases build on one another. Index 1 shows the night sky, then 3, -1 and the destroyed
    // entry at 2 must each leave it there, and 0 at the end proves that switching still works
    // after the refusals.
    for (const Case c : {Case{1, night}, Case{3, night}, Case{-1, night}, Case{2, night}, Case{0, day}}) {
        SCOPED_TRACE(c.index);
        changer->ChangeByIndex(c.index);
        EXPECT_EQ(sky->material(), c.shown);
    }
    changer->m_materials.reset();
    changer->ChangeByIndex(1);
    EXPECT_EQ(sky->material(), day) << "no list: nothing changes";
}

TEST_F(SceneMembersTest, TheSkyScrollerMovesTheSharedSkyMaterial) {
    engine::Material* sky = NewMaterial();
    engine::RenderSettings::SetSkybox(sky);
    auto* scroll = GameObject::Create("stars")->AddComponent<OffsetSkyboxAstronomical>();
    scroll->OffsetX = 0.5f;
    scroll->OffsetY = -1.0f;
    engine::Engine::Step(0.0f); // starts
    engine::Engine::Step(0.5f);
    engine::Engine::Step(0.5f);
    const float t = engine::Time::time();
    // Scaling by 0.5 and by -1 is exact in floating point, which is why the vectors are compared
    // for equality and not within a tolerance.
    EXPECT_EQ(sky->GetTextureOffset("_AstronomicalTex"), (engine::Vector2{t * 0.5f, -t}));
    // The sky is a global render setting, so it is cleared here and does not stay behind for later
    // tests.
    engine::RenderSettings::SetSkybox(nullptr);
}

TEST_F(SceneMembersTest, ParticleSpeedAppliesOnlyChangesToTheActiveSystems) {
    GameObject* fx = GameObject::Create("fx");
    auto* own = fx->AddComponent<engine::ParticleSystem>();
    GameObject* off = GameObject::Create("off", fx->transform());
    auto* hidden = off->AddComponent<engine::ParticleSystem>();
    off->SetActive(false);
    own->playbackSpeed = 0.7f; // as the asset has it
    auto* speed = fx->AddComponent<ParticleSpeed>();
    // The driver takes the value it starts with as already applied, so 3 never reaches the system
    // and 0.7 stays. Only a later difference from prevSpeed is written, such as the change to 2
    // below.
    speed->particleSpeed = 3.0f; // set before it starts
    engine::Engine::Step(0.1f);
    engine::Engine::Step(0.1f);
    EXPECT_EQ(own->playbackSpeed, 0.7f) << "the starting value is never applied";
    speed->particleSpeed = 2.0f;
    engine::Engine::Step(0.1f);
    EXPECT_EQ(own->playbackSpeed, 2.0f);
    EXPECT_EQ(hidden->playbackSpeed, 1.0f) << "inactive objects are not listed";
    EXPECT_EQ(speed->prevSpeed, 2.0f);
    // The system is changed behind the driver's back. Since particleSpeed still equals prevSpeed,
    // the driver does not force its 2 back onto it.
    own->playbackSpeed = 5.0f;
    engine::Engine::Step(0.1f);
    EXPECT_EQ(own->playbackSpeed, 5.0f) << "written on change only";
}

// The data flows both ways: starting copies the kept index and offset onto the renderer, and
// CatchLMData copies the renderer's present values back into the component.
TEST_F(SceneMembersTest, LMDataRestoresOnStartAndCatchesTheRenderersAssignment) {
    GameObject* go = GameObject::Create("rock");
    auto* r = go->AddComponent<engine::MeshRenderer>();
    auto* lm = go->AddComponent<LMData>();
    lm->index = 3;
    lm->offset = {0.5f, 0.25f, 0.1f, 0.2f};
    engine::Engine::Step(0.0f);
    EXPECT_EQ(r->lightmapIndex, 3);
    EXPECT_EQ(r->lightmapScaleOffset, (engine::Vector4{0.5f, 0.25f, 0.1f, 0.2f}));
    r->lightmapIndex = 7;
    r->lightmapScaleOffset = {1, 1, 0.5f, 0.5f};
    lm->CatchLMData();
    EXPECT_EQ(lm->index, 7);
    EXPECT_EQ(lm->offset, (engine::Vector4{1, 1, 0.5f, 0.5f}));

    auto* bare = GameObject::Create("bare")->AddComponent<LMData>();
    bare->index = 2;
    bare->CatchLMData(); // no renderer: nothing
    EXPECT_EQ(bare->index, 2);
}

// Adds a Lua state with the battle view bindings to the scene fixture. GoogleTest builds a new
// fixture for each test, so globals and exposed functions from one test do not reach the next.
class SceneMembersLuaTest : public SceneMembersTest {
protected:
    void SetUp() override {
        SceneMembersTest::SetUp();
        BindBattleViewLua(lua);
        lua.Bind<engine::Material>("Material"); // the shell binds the engine's classes
        lua.Bind<GameObject>("GameObject");
    }
    // Runs `script` and answers its error lines.
    std::vector<std::string> Run(const std::string& script) {
        // A refused argument is logged and does not raise a Lua error, so the script still has to
        // end well. A failed assert inside a script does raise one and shows up in the check on
        // DoString instead.
        log::Capture logs;
        EXPECT_TRUE(lua.DoString(script).ok) << script;
        return logs.Errors();
    }
    lua::State lua;
};

TEST_F(SceneMembersLuaTest, ScriptsSwitchTheSkyAndRefuseWrongArgumentsAndLists) {
    GameObject* go = GameObject::Create("sky");
    auto* sky = go->AddComponent<engine::Skybox>();
    auto* changer = go->AddComponent<ChangeSkybox>();
    engine::Material* day = NewMaterial();
    engine::Material* night = NewMaterial();
    changer->m_materials = {{day, night}};
    // Exposed names are functions that scripts call to get the object, hence Test.Sky() with
    // brackets in the scripts.
    lua.Expose("Test.Sky", [changer] { return changer; });
    lua.Expose("Test.Day", [day] { return day; });
    lua.Expose("Test.Night", [night] { return night; });
    struct Case {
        const char* script;
        engine::Material* shown;
        const char* error; // the one line, or none
    };
    // The rows share one changer and run in order, so a refused row expects the sky of the row
    // before. 0.0 and 1e300 pass as whole numbers, the second merely out of range, while 1.5, NaN
    // and the string '1' are refused. The list {Day, 5} is refused as a whole: index 0 still shows
    // night from the earlier list, where a partial take would show day. Lua counts the list from
    // 1, ChangeByIndex from 0.
    const Case cases[] = {
        {"Test.Sky():ChangeByIndex(1)", night, nullptr},
        {"Test.Sky():ChangeByIndex(0.0)", day, nullptr},
        {"Test.Sky():ChangeByIndex(2)", day, nullptr},
        {"Test.Sky():ChangeByIndex(1e300)", day, nullptr},
        {"Test.Sky():ChangeByIndex(1.5)", day, "ChangeSkybox.ChangeByIndex : index is not an integer"},
        {"Test.Sky():ChangeByIndex(0/0)", day, "ChangeSkybox.ChangeByIndex : index is not an integer"},
        {"Test.Sky():ChangeByIndex('1')", day, "ChangeSkybox.ChangeByIndex : index is string, not a number"},
        {"local s = Test.Sky(); assert(#s.m_materials == 2 and s.m_materials[2] == Test.Night()); "
         "s.m_materials = {Test.Night()}; s:ChangeByIndex(0)",
         night, nullptr},
        {"local s = Test.Sky(); s.m_materials = {Test.Day(), 5}; s:ChangeByIndex(0)", night,
         "ChangeSkybox.m_materials : entry 2 is not a material"},
        {"Test.Sky().m_materials = 'x'", night, "ChangeSkybox.m_materials : a string is not a list of materials"},
        {"local s = Test.Sky(); s.m_materials = nil; assert(s.m_materials == nil); s:ChangeByIndex(0)", night,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::vector<std::string> errors = Run(c.script);
        EXPECT_EQ(errors, c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
        EXPECT_EQ(sky->material(), c.shown);
    }
    EXPECT_FALSE(changer->m_materials.has_value());
}

TEST_F(SceneMembersLuaTest, ScriptsMoveTheMaskAndRefuseNonNumbers) {
    GameObject* go = GameObject::Create("bar");
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(NewMaterial());
    auto* com = go->AddComponent<ShaderPropertyCom>();
    // The component gets its start before the first script runs, so the rows below measure
    // ValueChange alone.
    engine::Engine::Step(0.0f);
    lua.Expose("Test.Bar", [com] { return com; });
    struct Case {
        const char* script;
        float x;
        const char* error;
    };
    // The value is held within 0..1 and then mapped to the mask's x offset, 0 giving 0.6 and 1
    // giving -0.312. So 5 acts as 1 and -3 as 0. The string '0' is refused and not converted: the
    // offset stays at -0.312 from the row before, where a conversion would have moved it to 0.6.
    const Case cases[] = {
        {"Test.Bar():ValueChange(5)", -0.312f, nullptr},
        {"Test.Bar():ValueChange(-3)", 0.6f, nullptr},
        {"Test.Bar():ValueChange(1)", -0.312f, nullptr},
        {"Test.Bar():ValueChange(0/0)", 0.6f, nullptr}, // NaN counts as 0
        {"Test.Bar():ValueChange(1e300)", -0.312f, nullptr},
        {"Test.Bar():ValueChange('0')", -0.312f, "ShaderPropertyCom.ValueChange : value is string, not a number"},
        {"Test.Bar():ValueChange()", -0.312f, "ShaderPropertyCom.ValueChange : value is nil, not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const std::vector<std::string> errors = Run(c.script);
        EXPECT_EQ(errors, c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
        EXPECT_NEAR(go->GetComponent<engine::MeshRenderer>()->material()->GetTextureOffset("_Mask_UV").x, c.x, 1e-6f);
    }
}

} // namespace
} // namespace vor
