// The pre-update string table: both file layouts, the column and preference rules, the control
// scheme's suffixed keys, the player-name substitution and the bounds on a language file.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/files/ZtPlayerPrefs.h"
#include "net/NetworkHost.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/EventDelegate.h"
#include "platform/ui/UIRoot.h"
#include "platform/engine/core/GameObject.h"
#include "ui/install/InstallUI.h"
#include "ui/localize/LocalizationSimple.h"
#include "ui/localize/TableReader.h"

namespace vor {
namespace {

using engine::Resources;
using engine::TextAsset;

class LocalizationSimpleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        Resources::Reset();
        Network::NetworkHost::Reset();
        ui::UICamera::SetCurrentScheme(ui::UICamera::ControlScheme::Mouse);
        LocalizationSimple::Reset();
    }
    void TearDown() override { SetUp(); }

    static void Ship(std::string_view language, std::string bytes) {
        Resources::AddAsset(std::string("Languages/") + std::string(language),
                            std::make_unique<TextAsset>(language, std::move(bytes)));
    }
    static std::string Get(std::string_view key) { return LocalizationSimple::Get(key).value_or("<absent>"); }
};

std::vector<std::vector<std::string>> Records(std::string_view bytes) {
    localize::TableReader reader(bytes);
    std::vector<std::vector<std::string>> out;
    std::vector<std::string_view> fields;
    for (std::size_t n; (n = reader.ReadRecord(fields)) > 0;) {
        out.emplace_back(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(n));
    }
    return out;
}

TEST(TableReaderTest, ReadsQuotedFieldsEscapesAndLineEndings) {
    using R = std::vector<std::vector<std::string>>;
    struct Case {
        const char* bytes;
        R records;
    } cases[] = {
        {"KEY,A,B\nk,x,y\n", R{{"KEY", "A", "B"}, {"k", "x", "y"}}},
        {"k,\"a,b\",c", R{{"k", "a,b", "c"}}},
        {"k,\"say \"\"hi\"\"\"", R{{"k", "say \"hi\""}}},
        {"k,\"two\nlines\",z\nnext,1", R{{"k", "two\nlines", "z"}, {"next", "1"}}},
        {"k,\"two\r\nlines\"\r\nn,1\r\n", R{{"k", "two\nlines"}, {"n", "1"}}},
        {"k,line\\nbreak", R{{"k", "line\nbreak"}}},
        {"\n\n\t\x01k,v\n\n", R{{"k", "v"}}},
        {"k,\"never closed,still\nhere", R{{"k", "never closed,still\nhere"}}},
        {"k,,\n", R{{"k", "", ""}}},
        {"k,\"a\\nb\",c", R{{"k", "a\nb", "c"}}},
        {"k,\"x\\n\ny\",z\nnext,1", R{{"k", "x\n\ny", "z"}, {"next", "1"}}},
        {"k,\"q\"tail,z", R{{"k", "qtail", "z"}}},
        {"", R{}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Records(c.bytes), c.records) << c.bytes;
    }
}

TEST(TableReaderTest, KeyValueLayout) {
    LocalizationSimple::Dictionary table;
    ASSERT_TRUE(
        localize::ReadKeyValues("// comment = no\n a = one \nb=x=y\nno separator\nc = l1\\nl2\\r\n=lost\n", 10, table));
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table.at("a"), "one");
    EXPECT_EQ(table.at("b"), "x=y");
    EXPECT_EQ(table.at("c"), "l1\nl2\r");
    EXPECT_FALSE(table.contains("// comment"));
}

