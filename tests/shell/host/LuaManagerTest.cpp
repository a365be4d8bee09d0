/*
 * Drives the Lua host from C++ through LuaHostTest: a test starts a game with its own script text,
 * or writes script files first, then calls in through host or L() and reads Lua globals back to
 * learn what ran. Scripts record their effects in globals such as calls, order and steps, because
 * the return values alone don't show whether a body was executed. Reported errors are observed
 * with log::Capture, and where a capture is constructed decides which reports a test counts.
 * Frames pass only when a test calls Step, so anything a script does on a later frame stays
 * pending until then.
 */
#include "tests/shell/LuaHostFixture.h"

#include <vector>

#include "core/crypto/EncryptTool.h"
#include "platform/hook/Hook.h"
#include "platform/lua/LuaLooper.h"
#include "shell/host/HotFixManager.h"

namespace vor::test {
namespace {

using LuaManagerTest = LuaHostTest;

TEST_F(LuaManagerTest, MissingFunctionsAreNeitherCalledNorReported) {
    StartGame();
    ASSERT_TRUE(L().DoString("calls = 0; Shop = {} function Shop.Open() calls = calls + 1 end").ok);
    log::Capture capture;
    // Four ways for a dotted name to miss: an absent member of a real table, an absent table, a
    // path that goes on past a function, and an absent global.
    for (const char* name : {"Shop.Close", "Nowhere.Open", "Shop.Open.Deeper", "Absent"}) {
        EXPECT_FALSE(host->CallVoidFunction(name)) << name;
        EXPECT_FALSE(host->CallFunction(name).ok) << name;
    }
    EXPECT_EQ(capture.Count(log::Level::Error), 0u);
    // Still 0 also shows that "Shop.Open.Deeper" did not fall back to calling Shop.Open on the
    // way.
    EXPECT_EQ(L().Get("calls").AsInteger(), 0);
    EXPECT_TRUE(host->CallVoidFunction("Shop.Open"));
    EXPECT_EQ(L().Get("calls").AsInteger(), 1);
}

TEST_F(LuaManagerTest, ARaisingFunctionCountsAsCalledAndReportsOnce) {
    StartGame("function Main() end function Boom() error('kaput') end");
    log::Capture capture;
    // The bool says that the function was found and called, not that it succeeded; CallFunction is
    // the form that tells the two apart through ok.
    EXPECT_TRUE(host->CallVoidFunction("Boom"));
    const auto results = host->CallFunction("Boom");
    EXPECT_FALSE(results.ok);
    // Two calls were made, so a total of 2 means each logged its failure exactly once.
    ASSERT_EQ(capture.Count(log::Level::Error), 2u);
    EXPECT_TRUE(capture.Contains("kaput"));
    EXPECT_TRUE(capture.Contains("stack traceback"));
    // A text chunk is named "LuaState" in its error report.
    log::Capture chunk;
    EXPECT_FALSE(host->DoString("error('bad chunk')").ok);
    EXPECT_TRUE(chunk.Contains("LuaState")) << "the chunk's name";
}

// Every script, the entry file included, is deciphered when data files are enciphered.
TEST_F(LuaManagerTest, ScriptsAreDecipheredOnlyWhenDataIsEnciphered) {
    for (bool encry : {false, true}) {
        SCOPED_TRACE(encry);
        // Each pass needs a new state: require caches modules, so the second pass would otherwise
        // get Shop from memory and never read the enciphered file.
        host->ClearManager();
        host->InitManager();
        AppConst::SetEncry(encry);
        const std::string main = "require('Logic/Shop') function Main() entered = Shop.name end";
        const std::string shop = "Shop = { name = 'Shop' }";
        const auto mainPath = Script("Main.lua", main);
        const auto shopPath = Script("Logic/Shop.lua", shop);
        if (encry) {
            for (auto [path, text] : {std::pair{mainPath, main}, std::pair{shopPath, shop}}) {
                auto bytes =
                    DataEncrypt::EncryptTool::Encrypt(std::vector<uint8_t>(text.begin(), text.end()), path.string());
                // If the cipher left the text as it was, the enciphered pass would succeed without
                // any deciphering.
                ASSERT_NE(std::string(bytes.begin(), bytes.end()), text);
                // Binary mode keeps the stream from translating cipher bytes that happen to look
                // like line ends.
                std::ofstream(path, std::ios::binary)
                    .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            }
        }
        host->InitStart();
        // Main reads Shop.name, so this value needs both files to have been read correctly.
        EXPECT_EQ(L().Get("entered").AsString(), "Shop");
    }
}

// The folders are searched under the writable folder, even outside update mode, in order.
TEST_F(LuaManagerTest, ScriptsComeFromTheWritableFoldersInOrder) {
    AppConst::SetUpdateMode(false);
    Script("Twice.lua", "return 'lua'");
    // Twice exists in two folders, and the answer 'lua' below proves that lua is searched before
    // lua/protobuf. Proto and Pb each exist in one folder only, which shows that the later folders
    // are reached at all.
    Script("Twice.lua", "return 'protobuf'", "lua/protobuf");
    Script("Proto.lua", "return 'protobuf'", "lua/protobuf");
    Script("Pb.lua", "return 'pblua'", "lua/3rd/pblua");
    StartGame();
    for (auto [module, from] : {std::pair{"Twice", "lua"}, {"Proto", "protobuf"}, {"Pb", "pblua"}}) {
        EXPECT_EQ(host->Require(module)[0].AsString(), from) << module;
    }
}

TEST_F(LuaManagerTest, TheLoaderReadsNothingOutsideTheScriptFolders) {
    const auto outside = folder / "elsewhere.lua";
    std::ofstream(outside) << "escaped = true";
    std::filesystem::create_directories(std::filesystem::path(Util::WritePath()) / "lua");
    // The link itself lies inside the script folder and only its target lies outside, so a check
    // on the spelling of the path would let it through.
    std::filesystem::create_symlink(outside, std::filesystem::path(Util::WritePath()) / "lua" / "Link.lua");
    StartGame();
    log::Capture capture;
    EXPECT_FALSE(host->DoFile(outside.string()).ok);
    EXPECT_FALSE(host->Require("Link").ok);
    // The file's only effect is this global, so nil means that neither attempt executed it.
    EXPECT_TRUE(L().Get("escaped").IsNil());
    EXPECT_TRUE(capture.Contains("outside the script folders"));
}

TEST_F(LuaManagerTest, StartRunsMainAndThenAnUpdateEveryFrame) {
    StartGame("order = {} function Main() order[#order + 1] = 'Main' end "
              "function Update() order[#order + 1] = 'Update' end");
    // Starting runs Main alone; the first Update waits for the first frame.
    EXPECT_EQ(L().DoString("return #order")[0].AsInteger(), 1);
    ASSERT_NE(host->loop(), nullptr);
    Step(3);
    EXPECT_EQ(L().DoString("return table.concat(order, ',')")[0].AsString(), "Main,Update,Update,Update");
}

TEST_F(LuaManagerTest, AfterClearingNothingReachesTheState) {
    StartGame("function Main() end function Tick() ticks = (ticks or 0) + 1 end");
    // A full collection on request: an unreferenced table under a weak key goes.
    ASSERT_TRUE(L().DoString("collectgarbage('stop') weak = setmetatable({}, { __mode = 'v' }) weak[1] = {}").ok);
    // The script switched automatic collection off, so only this call can have emptied weak[1].
    host->LuaGC();
    EXPECT_TRUE(L().DoString("return weak[1] == nil")[0].AsBool()) << "collected";
    // Made before the clearing on purpose, to see what a C++ reference does once its state is
    // gone.
    lua::Table kept = L().NewTable();
    host->ClearManager();
    EXPECT_EQ(host->lua(), nullptr);
    log::Capture capture;
    host->LuaGC();
    EXPECT_FALSE(host->CallVoidFunction("Tick"));
    EXPECT_FALSE(host->CallFunction("Tick").ok);
    EXPECT_FALSE(host->DoString("return 1").ok);
    EXPECT_FALSE(kept.Valid()); // references of the old state read empty
    Step(2);                    // the loop component is gone with the state
    // One error for the whole sequence: LuaGC, both call forms and the two frames stay silent
    // without a state, and only DoString reports.
    ASSERT_EQ(capture.Count(log::Level::Error), 1u);
    EXPECT_TRUE(capture.Contains("LuaManager.DoString : m_lua is null"));
}

TEST_F(LuaManagerTest, NativeLibrariesNeedNoFiles) {
    StartGame();
    // Nothing is loaded before a script asks for it, so the require below is what opens the
    // library.
    EXPECT_TRUE(L().DoString("return package.loaded['socket.core']")[0].IsNil());
    const auto r = L().DoString(R"(
        local cjson, safe = require 'cjson', require 'cjson.safe'
        local lpeg, bit = require 'lpeg', require 'bit'
        local socket = require 'socket.core'
        return cjson.encode({1, 2}), safe.decode('{bad'), lpeg.match(lpeg.R('09')^1, '42x'),
               bit.band(12, 10), type(socket.gettime), (require 'pb').type('S2CLogin'))");
    ASSERT_TRUE(r.ok);
    // In a Lua return list every call but the last is cut to one value, so the extra error text of
    // safe.decode does not shift the indexes that follow.
    EXPECT_EQ(r[0].AsString(), "[1,2]");
    EXPECT_TRUE(r[1].IsNil()); // the safe variant answers nil instead of raising
    // lpeg.match answers the position after the match: "42" fills positions 1 and 2, hence 3.
    EXPECT_EQ(r[2].AsInteger(), 3);
    // 12 is 1100 and 10 is 1010 in binary; the shared bit is 1000, which is 8.
    EXPECT_EQ(r[3].AsInteger(), 8);
    EXPECT_EQ(r[4].AsString(), "function");
    EXPECT_EQ(r[5].AsString(), "S2CLogin");
    log::Capture capture;
    EXPECT_FALSE(L().Require("sproto.core").ok); // no library: the missing-module line
    EXPECT_TRUE(capture.Contains("sproto.core"));
}

TEST_F(LuaManagerTest, DestructionCollectsDisposesAndStopsTheHotFixLoop) {
    int stops = 0;
    // The counter is declared before the hook, so it outlives the lambda that refers to it.
    hook::Scoped<&HotFixManager::OnDestroy> watch([&stops](HotFixManager*) { ++stops; });
    StartGame();
    lua::Table kept = L().NewTable();
    engine::Object::DestroyImmediate(host);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(kept.Valid());
    Step();
    EXPECT_EQ(engine::GameObject::Find("GameManager")->GetComponent<lua::LuaLooper>(), nullptr);
}

// Script routines resume on later frames: a step in the next one, a wait after its time.
TEST_F(LuaManagerTest, ScriptRoutinesResumeOnLaterFrames) {
    StartGame(R"(
        steps = {}
        function Main()
            coroutine.start(function(tag)
                steps[#steps + 1] = tag
                coroutine.step()
                steps[#steps + 1] = 'stepped'
                coroutine.wait(0.1)
                steps[#steps + 1] = 'waited'
            end, 'started')
            doomed = coroutine.start(function() coroutine.step() steps[#steps + 1] = 'never' end)
            coroutine.start(function() coroutine.step() error('routine broke') end)
            coroutine.stop(doomed)
        end)");
    auto steps = [this] { return std::string(L().DoString("return table.concat(steps, ',')")[0].AsString()); };
    // A routine runs at once up to its first pause, so its first entry is there before any frame
    // has passed.
    EXPECT_EQ(steps(), "started");
    log::Capture capture;
    // This frame resumes both the first routine and the raising one. The stopped routine would
    // have added 'never' here.
    Step();
    EXPECT_EQ(steps(), "started,stepped");
    EXPECT_TRUE(capture.Contains("routine broke"));
    // The 0.1 s wait began in the frame above. It is still running after two more frames and over
    // after four, so these counts depend on the frame length that Step uses.
    Step(2);
    EXPECT_EQ(steps(), "started,stepped");
    Step(2);
    EXPECT_EQ(steps(), "started,stepped,waited");
    // The broken routine is reported once and not resumed again, and its error did not keep the
    // first routine from finishing.
    EXPECT_EQ(capture.Count(log::Level::Error), 1u);
}

} // namespace
} // namespace vor::test
