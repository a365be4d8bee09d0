#include "core/files/XMLParser.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <thread>
#include <utility>
#include <vector>

#define VOR_ALLOCATION_COUNTERS_ONLY
#include "tests/support/AllocationCounter.h"

namespace {
using namespace vor::XmlParser;

std::unique_ptr<XMLNode> ParseOk(std::string_view text) {
    auto root = XMLParser().Parse(text);
    EXPECT_TRUE(root) << text;
    return root;
}

// The first child of `name`, or null.
XMLNode* Child(const XMLNode* node, std::string_view name, int index = 0) {
    if (!node) {
        return nullptr;
    }
    XMLNodeList* list = node->GetNodeList(name);
    return list ? (*list)[index] : nullptr;
}

std::string Str(const XMLNode* node, std::string_view key) {
    const std::string* v = node ? node->GetValue(key) : nullptr;
    return v ? *v : "<null>";
}

TEST(XMLParser, NodesOutliveTheirDocumentAndTablesGrow) {
    // Enough elements to fill several of the reader's blocks, and one with many attributes.
    std::string xml = "<list>";
    for (int i = 0; i < 2000; ++i) {
        xml += "<item n=\"" + std::to_string(i) + "\" a=\"1\" b=\"2\" c=\"3\" d=\"4\" e=\"5\" f=\"6\" />";
    }
    xml += "</list>";
    auto root = ParseOk(xml);
    XMLNodeList* items = Child(root.get(), "list")->GetNodeList("item");
    ASSERT_TRUE(items);
    ASSERT_EQ(items->Count(), 2000);
    std::unique_ptr<XMLNode> last = items->Pop();
    XMLNode* first = (*items)[0];
    first->Set("g", std::string(40, 'g')); // grows a full table after the reading
    EXPECT_EQ(first->Size(), 10u);
    EXPECT_EQ(Str(first, "f"), "6");
    EXPECT_EQ(Str(first, "g"), std::string(40, 'g'));
    root.reset();
    ASSERT_TRUE(last);
    EXPECT_EQ(Str(last.get(), "n"), "1999") << "a node taken out stays whole after its document went";
    EXPECT_EQ(Str(last.get(), "_name"), "item");
}

TEST(XMLParser, RunsSplitByMarkupAreJoined) {
    // Texts and names are kept as stretches of the document; these are cut by skipped markup.
    struct Case {
        const char* xml;
        const char* element;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"<r>ab<!-- c -->cd</r>", "r", "_text", "abcd"},
        {"<r>a<![CDATA[b]]>c<![CDATA[]]>d</r>", "r", "_text", "abcd"},
        {"<r>x<?pi?>y</r>", "r", "_text", "xy"},
        {"<a b<?x?>c=\"1\" />", "a", "bc", "1"},
        {"<ab<?x?>c k=\"v\" />", "abc", "k", "v"},
        {"<ab<?x?>c k=\"v\" />", "abc", "_name", "abc"},
    };
    for (const auto& c : cases) {
        auto root = ParseOk(c.xml);
        EXPECT_EQ(Str(Child(root.get(), c.element), c.key), c.expected) << c.xml;
    }
}

TEST(XMLParser, ReadTreesChangedAfterReadingTearDownWhole) {
    // Each change hangs memory of its own on a read tree; the sanitizer builds see any leak.
    const char* xml = "<r a=\"1\"><i n=\"1\"><j /></i><i n=\"2\" /></r>";
    auto root = ParseOk(xml);
    XMLNode* r = Child(root.get(), "r");
    r->Set("a", std::string(40, 'x'));
    r->Set("i", std::string("replaces the list and its nodes"));
    EXPECT_EQ(r->GetNodeList("i"), nullptr);
    EXPECT_EQ(Str(r, "a"), std::string(40, 'x'));

    root = ParseOk(xml);
    XMLNodeList* items = Child(root.get(), "r")->GetNodeList("i");
    EXPECT_EQ(items->Push(std::make_unique<XMLNode>()), 3);
    EXPECT_EQ(items->Push(XMLParser().Parse("<k />")), 4) << "a node of another document";
    EXPECT_EQ(Str((*items)[0], "n"), "1");
    EXPECT_EQ(Str(Child((*items)[3], "k"), "_name"), "k");
    root.reset();

    // A list moved out keeps its document, and its nodes, alive.
    root = ParseOk(xml);
    XMLNodeList kept = std::move(*Child(root.get(), "r")->GetNodeList("i"));
    EXPECT_EQ(Child(root.get(), "r")->GetNodeList("i")->Count(), 0);
    root.reset();
    ASSERT_EQ(kept.Count(), 2);
    EXPECT_EQ(Str(kept[1], "n"), "2");
    EXPECT_TRUE(Child(kept[0], "j"));
}

