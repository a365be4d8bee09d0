#pragma once
// Records as Lua tables, for the scripts' module pb: the same codec and wire rules as C++,
// reached by record name. A record becomes a table of its members by their .proto names;
// absent strings, byte strings and nested records are nil, lists are arrays (from 1), 64-bit
// integers Lua integers, enumerations numbers. Reading a table back is strict: a member of the
// wrong type is refused with its path ("S2CLogin.token : a string is wanted, got number").
//
// Decoded tables fill on first touch: pb.decode checks the whole body and keeps the decoded
// record in a Lua-owned block; each record's table starts empty with a metatable, and the
// first read, write, pairs or # of it fills its members (nested records again as such
// tables) and drops the metatable, so from then on it is a plain table. Only a raw walk of a
// table never touched (next, or a C module's lua_next) sees its two private keys instead, and
// setmetatable on one is refused (its metatable is protected) rather than hiding its members.
//
// The generated <topic>.lua.cpp files hold LuaFill, LuaFieldCount and LuaReadRecord for each
// record (in namespace vor, found by argument-dependent lookup) and register every record here.

#include <lua.hpp>

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "messages/Record.h"

namespace vor::wire::lua {

// Member names as Lua strings, by the address of their C text: a table at stack slot `keys`
// (made once per state), so a member's key is found without hashing its text again.
void PushKey(lua_State* L, int keys, const char* key);
// Pushes the key table of the state (creating it once) and answers its slot.
int PushKeys(lua_State* L);

// Where a table is being written: the key table's slot; for a record filled on first touch
// also the slot of the body it was decoded from and its own bytes there, where its nested
// records are found, unless `lazy` is off (inside a list: filled at once, with the list).
struct Out {
    lua_State* L;
    int keys;
    int body = 0;
    const uint8_t* begin = nullptr;
    const uint8_t* end = nullptr;
    bool lazy = false;
};

// Decodes the bytes o.begin..o.end as a record and fills the table on top of the stack with
// it; false with the reason in `error` (the bytes were checked at decode, so only a memory
// bound can refuse them).
using FillFn = bool (*)(Out& o, std::string& error);

// Pushes an empty table over the bytes [begin, end) of the body at o.body that `fill` fills
// on first touch; `fields` sizes it for its members.
void PushLazy(Out& o, const uint8_t* begin, const uint8_t* end, int fields, FillFn fill);

// The bytes of the only field `number` (length-delimited) of the record o.begin..o.end, or
// false when it is not there exactly once.
bool FindOnly(const Out& o, uint32_t number, const uint8_t*& begin, const uint8_t*& end);

// A record of each kind to decode into, reused; a nested use (a finaliser that decodes while
// a fill runs) gets one of its own.
template <class T> class Scratch {
public:
    Scratch() {
        if (Busy()) {
            m_own = std::make_unique<T>();
            m_record = m_own.get();
        } else {
            Busy() = true;
            m_record = &Shared();
        }
    }
    ~Scratch() {
        if (!m_own) {
            Busy() = false;
        }
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    T& operator*() { return *m_record; }

private:
    static bool& Busy() {
        thread_local bool busy = false;
        return busy;
    }
    static T& Shared() {
        thread_local T shared;
        return shared;
    }
    std::unique_ptr<T> m_own;
    T* m_record = nullptr;
};

template <class T> bool FillFromBytes(Out& o, std::string& error) {
    Scratch<T> rec;
    const WireResult r = Deserialize(std::span(o.begin, o.end), *rec);
    if (!r) {
        error = r.Message();
        return false;
    }
    LuaFill(o, *rec);
    return true;
}

// Where a table read failed, built outwards as the read unwinds.
struct Path {
    int keys = 0; // the key table's slot
    std::string where;
    std::string reason;
    int depth = 0;

    void Fail(std::string_view key, std::string why) {
        where.assign(key);
        reason = std::move(why);
    }
    void Within(std::string_view key) { where = std::string(key) + (where.empty() ? "" : "." + where); }
    void Within(std::string_view key, std::size_t index) {
        where = std::string(key) + "[" + std::to_string(index) + "]" + (where.empty() ? "" : "." + where);
    }
};

template <class T> struct IsOpt : std::false_type {};
template <class T> struct IsOpt<Opt<T>> : std::true_type {};
template <class T> struct IsOpt<Box<T>> : std::true_type {};
template <class T> struct IsList : std::false_type {};
template <class T> struct IsList<std::vector<T>> : std::true_type {};
template <class T> struct IsList<List<T>> : std::true_type {};

std::string WrongType(lua_State* L, int index, const char* wanted);

template <class V> void PushValue(Out& o, const V& v) {
    lua_State* L = o.L;
    if constexpr (std::is_same_v<V, bool>) {
        lua_pushboolean(L, v ? 1 : 0);
    } else if constexpr (std::is_enum_v<V> || std::is_integral_v<V>) {
        lua_pushinteger(L, static_cast<lua_Integer>(v));
    } else if constexpr (std::is_floating_point_v<V>) {
        lua_pushnumber(L, static_cast<lua_Number>(v));
    } else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::vector<uint8_t>>) {
        lua_pushlstring(L, reinterpret_cast<const char*>(v.data()), v.size());
    } else {
        lua_createtable(L, 0, LuaFieldCount(&v));
        const bool lazy = o.lazy;
        o.lazy = false; // no bytes of its own at hand: its nested records fill with it
        LuaFill(o, v);
        o.lazy = lazy;
    }
}

// A nested record: a table over its own bytes that fills on first touch where they are at
// hand, else filled at once.
template <class T> void PushRecord(Out& o, uint32_t number, const T& m) {
    const uint8_t* begin = nullptr;
    const uint8_t* end = nullptr;
    if (o.lazy && FindOnly(o, number, begin, end)) {
        PushLazy(o, begin, end, LuaFieldCount(&m), &FillFromBytes<T>);
    } else {
        PushValue(o, m);
    }
}

template <class V> void PushField(Out& o, const char* key, uint32_t number, const V& v) {
    lua_State* L = o.L;
    if constexpr (IsOpt<V>::value) {
        if (!v.has()) {
            return;
        }
        PushKey(L, o.keys, key);
        if constexpr (std::is_base_of_v<RecordBase, std::remove_cvref_t<decltype(v.value())>>) {
            PushRecord(o, number, v.value());
        } else {
            PushValue(o, v.value());
        }
    } else if constexpr (IsList<V>::value) {
        PushKey(L, o.keys, key);
        lua_createtable(L, static_cast<int>(v.size()), 0);
        const bool lazy = o.lazy;
        o.lazy = false;
        for (std::size_t i = 0; i < v.size(); ++i) {
            PushValue(o, static_cast<const typename V::value_type&>(v[i]));
            lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
        }
        o.lazy = lazy;
    } else {
        PushKey(L, o.keys, key);
        PushValue(o, v);
    }
    lua_rawset(L, -3);
}

// Reads the value at `index` into `out`; false with the reason in `path`.
template <class V> bool ReadValue(lua_State* L, int index, V& out, Path& path) {
    if constexpr (std::is_same_v<V, bool>) {
        if (!lua_isboolean(L, index)) {
            path.reason = WrongType(L, index, "a boolean");
            return false;
        }
        out = lua_toboolean(L, index) != 0;
    } else if constexpr (std::is_enum_v<V> || std::is_integral_v<V>) {
        using I = std::conditional_t<std::is_enum_v<V>, std::underlying_type<V>, std::type_identity<V>>::type;
        int isInteger = 0;
        const lua_Integer v = lua_tointegerx(L, index, &isInteger);
        if (lua_type(L, index) != LUA_TNUMBER || !isInteger) {
            path.reason = WrongType(L, index, "an integer");
            return false;
        }
        if constexpr (sizeof(I) < sizeof(lua_Integer)) {
            if (v < static_cast<lua_Integer>(std::numeric_limits<I>::min()) ||
                v > static_cast<lua_Integer>(std::numeric_limits<I>::max())) {
                path.reason = "the integer " + std::to_string(v) + " is out of range";
                return false;
            }
        }
        out = static_cast<V>(static_cast<I>(v));
    } else if constexpr (std::is_floating_point_v<V>) {
        if (lua_type(L, index) != LUA_TNUMBER) {
            path.reason = WrongType(L, index, "a number");
            return false;
        }
        out = static_cast<V>(lua_tonumber(L, index));
    } else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::vector<uint8_t>>) {
        if (lua_type(L, index) != LUA_TSTRING) {
            path.reason = WrongType(L, index, "a string");
            return false;
        }
        std::size_t n = 0;
        const char* s = lua_tolstring(L, index, &n);
        out.assign(reinterpret_cast<const typename V::value_type*>(s),
                   reinterpret_cast<const typename V::value_type*>(s) + n);
    } else {
        if (!lua_istable(L, index)) {
            path.reason = WrongType(L, index, "a table");
            return false;
        }
        if (++path.depth > kMaxDepth) {
            path.reason = "records nest too deeply";
            return false;
        }
        const bool ok = LuaReadRecord(L, index, out, path);
        --path.depth;
        return ok;
    }
    return true;
}

