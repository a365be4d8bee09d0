/*
 * Writes tree files, loads them through SpaceshipAi::LoadAI() and checks the nodes, the log lines
 * and the stored layout. Loading goes from the id to a path, then to bytes, an nrbf graph and
 * finally nodes, after which the root gains a report action. Templates load further tree files in
 * the same way, so a fault in one can fail the tree around it. The tree cache, resource settings,
 * depth limit and clock are global, which is why tests clear or restore them. Graphs are also
 * built and altered directly, to make files the writer would not produce.
 */
#include "battle/units/ai/AITreeFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "battle/rules/FightMessage.h"
#include "battle/rules/LayerManager.h"
#include "battle/units/ai/AIActions.h"
#include "battle/units/ai/AIConditions.h"
#include "battle/units/ai/AITemplate.h"
#include "battle/units/ai/SpaceshipAi.h"
#include "battle/units/ships/Core.h"
#include "core/crypto/EncryptTool.h"
#include "platform/engine/core/Time.h"
#include "platform/events/EventBus.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "resources/common/ResourceSettings.h"
#include "resources/files/FilesTools.h"
#include "tests/battle/units/ai/AITestSupport.h"
#include "tests/support/NrbfStream.h"

namespace vor::AINamespace {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

class AITreeFileTest : public test::AITest {
protected:
    void TearDown() override {
        // One test turns the encryption switch on. It is turned off here so that later tests read
        // their plain files, even when that test stops early at a failed assertion.
        ResourceSettings::SetEncry(false);
        AITest::TearDown();
    }
    // Takes the bytes as they are, so hand-written and damaged files can be stored too. The stream
    // closes at the end of the call, before a load opens the file.
    void Save(std::int32_t id, const Bytes& bytes) {
        std::ofstream out(m_dir / "ai" / (std::to_string(id) + ".bin"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void SaveSelector(std::int32_t id) { SaveStance<Mobility>(id); }
};

TEST_F(AITreeFileTest, IdZeroReadsNoFile) {
    int reads = 0;
    // The hook replaces the path lookup for its scope, so a count of 0 shows that loading gave up
    // before asking for a path.
    hook::Scoped<&AITreeFile::PathOf> count([&](std::int32_t) {
        ++reads;
        return std::string();
    });
    SpaceshipAi ai(0, "AI 1");
    EXPECT_EQ(ai.LoadAI(), nullptr);
    EXPECT_EQ(reads, 0);
}

TEST_F(AITreeFileTest, ASelectorRootGainsOneReportAsItsLastActionOnce) {
    SaveSelector(12);
    SpaceshipAi ai(12, "AI 1");
    auto* root = dynamic_cast<SelectorNode*>(ai.LoadAI());
    ASSERT_NE(root, nullptr);
    // The file holds one action, the Mobility that SaveStance adds; the second is the report
    // appended by loading.
    ASSERT_EQ(root->childActions.size(), 2u);
    auto* report = dynamic_cast<ImpAction*>(root->childActions.back());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->id, 12);
    // A repeated load returns the same root and does not append another report. Without that, a
    // tree requested many times would report many times.
    EXPECT_EQ(ai.LoadAI(), root);
    EXPECT_EQ(root->childActions.size(), 2u);
}

TEST_F(AITreeFileTest, AConditionRootGetsTheReportAsItsOwnAction) {
    AITree t;
    auto* root = t.Create<Distance>();
    // A condition has a single action slot, not a list, so the report takes the place of what the
    // file stored there.
    root->AddAction(t.Create<Guard>()); // replaced by the report
    Save(5, AITreeFile::Write(root));
    SpaceshipAi ai(5, "AI 1");
    AINode* loaded = ai.LoadAI();
    ASSERT_NE(loaded, nullptr);
    auto* report = dynamic_cast<ImpAction*>(loaded->ActionNode());
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->id, 5);
}

TEST_F(AITreeFileTest, TwoShipsWithOneIdGetTheirOwnCopies) {
    AITree t;
    auto* root = t.Create<DelayParallelNode>();
    root->time = 10.0f;
    Save(3, AITreeFile::Write(root));
    SpaceshipAi first(3, "AI 1"), second(3, "AI 1");
    auto* a = dynamic_cast<DelayParallelNode*>(first.LoadAI());
    auto* b = dynamic_cast<DelayParallelNode*>(second.LoadAI());
    ASSERT_TRUE(a && b);
    // Nodes carry running state such as timers. If two ships shared them, evaluating one ship's
    // tree would advance the other's, as the timer checks below would show.
    EXPECT_NE(a, b);
    engine::Engine::Step(1.0f);
    a->OnCalculate(nullptr);
    EXPECT_GT(a->m_timer, 0.0f);
    EXPECT_EQ(b->m_timer, 0.0f);
    EXPECT_FLOAT_EQ(b->time, 10.0f);
}

TEST_F(AITreeFileTest, WithTheEncryptionSwitchOnTheDescramblerGetsThePath) {
    SaveSelector(8);
    ResourceSettings::SetEncry(true);
    std::string seen;
    hook::Scoped<&DataEncrypt::EncryptTool::Decrypt> decrypt([&](std::vector<uint8_t> bytes, std::string_view path) {
        seen = path;
        return bytes;
    });
    SpaceshipAi ai(8, "AI 1");
    EXPECT_NE(ai.LoadAI(), nullptr);
    EXPECT_EQ(seen, (m_dir / "ai" / "8.bin").string());
}

TEST_F(AITreeFileTest, TemplatesLoadTheirOwnTreeAndAMissingOneOnlyLogs) {
    SaveSelector(20);
    AITree t;
    auto* root = t.Create<SequenceNode>();
    auto* found = t.Create<AITemplate>();
    found->TemplateID = 20;
    auto* missing = t.Create<AITemplate>();
    // No file is written for id 404, so this template stays without a tree while the rest of the
    // load goes on.
    missing->TemplateID = 404;
    root->AddCondition(found);
    root->AddCondition(missing);
    Save(1, AITreeFile::Write(root));
    // The capture has to exist before the load, which is when the missing id is logged.
    log::Capture capture;
    SpaceshipAi ai(1, "AI 1");
    auto* loaded = dynamic_cast<SequenceNode*>(ai.LoadAI());
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(capture.Contains("找不到AITemplateID:404"));
    auto* a = dynamic_cast<AITemplate*>(loaded->childConditions[0]);
    auto* b = dynamic_cast<AITemplate*>(loaded->childConditions[1]);
    ASSERT_TRUE(a && b);
    EXPECT_NE(dynamic_cast<SelectorNode*>(a->mynode), nullptr);
    EXPECT_EQ(b->mynode, nullptr);
    EXPECT_TRUE(b->OnCalculate(nullptr).empty());
    // The met template: the sequence runs.
    EXPECT_FALSE(loaded->OnCalculate(nullptr).empty());
}

TEST_F(AITreeFileTest, ATemplateRecordWithoutPriorityReadsZero) {
    test::Stream s;
    s.header(1).library(2, "Assembly-CSharp");
    s.u8(5).i32(1).str("AINamespace.AITemplate").i32(3).str("TemplateID").str("X").str("Y");
    s.u8(0).u8(0).u8(0).u8(8).u8(11).u8(11).i32(2);
    // The values follow in the order of the names above: 0 for TemplateID, 1.5 for X and -2 for Y.
    // The capital names in the file still fill the node's x and y.
    s.i32(0).f32(1.5f).f32(-2.0f).end();
    Save(30, s.b);
    SpaceshipAi ai(30, "AI 1");
    log::Capture capture; // template 0 names no file
    auto* t = dynamic_cast<AITemplate*>(ai.LoadAI());
    ASSERT_NE(t, nullptr);
    // The record has no priority member at all, and the node reads 0 for it instead of failing.
    EXPECT_EQ(t->priority, 0);
    EXPECT_FLOAT_EQ(t->x, 1.5f);
    EXPECT_FLOAT_EQ(t->y, -2.0f);
}

TEST_F(AITreeFileTest, AHandWrittenFileLoadsWithPrefixedNamesSharedEntriesAndTheListSize) {
    // Written from the published format: a selector whose list refers forward to a node
    // array holding an inline Distance, one reusing its layout, a shared entry and empty slots.
    test::Stream s;
    const std::string list = "System.Collections.Generic.List`1[[AINamespace.AINode, Assembly-CSharp]]";
    s.header(1).library(2, "Assembly-CSharp");
    s.u8(5).i32(1).str("AINamespace.SelectorNode").i32(4);
    s.str("childConditions").str("preTime").str("AINode+_conditionNode").str("_nodeName");
    s.u8(3).u8(0).u8(4).u8(1).str(list).u8(11).str("AINamespace.AINode").i32(2).i32(2);
    s.u8(9).i32(3).f32(0.5f).u8(10).u8(6).i32(4).str("根");
    s.u8(4).i32(3).str(list).i32(3).str("_items").str("_size").str("_version");
    s.u8(4).u8(0).u8(0).str("AINamespace.AINode[]").i32(2).u8(8).u8(8);
    s.u8(9).i32(5).i32(3).i32(7);
    s.u8(7).i32(5).u8(0).i32(1).i32(5).u8(4).str("AINamespace.AINode").i32(2);
    s.u8(5).i32(6).str("AINamespace.Distance").i32(2).str("isGreater").str("distance");
    s.u8(0).u8(0).u8(1).u8(8).i32(2).u8(1).i32(40);
    s.u8(1).i32(8).i32(6).u8(0).i32(25);
    s.u8(9).i32(6);
    s.u8(13).u8(2);
    s.end();
    Save(40, s.b);
    SpaceshipAi ai(40, "AI 1");
    auto* root = dynamic_cast<SelectorNode*>(ai.LoadAI());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->NodeName(), "根");
    EXPECT_FLOAT_EQ(root->preTime, 0.5f);
    // The list's stored size decides how many children there are, so the unused slots of its array
    // do not become null children.
    ASSERT_EQ(root->childConditions.size(), 3u);
    auto* d0 = dynamic_cast<Distance*>(root->childConditions[0]);
    auto* d1 = dynamic_cast<Distance*>(root->childConditions[1]);
    ASSERT_TRUE(d0 && d1);
    EXPECT_TRUE(d0->isGreater);
    EXPECT_EQ(d0->distance, 40);
    EXPECT_FALSE(d1->isGreater);
    // The second Distance reuses the member names and types of the first but brings its own
    // values: false and 25 beside true and 40.
    EXPECT_EQ(d1->distance, 25);
    EXPECT_EQ(root->childConditions[2], d0);             // shared, not copied
    EXPECT_EQ(d0->NodeName(), "飞船于被锁定目标的距离"); // an absent member keeps the class default
}

TEST_F(AITreeFileTest, OurWriterStoresBasePrefixesAndEveryStoredField) {
    AITree t;
    auto* root = t.Create<DelayParallelNode>();
    auto* select = t.Create<SelectTarget>();
    select->selectTypes = {7, 0};
    select->camp = Camp::Enemy;
    select->skillTypes = {28};
    root->AddCondition(t.Create<Unconditional>());
    root->AddAction(select);
    // The same node is added twice to see whether the copy has one child in two places or two
    // separate children.
    root->AddCondition(root->childConditions[0]); // shared child
    const nrbf::Graph g = AITreeFile::ToGraph(root);
    const nrbf::Object* r = g.At(g.root);
    ASSERT_NE(r, nullptr);
    // Private members inherited from a base are stored with the class in front, as in
    // "ParallelNode+preTime", while others such as "childConditions" keep their plain names. The
    // reader finds members by these exact names.
    for (const char* name : {"time", "m_timer", "m_runIndex", "ParallelNode+preTime", "childConditions", "childActions",
                             "count", "coolDown", "AINode+_conditionNode", "AINode+_actionNode", "_nodeName",
                             "priority", "isDebug", "x", "y", "AINode+conditionObject"}) {
        EXPECT_GE(r->layout->Find(name), 0) << name;
    }
    EXPECT_EQ(r->layout->members.front().name, "time"); // own fields first
    std::vector<std::int32_t> chain{1};
    std::string error;
    AITree copy;
    auto* back = dynamic_cast<DelayParallelNode*>(AITreeFile::Build(g, copy, chain, error));
    ASSERT_NE(back, nullptr) << error;
    ASSERT_EQ(back->childConditions.size(), 2u);
    // Equal pointers show that the sharing survives the way through the graph, so state kept in a
    // shared child stays common to both places.
    EXPECT_EQ(back->childConditions[0], back->childConditions[1]);
    auto* s = dynamic_cast<SelectTarget*>(back->childActions.at(0));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->selectTypes, (std::vector<std::int32_t>{7, 0}));
    EXPECT_EQ(s->camp, Camp::Enemy);
    EXPECT_EQ(s->skillTypes, std::vector<std::int32_t>{28});

