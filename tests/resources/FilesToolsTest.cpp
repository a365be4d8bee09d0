/*
 * Checks how asset names become paths, how settings change those paths, when the log sink
 * forwards, and how the CSV reader splits and converts text. The fixture resets the engine,
 * ResourceSettings and FilesTools before a test, because the path functions read process-wide
 * state and fight paths are cached between calls. The CSV tests need no fixture, since a reader
 * keeps its rows in itself.
 */
#include "resources/files/FilesTools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/engine/core/Engine.h"
#include "platform/log/Log.h"
#include "resources/CsvReader.h"
#include "resources/common/LogMgr.h"
#include "resources/common/ResourceSettings.h"
#include "resources/files/FilePathMgr.h"
#include "resources/tasks/WWWFileLoadTask.h"

namespace vor {
namespace {

using Common::FilesTools;
using engine::Application;

class FilesToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        ResourceSettings::Reset();
        FilesTools::Reset();
    }
    void TearDown() override { ResourceSettings::Reset(); }
};

TEST_F(FilesToolsTest, PathBuildersPrefixAndSomeLowerCase) {
    struct Case {
        const char* name;
        std::function<std::string(std::string_view)> build;
        const char* input;
        const char* path;
    };
    // Fight, UI and sound names are lower-cased, and only in the name part: Hit_Big becomes
    // hit_big while sound/VFX keeps its capitals. An empty name gives an empty path, not the bare
    // folder.
    const Case cases[] = {
        {"effect keeps case", FilesTools::GetEffectPath, "Fx_Boom", "prefabs/effects/Fx_Boom"},
        {"ship keeps case", FilesTools::GetShipPath, "Cruiser_01", "prefabs/ships/Cruiser_01"},
        {"fight lower-cases", FilesTools::GetFightPath, "Bullet_A", "prefabs/fight/bullet_a"},
        {"ui lower-cases", FilesTools::GetUIPath, "MainPanel", "prefabs/ui/mainpanel"},
        {"sound lower-cases the name only", FilesTools::GetSoundPath, "Hit_Big", "sound/VFX/hit_big"},
        {"empty effect", FilesTools::GetEffectPath, "", ""},
        {"empty ship", FilesTools::GetShipPath, "", ""},
        {"empty fight", FilesTools::GetFightPath, "", ""},
        {"empty ui", FilesTools::GetUIPath, "", ""},
        {"empty sound", FilesTools::GetSoundPath, "", ""},
        {"empty ai", FilesTools::GetAIPath, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.build(c.input), c.path) << c.name;
    }
    EXPECT_EQ(FilesTools::getPreFix(), "");
    EXPECT_EQ(FilesTools::getDataPath(), Application::persistentDataPath() + "/AssetBundles/");
}

TEST_F(FilesToolsTest, TheFightPathIsAnsweredFromItsCacheUntilReset) {
    // The cache key is the name as the caller wrote it, so Missile and missile share a path but
    // take two entries.
    EXPECT_EQ(FilesTools::GetFightPath("Missile"), "prefabs/fight/missile");
    EXPECT_EQ(FilesTools::CachedCount(), 1u);
    EXPECT_EQ(FilesTools::GetFightPath("Missile"), "prefabs/fight/missile");
    EXPECT_EQ(FilesTools::CachedCount(), 1u) << "answered from the cache, nothing added";
    EXPECT_EQ(FilesTools::GetFightPath("missile"), "prefabs/fight/missile");
    EXPECT_EQ(FilesTools::CachedCount(), 2u) << "cached by the name before lower-casing";
    FilesTools::GetUIPath("NotCached");
    EXPECT_EQ(FilesTools::CachedCount(), 2u);
    FilesTools::Reset();
    EXPECT_EQ(FilesTools::CachedCount(), 0u);
}

