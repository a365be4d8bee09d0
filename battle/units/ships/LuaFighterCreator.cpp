/*
 * Collects everything the Lua scripts say about a coming battle into one FightData and hands it to
 * the battle facade. Scripts start with CreateFightData or ClearBattlePlayer, create and fill
 * records, add the players, and end with BindingFightData, which sorts players and ships into
 * sides and refuses to run twice without a reset. Records are shared pointers, so what a script
 * changes after creating one shows in the lists that hold it. Script tables are read through
 * TableReader, which counts bad members so that the caller can reject a record.
 */
#include "battle/units/ships/LuaFighterCreator.h"

#include <lua.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <string_view>

#include "battle/rules/BattleHost.h"
#include "battle/rules/CharacterData.h"
#include "battle/rules/DeviceData.h"
#include "battle/rules/FightRuntimes.h"
#include "battle/rules/IBattleFacade.h"
#include "battle/rules/TagUtility.h"
#include "core/util/Utility.h"
#include "net/NetworkHost.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/lua/Keys.h"

namespace vor {

namespace {

// These camps are used in two ways by BindingFightData: it stamps them on wave ships and
// obstacles, and it reads 2 and 3 on a player without a positive id as the mark of a carrier of
// wave values.
constexpr std::int32_t kCampPlayerMinor = 2; // own-side neutral waves
constexpr std::int32_t kCampMonster = 3;     // enemy waves
constexpr std::int32_t kCampNeutrality = 10; // obstacles

// The member names of one kind of script table. A name is used by its index, checked when
// compiling.
template <std::size_t N> struct Members {
    // The address of this array is also the registry key under which TableReader keeps the
    // interned names, so a Members object needs static storage and must not be a temporary.
    std::array<const char*, N> names;
    // Gives the position in the list, so kBuff("Duration") is the constant 4. Call sites go by
    // name, so the lists can be reordered without changing them.
    consteval int operator()(std::string_view key) const {
        for (std::size_t i = 0; i < N; ++i) {
            if (names[i] == key) {
                return static_cast<int>(i);
            }
        }
        // Reaching a throw during constant evaluation is a compile error, so a misspelt member
        // name stops the build instead of reading nil in a battle.
        throw "not a member of this table";
    }
};

// The number has to match the list: too many names do not compile, but too few would leave null
// pointers at the end.
constexpr Members<13> kBuff{{"BuffEffectType", "BuffId", "BuffType", "BuffValue", "Duration", "MaxNum", "Interval",
                             "BuffClearType", "str_BuffIcon", "str_BuffEffect", "str_BuffDescribe", "CoverBuffGroup",
                             "str_Uaveffect"}};
constexpr Members<2> kAmmunition{{"AmmunitionId", "BulletSizeRatio"}};
constexpr Members<3> kDamageInfo{{"playerId", "index", "damage"}};

// A member of a script table as the type the record expects; a missing or wrong-typed member
// gives the neutral value and an error line. Reads raw (no metamethods) straight off the Lua
// stack. The names' keys are pinned on the state's stack when read from the base level (a key
// is one push, no table read), else interned once per state in an array in the registry.
// Without a state every member reads as nil. Each member read stays on the stack until the
// reader goes, so a text stays valid as long; there is room for every member read once.
class TableReader {
public:
    // Takes one of two routes to the keys, pinned slots or an array from the registry; Push later
    // tells them apart by m_pinned being non-zero. `members` and the text behind `where` have to
    // outlive the reader, which keeps views of both.
    template <std::size_t N>
    TableReader(lua_State* L, int table, const Members<N>& members, std::string_view where)
        : m_L(L), m_table(table), m_names(members.names), m_where(where) {
        if (m_L == nullptr) {
            return;
        }
        // The height is noted before the key array is pushed, so the destructor drops the array
        // together with the values read.
        m_base = m_top = lua_gettop(m_L);
        // One slot for each member, plus spare ones for the key array and the temporaries used
        // while building it. Reading the same member again and again would use up this room.
        constexpr int kRoom = static_cast<int>(N) + 4;
        if (const int pinned = lua::PinnedKeys(m_L, m_names, kRoom); pinned != 0) [[likely]] {
            m_pinned = pinned;
            return;
        }
        if (!lua_checkstack(m_L, kRoom)) {
            // Nothing has been pushed yet, so clearing the state also rightly turns the destructor
            // into a no-op.
            m_L = nullptr; // reads as a table without members
            return;
        }
        // The lookup pushes its result in either case; a nil has to be popped before the new array
        // takes its slot.
        if (lua_rawgetp(m_L, LUA_REGISTRYINDEX, m_names.data()) != LUA_TTABLE) {
            lua_pop(m_L, 1);
            lua_createtable(m_L, static_cast<int>(N), 0);
            for (std::size_t i = 0; i < N; ++i) {
                lua_pushstring(m_L, m_names[i]);
                // Lua arrays count from 1, so member 0 lies at 1; Push adds the same 1 when it
                // reads.
                lua_rawseti(m_L, -2, static_cast<lua_Integer>(i + 1));
            }
            // lua_rawsetp pops the value it stores, so a copy is stored and the array itself stays
            // on the stack for Push.
            lua_pushvalue(m_L, -1);
            lua_rawsetp(m_L, LUA_REGISTRYINDEX, m_names.data());
        }
        // The array is now on top, so its slot is also the height from which Push counts on.
        m_keys = m_top = lua_gettop(m_L);
    }
    ~TableReader() {
        if (m_L != nullptr) {
            // Drops the values read, and with them the guarantee that views from Text stay valid;
            // whatever must last has to be copied before the reader goes.
            lua_settop(m_L, m_base);
        }
    }
    TableReader(const TableReader&) = delete;
    TableReader& operator=(const TableReader&) = delete;

