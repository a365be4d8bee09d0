/*
 * Unpacks one archive at a time on a worker thread, and works out which files differ between two
 * lists for a version package. UnCompress ends an earlier worker, checks the entries, adds up
 * their sizes and starts the new worker, which alone uses the archive from then on. Progress and
 * outcome pass back through counters and a status that UnCompressProcess and UnStatus read. A true
 * result from UnCompress means started, so callers poll UnStatus for the end.
 */
#include "update/ZipTools.h"

#include "platform/log/Log.h"
#include "resources/files/FilePathMgr.h"
#include "update/AutoUpdateText.h"
#include "update/GUTool.h"
#include "update/ResListFile.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <zip.h>

namespace vor::AutoUpdate {
namespace fs = std::filesystem;

namespace {

struct Entry {
    // Position in the archive, kept because skipped entries shift the list: if only entry 1 is
    // refused, entries[1] has index 2.
    zip_uint64_t index;
    std::string name; // safe relative path
    bool isDir;
};

// The one unpacking job; the worker is its only user once started.
struct Job {
    // Owned by the worker once it starts; ThreadUnCompressProc releases it.
    zip_t* archive = nullptr;
    std::vector<Entry> entries;
    std::string writePath;
};

std::mutex m_ThreadLock; // guards m_FileRead and m_UnStatus
int64_t m_FileRead = 0;
UnCompressStatus m_UnStatus = UnCompressStatus::unCompNone;
std::atomic<int64_t> m_AllFileRead{0};
std::atomic<bool> m_Stop{false};

// The worker, joined wherever it ends: by the next start, by a poll that sees its outcome, and
// at the latest by the program's exit (a thread still joinable there would end the process).
struct Worker {
    std::thread thread;
    void Join() {
        if (thread.joinable()) {
            thread.join();
        }
    }
    ~Worker() {
        m_Stop = true;
        Join();
    }
};
// Declared after the lock and the flags, so at exit it is destroyed and joined while they still
// exist. The thread object has no lock of its own: UnCompress, UnStatus and Stop belong on one
// thread.
Worker m_UnCompressThread;

void SetStatus(UnCompressStatus status) {
    std::lock_guard lock(m_ThreadLock);
    m_UnStatus = status;
}

void AddFileRead(int64_t n) {
    std::lock_guard lock(m_ThreadLock);
    m_FileRead += n;
}

void ResetUnCompressThread() {
    // Raised before the join, which would otherwise wait for the whole archive, and lowered after
    // it, so that the old worker cannot miss it and the next one does not stop at once.
    m_Stop = true;
    m_UnCompressThread.Join();
    m_Stop = false;
    std::lock_guard lock(m_ThreadLock);
    m_FileRead = 0;
    m_AllFileRead = 0;
}

// One entry into "<target>.tmp", renamed over the target; false on a reader, CRC or write error.
bool WriteEntry(zip_t* archive, const Entry& entry, const std::string& writePath) {
    const fs::path target = fs::path(writePath) / entry.name;
    std::error_code ec;
    if (entry.isDir) {
        fs::create_directories(target, ec);
        return !ec;
    }
    fs::create_directories(target.parent_path(), ec);
    zip_file_t* file = zip_fopen_index(archive, entry.index, 0);
    if (file == nullptr) {
        log::ErrorAt("ZipTools.ThreadUnCompressProc", "cannot open entry " + entry.name);
        return false;
    }
    // The data goes to a temporary name first, so a stop or an error does not leave a half-written
    // target.
    const std::string temp = target.string() + ".tmp";
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    bool ok = out != nullptr;
    uint8_t buffer[ZipTools::m_BufSize];
    while (ok) {
        // Looked at once per chunk. A stop counts as a failed entry, and the partial file is
        // removed below.
        if (m_Stop) {
            ok = false;
            break;
        }
        const zip_int64_t n = zip_fread(file, buffer, sizeof(buffer));
        if (n < 0) {
            log::ErrorAt("ZipTools.ThreadUnCompressProc",
                         "cannot read entry " + entry.name + ": " + zip_strerror(archive) + " / " +
                             zip_error_strerror(zip_file_get_error(file)));
            ok = false;
            break;
        }
        if (n == 0) {
            break;
        }
        ok = std::fwrite(buffer, 1, static_cast<std::size_t>(n), out) == static_cast<std::size_t>(n) &&
             std::fflush(out) == 0;
        AddFileRead(n);
        if (ZipTools::s_SleepPerChunk.load(std::memory_order_relaxed)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Both handles are closed before the rename, whether or not the loop succeeded, and an error
    // on closing counts as a failed entry.
    if (zip_fclose(file) != 0) {
        ok = false;
    }
    if (out != nullptr && std::fclose(out) != 0) {
        ok = false;
    }
    if (ok) {
        ok = RenameOver(temp, target.string());
    }
    if (!ok) {
        fs::remove(temp, ec);
    }
    return ok;
}

void ThreadUnCompressProc(Job job) {
    bool ok = true;
    // The first failed entry ends the job; files already renamed into place stay.
    for (const Entry& entry : job.entries) {
        if (!WriteEntry(job.archive, entry, job.writePath)) {
            ok = false;
            break;
        }
    }
    // Released before the outcome is set, so whoever sees the outcome finds the archive closed.
    zip_discard(job.archive);
    std::lock_guard lock(m_ThreadLock);
    const int64_t total = m_AllFileRead.load();
    // Finished needs each entry written and at least the announced bytes read. More can be read
    // than announced, as an entry without a known size is read but not added: sizes 300 and
    // unknown give a total of 300, with perhaps 450 read.
    m_UnStatus = ok && total > 0 && m_FileRead >= total ? UnCompressStatus::unCompFinished
                                                         : UnCompressStatus::unCompError;
}

} // namespace

bool ZipTools::UnCompress(const std::string& zipFileName) {
    VOR_HOOK_AS(bool (*)(const std::string&), &ZipTools::UnCompress, zipFileName);
    if (zipFileName.empty()) {
        return false;
    }
    return UnCompress(zipFileName, Utils::FilePathMgr::Instance().WritePath());
}

bool ZipTools::UnCompress(const std::string& zipFileName, const std::string& targetFolder) {
    VOR_HOOK_AS(bool (*)(const std::string&, const std::string&), &ZipTools::UnCompress, zipFileName, targetFolder);
    if (zipFileName.empty()) {
        return false;
    }
    ResetUnCompressThread();
    int error = 0;
    zip_t* archive = zip_open(zipFileName.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive == nullptr) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        log::ErrorAt("ZipTools.UnCompress", "cannot open " + zipFileName + ": " + zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return false;
    }
    Job job{archive, {}, targetFolder};
    int64_t total = 0;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) != 0 || st.name == nullptr) {
            continue;
        }
        std::string name = st.name;
        const bool isDir = !name.empty() && name.back() == '/';
        // The trailing slash marks a folder and is cut off before the check: "res/" is tested as
        // "res".
        const auto safe = GUTool::SafeRelativePath(isDir ? std::string_view(name).substr(0, name.size() - 1) : name);
        if (!safe) {
            log::ErrorAt("ZipTools.UnCompress", "unsafe entry skipped in " + zipFileName + ": " + name);
            continue;
        }
        if (!isDir && (st.valid & ZIP_STAT_SIZE)) {
            total += static_cast<int64_t>(st.size);
        }
        job.entries.push_back({static_cast<zip_uint64_t>(i), *safe, isDir});
    }
    m_AllFileRead = total;
    // Total and status are set before the thread starts; set later, unComping could overwrite an
    // outcome the worker has already stored.
    SetStatus(UnCompressStatus::unComping);
    m_UnCompressThread.thread = std::thread(ThreadUnCompressProc, std::move(job));
    return true;
}

