/*
 * Unpacks an archive entry by entry and tells registered handlers when a run has succeeded. The
 * two-argument UnZipFile checks the archive and prepares the target folder, then hands over to the
 * three-argument one, which copies the limits, walks the entries and writes each accepted one in
 * chunks. Limits and handlers sit in one process-wide State behind a mutex, which is held to copy
 * or change them and not while unpacking. LoadBytes stands apart: it reads a whole file into
 * memory after asking AppServices whether enciphered content is on.
 */
#include "core/files/ZipTool.h"

#include "core/framework/AppServices.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

#include <zip.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace vor {
namespace fs = std::filesystem;

namespace {

struct State {
    // Guards the three fields below. It is not recursive, so no handler may be called while it is
    // held.
    std::mutex mutex;
    ZipTool::Limits limits;
    std::vector<std::pair<int, ZipTool::FinishHandler>> handlers;
    int nextId = 1;
};
// A function-local static is built on first use, and C++ makes that one-time construction
// thread-safe.
State& Shared() {
    static State state;
    return state;
}

// "(" message, line break, detail ")"; a detail of 101 characters or more keeps its first 50 and
// last 16 characters.
std::string ErrorText(const std::string& message, std::string detail) {
    // A detail of 120 characters shrinks to 50 + 1 + 16 = 67; one of exactly 100 stays whole.
    if (detail.size() >= 101) {
        detail = detail.substr(0, 50) + "\n" + detail.substr(detail.size() - 16);
    }
    return "(" + message + "\n" + detail + ")";
}

// Owns the archive and the output file of one run; both are closed on every way out.
struct Run {
    zip_t* archive = nullptr;
    zip_file_t* entry = nullptr;
    int fd = -1;
    ~Run() {
        if (fd >= 0) {
            ::close(fd);
        }
        // The entry reads through the archive, so it is closed before the archive is discarded.
        if (entry) {
            zip_fclose(entry);
        }
        if (archive) {
            zip_discard(archive);
        }
    }
};

bool IsSymlink(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) != 0) {
        return false;
    }
    // For Unix entries the upper 16 bits hold the file mode: 0xA1FF0000 shifted gives 0xA1FF
    // (octal 120777), whose type bits 120000 mean a symbolic link.
    return opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// One line per entry left out for safety, so a skipped file is never silent.
void SkipUnsafe(const std::string& zipFilePath, const std::string& name, const char* why) {
    log::ErrorAt("ZipTool.UnZipFile", "unsafe entry skipped in " + zipFilePath + ": " + name + " (" + why + ")");
}

// Whether `path` lies strictly below `root` (both already normal).
bool IsBelow(const fs::path& root, const fs::path& path) {
    // Compares whole path components, not characters: for root /a/b, /a/b/c is below, while /a/bc
    // fails at the second name and /a/b itself has nothing left over. The empty component that a
    // trailing slash produces ends the root and does not count as a name.
    auto r = root.begin();
    auto p = path.begin();
    for (; r != root.end() && !r->empty(); ++r, ++p) {
        if (p == path.end() || *p != *r) {
            return false;
        }
    }
    return p != path.end() && !p->empty();
}

} // namespace

ZipTool::Limits ZipTool::GetLimits() {
    VOR_HOOK(&ZipTool::GetLimits);
    std::lock_guard lock(Shared().mutex);
    return Shared().limits;
}

void ZipTool::SetLimits(const Limits& limits) {
    VOR_HOOK(&ZipTool::SetLimits, limits);
    std::lock_guard lock(Shared().mutex);
    Shared().limits = limits;
}

int ZipTool::AddUnZipFileFinish(FinishHandler handler) {
    VOR_HOOK(&ZipTool::AddUnZipFileFinish, std::move(handler));
    std::lock_guard lock(Shared().mutex);
    // Removal does not give an id back, so an old id cannot take out a handler added later.
    int id = Shared().nextId++;
    Shared().handlers.emplace_back(id, std::move(handler));
    return id;
}

// An unknown id changes nothing. A run that has already copied the handlers still calls the
// removed one.
void ZipTool::RemoveUnZipFileFinish(int id) {
    VOR_HOOK(&ZipTool::RemoveUnZipFileFinish, id);
    std::lock_guard lock(Shared().mutex);
    std::erase_if(Shared().handlers, [id](const auto& h) { return h.first == id; });
}

