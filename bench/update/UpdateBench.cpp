// The resource update's heavy paths against their references, in one run:
//   - a 10,000-archive list answer read and checked, against nlohmann-json parsing the same text;
//   - unpacking a 50 MiB archive through the update's zip tool, against the wrapper's own extraction.
#include "core/files/ZipTool.h"
#include "shell/AppConst.h"
#include "update/GUManager.h"
#include "update/GURequestListState.h"
#include "update/GUZipTool.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <unistd.h>
#include <zip.h>

namespace {
namespace fs = std::filesystem;

const std::string& ListText() {
    static const std::string text = [] {
        std::string t = R"({"result":0,"version":"12","size":"123456","clientPakeageUrl":"http://x/app",)"
                        R"("updateType":"0","noticeFileUrl":"notice.zip","datas":[)";
        for (int i = 0; i < 10000; ++i) {
            t += (i ? "," : "");
            t += R"({"name":"res/pack_)" + std::to_string(i) +
                 R"(.zip","type":1,"md5Code":"0123456789abcdef0123456789abcdef","len":")" + std::to_string(100000 + i) +
                 "\"}";
        }
        return t + "]}";
    }();
    return text;
}

void BM_ListReference_JsonParse(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(nlohmann::json::parse(ListText()));
    }
}
BENCHMARK(BM_ListReference_JsonParse)->Unit(benchmark::kMillisecond);

void BM_List_ParseAnswer(benchmark::State& state) {
    vor::GURequestListState list;
    for (auto _ : state) {
        auto parsed = list.ParseAnswer(ListText());
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_List_ParseAnswer)->Unit(benchmark::kMillisecond);

fs::path Scratch() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("vor-bench-update-" + std::to_string(::getpid()));
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(fs::temp_directory_path() / ("vor-bench-update-" + std::to_string(::getpid())), ec);
        });
        return d;
    }();
    return dir;
}

const std::string& Archive() {
    static const std::string path = [] {
        fs::create_directories(Scratch());
        const std::string p = (Scratch() / "big.zip").string();
        std::mt19937 random(7);
        static std::vector<std::string> bodies;
        zip_t* archive = zip_open(p.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
        for (int i = 0; i < 50; ++i) {
            std::string body(1 << 20, '\0');
            for (std::size_t j = 0; j < body.size(); j += 4) {
                body[j] = static_cast<char>(random() % 16); // compressible, not trivially
            }
            bodies.push_back(std::move(body));
            zip_source_t* source = zip_source_buffer(archive, bodies.back().data(), bodies.back().size(), 0);
            zip_file_add(archive, ("d/f" + std::to_string(i) + ".bin").c_str(), source, ZIP_FL_ENC_UTF_8);
        }
        zip_close(archive);
        return p;
    }();
    return path;
}

void BM_UnzipReference_Wrapper(benchmark::State& state) {
    for (auto _ : state) {
        const std::string out = (Scratch() / "ref/").string();
        fs::create_directories(out);
        benchmark::DoNotOptimize(vor::ZipTool::UnZipFile(Archive(), out, true));
    }
    state.SetBytesProcessed(state.iterations() * (50ll << 20));
}
BENCHMARK(BM_UnzipReference_Wrapper)->Unit(benchmark::kMillisecond);

void BM_Unzip_GUZipTool(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(vor::GUZipTool::UnZipFile(Archive(), (Scratch() / "gu").string()));
    }
    state.SetBytesProcessed(state.iterations() * (50ll << 20));
}
BENCHMARK(BM_Unzip_GUZipTool)->Unit(benchmark::kMillisecond);

} // namespace
