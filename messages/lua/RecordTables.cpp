/*
 * Lets Lua scripts encode, decode and look up records by name, handing the work to the Codec found
 * in the registry. Encode and Decode each run a step that leaves a result or an error message on
 * top of the stack, then return it or raise it. A decoded table at first holds just its body
 * string and a packed byte range; its metamethods go through FillNow, which removes both, drops
 * the metatable and runs the fill function. Member names and metatables are cached in tables kept
 * in the Lua registry.
 */
#include "messages/lua/RecordTables.h"

#include <cstdio>

namespace vor::wire::lua {

namespace {

// The record named by argument 1, or nullptr with the error message pushed.
const Codec* Named(lua_State* L, const char* operation) {
    std::size_t n = 0;
    // lua_tolstring also accepts a number and converts it in its stack slot, so 5 is looked up as
    // "5".
    const char* name = lua_tolstring(L, 1, &n);
    if (name == nullptr) {
        lua_pushfstring(L, "%s : the record name must be a string", operation);
        return nullptr;
    }
    const Codec* codec = AllTables().Find(std::string_view(name, n));
    if (codec == nullptr) {
        lua_pushfstring(L, "%s : unknown record '%s'", operation, name);
    }
    return codec;
}

// Each step runs with its C++ values in a scope that closes before any Lua error is raised.
bool EncodeStep(lua_State* L) {
    const Codec* codec = Named(L, "pb.encode");
    if (codec == nullptr) {
        return false;
    }
    if (!lua_istable(L, 2)) {
        lua_pushfstring(L, "pb.encode : %s wants a table, got %s", codec->name, luaL_typename(L, 2));
        return false;
    }
    std::vector<uint8_t> out;
    std::string error;
    if (!codec->encode(L, 2, out, error)) {
        // Copies the message into Lua, as the std::string is gone by the time Encode raises it.
        lua_pushfstring(L, "pb.encode : %s", error.c_str());
        return false;
    }
    lua_pushlstring(L, reinterpret_cast<const char*>(out.data()), out.size());
    return true;
}

bool DecodeStep(lua_State* L) {
    const Codec* codec = Named(L, "pb.decode");
    if (codec == nullptr) {
        return false;
    }
    // lua_type keeps numbers out: the decoder's lua_tolstring would turn one into its digits and
    // parse those as record bytes.
    if (lua_type(L, 2) != LUA_TSTRING) {
        lua_pushfstring(L, "pb.decode : %s wants a string of bytes, got %s", codec->name, luaL_typename(L, 2));
        return false;
    }
    std::string error;
    if (!codec->decode(L, 2, error)) {
        lua_pushfstring(L, "pb.decode : %s", error.c_str());
        return false;
    }
    return true;
}

// lua_error raises the top of the stack and does not return, so a false EncodeStep must have left
// its message there.
int Encode(lua_State* L) {
    return EncodeStep(L) ? 1 : lua_error(L);
}

int Decode(lua_State* L) {
    return DecodeStep(L) ? 1 : lua_error(L);
}

int Type(lua_State* L) {
    std::size_t n = 0;
    const char* name = lua_tolstring(L, 1, &n);
    const Codec* codec = name != nullptr ? AllTables().Find(std::string_view(name, n)) : nullptr;
    if (codec == nullptr) {
        lua_pushnil(L);
        return 1;
    }
    lua_pushstring(L, codec->name);
    lua_pushliteral(L, "message");
    return 2;
}

// Anchors in the registry: the key table and the table of metatables; and the private keys of
// a table still to fill: its body and where its bytes lie in it (offset << 32 | length).
const char kKeysAnchor = 0;
// Only the addresses of these constants serve as keys, so each must stay a separate object.
const char kLazyMetas = 0;
const char kBodyKey = 0;
const char kSpanKey = 0;

// Fills the table at `t` if it has not been yet (upvalue 1: its fill function). A failure
// is a Lua error, raised once no C++ value is left in scope.
void FillNow(lua_State* L, int t) {
    // A string under kBodyKey marks a table still to fill.
    if (lua_rawgetp(L, t, &kBodyKey) != LUA_TSTRING) {
        lua_pop(L, 1);
        return;
    }
    const int body = lua_gettop(L);
    lua_rawgetp(L, t, &kSpanKey);
    const auto span = static_cast<uint64_t>(lua_tointeger(L, -1));
    lua_pop(L, 1);
    // The marks go before the fill runs, so touching the table meanwhile finds a plain one and
    // starts no second fill. The body stays alive through its stack slot.
    lua_pushnil(L);
    lua_rawsetp(L, t, &kBodyKey);
    lua_pushnil(L);
    lua_rawsetp(L, t, &kSpanKey);
    lua_pushnil(L);
    lua_setmetatable(L, t);
    // Room for the deepest eager fill, taken before any C++ value lives.
    luaL_checkstack(L, 8 * kMaxDepth, "pb : no stack left to fill a record");
    const auto* bytes = reinterpret_cast<const uint8_t*>(lua_tostring(L, body));
    // A span of 42949672965 is (10 << 32) | 5: the record starts at byte 10 of the body and has 5
    // bytes.
    const uint8_t* begin = bytes + (span >> 32);
    const auto fill = reinterpret_cast<FillFn>(lua_touserdata(L, lua_upvalueindex(1)));
    // A plain array, because luaL_error may jump past destructors; a reason over 199 characters is
    // cut.
    char failure[200] = {};
    {
        Out o{L, PushKeys(L), body, begin, begin + (span & 0xFFFFFFFFu), true};
        // PushKeys left the key table on the stack; `t` goes above it, as the fill writes to the
        // table on top.
        lua_pushvalue(L, t);
        std::string error;
        if (!fill(o, error)) {
            std::snprintf(failure, sizeof failure, "%s", error.c_str());
        }
    }
    lua_settop(L, body - 1);
    if (failure[0] != '\0') {
        luaL_error(L, "pb : a decoded record fails to fill: %s", failure);
    }
}

int LazyIndex(lua_State* L) {
    FillNow(L, 1);
    lua_settop(L, 2);
    lua_rawget(L, 1);
    return 1;
}

int LazyNewIndex(lua_State* L) {
    // Filling must come first, or a later fill would overwrite the value set here.
    FillNow(L, 1);
    lua_settop(L, 3);
    lua_rawset(L, 1);
    return 0;
}

int LazyPairs(lua_State* L) {
    FillNow(L, 1);
    // lua_next replaces the key with the next pair, or pushes nothing at the end, where the nil
    // stops the loop.
    lua_pushcfunction(L, [](lua_State* S) {
        lua_settop(S, 2);
        return lua_next(S, 1) != 0 ? 2 : (lua_pushnil(S), 1);
    });
    lua_pushvalue(L, 1);
    lua_pushnil(L);
    return 3;
}

int LazyLen(lua_State* L) {
    FillNow(L, 1);
    lua_pushinteger(L, static_cast<lua_Integer>(lua_rawlen(L, 1)));
    return 1;
}

// Pushes the metatable of the tables that `fill` fills, made once per state.
void PushLazyMeta(lua_State* L, FillFn fill) {
    // The fill function's address is the cache key, so tables filled by the same function share
    // one metatable.
    const void* id = reinterpret_cast<const void*>(fill);
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kLazyMetas) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_createtable(L, 0, 64);
        lua_pushvalue(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, &kLazyMetas);
    }
    if (lua_rawgetp(L, -1, id) == LUA_TTABLE) {
        lua_remove(L, -2);
        return;
    }
    lua_pop(L, 1);
    lua_createtable(L, 0, 6);
    const luaL_Reg methods[] = {
        {"__index", &LazyIndex}, {"__newindex", &LazyNewIndex}, {"__pairs", &LazyPairs}, {"__len", &LazyLen}};
    for (const luaL_Reg& m : methods) {
        // Each closure gets the fill function as its own upvalue 1, which FillNow reads from
        // whichever metamethod is running.
        lua_pushlightuserdata(L, const_cast<void*>(id));
        lua_pushcclosure(L, m.func, 1);
        lua_setfield(L, -2, m.name);
    }
    lua_pushliteral(L, "pb record");
    lua_setfield(L, -2, "__name");
    // A metatable set over it would hide the members for good: refused (touch it first).
    lua_pushliteral(L, "pb record");
    lua_setfield(L, -2, "__metatable");
    lua_pushvalue(L, -1);
    lua_rawsetp(L, -3, id);
    lua_remove(L, -2);
}

} // namespace

