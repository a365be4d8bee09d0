// The binding layer's internals. Functions that Lua calls (metamethods, the message
// handler) keep no C++ objects with destructors alive while a Lua error can be raised,
// since Lua unwinds with longjmp.

#include "platform/lua/Core.h"
#include "platform/log/Log.h"
#include "platform/lua/Binder.h"
#include "platform/lua/Keys.h"

#include <cstdlib>
#include <cxxabi.h>
#include <fstream>
#include <sstream>

namespace vor::lua::detail {

namespace {

// Pushes the field without running metamethods. Pushing the key moves relative indices by one, so
// -1 becomes -2 for the read; absolute and pseudo indices stay as they are.
void RawGetField(lua_State* L, int index, const char* key) {
    lua_pushstring(L, key);
    lua_rawget(L, index < 0 && index > LUA_REGISTRYINDEX ? index - 1 : index);
}

const char* ClassName(lua_State* L, int object) {
    if (luaL_getmetafield(L, object, "__name") == LUA_TSTRING) {
        const char* name = lua_tostring(L, -1); // the metatable keeps the string alive
        lua_pop(L, 1);
        return name;
    }
    return "object";
}

// __index of objects: upvalues are the class's methods and getters, bases already folded in.
int InstanceIndex(lua_State* L) {
    // A method wins over a getter of the same name. A getter is called with the object and its
    // result returned; an unknown key reads as nil. Only the top value is returned, so the nil
    // left by the first lookup does no harm.
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TNIL) {
        return 1;
    }
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(2)) != LUA_TNIL) {
        lua_pushvalue(L, 1);
        lua_call(L, 1, 1);
        return 1;
    }
    return 0;
}

// __newindex of objects: upvalues are the setters and the getters.
int InstanceNewIndex(lua_State* L) {
    // Unlike a read, a write to an unknown name is an error. The getters are consulted only to
    // tell a read-only property from a missing member.
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TNIL) {
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 3);
        lua_call(L, 2, 0);
        return 0;
    }
    lua_pushvalue(L, 2);
    const bool readOnly = lua_rawget(L, lua_upvalueindex(2)) != LUA_TNIL;
    const char* key = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : "?";
    if (readOnly) {
        return luaL_error(L, "property '%s' of %s is read-only", key, ClassName(L, 1));
    }
    return luaL_error(L, "%s has no member '%s'", ClassName(L, 1), key);
}

// Copies the entries of the table at `from` missing from the table at `to`.
void MergeMissing(lua_State* L, int from, int to) {
    // Both indices must be absolute, since the stack grows during the loop. The key is duplicated
    // before each lookup and store because lua_next needs the original key on top to go on.
    lua_pushnil(L);
    while (lua_next(L, from) != 0) {
        lua_pushvalue(L, -2);
        if (lua_rawget(L, to) == LUA_TNIL) {
            lua_pop(L, 1);
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, to);
        } else {
            lua_pop(L, 2);
        }
    }
}

// Lua calls this only for keys absent from the class table, so a plain static field is found
// first. The arguments are at 1 and 2, which puts the metatable at 3; the getter is called without
// arguments.
int StaticIndex(lua_State* L) {
    if (!lua_getmetatable(L, 1)) {
        return 0;
    }
    RawGetField(L, 3, "__vor_sgetters");
    lua_pushvalue(L, 2);
    lua_rawget(L, -2);
    if (lua_isnil(L, -1)) {
        return 0;
    }
    lua_call(L, 0, 1);
    return 1;
}

