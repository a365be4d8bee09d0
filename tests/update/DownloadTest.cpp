// Downloads against a loopback server: streaming into "<file>.part", the length and MD5
// checks, the retries and their kinds, the resume of a cut download, the stall watch and the
// mobile-data question.
#include "peers/PatchServer.h"
#include "tests/update/UpdateFixture.h"
#include "update/GUDownList.h"
#include "update/GUTool.h"

namespace vor::test {
namespace {
namespace fs = std::filesystem;

std::string Md5(const std::string& text) {
    return GUTool::md5Bytes(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

class DownloadTest : public UpdateTest {
protected:
    std::shared_ptr<GUDownOneFile> Job(const std::string& name, const std::string& body, std::string md5) {
        return std::make_shared<GUDownOneFile>(server.Base() + name, (Base() / "zip_cache" / name).string(),
                                               static_cast<int32_t>(body.size()), std::move(md5));
    }
    // Runs the list to its report; the number of reports.
    int Run(GUDownList& list, float dt = 1.0f / 30.0f) {
        int reports = 0;
        list.BeginDownList([&] { ++reports; });
        EXPECT_TRUE(FramesUntil([&] { return reports > 0; }, dt));
        return reports;
    }
    PatchServer server;
};

TEST_F(DownloadTest, AVerifiedDownloadIsRenamedIntoPlace) {
    const std::string body(300000, 'z');
    server.Serve("/a/one.zip", {200, body});
    GUDownList list({Job("a/one.zip", body, Md5(body))});
    EXPECT_EQ(Run(list), 1);
    EXPECT_EQ(list.state, GUDownList::State::Success);
    EXPECT_EQ(Read(Base() / "zip_cache/a/one.zip"), body);
    EXPECT_FALSE(fs::exists(Base() / "zip_cache/a/one.zip.part"));
    EXPECT_EQ(list.haveDownCount, 1);
    list.UpdateDownInfo(0.1f);
    EXPECT_EQ(list.downProgress, 1.0f);
}

// A body longer than the stated length fails as it passes it, with or without an MD5, and an
// endless one the same way: nothing of it stays to be resumed.
TEST_F(DownloadTest, TheThirdFailureEndsTheListWithItsKindAndLeavesNoFile) {
    struct Case {
        const char* name;
        PatchServer::Answer answer;
        std::string md5;
        int32_t size;
        GUDownList::State kind;
        const char* logged = nullptr;
    };
    const std::string body = "archive bytes";
    const auto length = static_cast<int32_t>(body.size());
    const Case cases[] = {
        {"wrong MD5", {200, body}, Md5("other"), length, GUDownList::State::MD5Error},
        {"shorter than stated", {200, body}, "", length + 1, GUDownList::State::MD5Error},
        {"longer than stated",
         {200, body},
         "",
         length - 1,
         GUDownList::State::Error,
         "下载失败 body longer than 12 bytes"},
        {"longer than stated, with its MD5",
         {200, body},
         Md5(body),
         length - 1,
         GUDownList::State::Error,
         "下载失败 body longer than 12 bytes"},
        {"endless",
         {.status = 200, .body = body, .endless = true},
         Md5(body),
         length,
         GUDownList::State::Error,
         "下载失败 body longer than 13 bytes"},
        {"not found", {404, "no"}, "", length, GUDownList::State::Error},
    };
    for (const Case& c : cases) {
        log::Capture capture;
        const std::string name = std::string("f") + std::to_string(&c - cases) + ".zip";
        server.Serve("/" + name, c.answer);
        const std::size_t before = server.Requests().size();
        auto job = std::make_shared<GUDownOneFile>(server.Base() + name, (Base() / "zip_cache" / name).string(), c.size,
                                                   c.md5);
        GUDownList list({job});
        EXPECT_EQ(Run(list), 1) << c.name;
        EXPECT_EQ(list.state, c.kind) << c.name;
        const auto requests = server.Requests();
        EXPECT_EQ(requests.size() - before, 3u) << c.name;
        for (std::size_t i = before; i < requests.size(); ++i) {
            EXPECT_EQ(requests[i].range, "") << c.name << ": every attempt from the start";
        }
        EXPECT_FALSE(fs::exists(Base() / "zip_cache" / name)) << c.name;
        EXPECT_FALSE(fs::exists(Base() / "zip_cache" / (name + ".part"))) << c.name;
        if (c.logged != nullptr) {
            EXPECT_TRUE(capture.Contains(c.logged)) << c.name;
        }
    }
}

// The MD5 decides a body shorter than the stated length: a list that overstates it does not fail
// a file whose bytes are the expected ones.
TEST_F(DownloadTest, AMatchingMd5WinsOverAnOverstatedLength) {
    const std::string body = "archive bytes";
    const auto stated = static_cast<int32_t>(body.size()) + 1;
    server.Serve("/len.zip", {200, body});
    auto job = std::make_shared<GUDownOneFile>(server.Base() + "len.zip", (Base() / "zip_cache/len.zip").string(),
                                               stated, Md5(body));
    GUDownList list({job});
    EXPECT_EQ(Run(list), 1);
    EXPECT_EQ(list.state, GUDownList::State::Success);
    EXPECT_EQ(Read(Base() / "zip_cache/len.zip"), body);
}

// A ".part" that can no longer be resumed is fetched again from byte 0 within the same attempt:
// one that already holds the stated length is not resumed at all, and a range the server cannot
// satisfy (its file is shorter than the ".part") is answered by an ordinary server with 416,
// by others with the whole body.
TEST_F(DownloadTest, APartThatCannotBeResumedIsFetchedFromTheStartInTheSameAttempt) {
    const std::string body(5000, 'b');
    const auto length = static_cast<int32_t>(body.size());
    struct Case {
        const char* name;
        std::size_t partBytes;
        int32_t stated; // the MD5 decides a shorter body
        bool refuseRange;
        std::vector<std::string> ranges;
    };
    const std::string beyond = "bytes=" + std::to_string(body.size() + 10) + "-";
    const Case cases[] = {
        {"as long as stated", body.size(), length, true, {""}},
        {"longer than stated", 64u << 10, length, true, {""}},
        {"beyond the server's end, 416", body.size() + 10, length + 100, true, {beyond, ""}},
        {"beyond the server's end, the whole body", body.size() + 10, length + 100, false, {beyond}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log::Capture capture;
        const std::string name = std::string("p") + std::to_string(&c - cases) + ".zip";
        Write(Base() / "zip_cache" / (name + ".part"), std::string(c.partBytes, 'j'));
        server.Serve("/" + name, {.status = 200, .body = body, .refuseRangeBeyondEnd = c.refuseRange});
        const std::size_t before = server.Requests().size();
        GUDownList list({std::make_shared<GUDownOneFile>(server.Base() + name, (Base() / "zip_cache" / name).string(),
                                                         c.stated, Md5(body))});
        EXPECT_EQ(Run(list), 1);
        EXPECT_EQ(list.state, GUDownList::State::Success);
        EXPECT_EQ(Read(Base() / "zip_cache" / name), body);
        std::vector<std::string> ranges;
        const auto requests = server.Requests();
        for (std::size_t i = before; i < requests.size(); ++i) {
            ranges.push_back(requests[i].range);
        }
        EXPECT_EQ(ranges, c.ranges);
        EXPECT_FALSE(capture.Contains("下载失败")) << "no failed attempt";
    }
}

TEST_F(DownloadTest, TwoFailuresThenASuccessGoOnWithAFreshCount) {
    const std::string one = "first", two = "second";
    server.ServeInTurn("/one.zip", {{500, "x"}, {500, "x"}, {200, one}});
    server.ServeInTurn("/two.zip", {{500, "x"}, {500, "x"}, {200, two}});
    GUDownList list({Job("one.zip", one, Md5(one)), Job("two.zip", two, Md5(two))});
    EXPECT_EQ(Run(list), 1);
    EXPECT_EQ(list.state, GUDownList::State::Success);
    EXPECT_EQ(list.haveDownCount, 2);
    EXPECT_EQ(Read(Base() / "zip_cache/two.zip"), two);
}

TEST_F(DownloadTest, ACutDownloadResumesFromItsPartFile) {
    std::string body;
    for (int i = 0; i < 50000; ++i) {
        body += std::to_string(i % 97);
    }
    server.ServeInTurn("/big.zip", {{200, body, true, body.size() / 3}, {200, body}});
    GUDownList list({Job("big.zip", body, Md5(body))});
    EXPECT_EQ(Run(list), 1);
    EXPECT_EQ(list.state, GUDownList::State::Success);
    EXPECT_EQ(Read(Base() / "zip_cache/big.zip"), body);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].range, "");
    EXPECT_EQ(requests[1].range, "bytes=" + std::to_string(body.size() / 3) + "-");
}

// Bodies of many hashing pieces (more than the buffers that carry them) and several flush steps
// of the file, whole or resumed from an uneven offset: the digest covers the bytes in order, so a
// right MD5 verifies and any other fails, and the file holds the body.
TEST_F(DownloadTest, ABodyOfManyPiecesIsHashedInOrder) {
    std::string body((20u << 20) + 5, '\0');
    for (std::size_t i = 0; i < body.size(); ++i) {
        body[i] = static_cast<char>((i * 7 + i / 4093) % 251);
    }
    struct Case {
        const char* name;
        std::size_t cutAfter; // 0: in one answer
        bool rightMd5;
    };
    for (const Case& c : {Case{"whole", 0, true}, Case{"resumed", (3u << 20) + 3, true}, Case{"wrong", 0, false}}) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string(c.name) + ".zip";
        server.ServeInTurn("/" + name, {{200, body, true, c.cutAfter}, {200, body}});
        std::string md5 = Md5(body);
        if (!c.rightMd5) {
            md5[0] = md5[0] == '0' ? '1' : '0';
        }
        GUDownList list({Job(name, body, md5)});
        Run(list);
        if (c.rightMd5) {
            EXPECT_EQ(list.state, GUDownList::State::Success);
            EXPECT_TRUE(Read(Base() / "zip_cache" / name) == body);
        } else {
            EXPECT_NE(list.state, GUDownList::State::Success);
            EXPECT_FALSE(fs::exists(Base() / "zip_cache" / name));
        }
    }
}

// A process killed during a stall resumes from what its ".part" holds, so the bytes that did
// arrive must be in the file while the transfer waits, not held back in memory.
TEST_F(DownloadTest, AStalledDownloadKeepsWhatArrivedInItsPartFile) {
    const std::string body(300000, 's');
    server.Serve("/slow.zip", {.status = 200, .body = body, .hangAfter = 100000});
    GUDownList list({Job("slow.zip", body, Md5(body))});
    int reports = 0;
    list.BeginDownList([&] { ++reports; });
    const fs::path part = Base() / "zip_cache/slow.zip.part";
    EXPECT_TRUE(FramesUntil(
        [&] {
            std::error_code ec;
            return fs::file_size(part, ec) == 100000u;
        },
        0.0f)); // frames without time: the stall watch stays out of it
    EXPECT_EQ(reports, 0);
    log::Capture capture;
    for (int frames = 0; reports == 0 && frames < 200; ++frames) {
        Frame(1.0f); // the stall watch ends the attempts
    }
    EXPECT_EQ(list.state, GUDownList::State::Error);
}

TEST_F(DownloadTest, AServerThatIgnoresTheRangeIsReadFromTheStart) {
    const std::string body(5000, 'q');
    Write(Base() / "zip_cache/r.zip.part", std::string(100, 'q'));
    server.Serve("/r.zip", {200, body, false});
    GUDownList list({Job("r.zip", body, Md5(body))});
    Run(list);
    EXPECT_EQ(list.state, GUDownList::State::Success);
    EXPECT_EQ(Read(Base() / "zip_cache/r.zip"), body);
}

TEST_F(DownloadTest, TwentySecondsWithoutProgressFailAnAttempt) {
    log::Capture capture;
    server.Serve("/stall.zip", {200, "never", true, 0, true});
    GUDownList list({Job("stall.zip", "never", "")});
    int reports = 0;
    list.BeginDownList([&] { ++reports; });
    int frames = 0;
    while (reports == 0 && frames < 200) {
        Frame(1.0f);
        ++frames;
    }
    EXPECT_EQ(list.state, GUDownList::State::Error);
    EXPECT_TRUE(capture.Contains("下载失败 进度没变化"));
    EXPECT_GE(frames, 60) << "each of the three attempts gets its full 20 s";
    EXPECT_LE(frames, 66);
}

TEST_F(DownloadTest, ADownloadThatMovedGetsAFreshWindow) {
    // Half the body at once, then nothing: the first window sees progress, the second none.
    PatchServer::Answer half{200, std::string(1000, 'h')};
    half.hangAfter = 500;
    server.Serve("/half.zip", half);
    GUDownList list({Job("half.zip", std::string(1000, 'h'), "")});
    int reports = 0;
    list.BeginDownList([&] { ++reports; });
    int frames = 0;
    while (reports == 0 && frames < 200) {
        Frame(1.0f);
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(list.state, GUDownList::State::Error);
    EXPECT_GE(frames, 78) << "40 s for the attempt that moved, 20 s for each of the two others";
    EXPECT_LE(frames, 86);
}

TEST_F(DownloadTest, AnAddressUsesSlashesAndAnMd5IsComparedInLowerCase) {
    const GUDownOneFile job("http://host\\cdn\\a.zip", "a.zip", 1, "ABCDEF");
    EXPECT_EQ(job.urlPath, "http://host/cdn/a.zip");
    EXPECT_EQ(job.md5, "abcdef");
}

TEST_F(DownloadTest, SpeedAndTimeLeftAreMeasuredOverTwoSecondWindows) {
    GUDownList list({std::make_shared<GUDownOneFile>("http://x/a.zip", "a.zip", 10000, "")});
    struct Step {
        int64_t done; // bytes of the files finished so far
        float dt;
        float speed;
        float left;
    };
    const Step steps[] = {
        {0, 1.0f, 0.0f, 0.0f},       // 1 s: no window yet
        {4000, 1.0f, 2000.0f, 3.0f}, // 2 s: 4000 bytes in the window
        {6000, 1.5f, 2000.0f, 3.0f}, // within the next window nothing changes
        {6000, 0.5f, 1000.0f, 4.0f}, // 2 s more: 2000 bytes since the last window
    };
    for (const Step& step : steps) {
        list.downFinishSize = step.done;
        list.UpdateDownInfo(step.dt);
        EXPECT_FLOAT_EQ(list.downSpeed, step.speed) << step.done << " after " << step.dt;
        EXPECT_FLOAT_EQ(list.needDownTime, step.left) << step.done << " after " << step.dt;
    }
    EXPECT_EQ(list.GetDownInfo(), "0/1 5.9KB/9.8KB 4秒 1KB/s") << "count, sizes, time left, speed";
}

TEST_F(DownloadTest, AsksOnceBeforeMoreThanOneMegabyteOverMobileData) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    server.Serve("/m.zip", {404, "no"});
    struct Case {
        int32_t size;
        bool asks;
    };
    for (const Case& c : {Case{1048576, false}, Case{1048577, true}}) {
        auto job =
            std::make_shared<GUDownOneFile>(server.Base() + "m.zip", (Base() / "zip_cache/m.zip").string(), c.size, "");
        GUDownList list({job});
        int reports = 0;
        list.BeginDownList([&] { ++reports; });
        EXPECT_EQ(list.state == GUDownList::State::Ask, c.asks) << c.size;
        if (c.asks) {
            EXPECT_EQ(reports, 1);
            EXPECT_FLOAT_EQ(list.needDownSize, 1048577.0f / 1048576.0f);
            list.DownNextZip(); // the player accepted: no second question
        }
        EXPECT_TRUE(FramesUntil([&] { return reports == (c.asks ? 2 : 1); })) << c.size;
        EXPECT_EQ(list.state, GUDownList::State::Error) << c.size;
    }
}

} // namespace
} // namespace vor::test
