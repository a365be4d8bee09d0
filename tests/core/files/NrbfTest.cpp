#include "core/files/Nrbf.h"
#include "tests/support/NrbfStream.h"

#define VOR_ALLOCATION_COUNTERS_ONLY
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace vor::nrbf;
using Bytes = std::vector<uint8_t>;
using vor::test::Stream;

// A small tree as the editor's platform writes it: the root selector refers forward to its
// list, the list to a node array, whose entries are an inline condition, a condition that
// reuses that layout, a reference to the first entry again, and a run of empty slots.
Bytes HandWrittenTree() {
    Stream s;
    s.header(1).library(2, "Assembly-CSharp");
    // id 1: AINamespace.SelectorNode { childConditions (Class List), preTime (Single),
    //        AINode+_conditionNode (Class AINode), _nodeName (String) }
    s.u8(5).i32(1).str("AINamespace.SelectorNode").i32(4);
    s.str("childConditions").str("preTime").str("AINode+_conditionNode").str("_nodeName");
    s.u8(3).u8(0).u8(4).u8(1);
    s.str("System.Collections.Generic.List`1[[AINamespace.AINode, Assembly-CSharp]]");
    s.u8(11);                           // preTime: Single
    s.str("AINamespace.AINode").i32(2); // _conditionNode's class
    s.i32(2);                           // library of the selector
    s.u8(9).i32(3);                     // childConditions -> id 3 (forward)
    s.f32(0.5f);                        // preTime
    s.u8(10);                           // _conditionNode: null
    s.u8(6).i32(4).str("根");           // _nodeName, inline string
    // id 3: the list, a system class
    s.u8(4).i32(3).str("System.Collections.Generic.List`1[[AINamespace.AINode, Assembly-CSharp]]").i32(3);
    s.str("_items").str("_size").str("_version");
    s.u8(4).u8(0).u8(0).str("AINamespace.AINode[]").i32(2).u8(8).u8(8);
    s.u8(9).i32(5).i32(2).i32(7);
    // id 5: BinaryArray of the node class, length 5
    s.u8(7).i32(5).u8(0).i32(1).i32(5).u8(4).str("AINamespace.AINode").i32(2);
    s.u8(5).i32(6).str("AINamespace.Distance").i32(2).str("isGreater").str("distance");
    s.u8(0).u8(0).u8(1).u8(8).i32(2).u8(1).i32(40); // inline condition, id 6
    s.u8(1).i32(8).i32(6).u8(0).i32(25);            // same layout, id 8
    s.u8(9).i32(6);                                 // shared entry
    s.u8(13).u8(2);                                 // two empty slots
    s.end();
    return s.b;
}

TEST(NrbfRead, HandWrittenTreeResolvesForwardAndSharedReferences) {
    std::string error;
    const auto g = Read(HandWrittenTree(), error);
    ASSERT_TRUE(g.has_value()) << error;
    const Object* root = g->At(g->root);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->TypeName(), "AINamespace.SelectorNode");
    EXPECT_EQ(root->layout->libraryName, "Assembly-CSharp");
    EXPECT_FLOAT_EQ(root->Get("preTime")->f, 0.5f);
    EXPECT_TRUE(root->Get("AINode+_conditionNode")->IsNull());
    EXPECT_EQ(g->At(*root->Get("_nodeName"))->text, "根");

    const Object* list = g->At(*root->Get("childConditions"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->layout->libraryName.empty());
    EXPECT_EQ(list->Get("_size")->i, 2);
    const Object* items = g->At(*list->Get("_items"));
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->kind, ObjectKind::ClassArray);
    EXPECT_EQ(items->elementClass.className, "AINamespace.AINode");
    ASSERT_EQ(items->values.size(), 5u);
    const Object* first = g->At(items->values[0]);
    const Object* second = g->At(items->values[1]);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->layout, second->layout); // the reused layout is shared
    EXPECT_TRUE(first->Get("isGreater")->b);
    EXPECT_EQ(first->Get("distance")->i, 40);
    EXPECT_FALSE(second->Get("isGreater")->b);
    EXPECT_EQ(second->Get("distance")->i, 25);
    EXPECT_EQ(items->values[2].object, items->values[0].object);
    EXPECT_TRUE(items->values[3].IsNull());
    EXPECT_TRUE(items->values[4].IsNull());
}