TEST(XMLParser, FirstLookupsFromSeveralThreadsAgree) {
    auto root = ParseOk("<r a=\"a value too long to be kept inline\" />");
    const XMLNode* r = Child(root.get(), "r");
    std::vector<const std::string*> seen(4);
    std::vector<std::thread> readers;
    for (std::size_t t = 0; t < seen.size(); ++t) {
        readers.emplace_back([&, t] { seen[t] = r->GetValue("a"); });
    }
    for (auto& reader : readers) {
        reader.join();
    }
    for (const std::string* v : seen) {
        ASSERT_TRUE(v);
        EXPECT_EQ(v, seen[0]) << "one value, built once";
    }
    EXPECT_EQ(*seen[0], "a value too long to be kept inline");
}

// Documents far larger than the files this reader is for: each is read within its bound, every
// node is looked up (which makes a teardown walk the tree) and the document then goes.
TEST(XMLParser, AMillionLookedUpElementsTearDownWithoutRecursing) {
    constexpr int kCount = 1000000;
    struct Case {
        const char* name;
        std::string element; // "<a />" is a sibling; "<a/>" stays open, so the next is its child
        bool nested;
    };
    const Case cases[] = {{"siblings", "<a />", false}, {"nested", "<a/>", true}};
    for (const Case& c : cases) {
        std::string xml = "<r>";
        xml.reserve(3 + c.element.size() * kCount + 4);
        for (int i = 0; i < kCount; ++i) {
            xml += c.element;
        }
        xml += "</r>";
        vor::test::allocations::PeakBytes peak;
        auto root = ParseOk(xml);
        ASSERT_TRUE(root) << c.name;
        EXPECT_LE(peak.Peak(), vor::test::allocations::ReaderBound(xml.size())) << c.name << ": reading";
        int seen = 0;
        if (c.nested) {
            for (XMLNode* n = Child(Child(root.get(), "r"), "a/"); n != nullptr; n = Child(n, "a/")) {
                seen += Str(n, "_name") == "a/";
            }
        } else {
            XMLNodeList* list = Child(root.get(), "r")->GetNodeList("a");
            ASSERT_TRUE(list) << c.name;
            for (int i = 0; i < list->Count(); ++i) {
                seen += Str((*list)[i], "_name") == "a";
            }
        }
        EXPECT_EQ(seen, kCount) << c.name;
        root.reset(); // overflowed the stack once per element when it recursed
    }
}

// This thread's processor time, which a busy machine does not stretch as it does the clock.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The fastest of seven reads of each document, read in turn and timed in processor time, so
// that a busy machine slows both alike rather than one of them.
std::pair<double, double> FastestReads(const std::string& small, const std::string& large) {
    const auto timed = [](const std::string& xml) {
        const double start = ThreadSeconds();
        auto root = XMLParser().Parse(xml);
        const double took = ThreadSeconds() - start;
        EXPECT_TRUE(root);
        return took;
    };
    double bestSmall = 1e9;
    double bestLarge = 1e9;
    for (int run = 0; run < 7; ++run) {
        bestSmall = std::min(bestSmall, timed(small));
        bestLarge = std::min(bestLarge, timed(large));
    }
    return {bestSmall, bestLarge};
}

