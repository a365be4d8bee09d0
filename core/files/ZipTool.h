#pragma once
// Unpacks zip archives (through libzip) file by file into a folder, each file written under a
// temporary name and then renamed, and reports the end through UnZipFileFinish.
//
// Hostile archives: entries that would land outside the target (parent-folder steps, a root
// name) and symbolic-link entries are skipped; the number of entries and the total of the
// inflated bytes are capped (Limits), counted on the bytes actually inflated.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vor {

class ZipTool {
public:
    struct Limits {
        uint64_t maxEntries = 200000;
        uint64_t maxTotalBytes = 8ull << 30;
    };
    static Limits GetLimits();
    static void SetLimits(const Limits& limits);

    // Null (nullopt) on success, else an error text in parentheses. An empty unZipDir unpacks
    // next to the archive into a folder named after it without extension; the folder is made.
    static std::optional<std::string> UnZipFile(const std::string& zipFilePath, std::string unZipDir);
    // Into an existing folder; with isSafeSave each file goes through "<file>.temp".
    static std::optional<std::string> UnZipFile(const std::string& zipFilePath, const std::string& unZipDir,
                                                bool isSafeSave);

    // The whole file; null with an error line when it cannot be read, and null (after the
    // information message) while the enciphered-content setting is on.
    static std::optional<std::vector<uint8_t>> LoadBytes(const std::string& filename);

    // UnZipFileFinish: handlers take the archive path. Add returns an id for Remove. Safe from
    // any thread; handlers run on the unpacking thread.
    using FinishHandler = std::function<void(const std::string&)>;
    static int AddUnZipFileFinish(FinishHandler handler);
    static void RemoveUnZipFileFinish(int id);
};

} // namespace vor