TEST_F(LocalizationSimpleTest, ColumnsAndFallbacks) {
    Ship("ZH_Hans", "KEY,ZH_Hans,EN\n"
                    "hello,你好,Hello\n"
                    "secondEmpty,只有中文,\n"
                    "firstOnly,仅此\n"
                    "firstEmpty,,English only\n"
                    "extra,a,b,ignored\n");
    struct Case {
        const char* language; // nullptr: no preference stored
        const char* key;
        const char* expected;
    } cases[] = {
        {nullptr, "hello", "你好"},  {nullptr, "firstEmpty", ""}, // first column current: its empty text, not the key
        {"EN", "hello", "Hello"},    {"EN", "secondEmpty", "只有中文"},
        {"EN", "firstOnly", "仅此"}, {"EN", "extra", "b"},
        {"FR", "hello", "你好"}, // a stored language that names no column: the first column
        {nullptr, "", ""},           {nullptr, "no such key", "no such key"},
    };
    for (const Case& c : cases) {
        SetUp();
        Ship("ZH_Hans", "KEY,ZH_Hans,EN\nhello,你好,Hello\nsecondEmpty,只有中文,\nfirstOnly,仅此\n"
                        "firstEmpty,,English only\nextra,a,b,ignored\n");
        if (c.language) {
            ZtPlayerPrefs::SetString("Language", c.language, false);
        }
        EXPECT_EQ(Get(c.key), c.expected) << (c.language ? c.language : "-") << " " << c.key;
    }
    SetUp();
    Ship("ZH_Hans", "KEY,ZH_Hans,EN\nhello,你好,Hello\n");
    ZtPlayerPrefs::SetString("Language", "FR", false);
    Get("hello");
    EXPECT_EQ(LocalizationSimple::language(), "ZH_Hans");
}

TEST_F(LocalizationSimpleTest, NotATable) {
    struct Case {
        const char* bytes;
        const char* key;
        const char* expected;
    } cases[] = {
        {"KEY\nhello,x\n", "hello", "<absent>"}, // one-field header and no "=": nothing installed
        {"a = one\nb = two\n", "a", "one"},      // the key-value layout under the asked name
        {"ONLY\n k = v\n", "k", "v"},            // one-field header: read as key-value
    };
    for (const Case& c : cases) {
        SetUp();
        Ship("ZH_Hans", c.bytes);
        const std::string got = Get(c.key);
        if (std::string(c.expected) == "<absent>") {
            EXPECT_EQ(got, c.key) << c.bytes; // a language is known (the asked name), the table is empty
        } else {
            EXPECT_EQ(got, c.expected) << c.bytes;
        }
        EXPECT_EQ(LocalizationSimple::knownLanguages(), std::vector<std::string>{"ZH_Hans"});
    }
}

TEST_F(LocalizationSimpleTest, MissingTableReportsOnceAndRetries) {
    log::Capture capture;
    EXPECT_EQ(LocalizationSimple::Get("确定"), std::nullopt);
    EXPECT_EQ(LocalizationSimple::Get("确定"), std::nullopt);
    EXPECT_EQ(capture.Count(log::Level::Error), 1u);
    EXPECT_TRUE(capture.Contains("LocalizationSimple.LoadDictionary : no language table \"Languages/ZH_Hans\""));
    Ship("ZH_Hans", "KEY,ZH_Hans\n确定,好\n");
    EXPECT_EQ(Get("确定"), "好");
}

TEST_F(LocalizationSimpleTest, ControlSchemeSuffixes) {
    struct Case {
        ui::UICamera::ControlScheme scheme;
        const char* expected;
    } cases[] = {
        {ui::UICamera::ControlScheme::Mouse, "plain"},
        {ui::UICamera::ControlScheme::Touch, "touch"},
        {ui::UICamera::ControlScheme::Controller, "pad"},
    };
    for (const Case& c : cases) {
        SetUp();
        Ship("ZH_Hans", "KEY,ZH_Hans\ntap,plain\ntap Mobile,touch\ntap Controller,pad\n");
        ui::UICamera::SetCurrentScheme(c.scheme);
        EXPECT_EQ(Get("tap"), c.expected);
    }
    // The suffixed row's current column is taken even when empty; the replacement wins.
    SetUp();
    Ship("ZH_Hans", "KEY,ZH_Hans\ntap,plain\ntap Mobile,\n");
    ui::UICamera::SetCurrentScheme(ui::UICamera::ControlScheme::Touch);
    EXPECT_EQ(Get("tap"), "");
    LocalizationSimple::ReplaceKey("tap Mobile", "replaced");
    EXPECT_EQ(Get("tap"), "replaced");
    LocalizationSimple::ReplaceKey("tap Mobile", "");
    EXPECT_EQ(Get("tap"), "");
    EXPECT_TRUE(LocalizationSimple::Exists("tap"));
    EXPECT_FALSE(LocalizationSimple::Exists("nope"));
}

