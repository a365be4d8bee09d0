#pragma once
// Internals shared by the state, the values and the binder: what a state knows besides
// its lua_State, and how a C++ object sits inside a Lua userdata.

#include "platform/lua/Value.h"

#include <lua.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vor::lua::detail {

// Joins pieces of text (error lines, chunk names) in one allocation.
template <class... S> std::string Cat(const S&... parts) {
    std::string out;
    out.reserve((std::string_view(parts).size() + ...));
    (out.append(std::string_view(parts)), ...);
    return out;
}

struct ClassRecord {
    std::string name;
    // Direct bases: their type key and the pointer conversion to them.
    std::vector<std::pair<const void*, void* (*)(void*)>> bases;
};

struct Core {
    lua_State* L = nullptr;
    std::weak_ptr<Core> self; // what references hold
    bool closing = false;
    std::function<void(std::string_view)> print; // empty: standard output
    std::vector<std::string> searchPaths;
    std::function<std::optional<std::string>(const std::string& path)> reader; // empty: the file system
    std::unordered_map<const void*, ClassRecord> classes;
    // The values pinned at the bottom of the main thread's stack, where calls made from C++ (not
    // from inside a script) find them: the traceback handler (its slot; 0 when not pinned), the
    // globals table after it, the key strings of the interned names in slots of their own (a
    // key is pushed with no table read), the table that keeps the copies of the interned texts,
    // and on top a light userdata of `mark`'s address.
    int handlerSlot = 0;
    int keysSlot = 0;  // the first key slot
    int namesSlot = 0; // the table of copies
    int pinnedTop = 0; // the mark
    // The value on top of the main thread's stack is the mark exactly when C++ calls at the base
    // level with nothing pushed above the pinned values: no script frame can reach that slot
    // from its top, and the mark is never handed to a script. One test of the top thus tells
    // both. Only the pinning pushes it, so before it (and once closed) no stack holds it.
    char mark = 0; // its address is the mark
    // Room on the main thread's stack, at the base level, up to this slot (checked once).
    int reservedTop = 0;
    // Names already interned, by the address and length of the caller's texts (module and
    // function, or one dotted name): the Lua strings of their segments in the entry's key slots,
    // and a copy of the texts. The texts are compared with the copy on every hit, so a buffer
    // reused for another name only costs a miss. Names of more segments than kept are not
    // interned.
    struct InternedPath {
        static constexpr int kMaxSegments = 6;
        const char* module = nullptr;
        const char* function = nullptr;
        // The sizes of the two texts and whether it is one dotted name, in one word, so a hit
        // compares them at once (see ShapeOf).
        std::uint64_t shape = 0;
        const char* text = nullptr; // the copy (module then function), alive while kept
        int keys = 0;               // the stack slot of the first segment's key
        int count = 0;              // segments
    };
    static constexpr std::size_t kPaths = 64;
    std::array<InternedPath, kPaths> paths{};

    static Core* From(lua_State* L) { return *static_cast<Core**>(lua_getextraspace(L)); }
    lua_State* Live() const { return closing ? nullptr : L; }

    // `p`, an object of the class `from`, seen as the class `to`; nullptr when unrelated.
    void* Upcast(void* p, const void* from, const void* to) const;
    // The bound name of a class, or "?".
    const char* NameOf(const void* type) const;
    // Finds `name` along the search paths (".lua" added when missing) and reads it through
    // the reader. Empty when nothing is found.
    std::optional<std::pair<std::string, std::string>> FindAndRead(std::string_view name) const;
};

// The head of every userdata that holds a C++ object; the holder (the object itself, a raw
// pointer, a shared pointer or an engine reference) follows it in the same block.
struct Box {
    const void* type;
    void* holder;
    void* (*get)(void* holder);    // nullptr once the holder has been destroyed
    void (*destroy)(void* holder); // nullptr when there is nothing to destroy
    void* Object() const { return get != nullptr ? get(holder) : nullptr; }
};

// Marks the metatables of our boxes.
inline const char kBoxMarker = 0;
// Metatable of userdata that hold bound callables.
inline const char kClosureMarker = 0;

