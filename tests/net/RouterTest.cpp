// The router's tables: every row reaches its handler or its event, message-map rows still go
// on to Lua, and the quick-chat sentences of WolfDAL.

#include "messages/AllRecords.h"
#include "net/CClientHandleMessage.h"
#include "net/FightDAL.h"
#include "net/WolfDAL.h"
#include "platform/engine/math/Vector.h"
#include "platform/ui/Localization.h"
#include "tests/net/SupervisorFixture.h"

#include <set>

namespace vor::testsupervisor {
namespace {

// Builds a received message the way the router takes it: the id goes both to the reader and to the
// message, and the message owns the reader. The position is at the start, so handlers read from
// the first byte.
CNetRecvMsg Message(int32_t id, const Bytes& body) {
    auto reader = std::make_unique<BufferReader>(id);
    reader->Load(std::span<const uint8_t>(body));
    return CNetRecvMsg(id, std::move(reader));
}

// The router publishes through process-wide objects, the event bus and NetworkHost, so both are
// emptied before and after each test. Lua calls end up in a recorder, which lets the tests check
// what was passed on to the scripts and what was not.
class RouterTest : public ::testing::Test {
public:
    void SetUp() override {
        events::EventBus::Instance().Clear();
        NetworkHost::Reset();
        // Set after the reset, so that the reset cannot undo it.
        NetworkHost::SetLuaCaller(&lua);
    }
    // NetworkHost has the address of a fixture member, and some tests leave listeners on the bus
    // that refer to their local variables. Both must be gone before the next test publishes
    // anything.
    void TearDown() override {
        NetworkHost::Reset();
        events::EventBus::Instance().Clear();
    }

    // Routes a record of type T under `id`; true when exactly one T arrived under `event`.
    template <class T> bool ReachesEvent(int32_t id, std::string_view event) {
        int hits = 0;
        auto& bus = events::EventBus::Instance();
        // The listener counts deliveries of exactly this record type. It is kept in a variable
        // because the same delegate is needed again to remove it.
        auto listener = events::Delegate<T>::From(this, [&](const T&) { ++hits; });
        bus.AddListener(event, listener);
        CNetRecvMsg msg = Message(id, Body(T{}));
        const bool consumed = router.ClientHandleMessage(msg);
        // Has to happen before the return, since the listener refers to the local counter and
        // several rows are checked on the same bus.
        bus.RemoveListener(event, listener);
        // Both parts count: a record may be published but not consumed, or published twice, and
        // either is a failure.
        return consumed && hits == 1;
    }