std::optional<std::string> ZipTool::UnZipFile(const std::string& zipFilePath, std::string unZipDir) {
    // UnZipFile is overloaded, so its address needs the signature spelled out to pick one.
    VOR_HOOK_AS(std::optional<std::string>(*)(const std::string&, std::string), &ZipTool::UnZipFile, zipFilePath,
                std::move(unZipDir));
    if (zipFilePath.empty()) {
        return "(ZipFilePath is Null)";
    }
    std::error_code ec;
    if (!fs::is_regular_file(zipFilePath, ec)) {
        return "(Not find the file:" + zipFilePath + ")";
    }
    if (unZipDir.empty()) {
        fs::path p(zipFilePath);
        // /data/pack.zip unpacks into /data/pack; only the last extension goes, so a.tar.gz gives
        // a.tar.
        unZipDir = (p.parent_path() / p.stem()).string();
    }
    if (unZipDir.back() != '/') {
        unZipDir += '/';
    }
    if (!fs::is_directory(unZipDir, ec)) {
        fs::create_directories(unZipDir, ec);
        if (ec) {
            return ErrorText(ec.message(), "ZipTool.UnZipFile creating " + unZipDir);
        }
    }
    return UnZipFile(zipFilePath, unZipDir, true);
}

// An error ends the run at once: files already finished stay in place and no handler is called.
// Skipped entries are only logged, so a run that left some out still returns nullopt.
std::optional<std::string> ZipTool::UnZipFile(const std::string& zipFilePath, const std::string& unZipDir,
                                              bool isSafeSave) {
    VOR_HOOK_AS(std::optional<std::string>(*)(const std::string&, const std::string&, bool), &ZipTool::UnZipFile,
                zipFilePath, unZipDir, isSafeSave);
    // One copy serves the whole run, so a SetLimits from another thread takes effect with the next
    // run.
    const Limits limits = GetLimits();
    Run run;
    int code = 0;
    run.archive = zip_open(zipFilePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!run.archive) {
        // With no archive to ask, the text must come from the code through a temporary error
        // object. The text is copied first, because zip_error_fini releases what that object
        // holds.
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        std::string message = zip_error_strerror(&error);
        zip_error_fini(&error);
        return ErrorText(message, "ZipTool.UnZipFile opening " + zipFilePath);
    }
    std::error_code ec;
    // Links in the target's own path are resolved here, so that the resolved entry folders further
    // down can be compared with it.
    const fs::path root = fs::weakly_canonical(fs::path(unZipDir), ec).lexically_normal();
    if (ec) {
        return ErrorText(ec.message(), "ZipTool.UnZipFile target " + unZipDir);
    }
    const zip_int64_t count = zip_get_num_entries(run.archive, 0);
    // The negative case is tested before the cast to unsigned. A count equal to maxEntries is
    // still accepted.
    if (count < 0 || static_cast<uint64_t>(count) > limits.maxEntries) {
        return ErrorText("too many entries: " + std::to_string(count), "ZipTool.UnZipFile " + zipFilePath);
    }
    // Runs across all entries, so many small files reach the cap just as one large file does.
    uint64_t total = 0;
    std::vector<char> chunk(2048);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* rawName = zip_get_name(run.archive, index, ZIP_FL_ENC_GUESS);
        if (!rawName) {
            return ErrorText(zip_strerror(run.archive), "ZipTool.UnZipFile entry " + std::to_string(i));
        }
        const std::string name = rawName;
        if (IsSymlink(run.archive, index)) {
            SkipUnsafe(zipFilePath, name, "a link");
            continue;
        }
        // Splits at the last slash: "a/b/c.txt" gives folder "a/b" and file "c.txt", "readme"
        // gives an empty folder, and "a/b/" gives an empty file, which marks a folder entry.
        const std::size_t slash = name.rfind('/');
        std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash);
        const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
        if (name.empty() || name == "/") {
            continue; // a root name has no folder part
        }
        // Joining a path with an absolute one discards the left side. Without its leading slash,
        // "/etc/x" lands in etc below the target; "//etc/x" keeps one slash, becomes /etc and is
        // refused by the next check.
        if (!folder.empty() && folder[0] == '/') {
            folder.erase(0, 1);
        }
        const fs::path folderPath = (root / folder).lexically_normal();
        // Normalising folds parent steps: below /t, the folder "a/../../b" becomes /b and is
        // refused. An empty folder is exempt because it means the target itself, which is not
        // strictly below itself.
        if (!folder.empty() && !IsBelow(root, folderPath)) {
            SkipUnsafe(zipFilePath, name, "outside the target");
            continue;
        }
        // Must come before the join: "a/b/.." would fold to the folder a, which lies below the
        // target and would pass the next check.
        if (file == "." || file == "..") {
            SkipUnsafe(zipFilePath, name, "a dot name");
            continue;
        }
        const fs::path filePath = (folderPath / file).lexically_normal();
        if (!file.empty() && !IsBelow(root, filePath)) {
            SkipUnsafe(zipFilePath, name, "outside the target");
            continue;
        }
        // An archive may hold a file without an entry for its folder, so folders are made on
        // demand; existing ones are no error.
        fs::create_directories(folderPath, ec);
        if (ec) {
            return ErrorText(ec.message(), "ZipTool.UnZipFile creating " + folderPath.string());
        }
        // A folder that is a link to elsewhere must not carry the write out of the target.
        const fs::path realFolder = fs::weakly_canonical(folderPath, ec);
        // The text checks cannot see links on disk: /t/a passes them, but if a points to /etc the
        // resolved folder is /etc and the entry is skipped. Equality with the root is allowed for
        // top-level files.
        if (ec || (realFolder != root && !IsBelow(root, realFolder.lexically_normal()))) {
            SkipUnsafe(zipFilePath, name, "through a linked folder");
            continue;
        }
        if (file.empty()) {
            continue; // a folder entry
        }
        const std::string finalPath = filePath.string();
        // The temporary file is a sibling of the final one, which keeps the rename within one
        // folder.
        const std::string outPath = isSafeSave ? finalPath + ".temp" : finalPath;
        run.entry = zip_fopen_index(run.archive, index, 0);
        if (!run.entry) {
            return ErrorText(zip_strerror(run.archive), "ZipTool.UnZipFile reading " + name);
        }
        // O_TRUNC empties a leftover from an earlier run. O_NOFOLLOW fails the open when the last
        // component is a link; it does not cover the folders above, which were checked before.
        run.fd = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (run.fd < 0) {
            return ErrorText(std::strerror(errno), "ZipTool.UnZipFile writing " + outPath);
        }
        while (true) {
            zip_int64_t n = zip_fread(run.entry, chunk.data(), chunk.size());
            if (n < 0) {
                return ErrorText(zip_file_strerror(run.entry), "ZipTool.UnZipFile reading " + name);
            }
            if (n == 0) {
                break;
            }
            total += static_cast<uint64_t>(n);
            // Tested before the chunk is written, so the bytes over the cap do not reach the disk.
            // A total equal to the cap passes; the default is 8 * 2^30 = 8589934592 bytes.
            if (total > limits.maxTotalBytes) {
                return ErrorText("archive inflates beyond " + std::to_string(limits.maxTotalBytes) + " bytes",
                                 "ZipTool.UnZipFile reading " + name);
            }
            const char* p = chunk.data();
            auto left = static_cast<std::size_t>(n);
            while (left > 0) {
                // write may take less than asked: if 1500 of 2048 bytes go out, the pointer moves
                // by 1500 and the loop sends the other 548. An interrupted call is simply
                // repeated.
                ssize_t w = ::write(run.fd, p, left);
                if (w < 0 && errno == EINTR) {
                    continue;
                }
                if (w <= 0) {
                    return ErrorText(std::strerror(errno), "ZipTool.UnZipFile writing " + outPath);
                }
                p += w;
                left -= static_cast<std::size_t>(w);
            }
        }
        zip_fclose(run.entry);
        // Cleared along with fd below, so that the destructor of Run does not close either a
        // second time.
        run.entry = nullptr;
        int closed = ::close(run.fd);
        run.fd = -1;
        // close can report a delayed write error, so it is checked before the rename puts the new
        // file in place.
        if (closed != 0) {
            return ErrorText(std::strerror(errno), "ZipTool.UnZipFile writing " + outPath);
        }
        // rename replaces the old file in one step, so no moment is left without it.
        if (isSafeSave && ::rename(outPath.c_str(), finalPath.c_str()) != 0) {
            return ErrorText(std::strerror(errno), "ZipTool.UnZipFile replacing " + finalPath);
        }
    }
    // Handlers are copied under the lock and called after it is released, so a handler may add or
    // remove handlers without a deadlock. They run in the order they were added.
    std::vector<FinishHandler> handlers;
    {
        std::lock_guard lock(Shared().mutex);
        for (const auto& h : Shared().handlers) {
            handlers.push_back(h.second);
        }
    }
    for (const auto& h : handlers) {
        h(zipFilePath);
    }
    return std::nullopt;
}

std::optional<std::vector<uint8_t>> ZipTool::LoadBytes(const std::string& filename) {
    VOR_HOOK(&ZipTool::LoadBytes, filename);
    // Encry answers true until a query is installed, so loading is refused until then.
    if (AppServices::Encry()) {
        AppServices::ShowInfo("暂不支持加密zip的方式！！");
        return std::nullopt;
    }
    std::ifstream in(filename, std::ios::binary);
    VOR_FAIL_COND_V(!in, std::nullopt, "cannot open " + filename);
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // gives an empty vector, not null.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    VOR_FAIL_COND_V(in.bad(), std::nullopt, "cannot read " + filename);
    return bytes;
}

} // namespace vor
