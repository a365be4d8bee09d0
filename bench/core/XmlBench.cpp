// The XML reader on a several-megabyte document shaped like a bundle configuration.
#include "core/files/XMLParser.h"

#include <benchmark/benchmark.h>

#include <string>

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

void BM_XMLParse(benchmark::State& state) {
    static const std::string xml = Document();
    for (auto _ : state) {
        auto root = vor::XmlParser::XMLParser().Parse(xml);
        benchmark::DoNotOptimize(root.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
    state.counters["MB"] = static_cast<double>(xml.size()) / 1e6;
}

BENCHMARK(BM_XMLParse)->Unit(benchmark::kMillisecond);

} // namespace