void PushLazy(Out& o, const uint8_t* begin, const uint8_t* end, int fields, FillFn fill) {
    lua_State* L = o.L;
    // o.body must be an absolute slot, since the pushes below would shift a negative index.
    const auto* body = reinterpret_cast<const uint8_t*>(lua_tostring(L, o.body));
    lua_createtable(L, 0, fields + 2);
    lua_pushvalue(L, o.body);
    lua_rawsetp(L, -2, &kBodyKey);
    // Both halves fit in 32 bits, because DecodeTable refuses bodies longer than UINT32_MAX.
    lua_pushinteger(L, static_cast<lua_Integer>((static_cast<uint64_t>(begin - body) << 32) |
                                                static_cast<uint64_t>(end - begin)));
    lua_rawsetp(L, -2, &kSpanKey);
    PushLazyMeta(L, fill);
    lua_setmetatable(L, -2);
}

bool FindOnly(const Out& o, uint32_t number, const uint8_t*& begin, const uint8_t*& end) {
    // The bytes were checked at decode; the walk still stays inside them.
    const uint8_t* p = o.begin;
    const uint8_t* const e = o.end;
    auto varint = [&](uint64_t& v) {
        v = 0;
        // Low 7 bits come first: AC 02 gives 44 + (2 << 7) = 300. The shift limit stops after 10
        // bytes.
        for (int shift = 0; shift < 64 && p < e; shift += 7) {
            const uint8_t b = *p++;
            v |= static_cast<uint64_t>(b & 0x7F) << shift;
            if (b < 0x80) {
                return true;
            }
        }
        return false;
    };
    int found = 0;
    while (p < e) {
        uint64_t key = 0;
        uint64_t v = 0;
        if (!varint(key)) {
            return false;
        }
        // The low 3 bits are the wire type, the rest the field number: 26 is type 2 of field 3.
        switch (key & 7) {
        case 0:
            if (!varint(v)) {
                return false;
            }
            break;
        case 1:
            p += 8;
            break;
        case 5:
            p += 4;
            break;
        case 2:
            // The length is compared with the bytes left before it moves p, so a huge one cannot
            // carry p outside the record.
            if (!varint(v) || v > static_cast<uint64_t>(e - p)) {
                return false;
            }
            if ((key >> 3) == number) {
                begin = p;
                end = p + v;
                ++found;
            }
            p += v;
            break;
        default:
            return false; // groups: never declared here
        }
    }
    // A repeated field leaves only its last range in begin and end, so one match is required; on
    // false PushRecord writes the decoded value at once.
    return found == 1 && p == e;
}