// Reads member `key` of the table at `t` (raw: no metamethod runs); nil leaves it as it is.
template <class V> bool ReadField(lua_State* L, int t, const char* key, V& m, Path& path) {
    PushKey(L, path.keys, key);
    if (lua_rawget(L, t) == LUA_TNIL) {
        lua_pop(L, 1);
        return true;
    }
    const int at = lua_gettop(L);
    bool ok = true;
    if constexpr (IsOpt<V>::value) {
        ok = ReadValue(L, at, m.emplace(), path);
        if (!ok) {
            path.Within(key);
        }
    } else if constexpr (IsList<V>::value) {
        if (!lua_istable(L, at)) {
            path.Fail(key, WrongType(L, at, "a list"));
            ok = false;
        } else {
            m.clear();
            const auto n = static_cast<std::size_t>(lua_rawlen(L, at));
            for (std::size_t i = 1; ok && i <= n; ++i) {
                lua_rawgeti(L, at, static_cast<lua_Integer>(i));
                typename V::value_type item{};
                ok = ReadValue(L, lua_gettop(L), item, path);
                if (ok) {
                    m.push_back(std::move(item));
                } else {
                    path.Within(key, i);
                }
                lua_pop(L, 1);
            }
        }
    } else {
        ok = ReadValue(L, at, m, path);
        if (!ok) {
            path.Within(key);
        }
    }
    lua_pop(L, 1);
    return ok;
}