TEST_F(LocalizationSimpleTest, PlayerNameBeforeAndAfterTheLuaGame) {
    Ship("ZH_Hans", "KEY,ZH_Hans\nwelcome,欢迎%p，%p!\n");
    int calls = 0;
    std::string name; // empty: the Lua game has not started
    struct NameCaller : Network::ILuaCaller {
        int& calls;
        const std::string& name;
        NameCaller(int& c, const std::string& n) : calls(c), name(n) {}
        void CallMethod(std::string_view, std::string_view, std::span<const lua::Value>) override {}
        lua::Values CallObjectMethod(std::string_view module, std::string_view function,
                                     std::span<const lua::Value>) override {
            ++calls;
            EXPECT_EQ(module, "PlayerData");
            EXPECT_EQ(function, "GetPlayerName");
            return name.empty() ? lua::Values{} : lua::Values{lua::Value(name)};
        }
    } caller(calls, name);
    Network::NetworkHost::SetLuaCaller(&caller);
    engine::Application::SetIsPlaying(true);
    EXPECT_EQ(Get("welcome"), "欢迎%p，%p!");
    name = "Ada";
    EXPECT_EQ(Get("welcome"), "欢迎Ada，Ada!");
    name = "Bea"; // a re-login: the new name, nothing kept from before
    EXPECT_EQ(Get("welcome"), "欢迎Bea，Bea!");
    EXPECT_EQ(Get("plain"), "plain");
    EXPECT_EQ(calls, 3);
    engine::Application::SetIsPlaying(false);
    EXPECT_EQ(Get("welcome"), "欢迎%p，%p!");
    Network::NetworkHost::SetLuaCaller(nullptr);
}

TEST_F(LocalizationSimpleTest, LanguageSelection) {
    Ship("ZH_Hans", "KEY,ZH_Hans,EN\nhello,你好,Hello\n");
    Ship("EN", "KEY,EN\nhello,Other file\n");
    EXPECT_EQ(Get("hello"), "你好");
    LocalizationSimple::Setlanguage("EN");
    EXPECT_EQ(Get("hello"), "Hello");
    // A second load names another file but loads nothing: the first file stays.
    EXPECT_FALSE(LocalizationSimple::LoadDictionary("EN"));
    EXPECT_EQ(Get("hello"), "Hello");
    // Not a column: false, both tables kept, the first column current again at the next lookup.
    LocalizationSimple::Setlanguage("FR");
    EXPECT_FALSE(LocalizationSimple::SelectLanguage("FR"));
    EXPECT_EQ(Get("hello"), "你好");
    EXPECT_EQ(LocalizationSimple::language(), "ZH_Hans");
    EXPECT_EQ(LocalizationSimple::dictionary().size(), 1u);
}

TEST_F(LocalizationSimpleTest, MergedSecondTable) {
    Ship("ZH_Hans", "KEY,ZH_Hans\nhello,你好\nbye,再见\n");
    EXPECT_EQ(Get("hello"), "你好");
    ASSERT_TRUE(LocalizationSimple::LoadCSV("KEY,EN\nhello,Hello\nnew,Fresh\n", true));
    EXPECT_EQ(LocalizationSimple::knownLanguages(), (std::vector<std::string>{"ZH_Hans", "EN"}));
    const auto& table = LocalizationSimple::dictionary();
    EXPECT_EQ(table.at("hello").texts(), (std::vector<std::string>{"你好", "Hello"}));
    EXPECT_EQ(table.at("bye").texts(), (std::vector<std::string>{"再见", "再见"})); // new column seeded from the first
    EXPECT_EQ(table.at("new").texts(), (std::vector<std::string>{"", "Fresh"}));
    LocalizationSimple::Setlanguage("EN");
    EXPECT_EQ(Get("new"), "Fresh");
}