    // A class's own fields carry their plain names in its own records.
    AITree plain;
    const nrbf::Graph pg = AITreeFile::ToGraph(plain.Create<ParallelNode>());
    // The prefix depends on whose record it is: preTime is plain in a ParallelNode record but
    // "ParallelNode+preTime" in that of the derived DelayParallelNode above.
    EXPECT_GE(pg.At(pg.root)->layout->Find("preTime"), 0);
    const nrbf::Graph ag = AITreeFile::ToGraph(plain.Create<AINode>());
    EXPECT_GE(ag.At(ag.root)->layout->Find("_conditionNode"), 0);
}

// Rewrites one member of the root record of a file our writer made.
Bytes WithRootMember(AINode* root, const std::string& member, nrbf::Value value) {
    nrbf::Graph g = AITreeFile::ToGraph(root);
    nrbf::Object& r = g.objects[static_cast<std::size_t>(g.root.object)];
    // The layout is held through a shared pointer, so the change is made in a copy and other
    // holders keep the old one.
    auto layout = std::make_shared<nrbf::Layout>(*r.layout);
    const int i = layout->Find(member);
    EXPECT_GE(i, 0) << member;
    r.values[static_cast<std::size_t>(i)] = value;
    if (value.kind == nrbf::Value::Kind::Primitive) {
        // The declared type has to follow the new value. An Int32 put into "toggle" is then
        // written as an Int32, and the loader can complain that it is not Boolean.
        layout->members[static_cast<std::size_t>(i)].type = {nrbf::BinaryType::Primitive, value.primitive, {}, {}};
    }
    r.layout = layout;
    return nrbf::Write(g);
}