TEST(NrbfRead, ArrayKindsBoxedPrimitivesAndLongNullRuns) {
    Stream s;
    s.header(1);
    s.u8(16).i32(1).i32(306); // object array of 306 entries
    s.u8(8).u8(8).i32(-7);    // boxed Int32
    s.u8(8).u8(11).f32(2.5f); // boxed Single
    s.u8(9).i32(2);           // -> string array
    s.u8(9).i32(3);           // -> primitive array
    s.u8(14).i32(300);        // a long null run
    s.u8(8).u8(1).u8(1);      // boxed Boolean
    s.u8(10);                 // single null
    s.u8(17).i32(2).i32(3).u8(6).i32(4).str("a").u8(10).u8(6).i32(5).str("b");
    s.u8(15).i32(3).i32(2).u8(8).i32(9).i32(-1);
    s.end();
    std::string error;
    const auto g = Read(s.b, error);
    ASSERT_TRUE(g.has_value()) << error;
    const Object* arr = g->At(g->root);
    ASSERT_EQ(arr->values.size(), 306u);
    EXPECT_EQ(arr->values[0].i, -7);
    EXPECT_FLOAT_EQ(arr->values[1].f, 2.5f);
    const Object* strings = g->At(arr->values[2]);
    ASSERT_EQ(strings->kind, ObjectKind::StringArray);
    EXPECT_EQ(g->At(strings->values[0])->text, "a");
    EXPECT_TRUE(strings->values[1].IsNull());
    EXPECT_EQ(g->At(strings->values[2])->text, "b");
    const Object* ints = g->At(arr->values[3]);
    ASSERT_EQ(ints->kind, ObjectKind::PrimitiveArray);
    EXPECT_EQ(ints->values[1].i, -1);
    EXPECT_TRUE(arr->values[4].IsNull() && arr->values[303].IsNull());
    EXPECT_TRUE(arr->values[304].b);
    EXPECT_TRUE(arr->values[305].IsNull());
}

TEST(NrbfRead, EveryTruncationFailsWithoutRoot) {
    const Bytes full = HandWrittenTree();
    for (std::size_t n = 0; n < full.size(); ++n) {
        std::string error;
        const auto g = Read(std::span<const uint8_t>(full.data(), n), error);
        EXPECT_FALSE(g.has_value()) << "prefix " << n;
        EXPECT_FALSE(error.empty()) << "prefix " << n;
    }
}

Bytes Nested(int depth) {
    Stream s;
    s.header(1);
    for (int i = 0; i < depth; ++i) {
        s.u8(16).i32(i + 1).i32(1);
    }
    s.u8(10).end();
    return s.b;
}