// Runs only for keys the class table does not hold yet. The value is argument 3, so the metatable
// lands at 4. The setter is tried first, then a getter without a setter means read-only.
int StaticNewIndex(lua_State* L) {
    if (!lua_getmetatable(L, 1)) {
        return 0;
    }
    RawGetField(L, 4, "__vor_ssetters");
    lua_pushvalue(L, 2);
    lua_rawget(L, -2);
    if (!lua_isnil(L, -1)) {
        lua_pushvalue(L, 3);
        lua_call(L, 1, 0);
        return 0;
    }
    // Drops the setter lookup but keeps the metatable at 4 for the next one.
    lua_settop(L, 4);
    RawGetField(L, 4, "__vor_sgetters");
    lua_pushvalue(L, 2);
    lua_rawget(L, -2);
    if (!lua_isnil(L, -1)) {
        const char* key = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : "?";
        return luaL_error(L, "static property '%s' is read-only", key);
    }
    // Leaves exactly table, key and value, as lua_rawset takes the last two from the top. A plain
    // set would call this function again.
    lua_settop(L, 3);
    lua_rawset(L, 1); // scripts may add their own fields to a class table
    return 0;
}

// The fields are cleared before the holder is destroyed, so a second run finds destroy null and
// does nothing, as does any use of the box from within the destructor.
int BoxGc(lua_State* L) {
    auto* box = static_cast<Box*>(lua_touserdata(L, 1));
    if (box != nullptr && box->destroy != nullptr) {
        auto destroy = box->destroy;
        box->destroy = nullptr;
        box->get = nullptr;
        destroy(box->holder);
    }
    return 0;
}

// Two boxes can stand for one C++ object; comparing the object pointers makes them equal in
// scripts although they are different userdata.
int BoxEq(lua_State* L) {
    Box* a = ToBox(L, 1);
    Box* b = ToBox(L, 2);
    lua_pushboolean(L, a != nullptr && b != nullptr && a->Object() == b->Object());
    return 1;
}

int ClosureGc(lua_State* L) {
    auto* head = static_cast<ClosureHead*>(lua_touserdata(L, 1));
    if (head != nullptr && head->destroy != nullptr) {
        auto destroy = head->destroy;
        head->destroy = nullptr;
        destroy(head->object);
    }
    return 0;
}

// Runs at the point of the error, before the stack unwinds, so the traceback still shows the
// failing calls; level 1 leaves out the handler itself. An error object that is no string is
// described through its __tostring, or else by its type.
int MessageHandler(lua_State* L) {
    const char* msg = lua_tostring(L, 1);
    if (msg == nullptr) {
        if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING) {
            msg = lua_tostring(L, -1);
        } else {
            msg = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
        }
    }
    luaL_traceback(L, L, msg, 1);
    return 1;
}

// Expects the object at 1 and the key on top. It exists to be run under lua_pcall, as lua_gettable
// may call an __index that raises.
int IndexProtected(lua_State* L) {
    lua_gettable(L, 1);
    return 1;
}

} // namespace

// The readable name is allocated with malloc, hence the free, which accepts null. If demangling
// fails the raw name is returned, so the result can always be printed.
std::string Demangle(const char* name) {
    int status = 0;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = status == 0 && readable != nullptr ? readable : name;
    std::free(readable);
    return out;
}

// Searches the bases depth first and applies each cast on the way, because a base may lie at
// another address than the derived object. From C over B to A the pointer is cast twice. The first
// path found wins, and null means that the target is not a base.
void* Core::Upcast(void* p, const void* from, const void* to) const {
    if (from == to) {
        return p;
    }
    auto it = classes.find(from);
    if (it == classes.end()) {
        return nullptr;
    }
    for (const auto& [base, cast] : it->second.bases) {
        if (void* q = Upcast(cast(p), base, to)) {
            return q;
        }
    }
    return nullptr;
}

// The pointer refers to the stored class name, so it must not be kept across a renewed binding of
// that class.
const char* Core::NameOf(const void* type) const {
    auto it = classes.find(type);
    return it == classes.end() ? "?" : it->second.name.c_str();
}

