// The self-contained patcher's resource list (load, save and diff of 10,000 entries), the
// progress file rewritten once per frame against once per progress report (5 downloads in
// 64 KiB chunks), and the archive tools with and without their pause after each chunk.

#include "update/AutoUpdateCfgFile.h"
#include "update/ResListFile.h"
#include "update/ZipTools.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <zip.h>

namespace {
namespace fs = std::filesystem;
using namespace vor;
using namespace vor::AutoUpdate;

// A scratch folder under the temporary folder (TMPDIR), removed when the run ends.
fs::path Folder() {
    struct Scratch {
        fs::path dir = fs::temp_directory_path() / ("autoupdate-bench-" + std::to_string(::getpid()));
        Scratch() { fs::create_directories(dir); }
        ~Scratch() {
            std::error_code ignored;
            fs::remove_all(dir, ignored);
        }
    };
    static const Scratch scratch;
    fs::create_directories(scratch.dir);
    return scratch.dir;
}

std::string Hex(uint64_t v) {
    char buf[33];
    std::snprintf(buf, sizeof(buf), "%016llx%016llx", static_cast<unsigned long long>(v * 2654435761u),
                  static_cast<unsigned long long>(v));
    return buf;
}

std::string ListText(int n, int changeEvery) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        text += Hex(i) + "=" + Hex(changeEvery > 0 && i % changeEvery == 0 ? i + 1000000 : i) + ";" +
                std::to_string(1000 + i) + ";False\r\n";
    }
    return text;
}

void BM_ResListLoad(benchmark::State& state) {
    const std::string text = ListText(10000, 0);
    for (auto _ : state) {
        ResListFile list;
        list.Load(text);
        benchmark::DoNotOptimize(list.Count());
    }
}
BENCHMARK(BM_ResListLoad)->Unit(benchmark::kMillisecond);

void BM_ResListSave(benchmark::State& state) {
    ResListFile list;
    list.Load(ListText(10000, 0));
    const std::string path = (Folder() / "fileList.txt").string();
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.SaveToFile(path));
    }
}
BENCHMARK(BM_ResListSave)->Unit(benchmark::kMillisecond);

void BM_ResListDiff(benchmark::State& state) {
    ResListFile older, newer;
    older.Load(ListText(10000, 0));
    newer.Load(ListText(10000, 10));
    for (auto _ : state) {
        benchmark::DoNotOptimize(older.GetDiffInfos(newer).size());
    }
}
BENCHMARK(BM_ResListDiff)->Unit(benchmark::kMillisecond);

// 5 downloads of 1 MiB in 64 KiB chunks over 16 frames: each chunk is one progress report.
// Arg 0: the file rewritten on every report; arg 1: once per frame.
void BM_ProgressFile(benchmark::State& state) {
    const bool perFrame = state.range(0) == 1;
    AutoUpdateCfgFile file;
    file.SetSaveFileName((Folder() / "update.txt").string());
    for (int d = 0; d < 5; ++d) {
        file.AddOrSet({Hex(d), 0, false});
    }
    for (auto _ : state) {
        for (int frame = 0; frame < 16; ++frame) {
            for (int d = 0; d < 5; ++d) {
                file.DownloadUpdate({Hex(d), (frame + 1) * 65536LL, frame == 15});
                if (!perFrame) {
                    file.SaveToLastFile();
                }
            }
            if (perFrame) {
                file.SaveToLastFile();
            }
        }
    }
}
BENCHMARK(BM_ProgressFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One 1 MiB stored entry: 512 chunks. Arg 0: without the pause; arg 1: with it.
void BM_ZipToolsUnpack(benchmark::State& state) {
    const fs::path dir = Folder();
    const fs::path zipPath = dir / "bench.zip";
    static const std::string data(1 << 20, 'z');
    int error = 0;
    zip_t* archive = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    zip_file_add(archive, "big.bin", zip_source_buffer(archive, data.data(), data.size(), 0), 0);
    zip_set_file_compression(archive, 0, ZIP_CM_STORE, 0);
    zip_close(archive);
    ZipTools::s_SleepPerChunk = state.range(0) == 1;
    for (auto _ : state) {
        ZipTools::UnCompress(zipPath.string(), (dir / "out").string());
        while (ZipTools::UnStatus() == UnCompressStatus::unComping) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    ZipTools::Stop();
    ZipTools::s_SleepPerChunk = true;
}
BENCHMARK(BM_ZipToolsUnpack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