TEST_F(AITreeFileTest, FaultyFilesLeaveNoRootWithOneLineNamingTheFileAndAreTriedAgain) {
    AITree t;
    auto* seq = t.Create<SequenceNode>();
    seq->AddCondition(t.Create<Unconditional>());
    auto* shield = t.Create<LaunchShield>();

    Bytes unknown = AITreeFile::Write(seq);
    const std::string from = "AINamespace.Unconditional";
    const std::string to = "AINamespace.Unconditionul";
    auto it = std::search(unknown.begin(), unknown.end(), from.begin(), from.end());
    ASSERT_NE(it, unknown.end());
    // The replacement has the same length as the real name, so it fits in place and the string's
    // stored length stays right.
    std::copy(to.begin(), to.end(), it);

    nrbf::Graph cyclic = AITreeFile::ToGraph(seq);
    // The list's array holds the node itself.
    for (nrbf::Object& o : cyclic.objects) {
        if (o.kind == nrbf::ObjectKind::ClassArray && !o.values.empty()) {
            // The first slot of the child array now refers to the root, which makes the node its
            // own child. A loader that followed it without a check would never end.
            o.values[0] = cyclic.root;
            break;
        }
    }
    nrbf::Graph oversized = AITreeFile::ToGraph(seq);
    for (nrbf::Object& o : oversized.objects) {
        if (o.layout && o.layout->Find("_size") >= 0) {
            // The sequence has one child, so a size of 5 reaches past the items its list holds.
            o.values[static_cast<std::size_t>(o.layout->Find("_size"))] = nrbf::Value::Int32(5);
            break;
        }
    }
    // A graph whose only object is a string: valid as a file, but its root cannot become a node.
    nrbf::Graph stringRoot;
    nrbf::Object text;
    text.kind = nrbf::ObjectKind::String;
    text.text = "not a node";
    stringRoot.objects.push_back(text);
    stringRoot.root = nrbf::Value::Ref(0);

    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    // The truncated case cuts one byte off the file that already has an unknown type, and the cut
    // is what must be reported: the bytes are parsed to the end before type names are looked up.
    const Case cases[] = {
        {"unknown type", unknown, "unknown type AINamespace.Unconditionul"},
        {"node reaches itself", nrbf::Write(cyclic), "reaches itself"},
        {"size beyond items", nrbf::Write(oversized), "size outside its items"},
        {"not a node", nrbf::Write(stringRoot), "not a node"},
        {"infinite x", WithRootMember(shield, "x", nrbf::Value::Single(std::numeric_limits<float>::infinity())),
         "finite Single"},
        {"wrong member type", WithRootMember(shield, "toggle", nrbf::Value::Int32(1)), "is not Boolean"},
        {"truncated", Bytes(unknown.begin(), unknown.end() - 1), "truncated"},
    };
    for (const Case& c : cases) {
        // Each pass ends with a good load of id 9, so without this the next faulty file could be
        // hidden by the cached tree.
        AITreeFile::ClearCache();
        Save(9, c.bytes);
        log::Capture capture;
        SpaceshipAi ai(9, "AI 1");
        EXPECT_EQ(ai.LoadAI(), nullptr) << c.name;
        // Exactly one error is allowed, so a fault is not reported again at each level of the
        // load.
        ASSERT_EQ(capture.Errors().size(), 1u) << c.name;
        EXPECT_NE(capture.Errors()[0].find("9.bin"), std::string::npos) << capture.Errors()[0];
        EXPECT_NE(capture.Errors()[0].find(c.reason), std::string::npos) << capture.Errors()[0];
        // Mended, the same object loads on the next request.
        SaveSelector(9);
        // The cache is not cleared between the two loads: a failed load leaves nothing behind,
        // neither in the cache nor in this object, that would block another try.
        EXPECT_NE(ai.LoadAI(), nullptr) << c.name;
    }
}