TEST_F(FilesToolsTest, AIPathsFollowTheUpdateModeAndRefuseNamesThatLeaveTheFolder) {
    EXPECT_EQ(FilesTools::GetAIPath("boss/1.bin"), Application::streamingAssetsPath() + "/ai/boss/1.bin");
    // Update mode moves the AI root from the streaming folder to the persistent one, and it stays
    // on for the refusals below.
    ResourceSettings::SetUpdateMode(true);
    EXPECT_EQ(FilesTools::GetAIPath("1.bin"), Application::persistentDataPath() + "/ai/1.bin");

    // An absolute name, a backslash and a .. segment at the start or further in are each refused
    // with an empty path and one error.
    const char* refused[] = {"/etc/passwd", "../secret.bin", "boss/../../x.bin", "boss\\1.bin", ".."};
    for (const char* name : refused) {
        log::Capture capture;
        EXPECT_EQ(FilesTools::GetAIPath(name), "") << name;
        EXPECT_EQ(capture.Errors().size(), 1u) << name;
        EXPECT_TRUE(capture.Contains("FilesTools.GetAIPath : refused AI file name")) << name;
    }
    EXPECT_NE(FilesTools::GetAIPath("a..b/1.bin"), "") << "dots inside a segment are a plain name";
}

TEST_F(FilesToolsTest, TheShellPathsFollowTheApplicationUntilTheShellSetsThem) {
    const std::string persistent = Application::persistentDataPath();
    EXPECT_EQ(ResourceSettings::WritePath(), persistent + "/");
    EXPECT_EQ(ResourceSettings::ABPath(), persistent + "/http_res/AssetBundles");
    EXPECT_EQ(ResourceSettings::ImageCachePath(), persistent + "/ImageCache/");
    EXPECT_EQ(ResourceSettings::LuaDataPath(), persistent + "/lua/LuaDataSource");
    EXPECT_EQ(FilesTools::GetLuaDataPath(), persistent + "/lua/LuaDataSource");
    EXPECT_EQ(Utils::FilePathMgr::Instance().WritePath(), persistent + "/http_res/AssetBundles");
    EXPECT_EQ(Utils::FilePathMgr::PreChildPath(), "ArtResources/");
    EXPECT_FALSE(ResourceSettings::IsBundlePrefixed());

    // The two setters feed different readers: the Lua path builds on the write path, which carries
    // its own trailing slash, while FilePathMgr's WritePath returns the AB path.
    ResourceSettings::SetWritePath("/w/");
    ResourceSettings::SetABPath("/w/ab");
    ResourceSettings::SetEncry(true);
    EXPECT_FALSE(ResourceSettings::IsBundlePrefixed()) << "both switches are needed";
    ResourceSettings::SetisABEncry(true);
    EXPECT_TRUE(ResourceSettings::IsBundlePrefixed());
    EXPECT_EQ(ResourceSettings::LuaDataPath(), "/w/lua/LuaDataSource");
    EXPECT_EQ(Utils::FilePathMgr::Instance().WritePath(), "/w/ab");
}

TEST_F(FilesToolsTest, TheHeadlessRunFindsItsFilesInTheRepositoryData) {
    const std::string data = std::string(VOR_SOURCE_DIR) + "/data";
    // Data and streaming paths both point at the repository's data folder. The Linux player adds
    // no platform subfolder, even with the first flag true.
    Application::SetPaths({data, data, "", ""});
    Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(ResourceSettings::GetPath("ai/1.bin"), data + "/ai/1.bin");
    EXPECT_EQ(WWWFileLoadTask::GetStreamingAssetsPath(true, false), data);
    // This check needs the folder to exist on disk, not just the right string.
    EXPECT_TRUE(std::filesystem::is_directory(WWWFileLoadTask::GetStreamingAssetsPath(false, true)));
}