// A header of many languages: every row is as wide as the header whatever it holds, so the
// lookups are those of a row padded with empty texts (a suffixed row has the column even when
// it is empty there).
TEST_F(LocalizationSimpleTest, AHeaderOfManyLanguagesGivesTheSameTexts) {
    std::string file = "KEY,ZH_Hans,EN";
    for (int i = 2; i < 500; ++i) {
        file += ",L" + std::to_string(i);
    }
    file +=
        "\nhello,你好,Hello\nhello Mobile,手机\nfirstOnly,仅此\nlast,a" + std::string(498, ',') + ",z\n"; // z in L499
    struct Case {
        ui::UICamera::ControlScheme scheme;
        const char* language;
        const char* key;
        const char* expected;
    } cases[] = {
        {ui::UICamera::ControlScheme::Mouse, "EN", "hello", "Hello"},
        {ui::UICamera::ControlScheme::Mouse, "L300", "hello", "你好"}, // past the row's texts: the first column
        {ui::UICamera::ControlScheme::Touch, "L300", "hello", ""},     // the Mobile row has that column, empty
        {ui::UICamera::ControlScheme::Touch, "ZH_Hans", "hello", "手机"},
        {ui::UICamera::ControlScheme::Mouse, "L499", "last", "z"},
        {ui::UICamera::ControlScheme::Mouse, "L498", "last", "a"},
        {ui::UICamera::ControlScheme::Mouse, "L499", "firstOnly", "仅此"},
    };
    for (const Case& c : cases) {
        SetUp();
        Ship("ZH_Hans", file);
        ui::UICamera::SetCurrentScheme(c.scheme);
        ZtPlayerPrefs::SetString("Language", c.language, false);
        EXPECT_EQ(Get(c.key), c.expected) << c.language << " " << c.key;
        EXPECT_EQ(LocalizationSimple::knownLanguages().size(), 500u);
        EXPECT_EQ(LocalizationSimple::dictionary().at("last").size(), 500u);
    }
}

// A second table that names hundreds of new languages, then a third that writes one of them:
// every row keeps its texts, new columns start as the row's first text, and the rows read as
// if every column had been written out.
TEST_F(LocalizationSimpleTest, MergingManyNewLanguagesKeepsEveryRowsTexts) {
    Ship("ZH_Hans", "KEY,ZH_Hans,EN\nhello,你好,Hello\nbye,再见\nempty,,only EN\n");
    EXPECT_EQ(Get("hello"), "你好");
    constexpr int kNew = 300;
    std::string header = "KEY,EN";
    for (int i = 0; i < kNew; ++i) {
        header += ",N" + std::to_string(i);
    }
    header += ",N7"; // named twice: the later text wins
    std::string twice = "twice,e";
    for (int i = 0; i < kNew; ++i) {
        twice += i == 7 ? ",early" : ",";
    }
    twice += ",late";
    ASSERT_TRUE(LocalizationSimple::LoadCSV(header + "\nhello,Hi,n0\nfresh,,f0\n" + twice + "\n", true));
    ASSERT_TRUE(LocalizationSimple::LoadCSV("KEY,N150\nbye,mid\n", true));

    const std::size_t width = 2 + kNew;
    ASSERT_EQ(LocalizationSimple::knownLanguages().size(), width);
    const auto row = [&](std::vector<std::string> first, const std::string& seed) {
        first.resize(width, seed);
        return first;
    };
    std::vector<std::string> hello = row({"你好", "Hi", "n0"}, "你好");
    std::vector<std::string> bye = row({"再见", ""}, "再见");
    bye[2 + 150] = "mid";
    std::vector<std::string> twiceRow = row({"", "e"}, "");
    twiceRow[2 + 7] = "late";
    const auto& table = LocalizationSimple::dictionary();
    EXPECT_EQ(table.at("hello").texts(), hello);
    EXPECT_EQ(table.at("bye").texts(), bye);
    EXPECT_EQ(table.at("empty").texts(), row({"", "only EN"}, ""));
    EXPECT_EQ(table.at("fresh").texts(), row({"", "", "f0"}, ""));
    EXPECT_EQ(table.at("twice").texts(), twiceRow);
    for (const char* language : {"N149", "N150", "N151", "N299"}) {
        LocalizationSimple::Setlanguage(language);
        EXPECT_EQ(Get("bye"), std::string(language) == "N150" ? "mid" : "再见") << language;
        EXPECT_EQ(Get("hello"), "你好") << language;
    }
}

