/*
 * Follows JSON templates from text to live objects. TemplateFile::Parse reads the text and
 * Object::Instantiate builds the tree, with plain fields and references filled in before any
 * component wakes. The same templates are then reached through Resources and through asset
 * bundles. Component kinds have to be registered by name before a template that uses them is
 * parsed, which the fixture does for Thruster. Faults show up as captured log lines, so many tests
 * count those lines as well as looking at the objects.
 */
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/assets/ComponentRegistry.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/assets/TemplateFile.h"
#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/Sprite.h"
#include "platform/log/Log.h"
#include "tests/platform/engine/EngineTestSupport.h"

#define VOR_ALLOCATION_COUNTERS_ONLY
#include "tests/support/AllocationCounter.h"

namespace vor::engine::test {
namespace {

namespace fs = std::filesystem;

// Has one registered field for each sort of plain value a template can set here: a float, an
// integer, a text and a vector. m_powerAtAwake is left unregistered, since Awake fills it.
class Thruster : public MonoBehaviour {
public:
    float m_power = 0.0f;
    int32_t m_slots = 0;
    std::string m_label;
    Vector3 m_offset;
    bool m_powerAtAwake = false;

protected:
    // Keeps what power was at waking time. A look at m_power after Instantiate could not tell a
    // field set before Awake from one set after it.
    void Awake() override { m_powerAtAwake = m_power > 0.0f; }
};

class TemplateFileTest : public EngineTest {
protected:
    // The base class resets the engine first, so the registration is made on the fresh engine and
    // holds for the test that follows.
    void SetUp() override {
        EngineTest::SetUp();
        ComponentRegistry::Register<Thruster>("Thruster")
            .Field("power", &Thruster::m_power)
            .Field("slots", &Thruster::m_slots)
            .Field("label", &Thruster::m_label)
            .Field("offset", &Thruster::m_offset);
        // The process id keeps test processes that run side by side out of each other's files. The
        // directory is wiped before use, in case an earlier run with the same id left something
        // behind.
        root = fs::path(::testing::TempDir()) / ("vor-templates-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Prefabs");
    }
    void TearDown() override {
        fs::remove_all(root);
        EngineTest::TearDown();
    }
    // Makes missing parent folders, then writes the text byte for byte. The stream is a temporary,
    // so it is flushed and closed by the end of the statement and the file can be read as soon as
    // Write returns.
    void Write(const std::string& relative, const std::string& text) const {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary) << text;
    }
    fs::path root;
};

// One template that touches each feature checked below: a layer given by name, a vector and a flag
// among the fields, an inactive child with a place of its own, and a colour of three numbers.
constexpr const char* kShip = R"({
  "name": "Ship", "tag": "Player", "layer": "UI", "rotation": [0, 90, 0], "scale": [2, 2, 2],
  "components": [ { "type": "SphereCollider", "fields": { "radius": 12, "isTrigger": true } },
                  { "type": "Thruster", "fields": { "power": 2.5, "slots": 3, "label": "main",
                                                    "offset": [0, 0, -4] } } ],
  "children": [ { "name": "Engine", "active": false, "position": [0, 1, -9.5],
                  "components": [ { "type": "TrailRenderer", "fields": { "startColor": [1, 0.5, 0] } } ] } ]
})";