TEST(XMLParser, ManyAttributesCommentsAndInstructionsReadInLinearTime) {
    // Each document of `n` parts; ten times the parts may take about ten times as long, where a
    // scan per part made it a hundred times (60,000 attributes took 1.5 s).
    struct Case {
        const char* name;
        std::string (*make)(int n);
    };
    const Case cases[] = {
        {"distinct attributes",
         [](int n) {
             std::string xml = "<r";
             for (int i = 0; i < n; ++i) {
                 xml += " k" + std::to_string(i) + "=\"v\"";
             }
             return xml + " k0=\"again\" />";
         }},
        {"comments without an instruction",
         [](int n) {
             std::string xml = "<r>";
             for (int i = 0; i < n; ++i) {
                 xml += "<!-- c -->";
             }
             return xml + "</r>";
         }},
        {"instructions in a comment that never ends",
         [](int n) {
             std::string xml = "<r><!--";
             for (int i = 0; i < n; ++i) {
                 xml += "<?p?>";
             }
             return xml;
         }},
    };
    for (const Case& c : cases) {
        const auto [small, large] = FastestReads(c.make(20000), c.make(200000));
        EXPECT_LT(large, 35 * small + 0.05) << c.name << ": " << small << " s for 20,000, " << large << " s for 200,000";
    }
    auto root = ParseOk(cases[0].make(1000));
    EXPECT_EQ(Str(Child(root.get(), "r"), "k0"), "again") << "a repeated name replaces its value";
    EXPECT_EQ(Child(root.get(), "r")->Size(), 1002u);

    // Children of many names go through the same table.
    std::string xml = "<r>";
    for (int i = 0; i < 100000; ++i) {
        xml += "<c" + std::to_string(i) + " />";
    }
    xml += "<c7 /></r>";
    vor::test::allocations::PeakBytes peak;
    root = ParseOk(xml);
    EXPECT_LE(peak.Peak(), vor::test::allocations::ReaderBound(xml.size()));
    ASSERT_TRUE(Child(root.get(), "r"));
    EXPECT_EQ(Child(root.get(), "r")->GetNodeList("c7")->Count(), 2);
    EXPECT_EQ(Child(root.get(), "r")->GetNodeList("c99999")->Count(), 1);
}

TEST(XMLParser, EmptyTextGivesARootWithOnlyText) {
    auto root = ParseOk("");
    EXPECT_EQ(root->Size(), 1u);
    EXPECT_EQ(Str(root.get(), "_text"), "");
    EXPECT_EQ(root->GetObject("_name"), nullptr);
}

TEST(XMLParser, SetupDocumentShape) {
    auto root = ParseOk("<Setup>\n  <Public updateMode=\"1\" encry=\"true\" />\n</Setup>");
    XMLNodeList* setups = root->GetNodeList("Setup");
    ASSERT_TRUE(setups);
    ASSERT_EQ(setups->Count(), 1);
    XMLNode* setup = (*setups)[0];
    EXPECT_EQ(Str(setup, "_name"), "Setup");
    EXPECT_EQ(Str(setup, "_text"), "\n") << "the text after the last child";
    ASSERT_EQ(setup->GetNodeList("Public")->Count(), 1);
    XMLNode* pub = Child(setup, "Public");
    EXPECT_EQ(Str(pub, "updateMode"), "1");
    EXPECT_EQ(Str(pub, "encry"), "true");
    EXPECT_EQ(Str(pub, "_text"), "");
    EXPECT_EQ(Str(pub, "_name"), "Public");
    EXPECT_EQ(pub->Size(), 4u);
}

TEST(XMLParser, SelfClosingWithoutABlankStaysOpen) {
    auto root = ParseOk("<Setup><Public/><Next a=\"1\"/></Setup>");
    XMLNode* setup = Child(root.get(), "Setup");
    EXPECT_EQ(setup->GetNodeList("Public"), nullptr);
    XMLNode* pub = Child(setup, "Public/");
    ASSERT_TRUE(pub);
    EXPECT_EQ(Str(pub, "_name"), "Public/");
    XMLNode* next = Child(pub, "Next");
    ASSERT_TRUE(next) << "later elements become children of the open one";
    EXPECT_EQ(Str(next, "a"), "1");
}

