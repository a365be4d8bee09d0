/*
 * Answers questions about command ids from tables that are built and sorted at compile time out of
 * the lists in the header. The command list is laid out twice, by value and by name, so both
 * directions of the lookup are binary searches; the two lists of unnumbered commands become sorted
 * id arrays. Static assertions stop the build when an id or a name in the command list is used
 * twice or when an unnumbered list changes its length. Nothing is written at run time, and the
 * returned names and spans stay valid for the whole program.
 */
#include "messages/CmdCode.h"

#include <algorithm>
#include <array>

#include "platform/hook/Hook.h"

namespace vor {
namespace {

// The name points at a string literal made by the macro below, so an entry owns nothing and can be
// copied freely while sorting.
struct NamedCmd {
    int32_t value;
    std::string_view name;
};

// The name becomes text by the # operator, so it is spelled exactly like the enum member:
// X(KICK_OFF, 10005) gives the entry {10005, "KICK_OFF"}.
#define VOR_CMD_ENTRY(name, value) NamedCmd{value, #name},
#define VOR_CMD_VALUE(name, value) value,

// Sorting is required because the header groups commands by topic: 470002 stands before 60000
// there, and a binary search over that order would miss entries.
constexpr auto kByValue = [] {
    std::array table{VOR_CMD_CODES(VOR_CMD_ENTRY)};
    std::sort(table.begin(), table.end(), [](const NamedCmd& a, const NamedCmd& b) { return a.value < b.value; });
    return table;
}();

// The order is plain character order, the same comparison CmdCodeFromName uses; the two must stay
// alike for the search to work.
constexpr auto kByName = [] {
    std::array table{VOR_CMD_CODES(VOR_CMD_ENTRY)};
    std::sort(table.begin(), table.end(), [](const NamedCmd& a, const NamedCmd& b) { return a.name < b.name; });
    return table;
}();

// Taken from the table sorted by value, so the members come out ascending without a second sort.
constexpr auto kMembers = [] {
    std::array<CmdCode, kByValue.size()> members{};
    for (std::size_t i = 0; i < kByValue.size(); ++i) {
        members[i] = static_cast<CmdCode>(kByValue[i].value);
    }
    return members;
}();

// Takes the array by value and sorts the copy, so the result can initialise a constant.
template <std::size_t N> constexpr std::array<int32_t, N> SortedIds(std::array<int32_t, N> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

constexpr auto kUncacheClient = SortedIds(std::array{VOR_UNCACHE_CLIENT_CMDS(VOR_CMD_VALUE)});
constexpr auto kUncacheServer = SortedIds(std::array{VOR_UNCACHE_SERVER_CMDS(VOR_CMD_VALUE)});

#undef VOR_CMD_ENTRY
#undef VOR_CMD_VALUE

// Compares neighbours only, so the range must already be sorted by the same key; equal keys then
// stand side by side. An empty or one-element range counts as unique.
constexpr bool Unique(const auto& sorted, auto key) {
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        if (key(sorted[i - 1]) == key(sorted[i])) {
            return false;
        }
    }
    return true;
}
// The enum itself would accept two members with one value, and the lookup by id could then return
// only one of their names.
static_assert(Unique(kByValue, [](const NamedCmd& c) { return c.value; }), "two command names share an id");
static_assert(Unique(kByName, [](const NamedCmd& c) { return c.name; }), "a command name occurs twice");
// These counts must be changed together with the lists, so an entry added or lost by accident
// stops the build.
static_assert(kUncacheClient.size() == 59 && kUncacheServer.size() == 92);

} // namespace

std::string_view CmdCodeName(int32_t cmd) {
    VOR_HOOK(&CmdCodeName, cmd);
    // Finds the first entry whose value is not below cmd, which is either the match or the place
    // where it would stand.
    auto it = std::lower_bound(kByValue.begin(), kByValue.end(), cmd,
                               [](const NamedCmd& c, int32_t v) { return c.value < v; });
    // The end test comes first, since an id above 470002 leaves nothing to read. For 10013 the
    // search stops at 10014, the values differ and the result is empty.
    return it != kByValue.end() && it->value == cmd ? it->name : std::string_view{};
}

std::optional<CmdCode> CmdCodeFromName(std::string_view name) {
    VOR_HOOK(&CmdCodeFromName, name);
    auto it = std::lower_bound(kByName.begin(), kByName.end(), name,
                               [](const NamedCmd& c, std::string_view n) { return c.name < n; });
    // Case matters: SINGLE_BUFF_End is found, SINGLE_BUFF_END is not. Names from the unnumbered
    // lists, such as UC_PLAT_LOGIN, are not in this table either.
    if (it != kByName.end() && it->name == name) {
        return static_cast<CmdCode>(it->value);
    }
    return std::nullopt;
}

std::span<const CmdCode> AllCmdCodes() {
    return kMembers;
}

bool IsUncacheClientCmd(int32_t cmd) {
    VOR_HOOK(&IsUncacheClientCmd, cmd);
    // The search depends on SortedIds having put the array in ascending order; an id that is not
    // in the list simply gives false.
    return std::binary_search(kUncacheClient.begin(), kUncacheClient.end(), cmd);
}

bool IsUncacheServerCmd(int32_t cmd) {
    VOR_HOOK(&IsUncacheServerCmd, cmd);
    return std::binary_search(kUncacheServer.begin(), kUncacheServer.end(), cmd);
}

// The span views the constant array itself, so callers get the ids in ascending order and have
// nothing to free.
std::span<const int32_t> UncacheClientCmds() {
    return kUncacheClient;
}
std::span<const int32_t> UncacheServerCmds() {
    return kUncacheServer;
}

} // namespace vor
