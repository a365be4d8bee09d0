// One duel room played by two client processes (the engine and the battle façade are
// process-wide) against a room server written here: it relays each side's reports to the
// other as the game server does, resolves the hits into hull values for both, plays the
// start and master notices, and keeps the clients in lock step. Player 1001 is the master;
// 2002 is hosted (the master steers and speaks for its ships) or neither.

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <optional>
#include <poll.h>
#include <set>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "messages/AllRecords.h"
#include "peers/FakeGameServer.h"
#include "tests/battle/duel/DuelMarkers.h"

extern char** environ;

namespace vor::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

constexpr std::int64_t kMaster = 1001;
constexpr std::int64_t kRival = 2002; // hosted (2) or neither (0), as the room says
constexpr std::int32_t kHitDamage = 200;
constexpr int kObjectsPerShot = 2;   // every gun of the sample fires volleys of two slugs
constexpr int kMaxRounds = 30 * 150; // frames of 1/30 s: the battle's 180 s and its start
// The hulls of the room's ships by index (tests/battle/duel/DuelRoom.lua).
const std::map<std::int32_t, std::int32_t> kHulls = {{1, 5000}, {2, 4200}, {3, 6100}, {4, 3000}, {5, 3000}, {6, 3000}};

struct Message {
    std::int32_t cmd = 0;
    Bytes body;
};

template <class T> T Decode(const Message& m) {
    std::optional<T> record = Deserialize<T>(m.body);
    EXPECT_TRUE(record.has_value()) << "command " << m.cmd;
    return record.value_or(T{});
}

template <class T> Bytes Encode(const T& record) {
    Bytes body;
    Serialize(body, record);
    return body;
}

