/*
 * Exercises the static Util helpers one area at a time: text and number conversion, digests, time,
 * paths, files, XML, scene objects, sound, Lua memory and text loading. Much of what they read is
 * shared by the whole process, such as the clock source, the random seed, the platform, the
 * AppConst switches and Util's own limits and replaceable functions, so the tests set it
 * explicitly before they rely on it. A helper that cannot do its work mostly answers with a
 * neutral value and logs an error, which log::Capture counts. Tests that involve scripts call
 * StartGame first and read the outcome through L().
 */
#include "tests/shell/LuaHostFixture.h"

#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "battle/units/skills/SkillSounder.h"
#include "core/crypto/EncryptTool.h"
#include "core/time/CoroutineManager.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/media/Audio.h"
#include "platform/engine/media/AudioClip.h"
#include "platform/engine/physics/LayerMask.h"
#include "platform/engine/system/DateTime.h"
#include "platform/hook/Hook.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UIEventListener.h"
#include "tests/support/LoopbackHttpServer.h"
#include "ui/notice/MessageManager.h"

namespace vor::test {
namespace {

namespace fs = std::filesystem;
using lua::Value;

using ToolboxTest = LuaHostTest;

// Reads bytes without line-end translation, so cipher output compares exactly. A file that cannot
// be opened gives an empty string, which fails a comparison with expected content.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The span only views the braced list, which lives until the end of the full expression. Pass the
// result straight to a call and do not store it.
std::span<const uint8_t> Bytes(std::initializer_list<uint8_t> bytes) {
    return {bytes.begin(), bytes.size()};
}

TEST_F(ToolboxTest, DurationsAsTheyAreShown) {
    ui::Localization::AddTable("Test", {{"时", "h"}, {"分", "min"}, {"秒", "s"}});
    ASSERT_TRUE(ui::Localization::LoadDictionary("Test"));
    // Milliseconds are cut off: 59'999 shows 59 s. A larger unit appears only once the smaller one
    // exceeds 60, so 60'000 is still "60 s" and 3'600'000 still "60 min", while 3'660'000, or 61
    // minutes, becomes "1 h 1 min". Parts that are zero are left out, and the text starts with a
    // space when there is no hour.
    const std::pair<int64_t, const char*> cases[] = {
        {0, ""},
        {-5, ""},
        {999, ""},
        {59'999, " 59 s"},
        {60'000, " 60 s"},
        {61'000, " 1 min 1 s"},
        {3'600'000, " 60 min"},
        {3'659'000, " 60 min 59 s"},
        {3'660'000, "1 h 1 min"},
        {3'725'000, "1 h 2 min 5 s"},
    };
    for (auto [ms, shown] : cases) {
        EXPECT_EQ(Util::FormatLongToTimeStr(ms), shown) << ms;
    }
    // The dictionary is shared state, so the test's table is dropped again.
    ui::Localization::Reset();
}

TEST_F(ToolboxTest, TextHelpers) {
    // The answer is what follows the last underscore: the whole text when there is none, and
    // nothing when the text ends with one.
    const std::pair<const char*, const char*> uids[] = {{"a_b_12", "12"}, {"12", "12"}, {"12_", ""}};
    for (auto [in, out] : uids) {
        EXPECT_EQ(Util::Uid(in), out) << in;
    }
    EXPECT_EQ(Util::ToStringRemoveBom(Bytes({0xEF, 0xBB, 0xBF})), "\xEF\xBB\xBF"); // one U+FEFF
    // The mark is removed only when something follows it; the three bytes alone, above, come back
    // unchanged.
    EXPECT_EQ(Util::ToStringRemoveBom(Bytes({0xEF, 0xBB, 0xBF, 0x41})), "A");
    // Conversion stops at the first zero byte, so the 0x42 after it is lost.
    EXPECT_EQ(Util::ToString(Bytes({0x41, 0x00, 0x42})), "A");
    EXPECT_EQ(Util::ToString(Bytes({0x41, 0x42})), "AB");
    // Each UTF-16 unit is written as "u" and four hex digits. U+1F600 needs a surrogate pair:
    // 0x1F600 - 0x10000 = 0xF600, whose upper ten bits give d83d and lower ten bits de00. A byte
    // that is not valid UTF-8 becomes fffd.
    const std::pair<const char*, const char*> units[] = {
        {"abc", "u0061u0062u0063"}, {"时", "u65f6"}, {"\xF0\x9F\x98\x80", "ud83dude00"}, {"\xFF", "ufffd"}};
    for (auto [in, out] : units) {
        EXPECT_EQ(Util::StringToUnicode(in), out) << in;
    }
    // A name cannot begin with a hyphen, so "-x.y" yields "x.y", and ".z" has nothing before its
    // dot and is left out. The case of the input is kept.
    EXPECT_EQ(Util::MatchsDomain("see www.Example.com and a.b, not -x.y or .z"),
              (std::vector<std::string>{"www.Example.com", "a.b", "x.y"}));
    // Both lines match, so case is ignored and ^ and $ apply to each line, not just to the whole
    // text.
    EXPECT_EQ(Util::Matchs("Ab\nab", "^AB$"), (std::vector<std::string>{"Ab", "ab"}));
    log::Capture capture;
    // A malformed pattern gives an empty list and a logged error; no exception reaches the caller.
    EXPECT_TRUE(Util::Matchs("x", "(").empty());
    EXPECT_TRUE(capture.Contains("Util.Matchs"));
}

TEST_F(ToolboxTest, DigestsAreTheRfcValues) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    };
    for (auto [text, digest] : cases) {
        EXPECT_EQ(Util::md5(text), digest) << text;
    }
    const fs::path file = fs::path(Util::WritePath()) / "digest.txt";
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // md5file reads it.
    std::ofstream(file) << "message digest";
    EXPECT_EQ(Util::md5file(file.string()), "f96b697d7cb7938d525a2f31aaf161d0");
    log::Capture capture;
    // An unreadable file gives an empty digest, which cannot be mistaken for the digest of an
    // empty file, "d41d...".
    EXPECT_EQ(Util::md5file((file.parent_path() / "missing.txt").string()), "");
    EXPECT_TRUE(capture.Contains("md5file() fail, error:"));
}

TEST_F(ToolboxTest, ConversionsRoundHalvesToEvenAndRefuseText) {
    struct Case {
        Value in;
        int64_t whole;
        float single;
    };
    // Whole numbers round halves to even: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Float rounds
    // to two decimals by the same rule, so 0.125 becomes 0.12 and 0.375 becomes 0.38. Nil counts
    // as 0, true as 1, and spaces around a number in text are ignored.
    const Case cases[] = {
        {Value(), 0, 0.0f}, {2.5, 2, 2.5f},      {3.5, 4, 3.5f},        {-2.5, -2, -2.5f},
        {"42", 42, 42.0f},  {" -7 ", -7, -7.0f}, {true, 1, 1.0f},       {1.005, 1, 1.0f},
        {0.125, 0, 0.12f},  {0.375, 0, 0.38f},   {int64_t{9}, 9, 9.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Util::Int(c.in), c.whole);
        EXPECT_EQ(Util::Long(c.in), c.whole);
        EXPECT_FLOAT_EQ(Util::Float(c.in), c.single);
    }
    log::Capture capture;
    // Text must be a whole number for Int, so "1.5" is refused although the number 1.5 would be
    // rounded. 3e10 is a proper number but does not fit 32 bits.
    for (const Value& bad : {Value("12abc"), Value("1.5"), Value(3e10)}) {
        EXPECT_EQ(Util::Int(bad), 0);
    }
    EXPECT_EQ(Util::Long(Value(3e10)), 30'000'000'000);
    EXPECT_EQ(Util::Float(Value("x")), 0.0f);
    // Three refusals by Int and one by Float; Long accepts 3e10 and logs nothing.
    EXPECT_EQ(capture.Count(log::Level::Error), 4u);
}

TEST_F(ToolboxTest, TimeReadsTheEnginesClock) {
    const int64_t utc = engine::DateTime::UnixEpochTicks + 1'234'567 * engine::DateTime::TicksPerMillisecond;
    // A fixed UTC time with a local offset of one hour, which lets the two checks below tell UTC
    // from local time.
    engine::DateTime::SetSource([utc] { return utc; }, 3600 * engine::DateTime::TicksPerSecond);
    EXPECT_EQ(Util::GetTime(), 1'234'567);
    // This one is local time and has no epoch subtracted: all ticks, the hour included, divided by
    // the 10'000 ticks in a millisecond. GetTime above counts from the Unix epoch in UTC and
    // ignores the offset.
    EXPECT_EQ(Util::CurrentTimeMillis(), (utc + 3600 * engine::DateTime::TicksPerSecond) / 10'000);
    engine::DateTime::SetSource(nullptr);
    engine::Random::InitState(7);
    const int a = Util::Random(0, 10);
    const float f = Util::Random(1.0f, 2.0f);
    // Both draws advance the same generator, so the values repeat only if the seed is set again
    // and the draws come in the same order.
    engine::Random::InitState(7);
    EXPECT_EQ(Util::Random(0, 10), a);
    EXPECT_EQ(Util::Random(1.0f, 2.0f), f);
    EXPECT_GE(a, 0);
    // The upper bound of the integer form is exclusive.
    EXPECT_LT(a, 10);
}

TEST_F(ToolboxTest, Paths) {
    const std::string persistent = engine::Application::persistentDataPath();
    EXPECT_EQ(Util::WritePath(), persistent + "/http_res/data/");
    EXPECT_EQ(Util::ABPath(), persistent + "/http_res/AssetBundles");
    EXPECT_EQ(Util::LuaDataPath(), persistent + "/http_res/data/lua/LuaDataSource");
    EXPECT_EQ(Util::DownloadPath(), persistent + "/");
    EXPECT_EQ(Util::GetPath("a.txt"), engine::Application::streamingAssetsPath() + "/a.txt");
    // Update mode moves GetPath from the streaming assets to the writable folder, which is why the
    // same call is checked on both sides of the switch.
    AppConst::SetUpdateMode(true);
    EXPECT_EQ(Util::GetPath("a.txt"), persistent + "/http_res/data/a.txt");
    const std::string data = engine::Application::dataPath();
    // The packaged content lies in a different place on each platform; on Android it sits inside
    // the application archive and needs a jar address instead of a plain path.
    const std::pair<engine::RuntimePlatform, std::string> platforms[] = {
        {engine::RuntimePlatform::IPhonePlayer, data + "/Raw/"},
        {engine::RuntimePlatform::Android, "jar:file://" + data + "!/assets/"},
        {engine::RuntimePlatform::LinuxPlayer, data + "/StreamingAssets/"},
    };
    for (const auto& [platform, path] : platforms) {
        engine::Application::SetPlatform(platform);
        EXPECT_EQ(Util::AppContentPath(), path);
    }
    Util::SetWritePath(persistent + "/other/");
    // The Lua data path is derived from the write path at the time of the call, so it follows the
    // change at once.
    EXPECT_EQ(Util::LuaDataPath(), persistent + "/other/lua/LuaDataSource");
    EXPECT_EQ(Util::GetPathResources("b.txt"), data + "/Resources/b.txt");
}

// Each AddClick adds one more handler; every handler runs on a click, with no arguments.
TEST_F(ToolboxTest, EveryAddClickAddsAHandler) {
    // select('#', ...) counts even nil arguments, so the 0 in "one0" proves that nothing at all
    // was passed.
    StartGame("function Main() end clicks = {} function One(...) clicks[#clicks + 1] = 'one' .. select('#', ...) end "
              "function Two(...) clicks[#clicks + 1] = 'two' .. select('#', ...) end");
    auto* button = engine::GameObject::Create("Button");
    Util::AddClick(button, L().Get("One").AsFunction());
    Util::AddClick(button, L().Get("Two").AsFunction());
    ui::UIEventListener::Click(button);
    // The handlers ran in the order in which they were added.
    EXPECT_EQ(L().DoString("return table.concat(clicks, ',')")[0].AsString(), "one0,two0");
}

// A skill sounder plays one of its clips at full volume on its own source; over many draws each
// clip comes up, the last one included.
TEST_F(ToolboxTest, PlaySoundDrawsEachClipOfTheSounder) {
    // Owns the clips, while the sounder gets only pointers to them. Growing the vector moves the
    // owners and not the clips, so those pointers stay valid.
    std::vector<std::unique_ptr<engine::AudioClip>> clips;
    auto* go = engine::GameObject::Create("Gun");
    auto* sounder = go->AddComponent<SkillSounder>();
    sounder->source = go->AddComponent<engine::AudioSource>();
    for (const char* name : {"a", "b", "c"}) {
        clips.push_back(std::make_unique<engine::AudioClip>(name, 1.0f));
        sounder->audioClips.emplace_back(clips.back().get());
    }
    std::map<std::string, int> played;
    // The player function is shared by the whole process and its replacement refers to locals of
    // this test, so the old one must be back before the test returns.
    const auto saved = Util::playSEImmediate;
    Util::playSEImmediate = [&](engine::AudioClip* clip, engine::AudioSource* source, float scale) {
        EXPECT_EQ(source, sounder->source.get());
        EXPECT_FLOAT_EQ(scale, 1.0f);
        ++played[std::string(clip->name())];
    };
    // The fixed seed makes the 60 draws repeatable. With even odds, missing one of three clips has
    // a chance of about 3 * (2/3)^60, so a missing clip points to the range of the draw.
    engine::Random::InitState(7);
    for (int i = 0; i < 60; ++i) {
        Util::PlaySound(go);
    }
    Util::playSEImmediate = saved;
    EXPECT_EQ(played.size(), 3u) << "every clip is drawn now and then";
}

// Clearing memory runs a full collection of the Lua heap.
TEST_F(ToolboxTest, ClearingMemoryCollectsTheLuaHeap) {
    StartGame();
    // Automatic collection is stopped first; otherwise the weak entry could vanish without
    // ClearMemory having done anything.
    ASSERT_TRUE(L().DoString("collectgarbage('stop') weak = setmetatable({}, { __mode = 'v' }) weak[1] = {}").ok);
    Util::ClearMemory();
    EXPECT_TRUE(L().DoString("return weak[1] == nil")[0].AsBool());
    // The slot is filled again because the second check would otherwise pass on the entry already
    // cleared.
    ASSERT_TRUE(L().DoString("weak[1] = {}").ok);
    Util::ClearLuaMemory();
    EXPECT_TRUE(L().DoString("return weak[1] == nil")[0].AsBool());
}

// The waiting block goes to the notice centre: shown with a 1.5 s indicator fade, then closed.
TEST_F(ToolboxTest, TheWaitingBlockGoesToTheNoticeCentre) {
    // Declared before the hooks, so it is destroyed after them and the lambdas cannot outlive the
    // list they write to.
    std::vector<std::string> calls;
    hook::Scoped<&MessageManager::ShowNetworkBlock> show(
        [&](MessageManager*, float fade) { calls.push_back("show " + std::to_string(fade)); });
    hook::Scoped<&MessageManager::CloseNetworkBlock> close([&](MessageManager*) { calls.push_back("close"); });
    Util::onDisplayWaiting(); // no notice centre yet: nothing
    EXPECT_TRUE(calls.empty());
    engine::GameObject::Create("Notices")->AddComponent<MessageManager>();
    ASSERT_NE(MessageManager::Instance(), nullptr);
    Util::onDisplayWaiting();
    Util::onCloseWaiting();
    // std::to_string prints six decimals, hence "1.500000" for a fade of 1.5.
    EXPECT_EQ(calls, (std::vector<std::string>{"show 1.500000", "close"}));
}

TEST_F(ToolboxTest, ScriptPathsStayInsideTheDataFolders) {
    const fs::path root = engine::Application::persistentDataPath();
    fs::create_directories(root / "inside");
    const fs::path outside = folder / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "keep.txt") << "keep";
    fs::create_symlink(outside, root / "link");
    struct Case {
        std::string path;
        bool allowed;
    };
    // The third path starts with the allowed root and leaves it only through the link, and the
    // fourth climbs out through "..", so links and dots must be resolved before the comparison.
    // The last two don't exist yet and are still allowed, since a path may be checked before its
    // file is created.
    const Case cases[] = {
        {"../x", false},
        {(outside / "keep.txt").string(), false},
        {(root / "link" / "keep.txt").string(), false},
        {(root / "inside" / ".." / ".." / "x").string(), false},
        {(root / "inside" / "new.txt").string(), true},
        {(root / "inside" / "deep" / "more").string(), true},
    };
    for (const auto& c : cases) {
        log::Capture capture;
        EXPECT_EQ(Util::ConfinedPath(c.path, true, "Test").has_value(), c.allowed) << c.path;
        // A refusal is logged exactly when the path is denied; an allowed path leaves no such
        // message.
        EXPECT_EQ(capture.Contains("refused"), !c.allowed) << c.path;
    }
    log::Capture capture;
    // Three deletions that must do nothing: through the link, of the link itself, and of the
    // outside folder by its full path. Each logs one error, and keep.txt survives.
    Util::DeleteFile((root / "link" / "keep.txt").string());
    Util::DeleteDirectory((root / "link").string());
    Util::DeleteDirectory((outside).string());
    EXPECT_EQ(ReadFile(outside / "keep.txt"), "keep");
    EXPECT_EQ(capture.Count(log::Level::Error), 3u);
    // Inside, the operations work; a link below a deleted folder goes, what it points to stays.
    Util::CreateDirectory((root / "inside" / "a" / "b").string());
    EXPECT_TRUE(fs::is_directory(root / "inside" / "a" / "b"));
    // Sets up the dangerous case for a recursive delete: following this link would empty the
    // outside folder.
    fs::create_symlink(outside, root / "inside" / "a" / "out");
    Util::DeleteDirectory((root / "inside" / "a").string());
    EXPECT_FALSE(fs::exists(root / "inside" / "a"));
    EXPECT_EQ(ReadFile(outside / "keep.txt"), "keep");
}

TEST_F(ToolboxTest, TextFilesAndTheirCipher) {
    const fs::path dir = fs::path(engine::Application::persistentDataPath()) / "logs";
    fs::create_directories(dir);
    // The separator (61 hyphens and a line feed) goes in as a line: an empty line follows it.
    const std::string sep = std::string(61, '-') + "\n\n";
    // The last argument chooses between appending, where each entry is preceded by the separator,
    // and replacing the file, where the text is written without one.
    Util::CreateOrOPenFile(dir.string(), "a.txt", "first", true);
    EXPECT_EQ(ReadFile(dir / "a.txt"), sep + "first\n");
    Util::CreateOrOPenFile(dir.string(), "a.txt", "second", true);
    EXPECT_EQ(ReadFile(dir / "a.txt"), sep + "first\n" + sep + "second\n");
    Util::CreateOrOPenFile(dir.string(), "a.txt", "fresh", false);
    EXPECT_EQ(ReadFile(dir / "a.txt"), "fresh\n");

    const std::string plain = "some\x00data\xFF" + std::string(300, 'x');
    std::ofstream(dir / "c.bin", std::ios::binary) << plain;
    // With encryption switched off the call leaves the file as it is; the same call after
    // SetEncry(true) rewrites it in place.
    Util::SaveFileEncrypt((dir / "c.bin").string());
    EXPECT_EQ(ReadFile(dir / "c.bin"), plain);
    AppConst::SetEncry(true);
    Util::SaveFileEncrypt((dir / "c.bin").string());
    const std::string ciphered = ReadFile(dir / "c.bin");
    EXPECT_NE(ciphered, plain);
    // Decrypt gets the same path string that SaveFileEncrypt was given, as the path is an input of
    // the cipher call along with the bytes.
    auto back = DataEncrypt::EncryptTool::Decrypt(std::vector<uint8_t>(ciphered.begin(), ciphered.end()),
                                                  (dir / "c.bin").string());
    EXPECT_EQ(std::string(back.begin(), back.end()), plain);
}

TEST_F(ToolboxTest, XmlHelpers) {
    const fs::path file = fs::path(Util::WritePath()) / "setup.xml";
    fs::create_directories(file.parent_path());
    std::ofstream(file) << R"(<root><item id="1" empty=""/><item id="2"/></root>)";
    // A missing file gives a null document, so callers must test the result before selecting
    // nodes.
    EXPECT_EQ(Util::LoadXml((file.parent_path() / "none.xml").string()), nullptr);
    auto doc = Util::LoadXml(file.string());
    ASSERT_NE(doc, nullptr);
    // The nodes are plain pointers reached through doc, which therefore stays alive for the whole
    // test.
    XmlParser::XMLNode* root = Util::SelectSingleNode(doc.get(), "root");
    ASSERT_NE(root, nullptr);
    XmlParser::XMLNode* item = Util::SelectSingleNode(root, "item");
    ASSERT_NE(item, nullptr);
    // Two items match "item", and id 1 shows that the first one is selected.
    EXPECT_EQ(*Util::Attribute(item, "id"), "1");
    EXPECT_EQ(Util::Attribute(item, "missing"), nullptr);
    // Three outcomes to keep apart: a missing attribute gives a null pointer, a null node gives a
    // pointer to empty text, and HasAttribute below answers false for an attribute that is present
    // but empty.
    EXPECT_EQ(*Util::Attribute(nullptr, "id"), "");
    EXPECT_TRUE(Util::HasAttribute(item, "id"));
    EXPECT_FALSE(Util::HasAttribute(item, "empty"));
    EXPECT_EQ(Util::SelectSingleNode(root, nullptr), nullptr);
    EXPECT_EQ(Util::SelectSingleNode(root, "other"), nullptr);
}

TEST_F(ToolboxTest, SceneObjectHelpers) {
    engine::LayerMask::SetLayerName(9, "Guild");
    auto* uiRoot = engine::GameObject::Create("UI Root");
    auto* panel = engine::GameObject::Create("Panel", uiRoot->transform());
    auto* button = engine::GameObject::Create("Button", panel->transform());
    auto* label = engine::GameObject::Create("Label", button->transform());
    auto* side = engine::GameObject::Create("Side", uiRoot->transform());
    // The path leaves out the topmost object, so the root itself has an empty path.
    EXPECT_EQ(Util::GetUIFullPath(button), "Panel/Button");
    EXPECT_EQ(Util::GetUIFullPath(uiRoot), "");
    EXPECT_EQ(Util::Child(panel, "Button/Label"), label);
    EXPECT_EQ(Util::Child(panel, "Nope"), nullptr);
    // Peer looks among the children of the object's parent; the root has no parent, so its lookup
    // below finds nothing.
    EXPECT_EQ(Util::Peer(panel, "Side"), side);
    EXPECT_EQ(Util::Peer(uiRoot, "Panel"), nullptr);

    label->SetLayer(3);
    button->SetLayer(9);
    // The button is on layer 9 already, which ends the call before it reaches the label on layer
    // 3.
    Util::ChangeLayer(button, "Guild");
    EXPECT_EQ(label->layer(), 3); // already there: the children are left alone
    // The panel is on another layer, so the whole subtree is walked. The label changes this time,
    // although the button between them already had the layer.
    Util::ChangeLayer(panel, "Guild");
    EXPECT_EQ(panel->layer(), 9);
    EXPECT_EQ(label->layer(), 9);

    panel->transform()->SetLocalPosition({1, 2, 3});
    panel->transform()->SetLocalScale({2, 2, 2});
    panel->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
    Util::SetIdentityPosition(panel);
    EXPECT_EQ(panel->transform()->localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(panel->transform()->localScale(), engine::Vector3(1, 1, 1));
    // For unit quaternions a dot product near 1 means the same rotation; a tolerance is used
    // because rounding may keep it from being exactly 1.
    EXPECT_GT(engine::Quaternion::Dot(panel->transform()->localRotation(), engine::Quaternion::identity()), 0.9999f);

    log::Capture capture;
    EXPECT_EQ(Util::AddComponent(panel, "LuaFramework", "Nothing"), nullptr);
    EXPECT_EQ(capture.Count(log::Level::Error), 1u);
    log::Capture search;
    // A failed type lookup has no value at all, which differs from a search that ran and found
    // nothing.
    EXPECT_FALSE(Util::GetComponentsInChildren(panel, "Nothing").has_value());
    EXPECT_EQ(search.Count(log::Level::Error), 1u);
    EXPECT_TRUE(search.Contains("错误是 ")) << "a failed search says so";
    // Switched off before the component is added, so that the search below has an inactive object
    // to find besides the label.
    side->SetActive(false);
    auto* added = Util::AddComponent(side, "LuaFramework", "LuaBehaviour");
    ASSERT_NE(added, nullptr);
    Util::AddComponent(label, "LuaFramework", "LuaBehaviour");
    auto found = Util::GetComponentsInChildren(uiRoot, "LuaFramework.LuaBehaviour");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->size(), 2u); // the inactive one too

    Util::ClearChild(panel->transform());
    // The children are counted after a frame has passed, not directly after ClearChild.
    Step();
    EXPECT_EQ(panel->transform()->childCount(), 0);
}

// Loads through the engine's web request, on the shared routine scheduler.
TEST_F(ToolboxTest, LoadTextOverHttpAndFromFiles) {
    LoopbackHttpServer server;
    server.Serve("/plain", {200, "hello"});
    const std::string secret = "deciphered";
    auto ciphered = DataEncrypt::EncryptTool::Encrypt(std::vector<uint8_t>(secret.begin(), secret.end()), "");
    server.Serve("/ciphered", {200, std::string(ciphered.begin(), ciphered.end())});
    server.Serve("/big", {200, std::string(64, 'b')});

    const fs::path inside = fs::path(Util::WritePath()) / "t.txt";
    fs::create_directories(inside.parent_path());
    std::ofstream(inside) << "from a file";

    struct Case {
        std::string path;
        bool encry;
        std::string success;
        std::string failure; // a fragment
    };
    // The elsewhere file is never created, yet its error says "refused": the location is judged
    // before the file is opened.
    const Case cases[] = {
        {server.Url("/plain"), false, "hello", ""},  {server.Url("/ciphered"), true, "deciphered", ""},
        {server.Url("/missing"), false, "", "404"},  {server.Url("/big"), false, "", "larger than 32 bytes"},
        {inside.string(), false, "from a file", ""}, {(folder / "elsewhere.txt").string(), false, "", "refused"},
    };
    // Lowered so that the 64 bytes of /big exceed it without a large transfer.
    Util::maxLoadTextBytes = 32;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        AppConst::SetEncry(c.encry);
        std::string ok, failed;
        // Both callbacks raise the same counter, so exactly 1 means that one of them ran, once,
        // and the other did not.
        int calls = 0;
        Util::LoadText(
            c.path, [&](std::string text) { ok = std::move(text), ++calls; },
            [&](std::string error) { failed = std::move(error), ++calls; });
        // Step advances the engine's frame and Update the routine scheduler; the load needs both.
        // The short sleep gives the server time to answer, and the limit of 500 rounds turns a
        // load that never finishes into a failed check instead of a hang.
        for (int i = 0; i < 500 && calls == 0; ++i) {
            Step();
            CoroutineManager::Instance().Update();
            if (calls == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(ok, c.success);
        if (c.failure.empty()) {
            EXPECT_EQ(failed, "");
        } else {
            EXPECT_NE(failed.find(c.failure), std::string::npos) << failed;
        }
    }
    // The limit is shared by the whole process, so it is set back to 16 MiB for whatever loads
    // text next.
    Util::maxLoadTextBytes = 16u * 1024u * 1024u;
}

} // namespace
} // namespace vor::test