std::optional<std::pair<std::string, std::string>> Core::FindAndRead(std::string_view name) const {
    std::string file(name);
    // The size test guards the subtraction, which would wrap around for a short name. "ai" becomes
    // "ai.lua", and "ai.lua" stays as it is.
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".lua") != 0) {
        file += ".lua";
    }
    std::vector<std::string> candidates;
    // An absolute path skips the search paths. Without any search path the name is used as given.
    if (!file.empty() && file.front() == '/') {
        candidates.push_back(file);
    } else if (searchPaths.empty()) {
        candidates.push_back(file);
    } else {
        for (const auto& dir : searchPaths) {
            candidates.push_back(dir.empty() || dir.back() == '/' ? dir + file : dir + "/" + file);
        }
    }
    // The first candidate that can be read wins, so the order of the search paths decides between
    // files of the same name.
    for (const auto& path : candidates) {
        std::optional<std::string> content;
        if (reader) {
            try {
                content = reader(path);
            } catch (const std::exception& e) {
                // A reader that throws is logged and counts as not having the file, so the search
                // goes on with the next path.
                log::ErrorAt("State.ReadFile", Cat(path, " : ", e.what()));
            }
        } else {
            std::ifstream in(path, std::ios::binary);
            if (in) {
                std::ostringstream all;
                all << in.rdbuf();
                content = std::move(all).str();
            }
        }
        if (content) {
            // The path that worked is returned with the content, since the caller knows only the
            // name it asked for.
            return std::pair{path, std::move(*content)};
        }
    }
    return std::nullopt;
}

// Accepts only full userdata whose metatable carries the marker, so a userdata from another
// library, such as an io file, gives null. lua_getmetatable is tested last and pushes nothing on
// failure, so the early return leaves the stack level.
Box* ToBox(lua_State* L, int index) {
    void* p = lua_touserdata(L, index);
    if (p == nullptr || lua_islightuserdata(L, index) || !lua_getmetatable(L, index)) {
        return nullptr;
    }
    lua_rawgetp(L, -1, &kBoxMarker);
    bool ours = lua_toboolean(L, -1) != 0;
    lua_pop(L, 2);
    return ours ? static_cast<Box*>(p) : nullptr;
}

// Only builds the text and raises nothing. A bound object is described by its class's __name
// instead of plain "userdata".
std::string TypeError(lua_State* L, int index, const char* expected) {
    std::string got = luaL_typename(L, index);
    // luaL_getmetafield pushes only what it finds.
    if (int field = luaL_getmetafield(L, index, "__name"); field != LUA_TNIL) {
        if (field == LUA_TSTRING) {
            got = lua_tostring(L, -1);
        }
        lua_pop(L, 1);
    }
    return Cat(expected, " expected, got ", got);
}

// True does not mean there is an object: nil, a missing argument and a destroyed object all
// succeed with out null, so callers must test it. False is kept for a value of the wrong type and
// comes with error filled in.
bool ToObject(lua_State* L, int index, const void* type, void*& out, std::string& error) {
    out = nullptr;
    if (lua_isnoneornil(L, index)) {
        return true;
    }
    Core* core = Core::From(L);
    Box* box = ToBox(L, index);
    if (box == nullptr) {
        error = TypeError(L, index, core->NameOf(type));
        return false;
    }
    void* object = box->Object();
    if (object == nullptr) {
        return true; // destroyed: reads as absent
    }
    out = core->Upcast(object, box->type, type);
    if (out == nullptr) {
        error = TypeError(L, index, core->NameOf(type));
        return false;
    }
    return true;
}

// The looked-up value is on the stack even when this returns false, so the caller has to pop it in
// both cases.
bool PushClassMetatable(lua_State* L, const void* type) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, type) != LUA_TTABLE) {
        return false;
    }
    return true;
}

void ReportUnbound(const char* typeName) {
    log::ErrorAt("State.Push", Cat("class ", Demangle(typeName), " is not bound"));
}

namespace {
const char kObjectCache = 0;

// Created on first use under the address of kObjectCache. Its values are weak: the cache finds a
// box again while a script holds it, but does not keep it from being collected.
void PushObjectCache(lua_State* L) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kObjectCache) == LUA_TTABLE) {
        return;
    }
    lua_pop(L, 1);
    lua_newtable(L);
    lua_createtable(L, 0, 1);
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kObjectCache);
}
} // namespace