// A template is its tree: not met when that tree is not, acting with the caller's object; a
// template whose file is broken (not missing) fails the tree around it.
TEST_F(AITreeFileTest, ATemplateEvaluatesAndActsAsItsTree) {
    SaveTree(30, [](AITree& t) { return t.Create<SelectorNode>(); }); // no children: never met
    SaveTree(31, [](AITree& t) { return t.Create<LockCondtionTarget>(); });
    SaveTree(1, [](AITree& t) {
        auto* root = t.Create<SequenceNode>();
        for (std::int32_t id : {30, 31}) {
            auto* tmpl = t.Create<AITemplate>();
            tmpl->TemplateID = id;
            root->AddCondition(tmpl);
        }
        return root;
    });
    SpaceshipAi ai(1, "AI 1");
    auto* loaded = dynamic_cast<SequenceNode*>(ai.LoadAI());
    ASSERT_NE(loaded, nullptr);
    // Template 30 holds a selector without children, which can never be met, and the template
    // passes that empty result on.
    EXPECT_TRUE(loaded->childConditions[0]->OnCalculate(nullptr).empty());
    Core* ship = Ship({});
    Core* enemy = Ship({0, 0, 100});
    enemy->gameObject()->SetLayer(LayerManager::spaceshipLayer());
    // The template is handed the enemy's object directly, without an evaluation first; the ship's
    // new target shows that the object reached the action inside tree 31.
    loaded->childConditions[1]->OnAction(ship, AIObject::Object(enemy->gameObject()));
    EXPECT_EQ(ship->GetAiFoeTarget(), enemy);

    Save(40, Bytes{1, 2, 3, 4});
    SaveTree(2, [](AITree& t) {
        auto* tmpl = t.Create<AITemplate>();
        tmpl->TemplateID = 40;
        auto* root = t.Create<SequenceNode>();
        root->AddCondition(tmpl);
        return root;
    });
    log::Capture capture;
    SpaceshipAi broken(2, "AI 1");
    EXPECT_EQ(broken.LoadAI(), nullptr);
}