// The box at `index`, or nullptr when the value is not one of ours.
Box* ToBox(lua_State* L, int index);
// The object at `index` as class `type` (nil reads as nullptr). On failure returns false
// and describes why in `error`.
bool ToObject(lua_State* L, int index, const void* type, void*& out, std::string& error);

// Pushes the metatable bound for `type`; pushes nil and returns false when it is not bound.
bool PushClassMetatable(lua_State* L, const void* type);

// A protected call of the function below `nargs` arguments on the top of the stack, with a
// traceback on error. On error logs "<where> : <message and traceback>", leaves nothing and
// returns false; on success leaves the results (all of them when nresults is LUA_MULTRET).
// The name `module.function`, when given, leads the message ("Network.OnSocket : ...").
bool ProtectedCall(lua_State* L, int nargs, int nresults, std::string_view where, std::string_view module = {},
                   std::string_view function = {});

// Pushes t[key] for the table or object at `index` without running into an unprotected error.
void GetFieldSafe(lua_State* L, int index, std::string_view key);
// Pushes the value of the dotted path ("Network", "LuaFramework.Util.Log") from the globals.
void PushPath(lua_State* L, std::string_view path);
// The value at `index` as a result reads it. Numbers, the usual results, are built in place.
[[gnu::always_inline]] inline Value ResultAt(lua_State* L, int index) {
    if (lua_isinteger(L, index)) {
        return Value(static_cast<std::int64_t>(lua_tointeger(L, index)));
    }
    if (lua_type(L, index) == LUA_TNUMBER) {
        return Value(static_cast<double>(lua_tonumber(L, index)));
    }
    return Value::FromStack(L, index);
}
// TakeResults of anything but a lone result into empty results: through the reused storage.
void TakeManyResults(lua_State* L, int top, int n, Results& results);
// Copies the n (> 0) values above `top` into `results` (storage reused from earlier
// results); the caller pops them.
[[gnu::always_inline]] inline void TakeResults(lua_State* L, int top, int n, Results& results) {
    ResultValues& values = results.values;
    if (n == 1 && values.empty() && values.m_many.capacity() == 0) [[likely]] {
        // The usual lone result, built where it is kept: no storage to take or hand back.
        ::new (&values.m_one) Value(ResultAt(L, top + 1));
        values.m_single = true;
    } else {
        TakeManyResults(L, top, n, results);
    }
}
// Pushes the pinned values (see Core) at the bottom of the main thread's stack.
void PinMessageHandler(lua_State* L);
// The slot of the pinned handler (the globals follow it) when `L` is the main thread outside
// any script call; otherwise 0.
inline int PinnedHandler(lua_State* L, const Core* core) {
    lua_Debug active;
    // Only C++ on the main thread sees the bottom of the stack; inside a script's call (a
    // bound function calling back, a finalizer) the stack frame is the script's.
    if (core->handlerSlot != 0 && L == core->L && lua_getstack(L, 0, &active) == 0) {
        return core->handlerSlot;
    }
    return 0;
}
inline int PinnedHandler(lua_State* L) {
    return PinnedHandler(L, Core::From(L));
}
// lua_pcall with the traceback handler pushed below the function for this call.
int CallPushingHandler(lua_State* L, int nargs, int nresults);
// Logs the error on top of the stack as ProtectedCall does, pops it, and returns false.
[[gnu::cold]] bool ReportCallError(lua_State* L, std::string_view where, std::string_view module,
                                   std::string_view function);
// ProtectedCall with the handler at `handler`, or pushed for this call when 0.
inline bool ProtectedCallWith(lua_State* L, int handler, int nargs, int nresults, std::string_view where,
                              std::string_view module = {}, std::string_view function = {}) {
    const int status = handler != 0 ? lua_pcall(L, nargs, nresults, handler) : CallPushingHandler(L, nargs, nresults);
    return status == LUA_OK || ReportCallError(L, where, module, function);
}

} // namespace vor::lua::detail
