// Archive unpacking, by each of the three unpackers (the resource update's from memory, core's
// from a file, the self-contained patcher's on its worker): whatever the archive holds, nothing
// lands outside the target folder and no link is made.

#include <chrono>
#include <thread>

#include "core/files/ZipTool.h"
#include "fuzz/support/FuzzSupport.h"
#include "update/GUZipTool.h"
#include "update/ZipTools.h"

namespace {

namespace fs = std::filesystem;

// Every entry below `dir` is a plain file or folder.
void CheckNoLinks(const fs::path& dir) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        VOR_FUZZ_CHECK(!it->is_symlink());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vor::fuzz::QuietLog();
    vor::AutoUpdate::ZipTools::s_SleepPerChunk = false;
    vor::ZipTool::SetLimits({.maxEntries = 4096, .maxTotalBytes = 64ull << 20});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // The targets sit two levels down, so that an entry climbing out of one lands in a folder
    // this run can see.
    const fs::path root = vor::fuzz::Scratch() / "run";
    const fs::path archive = root / "in.zip";
    const fs::path outs[] = {root / "a" / "out", root / "b" / "out", root / "c" / "out"};
    std::error_code ec;
    fs::remove_all(root, ec);
    for (const fs::path& out : outs) {
        fs::create_directories(out);
    }
    const std::span<const uint8_t> bytes(data, size);
    vor::fuzz::WriteFile(archive, bytes);

    (void)vor::GUZipTool::UnZipFileByBytes(bytes, outs[0].string(), size % 2 == 0);
    (void)vor::ZipTool::UnZipFile(archive.string(), outs[1].string(), size % 2 == 1);
    using vor::AutoUpdate::UnCompressStatus;
    using vor::AutoUpdate::ZipTools;
    if (ZipTools::UnCompress(archive.string(), outs[2].string())) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (ZipTools::UnStatus() == UnCompressStatus::unComping && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        VOR_FUZZ_CHECK(ZipTools::UnStatus() != UnCompressStatus::unComping);
        ZipTools::Stop();
    }

    // Only the archive and the three targets: nothing climbed out.
    for (const fs::path& level : {root, root / "a", root / "b", root / "c"}) {
        for (const auto& entry : fs::directory_iterator(level)) {
            const fs::path name = entry.path().filename();
            VOR_FUZZ_CHECK(name == "in.zip" || name == "a" || name == "b" || name == "c" || name == "out");
        }
    }
    for (const fs::path& out : outs) {
        CheckNoLinks(out);
    }
    fs::remove_all(root, ec);
    return 0;
}