    RecordingLua lua;
    CClientHandleMessage router;
};

TEST_F(RouterTest, EveryNoticeRowPublishesItsRecordUnderItsCmdCodeName) {
// The record type differs from row to row, but an array needs one element type. The lambda hides
// the type behind a plain function pointer, which works because it captures nothing: id and name
// are pasted in as literals.
#define ROW(id, name, T)                                                                                               \
    {                                                                                                                  \
        id, name, [](RouterTest& t) { return t.ReachesEvent<T>(id, name); }                                            \
    }
    struct Expect {
        int32_t id;
        const char* event;
        bool (*check)(RouterTest&);
    } const rows[] = {
        ROW(60016, "NOTICE_MASTER", S2CNoticeMaster),
        ROW(60004, "SINGLE_HIT", S2CSingleHitHp),
        ROW(60006, "SINGLE_USE_SKILL", S2CSingleUseSkill),
        ROW(60008, "SINGLE_BUFF_DAMAGE", S2CSingleBuffDamage),
        ROW(60010, "SINGLE_USE_SHIELD", S2CSingleUseShield),
        ROW(60011, "SINGLE_CANCEL_SHIELD", S2CSingleCancelShield),
        ROW(60017, "SINGLE_PING", S2CPing),
        ROW(60013, "SINGLE_SPACESHIP_ORDER", S2CSpaceshipOrder),
        ROW(60012, "SINGLE_PLAY_EMOJI", S2CPlayEmoji),
        ROW(60018, "SINGLE_RELEASE_DRONE", S2CReleaseDrone),
        ROW(60019, "SINGLE_TRIGGER_CHARACTER", S2CNoticeCharacterTrigger),
        ROW(60020, "SINGLE_RECONNECT", S2CReconnect),
        ROW(60021, "SINGLE_NOTICE_RANDOMSEED", S2CNoticeRandomSeed),
        ROW(60024, "SINGLE_TRIGGER_TALENT", S2CTriggerTalent),
        ROW(60025, "SINGLE_NOTICE_BATTLESHIP", S2CNoticeBattleShip),
        ROW(60026, "SINGLE_NOTICE_CREATEBUFF", S2CNoticeBuffCreate),
        ROW(60027, "SINGLE_NOTICE_ENDBUFF", S2CNoticeBuffEnd),
        ROW(60028, "SINGLE_NOTICE_SHIELD_HIT", S2CSingleHitHp),
        ROW(60031, "SINGLE_COLLECT_FIRE", S2CNoticeCollectFire),
        ROW(60032, "SINGLE_SKILLBUFF_TRIGGER", S2CNoticeSkillBuffTrigger),
        ROW(60033, "SINGLE_NPC_SHIP_RETREAT", S2CNoticeNpcShipRetreat),
        ROW(60034, "SINGLE_SHIP_LOCATION", S2CNoticeShipLocation),
        ROW(60030, "SINGLE_UNIT_HIT_PACK", S2CUnitHitPack),
        ROW(60607, "PVP_NOTICE_PREPARE", S2CPvPNoticePrepare),
        ROW(60609, "PVP_NOTICE_STARTFIGHT", S2CPvPNoticeStartFight),
        ROW(60626, "PVP_NOTICE_ATTACK", S2CNoticeAttack),
        ROW(60611, "PVP_NOTICE_FORMATION", S2CPvPNoticeFormation),
        ROW(60613, "PVP_NOTICE_PATH", S2CPvPNoticePath),
        ROW(60615, "PVP_NOTICE_RELEASESKILL", S2CPvPNoticeReleaseSkill),
        ROW(60617, "PVP_NOTICE_READY_RELEASESKILL", S2CPvPNoticeReadyReleaseSkill),
        ROW(60619, "PVP_NOTICE_CANCEL_RELEASESKILL", S2CPvPNoticeCancelReleaseSkill),
        ROW(60621, "PVP_NOTICE_UPDATELOC", S2CPvPNoticeUpdateLoc),
        ROW(60628, "PVP_NOTICE_PLAYERONLINE", S2CNoticeReconnectPvP),
        ROW(60629, "PVP_NOTICE_PLAYEROFFLINE", S2CNoticeOfflinePvP),
        ROW(60605, "PVP_NOTICE_FORCE_QUIT", S2CNoticeQuitFight),
        ROW(60635, "SHIP_GOTO_BATTLE", S2CShipGotoBattle),
        ROW(60638, "PVP_BUFF_CHANGE", S2CBuffChange),
        ROW(60639, "PVP_UNIT_BUBBLING", S2CUnitBubbling),
        ROW(60641, "PVP_DEVICE_FLUSH", S2CDeviceInfoFlush),
        ROW(60038, "FALLING_STONE", S2CFallingStoneDown),
        ROW(220066, "PGB_NOTICE_CORPSBOSSDAMAGE", S2CNoticeCorpsBossDamage),
        ROW(220127, "PGB_NOTICE_CORPSBOSSINFO", S2CNoticeCorpstBossInfo),
        ROW(410003, "ROUTE_NOTICE_BOSSDAMAGE", S2CNoticeThreatBossDamage),
        ROW(410025, "ROUTE_NOTICE_BOSSINFO", S2CNoticeThreatBossInfo),
        ROW(220128, "NOTICE_BOSS_PLAYER_DAMAGE", S2CNoticeBossPlayerDamage),
    };
#undef ROW
    // Each row is checked twice: the name that CmdCodeName gives for the id must be the event
    // name, and a default record sent under that id must arrive there once.
    for (const Expect& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(CmdCodeName(row.id), row.event);
        EXPECT_TRUE(row.check(*this));
    }
    // 60004 and 60028 carry the same record type, so the event name is the one thing that tells
    // them apart for a listener.
    EXPECT_FALSE(ReachesEvent<S2CSingleHitHp>(60028, "SINGLE_HIT")) << "a shield hit is not a hit";
    EXPECT_TRUE(lua.CallsOf("Network.OnSocket").empty());
    // Over the whole table just one Lua call is expected, with 0 because the records were sent
    // with default values. A handler that starts calling Lua changes this list.
    EXPECT_EQ(lua.Lines(), std::vector<std::string>{"CorpsPackage.SetCorpsBossHp(0)"});

    // The other rows of the handler map are the DAL and login rows below.
    std::set<int32_t> covered;
    for (const Expect& row : rows) {
        covered.insert(row.id);
    }
    // These 18 ids and the 45 rows above make up the 63 entries of the router's table. A new row
    // in the router has to be added to one of the two lists, or the checks below fail.
    const std::set<int32_t> others = {60630, 60631, 60810, 60811, 60599, 10001, 10002, 20001, 10008,
                                      10010, 20059, 10011, 10014, 10004, 20005, 60634, 60636, 60637};
    std::set<int32_t> table;
    for (const CClientHandleMessage::Row& row : CClientHandleMessage::HandleRows()) {
        table.insert(row.id);
        // The sum must be exactly 1: 0 means a row that no list knows, 2 an id that stands in both
        // lists.
        EXPECT_TRUE(covered.count(row.id) + others.count(row.id) == 1) << row.id << " " << row.handler;
    }
    // The loop finds rows the lists lack; this finds the opposite, an id in the lists that the
    // router no longer has.
    EXPECT_EQ(table.size(), covered.size() + others.size());
    EXPECT_EQ(router.HandleCount(), table.size());
}

// Listeners added here stay on the bus until TearDown and write to local variables by reference,
// so messages may be routed just within the test body.
TEST_F(RouterTest, DalAndLoginRows) {
    auto& bus = events::EventBus::Instance();
    std::vector<std::string> seen;
    // login rows go to the login layer's handlers; with none installed they are consumed quietly
    for (int32_t id : {10001, 10002, 20001, 10008, 10010, 10011, 10014, 10004, 20005}) {
        CNetRecvMsg msg = Message(id, {});
        EXPECT_TRUE(router.ClientHandleMessage(msg)) << id;
    }
    auto& login = NetworkHost::Login();
    login.S2CLogin = [&](CNetRecvMsg& m) { seen.push_back("S2CLogin " + std::to_string(m.msgID)); };
    login.S2CGetEncryptInfo = [&](CNetRecvMsg& m) { seen.push_back("S2CGetEncryptInfo " + std::to_string(m.msgID)); };
    // With handlers installed, the same ids now reach them. The whole message is passed, so a
    // handler can still see the id it came under.
    for (int32_t id : {10001, 20005}) {
        CNetRecvMsg msg = Message(id, {});
        router.ClientHandleMessage(msg);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"S2CLogin 10001", "S2CGetEncryptInfo 20005"}));