int PushKeys(lua_State* L) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kKeysAnchor) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_createtable(L, 0, 256);
        lua_pushvalue(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, &kKeysAnchor);
    }
    // The table stays on the stack at this slot, and the caller has to remove it.
    return lua_gettop(L);
}

// The cache goes by pointer, not text, so `key` must stay in place unchanged, as a literal does.
// One string is left on the stack either way.
void PushKey(lua_State* L, int keys, const char* key) {
    if (lua_rawgetp(L, keys, key) == LUA_TSTRING) {
        return;
    }
    lua_pop(L, 1);
    lua_pushstring(L, key);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, keys, key);
}

std::string WrongType(lua_State* L, int index, const char* wanted) {
    return std::string(wanted) + " is wanted, got " + luaL_typename(L, index);
}

// Pointers to unordered_map elements survive a rehash, so later inserts leave a returned Codec
// valid.
const Codec* Registry::Find(std::string_view name) const {
    auto it = m_codecs.find(name);
    return it == m_codecs.end() ? nullptr : &it->second;
}

void Registry::Insert(const Codec& codec) {
    // emplace keeps the first codec if a name comes twice. The map key is a view of codec.name,
    // whose text must outlive the registry.
    m_codecs.emplace(codec.name, codec);
}

int luaopen_pb(lua_State* L) {
    static const luaL_Reg functions[] = {{"encode", &Encode}, {"decode", &Decode}, {"type", &Type}, {nullptr, nullptr}};
    luaL_newlib(L, functions);
    return 1;
}

} // namespace vor::wire::lua