TEST_F(LocalizationSimpleTest, KeyValueSetAndFormat) {
    LocalizationSimple::Set("ZH_Hans", std::string_view("time = {0}分{1}秒\nmulti = a\\nb\n"));
    EXPECT_EQ(ZtPlayerPrefs::GetString("Language", false), "ZH_Hans");
    EXPECT_EQ(LocalizationSimple::Format("time", {"3", "07"}), "3分07秒");
    EXPECT_EQ(LocalizationSimple::Format("{0}分{1}秒", {"1", "2"}), "1分2秒");
    EXPECT_EQ(Get("multi"), "a\nb");
    LocalizationSimple::SetEntry("added", "yes");
    EXPECT_EQ(Get("added"), "yes");
}

TEST_F(LocalizationSimpleTest, ChangeNotification) {
    int notes = 0;
    LocalizationSimple::onLocalize = [&] {
        ++notes;
        // A load made from inside the notification merges.
        LocalizationSimple::LoadCSV("KEY,EN\nhello,Hello\n", false);
    };
    Ship("ZH_Hans", "KEY,ZH_Hans\nhello,你好\n");
    EXPECT_EQ(Get("hello"), "你好");
    EXPECT_EQ(notes, 1);
    EXPECT_EQ(LocalizationSimple::knownLanguages().size(), 2u);
}

// Records the toolkit's "OnLocalize" broadcast under an interface root.
class LocalizeListener : public engine::MonoBehaviour, public ui::MessageTarget {
public:
    int heard = 0;
    bool OnMessage(std::string_view method) override {
        heard += method == "OnLocalize";
        return method == "OnLocalize";
    }
};

TEST_F(LocalizationSimpleTest, LoaderRowsAndTheChangeNotification) {
    std::string asked;
    LocalizationSimple::loadFunction = [&](std::string_view name) -> std::optional<std::string> {
        asked.assign(name);
        return std::string("KEY,ZH_Hans\nk,first\n,keyless\nk,second\n");
    };
    EXPECT_EQ(Get("k"), "second") << "a key again replaces the earlier row";
    EXPECT_EQ(asked, "Localization");
    EXPECT_EQ(LocalizationSimple::dictionary().size(), 1u) << "a row without a key is skipped";

    // Loaded once, a later table merges into it.
    ASSERT_TRUE(LocalizationSimple::LoadCSV("KEY,EN\nk,third\n", false));
    EXPECT_EQ(LocalizationSimple::knownLanguages(), (std::vector<std::string>{"ZH_Hans", "EN"}));

    // A single-language table tells the listeners, and the toolkit broadcasts it to the roots.
    engine::GameObject* root = engine::GameObject::Create("UI Root");
    root->AddComponent<ui::UIRoot>();
    auto* listener = engine::GameObject::Create("label", root->transform())->AddComponent<LocalizeListener>();
    int notes = 0;
    LocalizationSimple::onLocalize = [&] { ++notes; };
    LocalizationSimple::Set("EN", std::string_view("hello = Hello\n"));
    EXPECT_EQ(notes, 1);
    EXPECT_EQ(listener->heard, 1);
}

