// The resource list's text form, its comparison and save/load, and the progress file's binary
// and text forms with its upkeep of partial files.

#include "update/ResListFile.h"
#include "resources/files/Stream.h"
#include "update/AutoUpdateCfgFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vor::test {
namespace {
namespace fs = std::filesystem;
using AutoUpdate::AutoUpdateCfgFile;
using AutoUpdate::AutoUpdateCfgItem;

// The process id in the folder name keeps test processes that run at the same time apart. Removing
// the folder before creating it clears what an earlier run with the same id left. Two calls with
// one name in a process would wipe the first folder, so the tests here pass different names.
fs::path TempFolder(const std::string& name) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("reslist-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}
// Gives a string with the length of an MD5 in text. It is no digest of what the test files hold;
// the tests match entries and files by name.
std::string Md5(char c) {
    return std::string(32, c);
}
// The stream is a temporary, so it is flushed and closed when the statement ends and the size is
// on disk before the next line runs. An existing file is cut and rewritten.
void Touch(const fs::path& path, std::size_t size) {
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
}

// In "ab=cd=ef;3" the text splits at "=" into ab, cd and ef;3. The second part, cd, has no ";", so
// size and flag fall back to 0 and false and the 3 is lost. A size that is no number, such as x,
// also becomes 0. In " ab = cd ;5 " the content loses its leading space but keeps the one before
// the ";".
TEST(ResListFileTest, LinesParseIntoEntries) {
    struct Case {
        const char* line;
        const char* key;
        const char* content;
        int64_t size;
        bool flag;
    } cases[] = {
        {"ab=cd", "ab", "cd", 0, false},
        {"ab=cd;12;true", "ab", "cd", 12, true},
        {"ab=cd;x;maybe", "ab", "cd", 0, false},
        {" ab = cd ;5 ", "ab", "cd ", 5, false},
        {"ab=cd;7;TRUE", "ab", "cd", 7, true},
        {"ab=cd=ef;3", "ab", "cd", 0, false}, // only the text between the first two "="
        {"ab==cd;4", "ab", "cd", 4, false},   // nothing between two "=" is no part
    };
    // A fresh list per line keeps the cases apart. The count is asserted before at() is called,
    // because at() throws when the key is missing.
    for (const Case& c : cases) {
        ResListFile list;
        list.Load(c.line);
        ASSERT_EQ(list.Count(), 1u) << c.line;
        const ResInfo& info = list.GetIter().at(c.key);
        EXPECT_EQ(info.fileContentMd5, c.content) << c.line;
        EXPECT_EQ(info.fileSize, c.size) << c.line;
        EXPECT_EQ(info.isFirstDown, c.flag) << c.line;
    }
}

// Load replaces the content of the list, so the entry from the first call must not be among the
// three counted after the second.
TEST(ResListFileTest, SkipsBrokenLinesAndKeepsTheFirstOfAName) {
    ResListFile list;
    list.Load("earlier=e;1");
    // Three names come through: ab, xy and zz. "=cd;1" has no name, "ab=" has nothing after its
    // "=", the blank lines hold nothing, and the second filled ab line is a duplicate. The empty
    // "ab=" must not claim the name, or "first" would be turned away as the later one.
    list.Load("=cd;1\nab=\r\n\n  \nab=first;1\nab=second;2\nxy=shared\nzz=shared\n");
    ASSERT_EQ(list.Count(), 3u) << "loading starts from an empty list";
    EXPECT_EQ(list.GetFileContentMd5("ab"), "first");
    EXPECT_EQ(list.FindFileNameMd5("second"), "") << "the ignored line maps no content";
    // Two names with one content still load; the content maps to one of them.
    EXPECT_EQ(list.GetFileContentMd5("zz"), "shared");
    EXPECT_FALSE(list.FindFileNameMd5("shared").empty());
}

// The call goes to the older list and takes the newer as its argument; the results carry the
// content and size of the newer. "a=x" against "a=X" yields nothing, so contents compare without
// regard to case. The old name c is missing from the newer lists and does not show up in a result,
// so removals are not reported here.
TEST(ResListFileTest, DiffGivesNewAndChangedEntriesOfTheNewerList) {
    ResListFile old;
    old.Load("a=X;1\nc=Q;1\ne=;1"); // e: a line without a content
    struct Case {
        const char* newer;
        std::vector<ResDiffInfo> expected;
    } cases[] = {
        {"a=x;1", {}},
        {"a=Y;9", {{"a", "Y", 9}}},
        {"a=X;1\nb=Z;4", {{"b", "Z", 4}}},
        {"e=;3", {{"e", "", 3}}}, // no content here: a difference whatever the newer holds
    };
    for (const Case& c : cases) {
        ResListFile newer;
        newer.Load(c.newer);
        EXPECT_EQ(old.GetDiffInfos(newer), c.expected) << c.newer;
    }
}

// The saved form is stricter than what the parser takes: the flag is written as True or False and
// lines end in a carriage return and a line feed. Loading it back has to strip that ending and
// read the capitalised flag.
TEST(ResListFileTest, SaveAndLoadRoundTrip) {
    const fs::path dir = TempFolder("round");
    ResListFile list;
    list.Load("a=X;1;true\nb=Y;22;false");
    ASSERT_TRUE(list.SaveToFile((dir / "fileList.txt").string()));
    // Binary mode keeps the line ends as they are on disk; text mode on Windows would fold them
    // and hide a wrong ending.
    std::ifstream in(dir / "fileList.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "a=X;1;True\r\nb=Y;22;False\r\n");
    ResListFile back;
    ASSERT_TRUE(back.LoadFromFile((dir / "fileList.txt").string()));
    EXPECT_EQ(back.AllToDiffInfos(), (std::vector<ResDiffInfo>{{"a", "X", 1}, {"b", "Y", 22}}));
    EXPECT_TRUE(back.GetIter().at("a").isFirstDown);
    // The list still holds a and b from the load before, so the count of 0 that follows shows that
    // a failed load clears earlier entries too.
    EXPECT_FALSE(back.LoadFromFile((dir / "missing.txt").string()));
    EXPECT_EQ(back.Count(), 0u) << "a missing file leaves an empty list";
    // A finished save may leave nothing beside the file under the .tmp name.
    EXPECT_FALSE(fs::exists(dir / "fileList.txt.tmp"));
}

// Both rounds run the same calls and differ in whether SetWritePath was called. With a path the
// files are renamed or deleted; without one the calls change neither the disk nor the list. That
// is why most expectations compare with c.withPath or its opposite.
TEST(ResListFileTest, WritePathOperationsTouchOnlyTheFilesTheyNameAndNothingWithoutAPath) {
    struct Case {
        const char* name;
        bool withPath;
    };
    for (const Case& c : {Case{"with a write path", true}, Case{"without one", false}}) {
        const fs::path dir = TempFolder(std::string("ops-") + (c.withPath ? "path" : "none"));
        // a: its content file waits to be renamed to its name; b: an old file under its name.
        Touch(dir / Md5('1'), 3);
        Touch(dir / Md5('b'), 4);
        Touch(dir / Md5('k'), 5); // named by nothing
        ResListFile list;
        // Two entries are loaded: a with content 1 and b with content 2. The file k appears in
        // neither, so it has to survive to the end in both rounds.
        list.Load(Md5('a') + "=" + Md5('1') + ";3;False\n" + Md5('b') + "=" + Md5('2') + ";4;False\n");
        if (c.withPath) {
            list.SetWritePath(dir.string());
        }
        const std::vector<ResDiffInfo> toRename = {{Md5('a'), Md5('1'), 3}};
        // Moves the file named by the content, 1, to the name a. The check on both names shows a
        // rename and not a copy.
        list.WritePathChangeDstDiffFiles(toRename);
        EXPECT_EQ(fs::exists(dir / Md5('a')), c.withPath) << c.name;
        EXPECT_EQ(fs::exists(dir / Md5('1')), !c.withPath) << c.name;
        // Deletes by the entry's name and not by its content: the old file b goes, and the new
        // content file 2 does not exist yet.
        list.WritePathRemoveSrcDiffFiles({{Md5('b'), Md5('2'), 4}});
        EXPECT_EQ(fs::exists(dir / Md5('b')), !c.withPath) << c.name;
        Touch(dir / Md5('2'), 4); // b's content, as a download leaves it
        // With a path there is now one file under an entry's name, a, and one under an entry's
        // content, 2. Both must go, so the deletion has to look for both forms.
        list.DeleteAllFiles();
        // False in both rounds for different reasons: with a path the renamed file was just
        // deleted, without one it was never created.
        EXPECT_EQ(fs::exists(dir / Md5('a')), false) << c.name;
        EXPECT_EQ(fs::exists(dir / Md5('2')), !c.withPath) << c.name;
        EXPECT_TRUE(fs::exists(dir / Md5('k'))) << c.name;
        EXPECT_EQ(list.GetFileContentMd5(Md5('a')).empty(), c.withPath) << c.name << ": the list is emptied";
        fs::remove_all(dir);
    }
}

// The list answers in two directions, from name to content and from content to name. Changing or
// removing an entry has to update both, or a lookup by content would lead to a name that no longer
// holds it.
TEST(ResListFileTest, AddRemoveAndLookUpKeepBothMapsInStep) {
    ResListFile list;
    EXPECT_FALSE(list.AddFile("  ", "c1", false, 1));
    // A name or content that is blank once trimmed is refused, and the call reports false.
    EXPECT_FALSE(list.AddFile("k", " ", false, 1));
    EXPECT_TRUE(list.AddFile(" k ", " c1 ", true, 7));
    EXPECT_EQ(list.GetFileContentMd5("k"), "c1") << "both strings trimmed";
    EXPECT_EQ(list.FindFileNameMd5("c1"), "k");
    // Adding an existing name replaces its entry. This differs from loading text, where the first
    // line of a name wins.
    EXPECT_TRUE(list.AddFile("k", "c2", false, 9));
    EXPECT_EQ(list.FindFileNameMd5("c1"), "") << "the old content mapping goes";
    EXPECT_EQ(list.FindFileNameMd5("c2"), "k");
    std::vector<ResDiffInfo> one;
    ASSERT_TRUE(list.FileToDiffInfo("k", one));
    EXPECT_EQ(one, (std::vector<ResDiffInfo>{{"k", "c2", 9}}));
    // The vector still holds the entry of k from the successful call. A miss must empty it, so
    // that a caller who ignores the result does not use the old entry.
    EXPECT_FALSE(list.FileToDiffInfo("absent", one));
    EXPECT_TRUE(one.empty());
    list.RemoveKey("k");
    EXPECT_EQ(list.GetFileContentMd5("k"), "");
    EXPECT_EQ(list.FindFileNameMd5("c2"), "") << "its content mapping goes too";
    EXPECT_FALSE(list.SaveToFile(""));
}

// The progress text is keyed by content and not by name: n1 with content c1 becomes "c1=0;false".
// The size 5 is not written; the number is the bytes read so far, which start at 0. The static
// form and the member form must give the same bytes.
TEST(ResListFileTest, TheProgressTextFormAndTheEntryBound) {
    const fs::path dir = TempFolder("updtxt");
    auto read = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::vector<ResDiffInfo> infos = {{"n1", "c1", 5}, {"n2", "c2", 6}};
    ASSERT_TRUE(ResListFile::SaveToUpdateTxt(infos, (dir / "a.txt").string()));
    EXPECT_EQ(read(dir / "a.txt"), "c1=0;false\r\nc2=0;false\r\n");
    // With no entries the call reports false and creates no file.
    EXPECT_FALSE(ResListFile::SaveToUpdateTxt({}, (dir / "b.txt").string()));
    EXPECT_FALSE(fs::exists(dir / "b.txt"));
    ResListFile list;
    list.Load("n1=c1;5\nn2=c2;6");
    ASSERT_TRUE(list.SaveToUpdateTxt((dir / "c.txt").string()));
    EXPECT_EQ(read(dir / "c.txt"), "c1=0;false\r\nc2=0;false\r\n");

    // At most 200,000 entries are kept; the rest are dropped.
    std::string text;
    // The loop includes its upper bound, so it writes 200,001 lines, one more than is kept. The
    // names differ while the content is shared, so no line is dropped as a duplicate name.
    for (int i = 0; i <= 200000; ++i) {
        text += std::to_string(i) + "=c\n";
    }
    ResListFile big;
    big.Load(text);
    EXPECT_EQ(big.AllToDiffInfos().size(), 200000u);
    fs::remove_all(dir);
}

// The bytes read as a four-byte length 2, low byte first, then "ab", then eight bytes for the
// count, then one byte for the flag. 300 is 0x12C and so starts with 2C 01. That makes 4 + 2 + 8 +
// 1 = 15 bytes. Files already on disk depend on this layout.
TEST(AutoUpdateCfgFileTest, EntryHasItsExactBinaryForm) {
    IO::MemoryStream stream;
    ASSERT_TRUE((AutoUpdateCfgItem{"ab", 300, true}).SaveBinary(&stream));
    const std::vector<uint8_t> expected{0x02, 0x00, 0x00, 0x00, 0x61, 0x62, 0x2C, 0x01,
                                        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01};
    EXPECT_EQ(stream.Buffer(), expected);

    const fs::path dir = TempFolder("exact");
    AutoUpdateCfgFile file;
    file.SetSaveFileName((dir / "update.txt").string());
    file.AddOrSet({"ab", 300, true});
    ASSERT_TRUE(file.SaveToLastFile());
    std::ifstream in(dir / "update.txt", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file starts with the number of entries in four bytes, low byte first, followed by the
    // entries in the form checked above.
    std::vector<uint8_t> whole{0x01, 0x00, 0x00, 0x00};
    whole.insert(whole.end(), expected.begin(), expected.end());
    EXPECT_EQ(bytes, whole);
}

// 3,000,000,000 is above 2,147,483,647, the largest signed 32-bit value, and comes back negative
// when an entry is read. 2,000,000,000 is below it and survives. A load has to turn the negative
// count into a clean restart, or a download would resume from an impossible offset.
TEST(AutoUpdateCfgFileTest, CountsPast31BitsRestartTheirFile) {
    const fs::path dir = TempFolder("large");
    const std::string big = Md5('a');
    const std::string fits = Md5('b');
    Touch(dir / big, 100);
    AutoUpdateCfgFile file;
    file.SetWritePath(dir.string());
    file.SetSaveFileName((dir / "update.txt").string());
    file.AddOrSet({big, 3000000000LL, true});
    file.AddOrSet({fits, 2000000000LL, false});
    ASSERT_TRUE(file.SaveToLastFile());

    IO::FileStream raw((dir / "update.txt").string(), "rb");
    // Skips the four-byte entry count, so that the next read starts at the first entry. The buffer
    // is a temporary and its content is not used.
    raw.Read(std::vector<uint8_t>(4).data(), 4);
    EXPECT_LT(AutoUpdateCfgItem::LoadBinary(&raw).readBytes, 0); // what the format gives back

    AutoUpdateCfgFile back;
    // The write path is set before the load, because the load itself has to find the partial file
    // of the broken entry and cut it from 100 bytes to 0.
    back.SetWritePath(dir.string());
    ASSERT_TRUE(back.LoadFromFile((dir / "update.txt").string()));
    AutoUpdateCfgItem item;
    ASSERT_TRUE(back.FindItem(big, item));
    EXPECT_EQ(item, (AutoUpdateCfgItem{big, 0, false}));
    EXPECT_EQ(fs::file_size(dir / big), 0u); // the partial file starts over with it
    ASSERT_TRUE(back.FindItem(fits, item));
    // No partial file exists for this entry, yet its count is kept: the load here does not compare
    // counts with what is on disk.
    EXPECT_EQ(item.readBytes, 2000000000LL);
}

TEST(AutoUpdateCfgFileTest, EmptyMissingAndForeignEntries) {
    const fs::path dir = TempFolder("empty");
    { std::ofstream(dir / "zero.txt", std::ios::binary).write("\0\0\0\0", 4); }
    AutoUpdateCfgFile file;
    file.AddOrSet({Md5('c'), 1, false});
    // Four zero bytes are a valid file with a count of 0, so the load succeeds and drops the entry
    // added before. The missing file below also empties the list but reports false; the caller can
    // tell the two apart by the result alone.
    EXPECT_TRUE(file.LoadFromFile((dir / "zero.txt").string()));
    EXPECT_EQ(file.Count(), 0);
    file.AddOrSet({Md5('c'), 1, false});
    EXPECT_FALSE(file.LoadFromFile((dir / "none.txt").string()));
    EXPECT_EQ(file.Count(), 0);

    // A name that is no MD5 would become a path in the write path: skipped on load.
    file.SetSaveFileName((dir / "update.txt").string());
    file.AddOrSet({"../escape", 5, false});
    file.AddOrSet({Md5('d'), 5, false});
    ASSERT_TRUE(file.SaveToLastFile());
    ASSERT_TRUE(file.LoadFromFile((dir / "update.txt").string()));
    EXPECT_EQ(file.Count(), 1);
    AutoUpdateCfgItem item;
    EXPECT_TRUE(file.FindItem(Md5('d'), item));
}

// The call brings the progress entries in line with the wanted contents. Entries match by content
// MD5, not by the names n1 and n2. a is wanted and keeps its 500 bytes, b is new and starts at 0,
// and c is no longer wanted and goes together with its partial file. The result says whether
// anything changed.
TEST(AutoUpdateCfgFileTest, UpdateToRemoveFilesFollowsTheDifferences) {
    const fs::path dir = TempFolder("remove");
    const std::string a = Md5('a'), b = Md5('b'), c = Md5('c');
    Touch(dir / a, 500);
    Touch(dir / c, 10);
    AutoUpdateCfgFile file;
    file.SetWritePath(dir.string());
    file.AddOrSet({a, 500, false});
    file.AddOrSet({c, 10, false});
    const std::vector<ResDiffInfo> wanted{{"n1", a, 900}, {"n2", b, 50}};
    EXPECT_TRUE(file.UpdateToRemoveFiles(&wanted));
    AutoUpdateCfgItem item;
    ASSERT_TRUE(file.FindItem(a, item));
    EXPECT_EQ(item.readBytes, 500);
    ASSERT_TRUE(file.FindItem(b, item));
    EXPECT_EQ(item.readBytes, 0);
    EXPECT_FALSE(file.FindItem(c, item));
    EXPECT_FALSE(fs::exists(dir / c));
    EXPECT_TRUE(fs::exists(dir / a));
    // The entries already match, so a repeat reports no change. A null list reports the same.
    EXPECT_FALSE(file.UpdateToRemoveFiles(&wanted));
    EXPECT_FALSE(file.UpdateToRemoveFiles(nullptr));
    const std::vector<ResDiffInfo> onlyA{{"n1", a, 900}};
    EXPECT_TRUE(file.UpdateToRemoveFiles(&onlyA)) << "a removal alone is a change";
    EXPECT_EQ(file.Count(), 1);

    // Without a write path the wanted ones are added and nothing is removed.
    AutoUpdateCfgFile pathless;
    // c is not wanted but stays, since without a write path its partial file could not be found.
    // With a and b added the count is 3.
    pathless.AddOrSet({c, 10, false});
    EXPECT_TRUE(pathless.UpdateToRemoveFiles(&wanted));
    EXPECT_EQ(pathless.Count(), 3);

    // An empty list is not the same as a null one: it says that nothing is wanted, so the
    // remaining entry and its file are removed.
    const std::vector<ResDiffInfo> none;
    EXPECT_TRUE(file.UpdateToRemoveFiles(&none));
    EXPECT_EQ(file.Count(), 0);
    EXPECT_FALSE(fs::exists(dir / a));
}

// Two entries are spared: the given name and the same name with ".zip" added. Other entries go
// with their partial files, and the result tells whether something was removed, so the second call
// gives false.
TEST(AutoUpdateCfgFileTest, RemoveDowningZipFilesKeepsTheArchive) {
    const fs::path dir = TempFolder("zip");
    const std::string z = Md5('e'), y = Md5('f');
    Touch(dir / y, 3);
    AutoUpdateCfgFile file;
    file.AddOrSet({y, 3, false});
    EXPECT_FALSE(file.RemoveDowningZipFiles(z));
    EXPECT_EQ(file.Count(), 1) << "no write path: nothing removed";
    file.SetWritePath(dir.string());
    file.AddOrSet({z, 77, false});
    file.AddOrSet({z + ".zip", 5, false});
    // y is still listed from before, so this replaces its entry. There are three entries before
    // the call and two after it.
    file.AddOrSet({y, 3, false});
    EXPECT_TRUE(file.RemoveDowningZipFiles(z));
    EXPECT_EQ(file.Count(), 2);
    AutoUpdateCfgItem item;
    ASSERT_TRUE(file.FindItem(z, item));
    EXPECT_EQ(item.readBytes, 77);
    EXPECT_FALSE(fs::exists(dir / y));
    EXPECT_FALSE(file.RemoveDowningZipFiles(z));
}

// "oops" is no number and gives 0, the line without a name is skipped, and the spaces around q, 3
// and false are trimmed. The entry added before the load is gone, which leaves abc, xyz, q and u.
// The text form takes names that are no MD5, unlike the binary load.
TEST(AutoUpdateCfgFileTest, TextLines) {
    AutoUpdateCfgFile file;
    file.AddOrSet({"earlier", 1, false});
    file.Load("abc=12;True\r\nxyz=oops\n=5;true\nq = 3 ; false \nu=4;maybe");
    AutoUpdateCfgItem item;
    ASSERT_TRUE(file.FindItem("abc", item));
    EXPECT_EQ(item, (AutoUpdateCfgItem{"abc", 12, true}));
    ASSERT_TRUE(file.FindItem("xyz", item));
    EXPECT_EQ(item, (AutoUpdateCfgItem{"xyz", 0, false}));
    ASSERT_TRUE(file.FindItem("q", item));
    EXPECT_EQ(item.readBytes, 3);
    ASSERT_TRUE(file.FindItem("u", item));
    EXPECT_EQ(item, (AutoUpdateCfgItem{"u", 4, false})) << "a flag that does not parse is false";
    EXPECT_EQ(file.Count(), 4);
}

} // namespace
} // namespace vor::test

namespace vor::test {
namespace {

TEST(AutoUpdateCfgFileTest, EntriesAreSetOnlyByContentAndPartialsGoOnlyWithAWritePath) {
    const fs::path dir = TempFolder("cfgset");
    AutoUpdateCfgFile file;
    file.AddOrSet({"", 5, true});
    EXPECT_EQ(file.Count(), 0) << "no entry without an MD5";
    // DownloadUpdate changes an entry that exists and reports false when there is none. Entries
    // must be added by AddOrSet or a load before progress can be recorded.
    EXPECT_FALSE(file.DownloadUpdate({Md5('a'), 9, true}));
    EXPECT_EQ(file.Count(), 0) << "a progress report adds nothing";
    file.AddOrSet({Md5('a'), 4, true});
    // The smaller count wins over the 4 stored before: the last value set stays, not the highest,
    // so a download can be put back to its start.
    file.AddOrSet({Md5('a'), 0, false});
    // Filled with other values on purpose, so that the check after the miss shows FindItem
    // resetting it.
    AutoUpdateCfgItem item{"stale", 1, true};
    EXPECT_FALSE(file.FindItem(Md5('b'), item));
    EXPECT_EQ(item, AutoUpdateCfgItem{}) << "an absent entry reads as empty";
    ASSERT_TRUE(file.FindItem(Md5('a'), item));
    EXPECT_EQ(item, (AutoUpdateCfgItem{Md5('a'), 0, false})) << "setting replaces";
    EXPECT_TRUE(file.DownloadUpdate({Md5('a'), 9, true}));
    ASSERT_TRUE(file.FindItem(Md5('a'), item));
    EXPECT_EQ(item, (AutoUpdateCfgItem{Md5('a'), 9, true}));

    // One entry per content of a list, at 0 bytes.
    ResListFile list;
    // Name and content differ here, so the result shows which one is used: the entry is c, the
    // content, and not n.
    list.Load(Md5('n') + "=" + Md5('c') + ";4");
    file.Load(&list);
    EXPECT_EQ(file.ToArray(), (std::vector<AutoUpdateCfgItem>{{Md5('c'), 0, false}}));

    // A text line needs a name before its "=".
    file.Load(std::string_view("=5;true\n" + Md5('d') + "=7"));
    EXPECT_EQ(file.ToArray(), (std::vector<AutoUpdateCfgItem>{{Md5('d'), 7, false}}));

    // Without a save name or a stream nothing is written.
    EXPECT_FALSE(file.SaveToLastFile());
    EXPECT_FALSE(item.SaveBinary(nullptr));

    // The file matches the entry d that the text load left, so both the entry and a partial file
    // are there to be removed once a write path is set.
    Touch(dir / Md5('d'), 3);
    file.RemoveAllDowningFiles();
    EXPECT_EQ(file.Count(), 1) << "no write path: nothing at all";
    EXPECT_TRUE(fs::exists(dir / Md5('d')));
    file.SetWritePath(dir.string());
    file.RemoveAllDowningFiles();
    EXPECT_EQ(file.Count(), 0);
    EXPECT_FALSE(fs::exists(dir / Md5('d')));
    fs::remove_all(dir);
}

} // namespace
} // namespace vor::test