// On true the box is on top; on false the stack is as before. An entry is checked before use,
// because its object may be gone and the address taken by another one.
bool PushCached(lua_State* L, void* object, const void* type) {
    PushObjectCache(L);
    lua_rawgetp(L, -1, object);
    Box* box = ToBox(L, -1);
    // A box of a derived class also serves a request for its base, provided the cast leaves the
    // address unchanged. The script then keeps the same userdata with the derived class's members.
    if (box != nullptr && box->Object() == object &&
        (box->type == type || Core::From(L)->Upcast(object, box->type, type) == object)) {
        lua_remove(L, -2);
        return true;
    }
    lua_pop(L, 2);
    return false;
}

// Expects the new box on top and leaves it there. A later box for the same address replaces the
// earlier entry.
void Remember(lua_State* L, void* object) {
    PushObjectCache(L);
    lua_pushvalue(L, -2);
    lua_rawsetp(L, -2, object);
    lua_pop(L, 1);
}

void ReportTooMany() {
    log::ErrorAt("State.Push", "too many results for the Lua stack");
}

// Pushes the message without raising it, so the caller can let its C++ objects go before it calls
// lua_error. It must run inside the bound closure, whose second upvalue is the function's name;
// level 1 of luaL_where is the script line that made the call.
void PushArgumentError(lua_State* L, int index, const std::string& error) {
    const char* name = lua_tostring(L, lua_upvalueindex(2));
    luaL_where(L, 1);
    lua_pushfstring(L, "bad argument #%d to '%s' (%s)", index, name != nullptr ? name : "?", error.c_str());
    lua_concat(L, 2);
}

void PushExceptionError(lua_State* L, const char* what) {
    const char* name = lua_tostring(L, lua_upvalueindex(2));
    luaL_where(L, 1);
    lua_pushfstring(L, "%s raised: %s", name != nullptr ? name : "?", what);
    lua_concat(L, 2);
}

void PushRefusalError(lua_State* L, const char* what) {
    luaL_where(L, 1);
    lua_pushstring(L, what);
    lua_concat(L, 2);
}

// One metatable serves all closures of a state, made on first use and kept in the registry under
// the marker's address.
void PushClosureMetatable(lua_State* L) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kClosureMarker) == LUA_TTABLE) {
        return;
    }
    lua_pop(L, 1);
    lua_createtable(L, 0, 2);
    lua_pushcfunction(L, &ClosureGc);
    lua_setfield(L, -2, "__gc");
    lua_pushliteral(L, "vor.callable");
    lua_setfield(L, -2, "__name");
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kClosureMarker);
}

bool ProtectedCall(lua_State* L, int nargs, int nresults, std::string_view where, std::string_view module,
                   std::string_view function) {
    return ProtectedCallWith(L, PinnedHandler(L), nargs, nresults, where, module, function);
}

// The handler has to lie below the function. With 5 values and 2 arguments the function is at 3;
// the handler is inserted there, the function moves to 4, and lua_pcall gets 3 as its handler
// index. Removing slot 3 afterwards leaves just the results or the error message.
int CallPushingHandler(lua_State* L, int nargs, int nresults) {
    const int base = lua_gettop(L) - nargs;
    lua_pushcfunction(L, &MessageHandler);
    lua_insert(L, base);
    const int status = lua_pcall(L, nargs, nresults, base);
    lua_remove(L, base);
    return status;
}

// Takes the error message from the top of the stack, logs it and returns false, so a caller can
// return its result directly. With module "ai" and function "think" the line reads "ai.think :
// message"; an empty function name leaves the prefix out altogether.
bool ReportCallError(lua_State* L, std::string_view where, std::string_view module, std::string_view function) {
    std::size_t len = 0;
    const char* msg = lua_tolstring(L, -1, &len);
    std::string reason;
    if (!function.empty()) {
        if (!module.empty()) {
            reason.append(module).append(".");
        }
        reason.append(function).append(" : ");
    }
    reason.append(msg != nullptr ? std::string_view(msg, len) : std::string_view("error object is not a string"));
    // Popped only now, because msg points into the Lua string and had to be copied into reason
    // first.
    lua_pop(L, 1);
    log::ErrorAt(where, reason);
    return false;
}