// A packaged-content address ("jar:") is read from the folder behind it.
TEST_F(AITreeFileTest, APackagedAddressIsReadFromItsFolder) {
    SaveSelector(7);
    // The address is the real path with "jar:" in front. Opening it as it stands would find no
    // file, so a loaded root shows that the prefix was taken off.
    hook::Scoped<&Common::FilesTools::GetAIPath> packaged(
        [this](std::string_view name) { return "jar:" + (m_dir / "ai" / std::string(name)).string(); });
    SpaceshipAi ai(7, "AI 1");
    EXPECT_NE(ai.LoadAI(), nullptr);
}

// The stored members of the composites and actions, under the names and enumeration types the
// tree editor's files use.
TEST_F(AITreeFileTest, StoredMemberNamesAndEnumerationTypes) {
    struct Case {
        std::function<AINode*(AITree&)> make;
        std::vector<const char*> members;
        std::vector<std::pair<const char*, const char*>> enums; // member, stored type
    };
    const Case cases[] = {
        {[](AITree& t) { return t.Create<ImpAction>(); }, {"id"}, {}},
        {[](AITree& t) { return t.Create<MoveToPoint>(); }, {"a", "b", "c"}, {}},
        {[](AITree& t) { return t.Create<SpaceshipRotation>(); },
         {"angle"},
         {{"rotationType", "AINamespace.SpaceshipRotation+RotationType"}}},
        {[](AITree& t) { return t.Create<LaunchShield>(); }, {"toggle", "m_timer"}, {}},
        {[](AITree& t) {
             auto* s = t.Create<SelectTarget>();
             // At least one entry is needed, because the check at the end of this test looks at
             // the type of the array's first element.
             s->selectTypes = {0};
             return s;
         },
         {"TypeNum", "selectTypes", "skillTypes"},
         {{"camp", "Logic.Fight.Camp"}}},
        {[](AITree& t) { return t.Create<GainBuff>(); },
         {"buffId", "spaceshipId"},
         {{"spaceshipCamp", "Logic.Fight.SpaceshipCamp"}}},
        {[](AITree& t) { return t.Create<StartTartical>(); }, {"SkillTypeIndex", "intellect"}, {}},
        {[](AITree& t) { return t.Create<StartTacticSkill>(); }, {"subType", "intellect"}, {}},
        {[](AITree& t) { return t.Create<DelayQueueNode>(); },
         {"delayTime", "waitTime", "m_delayTimer", "m_waitTimer", "m_isInit", "m_runIndex", "childActions"},
         {}},
    };
    for (const Case& c : cases) {
        // The tree owns the nodes that make() creates, so it has to live until the graph has been
        // built.
        AITree t;
        const nrbf::Graph g = AITreeFile::ToGraph(c.make(t));
        const nrbf::Object* r = g.At(g.root);
        ASSERT_NE(r, nullptr);
        SCOPED_TRACE(r->TypeName());
        for (const char* name : c.members) {
            EXPECT_GE(r->layout->Find(name), 0) << name;
        }
        for (const auto& [name, type] : c.enums) {
            const nrbf::Value* v = r->Get(name);
            ASSERT_NE(v, nullptr) << name;
            // An enumeration is stored as an object of its own that the member refers to, so the
            // reference is followed to reach the type name.
            const nrbf::Object* e = g.At(*v);
            ASSERT_NE(e, nullptr) << name;
            EXPECT_EQ(e->TypeName(), type) << name;
        }
        if (const nrbf::Value* kinds = r->Get("selectTypes")) {
            const nrbf::Object* array = g.At(*kinds);
            ASSERT_TRUE(array != nullptr && !array->values.empty());
            // The entries of selectTypes are enumeration objects too, although the node holds them
            // as plain integers.
            EXPECT_EQ(g.At(array->values[0])->TypeName(), "AINamespace.SelectTarget+SelectType");
        }
    }
}