TEST_F(TemplateFileTest, ATemplateBuildsItsTreeWithComponentsAndFieldsByName) {
    auto original = TemplateFile::Parse(kShip, "ship.json");
    ASSERT_TRUE(original.has_value());
    GameObject* ship = Object::Instantiate(*original);
    EXPECT_EQ(ship->tag(), "Player");
    EXPECT_EQ(ship->layer(), 5);
    EXPECT_FLOAT_EQ(ship->transform()->localScale().x, 2.0f);
    EXPECT_NEAR(ship->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    auto* collider = ship->GetComponent<SphereCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FLOAT_EQ(collider->radius, 12.0f);
    EXPECT_TRUE(collider->isTrigger);
    auto* thruster = ship->GetComponent<Thruster>();
    ASSERT_NE(thruster, nullptr);
    EXPECT_TRUE(thruster->m_powerAtAwake) << "fields are set before the component wakes";
    EXPECT_EQ(thruster->m_slots, 3);
    EXPECT_EQ(thruster->m_label, "main");
    EXPECT_FLOAT_EQ(thruster->m_offset.z, -4.0f);
    // Find has to reach the child although it is inactive; the next checks depend on it.
    Transform* engine = ship->transform()->Find("Engine");
    ASSERT_NE(engine, nullptr);
    EXPECT_FALSE(engine->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(engine->localPosition().z, -9.5f);
    auto* trail = engine->GetComponent<TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    EXPECT_FLOAT_EQ(trail->startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(trail->startColor.a, 1.0f) << "three numbers make an opaque colour";
}

TEST_F(TemplateFileTest, BadPartsAreOneErrorLineEachAndTheRestLoads) {
    // One fault per case. A case with loads false gives no template at all; the others lose just
    // the faulty part, and atInstance tells at which of the two stages its line is logged.
    struct Case {
        const char* name;
        const char* text;
        const char* line; // expected error fragment
        bool loads;       // the template still loads
        bool atInstance;  // the line comes when an instance is made
    };
    // Unknown names and malformed parts are noticed while reading. A value that does not fit its
    // field is noticed when an instance sets it: 1.5 is no integer, and 1e12 is beyond the
    // 2147483647 an int32_t can hold.
    const Case cases[] = {
        {"unknown kind", R"({"components": [{"type": "Warp"}, {"type": "Renderer"}]})", "unknown component kind Warp",
         true, false},
        {"unknown field", R"({"components": [{"type": "Thruster", "fields": {"speed": 1, "slots": 2}}]})",
         "unknown field Thruster.speed", true, false},
        {"wrong type", R"({"components": [{"type": "Thruster", "fields": {"slots": 1.5, "power": 1}}]})",
         "Thruster.slots does not fit", true, true},
        {"integer out of range", R"({"components": [{"type": "Thruster", "fields": {"slots": 1e12}}]})",
         "Thruster.slots does not fit", true, true},
        {"no type", R"({"components": [{"fields": {}}]})", "has no type name", true, false},
        {"bad vector", R"({"position": [1, 2]})", "\"position\" is not three numbers", true, false},
        {"not JSON", R"({"name": )", "not a JSON object", false, false},
        {"not an object", R"([1, 2])", "not a JSON object", false, false},
    };
    for (const Case& c : cases) {
        // Made anew for each case and before Parse, so the counts start at zero and cover both
        // stages.
        log::Capture capture;
        auto original = TemplateFile::Parse(c.text, "case.json");
        EXPECT_EQ(original.has_value(), c.loads) << c.name;
        if (original) {
            // Checked between the two stages: a fault found by reading has its line by now, one
            // found by building has none yet.
            EXPECT_EQ(capture.Errors().size(), c.atInstance ? 0u : 1u) << c.name;
            GameObject* go = Object::Instantiate(*original);
            EXPECT_NE(go, nullptr) << c.name;
        }
        // The total is still one, so instantiating neither repeats a line from reading nor adds a
        // second.
        EXPECT_EQ(capture.Errors().size(), 1u) << c.name;
        EXPECT_TRUE(capture.Contains(c.line)) << c.name;
        EXPECT_TRUE(capture.Contains("case.json")) << c.name << ": the line names the file";
    }
}

TEST_F(TemplateFileTest, NestingBeyondTheLimitIsRefused) {
    std::string deep;
    // Counts from 0 through kMaxDepth + 1, which makes kMaxDepth + 2 wrappers, and the innermost
    // {} is one object more. The second loop closes them all, so depth is the only thing wrong
    // with the text.
    for (int i = 0; i <= TemplateFile::kMaxDepth + 1; ++i) {
        deep += R"({"children": [)";
    }
    deep += "{}";
    for (int i = 0; i <= TemplateFile::kMaxDepth + 1; ++i) {
        deep += "]}";
    }
    log::Capture capture;
    EXPECT_FALSE(TemplateFile::Parse(deep, "deep.json").has_value());
    EXPECT_TRUE(capture.Contains("nested deeper"));
}

// A template is read, and one instance of it made, within 64 times its size and a MiB; one
// that would need more is refused with one line before it costs that.
TEST_F(TemplateFileTest, ReadingAndInstantiatingStayWithinTheTemplatesBound) {
    // Joins n copies with commas and no trailing one, which JSON would not allow: repeat("{}", 3)
    // gives {},{},{}.
    const auto repeat = [](const std::string& item, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) {
            out += (i == 0 ? "" : ",") + item;
        }
        return out;
    };
    struct Case {
        const char* name;
        std::string text;
        bool loads;
        const char* line = "";
    };
    const std::string component = R"({"type": "Thruster", "fields": {"power": 1, "label": "x"}})";
    // The first cases pack many objects into little text. An empty child takes three characters
    // with its comma, so 64 times the size leaves about 192 bytes for each. The last two are
    // ordinary templates that have to fit, so the bound cannot be met by refusing everything.
    const Case cases[] = {
        {"300,000 empty children", R"({"children": [)" + repeat("{}", 300000) + "]}", false, "needs more memory"},
        {"300,000 components", R"({"components": [)" + repeat(R"({"type":"Thruster"})", 300000) + "]}", false,
         "needs more memory"},
        {"clonable copies of copies",
         [&] {
             // Each level is clonable and holds two empty children and the next level. The text
             // grows only in step with the depth, yet the reader has to refuse it for the memory
             // it would need.
             std::string t;
             for (int i = 0; i < TemplateFile::kMaxDepth; ++i) {
                 t += R"({"clonable": true, "children": [{}, {}, )";
             }
             t += "{}";
             for (int i = 0; i < TemplateFile::kMaxDepth; ++i) {
                 t += "]}";
             }
             return t;
         }(),
         false, "needs more memory"},
        {"four million open arrays", std::string(4u << 20, '[') + std::string(4u << 20, ']'), false,
         "values nested deeper"},
        {"three hundred small children", R"({"children": [)" + repeat(R"({"name": "c"})", 300) + "]}", true},
        {"children with a place and a component",
         R"({"children": [)" +
             repeat(R"({"name": "turret", "position": [0, 1, 2], "components": [)" + component + "]}", 3000) + "]}",
         true},
    };
    for (const Case& c : cases) {
        log::Capture capture;
        // Set up just before Parse, after the case texts have been built, so that building them is
        // not part of the reading being measured.
        vor::test::allocations::PeakBytes peak;

        auto original = TemplateFile::Parse(c.text, "case.json");
        // Taken before the instance is made, so a failure further down can tell how much of the
        // peak was due to reading.
        const std::size_t reading = peak.Peak();

        EXPECT_LE(reading, vor::test::allocations::ReaderBound(c.text.size())) << c.name << ": reading";
        // Stops the test on a mismatch, because the code below dereferences the template when the
        // case is meant to load.
        ASSERT_EQ(original.has_value(), c.loads) << c.name;
        if (!c.loads) {
            EXPECT_EQ(capture.Errors().size(), 1u) << c.name;
            EXPECT_TRUE(capture.Contains(c.line)) << c.name;
            continue;
        }
        EXPECT_EQ(capture.Errors().size(), 0u) << c.name;
        GameObject* go = Object::Instantiate(*original);
        ASSERT_NE(go, nullptr) << c.name;

        // The same peak has been running since before Parse and the template is still held, so one
        // bound covers the template and its instance together.
        EXPECT_LE(peak.Peak(), vor::test::allocations::ReaderBound(c.text.size()))
            << c.name << ": reading and instantiating (" << reading << " reading)";
        // Removes the instance at once, so that it is not still alive while the next case is
        // measured.
        Object::DestroyImmediate(go);
    }
}

TEST_F(TemplateFileTest, ThePackagedRootServesTemplatesAndTextFilesOnlyFromInside) {
    Write("Prefabs/Ship.json", kShip);
    Write("Texts/Intro.txt", "hello");
    Write("secret.txt", "outside");
    // Names are given relative to the root and without an extension: with Prefabs as the root,
    // "Ship" finds Ship.json.
    Resources::SetRoot((root / "Prefabs").string());
    EXPECT_EQ(Resources::LoadTemplate("Ship")->name(), "Ship");
    EXPECT_NE(Resources::Load<Prefab>("Ship"), nullptr) << "a template is also a Prefab asset";
    Resources::SetRoot(root.string());
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/Intro")->text(), "hello");
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/Intro"), Resources::Load<TextAsset>("Texts/Intro")) << "read once";
    // The file exists, but a text is not a Prefab, so asking for the wrong type gives null rather
    // than an asset of another type.
    EXPECT_EQ(Resources::Load("Texts/Intro", typeid(Prefab)), nullptr);
    const char* outside[] = {
        "../secret", "Texts/../secret", "/etc/hostname", "Texts\\Intro", "Texts//Intro", "./secret", ""};
    // With Prefabs as the root, "../secret" would lead to the secret.txt written above, so its
    // null comes from refusing the path and not from a missing file.
    Resources::SetRoot((root / "Prefabs").string());
    for (const char* path : outside) {
        EXPECT_EQ(Resources::LoadAsset(path), nullptr) << path;
    }
    Resources::SetRoot("");
    // Asks for a name not loaded earlier in this test, so the result does not depend on whether
    // loaded assets outlive a change of root.
    EXPECT_EQ(Resources::LoadTemplate("Other"), nullptr) << "no root reads nothing";
}

TEST_F(TemplateFileTest, LoadAllGivesTheAssetAndItsSubAssetsOfTheType) {
    auto texture = std::make_unique<Texture2D>("atlas", 64, 64);
    // Kept because the unique_ptr is moved away in the next statement; the sprites and the last
    // checks still need the texture's address.
    Texture2D* atlas = texture.get();
    Resources::AddAsset("icons/atlas", std::move(texture));
    Resources::AddSubAsset("icons/atlas", std::make_unique<Sprite>("a", atlas));
    Resources::AddSubAsset("icons/atlas", std::make_unique<Sprite>("b", atlas));
    auto sprites = Resources::LoadAll<Sprite>("icons/atlas");
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0]->name(), "a");
    EXPECT_EQ(sprites[1]->texture(), atlas);
    EXPECT_EQ(Resources::LoadAll("icons/none", typeid(Object)).size(), 0u);
    // Asking for the base type Texture finds the Texture2D and leaves out both sprites, so the
    // match goes by what an asset is and not by its path alone.
    EXPECT_EQ(Resources::LoadAll("icons/atlas", typeid(Texture)).size(), 1u);
}

