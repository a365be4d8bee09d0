#include "messages/lua/RecordTables.h"

namespace vor::wire::lua {

namespace {

// The record named by argument 1, or nullptr with the error message pushed.
const Codec* Named(lua_State* L, const char* operation) {
    std::size_t n = 0;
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
    std::size_t n = 0;
    const char* body = lua_tolstring(L, 2, &n);
    if (body == nullptr || lua_type(L, 2) != LUA_TSTRING) {
        lua_pushfstring(L, "pb.decode : %s wants a string of bytes, got %s", codec->name, luaL_typename(L, 2));
        return false;
    }
    std::string error;
    if (!codec->decode(L, std::span(reinterpret_cast<const uint8_t*>(body), n), error)) {
        lua_pushfstring(L, "pb.decode : %s", error.c_str());
        return false;
    }
    return true;
}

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

} // namespace

// Anchors the key table in the registry.
const char kKeysAnchor = 0;

void BeginTable(Out& o, std::size_t fields) {
    luaL_checkstack(o.L, 4, "records nest too deeply");
    lua_createtable(o.L, 0, static_cast<int>(fields));
}

int PushKeys(lua_State* L) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kKeysAnchor) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_createtable(L, 0, 256);
        lua_pushvalue(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, &kKeysAnchor);
    }
    return lua_gettop(L);
}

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

const Codec* Registry::Find(std::string_view name) const {
    auto it = m_codecs.find(name);
    return it == m_codecs.end() ? nullptr : &it->second;
}

void Registry::Insert(const Codec& codec) {
    m_codecs.emplace(codec.name, codec);
}

int luaopen_pb(lua_State* L) {
    static const luaL_Reg functions[] = {{"encode", &Encode}, {"decode", &Decode}, {"type", &Type}, {nullptr, nullptr}};
    luaL_newlib(L, functions);
    return 1;
}

} // namespace vor::wire::lua