    // AR map share: no data, nothing; with data, the bytes and the position
    int refreshes = 0;
    // The argument types belong to the delegate and have to match what the router publishes, here
    // a byte vector and a vector of three floats.
    bus.AddListener("LOGIC_2_UI_ARPVP_REFRESH", events::Delegate<std::vector<uint8_t>, engine::Vector3>::From(
                                                    this, [&](const std::vector<uint8_t>& d, const engine::Vector3& v) {
                                                        ++refreshes;
                                                        EXPECT_EQ(d, (std::vector<uint8_t>{4, 5}));
                                                        EXPECT_EQ(v.y, 2.0f);
                                                    }));
    // The record still has its empty data, so the message is consumed without an event.
    S2CNoticeArInfo ar;
    CNetRecvMsg none = Message(60631, Body(ar));
    EXPECT_TRUE(router.ClientHandleMessage(none));
    EXPECT_EQ(refreshes, 0);
    // The explicit count takes two bytes, 4 and 5, and does not depend on a terminator.
    ar.data.assign("\x04\x05", 2);
    ar.y = 2.0f;
    CNetRecvMsg some = Message(60631, Body(ar));
    router.ClientHandleMessage(some);
    EXPECT_EQ(refreshes, 1);

    int64_t quitPlayer = 0;
    bus.AddListener("LOGIC_2_UI_ARPVP_QUIT",
                    events::Delegate<int64_t>::From(this, [&](const int64_t& p) { quitPlayer = p; }));
    S2CNoitceQuitAR quit;
    // Larger than any 32-bit number, so an id that lost its upper half on the way would not
    // compare equal.
    quit.playerId = 1234567890123;
    CNetRecvMsg q = Message(60811, Body(quit));
    router.ClientHandleMessage(q);
    EXPECT_EQ(quitPlayer, 1234567890123);