TEST_F(TemplateFileTest, BundlesHoldTemplatesInTheSameForm) {
    using Entry = AssetBundleFile::Entry;
    // Cut off after the colon, so it cannot be parsed as JSON.
    const std::string bad = R"({"name": )";
    const std::string path = (root / "ships.bundle").string();
    // An entry's bytes are the JSON text itself. strlen leaves out the terminating zero, which is
    // not part of the template.
    ASSERT_TRUE(AssetBundleFile::WriteFile(
        path, {Entry{"Ship", AssetBundleFile::Kind::Template, std::vector<uint8_t>(kShip, kShip + std::strlen(kShip))},
               Entry{"Broken", AssetBundleFile::Kind::Template, std::vector<uint8_t>(bad.begin(), bad.end())}}));
    // Opened before the bundle is loaded, so the broken entry's line is caught whether it is
    // logged on loading the bundle or on asking for the asset.
    log::Capture capture;
    AssetBundle* bundle = AssetBundle::LoadFromFile(path);
    ASSERT_NE(bundle, nullptr);
    auto* prefab = bundle->LoadAsset<Prefab>("Ship");
    ASSERT_NE(prefab, nullptr);
    EXPECT_NE(Object::Instantiate(prefab->GetTemplate())->GetComponent<Thruster>(), nullptr);
    // A broken template costs only its own entry: Ship has already loaded from the same bundle.
    // The logged line names both the bundle file and the entry.
    EXPECT_EQ(bundle->LoadAsset("Broken"), nullptr);
    EXPECT_TRUE(capture.Contains("ships.bundle:Broken"));
    bundle->Unload(true);
}

