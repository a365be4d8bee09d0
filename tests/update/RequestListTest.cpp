// The resource list: the request text, the answer's members, the shared retry count and the
// sorting of archives into download and unpack lists.
#include "login/sdk/ZtSDK.h"
#include "peers/PatchServer.h"
#include "platform/hook/Hook.h"
#include "tests/support/AllocationCounter.h"
#include "tests/update/UpdateFixture.h"
#include "update/GUDownList.h"
#include "update/GURequestListState.h"
#include "update/GUTool.h"
#include "update/GUUnZipList.h"

namespace vor::test {
namespace {
namespace fs = std::filesystem;

// Runs the state that asks a local server for the resource list and sorts the answer into jobs.
// Most tests serve an answer at /list/resList.do, let Run step the state to its end and then read
// the outcome from GUManager, or the tip from the panel on failure. GUManager is one shared
// instance whose lists and names outlast a run, so tests with several rows reset what they check.
// The bounds on an answer are tested without the network, by calling ParseAnswer directly.
class RequestListTest : public UpdateTest {
protected:
    void SetUp() override {
        UpdateTest::SetUp();
        // The 6 comes back as gameVersion=6 in the request text.
        Setup(true, 6, 0);
        GUManager& m = GUManager::Instance();
        // Ends with a slash, while cdn_url on the next line has none; a later test sets cdn_url
        // with one and still expects a single slash in the joined address.
        m.res_url = server.Base() + "list/";
        m.cdn_url = server.Base() + "cdn";
        m.resVersion = 3;
    }
    // Runs the state until it finishes or the panel shows its tip; true when it finished. The
    // panel is a quiet one: a ticking panel starts the controller's own update, whose fresh-install
    // step would clear the cache folder and the record under this state as the frames go by.
    bool Run(GURequestListState& state) {
        DropPanel();
        GameUpdatePanel* panel = QuietPanel();
        GUManager::Instance().Init(&GameUpdateCtrl::Default()); // attaches the controller
        // Set again after Init, so that the request says version=3 whatever Init has done to it.
        GUManager::Instance().resVersion = 3;
        state.Enter();
        bool finished = false;
        // Each check steps the state once. Stopping at the tip as well keeps a failing run from
        // waiting for a finish that will not come; the expectation fails only when neither end is
        // reached.
        EXPECT_TRUE(FramesUntil([&] {
            finished = state.Excute();
            return finished || panel->view().tip;
        }));
        return finished;
    }
    // Builds a valid answer around the given parts. datas is the inside of the array, and extra
    // has to begin with its own comma because it follows updateType directly. The version and
    // updateType are strings and the size is a number, so both forms are read in each use.
    static std::string Answer(const std::string& datas, const std::string& extra = "") {
        return R"({"result":0,"version":"12","size":100,"clientPakeageUrl":"http://x/app","updateType":"2")" + extra +
               R"(,"datas":[)" + datas + "]}";
    }
    PatchServer server;
};

TEST_F(RequestListTest, TheRequestTextIsExact) {
    server.Serve("/list/resList.do", {200, Answer("")});
    GURequestListState state;
    EXPECT_TRUE(Run(state));
    const auto requests = server.Requests();
    // A good answer is asked for once, with no repeat.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/list/resList.do?lang=LANG_ZH_HANS&version=3&phone=Android&channel=0&gameVersion=6");
    const GUManager& m = GUManager::Instance();
    // Read from the string "12"; the updateType "2" becomes option in the same way.
    EXPECT_EQ(m.version, 12);
    EXPECT_EQ(m.size, 100);
    EXPECT_EQ(m.client_pakeage_url, "http://x/app");
    EXPECT_EQ(m.update_type, GUManager::eClientUpdateType::option);
    // The answer names no notice archive, so the name held before stays.
    EXPECT_EQ(m.notice_file_name, "notice.zip");
    EXPECT_TRUE(m.downOneList.empty());
    EXPECT_EQ(Panel()->view().versionText, "BuildVer:0\nAppVer:0\nResVer:3\nTResVer:12") << "TResVer once read";
}

TEST_F(RequestListTest, TheBarShowsCheckingTheVersionWhileAskedAndOnceSorted) {
    PatchServer::Answer hanging{200, "{}"};
    // The server holds its answer back, which keeps the state in its asking phase long enough to
    // look at the bar.
    hanging.hang = true;
    server.Serve("/list/resList.do", hanging);
    {
        // Done by hand instead of through Run, which returns only at an end that a hanging server
        // does not bring.
        DropPanel();
        GameUpdatePanel* panel = QuietPanel();
        GUManager::Instance().Init(&GameUpdateCtrl::Default());
        GURequestListState asking;
        asking.Enter();
        EXPECT_FALSE(asking.Excute());
        for (int i = 0; i < 3; ++i) {
            Frame();
            EXPECT_FALSE(asking.Excute());
        }
        EXPECT_TRUE(panel->view().progress);
        EXPECT_EQ(panel->view().progressTitle, "正在检测版本");
        EXPECT_FLOAT_EQ(panel->view().progressValue, 0.1f);
    }
    // Replaces the hanging answer on the same path; a new state then runs through to the sorted
    // list.
    server.Serve("/list/resList.do", {200, Answer("")});
    GURequestListState state;
    ASSERT_TRUE(Run(state));
    EXPECT_TRUE(Panel()->view().progress);
    EXPECT_FLOAT_EQ(Panel()->view().progressValue, 0.9f);
}

TEST_F(RequestListTest, ANewListReplacesThePreviousRunsAndReportsItsEnd) {
    GUManager& m = GUManager::Instance();
    auto oldDown = std::make_shared<GUDownOneFile>("http://old/o.zip", "o.zip", 1, "");
    auto oldUnzip = std::make_shared<GUUnOneZip>("o.zip", "out", 1);
    // All four lists start with an old job. The new answer has one archive that needs both
    // download and unpacking, so the other two lists must end empty, not just changed.
    m.downOneList = {oldDown};
    m.noDownList = {oldDown};
    m.unOneZipList = {oldUnzip};
    m.noUnZipList = {oldUnzip};
    std::vector<std::string> nodes;
    // Records each report as tag/sub-tag with its result, which lets one comparison check the
    // reports' number, order and success.
    hook::Scoped<&ZtSDK::SetEvent> telemetry(
        [&](ZtSDK::eSDKNodeTag tag, int subTag, bool ok, const std::string&, bool, bool, int) {
            nodes.push_back(std::to_string(static_cast<int>(tag)) + "/" + std::to_string(subTag) +
                            (ok ? " ok" : " failed"));
        });
    m.cdn_url = server.Base() + "cdn/";
    server.Serve("/list/resList.do", {200, Answer(R"({"name":"n.zip","type":0,"md5Code":null,"len":3})")});
    GURequestListState state;
    ASSERT_TRUE(Run(state));
    ASSERT_EQ(m.downOneList.size(), 1u);
    EXPECT_EQ(m.downOneList[0]->GetFileName(), "n.zip");
    EXPECT_EQ(m.downOneList[0]->urlPath, server.Base() + "cdn/n.zip") << "one slash between";
    EXPECT_EQ(m.downOneList[0]->GetSize(), 3);
    EXPECT_EQ(m.downOneList[0]->md5, "") << "a null MD5 is no check";
    EXPECT_TRUE(m.noDownList.empty());
    ASSERT_EQ(m.unOneZipList.size(), 1u);
    EXPECT_EQ(m.unOneZipList[0]->fileName, "n.zip");
    EXPECT_EQ(m.unOneZipList[0]->size, 3);
    EXPECT_EQ(m.unOneZipList[0]->outPath, m.ExternalFilePath()) << "unpacked into \"http_res\"";
    EXPECT_TRUE(m.noUnZipList.empty());
    const std::string check = std::to_string(static_cast<int>(ZtSDK::eSDKNodeTag::CheckUpdate));
    // Sub-tag 2 comes first and 0 last. Sub-tag 2 is also the one that the failure test sees
    // reported as failed.
    EXPECT_EQ(nodes, (std::vector<std::string>{check + "/2 ok", check + "/0 ok"}));
}

TEST_F(RequestListTest, NoAnswerWithinFifteenSecondsIsAFailedAttempt) {
    PatchServer::Answer hanging{200, "{}"};
    hanging.hang = true;
    server.Serve("/list/resList.do", hanging);
    DropPanel();
    GameUpdatePanel* panel = QuietPanel();
    GUManager::Instance().Init(&GameUpdateCtrl::Default());
    GURequestListState state;
    state.Enter();
    // Excute is called just this once. The time-outs and the new attempts that follow have to run
    // on the frames alone.
    state.Excute();
    // Three attempts of 15 s each, then the tip.
    for (int i = 0; i < 40; ++i) {
        Frame(1.0f);
    }
    // Three attempts of 15 s end at 45 s, so the checks at 40 s and 50 s stand on either side. The
    // seconds are frame steps, not real waiting.
    EXPECT_FALSE(panel->view().tip) << "40 s: the third attempt still waits";
    for (int i = 0; i < 10; ++i) {
        Frame(1.0f);
    }
    EXPECT_TRUE(panel->view().tip) << "50 s: three attempts have timed out";
    EXPECT_EQ(panel->view().tipText, "执行资源文件匹配失败");
}

TEST_F(RequestListTest, EachKindOfFailureIsReportedWithItsText) {
    const std::string url =
        server.Base() + "list/resList.do?lang=LANG_ZH_HANS&version=3&phone=Android&channel=0&gameVersion=6";
    struct Case {
        const char* name;
        PatchServer::Answer answer;
        // Used when whole is empty, since the cause after the prefix differs; otherwise the full
        // message is compared.
        std::string prefix; // of the failure node's message
        std::string whole;  // the whole message, when it is fixed
        int code;
    };
    const Case cases[] = {
        {"result below 0", {200, R"({"result":-7})"}, "", "error:check version result -7 url " + url, -7},
        {"an answer that does not parse", {200, "{"}, "json analysis error:", "", 0},
        {"a transport error", {500, "down"}, "error:", "", 0},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, int>> failures;
        hook::Scoped<&ZtSDK::SetEvent> telemetry(
            [&](ZtSDK::eSDKNodeTag, int subTag, bool ok, const std::string& msg, bool, bool, int code) {
                // Keeps only failures with sub-tag 2 and lets the other reports pass.
                if (subTag == 2 && !ok) {
                    failures.emplace_back(msg, code);
                }
            });
        server.Serve("/list/resList.do", c.answer);
        GURequestListState state;
        EXPECT_FALSE(Run(state)) << c.name;
        // One report for the whole run, although the request is repeated after each failure.
        ASSERT_EQ(failures.size(), 1u) << c.name;
        const auto& [msg, code] = failures[0];
        if (!c.whole.empty()) {
            EXPECT_EQ(msg, c.whole) << c.name;
        } else {
            // A search from the end limited to position 0 finds the prefix only at the very start
            // of the message.
            EXPECT_EQ(msg.rfind(c.prefix, 0), 0u) << c.name << ": " << msg;
            EXPECT_GT(msg.size(), c.prefix.size()) << c.name << ": the cause follows";
        }
        EXPECT_EQ(code, c.code) << c.name;
    }
}

TEST_F(RequestListTest, TheNoticeArchiveIsNamedByTheListOrKeepsItsName) {
    struct Case {
        const char* name;
        std::string extra;
        const char* expected;
    };
    const Case cases[] = {
        {"named", R"(,"noticeFileUrl":"n/notice2.zip")", "n/notice2.zip"},
        {"absent", "", "earlier.zip"},
    };
    for (const Case& c : cases) {
        // Set again for each row because GUManager keeps the name from the row before. Without the
        // member in the answer this value has to survive the run.
        GUManager::Instance().notice_file_name = "earlier.zip";
        server.Serve("/list/resList.do", {200, Answer("", c.extra)});
        GURequestListState state;
        ASSERT_TRUE(Run(state)) << c.name;
        EXPECT_EQ(GUManager::Instance().notice_file_name, c.expected) << c.name;
    }
}

TEST_F(RequestListTest, AnswerMembers) {
    struct Case {
        const char* name;
        std::string text;
        bool parses;
        // The defaults serve the rows that are refused, where neither field is looked at, and the
        // updateType "x", which has to leave the type at None while the rest of the answer is
        // accepted.
        GUManager::eClientUpdateType type = GUManager::eClientUpdateType::None;
        std::string md5 = "";
    };
    // Type and length differ in form, a number and a string, and the upper-case "ABC" has to come
    // out as "abc".
    const std::string entry = R"({"name":"a.zip","type":1,"md5Code":"ABC","len":"5"})";
    const Case cases[] = {
        {"numbers as strings", Answer(entry), true, GUManager::eClientUpdateType::option, "abc"},
        {"md5Code null",
         R"({"result":"0","version":1,"size":"0","clientPakeageUrl":"","updateType":1,"datas":[)"
         R"({"name":"a.zip","type":null,"md5Code":null,"len":5}]})",
         true, GUManager::eClientUpdateType::Force, ""},
        {"updateType not a number",
         R"({"result":0,"version":1,"size":0,"clientPakeageUrl":"","updateType":"x",)"
         R"("datas":[]})",
         true},
        {"missing member", R"({"result":0,"version":1,"clientPakeageUrl":"","updateType":0,"datas":[]})", false},
        {"missing entry member", Answer(R"({"name":"a.zip","md5Code":"","len":5})"), false},
        {"a number that does not parse", Answer(R"({"name":"a.zip","type":0,"md5Code":"","len":"5x"})"), false},
        {"a name leaving its folder", Answer(R"({"name":"../a.zip","type":0,"md5Code":"","len":5})"), false},
        {"a notice name leaving its folder", Answer("", R"(,"noticeFileUrl":"/etc/n.zip")"), false},
        {"not JSON", "<html>", false},
    };
    for (const Case& c : cases) {
        GUManager& m = GUManager::Instance();
        // Cleared for each row, since values left by an earlier answer could otherwise pass for
        // this one's.
        m.update_type = GUManager::eClientUpdateType::None;
        m.downOneList.clear();
        m.unOneZipList.clear();
        GURequestListState state;
        server.Serve("/list/resList.do", {200, c.text});
        EXPECT_EQ(Run(state), c.parses) << c.name;
        if (c.parses) {
            EXPECT_EQ(m.update_type, c.type) << c.name;
            // An accepted answer may hold no archives, as the row with empty datas does; then
            // there is no MD5 to compare.
            if (!m.downOneList.empty()) {
                EXPECT_EQ(m.downOneList[0]->md5, c.md5) << c.name;
            }
        } else {
            EXPECT_EQ(Panel()->view().tipText, "执行资源文件匹配失败") << c.name;
        }
    }
}

TEST_F(RequestListTest, DeepOrHugeAnswersAreRefusedWithinTheirBound) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // 8 << 20 is 8388608 brackets; the closing half brings the text to 16777216 characters.
    const std::size_t half = 8u << 20; // with its closing half, just under the size cap
    std::string wide;
    // Writes 16 * maxListEntries + 65 zeros, and the table's closing 0 adds one more. They are
    // flat, so it is their number and not their depth that gets the answer refused.
    for (std::size_t i = 0; i <= 16 * GURequestListState::maxListEntries + 64; ++i) {
        wide += "0,";
    }
    const Case cases[] = {
        {"eight million open arrays", std::string(half, '[') + std::string(half, ']'), "nested deeper than 32"},
        {"deep objects in an entry", Answer(std::string(100, '[') + std::string(100, ']')), "nested deeper than 32"},
        {"more values than a list needs", Answer("", R"(,"type":[)" + wide + "0]"), "values"},
    };
    for (const Case& c : cases) {
        GUManager& m = GUManager::Instance();
        // A value that no answer here contains, so any write to the version by a refused answer
        // would be seen.
        m.version = 77;
        GURequestListState state;
        // Starts after the text and the state exist, so the peak covers the parsing alone. The
        // bound grows with the size of the text.
        allocations::PeakBytes peak;
        const GURequestListState::Parsed parsed = state.ParseAnswer(c.text);
        EXPECT_LE(peak.Peak(), allocations::ReaderBound(c.text.size())) << c.name;
        // Stops the test when there is no error, as the next line reads it.
        ASSERT_TRUE(parsed.error.has_value()) << c.name;
        EXPECT_NE(parsed.error->find(c.reason), std::string::npos) << c.name << ": " << *parsed.error;
        EXPECT_EQ(m.version, 77) << c.name << ": a refused answer changes nothing";
    }
}

TEST_F(RequestListTest, AttemptsShareOneCount) {
    struct Case {
        const char* name;
        std::vector<PatchServer::Answer> answers;
        std::size_t requests;
    };
    // A result below 0 ends at the fourth request, the other failures at the third. In the mixed
    // row the -2 is failure one and the two broken answers are two and three, so it ends after
    // three requests. With a count for each kind, the broken answers would have reached only two
    // and a further request would follow.
    const Case cases[] = {
        {"result below 0", {{200, R"({"result":-1})"}}, 4},
        {"an answer that does not parse", {{200, "{"}}, 3},
        {"a transport error", {{500, "down"}}, 3},
        {"a mix ends sooner", {{200, R"({"result":-2})"}, {200, "{"}, {200, "{"}}, 3},
    };
    for (const Case& c : cases) {
        server.ServeInTurn("/list/resList.do", c.answers);
        // The server keeps the requests of earlier rows, so a row is judged by the difference.
        const std::size_t before = server.Requests().size();
        GURequestListState state;
        EXPECT_FALSE(Run(state)) << c.name;
        EXPECT_EQ(server.Requests().size() - before, c.requests) << c.name;
        // Giving up also puts the state back to None.
        EXPECT_EQ(state.state(), GURequestListState::State::None) << c.name;
    }
}

TEST_F(RequestListTest, SortsArchivesByWhatIsPresentAndWhatIsUnpacked) {
    const std::string present = "present bytes";
    const std::string md5 =
        GUTool::md5Bytes(std::span(reinterpret_cast<const uint8_t*>(present.data()), present.size()));
    Write(Base() / "zip_cache/d/present.zip", present);
    // The first four bytes of the same content: the file exists under the right name, but its
    // length and MD5 do not fit the entry.
    Write(Base() / "zip_cache/cut.zip", present.substr(0, 4));
    // The folder is named after the answer's version, 12, and the file lists the archives already
    // unpacked. The extra line break leaves an empty line, which must not count as a name.
    Write(Base() / "zip_cache/12/unzip_success_name.txt", "done.zip\n\n");
    auto entry = [](const std::string& name, const std::string& md5Code, std::size_t len) {
        return R"({"name":")" + name + R"(","type":0,"md5Code":")" + md5Code + R"(","len":)" + std::to_string(len) +
               "}";
    };
    server.Serve("/list/resList.do", {200, Answer(entry("d/present.zip", md5, present.size()) + "," +
                                                  entry("cut.zip", md5, present.size()) + "," +
                                                  entry("done.zip", "", 9) + "," + entry("new.zip", "", 9))});
    GURequestListState state;
    ASSERT_TRUE(Run(state));
    const GUManager& m = GUManager::Instance();
    // Compares file names without folders, so "d/present.zip" appears as "present.zip".
    auto names = [](const auto& list) {
        std::vector<std::string> out;
        for (const auto& job : list) {
            out.push_back(fs::path(job->GetSavePath()).filename().string());
        }
        return out;
    };
    auto zipNames = [](const auto& list) {
        std::vector<std::string> out;
        for (const auto& job : list) {
            out.push_back(job->fileName);
        }
        return out;
    };
    // Each archive lands in one list of each pair. present.zip is only unpacked, cut.zip and
    // new.zip are downloaded and unpacked, and done.zip needs neither, although no copy of it lies
    // in the cache.
    EXPECT_EQ(names(m.downOneList), (std::vector<std::string>{"cut.zip", "new.zip"})) << "a cut archive is no copy";
    EXPECT_EQ(names(m.noDownList), (std::vector<std::string>{"present.zip", "done.zip"}));
    EXPECT_EQ(zipNames(m.unOneZipList), (std::vector<std::string>{"present.zip", "cut.zip", "new.zip"}));
    EXPECT_EQ(zipNames(m.noUnZipList), (std::vector<std::string>{"done.zip"}));
    // The jobs keep the answer's order, so index 1 is new.zip. cdn_url has no closing slash here,
    // and one is put in.
    EXPECT_EQ(m.downOneList[1]->urlPath, server.Base() + "cdn/new.zip");
    // Counts every entry of the answer, including those with nothing left to download or unpack.
    EXPECT_EQ(m.file_count, 4);
}

} // namespace
} // namespace vor::test