    std::string talk;
    // The four fields are joined into one string, which checks their values and their order in a
    // single comparison.
    bus.AddListener("SHOW_FAST_TALK", events::Delegate<std::string, std::string, int32_t, int32_t>::From(
                                          this, [&](const std::string& n, const std::string& t, int32_t h, int32_t f) {
                                              talk = n + ":" + t + ":" + std::to_string(h) + ":" + std::to_string(f);
                                          }));
    S2CFastTalk ft;
    ft.name = "Ana";
    ft.text = "{0}%s"; // server text is data, never a format
    ft.headId = 3;
    ft.headFrameId = 4;
    CNetRecvMsg t = Message(60634, Body(ft));
    router.ClientHandleMessage(t);
    EXPECT_EQ(talk, "Ana:{0}%s:3:4");

    // Two records with a single interesting number each. Both variables start at 0, so the values
    // 55 and 9 can come from the listeners alone.
    int progress = 0, queue = 0;
    bus.AddListener("RECEIVE_LOAD_PROGRESS",
                    events::Delegate<S2CReceiveLoadProgress>::From(
                        this, [&](const S2CReceiveLoadProgress& r) { progress = r.progress; }));
    bus.AddListener("LG_ENTER_SERVER_QUEUE", events::Delegate<S2CNoticeQueue>::From(
                                                 this, [&](const S2CNoticeQueue& r) { queue = r.playerNum; }));
    S2CReceiveLoadProgress rp;
    rp.progress = 55;
    S2CNoticeQueue nq;
    nq.playerNum = 9;
    CNetRecvMsg m1 = Message(60637, Body(rp));
    CNetRecvMsg m2 = Message(20059, Body(nq));
    router.ClientHandleMessage(m1);
    router.ClientHandleMessage(m2);
    EXPECT_EQ(progress, 55);
    EXPECT_EQ(queue, 9);

    // GVG support: the raw message itself, readable within the broadcast
    int32_t gvg = 0;
    // The listener gets a pointer to the message, not a copy, and takes out just the id. Keeping
    // the pointer would leave it dangling once the message goes out of scope.
    bus.AddListener("GVG_NOTICE_NEW_SUPPORT",
                    events::Delegate<CNetRecvMsg*>::From(this, [&](CNetRecvMsg* const& m) { gvg = m->msgID; }));
    CNetRecvMsg g = Message(60599, {1});
    EXPECT_TRUE(router.ClientHandleMessage(g));
    EXPECT_EQ(gvg, 60599);

    // Consumed without an observable effect here. FightDAL sends its own requests under these same
    // ids.
    for (int32_t id : {60630, 60810, 60636}) {
        CNetRecvMsg m = Message(id, {});
        EXPECT_TRUE(router.ClientHandleMessage(m)) << id;
    }
    CNetRecvMsg unknown = Message(99999, {});
    // False tells the caller that the message is still to be dealt with.
    EXPECT_FALSE(router.ClientHandleMessage(unknown));
}