    // Accepts a Lua number with an integral value or a string that parses as one. 3.0 gives 3 and
    // "12" gives 12, while 2.5 is reported and gives 0. A huge integral float such as 1e30 also
    // gives 0 but does not count as a failure.
    std::int64_t Integer(int member) const {
        int at = 0;
        const int type = Push(member, at);
        std::int64_t out = 0;
        bool ok = false;
        if (type == LUA_TNUMBER) {
            int exact = 0;
            // `exact` tells a real 0 from the 0 Lua returns when the number has no 64-bit integer
            // form.
            out = lua_tointegerx(m_L, at, &exact);
            if (exact != 0) {
                ok = true;
            } else if (const double d = lua_tonumber(m_L, at); std::isfinite(d) && d == std::floor(d)) {
                ok = true; // integral beyond the 64-bit range reads 0, as values do
            }
        } else if (type == LUA_TSTRING) {
            std::size_t size = 0;
            // The slot already holds a string, so lua_tolstring converts nothing in place; the
            // explicit length keeps embedded zero bytes in the view.
            const char* text = lua_tolstring(m_L, at, &size);
            if (auto parsed = text::ParseInt64(std::string_view(text, size))) {
                out = *parsed;
                ok = true;
            }
        }
        if (!ok) {
            Report(member, at, "an integer");
        }
        return out;
    }
    // Narrows without wrapping: 3000000000 is above INT32_MAX, so it is reported and gives 0
    // instead of a negative number. A member that failed in Integer arrives here as 0 and is not
    // counted a second time.
    std::int32_t Int(int member) const {
        const std::int64_t v = Integer(member);
        if (v < INT32_MIN || v > INT32_MAX) [[unlikely]] {
            ReportRange(member);
            return 0;
        }
        return static_cast<std::int32_t>(v);
    }
    // The text of a string member; empty for a missing one.
    std::string_view Text(int member) const {
        int at = 0;
        // A nil passes without a report, since texts are optional. Any other type that is not a
        // string counts as a failure, numbers included.
        if (const int type = Push(member, at); type == LUA_TSTRING) {
            std::size_t size = 0;
            const char* text = lua_tolstring(m_L, at, &size);
            return std::string_view(text, size);
        } else if (type != LUA_TNIL) {
            Report(member, at, "a string");
        }
        return {};
    }

    // Members read so far that were missing, wrong-typed or out of range.
    std::int32_t Failures() const { return m_failures; }

private:
    // Pushes table[name] and answers its type and slot (nil at 0 without a state).
    int Push(int member, int& at) const {
        // `at` stays 0 on this way out, which Report takes as the sign that there is no slot to
        // ask for a type.
        if (m_L == nullptr) {
            return LUA_TNIL;
        }
        if (m_pinned != 0) [[likely]] {
            // Pinned keys lie in consecutive slots in the order of the name list, so the member's
            // index is the offset.
            lua_pushvalue(m_L, m_pinned + member);
        } else {
            lua_rawgeti(m_L, m_keys, member + 1);
        }
        // This is the slot of the key just pushed; lua_rawget then replaces the key with the value
        // in that same slot. The count stays right only as long as nothing else leaves values on
        // the stack between reads.
        at = ++m_top;
        return lua_rawget(m_L, m_table);
    }
    [[gnu::cold, gnu::noinline]] void ReportRange(int member) const {
        ++m_failures;
        log::Error(std::string(m_where) + " : \"" + m_names[member] + "\" is out of range");
    }
    [[gnu::cold, gnu::noinline]] void Report(int member, int at, const char* wanted) const {
        // Counted even though the read goes on with a neutral value, so a caller can read a whole
        // record first and judge it once through Failures.
        ++m_failures;
        const char* got = at != 0 ? lua::Value::FromStack(m_L, at).TypeName() : "nil";
        log::Error(std::string(m_where) + " : \"" + m_names[member] + "\" is not " + wanted + " (" + got + ")");
    }