TEST(XMLParser, AttributeForms) {
    struct Case {
        const char* xml;
        const char* key;
        const char* expected; // nullptr: stored as true
    };
    const Case cases[] = {
        {"<a flag/>", "flag", "<null>"},   // checked below as the boolean true
        {"<a flag />", "flag", "<null>"},  // blank then "/>": the blank ended the name, value empty
        {"<a flag>", "flag", ""},          // before ">": the empty text
        {"<a k='v'>", "k", "v"},           // single quotes
        {"<a k=\"it's\">", "k", "it"},     // either quote closes
        {"<a k=\"1<2>3\">", "k", "1<2>3"}, // markup inside quotes
        {"<a k=\"v\" j=\"w\">", "j", "w"}, // blank separated
        {"<a k=v>", "k", ""},              // unquoted values are lost
        {"<a k = \"v\">", "k", ""},        // blanks around "=" lose the value
    };
    for (const auto& c : cases) {
        auto root = ParseOk(c.xml);
        XMLNode* a = Child(root.get(), "a");
        ASSERT_TRUE(a) << c.xml;
        EXPECT_EQ(Str(a, c.key), c.expected) << c.xml;
    }
    for (const char* xml : {"<a flag/>", "<a b=\"1\" flag/>"}) {
        auto root = ParseOk(xml);
        XMLNode* a = Child(root.get(), "a");
        ASSERT_TRUE(a);
        const auto* v = a->GetObject("flag");
        ASSERT_TRUE(v) << xml;
        ASSERT_TRUE(std::holds_alternative<bool>(*v)) << xml;
        EXPECT_TRUE(std::get<bool>(*v));
        EXPECT_EQ(a->GetValue("flag"), nullptr) << "a value-less attribute reads as null text";
    }
}

TEST(XMLParser, TabsAndLineBreaksAreOrdinaryCharacters) {
    auto root = ParseOk("<a\tb=\"1\"></a\t>");
    EXPECT_TRUE(Child(root.get(), "a\tb=\"1\"")) << "a tab after the tag name is part of the name";

    root = ParseOk("<a x=\"1\"\n y=\"2\"/>");
    XMLNode* a = Child(root.get(), "a");
    ASSERT_TRUE(a);
    EXPECT_EQ(Str(a, "x"), "1");
    EXPECT_EQ(Str(a, "\n"), "2") << "the line feed alone is a name, and the value after the blank is its value";
    EXPECT_EQ(a->GetObject("y"), nullptr);
}

TEST(XMLParser, LaterTextReplacesEarlierText) {
    auto root = ParseOk("<r>one<c></c>two</r>");
    XMLNode* r = Child(root.get(), "r");
    EXPECT_EQ(Str(r, "_text"), "two");
    EXPECT_EQ(Str(Child(r, "c"), "_text"), "");
}

TEST(XMLParser, ChildrenOfOneNameKeepDocumentOrder) {
    auto root = ParseOk("<r><i n=\"1\"/><j /><i n=\"2\"/><i n=\"3\"/></r>");
    XMLNodeList* items = Child(root.get(), "r")->GetNodeList("i");
    ASSERT_EQ(items->Count(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Str((*items)[k], "n"), std::to_string(k + 1));
    }
}

TEST(XMLParser, CDataCommentsAndInstructions) {
    auto root = ParseOk("<?xml version=\"1.0\"?><!-- a <b> comment --><r><![CDATA[x <y> & ]z]]><!-- c --></r>");
    XMLNode* r = Child(root.get(), "r");
    ASSERT_TRUE(r);
    EXPECT_EQ(Str(r, "_text"), "x <y> & ]z");
    EXPECT_EQ(r->GetNodeList("y"), nullptr);
    root = ParseOk("<r><![CDATA[a]>b]]></r>");
    EXPECT_EQ(Str(Child(root.get(), "r"), "_text"), "a]>b") << "only \"]]>\" ends the section";
    EXPECT_EQ(root->GetNodeList("b"), nullptr);
}