TEST_F(RouterTest, AddHandleReplacesAndMessageMapHitsStillReachLua) {
    int replaced = 0;
    // 10004 already has a row. Adding a handler for it takes the row's place instead of running
    // beside it, and the login handler set next fails the test if the old one is still called.
    router.AddHandle(10004, [&](CNetRecvMsg&) { ++replaced; });
    NetworkHost::Login().S2CReLogin = [](CNetRecvMsg&) { FAIL() << "replaced by the supervisor's handler"; };
    CNetRecvMsg relogin = Message(10004, {});
    EXPECT_TRUE(router.ClientHandleMessage(relogin));
    EXPECT_EQ(replaced, 1);

    S2CWolfLoad load;
    MWolfQuickMsg a;
    a.sequence = 2;
    a.msg = "left";
    load.msgs.push_back(a);
    CNetRecvMsg msg = Message(430001, Body(load));
    // For message-map ids the return value does not say whether a handler ran: WolfDAL has been
    // filled, yet the result is false, so that the message goes on to Lua as well. Lua can parse
    // the body only if it still starts at position 0.
    EXPECT_FALSE(router.ClientHandleMessage(msg)) << "a message-map hit is not consumed";
    EXPECT_EQ(msg.msgData->position(), 0) << "the body is left unread for Lua";
    EXPECT_EQ(WolfDAL::Instance().qMsg.at(2), "left");
    // As many as the WolfDAL ids that the next test routes: 430001, 430010 and 430020.
    EXPECT_EQ(router.MsgCount(), 3u);
}

// GetMsg packs the player's own sentences into the slots from 1 upwards in the order of their
// keys, then fills up to slot 5 with default sentences for the current message type. A slot number
// is therefore not the key under which a sentence is stored.
TEST_F(RouterTest, QuickChatSlots) {
    // Three defaults for one message type, but just the first for the 2V2 type, so that a later
    // check can ask for one without a text.
    ui::Localization::AddTable("qc", {{"快捷通讯语句第一句", "W1"},
                                      {"快捷通讯语句第二句", "W2"},
                                      {"快捷通讯语句第三句", "W3"},
                                      {"2V2快捷通讯语句第一句", "D1"}});
    ui::Localization::LoadDictionary("qc");
    // WolfDAL is a singleton that the fixture does not reset, so the test sets its type and its
    // sentences itself.
    auto& wolf = WolfDAL::Instance();
    wolf.msgType = WolfDAL::MsgType::Null;
    // keys outside 1 to 5 and empty texts are no own sentences
    wolf.qMsg = {{0, "zero"}, {2, "two"}, {3, ""}, {4, "four"}, {5, "five"}, {6, "six"}, {7, "ignored"}};
    using Slots = std::map<int32_t, std::string>;
    // Keys 2, 4 and 5 remain and move up to slots 1, 2 and 3. Slots 4 and 5 stay out of the map,
    // as the Null type has no defaults.
    EXPECT_EQ(wolf.GetMsg(), (Slots{{1, "two"}, {2, "four"}, {3, "five"}})) << "no defaults before a load";

    // The return value is ignored on purpose, because message-map hits report false even when they
    // were handled.
    auto route = [&](int32_t id, const Bytes& body) {
        CNetRecvMsg m = Message(id, body);
        router.ClientHandleMessage(m);
    };
    S2CWolfLoad load;
    // Sequence 4 comes twice and the later text wins. That leaves two own sentences, so the three
    // defaults W1 to W3 go to slots 3, 4 and 5.
    for (auto [seq, text] : {std::pair{2, "two"}, {4, "four"}, {4, "FOUR"}}) {
        MWolfQuickMsg q;
        q.sequence = seq;
        q.msg = text;
        load.msgs.push_back(q);
    }
    route(430001, Body(load));
    // the load replaces what was there ("five" is gone)
    EXPECT_EQ(wolf.GetMsg(), (Slots{{1, "two"}, {2, "FOUR"}, {3, "W1"}, {4, "W2"}, {5, "W3"}}));

    S2CWolfEditQuickMsg edit;
    edit.sequence = 1;
    edit.msg = "one";
    // An edit counts only with status 1; with 0 the stored sentences must stay as they are.
    edit.status = 0;
    route(430010, Body(edit));
    EXPECT_EQ(wolf.qMsg.count(1), 0u) << "status 0 changes nothing";
    edit.status = 1;
    // The store now has the keys 1, 2 and 4. Three own sentences push the defaults back by one
    // slot, so W3 no longer has room.
    route(430010, Body(edit));
    // one slot replaced, the others kept
    EXPECT_EQ(wolf.GetMsg(), (Slots{{1, "one"}, {2, "two"}, {3, "FOUR"}, {4, "W1"}, {5, "W2"}}));

    S2CWolfGetQuickMsg list;
    // The list has no sentences and replaces the three that were stored, which is why slot 1 now
    // shows a default. It also switches the type, so the defaults come from the 2V2 keys.
    route(430020, Body(list));
    EXPECT_EQ(wolf.msgType, WolfDAL::MsgType::DUEL);
    EXPECT_EQ(wolf.GetMsg().at(1), "D1");
    EXPECT_EQ(wolf.GetMsg().at(2), "2V2快捷通讯语句第二句") << "a key without text reads as itself";
    // Dictionary and singleton are shared by the whole process and the fixture's TearDown does not
    // touch them, so they are put back here.
    ui::Localization::Reset();
    wolf.qMsg.clear();
    wolf.msgType = WolfDAL::MsgType::Null;
}

