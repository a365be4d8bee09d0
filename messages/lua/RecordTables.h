#pragma once
// Records as Lua tables, for the scripts' module pb: the same codec and wire rules as C++,
// reached by record name. A record becomes a table of its members by their .proto names;
// absent strings, byte strings and nested records are nil, lists are arrays (from 1), 64-bit
// integers Lua integers, enumerations numbers. Reading a table back is strict: a member of the
// wrong type is refused with its path ("S2CLogin.token : a string is wanted, got number").
//
// The generated <topic>.lua.cpp files hold LuaPushRecord and LuaReadRecord for each record
// (in namespace vor, found by argument-dependent lookup) and register every record here.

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

// Where a table is being written.
struct Out {
    lua_State* L;
    int keys;
};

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

// A fresh table for a record of `fields` members on the stack.
void BeginTable(Out& o, std::size_t fields);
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
        LuaPushRecord(o, v);
    }
}

template <class V> void PushField(Out& o, const char* key, const V& v) {
    lua_State* L = o.L;
    if constexpr (IsOpt<V>::value) {
        if (!v.has()) {
            return;
        }
        PushKey(L, o.keys, key);
        PushValue(o, v.value());
    } else if constexpr (IsList<V>::value) {
        PushKey(L, o.keys, key);
        lua_createtable(L, static_cast<int>(v.size()), 0);
        for (std::size_t i = 0; i < v.size(); ++i) {
            PushValue(o, static_cast<const typename V::value_type&>(v[i]));
            lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
        }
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
    // Pushes the table of the decoded body; false (nothing pushed) with the reason in `error`.
    bool (*decode)(lua_State* L, std::span<const uint8_t> body, std::string& error);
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

template <class T> bool DecodeTable(lua_State* L, std::span<const uint8_t> body, std::string& error) {
    thread_local T rec; // reused: a decode allocates nothing once its capacities suffice
    const WireResult r = Deserialize(body, rec);
    if (!r) {
        error = r.Message();
        return false;
    }
    Out o{L, PushKeys(L)};
    LuaPushRecord(o, rec);
    lua_remove(L, o.keys);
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