// Pushes exactly one value and turns an error or an unsuitable type into nil. The index is made
// absolute first, as the pushes below would shift a relative one.
void GetFieldSafe(lua_State* L, int index, std::string_view key) {
    index = lua_absindex(L, index);
    const int type = lua_type(L, index);
    if (type == LUA_TTABLE) {
        lua_pushlstring(L, key.data(), key.size());
        lua_rawget(L, index);
        // A found value, or nil in a table without a metatable, is the final answer and already on
        // top. Only a miss in a table with a metatable goes on to the protected lookup, after both
        // extra values are popped.
        if (!lua_isnil(L, -1) || !lua_getmetatable(L, index)) {
            return;
        }
        lua_pop(L, 2);
    } else if (type != LUA_TUSERDATA) {
        lua_pushnil(L);
        return;
    }
    // An __index metamethod may run script code: keep its errors inside.
    lua_pushcfunction(L, &IndexProtected);
    lua_pushvalue(L, index);
    lua_pushlstring(L, key.data(), key.size());
    if (lua_pcall(L, 2, 1, 0) != LUA_OK) {
        lua_pop(L, 1);
        lua_pushnil(L);
    }
}

// Leaves one value: for "a.b" the globals table is replaced by a, then a by a.b. An empty path
// gives the globals table itself, and the walk ends at the first nil.
void PushPath(lua_State* L, std::string_view path) {
    lua_pushglobaltable(L);
    while (!path.empty()) {
        auto dot = path.find('.');
        std::string_view segment = path.substr(0, dot);
        GetFieldSafe(L, -1, segment);
        lua_remove(L, -2);
        if (dot == std::string_view::npos) {
            break;
        }
        path.remove_prefix(dot + 1);
        if (lua_isnil(L, -1)) {
            break;
        }
    }
}

namespace {

// Room for the pinned member keys, between the table of copies and the mark: each list as a
// light userdata of its address, its length, then its keys.
constexpr int kMemberKeys = 64;

} // namespace

// Lays out the bottom of the main stack once: handler, globals, slots for path keys, table of
// copies, member keys, mark. On an empty stack the handler is at 1, the globals at 2, the keys
// from 3, and the mark at kKeys + 68, which is the sum asked for below without kRoom. The slots
// are found by index later, so nothing may pop or move them.
void PinMessageHandler(lua_State* L) {
    Core* core = Core::From(L);
    constexpr int kKeys = static_cast<int>(Core::kPaths) * Core::InternedPath::kMaxSegments;
    // The base level's room stays once checked (the stack never shrinks below it), so calls
    // from C++ with a few arguments need not ask again.
    constexpr int kRoom = 48;
    if (!lua_checkstack(L, kKeys + kMemberKeys + 4 + kRoom)) {
        return; // nothing pinned: every call pushes its handler
    }
    lua_pushcfunction(L, &MessageHandler);
    core->handlerSlot = lua_gettop(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS); // the globals table never changes
    core->keysSlot = lua_gettop(L) + 1;
    lua_settop(L, core->keysSlot + kKeys - 1); // nil until a name is interned
    lua_createtable(L, static_cast<int>(Core::kPaths), 0);
    core->namesSlot = lua_gettop(L);
    lua_settop(L, core->namesSlot + kMemberKeys); // the member keys' room, nil until used
    // The address of core->mark works as a signature: PinnedKeys looks for it at pinnedTop to
    // learn whether the base frame is the current one.
    lua_pushlightuserdata(L, &core->mark);
    core->pinnedTop = lua_gettop(L);
    core->reservedTop = core->pinnedTop + kRoom;
}