// Hooks stand in for the proxy's send methods, so nothing goes to a socket and the test sees the
// command, the record and the flags. SendMessage is a template: each record type is a function of
// its own and needs its own hook, in place before FightDAL is called.
TEST_F(RouterTest, FightDalRequestsGoOutUnderTheirCommandsWithTheirWaitFlags) {
    std::vector<std::string> sent;
    // Turns a send into one short string such as "60630 wait", so commands, flags and order can be
    // compared as one list.
    auto note = [&](CmdCode code, bool waiting, bool resend) {
        sent.push_back(std::to_string(ToInt(code)) + (waiting ? " wait" : "") + (resend ? " resend" : ""));
    };
    using Network::NetworkProxy;
    hook::Scoped<&NetworkProxy::SendMessage<C2SArInfo>> ar(
        [&](NetworkProxy*, CmdCode c, const C2SArInfo& r, bool w, bool s) {
            EXPECT_EQ(r.data.value(), std::vector<uint8_t>{7});
            EXPECT_EQ(r.z, 3.0f);
            note(c, w, s);
        });
    hook::Scoped<&NetworkProxy::SendMessage<C2SFastTalk>> talk(
        [&](NetworkProxy*, CmdCode c, const C2SFastTalk& r, bool w, bool s) {
            EXPECT_EQ(r.text.value(), "go");
            note(c, w, s);
        });
    hook::Scoped<&NetworkProxy::SendMessage<C2SSendLoadProgress>> progress(
        [&](NetworkProxy*, CmdCode c, const C2SSendLoadProgress& r, bool w, bool s) {
            EXPECT_EQ(r.progress, 40);
            note(c, w, s);
        });
    // The hooked method has no resend parameter, so false is noted for it.
    hook::Scoped<&NetworkProxy::SendEmptyMessage> empty([&](NetworkProxy*, CmdCode c, bool w) { note(c, w, false); });
    auto& fight = FightDAL::Instance();
    fight.C2SArInfo({7}, 1.0f, 2.0f, 3.0f);
    fight.C2SQuitAR();
    fight.C2SFastTalk("go");
    fight.C2SSendLoadProgress(40);
    // only the AR map share shows the wait overlay until its reply
    EXPECT_EQ(sent, (std::vector<std::string>{"60630 wait", "60810", "60634", "60636"}));
}

// The formatter takes patterns and items as they come and has no failing input: what it cannot
// replace stays in the text. Inserted items are not scanned again, so an item that reads {1} or %s
// comes out unchanged.
TEST(PositionalText, SubstitutionCannotFail) {
    const std::vector<std::string> items = {"A", "{1}", "%s"};
    struct Case {
        const char* pattern;
        const char* out;
        bool complete;
    } cases[] = {
        {"{0}-{1}-{2}", "A-{1}-%s", true},
        {"{3}", "{3}", false},
        {"{", "{", true},
        {"{0", "{0", true},
        {"{x}{}", "{x}{}", true},
        {"%n{0}%s", "%nA%s", true},
        {"{99999999999}", "{99999999999}", true},
        {"{{0}}", "{0}", true},
        {"{{{0}}}", "{A}", true},
        {"a}}b{{c", "a}b{c", true},
        {"}{", "}{", true},
        {"{{", "{", true},
    };
    for (const Case& c : cases) {
        // Starts as false, so a true result must have been written by the call.
        bool complete = false;
        EXPECT_EQ(Network::FormatPositional(c.pattern, items, &complete), c.out) << c.pattern;
        EXPECT_EQ(complete, c.complete) << c.pattern;
    }
}