TEST_F(AITreeFileTest, TemplateCyclesAndDepthFailTheEnclosingLoad) {
    // Writes a tree whose root is nothing but a template pointing to the next id, so a chain of
    // files can be laid out link by link.
    const auto templateTree = [&](std::int32_t id, std::int32_t next) {
        AITree t;
        auto* tmpl = t.Create<AITemplate>();
        tmpl->TemplateID = next;
        Save(id, AITreeFile::Write(tmpl));
    };
    templateTree(1, 2);
    // Tree 1 leads to 2 and 2 back to 1, so the load must notice an id it is already in the middle
    // of loading.
    templateTree(2, 1);
    {
        log::Capture capture;
        SpaceshipAi ai(1, "AI 1");
        EXPECT_EQ(ai.LoadAI(), nullptr);
        EXPECT_TRUE(capture.Contains("AITemplate.Load : template cycle 1"));
    }
    // A chain deeper than the setting.
    for (std::int32_t id = 100; id < 120; ++id) {
        templateTree(id, id + 1);
    }
    SaveSelector(120);
    AITreeFile::ClearCache();
    log::Capture capture;
    SpaceshipAi deep(100, "AI 1");
    EXPECT_EQ(deep.LoadAI(), nullptr);
    // Exceeding the depth is logged with the same words as a true cycle, although no id repeats in
    // this chain.
    EXPECT_TRUE(capture.Contains("template cycle"));
    AITreeFile::Settings().maxTemplateDepth = 32;
    SpaceshipAi allowed(100, "AI 1");
    EXPECT_NE(allowed.LoadAI(), nullptr);
    // The settings are shared by all loads in the process, so the limit goes back to 16 for the
    // tests that follow.
    AITreeFile::Settings().maxTemplateDepth = 16;
}