// Like PushPath, but creates what is missing. A value on the way that is not a table is replaced
// by a new table, so a path must not run through a name that holds something else.
void PushTablePath(lua_State* L, std::string_view path) {
    lua_pushglobaltable(L);
    while (!path.empty()) {
        auto dot = path.find('.');
        std::string_view segment = path.substr(0, dot);
        lua_pushlstring(L, segment.data(), segment.size());
        lua_rawget(L, -2);
        if (lua_type(L, -1) != LUA_TTABLE) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushlstring(L, segment.data(), segment.size());
            lua_pushvalue(L, -2);
            lua_rawset(L, -4);
        }
        lua_remove(L, -2);
        if (dot == std::string_view::npos) {
            break;
        }
        path.remove_prefix(dot + 1);
    }
}

// Consumes the value on top of the stack. For "ai.state.mode" the tables ai and ai.state are
// created if needed and mode is set in the latter; a name without a dot becomes a global.
void SetPath(lua_State* L, std::string_view path) {
    auto dot = path.rfind('.');
    std::string_view last = dot == std::string_view::npos ? path : path.substr(dot + 1);
    if (dot == std::string_view::npos) {
        lua_pushglobaltable(L);
    } else {
        PushTablePath(L, path.substr(0, dot));
    }
    // Brings parent and value into the order parent, key, value that lua_rawset needs.
    lua_insert(L, -2);
    lua_pushlstring(L, last.data(), last.size());
    lua_insert(L, -2);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

// Leaves the stack as it found it. Binding a type again updates the name in Core but keeps the
// existing metatable, so members added earlier and objects already handed out stay valid.
void BeginClass(lua_State* L, const void* type, std::string_view name) {
    Core* core = Core::From(L);
    core->classes[type].name = std::string(name);
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, type) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushlstring(L, name.data(), name.size());
        lua_setfield(L, -2, "__name");
        lua_pushboolean(L, 1);
        // This entry is what ToBox recognises; without it no object of the class would be accepted
        // as an argument.
        lua_rawsetp(L, -2, &kBoxMarker);
        lua_pushcfunction(L, &BoxGc);
        lua_setfield(L, -2, "__gc");
        lua_pushcfunction(L, &BoxEq);
        lua_setfield(L, -2, "__eq");
        for (const char* table : {"__vor_methods", "__vor_getters", "__vor_setters"}) {
            lua_newtable(L);
            lua_setfield(L, -2, table);
        }
        RawGetField(L, -1, "__vor_methods");
        RawGetField(L, -2, "__vor_getters");
        // The order of the upvalues is a contract with InstanceIndex: methods first, getters
        // second. The closures share the tables themselves, so members added later are seen at
        // once.
        lua_pushcclosure(L, &InstanceIndex, 2);
        lua_setfield(L, -2, "__index");
        RawGetField(L, -1, "__vor_setters");
        RawGetField(L, -2, "__vor_getters");
        lua_pushcclosure(L, &InstanceNewIndex, 2);
        lua_setfield(L, -2, "__newindex");
        lua_pushvalue(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, type);
    }
    const int mt = lua_gettop(L);
    PushTablePath(L, name);
    // An existing metatable on the class table is kept, so a second binding does not lose the
    // static properties.
    if (!lua_getmetatable(L, -1)) {
        lua_newtable(L);
        lua_pushcfunction(L, &StaticIndex);
        lua_setfield(L, -2, "__index");
        lua_pushcfunction(L, &StaticNewIndex);
        lua_setfield(L, -2, "__newindex");
        for (const char* table : {"__vor_sgetters", "__vor_ssetters"}) {
            lua_newtable(L);
            lua_setfield(L, -2, table);
        }
        lua_setmetatable(L, -2);
    } else {
        lua_pop(L, 1);
    }
    // Gives AddMember a way from the type to its class table. The call also pops that table,
    // leaving the metatable for the last pop.
    lua_setfield(L, mt, "__vor_class");
    lua_pop(L, 1);
}

