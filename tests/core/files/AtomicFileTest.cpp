// Replacing a file whole: writers saving the same file at once never mix their bytes, and
// none leaves a temporary file behind.
#include "core/files/AtomicFile.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The process id keeps copies of the test that run at the same time apart. Old content is removed
// because the final check demands exactly one file in the folder. Without TEST_TMPDIR the folder
// is made in the current directory.
fs::path Folder(const std::string& name) {
    const char* tmp = std::getenv("TEST_TMPDIR");
    fs::path dir = fs::path(tmp != nullptr ? tmp : ".") / (name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Large enough that an interleaved write would show.
std::vector<uint8_t> Content(char fill) {
    return std::vector<uint8_t>(1 << 16, static_cast<uint8_t>(fill));
}

void Save(const fs::path& path, char fill, int times) {
    const std::vector<uint8_t> bytes = Content(fill);
    for (int i = 0; i < times; ++i) {
        std::string error;
        // EXPECT lets the loop go on after a failed save, so the other writer still meets
        // competition.
        EXPECT_TRUE(vor::detail::ReplaceFileAtomically(path.string(), bytes, error)) << error;
    }
}

// Either writer may win the last save, so the fill character is taken from the file itself. The
// size is asserted first, which rules out an empty or short file before text[0] serves as the
// pattern.
void ExpectWholeAndAlone(const fs::path& dir, const fs::path& file) {
    const std::string text = Read(file);
    ASSERT_EQ(text.size(), std::size_t{1} << 16);
    EXPECT_EQ(text.find_first_not_of(text[0]), std::string::npos) << "one writer's bytes only";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{file.filename().string()}) << "no temporary file is left";
}

TEST(AtomicFile, ThreadsSavingTheSameFileNeverMixTheirBytes) {
    const fs::path dir = Folder("atomic-threads");
    const fs::path file = dir / "FightReplay.data";
    // Forty saves on each side make overlaps likely, though no single run guarantees one.
    std::thread a(Save, file, 'a', 40);
    std::thread b(Save, file, 'b', 40);
    a.join();
    b.join();
    ExpectWholeAndAlone(dir, file);
    fs::remove_all(dir);
}

TEST(AtomicFile, ProcessesSavingTheSameFileNeverMixTheirBytes) {
    const fs::path dir = Folder("atomic-processes");
    const fs::path file = dir / "FightReplay.data";
    // The path is settled before the fork, since Folder would give the child another process id
    // and so another directory.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // A failed EXPECT in the child would stay in its own copy of the test state, so the result
    // travels as an exit code. Leaving through _exit also skips the rest of the test and the
    // inherited exit handlers.
    if (child == 0) {
        const std::vector<uint8_t> bytes = Content('c');
        bool ok = true;
        for (int i = 0; i < 40 && ok; ++i) {
            std::string error;
            ok = vor::detail::ReplaceFileAtomically(file.string(), bytes, error);
        }
        ::_exit(ok ? 0 : 1);
    }
    Save(file, 'p', 40);
    int status = 0;
    // The child must be finished before the folder is examined, or one of its saves could still be
    // under way.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other writer's saves all succeeded";
    ExpectWholeAndAlone(dir, file);
    fs::remove_all(dir);
}

} // namespace