// Holds references to other objects of its template, and notes what they were when it woke.
class Dock : public MonoBehaviour {
public:
    // The same kind of path serves all three: it names an object, and the field takes from it the
    // object itself, its transform or its Thruster.
    Ref<GameObject> berth;
    Ref<Transform> mooring;
    Ref<Thruster> tug;
    bool setAtAwake = false;

protected:
    // Any one of the three is enough, since a case below sets at most one reference.
    void Awake() override { setAtAwake = berth || mooring || tug; }
};

TEST_F(TemplateFileTest, ReferencesNameObjectsOfTheSameInstanceByPathFromItsRoot) {
    // Registered before any parsing, because a kind or field that is unknown at that point is
    // reported and dropped.
    ComponentRegistry::Register<Dock>("Dock")
        .Field("berth", &Dock::berth)
        .Field("mooring", &Dock::mooring)
        .Field("tug", &Dock::tug);
    // The dock sits on "Pier"; "Yard" (with its Thruster) is built after it.
    const auto harbour = [](const std::string& fields) {
        // Places the given fields on the Dock of Pier. Bollard lies under Pier and Crane under
        // Yard, so a path that starts at the wrong object finds nothing.
        return R"({"name": "Harbour", "children": [
                     {"name": "Pier", "components": [{"type": "Dock", "fields": )" +
               fields + R"(}], "children": [{"name": "Bollard"}]},
                     {"name": "Yard", "components": [{"type": "Thruster"}], "children": [{"name": "Crane"}]}]})";
    };
    struct Case {
        const char* name;
        const char* fields;
        const char* set;  // "berth", "mooring" or "tug": the one reference expected set
        const char* at;   // the object it should name, by path from the root ("" the root)
        const char* line; // expected error fragment, or null for none
        bool atParse;     // the line comes when the template is read
    };
    // "Pier/Bollard" resolves and plain "Bollard" does not, although the Dock sits on Pier,
    // because paths start at the root. A value of the wrong shape is reported on reading; a
    // well-formed path with no usable target is reported when the instance is built.
    const Case cases[] = {
        {"an object", R"({"berth": {"ref": "Yard/Crane"}})", "berth", "Yard/Crane", nullptr, false},
        {"the root", R"({"berth": {"ref": ""}})", "berth", "", nullptr, false},
        {"a transform below the owner", R"({"mooring": {"ref": "Pier/Bollard"}})", "mooring", "Pier/Bollard",
         nullptr, false},
        {"a component built after the owner", R"({"tug": {"ref": "Yard"}})", "tug", "Yard", nullptr, false},
        {"a path from the owner, not the root", R"({"berth": {"ref": "Bollard"}})", nullptr, nullptr,
         "'Bollard' names nothing in the template", false},
        {"a path naming nothing", R"({"mooring": {"ref": "Yard/Gone"}})", nullptr, nullptr,
         "Dock.mooring of 'Pier': 'Yard/Gone' names nothing", false},
        {"an object without the component", R"({"tug": {"ref": "Yard/Crane"}})", nullptr, nullptr,
         "'Yard/Crane' has nothing the field can hold", false},
        {"a plain value", R"({"berth": "Yard"})", nullptr, nullptr, "Dock.berth on 'Pier' takes {\"ref\": path}",
         true},
        {"a path that is not text", R"({"berth": {"ref": 3}})", nullptr, nullptr, "takes {\"ref\": path}", true},
    };
    for (const Case& c : cases) {
        log::Capture capture;
        auto original = TemplateFile::Parse(harbour(c.fields), "harbour.json");
        // Holds for the faulty cases too: a bad reference costs its field, not the template.
        ASSERT_TRUE(original.has_value()) << c.name;
        EXPECT_EQ(capture.Errors().size(), c.line != nullptr && c.atParse ? 1u : 0u) << c.name;
        GameObject* root = Object::Instantiate(*original);
        auto* dock = root->transform()->Find("Pier")->GetComponent<Dock>();
        ASSERT_NE(dock, nullptr) << c.name;
        GameObject* expected = nullptr;
        if (c.at != nullptr) {
            // An empty path stands for the root itself, so Find is used only for the others. Where
            // at is null, expected stays null.
            expected = *c.at == '\0' ? root : root->transform()->Find(c.at)->gameObject();
        }
        const std::string set = c.set != nullptr ? c.set : "";
        // The three checks together also show that no other reference was set. expected is
        // dereferenced only in the branch where set matches, and the cases that name a field in
        // set give a path in at too.
        EXPECT_EQ(dock->berth.get(), set == "berth" ? expected : nullptr) << c.name;
        EXPECT_EQ(dock->mooring.get(), set == "mooring" ? expected->transform() : nullptr) << c.name;
        EXPECT_EQ(dock->tug.get(), set == "tug" ? expected->GetComponent<Thruster>() : nullptr) << c.name;
        EXPECT_EQ(dock->setAtAwake, !set.empty()) << c.name << ": references are set before anything wakes";
        EXPECT_EQ(capture.Errors().size(), c.line != nullptr ? 1u : 0u) << c.name;
        if (c.line != nullptr) {
            EXPECT_TRUE(capture.Contains(c.line)) << c.name;
            EXPECT_TRUE(capture.Contains("harbour.json")) << c.name << ": the line names the file";
        }
    }
}