// The cap counts bytes of UTF-8. The euro sign takes three, so after eight letters it would end at
// byte 11: a cap of 10 drops it and leaves 8 bytes, while a cap of 11 keeps the first and drops
// the second.
TEST(PositionalText, OutputIsCutAtTheCapOnACharacterBoundary) {
    struct Case {
        std::size_t cap;
        const char* pattern;
        std::vector<std::string> items;
        const char* out;
        bool cut;
    } cases[] = {
        {10, "{0}", {"aaaaaaaa\u20ac\u20ac"}, "aaaaaaaa", true}, // the euro sign would straddle the cap
        {11, "{0}", {"aaaaaaaa\u20ac\u20ac"}, "aaaaaaaa\u20ac", true},
        {10, "0123456789", {}, "0123456789", false},
        {10, "0123456789{{", {}, "0123456789", true},
        {4, "{0}{0}{0}", {"ab"}, "abab", true},
        {6, "{1}", {"x"}, "{1}", false},
    };
    for (const Case& c : cases) {
        Network::NetSettings::SetmaxTextLength(c.cap);
        log::Capture capture;
        EXPECT_EQ(Network::FormatPositional(c.pattern, c.items), c.out) << c.pattern;
        EXPECT_EQ(capture.Contains("NetworkHost.FormatPositional : text longer than"), c.cut) << c.pattern;
    }
    // These tests run without the fixture, so the cap has to be put back by hand.
    Network::NetSettings::Reset();
}

} // namespace
} // namespace vor::testsupervisor

#include "net/SocketCommand.h"

namespace vor::testsupervisor {
namespace {

// The command unpacks its body from a std::any, which may be empty or have another type inside.
// Both are ignored without an exception; the one recorded line comes from the third message. The
// fixture is used for its Lua recorder.
TEST_F(RouterTest, SocketCommandHandsItsBodyToLua) {
    SocketCommand command;
    vor::Message empty("Socket");
    command.Execute(empty);
    vor::Message wrong("Socket", std::any(std::string("not a body")));
    command.Execute(wrong);
    vor::Message message("Socket", std::any(SocketCommand::Body{20002, {1, 2}}));
    command.Execute(message);
    EXPECT_EQ(lua.Lines(), std::vector<std::string>{"Network.OnSocket(20002, <2 bytes>)"});
}

} // namespace
} // namespace vor::testsupervisor

#include "net/LuaStateCaller.h"
#include "platform/lua/State.h"

namespace vor::testsupervisor {
namespace {

// The script stores the id and the length of the body in a global, so "7:3" shows that the number
// and the three bytes arrived, in that order. The bytes reach Lua as a string, whose length counts
// bytes.
TEST(LuaStateCaller, CallsTheGameScripts) {
    lua::State state;
    ASSERT_TRUE(state.DoString("Network = {} function Network.OnSocket(id, body) got = id .. ':' .. #body end"));
    Network::LuaStateCaller caller(state);
    const lua::Value args[] = {lua::Value(7), lua::Value::FromBytes(Bytes{1, 2, 3})};
    caller.CallMethod("Network", "OnSocket", args);
    EXPECT_EQ(state.Get("got").AsString(), "7:3");
    log::Capture capture;
    caller.CallMethod("Network", "Missing", {}); // reported by the binding, not thrown
    EXPECT_FALSE(capture.Errors().empty());
    // The caller works on this same state and must notice that it was closed, since network
    // messages may still come in while the scripts are shut down.
    state.Close();
    caller.CallMethod("Network", "OnSocket", args); // a closed state is skipped
}

} // namespace
} // namespace vor::testsupervisor