TEST(NrbfRead, MalformedStreamsAreRefusedWithTheirReason) {
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    Stream undefinedRef;
    undefinedRef.header(1).u8(16).i32(1).i32(1).u8(9).i32(42).end();
    Stream duplicate;
    duplicate.header(1).u8(6).i32(1).str("a").u8(6).i32(1).str("b").end();
    Stream hugeString;
    hugeString.header(1).u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x07).end();
    Stream hugeArray;
    hugeArray.header(1).u8(15).i32(1).i32(0x7FFFFFFF).u8(8).end();
    Stream hugeNullRun; // five bytes claiming two billion empty slots
    hugeNullRun.header(1).u8(16).i32(1).i32(0x7FFFFFFF).u8(14).i32(0x7FFFFFFF).end();
    Stream hugeMembers;
    hugeMembers.header(1).u8(4).i32(1).str("X").i32(1 << 30).end();
    Stream untyped;
    untyped.header(1).u8(3).i32(1).str("X").i32(0).end();
    Stream unknownLayout;
    unknownLayout.header(1).u8(1).i32(1).i32(9).end();
    Stream unknownLibrary;
    unknownLibrary.header(1).u8(5).i32(1).str("X").i32(0).i32(77).end();
    Stream trailing;
    trailing.header(1).u8(6).i32(1).str("a").end().u8(0);
    Stream badBool;
    badBool.header(1).u8(15).i32(1).i32(1).u8(1).u8(2).end();
    Stream runTooLong;
    runTooLong.header(1).u8(16).i32(1).i32(2).u8(13).u8(3).end();
    Stream nullRunInClass;
    nullRunInClass.header(1).u8(4).i32(1).str("X").i32(1).str("m").u8(2).u8(13).u8(2).end();
    Stream noRoot;
    noRoot.header(5).u8(6).i32(1).str("a").end();
    Stream version;
    version.u8(0).i32(1).i32(-1).i32(2).i32(0).end();
    const Case cases[] = {
        {"undefined reference", undefinedRef.b, "undefined object id 42"},
        {"duplicate id", duplicate.b, "defined twice"},
        {"huge string", hugeString.b, "exceeds the stream"},
        {"huge array", hugeArray.b, "exceeds the stream"},
        {"huge null run", hugeNullRun.b, "exceeds the stream"},
        {"huge member count", hugeMembers.b, "exceeds the stream"},
        {"members without types", untyped.b, "without member types"},
        {"unknown layout", unknownLayout.b, "unknown layout"},
        {"unknown library", unknownLibrary.b, "unknown library"},
        {"trailing bytes", trailing.b, "after the end"},
        {"boolean 2", badBool.b, "boolean value"},
        {"null run past the end", runTooLong.b, "null run passes"},
        {"null run as a member", nullRunInClass.b, "outside an array"},
        {"root not defined", noRoot.b, "undefined object id 5"},
        {"version", version.b, "format version"},
        {"too deep", Nested(70), "nested deeper"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Read(c.bytes, error).has_value()) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    std::string error;
    EXPECT_TRUE(Read(Nested(60), error).has_value()) << error;
}

// Streams whose counts and runs ask for far more than their bytes hold: each is read (or
// refused) within 64 times its size and a MiB.
TEST(NrbfRead, CountsAndNullRunsAreHeldToWhatTheBytesCanHold) {
    constexpr int32_t kMillion = 1000000;
    struct Case {
        const char* name;
        Bytes bytes;
        bool valid;
    };
    std::vector<Case> cases;
    {
        // A million members announced, each name one byte of padding: nothing to type them.
        Stream s;
        s.header(1).u8(4).i32(1).str("X").i32(kMillion);
        s.b.resize(s.b.size() + kMillion, 0);
        cases.push_back({"a million members over a million bytes", s.b, false});
    }
    {
        // As many members as the bytes can hold: empty name, object type, a null value.
        constexpr int32_t n = 300000;
        Stream s;
        s.header(1).u8(4).i32(1).str("X").i32(n);
        s.b.resize(s.b.size() + n, 0);  // names
        s.b.resize(s.b.size() + n, 2);  // member types: Object
        s.b.resize(s.b.size() + n, 10); // values: ObjectNull
        s.end();
        cases.push_back({"members that each take three bytes", s.b, true});
    }
    for (int32_t runs : {100, 200000}) {
        // Runs of 255 empty slots, two bytes each.
        Stream s;
        s.header(1).u8(16).i32(1).i32(255 * runs);
        for (int32_t i = 0; i < runs; ++i) {
            s.u8(13).u8(255);
        }
        s.end();
        cases.push_back({runs == 100 ? "a few short null runs" : "many short null runs", s.b, runs == 100});
    }
    {
        // One object per six bytes: empty strings in an object array.
        constexpr int32_t n = 150000;
        Stream s;
        s.header(1).u8(16).i32(1).i32(n);
        for (int32_t i = 0; i < n; ++i) {
            s.u8(6).i32(i + 2).str("");
        }
        s.end();
        cases.push_back({"many small strings", s.b, true});
    }
    {
        // One layout without members, reused by many nine-byte records.
        constexpr int32_t n = 100000;
        Stream s;
        s.header(1).u8(16).i32(1).i32(n + 1);
        s.u8(4).i32(2).str("E").i32(0);
        for (int32_t i = 0; i < n; ++i) {
            s.u8(1).i32(i + 3).i32(2);
        }
        s.end();
        cases.push_back({"many reused layouts", s.b, true});
    }
    for (const Case& c : cases) {
        vor::test::allocations::PeakBytes peak;
        std::string error;
        const bool read = Read(c.bytes, error).has_value();
        EXPECT_LE(peak.Peak(), vor::test::allocations::ReaderBound(c.bytes.size()))
            << c.name << " (" << c.bytes.size() << " bytes)";
        EXPECT_EQ(read, c.valid) << c.name << ": " << error;
        EXPECT_EQ(error.empty(), c.valid) << c.name;
    }
}