TEST_F(LocalizationSimpleTest, SelectingReplacingAndAnEmptySelection) {
    Ship("ZH_Hans", "KEY,ZH_Hans,EN\nhello,你好,Hello\n");
    EXPECT_EQ(Get("hello"), "你好");
    LocalizationSimple::ReplaceKey("hello", "Hi");
    EXPECT_EQ(Get("hello"), "Hi");
    LocalizationSimple::ClearReplacements();
    EXPECT_EQ(Get("hello"), "你好");

    // Selecting a column empties the single-language table.
    LocalizationSimple::SetEntry("only single", "here");
    EXPECT_EQ(Get("only single"), "here");
    int notes = 0;
    LocalizationSimple::onLocalize = [&] { ++notes; };
    ASSERT_TRUE(LocalizationSimple::SelectLanguage("EN"));
    EXPECT_EQ(notes, 1);
    EXPECT_EQ(Get("only single"), "only single");
    EXPECT_EQ(Get("hello"), "Hello");
    // The current language again changes nothing.
    LocalizationSimple::Setlanguage("EN");
    EXPECT_EQ(notes, 1);

    // An empty selection with no single-language table empties both and forgets the choice.
    ZtPlayerPrefs::SetString("Language", "EN", false);
    LocalizationSimple::Setlanguage("");
    EXPECT_FALSE(ZtPlayerPrefs::HasKey("Language", false));
    EXPECT_TRUE(LocalizationSimple::dictionary().empty());
}

TEST_F(LocalizationSimpleTest, ExistsFindsAPhoneOnlyRow) {
    Ship("ZH_Hans", "KEY,ZH_Hans\ntap Mobile,轻触\n");
    EXPECT_TRUE(LocalizationSimple::Exists("tap"));
    EXPECT_FALSE(LocalizationSimple::Exists("press"));
}

TEST_F(LocalizationSimpleTest, BoundsAndUnsafeNames) {
    struct Case {
        std::size_t maxBytes;
        std::size_t maxRows;
        const char* error;
    } cases[] = {
        {16, 100, "larger than 16 bytes"},
        {1024, 2, "more than 2 rows"},
    };
    for (const Case& c : cases) {
        SetUp();
        LocalizationSimple::SetmaxTableBytes(c.maxBytes);
        LocalizationSimple::SetmaxTableRows(c.maxRows);
        log::Capture capture;
        EXPECT_FALSE(LocalizationSimple::LoadCSV("KEY,ZH_Hans\na,1\nb,2\nc,3\n"));
        EXPECT_EQ(capture.Count(log::Level::Error), 1u);
        EXPECT_TRUE(capture.Contains(c.error)) << c.error;
        EXPECT_TRUE(LocalizationSimple::dictionary().empty());
    }
    LocalizationSimple::SetmaxTableBytes(LocalizationSimple::kDefaultMaxTableBytes);
    LocalizationSimple::SetmaxTableRows(LocalizationSimple::kDefaultMaxTableRows);

    // A stored language that is not a plain name cannot steer anything.
    SetUp();
    Ship("ZH_Hans", "KEY,ZH_Hans,EN\nhello,你好,Hello\n");
    ZtPlayerPrefs::SetString("Language", "../EN", false);
    log::Capture capture;
    EXPECT_EQ(Get("hello"), "你好");
    EXPECT_EQ(capture.Count(log::Level::Error), 1u);
    EXPECT_TRUE(capture.Contains("not a plain name"));
}

TEST_F(LocalizationSimpleTest, SampleTableShipsThePreUpdateKeys) {
    InstallUI(); // registers the packaged "Languages/ZH_Hans"
    log::Capture capture;
    EXPECT_EQ(Get("跳过"), "跳过");
    EXPECT_EQ(LocalizationSimple::language(), "ZH_Hans");
    EXPECT_TRUE(LocalizationSimple::Exists("正在检测版本"));
    EXPECT_TRUE(LocalizationSimple::Exists("{0}分{1}秒"));
    EXPECT_EQ(LocalizationSimple::Format("{0}分{1}秒", {"5", "30"}), "5分30秒");
    EXPECT_EQ(capture.Count(log::Level::Error), 0u);
}