// One record's table codec.
struct Codec {
    const char* name;
    // Encodes the table at `index`; false with the reason in `error`.
    bool (*encode)(lua_State* L, int index, std::vector<uint8_t>& out, std::string& error);
    // Pushes the table of the body (a string) at `index`; false (nothing pushed) with the
    // reason in `error`.
    bool (*decode)(lua_State* L, int index, std::string& error);
};

template <class T> bool EncodeTable(lua_State* L, int index, std::vector<uint8_t>& out, std::string& error) {
    T rec;
    Path path;
    path.keys = PushKeys(L);
    const bool read = LuaReadRecord(L, index, rec, path);
    lua_pop(L, 1);
    if (!read) {
        error = std::string(T::kRecordName) + "." + path.where + " : " + path.reason;
        return false;
    }
    const WireResult r = Serialize(out, rec);
    if (!r) {
        error = r.Message();
    }
    return r.ok();
}

// Checks the body at `index` as a whole and pushes its table, filled on first touch.
template <class T> bool DecodeTable(lua_State* L, int index, std::string& error) {
    std::size_t n = 0;
    const auto* body = reinterpret_cast<const uint8_t*>(lua_tolstring(L, index, &n));
    if (n > UINT32_MAX) { // where a table's bytes lie is kept in 32 bits
        error = "a body of " + std::to_string(n) + " bytes is too long";
        return false;
    }
    {
        Scratch<T> rec;
        const WireResult r = Deserialize(std::span(body, n), *rec);
        if (!r) {
            error = r.Message();
            return false;
        }
    }
    Out o{L, 0, index, body, body + n, true};
    PushLazy(o, body, body + n, LuaFieldCount(static_cast<const T*>(nullptr)), &FillFromBytes<T>);
    return true;
}

class Registry {
public:
    template <class T> void Add() { Insert(Codec{T::kRecordName, &EncodeTable<T>, &DecodeTable<T>}); }
    const Codec* Find(std::string_view name) const;
    std::size_t size() const { return m_codecs.size(); }

private:
    void Insert(const Codec& codec);
    std::unordered_map<std::string_view, Codec> m_codecs;
};

// Every record of the protocol (the generated registrations).
const Registry& AllTables();

// The module pb: pb.encode(name, table) -> bytes, pb.decode(name, bytes) -> table and
// pb.type(name) -> name, "message" (nil for an unknown name). A failure is a Lua error naming
// the record, the member and, for a body, the offset.
int luaopen_pb(lua_State* L);

} // namespace vor::wire::lua
