// The XML reader on a several-megabyte document shaped like a bundle configuration, read and
// torn down; the reference is tinyxml2's pooled DOM reading the same text. Both keep values as
// stretches of the text until asked, so a second pair also reads every value once. The
// *InTurn pair times both in turn in every iteration, for a ratio that holds under load.
#include "core/files/XMLParser.h"

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <cstring>
#include <string>

#include "bench/core/Allocations.h"
#include "bench/support/InTurn.h"

namespace {

std::string Document() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- bundles -->\n<AssetBundles>\n";
    for (int i = 0; i < 20000; ++i) {
        std::string n = std::to_string(i);
        xml += "  <AssetBundle name=\"prefabs/ui/panel_" + n + ".ab\" hash=\"9f8e7d6c5b4a3f2e1d0c" + n + "\" size=\"" +
               std::to_string(i * 977) + "\" encry=\"true\">\n";
        xml += "    <Dependency name=\"shared/atlas_" + std::to_string(i % 97) + ".ab\" />\n";
        xml += "    <Dependency name=\"shared/font_" + std::to_string(i % 7) + ".ab\" />\n";
        xml += "    <Note><![CDATA[bundle <" + n + "> & friends]]></Note>\n";
        xml += "  </AssetBundle>\n";
    }
    xml += "</AssetBundles>\n";
    return xml;
}

const std::string& Xml() {
    static const std::string xml = Document();
    return xml;
}

// Elements of the document, for the allocations per element.
constexpr double kElements = 1 + 20000 * 4;

void Report(benchmark::State& state, long allocations) {
    const auto bytes = static_cast<int64_t>(Xml().size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    state.counters["allocs/element"] = static_cast<double>(allocations) / static_cast<double>(state.iterations()) /
                                       kElements;
}

// Reads the document into our tree, hands it to `use` and tears it down, per iteration.
template <class Use> void OurLoop(benchmark::State& state, Use use) {
    const std::string& xml = Xml();
    const long before = vor::bench::AllocationsSoFar();
    for (auto _ : state) {
        auto root = vor::XmlParser::XMLParser().Parse(xml);
        benchmark::DoNotOptimize(use(*root));
    }
    Report(state, vor::bench::AllocationsSoFar() - before);
}

// The same with tinyxml2's pooled DOM.
template <class Use> void TinyXml2Loop(benchmark::State& state, Use use) {
    const std::string& xml = Xml();
    const long before = vor::bench::AllocationsSoFar();
    for (auto _ : state) {
        tinyxml2::XMLDocument doc;
        if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
            state.SkipWithError("tinyxml2 rejects the document");
            return;
        }
        benchmark::DoNotOptimize(use(doc));
    }
    Report(state, vor::bench::AllocationsSoFar() - before);
}

// Ours and tinyxml2 in turn, each reading, using and tearing down the document once a pass;
// "ratio" is our time over tinyxml2's, the allocations per element are ours.
template <class UseOurs, class UseTinyXml2>
void InTurnLoop(benchmark::State& state, UseOurs useOurs, UseTinyXml2 useTinyXml2) {
    const std::string& xml = Xml();
    if (tinyxml2::XMLDocument doc; doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        state.SkipWithError("tinyxml2 rejects the document");
        return;
    }
    long allocations = 0;
    vor::bench::InTurn(
        state,
        [&] {
            const long before = vor::bench::AllocationsSoFar();
            {
                auto root = vor::XmlParser::XMLParser().Parse(xml);
                benchmark::DoNotOptimize(useOurs(*root));
            }
            allocations += vor::bench::AllocationsSoFar() - before;
        },
        1.0,
        [&] {
            tinyxml2::XMLDocument doc;
            doc.Parse(xml.data(), xml.size());
            benchmark::DoNotOptimize(useTinyXml2(doc));
        },
        1.0);
    Report(state, allocations);
}

void BM_XMLParse(benchmark::State& state) {
    OurLoop(state, [](const vor::XmlParser::XMLNode& root) { return &root; });
}
BENCHMARK(BM_XMLParse)->Unit(benchmark::kMillisecond);

// Reference: tinyxml2 reads the same text into its pooled DOM and frees it.
void BM_TinyXml2Parse(benchmark::State& state) {
    TinyXml2Loop(state, [](const tinyxml2::XMLDocument& doc) { return doc.RootElement(); });
}
BENCHMARK(BM_TinyXml2Parse)->Unit(benchmark::kMillisecond);

// Every attribute and text of the document, looked up once as a bundle reader would.
std::size_t ReadAll(const vor::XmlParser::XMLNode& root) {
    using vor::XmlParser::XMLNode;
    using vor::XmlParser::XMLNodeList;
    std::size_t chars = 0;
    auto add = [&chars](const std::string* v) { chars += v != nullptr ? v->size() : 0; };
    const XMLNode* bundles = (*root.GetNodeList("AssetBundles"))[0];
    const XMLNodeList& list = *bundles->GetNodeList("AssetBundle");
    for (int i = 0; i < list.Count(); ++i) {
        const XMLNode* b = list[i];
        for (const char* key : {"name", "hash", "size", "encry"}) {
            add(b->GetValue(key));
        }
        const XMLNodeList& deps = *b->GetNodeList("Dependency");
        for (int d = 0; d < deps.Count(); ++d) {
            add(deps[d]->GetValue("name"));
        }
        add((*b->GetNodeList("Note"))[0]->GetValue("_text"));
    }
    return chars;
}

std::size_t ReadAll(const tinyxml2::XMLDocument& doc) {
    std::size_t chars = 0;
    auto add = [&chars](const char* v) { chars += v != nullptr ? std::strlen(v) : 0; };
    for (const tinyxml2::XMLElement* b = doc.RootElement()->FirstChildElement("AssetBundle"); b != nullptr;
         b = b->NextSiblingElement("AssetBundle")) {
        for (const char* key : {"name", "hash", "size", "encry"}) {
            add(b->Attribute(key));
        }
        for (const tinyxml2::XMLElement* d = b->FirstChildElement("Dependency"); d != nullptr;
             d = d->NextSiblingElement("Dependency")) {
            add(d->Attribute("name"));
        }
        add(b->FirstChildElement("Note")->GetText());
    }
    return chars;
}

void BM_XMLParseAndRead(benchmark::State& state) {
    OurLoop(state, [](const vor::XmlParser::XMLNode& root) { return ReadAll(root); });
}
BENCHMARK(BM_XMLParseAndRead)->Unit(benchmark::kMillisecond);

void BM_TinyXml2ParseAndRead(benchmark::State& state) {
    TinyXml2Loop(state, [](const tinyxml2::XMLDocument& doc) { return ReadAll(doc); });
}
BENCHMARK(BM_TinyXml2ParseAndRead)->Unit(benchmark::kMillisecond);

void BM_XMLParseInTurn(benchmark::State& state) {
    InTurnLoop(
        state, [](const vor::XmlParser::XMLNode& root) { return &root; },
        [](const tinyxml2::XMLDocument& doc) { return doc.RootElement(); });
}
BENCHMARK(BM_XMLParseInTurn)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_XMLParseAndReadInTurn(benchmark::State& state) {
    InTurnLoop(
        state, [](const vor::XmlParser::XMLNode& root) { return ReadAll(root); },
        [](const tinyxml2::XMLDocument& doc) { return ReadAll(doc); });
}
BENCHMARK(BM_XMLParseAndReadInTurn)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