float ZipTools::UnCompressProcess() {
    VOR_HOOK(&ZipTools::UnCompressProcess);
    const int64_t total = m_AllFileRead.load();
    // Zero covers both no job yet and an archive whose sizes add up to nothing, and avoids a
    // division by zero. Otherwise 250 of 1000 bytes gives 0.25.
    if (total <= 0) {
        return 0.0f;
    }
    std::lock_guard lock(m_ThreadLock);
    return static_cast<float>(static_cast<double>(m_FileRead) / static_cast<double>(total));
}

UnCompressStatus ZipTools::UnStatus() {
    VOR_HOOK(&ZipTools::UnStatus);
    UnCompressStatus status;
    {
        std::lock_guard lock(m_ThreadLock);
        status = m_UnStatus;
    }
    // The outcome is the worker's last write: it has ended, or is about to.
    if (status != UnCompressStatus::unComping) {
        m_UnCompressThread.Join();
    }
    return status;
}

void ZipTools::Stop() {
    VOR_HOOK(&ZipTools::Stop);
    const bool running = m_UnCompressThread.thread.joinable();
    ResetUnCompressThread();
    if (running && UnStatus() == UnCompressStatus::unComping) {
        SetStatus(UnCompressStatus::unCompError);
    }
}

std::string ZipTools::GetZipFileName(const std::string& oldVersion, const std::string& newVersion) {
    VOR_HOOK(&ZipTools::GetZipFileName, oldVersion, newVersion);
    return oldVersion + "-" + newVersion;
}