std::uint32_t LittleEndian(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

// One client's link: what it sent this round, everything it sent, and what goes back to it.
struct Seat {
    int fd = -1;
    std::int64_t player = 0; // known from its first step marker
    Bytes pending;
    std::vector<Message> round;
    bool roundDone = false;
    std::vector<Message> log; // every message but the markers, in order
    Bytes bytes;              // the same as one byte sequence: command, length, body
    std::vector<Message> outbox;
    std::int32_t sendIndex = 0;
    bool loaded = false, started = false, settled = false;
};

// The room server on the loopback: two clients, one round per frame.
class DuelRoom {
public:
    explicit DuelRoom(std::int32_t rivalRole) : m_rivalRole(rivalRole) {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(m_listen, 2) == 0) {
            socklen_t len = sizeof addr;
            ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
            m_port = ntohs(addr.sin_port);
        }
        for (const auto& [index, hull] : kHulls) {
            m_hull[index] = hull;
        }
    }
    ~DuelRoom() {
        for (int fd : {m_listen, m_seats[0].fd, m_seats[1].fd}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    int Port() const { return m_port; }

    // Plays rounds until both clients have settled (then tells them to quit), the round limit,
    // or the deadline; the error, or "" when the room ended as it should.
    std::string Run(Clock::time_point deadline) {
        for (Seat& seat : m_seats) {
            pollfd p{m_listen, POLLIN, 0};
            const int wait = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
            if (wait <= 0 || ::poll(&p, 1, wait) != 1 || (seat.fd = ::accept(m_listen, nullptr, nullptr)) < 0) {
                return "a client never connected";
            }
            const int one = 1; // one small frame per message and round: no coalescing delay
            ::setsockopt(seat.fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        }
        for (m_rounds = 0; m_rounds < kMaxRounds; ++m_rounds) {
            if (std::string error = ReadRound(deadline); !error.empty()) {
                return error;
            }
            // The same order every run: the master's messages first.
            if (m_seats[0].player != kMaster) {
                std::swap(m_seats[0], m_seats[1]);
            }
            if (m_seats[0].player != kMaster || m_seats[1].player != kRival) {
                return "unexpected players";
            }
            for (Seat& from : m_seats) {
                for (const Message& m : from.round) {
                    Handle(from, m);
                }
                from.round.clear();
                from.roundDone = false;
            }
            const bool over = m_seats[0].settled && m_seats[1].settled;
            for (Seat& seat : m_seats) {
                seat.outbox.push_back({over ? duel::kQuit : duel::kGo, {}});
                for (const Message& m : seat.outbox) {
                    if (!SendFrame(seat, m)) {
                        return "a client left early";
                    }
                }
                seat.outbox.clear();
            }
            if (over) {
                return "";
            }
        }
        return "no settlement within " + std::to_string(kMaxRounds) + " rounds";
    }

    const Seat& SeatOf(std::int64_t player) const { return m_seats[0].player == player ? m_seats[0] : m_seats[1]; }
    int Rounds() const { return m_rounds; }
    // Messages per command and client, for a failure's report.
    std::string Histogram() const {
        std::ostringstream out;
        for (const Seat& seat : m_seats) {
            std::map<std::int32_t, int> counts;
            for (const Message& m : seat.log) {
                ++counts[m.cmd];
            }
            out << seat.player << ":";
            for (const auto& [cmd, n] : counts) {
                out << " " << cmd << "x" << n;
            }
            out << "\n";
        }
        return out.str();
    }
    const std::map<std::int32_t, std::int32_t>& Hulls() const { return m_hull; }

private:
    std::string ReadRound(Clock::time_point deadline) {
        while (!m_seats[0].roundDone || !m_seats[1].roundDone) {
            pollfd fds[2] = {{m_seats[0].fd, POLLIN, 0}, {m_seats[1].fd, POLLIN, 0}};
            const int wait = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
            if (wait <= 0) {
                return "deadline passed in round " + std::to_string(m_rounds);
            }
            if (::poll(fds, 2, wait) <= 0) {
                continue;
            }
            for (int i = 0; i < 2; ++i) {
                if (fds[i].revents == 0) {
                    continue;
                }
                std::uint8_t buffer[65536];
                const ssize_t n = ::recv(m_seats[i].fd, buffer, sizeof buffer, 0);
                if (n <= 0) {
                    return "a client closed its link in round " + std::to_string(m_rounds);
                }
                m_seats[i].pending.insert(m_seats[i].pending.end(), buffer, buffer + n);
                Split(m_seats[i]);
            }
        }
        return "";
    }

    // Client frames: a big-endian length, then command, checksum, index (little-endian 32 bits
    // each), a 16-bit stamp and the body.
    static void Split(Seat& seat) {
        std::size_t at = 0;
        Bytes& p = seat.pending;
        while (p.size() - at >= 4) {
            const std::uint32_t length = std::uint32_t{p[at]} << 24 | std::uint32_t{p[at + 1]} << 16 |
                                         std::uint32_t{p[at + 2]} << 8 | std::uint32_t{p[at + 3]};
            if (p.size() - at - 4 < length) {
                break;
            }
            const std::uint8_t* frame = p.data() + at + 4;
            Message m{static_cast<std::int32_t>(LittleEndian(frame)), Bytes(frame + 14, frame + length)};
            at += 4 + length;
            if (m.cmd == duel::kStepDone) {
                seat.player = std::stoll(std::string(m.body.begin(), m.body.end()));
                seat.roundDone = true;
                continue;
            }
            seat.round.push_back(std::move(m));
        }
        p.erase(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(at));
    }

    bool SendFrame(Seat& seat, const Message& m) {
        const Bytes frame = testsupervisor::ServerFrame(m.cmd, m.body, true, ++seat.sendIndex);
        for (std::size_t at = 0; at < frame.size();) {
            const ssize_t n = ::send(seat.fd, frame.data() + at, frame.size() - at, MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            at += static_cast<std::size_t>(n);
        }
        return true;
    }

    Seat& Other(const Seat& seat) { return &seat == &m_seats[0] ? m_seats[1] : m_seats[0]; }
    void ToBoth(const Message& m) {
        m_seats[0].outbox.push_back(m);
        m_seats[1].outbox.push_back(m);
    }

    // What the game server does with one message of a client.
    void Handle(Seat& from, const Message& m) {
        from.log.push_back(m);
        const auto put = [&from](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) {
                from.bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
            }
        };
        put(static_cast<std::uint32_t>(m.cmd));
        put(static_cast<std::uint32_t>(m.body.size()));
        from.bytes.insert(from.bytes.end(), m.body.begin(), m.body.end());

        switch (m.cmd) {
        case 60606: // loaded: once both are, the roles and then the prepare phase
            from.loaded = true;
            if (m_seats[0].loaded && m_seats[1].loaded) {
                S2CNoticeMaster roles;
                for (const auto& [player, master] : {std::pair{kMaster, 1}, std::pair{kRival, m_rivalRole}}) {
                    MRoomMaster& entry = roles.roomMaster.emplace_back();
                    entry.playerId = player;
                    entry.randomSeed = 77 + player;
                    entry.master = master;
                }
                ToBoth({60016, Encode(roles)});
                ToBoth({60607, {}});
            }
            break;
        case 60608: // ready: once both are, the fight starts
            from.started = true;
            if (m_seats[0].started && m_seats[1].started) {
                ToBoth({60609, {}});
            }
            break;
        case 60620: {
            const C2SPvPUpdateLoc report = Decode<C2SPvPUpdateLoc>(m);
            S2CPvPNoticeUpdateLoc notice;
            notice.shipLocList = report.shipLocList;
            notice.mesc = report.mesc;
            Other(from).outbox.push_back({60621, Encode(notice)});
            break;
        }
        case 60625: { // shots fire on every client, the sender's too, with the room's object indexes
            S2CNoticeAttack notice;
            notice.attackers = Decode<C2SAttack>(m).attackers;
            for (GAttacker& shot : notice.attackers) {
                for (int i = 0; i < kObjectsPerShot; ++i) {
                    shot.skillIndexs.push_back(m_nextObject++);
                }
            }
            ToBoth({60626, Encode(notice)});
            break;
        }
        case 60612: {
            S2CPvPNoticePath notice;
            notice.path = Decode<C2SPvPMovePath>(m).path;
            Other(from).outbox.push_back({60613, Encode(notice)});
            break;
        }
        case 60013: { // orders reach every client of the room
            const C2SSpaceshipOrder order = Decode<C2SSpaceshipOrder>(m);
            S2CSpaceshipOrder notice;
            notice.playerId = from.player;
            notice.index = order.index;
            notice.orderId = order.orderId;
            ToBoth({60013, Encode(notice)});
            break;
        }
        case 60030:
            Resolve(Decode<C2SFightingPack>(m));
            break;
        case 440023:
            from.settled = true;
            break;
        default:
            break;
        }
    }

    // Every ship hit takes the same damage; the hits go to both clients, with the ship's
    // explosion once its hull reaches 0.
    void Resolve(const C2SFightingPack& pack) {
        S2CUnitHitPack out;
        for (const C2SSingleHit& hit : pack.unitHit) {
            if (!hit.passiveUnit || hit.passiveUnit->unitType != 1) {
                continue;
            }
            const std::int32_t index = hit.passiveUnit->index;
            auto hull = m_hull.find(index);
            if (hull == m_hull.end() || hull->second <= 0) {
                continue;
            }
            // The hull the hit lands on: the client sets it, then takes the damage off itself.
            const std::int32_t before = hull->second;
            hull->second = std::max(0, before - kHitDamage);
            S2CSingleHitHp& hp = out.singleHitHp.emplace_back();
            hp.index = index;
            hp.damage = kHitDamage;
            hp.kineticDamage = kHitDamage;
            hp.partType = hit.passiveUnit->partType;
            hp.unitType = 1;
            hp.srcIndex = hit.srcIndex;
            hp.shieldHp = -1;
            hp.shipHp = before;
            hp.hit = true;
            if (hull->second == 0) {
                MExplodeUnit& dead = out.unitExplode.emplace_back();
                dead.index = index;
                dead.unitType = 1;
                dead.enemyIndex = hit.srcIndex;
            }
        }
        if (!out.singleHitHp.empty()) {
            ToBoth({60030, Encode(out)});
        }
    }

    std::int32_t m_rivalRole = 2;
    int m_listen = -1;
    int m_port = 0;
    int m_rounds = 0;
    std::int32_t m_nextObject = 1000; // above the ships' indexes
    Seat m_seats[2];
    std::map<std::int32_t, std::int32_t> m_hull;
};

// A client process; its output and log go to files of the test's own.
class ClientProcess {
public:
    ClientProcess(int port, std::int64_t player, std::int64_t seed, bool pooled, const fs::path& folder) {
        m_out = folder / ("client-" + std::to_string(player) + ".out");
        m_err = folder / ("client-" + std::to_string(player) + ".err");
        std::vector<std::string> args = {DUEL_CLIENT_EXE, std::to_string(port), std::to_string(player),
                                         std::to_string(seed)};
        if (pooled) {
            args.emplace_back("pooled");
        }
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, m_out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, m_err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&m_pid, argv[0], &files, nullptr, argv.data(), environ) != 0) {
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&files);
    }
    ~ClientProcess() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    bool Started() const { return m_pid > 0; }
    // The exit code, or -1 when the process did not end by the deadline (it is then killed).
    int Wait(Clock::time_point deadline) {
        while (m_pid > 0) {
            int status = 0;
            const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
            if (done == m_pid) {
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            if (Clock::now() > deadline) {
                break;
            }
            ::usleep(2000);
        }
        return -1;
    }
    std::vector<std::string> Lines() const {
        std::ifstream in(m_out);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    std::string Log() const {
        std::ifstream in(m_err);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return text.size() > 4000 ? text.substr(text.size() - 4000) : text;
    }

private:
    pid_t m_pid = -1;
    fs::path m_out, m_err;
};

// One played room: each client's messages and end state.
struct Played {
    std::map<std::int64_t, std::vector<Message>> log;
    std::map<std::int64_t, Bytes> bytes;
    std::map<std::int64_t, std::vector<std::string>> end;
    std::map<std::int32_t, std::int32_t> hulls; // as the room left them
    int rounds = 0;
};

Played PlayRoom(std::int64_t seed, std::int32_t rivalRole, bool pooled) {
    Played played;
    const fs::path folder = fs::path(::testing::TempDir()) / ("duel-room-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    DuelRoom room(rivalRole);
    EXPECT_GT(room.Port(), 0);
    const auto deadline = Clock::now() + std::chrono::seconds(25);
    ClientProcess master(room.Port(), kMaster, seed, pooled, folder);
    ClientProcess rival(room.Port(), kRival, seed, pooled, folder);
    EXPECT_TRUE(master.Started() && rival.Started());
    const std::string error = room.Run(deadline);
    EXPECT_EQ(error, "") << "master:\n"
                         << master.Log() << "\nrival:\n"
                         << rival.Log() << "\nsent:\n"
                         << room.Histogram();
    EXPECT_EQ(master.Wait(deadline + std::chrono::seconds(5)), 0) << master.Log();
    EXPECT_EQ(rival.Wait(deadline + std::chrono::seconds(5)), 0) << rival.Log();
    for (std::int64_t player : {kMaster, kRival}) {
        played.log[player] = room.SeatOf(player).log;
        played.bytes[player] = room.SeatOf(player).bytes;
    }
    played.end[kMaster] = master.Lines();
    played.end[kRival] = rival.Lines();
    played.hulls = room.Hulls();
    played.rounds = room.Rounds();
    return played;
}

// The unit indexes whose events a client's messages carry: shooters of its shots, creators of
// the objects it reported, owners of the objects whose hits it reported.
std::set<std::int32_t> Speakers(const std::vector<Message>& log) {
    std::set<std::int32_t> units;
    for (const Message& m : log) {
        if (m.cmd == 60625) {
            for (const GAttacker& a : Decode<C2SAttack>(m).attackers) {
                units.insert(a.attackIndex);
            }
        } else if (m.cmd == 60030) {
            const C2SFightingPack pack = Decode<C2SFightingPack>(m);
            for (const C2SSingleCreateUnit& created : pack.createUnit) {
                for (const MCreateUnit& unit : created.units) {
                    if (unit.type == 2) { // ship creations go out from every client
                        units.insert(unit.creatorIndex);
                    }
                }
            }
            for (const C2SSingleHit& hit : pack.unitHit) {
                units.insert(hit.srcIndex);
            }
        }
    }
    return units;
}

std::size_t Count(const std::vector<Message>& log, std::int32_t cmd) {
    return static_cast<std::size_t>(
        std::count_if(log.begin(), log.end(), [cmd](const Message& m) { return m.cmd == cmd; }));
}

// Who steers a ship on a client: the master steers its own and hosted players' ships; a client
// that is neither steers its own; everything else is followed from the network.
const char* Role(std::int32_t rivalRole, std::int64_t client, std::int64_t owner) {
    if (client == kMaster) {
        return owner == kMaster || rivalRole == 2 ? "steered" : "followed";
    }
    return owner == kRival && rivalRole == 0 ? "steered" : "followed";
}

TEST(DuelRoomTest, TwoClientsPlayOneRoomToTheSameEndAndRepeatByteForByte) {
    struct Case {
        std::int32_t rivalRole;
        bool pooled; // shots in the flush timer's pack
        bool repeat; // played a second time, to compare the bytes
    };
    const Case cases[] = {{2, false, true}, {0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("rival role " + std::to_string(c.rivalRole) + (c.pooled ? ", pooled shots" : ""));
        const Played first = PlayRoom(20261229, c.rivalRole, c.pooled);
        if (::testing::Test::HasFailure()) {
            return;
        }

        // The handshake from both, the settlement once from each.
        for (std::int64_t player : {kMaster, kRival}) {
            const std::vector<Message>& log = first.log.at(player);
            EXPECT_EQ(Count(log, 60606), 1u) << player;
            EXPECT_EQ(Count(log, 60608), 1u) << player;
            EXPECT_EQ(Count(log, 440023), 1u) << player;
        }

        // Each unit's events leave through exactly one client: the master's for its own ships
        // and a hosted player's, the rival's for its own while it is not hosted.
        const std::set<std::int32_t> own = {1, 2, 3}, rivals = {4, 5, 6};
        const std::set<std::int32_t> masterUnits = Speakers(first.log.at(kMaster));
        const std::set<std::int32_t> rivalUnits = Speakers(first.log.at(kRival));
        const auto within = [](const std::set<std::int32_t>& units, const std::set<std::int32_t>& allowed) {
            return std::includes(allowed.begin(), allowed.end(), units.begin(), units.end());
        };
        const auto any = [](const std::set<std::int32_t>& units, const std::set<std::int32_t>& of) {
            return std::any_of(of.begin(), of.end(), [&](std::int32_t i) { return units.count(i) != 0; });
        };
        EXPECT_TRUE(any(masterUnits, own)) << "the master's own ships fired";
        if (c.rivalRole == 2) {
            EXPECT_TRUE(rivalUnits.empty()) << "the hosted client reported shots, objects or hits";
            EXPECT_TRUE(any(masterUnits, rivals)) << "the master fired for the hosted player's ships";
        } else {
            EXPECT_TRUE(within(masterUnits, own));
            EXPECT_TRUE(within(rivalUnits, rivals));
            EXPECT_TRUE(any(rivalUnits, rivals)) << "the rival's ships fired";
        }

        // One shot per message, or the pack of a flush.
        std::size_t mostShots = 0;
        for (std::int64_t player : {kMaster, kRival}) {
            for (const Message& m : first.log.at(player)) {
                if (m.cmd == 60625) {
                    mostShots = std::max(mostShots, Decode<C2SAttack>(m).attackers.size());
                }
            }
        }
        EXPECT_EQ(mostShots > 1, c.pooled) << mostShots;

        // Orders too, whichever client spoke for a ship when its order changed.
        std::set<std::int32_t> ordered[2];
        for (std::int64_t player : {kMaster, kRival}) {
            for (const Message& m : first.log.at(player)) {
                if (m.cmd == 60013) {
                    ordered[player == kMaster ? 0 : 1].insert(Decode<C2SSpaceshipOrder>(m).index);
                }
            }
        }
        EXPECT_TRUE(within(ordered[0], own)) << "the master ordered only its own ships";
        EXPECT_TRUE(within(ordered[1], rivals)) << "the rival ordered only its own ships";

        // The master reports the hosted player's ships' positions too, never the rival's
        // otherwise.
        std::set<std::int32_t> reported;
        for (const Message& m : first.log.at(kMaster)) {
            if (m.cmd == 60620) {
                for (const MShipLoc& loc : Decode<C2SPvPUpdateLoc>(m).shipLocList) {
                    reported.insert(loc.shipIndex);
                }
            }
        }
        EXPECT_EQ(any(reported, rivals), c.rivalRole == 2);

        // The same end on both clients: per ship its hull and its death, as the room resolved
        // the hits; each living ship steered where its role says and followed elsewhere.
        std::map<std::int64_t, std::vector<std::string>> shipLines;
        std::map<std::int64_t, std::map<std::int32_t, std::pair<float, float>>> places; // living ships' x, z
        for (std::int64_t client : {kMaster, kRival}) {
            for (const std::string& line : first.end.at(client)) {
                if (line.starts_with("at ")) {
                    std::istringstream in(line.substr(3));
                    std::int32_t index = 0;
                    float x = 0.0f, z = 0.0f;
                    in >> index >> x >> z;
                    places[client][index] = {x, z};
                }
                if (!line.starts_with("ship ")) {
                    continue;
                }
                const std::size_t tail = line.rfind(' ');
                const std::int64_t owner = line.find(" player 1001 ") != std::string::npos ? kMaster : kRival;
                const bool dead = line.find(" dead ") != std::string::npos;
                EXPECT_EQ(line.substr(tail + 1), dead ? "gone" : Role(c.rivalRole, client, owner)) << line;
                shipLines[client].push_back(line.substr(0, tail));
            }
        }
        EXPECT_EQ(shipLines[kMaster].size(), 6u);
        EXPECT_EQ(shipLines[kMaster], shipLines[kRival]);
        // A followed ship keeps close to where the client steering it has it.
        EXPECT_FALSE(places[kMaster].empty());
        for (const auto& [index, at] : places[kMaster]) {
            const auto other = places[kRival].find(index);
            ASSERT_NE(other, places[kRival].end()) << index;
            EXPECT_LT(std::hypot(at.first - other->second.first, at.second - other->second.second), 10.0f)
                << "ship " << index << " at " << at.first << " " << at.second << " and " << other->second.first << " "
                << other->second.second;
        }
        int destroyed[2] = {0, 0};
        for (const auto& [index, hull] : first.hulls) {
            destroyed[index <= 3 ? 0 : 1] += hull == 0 ? 1 : 0;
            const std::string ending = " hp " + std::to_string(hull) + (hull == 0 ? " dead" : " alive");
            const auto& lines = shipLines[kMaster];
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                    [&](const std::string& l) {
                                        return l.starts_with("ship " + std::to_string(index) + " ") &&
                                               l.ends_with(ending);
                                    }))
                << "ship " << index << " hull " << hull;
        }
        EXPECT_TRUE(destroyed[0] == 3 || destroyed[1] == 3) << "one fleet is destroyed";
        const auto headline = [&first](std::int64_t client) {
            return first.end.at(client).empty() ? std::string() : first.end.at(client)[0];
        };
        EXPECT_EQ(headline(kMaster), "player 1001 own " + std::to_string(destroyed[0]) + "/3 rival " +
                                         std::to_string(destroyed[1]) + "/3");
        EXPECT_EQ(headline(kRival), "player 2002 own " + std::to_string(destroyed[1]) + "/3 rival " +
                                        std::to_string(destroyed[0]) + "/3");

        // Each settles its own side: the side left with ships won; the same play time on both.
        std::int32_t times[2] = {-1, -2};
        for (std::int64_t player : {kMaster, kRival}) {
            const auto& log = first.log.at(player);
            const auto at = std::find_if(log.begin(), log.end(), [](const Message& m) { return m.cmd == 440023; });
            if (at == log.end()) {
                continue;
            }
            const C2S2V2Settlement settled = Decode<C2S2V2Settlement>(*at);
            const bool won = destroyed[player == kMaster ? 1 : 0] == 3;
            EXPECT_EQ(settled.result, won ? 1 : 0) << player;
            EXPECT_EQ(settled.runAway, 0) << player;
            ASSERT_EQ(settled.member.size(), 1u) << player;
            EXPECT_EQ(settled.member[0].playerId, player);
            times[player == kMaster ? 0 : 1] = settled.time;
        }
        EXPECT_EQ(times[0], times[1]);
        EXPECT_GT(times[0], 0);

        // The same seeds and frame steps: the same messages, byte for byte, from both.
        if (c.repeat) {
            const Played second = PlayRoom(20261229, c.rivalRole, c.pooled);
            EXPECT_EQ(second.rounds, first.rounds);
            EXPECT_TRUE(second.bytes.at(kMaster) == first.bytes.at(kMaster)) << "the master's messages differ";
            EXPECT_TRUE(second.bytes.at(kRival) == first.bytes.at(kRival)) << "the rival's messages differ";
            EXPECT_EQ(second.end, first.end);
        }
    }
}

} // namespace
} // namespace vor::test