TEST_F(TemplateFileTest, EachInstanceAndEachCloneRefersToItsOwnObjects) {
    ComponentRegistry::Register<Dock>("Dock").Field("berth", &Dock::berth);
    // There are two objects called Bollard, one under Harbour and one under Pier. "Bollard" read
    // from Harbour gives the first; read from a Pier that is a root itself, it gives the second.
    auto original = TemplateFile::Parse(R"({"name": "Harbour", "children": [
        {"name": "Pier", "clonable": true, "components": [{"type": "Dock", "fields": {"berth": {"ref": "Bollard"}}}],
         "children": [{"name": "Bollard"}]},
        {"name": "Bollard"}]})",
                                        "harbour.json");
    ASSERT_TRUE(original.has_value());
    // Two instances of one template: each Dock has to point into its own tree, which a reference
    // resolved once and kept in the template would not do.
    GameObject* a = Object::Instantiate(*original);
    GameObject* b = Object::Instantiate(*original);
    GameObject* pierA = a->transform()->Find("Pier")->gameObject();
    EXPECT_EQ(pierA->GetComponent<Dock>()->berth.get(), a->transform()->Find("Bollard")->gameObject());
    EXPECT_EQ(b->transform()->Find("Pier")->GetComponent<Dock>()->berth.get(),
              b->transform()->Find("Bollard")->gameObject());
    // A clone of the pier alone is an instance of its own: the path is read from the clone.
    GameObject* clone = InstantiateClone(pierA, nullptr);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetComponent<Dock>()->berth.get(), clone->transform()->Find("Bollard")->gameObject());
}

} // namespace
} // namespace vor::engine::test