std::vector<std::string> ZipTools::CompareDiffList(const ResListFile* oldFileList, const ResListFile* newFileList) {
    VOR_HOOK(&ZipTools::CompareDiffList, oldFileList, newFileList);
    std::vector<std::string> changed;
    if (newFileList == nullptr) {
        return changed;
    }
    // Collects content MD5s, not names. A name the old list lacks yields an empty content there
    // and so counts as changed. The comparison is by exact case, unlike ResListFile::GetDiffInfos.
    for (const auto& [name, info] : newFileList->GetIter()) {
        if (oldFileList == nullptr) {
            if (!name.empty() && !info.fileContentMd5.empty()) {
                changed.push_back(info.fileContentMd5);
            }
        } else if (!info.fileContentMd5.empty() && info.fileContentMd5 != oldFileList->GetFileContentMd5(name)) {
            changed.push_back(info.fileContentMd5);
        }
    }
    return changed;
}

bool ZipTools::BuildVersionZip(const std::string& outDir, const std::string& oldVersion, const std::string& newVersion,
                               const ResListFile* oldFileList, const ResListFile* newFileList,
                               const std::string& fileListFileName) {
    VOR_HOOK(&ZipTools::BuildVersionZip, outDir, oldVersion, newVersion, oldFileList, newFileList, fileListFileName);
    if (outDir.empty() || newVersion.empty() || oldVersion.empty() || oldFileList == nullptr ||
        newFileList == nullptr) {
        return false;
    }
    std::vector<std::string> items = CompareDiffList(oldFileList, newFileList);
    // Tested before the list file is added, so a package is not asked for with the list alone.
    if (items.empty()) {
        return false;
    }
    if (!fileListFileName.empty()) {
        items.push_back(EndsWithIgnoreCase(fileListFileName, ".txt") ? fileListFileName : fileListFileName + ".txt");
    }
    std::vector<std::string> paths;
    paths.reserve(items.size());
    for (const auto& item : items) {
        // With outDir "out", versions 1.0 and 1.1 and a list named "files", the list path is
        // "out/1.1/files.txt" and the archive path "out/1.0-1.1.zip".
        paths.push_back(outDir + "/" + newVersion + "/" + item);
    }
    Compress(outDir + "/" + GetZipFileName(oldVersion, newVersion) + ".zip", paths);
    return true;
}

void ZipTools::Compress(const std::string& zipFileName, const std::vector<std::string>& files) {
    VOR_HOOK(&ZipTools::Compress, zipFileName, files);
    // The build side never wrote an archive here; the build pipeline makes them.
}

} // namespace vor::AutoUpdate