TEST_F(FilesToolsTest, TheLogSinkWritesNothingUntilForwardingIsOn) {
    LogMgr& sink = LogMgr::Instance();
    {
        log::Capture capture;
        sink.Log("a");
        sink.LogWarning("b");
        sink.LogError("c");
        sink.LogExcept(std::runtime_error("d"));
        EXPECT_TRUE(capture.Lines().empty());
    }
    sink.SetForwarding(true);
    {
        log::Capture capture;
        sink.LogWarning("cache entry kept");
        sink.LogError("bundle config: bad version");
        EXPECT_TRUE(capture.Contains("cache entry kept", log::Level::Warning));
        EXPECT_TRUE(capture.Contains("bundle config: bad version"));
    }
    sink.SetForwarding(false);
    log::Capture capture;
    // Forwarding is off again at this point, so the forced error has to reach the log without it.
    ResourceSettings::LogErrorForce("always");
    EXPECT_TRUE(capture.Contains("always"));
}

TEST(CsvReaderTest, RowsEndAtSemicolonsAndCellsAtCommas) {
    Utils::CsvReader csv;
    EXPECT_FALSE(csv.LoadFromString(""));
    EXPECT_EQ(csv.RowCount(), 0);
    // The four rows are the header, the Cruiser row, the lone 2 and the piece that starts with a
    // line break. Row 2 has one cell in a table three columns wide.
    ASSERT_TRUE(csv.LoadFromString("id,name,rate;;1, Cruiser ,0.5;2;\n 12ab ,x;"));
    EXPECT_EQ(csv.RowCount(), 4) << "the empty piece between two ';' adds no row; the line-break piece does";
    EXPECT_EQ(csv.ColCount(), 3);
    struct Cell {
        int r, c;
        const char* text;
    };
    // Indexes outside the table, negative ones included, and cells that a short row lacks read as
    // an empty string.
    const Cell cells[] = {
        {0, 0, "id"},   {0, 2, "rate"}, {1, 1, "Cruiser"}, {2, 0, "2"}, {2, 1, ""},  {2, 2, ""},
        {3, 0, "12ab"}, {-1, 0, ""},    {4, 0, ""},        {0, 3, ""},  {0, -1, ""},
    };
    for (const Cell& cell : cells) {
        EXPECT_EQ(csv.GetData(cell.r, cell.c), cell.text) << cell.r << "," << cell.c;
    }
    EXPECT_EQ(csv.Datas()[1][1], " Cruiser ") << "stored as given, trimmed on read";
    EXPECT_EQ(csv.GetIntData(1, 0), 1);
    EXPECT_EQ(csv.GetIntData(2, 0), 2);
    EXPECT_TRUE(csv.GetBoolData(2, 0));
    EXPECT_FALSE(csv.GetBoolData(2, 1));
    EXPECT_FLOAT_EQ(csv.GetFloatData(1, 2), 0.5f);
    EXPECT_EQ(csv.GetIntData(2, 1), 0) << "empty cell";
    {
        log::Capture capture;
        // A cell that is not wholly a number gives zero and one logged error: 12ab is not read as
        // 12.
        EXPECT_EQ(csv.GetIntData(3, 0), 0);
        EXPECT_EQ(csv.GetFloatData(3, 1), 0.0f);
        EXPECT_EQ(capture.Errors().size(), 2u);
    }
    csv.Clear();
    EXPECT_EQ(csv.RowCount(), 0);
    EXPECT_EQ(csv.ColCount(), 0);
}

TEST(CsvReaderTest, LinesWithoutSemicolonsMakeOneRow) {
    Utils::CsvReader csv;
    // Without a semicolon the text is one row and a line break is ordinary cell text, so the two
    // commas make three cells.
    ASSERT_TRUE(csv.LoadFromString("a,b\nc,d\n"));
    EXPECT_EQ(csv.RowCount(), 1);
    EXPECT_EQ(csv.ColCount(), 3);
    EXPECT_EQ(csv.Datas()[0][1], "b\nc");
    EXPECT_EQ(csv.GetData(0, 1), "b\nc");
    EXPECT_EQ(csv.GetData(0, 2), "d") << "the trailing line break is trimmed";
}

} // namespace
} // namespace vor