    lua_State* m_L;
    // Has to be an absolute slot: each read makes the stack grow, and an index counted from the
    // top would soon point elsewhere.
    int m_table;
    int m_base = 0;
    int m_keys = 0;   // the registry's array of keys, when not pinned
    int m_pinned = 0; // the slot of the first pinned key
    // Changes in const methods, as does m_failures: reading moves the stack but not what the
    // reader stands for.
    mutable int m_top = 0; // each member read stays in its own slot
    std::span<const char* const> m_names;
    std::string_view m_where;
    mutable std::int32_t m_failures = 0;
};

// Copies `text` into `s` within its room when it fits: a cleared string appended to takes a
// shorter way than a general assign (which allows for overlapping texts).
inline void SetText(std::string& s, std::string_view text) {
    // Because the string is cleared first, `text` must not be a view into `s` itself.
    s.clear();
    s.append(text);
}

// A fresh buff record of `type`, in GetBuffData's spare: the record is reused when nobody else
// holds it (a held record never changes), keeping its texts' room, so the record read every
// frame a GainBuff branch runs allocates nothing.
std::shared_ptr<BufferData>& SpareBuff(std::int32_t type) {
    // One record is shared by every call. While a caller still holds the last one its count is 2,
    // so a new record takes the spare's place and the caller's stays as it is. Once the caller
    // lets go the count is back to 1 and the same object is filled again. The count is only a
    // reliable test if no other thread copies the pointer meanwhile.
    static std::shared_ptr<BufferData> spare;
    if (spare == nullptr || spare.use_count() != 1) {
        spare = std::make_shared<BufferData>(type);
        return spare;
    }
    // Every member back as a new record has it, taken from the class itself; the texts only
    // cleared, so their room stays.
    BufferData& b = *spare;
    // The texts are moved out before the assignment below, which would otherwise replace them and
    // lose the room they have gathered.
    std::string icon = std::move(b.icon), describe = std::move(b.describe), effect = std::move(b.effect),
                uavEffect = std::move(b.uavEffect);
    b = BufferData(type); // the shared owner stays: assignment leaves it alone
    icon.clear();
    describe.clear();
    effect.clear();
    uavEffect.clear();
    b.icon = std::move(icon);
    b.describe = std::move(describe);
    b.effect = std::move(effect);
    b.uavEffect = std::move(uavEffect);
    return spare;
}

} // namespace

LuaFighterCreator& LuaFighterCreator::Instance() {
    VOR_HOOK_AS(LuaFighterCreator & (*)(), &LuaFighterCreator::Instance);
    // Built on the first call and kept until the program ends, which lets the facade be given the
    // address of m_fightData.
    static LuaFighterCreator instance;
    return instance;
}

// Starts a new battle record and allows binding again. The player list stays, so players added
// earlier take part in the next binding; ClearBattlePlayer drops them too.
void LuaFighterCreator::CreateFightData() {
    VOR_HOOK(&LuaFighterCreator::CreateFightData, this);
    m_fightData.Reset();
    m_bound = false;
}

void LuaFighterCreator::ClearBattlePlayer() {
    VOR_HOOK(&LuaFighterCreator::ClearBattlePlayer, this);
    m_playerList.clear();
    m_fightData.Reset();
    m_bound = false;
}

void LuaFighterCreator::BuildGameData() {
    VOR_HOOK(&LuaFighterCreator::BuildGameData, this);
    // Passes the address of the creator's own record, not a copy, so the facade and the setters
    // here work on the same data.
    IBattleFacade::Instance().BuildGameData(&m_fightData);
}

void LuaFighterCreator::SetPrepareTime(std::int32_t prepareTime) {
    VOR_HOOK(&LuaFighterCreator::SetPrepareTime, this, prepareTime);
    // The total and the current value start out equal; the same holds for the playing time below.
    m_fightData.totalPrepareTime = m_fightData.curPrepareTime = prepareTime;
}

void LuaFighterCreator::SetTotalTime(std::int32_t totalTime) {
    VOR_HOOK(&LuaFighterCreator::SetTotalTime, this, totalTime);
    m_fightData.curPlayingTime = m_fightData.totalPlayingTime = totalTime;
}

void LuaFighterCreator::SetBattleRotate(std::int32_t x, std::int32_t y, std::int32_t z) {
    VOR_HOOK(&LuaFighterCreator::SetBattleRotate, this, x, y, z);
    m_fightData.blueRotate = {0.0f, static_cast<float>(y), 0.0f};
    // Red faces the opposite way: y = 30 gives blue 30 and red 210. The sum is not wrapped, so y =
    // 270 gives 450 for red.
    m_fightData.redRotate = {0.0f, static_cast<float>(y) + 180.0f, 0.0f};
}

void LuaFighterCreator::SetMaxIndex(std::int32_t index) {
    VOR_HOOK(&LuaFighterCreator::SetMaxIndex, this, index);
    IBattleFacade::Instance().SetIncreaseIndex(index);
}

void LuaFighterCreator::SetFightARMode(bool isAR, float scale, float height, float offest, float distance, float arDoor,
                                       float arLerpDoor, float arLimitDoor) {
    VOR_HOOK(&LuaFighterCreator::SetFightARMode, this, isAR, scale, height, offest, distance, arDoor, arLerpDoor,
             arLimitDoor);
    FightData& d = m_fightData;
    d.isARPVEMode = isAR;
    d.arScale = scale;
    d.arHeight = height;
    d.arOffest = offest;
    d.arDistance = distance;
    d.arDoor = arDoor;
    d.arLerpDoor = arLerpDoor;
    d.arLimitDoor = arLimitDoor;
}

// Scale, height, offest and distance share their fields with SetFightARMode, so the later of the
// two calls decides them. The two mode flags are separate, and neither call clears the other's.
void LuaFighterCreator::SetFightARPVPMode(bool isAR, float scale, float height, float offest, float distance,
                                          bool isMaster) {
    VOR_HOOK(&LuaFighterCreator::SetFightARPVPMode, this, isAR, scale, height, offest, distance, isMaster);
    FightData& d = m_fightData;
    d.isARPVPMode = isAR;
    d.arScale = scale;
    d.arHeight = height;
    d.arOffest = offest;
    d.arDistance = distance;
    d.arMaster = isMaster;
}

void LuaFighterCreator::SetNormalJoin(bool state, std::int32_t fightTime) {
    VOR_HOOK(&LuaFighterCreator::SetNormalJoin, this, state, fightTime);
    // Turns milliseconds into whole seconds, halves rounded up: 2499 gives 2 and 2500 gives 3.
    m_fightData.overPlayingTime = static_cast<std::int32_t>(std::floor(static_cast<double>(fightTime) / 1000.0 + 0.5));
}

// Splits at '_' and appends the parts that parse, so "12_x_7" adds 12 and 7. The list is not
// cleared first, so a second call adds to what the first one left.
void LuaFighterCreator::SetCheckBullet(const std::string& str) {
    VOR_HOOK(&LuaFighterCreator::SetCheckBullet, this, str);
    std::string_view rest = str;
    while (!rest.empty()) {
        const std::size_t cut = rest.find('_');
        // Without a further '_' `cut` is npos and substr takes the whole rest, which is how the
        // last part gets read.
        if (auto v = text::ParseInt32(rest.substr(0, cut))) {
            m_fightData.checkBullets.push_back(*v);
        }
        if (cut == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(cut + 1);
    }
}

// False means that this ammunition id was already held. When the script gives no table, `data`
// stays null, nothing is stored and the answer is true.
bool LuaFighterCreator::SetTitanAmmunitionData(std::int32_t titanAmmunitionId) {
    VOR_HOOK(&LuaFighterCreator::SetTitanAmmunitionData, this, titanAmmunitionId);
    std::shared_ptr<TitanAmmunitionData> data;
    // The callback fills `data` through a reference to a local, and the check below counts on it
    // having run by the time this call returns.
    Network::NetworkHost::ReadObjectTable(
        "FightHandle", "GetTitanAmmunitionData", {titanAmmunitionId}, [&](lua_State* L, int table) {
            const TableReader read(L, table, kAmmunition, "LuaFighterCreator.SetTitanAmmunitionData");
            data = std::make_shared<TitanAmmunitionData>();
            data->ammunitionId = read.Int(kAmmunition("AmmunitionId"));
            data->bulletSizeRatio = read.Int(kAmmunition("BulletSizeRatio"));
        });
    if (data && !m_fightData.titanAmmunitionDatas.try_emplace(data->ammunitionId, data).second) {
        VOR_ERROR("ammunition " + std::to_string(data->ammunitionId) + " is already set; the first is kept");
        return false;
    }
    return true;
}

// Raises the flag and sets the text; the buffs for each condition come separately through
// SetSpecialAttack, which does not touch the flag.
void LuaFighterCreator::SetSpecialAttackDes(const std::string& des) {
    VOR_HOOK(&LuaFighterCreator::SetSpecialAttackDes, this, des);
    m_fightData.isSpecialAttack = true;
    m_fightData.specialAttackDesc = des;
}

bool LuaFighterCreator::SetSpecialAttack(std::int32_t condition, std::shared_ptr<BufferData> data) {
    VOR_HOOK(&LuaFighterCreator::SetSpecialAttack, this, condition, data);
    // try_emplace leaves an existing entry alone, so the first record for a condition wins and a
    // repeat is reported.
    if (!m_fightData.specialAttackDatas.try_emplace(condition, std::move(data)).second) {
        VOR_ERROR("condition " + std::to_string(condition) + " is already set; the first is kept");
        return false;
    }
    return true;
}

void LuaFighterCreator::SetClientId(const std::string& uid) {
    VOR_HOOK(&LuaFighterCreator::SetClientId, this, uid);
    // An unreadable id leaves the old one in place. If it is still 0 at binding, the id from
    // SetPlayerId takes over.
    if (auto v = text::ParseInt64(uid)) {
        m_fightData.clientId = *v;
    }
}

void LuaFighterCreator::SetBulletLimitGrade(std::int32_t num, float factor) {
    VOR_HOOK(&LuaFighterCreator::SetBulletLimitGrade, this, num, factor);
    // isOpenBulletMaxNumLimit has to be set before the grades are sent; grades that arrive earlier
    // are dropped, not kept for later.
    if (!m_fightData.isOpenBulletMaxNumLimit) {
        return;
    }
    // The lists come into being with the first grade, so a battle without grades can be told from
    // one with some.
    if (!m_fightData.bulletLimitGradeNums) {
        m_fightData.bulletLimitGradeNums.emplace();
    }
    if (!m_fightData.bulletLimitGradeFactors) {
        m_fightData.bulletLimitGradeFactors.emplace();
    }
    // Number and factor of a grade share one position in the two lists, so they must be pushed
    // together.
    m_fightData.bulletLimitGradeNums->push_back(num);
    m_fightData.bulletLimitGradeFactors->push_back(factor);
}

void LuaFighterCreator::SetRobotStartMinTime(std::int32_t time) {
    VOR_HOOK(&LuaFighterCreator::SetRobotStartMinTime, this, time);
    // Written to FightRuntimes and not to m_fightData, so it takes effect at once and does not
    // wait for a binding; the setters below do the same.
    FightRuntimes::MinStartTime = time;
}

void LuaFighterCreator::SetRobotStartMaxTime(std::int32_t time) {
    VOR_HOOK(&LuaFighterCreator::SetRobotStartMaxTime, this, time);
    FightRuntimes::MaxStartTime = time;
}

void LuaFighterCreator::SetSwitchAIMode(bool state) {
    VOR_HOOK(&LuaFighterCreator::SetSwitchAIMode, this, state);
    FightRuntimes::SwitchAiMode = state;
}

void LuaFighterCreator::SetSwitchFasterSelectShip(bool state) {
    VOR_HOOK(&LuaFighterCreator::SetSwitchFasterSelectShip, this, state);
    FightRuntimes::SwitchFasterSelectShip = state;
}

void LuaFighterCreator::SetSwitchEnjoyCamera(bool state) {
    VOR_HOOK(&LuaFighterCreator::SetSwitchEnjoyCamera, this, state);
    FightRuntimes::SwitchEnjoyCamera = state;
}

void LuaFighterCreator::SetSpaceshipPartCD(std::int32_t time) {
    VOR_HOOK(&LuaFighterCreator::SetSpaceshipPartCD, this, time);
    // Milliseconds in, seconds kept: 1500 becomes 1.5.
    FightRuntimes::ShipPairAddtionCD = static_cast<float>(time) / 1000.0f;
}

void LuaFighterCreator::SetPlayerId(const std::string& value) {
    VOR_HOOK(&LuaFighterCreator::SetPlayerId, this, value);
    // Unlike SetClientId, an unreadable text overwrites the old id, with 0.
    m_clientPlayerId = text::ParseInt64(value).value_or(0);
}

std::shared_ptr<Player> LuaFighterCreator::CreatePlayer(const std::string& playerid) {
    VOR_HOOK(&LuaFighterCreator::CreatePlayer, this, playerid);
    auto player = std::make_shared<Player>();
    // An unreadable id becomes 0. In BindingFightData a player of another camp with such an id
    // joins no side and can serve only as a carrier of wave values.
    player->uniqueId = text::ParseInt64(playerid).value_or(0);
    return player;
}

void LuaFighterCreator::AddPlayerList(std::shared_ptr<Player> player) {
    VOR_HOOK(&LuaFighterCreator::AddPlayerList, this, player);
    // The lookups below dereference the entries without a check, so a null must not get into the
    // list.
    VOR_FAIL_NULL(player);
    m_playerList.push_back(std::move(player));
}

// In a delegated GVG battle a player also answers to RFIPlayerId. Both ids are tried on each
// player before moving on, so an earlier player matched by RFIPlayerId wins over a later one
// matched by uniqueId. Returns -1 when nobody matches.
std::int32_t LuaFighterCreator::GetPlayerDataIndex(std::int64_t playerId) const {
    VOR_HOOK(&LuaFighterCreator::GetPlayerDataIndex, this, playerId);
    const bool delegated =
        m_fightData.battleState == BattleState::GVG && m_fightData.fightType == FightData::FightTypeEnum::Delegate;
    for (std::size_t i = 0; i < m_playerList.size(); ++i) {
        const Player& p = *m_playerList[i];
        if (p.uniqueId == playerId || (delegated && p.RFIPlayerId() == playerId)) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

Player* LuaFighterCreator::GetPlayerData(std::int64_t playerId) {
    VOR_HOOK(&LuaFighterCreator::GetPlayerData, this, playerId);
    const std::int32_t i = GetPlayerDataIndex(playerId);
    // The list stays the owner; the pointer holds until the player leaves the list, as in
    // ClearBattlePlayer.
    return i >= 0 ? m_playerList[static_cast<std::size_t>(i)].get() : nullptr;
}

Player* LuaFighterCreator::GetMasterPlayerData() const {
    VOR_HOOK(&LuaFighterCreator::GetMasterPlayerData, this);
    for (const auto& p : m_playerList) {
        if (p->isMaster == 1) {
            return p.get();
        }
    }
    return nullptr;
}

void LuaFighterCreator::AddSupportPlayerList(std::shared_ptr<Player> player, std::int32_t time, std::int32_t type) {
    VOR_HOOK(&LuaFighterCreator::AddSupportPlayerList, this, player, time, type);
    VOR_FAIL_NULL(player);
    auto support = std::make_shared<SupportData>();
    support->player = std::move(player);
    support->playingTime = time;
    // Kept apart from m_playerList, so GetPlayerData does not find supporters. Binding tags their
    // ships Rivalry.
    m_fightData.rivalrySupportDatas.push_back(std::move(support));
}

void LuaFighterCreator::AddFriendPlayerList(std::shared_ptr<Player> player) {
    VOR_HOOK(&LuaFighterCreator::AddFriendPlayerList, this, player);
    VOR_FAIL_NULL(player);
    auto support = std::make_shared<SupportData>();
    support->player = std::move(player);
    // Binding decides ship by ship whether these count as Client or Friend, depending on the
    // battle state.
    m_fightData.friendPlayerDatas.push_back(std::move(support));
}

void LuaFighterCreator::AddOpponentSupportList(std::shared_ptr<Player> player) {
    VOR_HOOK(&LuaFighterCreator::AddOpponentSupportList, this, player);
    VOR_FAIL_NULL(player);
    auto support = std::make_shared<SupportData>();
    support->player = std::move(player);
    // Tagged Rivalry at binding like the rivalry supporters; SetShipDamageCount visits this list
    // only in a duel.
    m_fightData.opponentSupportDatas.push_back(std::move(support));
}

std::shared_ptr<SpaceshipData> LuaFighterCreator::CreateSpaceship() {
    VOR_HOOK(&LuaFighterCreator::CreateSpaceship, this);
    return std::make_shared<SpaceshipData>();
}

std::shared_ptr<BufferData> LuaFighterCreator::CreateBuffData(std::int32_t type) {
    VOR_HOOK(&LuaFighterCreator::CreateBuffData, this, type);
    return std::make_shared<BufferData>(type);
}

// Gives null when no table is read, when a member checked below is bad, or when the colour does
// not parse; only the last case also leaves a text in m_buffDataError. The record comes from
// SpareBuff, so a caller that holds on to it costs the next call a new allocation but does not see
// its record change.
std::shared_ptr<BufferData> LuaFighterCreator::GetBuffData(std::int32_t buffID) {
    VOR_HOOK(&LuaFighterCreator::GetBuffData, this, buffID);
    m_buffDataError.clear();
    std::shared_ptr<BufferData> out;
    // Runs every frame a GainBuff branch does: the members are read where the table lies.
    Network::NetworkHost::ReadObjectTable("FightHandle", "BattleBufferData2", {buffID}, [&](lua_State* L, int table) {
        const TableReader read(L, table, kBuff, "LuaFighterCreator.GetBuffData");
        // The kind is read first because the record is constructed from it.
        std::shared_ptr<BufferData>& buff = SpareBuff(read.Int(kBuff("BuffEffectType")));
        buff->id = read.Int(kBuff("BuffId"));
        buff->state = read.Int(kBuff("BuffType"));
        buff->value = read.Int(kBuff("BuffValue"));
        // Scripts give times in milliseconds and the record keeps seconds, so 2500 becomes 2.5.
        buff->duration = static_cast<float>(read.Int(kBuff("Duration"))) / 1000.0f;
        buff->maxNum = read.Int(kBuff("MaxNum"));
        buff->interval = static_cast<float>(read.Int(kBuff("Interval"))) / 1000.0f;
        buff->clearType = read.Int(kBuff("BuffClearType"));
        SetText(buff->icon, read.Text(kBuff("str_BuffIcon")));
        SetText(buff->effect, read.Text(kBuff("str_BuffEffect")));
        SetText(buff->describe, read.Text(kBuff("str_BuffDescribe")));
        buff->coverBuffGroup = read.Int(kBuff("CoverBuffGroup"));
        // `out` is still null here, so the caller gets nothing. The half-filled record stays the
        // spare, which does no harm because SpareBuff resets it before its next use.
        if (read.Failures() > 0) {
            return; // a buff with a guessed amount or kind would act wrongly
        }
        const std::string_view uav = read.Text(kBuff("str_Uaveffect"));
        // The text holds an effect name, then optionally a colour number after '_': "glow_3_x"
        // gives the effect "glow" and the colour 3, and what follows is ignored. Without a '_' the
        // whole text is the name and the colour stays as a new record has it.
        const std::size_t cut = uav.find('_');
        SetText(buff->uavEffect, uav.substr(0, cut));
        if (cut != std::string_view::npos) {
            const std::string_view rest = uav.substr(cut + 1);
            const std::string_view colour = rest.substr(0, rest.find('_'));
            if (auto v = text::ParseInt32(colour)) {
                buff->uavEffectColorType = *v;
            } else {
                // The colour is copied into the message here, since its view dies with the reader
                // at the end of the callback.
                m_buffDataError =
                    "buff " + std::to_string(buffID) + " : colour \"" + std::string(colour) + "\" is not an integer";
                VOR_ERROR(m_buffDataError);
                return;
            }
        }
        out = buff; // kept as the spare: reused once the caller lets it go
    });
    return out;
}

std::shared_ptr<SkillData> LuaFighterCreator::CreateSkillData(const std::string& uid) {
    VOR_HOOK(&LuaFighterCreator::CreateSkillData, this, uid);
    auto skill = std::make_shared<SkillData>();
    if (auto v = text::ParseInt64(uid)) {
        skill->uniqueId = *v;
    }
    return skill;
}

std::shared_ptr<DeviceData> LuaFighterCreator::CreateDevice(std::shared_ptr<SkillData> data) {
    VOR_HOOK(&LuaFighterCreator::CreateDevice, this, data);
    return std::make_shared<DeviceData>(std::move(data));
}

std::shared_ptr<DeviceData> LuaFighterCreator::CreateBornDevice(std::shared_ptr<SkillData> data) {
    VOR_HOOK(&LuaFighterCreator::CreateBornDevice, this, data);
    auto device = std::make_shared<DeviceData>(std::move(data));
    // The list and the script share one device, so values the script fills in afterwards reach the
    // battle record.
    m_fightData.bornDevices.push_back(device);
    return device;
}

std::shared_ptr<ShieldData> LuaFighterCreator::CreateShield() {
    VOR_HOOK(&LuaFighterCreator::CreateShield, this);
    return std::make_shared<ShieldData>();
}

std::shared_ptr<CaptainData> LuaFighterCreator::CreateCaptain() {
    VOR_HOOK(&LuaFighterCreator::CreateCaptain, this);
    return std::make_shared<CaptainData>();
}

std::shared_ptr<UavData> LuaFighterCreator::CreateUav() {
    VOR_HOOK(&LuaFighterCreator::CreateUav, this);
    return std::make_shared<UavData>();
}

std::shared_ptr<WaveData> LuaFighterCreator::CreateWavePve() {
    VOR_HOOK(&LuaFighterCreator::CreateWavePve, this);
    auto wave = std::make_shared<WaveData>();
    // Waves are kept in the order of creation, and that order matters: ApplyWaveValues takes its
    // waves from the front of the list.
    m_fightData.pveDatas.push_back(wave);
    return wave;
}

std::shared_ptr<WaveData> LuaFighterCreator::CreateWaveNertual() {
    VOR_HOOK(&LuaFighterCreator::CreateWaveNertual, this);
    auto wave = std::make_shared<WaveData>();
    m_fightData.selfNeturalDatas.push_back(wave);
    return wave;
}

std::shared_ptr<ObstacleData> LuaFighterCreator::CreateObstacle() {
    VOR_HOOK(&LuaFighterCreator::CreateObstacle, this);
    auto obstacle = std::make_shared<ObstacleData>();
    // Player and camp are left open here; BindingFightData gives each obstacle player 0 and camp
    // 10.
    m_fightData.obstacleDatas.push_back(obstacle);
    return obstacle;
}

std::shared_ptr<RAData> LuaFighterCreator::CreateRAD() {
    VOR_HOOK(&LuaFighterCreator::CreateRAD, this);
    return std::make_shared<RAData>();
}

std::shared_ptr<CharacterData> LuaFighterCreator::CreateCharacter() {
    VOR_HOOK(&LuaFighterCreator::CreateCharacter, this);
    return std::make_shared<CharacterData>();
}

std::shared_ptr<TAData> LuaFighterCreator::CreateTAD() {
    VOR_HOOK(&LuaFighterCreator::CreateTAD, this);
    return std::make_shared<TAData>();
}

void LuaFighterCreator::CreateDrama(const std::string& icon, const std::string& name, const std::string& content) {
    VOR_HOOK(&LuaFighterCreator::CreateDrama, this, icon, name, content);
    // A line without icon or content is dropped silently, while an empty name is accepted.
    if (icon.empty() || content.empty()) {
        return;
    }
    auto drama = std::make_shared<DramaData>();
    drama->icon = icon;
    drama->name = name;
    drama->content = content;
    m_fightData.dramaDatas.push_back(std::move(drama));
}

std::shared_ptr<ShipDamageInfoData> LuaFighterCreator::CreateShipDamageInfo() {
    VOR_HOOK(&LuaFighterCreator::CreateShipDamageInfo, this);
    return std::make_shared<ShipDamageInfoData>();
}

// Writes each total into the ships of the running battle and keeps the highest one. It works on
// the data the facade answers with, not directly on m_fightData. Each entry goes through the lists
// of both sides, so the cost is entries times ships.
void LuaFighterCreator::SetShipDamageCount(const std::vector<std::shared_ptr<ShipDamageInfoData>>& shipDamageInfos) {
    VOR_HOOK(&LuaFighterCreator::SetShipDamageCount, this, shipDamageInfos);
    FightData* data = IBattleFacade::Instance().LogicRequestGameData();
    VOR_FAIL_NULL(data);
    const bool duel = IBattleFacade::Instance().getBattleState() == BattleState::DUEL;
    // Starting from 0 makes the result the highest total of this call alone: 300, 900 and 500 give
    // 900, and an empty list gives 0.
    data->maxTotalDamage = 0;
    for (const auto& info : shipDamageInfos) {
        if (info == nullptr) {
            continue;
        }
        data->maxTotalDamage = std::max(data->maxTotalDamage, info->damage);
        const auto write = [&info](const std::vector<std::shared_ptr<SpaceshipData>>& ships) {
            for (const auto& ship : ships) {
                // Ships are matched by index alone and the player id is not compared, so indices
                // have to be unique across the sides. The search does not stop at a hit, so every
                // ship with that index is written.
                if (ship && ship->index == info->index) {
                    ship->totalDamage = info->damage;
                }
            }
        };
        const auto players = [&write](const std::vector<std::shared_ptr<Player>>& list) {
            for (const auto& p : list) {
                if (p) {
                    write(p->Spaceships());
                }
            }
        };
        const auto supports = [&write](const std::vector<std::shared_ptr<SupportData>>& list) {
            for (const auto& s : list) {
                if (s && s->player) {
                    write(s->player->Spaceships());
                }
            }
        };
        const auto waves = [&write](const std::vector<std::shared_ptr<WaveData>>& list) {
            for (const auto& w : list) {
                if (w) {
                    write(w->spDatas());
                }
            }
        };
        players(data->oneSelfDatas);
        supports(data->friendPlayerDatas);
        waves(data->selfNeturalDatas);
        players(data->rivalryDatas);
        waves(data->pveDatas);
        if (duel) {
            supports(data->opponentSupportDatas);
        }
    }
}

// Turns the script's tables into records for SetShipDamageCount. An empty list returns early and
// leaves the old maximum standing, whereas the other method would set it to 0.
void LuaFighterCreator::SetShipDamageCount2(const std::vector<lua::Table>& datas) {
    VOR_HOOK(&LuaFighterCreator::SetShipDamageCount2, this, datas);
    if (datas.empty()) {
        return;
    }
    std::vector<std::shared_ptr<ShipDamageInfoData>> infos;
    infos.reserve(datas.size());
    // Bad members are logged but the record is still added with zeros in their place, so the
    // result has one entry per table.
    const auto readInfo = [&](lua_State* L, int table) {
        const TableReader read(L, table, kDamageInfo, "LuaFighterCreator.SetShipDamageCount2");
        auto info = std::make_shared<ShipDamageInfoData>();
        info->playerId = read.Integer(kDamageInfo("playerId"));
        info->index = read.Int(kDamageInfo("index"));
        info->damage = read.Int(kDamageInfo("damage"));
        infos.push_back(std::move(info));
    };
    for (const lua::Table& table : datas) {
        if (!table.Read(readInfo)) {
            readInfo(nullptr, 0); // a table of a closed state: every member missing
        }
    }
    SetShipDamageCount(infos);
}

// Gives every ship of the player the same owner id, camp and tag; null entries are passed over.
void LuaFighterCreator::StampPlayerShips(const Player& player, const std::string& tag) {
    VOR_HOOK(&LuaFighterCreator::StampPlayerShips, player, tag);
    for (const auto& ship : player.Spaceships()) {
        if (ship) {
            ship->SetRuntimes(player.uniqueId, player.camp, tag);
        }
    }
}

// Copies life, energy and part values from the ships of `carrier` onto the wave ships with the
// same index. The carrier is a player used as a container and does not join a side itself.
void LuaFighterCreator::ApplyWaveValues(const Player& carrier, const std::vector<std::shared_ptr<WaveData>>& waves,
                                        std::int32_t count) {
    VOR_HOOK(&LuaFighterCreator::ApplyWaveValues, carrier, waves, count);
    // Clamps the count at both ends: 5 with three waves gives 3, and -1 gives 0, which would
    // otherwise turn into a huge unsigned number.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), waves.size());
    for (std::size_t w = 0; w < n; ++w) {
        const auto& ships = waves[w]->spDatas();
        for (auto it = ships.rbegin(); it != ships.rend(); ++it) {
            SpaceshipData& ship = **it;
            // Depends on the wave ships having their final indices, which is why binding numbers
            // the waves before it comes here. Ships the carrier does not know keep their values.
            const SpaceshipData* from = carrier.GetSpaceshipData(ship.index);
            if (from == nullptr) {
                continue;
            }
            ship.curBowLife = from->curBowLife;
            ship.maxBowLife = from->maxBowLife;
            ship.SetCurEnergy(from->curEnergy()); // against the wave ship's old maximum
            ship.maxEnergy = from->maxEnergy;
            ship.SetCurHp(from->curHp());
            ship.maxHp = from->maxHp;
            ship.curLeftWingLife = from->curLeftWingLife;
            ship.maxLeftWingLife = from->maxLeftWingLife;
            ship.curPoopLife = from->curPoopLife;
            ship.maxPoopLife = from->maxPoopLife;
            ship.curRightWingLife = from->curRightWingLife;
            ship.maxRightWingLife = from->maxRightWingLife;
        }
    }
}

// Order matters: settings, then the client, whose camp and id the later steps compare against,
// then numbering of ships and waves, then supporters, then the remaining players, and the handover
// last.
void LuaFighterCreator::BindingFightData() {
    VOR_HOOK(&LuaFighterCreator::BindingFightData, this);
    // A second binding would append every player to the sides again.
    VOR_FAIL_COND(m_bound, "already bound; reset with CreateFightData or ClearBattlePlayer first");
    m_battleReplayData.reset(); // every battle starts without a kept replay
    FightData& d = m_fightData;
    IBattleFacade& proxy = IBattleFacade::Instance();
    const bool gvg = d.battleState == BattleState::GVG;

    FightRuntimes::ViewCameraMode = false;
    FightRuntimes::OpenCameraMode = BattleHost::PlayerSetting("StartLense");
    FightRuntimes::CameraRotateMode = BattleHost::PlayerSetting("CameraRotate");
    // With the setting off the mode is true. With it on, the mode is the opposite of
    // m_pveLineUpMode, so it is false only when both are on.
    FightRuntimes::LineUpMode = BattleHost::PlayerSetting("LineUp") ? !m_pveLineUpMode : true;
    FightRuntimes::LineUpModeShow = m_pveLineUpMode;
    FightRuntimes::PathMode = BattleHost::PlayerSetting("SeniorCommand");

    if (d.clientId == 0) {
        // An id set by SetClientId has priority; the one from SetPlayerId steps in when there is
        // none.
        d.clientId = m_clientPlayerId;
    }
    const Player* client = GetPlayerData(d.clientId);
    // Leaving here keeps m_bound false, so the script can add the player and bind again without a
    // reset. The sides have not been touched yet.
    VOR_FAIL_COND(client == nullptr, "client player not found");
    if (const Player* master = GetMasterPlayerData()) {
        d.isMaster = master->uniqueId == d.clientId || (gvg && master->RFIPlayerId() == d.clientId);
    }
    if (gvg) {
        d.delegateId = client->uniqueId;
    }
    d.clientBlue = client->side == 1;
    d.clientCamp = client->camp;
    d.clientSeed = client->randomSeed;

    // Indices: client ships (each before its skills and drones), enemy waves, neutral waves.
    for (const auto& ship : client->Spaceships()) {
        // An index of 1 or more came with the record and is kept; anything lower counts as
        // unassigned and draws the next number from the facade.
        if (ship->index < 1) {
            ship->index = proxy.IncreaseIndex();
        }
        ship->SetRuntimes(client->uniqueId, client->camp, std::string(TagUtility::Client));
    }
    // The client goes in first, so it heads oneSelfDatas; the loop over all players further down
    // skips it to avoid a second entry.
    d.oneSelfDatas.push_back(m_playerList[static_cast<std::size_t>(GetPlayerDataIndex(d.clientId))]);
    const auto stampWaves = [&proxy](const std::vector<std::shared_ptr<WaveData>>& waves, std::int32_t camp,
                                     std::string_view tag) {
        for (const auto& wave : waves) {
            for (const auto& ship : wave->spDatas()) {
                if (ship->index < 1) {
                    ship->index = proxy.IncreaseIndex();
                }
                // Wave ships have no player behind them, so their owner id is 0 and the camp and
                // tag alone tell the side.
                ship->SetRuntimes(0, camp, std::string(tag));
            }
        }
    };
    stampWaves(d.pveDatas, kCampMonster, TagUtility::Rivalry);
    stampWaves(d.selfNeturalDatas, kCampPlayerMinor, TagUtility::SelfNeutral);

    for (const auto* supports : {&d.rivalrySupportDatas, &d.opponentSupportDatas}) {
        for (const auto& s : *supports) {
            if (s->player) {
                StampPlayerShips(*s->player, std::string(TagUtility::Rivalry));
            }
        }
    }
    // In these two states a supporter's ship counts as the client's own only if its playerId is
    // the client's; in other states every supporter's ship is tagged Client. The comparison reads
    // playerId before SetRuntimes stamps the ship.
    const bool friendByOwner = d.battleState == BattleState::WOLF || d.battleState == BattleState::DUEL;
    for (const auto& s : d.friendPlayerDatas) {
        if (!s->player) {
            continue;
        }
        for (const auto& ship : s->player->Spaceships()) {
            const bool other = friendByOwner && ship->playerId != d.clientId;
            ship->SetRuntimes(s->player->uniqueId, s->player->camp,
                              std::string(other ? TagUtility::Friend : TagUtility::Client));
        }
    }

    for (const auto& player : m_playerList) {
        // Players of the client's camp become friends. Others with a positive id become rivals,
        // and those without one are carriers, told apart by camp, whose values go onto the waves.
        if (player->camp == d.clientCamp) {
            const bool isClient = player->uniqueId == d.clientId || (gvg && player->RFIPlayerId() == d.clientId);
            if (!isClient) {
                StampPlayerShips(*player, std::string(TagUtility::Friend));
                d.oneSelfDatas.push_back(player);
            }
        } else if (player->uniqueId > 0) {
            StampPlayerShips(*player, std::string(TagUtility::Rivalry));
            d.rivalryDatas.push_back(player);
        } else if (player->camp == kCampPlayerMinor) {
            // m_neutralIndex and m_pveIndex say how many waves, counted from the first, take over
            // the carrier's values; later waves start with their own.
            ApplyWaveValues(*player, d.selfNeturalDatas, m_neutralIndex);
        } else if (player->camp == kCampMonster) {
            ApplyWaveValues(*player, d.pveDatas, m_pveIndex);
        }
    }
    for (const auto& obstacle : d.obstacleDatas) {
        obstacle->SetPlayer(0, kCampNeutrality);
    }
    d.fightBossId = d.mission.GetBossId();
    // Set before the handover, so a binding started from inside SetGameData would already be
    // refused.
    m_bound = true;
    proxy.SetGameData(&d);
}

} // namespace vor