// The toolkit's localization takes its tables from the same packaged files: the column of the
// language asked for. A language without a file, or whose file has no column of that name, has
// no table and says so; the table in force stays.
TEST_F(LocalizationSimpleTest, ToolkitTablesAreTheLanguagesColumnsOfTheFiles) {
    ui::Localization::Reset();
    InstallUI(); // also registers the packaged "Languages/ZH_Hans"
    Ship("Two", "KEY,Other,Two\n确定,OK-o,OK-2\n取消,Cancel-o\n");
    Ship("Flat", "确定=OK\n");
    struct Case {
        const char* language;
        bool loads;
        const char* ok;     // the text of "确定" afterwards
        const char* cancel; // the text of "取消" afterwards
    };
    const Case cases[] = {
        {"Missing", false, "确定", "取消"}, {"Flat", false, "确定", "取消"}, // not the table layout: no column
        {"Two", true, "OK-2", ""},    // a row without that column's text gives the empty text
        {"Other", false, "OK-2", ""}, // a column of another file's name is not looked for
        {"ZH_Hans", true, "确定", "取消"},
    };
    for (const Case& c : cases) {
        log::Capture capture;
        EXPECT_EQ(ui::Localization::LoadDictionary(c.language), c.loads) << c.language;
        EXPECT_EQ(capture.Contains("Localization.LoadDictionary : no table for language"), !c.loads) << c.language;
        EXPECT_EQ(ui::Localization::Get("确定"), c.ok) << c.language;
        EXPECT_EQ(ui::Localization::Get("取消"), c.cancel) << c.language;
    }
    // A file beyond the bounds of a language table is not used, and says why.
    LocalizationSimple::SetmaxTableRows(1);
    Ship("Long", "KEY,Long\na,1\nb,2\n");
    log::Capture capture;
    EXPECT_FALSE(ui::Localization::LoadDictionary("Long"));
    EXPECT_TRUE(capture.Contains("InstallUI : the language table of \"Long\" is beyond its bounds"));
    EXPECT_EQ(ui::Localization::Get("确定"), "确定");
    LocalizationSimple::SetmaxTableRows(LocalizationSimple::kDefaultMaxTableRows);
    ui::Localization::Reset();
}

} // namespace
} // namespace vor

namespace vor {
namespace {

// A key probed in two pieces must land where the joined key is stored.
TEST(TableHashTest, SplitKeyHashesAsTheJoinedText) {
    const detail::TableHash hash;
    for (std::string key : {"", "a", "seven77", "exactly8", "a longer key of many words", "中文键"}) {
        for (std::string_view suffix : {" Mobile", " Controller", ""}) {
            EXPECT_EQ(hash(detail::SplitKey{key, suffix}), hash(key + std::string(suffix))) << key << suffix;
            for (std::size_t cut = 0; cut <= key.size(); ++cut) {
                const std::string joined = key + std::string(suffix);
                EXPECT_EQ(hash(detail::SplitKey{std::string_view(joined).substr(0, cut),
                                                std::string_view(joined).substr(cut)}),
                          hash(joined));
            }
        }
    }
}

} // namespace
} // namespace vor

namespace vor {
namespace {

// Arbitrary bytes (cut tables, stray quotes, control bytes, invalid UTF-8) load or are refused
// without reading past the data; run under the address sanitizer.
TEST(TableReaderTest, ArbitraryBytes) {
    const std::string seed = "KEY,ZH_Hans,EN\nk,\"a,\"\"b\"\"\nc\",d\\n\r\nx,y\n\"open";
    std::uint32_t state = 12345;
    const auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (int round = 0; round < 2000; ++round) {
        std::string bytes = seed.substr(0, next() % (seed.size() + 1));
        for (int k = next() % 6; k > 0; --k) {
            const char alphabet[] = {',', '"', '\n', '\r', '\\', 'n', '=', '\0', '\x01', '\xE4', '\xFF', 'a'};
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(next() % (bytes.size() + 1)),
                         alphabet[next() % sizeof alphabet]);
        }
        engine::Engine::Reset();
        LocalizationSimple::Reset();
        LocalizationSimple::LoadCSV(bytes);
        LocalizationSimple::Set("ZH_Hans", std::string_view(bytes));
        for (const auto& [key, row] : LocalizationSimple::dictionary()) {
            for (std::size_t i = 0; i < row.size(); ++i) {
                EXPECT_LE(row[i].size(), bytes.size());
            }
        }
        (void)LocalizationSimple::Get("k");
    }
    LocalizationSimple::Reset();
}

} // namespace
} // namespace vor

