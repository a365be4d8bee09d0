#pragma once
// Unpacking of one downloaded patch archive into a folder on one worker thread, polled by the
// unpack state through UnStatus and UnCompressProcess; the archive name of two versions; the
// build-side collection of an archive's files (which writes no archive).
//
// An archive counts as unpacked when every entry was read to its end without a reader or CRC
// error; progress is the bytes written over the sum of the entries' sizes. Each entry goes to
// "<name>.tmp" and is renamed over the target; entries that would leave the folder are
// skipped. A new start stops and joins the previous worker first.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace vor {
class ResListFile;
}

namespace vor::AutoUpdate {

enum class UnCompressStatus : int32_t { unCompNone = 0, unComping = 1, unCompError = 2, unCompFinished = 3 };

class ZipTools {
public:
    static constexpr int m_BufSize = 2048;

    // False (status unchanged) when the archive cannot be opened; the target folder is
    // Utils.FilePathMgr.WritePath unless one is given.
    static bool UnCompress(const std::string& zipFileName);
    static bool UnCompress(const std::string& zipFileName, const std::string& targetFolder);
    static float UnCompressProcess();
    static UnCompressStatus UnStatus();
    // Stops and joins a running worker. Not needed before the program ends: a worker is joined
    // by the poll that reads its outcome, and one still running is stopped at exit.
    static void Stop();

    static std::string GetZipFileName(const std::string& oldVersion, const std::string& newVersion);
    static bool BuildVersionZip(const std::string& outDir, const std::string& oldVersion, const std::string& newVersion,
                                const ResListFile* oldFileList, const ResListFile* newFileList,
                                const std::string& fileListFileName);
    static void Compress(const std::string& zipFileName, const std::vector<std::string>& files);
    // The changed content MD5s, compared with case; empty when none (or no new list).
    static std::vector<std::string> CompareDiffList(const ResListFile* oldFileList, const ResListFile* newFileList);

    // The 1 ms pause after each chunk, which keeps the worker from starving the main thread.
    static inline std::atomic<bool> s_SleepPerChunk{true};
};

} // namespace vor::AutoUpdate