// Takes the function from the top of the stack. The class must have gone through BeginClass, as
// the tables are reached from its metatable. A plain static becomes a field of the class table, a
// static property goes into that table's metatable, and "methods" selects "__vor_methods" for
// instances.
void AddMember(lua_State* L, const void* type, const char* which, std::string_view key) {
    const int fn = lua_gettop(L);
    lua_rawgetp(L, LUA_REGISTRYINDEX, type);
    const std::string_view kind(which);
    if (kind == "statics") {
        RawGetField(L, -1, "__vor_class");
    } else if (kind == "sgetters" || kind == "ssetters") {
        RawGetField(L, -1, "__vor_class");
        lua_getmetatable(L, -1);
        RawGetField(L, -1, kind == "sgetters" ? "__vor_sgetters" : "__vor_ssetters");
    } else {
        RawGetField(L, -1, (std::string("__vor_") + which).c_str());
    }
    lua_pushlstring(L, key.data(), key.size());
    lua_pushvalue(L, fn);
    lua_rawset(L, -3);
    lua_settop(L, fn - 1);
}

// The base has to be bound first; otherwise this logs, returns false and records nothing. The cast
// is kept for Upcast, which arguments of the base's type depend on.
bool AddBase(lua_State* L, const void* type, const void* base, void* (*cast)(void*)) {
    Core* core = Core::From(L);
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, base) != LUA_TTABLE) {
        lua_pop(L, 1);
        log::ErrorAt("Class.Base", Cat("the base of ", core->NameOf(type), " is not bound"));
        return false;
    }
    core->classes[type].bases.emplace_back(base, cast);
    // The base's members are folded into the class's tables (the class's own win), so a
    // lookup is one table read. Members bound on the base afterwards are not seen.
    const int baseMt = lua_gettop(L);
    lua_rawgetp(L, LUA_REGISTRYINDEX, type);
    const int mt = baseMt + 1;
    // The base's tables already hold what it took from its own bases, so one level of merging
    // covers the whole ancestry. Statics are not among them and stay on the base's class table.
    for (const char* table : {"__vor_methods", "__vor_getters", "__vor_setters"}) {
        RawGetField(L, baseMt, table);
        RawGetField(L, mt, table);
        MergeMissing(L, mt + 1, mt + 2);
        lua_settop(L, mt);
    }
    lua_settop(L, baseMt - 1);
    return true;
}

} // namespace vor::lua::detail

namespace vor::lua {

// Returns the stack index of the first key of the list, or 0 when the caller has to push the keys
// itself. A list is recognised by the address of its array alone, so that array must stay in place
// with the same contents for as long as the state lives.
int PinnedKeys(lua_State* L, std::span<const char* const> names, int room) {
    const detail::Core* core = detail::Core::From(L);
    if (L != core->L || core->pinnedTop == 0) {
        return 0;
    }
    // The mark is reachable at its slot only from the base level of the main thread: inside a
    // script's call, indices count from that call's frame, and no frame holds the mark.
    const int top = lua_gettop(L);
    if (top < core->pinnedTop || lua_touserdata(L, core->pinnedTop) != &core->mark) {
        return 0;
    }
    // The base level's room, once checked, stays (see PinMessageHandler).
    if (room > core->reservedTop - top && !lua_checkstack(L, room)) {
        return 0;
    }
    const int count = static_cast<int>(names.size());
    int at = core->namesSlot + 1;
    // A list takes its length plus two slots, and the bound keeps it clear of the mark. With three
    // keys the first list has its keys at namesSlot + 3 to + 5 and the next begins at + 6, so
    // twelve such lists fit into the 64 slots.
    while (at + 2 + count <= core->pinnedTop) {
        const void* list = lua_touserdata(L, at);
        if (list == names.data()) [[likely]] {
            return at + 2;
        }
        if (list == nullptr) { // the first free slot: pin the list there
            lua_pushlightuserdata(L, const_cast<void*>(static_cast<const void*>(names.data())));
            lua_replace(L, at);
            lua_pushinteger(L, count);
            lua_replace(L, at + 1);
            for (int i = 0; i < count; ++i) {
                lua_pushstring(L, names[static_cast<std::size_t>(i)]);
                lua_replace(L, at + 2 + i);
            }
            return at + 2;
        }
        // Another list is pinned here: its stored length leads to the next one.
        at += 2 + static_cast<int>(lua_tointeger(L, at + 1));
    }
    return 0;
}

} // namespace vor::lua