TEST_F(AITreeFileTest, StoredWorkingValuesAreCheckedAfterLoading) {
    // The clock is fixed at 100 s, so stored times can be placed clearly before or after it.
    engine::Time::SetRealClock([] { return 100.0; });
    AITree t;
    auto* root = t.Create<DelayQueueNode>();
    root->AddCondition(t.Create<Unconditional>());
    // The queue has one child, so 99 points far outside its list; loading brings it down to 1, the
    // number of children.
    root->m_runIndex = 99;
    auto* shield = t.Create<LaunchShield>();
    shield->m_timer = 5000.0f; // ahead of this run's clock
    auto* past = t.Create<LaunchShield>();
    past->m_timer = 50.0f;
    root->AddAction(shield);
    root->AddAction(past);
    Save(6, AITreeFile::Write(root));
    SpaceshipAi ai(6, "AI 1");
    auto* q = dynamic_cast<DelayQueueNode*>(ai.LoadAI());
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->m_runIndex, 1);
    // A stored time of 5000 lies ahead of the clock's 100 and is set to 0, since the shield would
    // otherwise seem to have been used in the future. The 50 of the other shield lies in the past
    // and is kept.
    EXPECT_EQ(dynamic_cast<LaunchShield*>(q->childActions[0])->m_timer, 0.0f);
    EXPECT_EQ(dynamic_cast<LaunchShield*>(q->childActions[1])->m_timer, 50.0f);
    engine::Time::SetRealClock(nullptr);
}

TEST_F(AITreeFileTest, ALoadedNewEnemyWatcherIsSubscribed) {
    AITree t;
    Save(7, AITreeFile::Write(t.Create<TheNewEnemyAppears>()));
    SpaceshipAi ai(7, "AI 1");
    AINode* node = ai.LoadAI();
    ASSERT_NE(node, nullptr);
    engine::GameObject* self = engine::GameObject::Create("self");
    self->SetTag("Client");
    Core* core = self->AddComponent<Core>();
    engine::GameObject* rival = engine::GameObject::Create("rival");
    rival->SetTag("Rivalry");
    // Nothing has been announced yet, so the first evaluation is empty and the change below can be
    // put down to the broadcast.
    EXPECT_TRUE(node->OnCalculate(core).empty());
    // The event reaches the node only if loading subscribed it, as the test itself never does. The
    // rival carries a different tag from the ship's own object.
    events::EventBus::Instance().Broadcast<engine::GameObject*>(FIGHT_MESSAGE::LOGIC_ADD_GAMEOBJECT.name, rival);
    EXPECT_FALSE(node->OnCalculate(core).empty());
    // The evaluation that reports the newcomer also uses it up; another broadcast would be needed
    // for the node to be met again.
    EXPECT_TRUE(node->OnCalculate(core).empty()); // once
}

} // namespace
} // namespace vor::AINamespace