TEST(XMLParser, InstructionsOpenEvenInsideComments) {
    // "<?" is tested before the comment rule, so an instruction inside a comment hides a "-->".
    auto root = ParseOk("<!-- a <? b --> c ?> d --><r />");
    EXPECT_TRUE(Child(root.get(), "r"));
    EXPECT_EQ(Str(root.get(), "_text"), "");
    root = ParseOk("<!---->x<r />");
    EXPECT_EQ(Str(root.get(), "_text"), "x");
    root = ParseOk("<!-->y<r />");
    EXPECT_EQ(Str(root.get(), "_text"), "y") << "the comment's own dashes can end it";
}

TEST(XMLParser, DoctypeSwallowsUpToTheNextCommentEnd) {
    auto root = ParseOk("<!DOCTYPE r><r a=\"1\"/><!-- x --><s />");
    EXPECT_EQ(root->GetNodeList("r"), nullptr);
    EXPECT_TRUE(Child(root.get(), "s"));
}

TEST(XMLParser, AnEmptyTagNameTakesTheCharacterThatEndedIt) {
    // The ending character becomes the name so far, and the next tag's name goes on from it.
    auto root = ParseOk("<><a></a>");
    EXPECT_EQ(root->GetNodeList("a"), nullptr);
    EXPECT_TRUE(Child(root.get(), ">a"));
    root = ParseOk("< ><b/>");
    EXPECT_TRUE(Child(root.get(), " b/")) << "the blank starts the name; \"/>\" right after a name stays in it";
}

TEST(XMLParser, ClosingTagsAreNotMatchedByName) {
    auto root = ParseOk("<a><b></x><c /></a>");
    XMLNode* a = Child(root.get(), "a");
    EXPECT_TRUE(Child(a, "b"));
    EXPECT_TRUE(Child(a, "c")) << "</x> closed b";
}

TEST(XMLParser, NamesShareTheTableWithAttributes) {
    auto root = ParseOk("<a c=\"1\"><c /></a>");
    XMLNode* a = Child(root.get(), "a");
    EXPECT_EQ(a->GetValue("c"), nullptr) << "the child list replaced the attribute";
    EXPECT_TRUE(Child(a, "c"));
    // A child named "_text": the closing text of its parent replaces the list.
    root = ParseOk("<a><_text />tail</a>");
    EXPECT_EQ(Str(Child(root.get(), "a"), "_text"), "tail");
}

TEST(XMLParser, MalformedInputGivesNull) {
    vor::log::Capture capture;
    const char* bad[] = {"</a>", "<a/></b></c>", "<a b=\"1\"", "<a", "<a><b"};
    for (const char* xml : bad) {
        EXPECT_FALSE(XMLParser().Parse(xml)) << xml;
    }
    EXPECT_TRUE(capture.Contains("XMLParser.Parse : closing tag with no open element"));
    EXPECT_TRUE(capture.Contains("XMLParser.Parse : input ends inside a tag"));
    // Unclosed elements are simply left open.
    auto root = ParseOk("<a><b>text");
    EXPECT_TRUE(Child(Child(root.get(), "a"), "b"));
}

TEST(XMLParser, NodeListPushAndPop) {
    XMLNodeList list;
    EXPECT_EQ(list.Push(std::make_unique<XMLNode>()), 1);
    EXPECT_EQ(list.Push(std::make_unique<XMLNode>()), 2);
    EXPECT_TRUE(list.Pop());
    EXPECT_TRUE(list.Pop());
    vor::log::Capture capture;
    EXPECT_FALSE(list.Pop());
    EXPECT_TRUE(capture.Contains("XMLNodeList.Pop : the list is empty"));
    XMLNode node;
    node.Set("n", std::make_unique<XMLNode>());
    EXPECT_TRUE(node.GetNode("n"));
    EXPECT_EQ(node.GetNodeList("n"), nullptr);
}

} // namespace