namespace vor {
namespace {

// Rows of more columns than fit inline, slices of a shared file and owned texts, copied and
// changed.
TEST(TextRowTest, SlicesOwnedTextsCopiesAndGrowth) {
    auto file = std::make_shared<const std::string>("a,bb,ccc,dddd,eeeee");
    const std::string_view f(*file);
    const std::string outside = "owned";
    std::vector<std::string_view> texts = {f.substr(0, 1), f.substr(2, 2), outside, f.substr(9, 4), {}};
    TextRow row(file, texts, 6);
    EXPECT_EQ(row.texts(), (std::vector<std::string>{"a", "bb", "owned", "dddd", "", ""}));
    TextRow copy = row;
    copy.Set(4, copy[3]); // from itself
    copy.Set(7, "late");
    EXPECT_EQ(copy.texts(), (std::vector<std::string>{"a", "bb", "owned", "dddd", "dddd", "", "", "late"}));
    EXPECT_EQ(row.size(), 6u); // the original is untouched
    row.resize(2);
    EXPECT_EQ(row.texts(), (std::vector<std::string>{"a", "bb"}));
    EXPECT_EQ(row[5], "");
    EXPECT_EQ(TextRow({"x", "y"}).texts(), (std::vector<std::string>{"x", "y"}));
    LocalizationSimple::Table table;
    table.emplace("k", copy);
    LocalizationSimple::Setdictionary(table);
    EXPECT_EQ(LocalizationSimple::dictionary().at("k")[7], "late");
    LocalizationSimple::Reset();
}

// Rows that store only some of their columns read, after any sequence of writes, widenings and
// cuts, exactly as a plain list of every column's text would.
TEST(TextRowTest, ReadsAsEveryColumnWrittenOut) {
    std::uint32_t state = 7;
    const auto next = [&](std::uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    const std::vector<std::string> words = {"", "a", "bb", "ccc", "long text"};
    auto file = std::make_shared<const std::string>("x,yy,zzz");
    const std::string_view f(*file);
    for (int round = 0; round < 300; ++round) {
        const std::vector<std::string_view> texts = {f.substr(0, 1), {}, f.substr(5, 3)};
        const std::size_t width = next(6);
        const std::size_t given = next(4);
        TextRow row(file, std::span(texts).first(given), width);
        std::vector<std::string> model(width);
        for (std::size_t i = 0; i < width && i < given; ++i) {
            model[i] = texts[i];
        }
        ASSERT_EQ(row.texts(), model);
        for (int op = 0; op < 12; ++op) {
            switch (next(4)) {
            case 0: { // one text
                const std::size_t at = next(static_cast<std::uint32_t>(model.size() + 4));
                const std::string& text = words[next(5)];
                row.Set(at, text);
                model.resize(std::max(model.size(), at + 1));
                model[at] = text;
                break;
            }
            case 1: { // several, in column order, some columns twice
                std::vector<TextRow::Write> writes;
                for (std::size_t at = next(3); at < model.size() + 6; at += next(4)) {
                    writes.emplace_back(at, words[next(5)]);
                }
                row.Set(writes);
                for (const auto& [at, text] : writes) {
                    model.resize(std::max(model.size(), at + 1));
                    model[at] = text;
                }
                break;
            }
            case 2: { // new languages
                const std::size_t to = model.size() + next(40);
                row.Widen(to);
                model.resize(to, model.empty() ? std::string() : model.front());
                break;
            }
            default: { // cut or padded
                const std::size_t to = next(static_cast<std::uint32_t>(model.size() + 5));
                row.resize(to);
                model.resize(to);
                break;
            }
            }
            ASSERT_EQ(row.size(), model.size()) << round << " " << op;
            ASSERT_EQ(row.texts(), model) << round << " " << op;
            ASSERT_EQ(TextRow(row).texts(), model);
            ASSERT_EQ(row[model.size()], "");
        }
    }
}

} // namespace
} // namespace vor