// Structural equality of two graphs, following references.
void ExpectSame(const Graph& a, const Value& va, const Graph& b, const Value& vb, int depth = 0) {
    ASSERT_LT(depth, 100);
    ASSERT_EQ(va.kind, vb.kind);
    if (va.kind == Value::Kind::Primitive) {
        EXPECT_EQ(va.primitive, vb.primitive);
        EXPECT_EQ(va.u, vb.u);
        return;
    }
    if (!va.IsObject()) {
        return;
    }
    const Object& oa = *a.At(va);
    const Object& ob = *b.At(vb);
    ASSERT_EQ(oa.kind, ob.kind);
    EXPECT_EQ(oa.text, ob.text);
    if (oa.layout) {
        EXPECT_EQ(*oa.layout, *ob.layout);
    }
    EXPECT_EQ(oa.elementClass, ob.elementClass);
    ASSERT_EQ(oa.values.size(), ob.values.size());
    for (std::size_t i = 0; i < oa.values.size(); ++i) {
        ExpectSame(a, oa.values[i], b, ob.values[i], depth + 1);
    }
}

TEST(NrbfWrite, RewritesAReadGraphThatReadsTheSameAndKeepsSharing) {
    std::string error;
    const auto g = Read(HandWrittenTree(), error);
    ASSERT_TRUE(g.has_value()) << error;
    const Bytes again = Write(*g);
    const auto g2 = Read(again, error);
    ASSERT_TRUE(g2.has_value()) << error;
    ExpectSame(*g, g->root, *g2, g2->root);
    const Object* items = g2->At(*g2->At(*g2->At(g2->root)->Get("childConditions"))->Get("_items"));
    EXPECT_EQ(items->values[0].object, items->values[2].object);
    // Stable: a second pass gives the same bytes.
    EXPECT_EQ(Write(*g2), again);
}

TEST(NrbfWrite, RepeatedLayoutsAreWrittenOnceAndLongNullRunsCompactly) {
    auto layout = std::make_shared<Layout>();
    layout->typeName = "N";
    layout->libraryName = "L";
    layout->members = {{"v", {BinaryType::Primitive, PrimitiveType::Int32, {}, {}}}};
    Graph g;
    Object arr;
    arr.kind = ObjectKind::ObjectArray;
    for (int i = 0; i < 3; ++i) {
        Object n;
        n.layout = layout;
        n.values = {Value::Int32(i)};
        g.objects.push_back(n);
        arr.values.push_back(Value::Ref(i));
    }
    arr.values.insert(arr.values.end(), 400, Value::Null()); // beyond one short run
    g.objects.push_back(arr);
    g.root = Value::Ref(3);
    const Bytes bytes = Write(g);
    std::string error;
    const auto back = Read(bytes, error);
    ASSERT_TRUE(back.has_value()) << error;
    ExpectSame(g, g.root, *back, back->root);
    // header 17, library 7, array 9, three references 15, one null run 5, end 1; one full class
    // record (23) and two that reuse its layout (13 each)
    EXPECT_EQ(bytes.size(), 17u + 7 + 9 + 15 + 5 + 1 + 23 + 2 * 13);
    EXPECT_EQ(back->At(back->At(back->root)->values[0])->layout, back->At(back->At(back->root)->values[2])->layout);
}

} // namespace
