#include "platform/lua/State.h"

#include "platform/log/Log.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace vor::lua {

namespace {

using detail::Core;

int Print(lua_State* L) {
    const int n = lua_gettop(L);
    luaL_Buffer line;
    luaL_buffinit(L, &line);
    for (int i = 1; i <= n; ++i) {
        if (i > 1) {
            luaL_addchar(&line, '\t');
        }
        luaL_tolstring(L, i, nullptr);
        luaL_addvalue(&line);
    }
    luaL_pushresult(&line);
    std::size_t len = 0;
    const char* text = lua_tolstring(L, -1, &len);
    Core* core = Core::From(L);
    try {
        if (core->print) {
            core->print(std::string_view(text, len));
        } else {
            std::fwrite(text, 1, len, stdout);
            std::fputc('\n', stdout);
        }
    } catch (...) {
        // A failing sink loses the line, never the script.
    }
    return 0;
}

// Finds a module along the search paths before Lua's own searchers. Returns the result
// count, or -1 with an error message pushed.
int SearchBody(lua_State* L, const char* name) {
    Core* core = Core::From(L);
    std::string file(name);
    for (char& c : file) {
        c = c == '.' ? '/' : c;
    }
    if (!file.empty() && file.front() == '/') {
        lua_pushliteral(L, "module names are relative to the search paths");
        return 1;
    }
    auto found = core->FindAndRead(file);
    if (!found) {
        std::string why = detail::Cat("no script '", file, ".lua' along the search paths");
        lua_pushlstring(L, why.data(), why.size());
        return 1;
    }
    const std::string chunkName = detail::Cat("@", found->first);
    if (luaL_loadbufferx(L, found->second.data(), found->second.size(), chunkName.c_str(), "t") != LUA_OK) {
        std::string why = detail::Cat("error loading module '", name, "' from '", found->first, "':\n\t");
        why += lua_tostring(L, -1);
        lua_pop(L, 1);
        lua_pushlstring(L, why.data(), why.size());
        return -1;
    }
    lua_pushlstring(L, found->first.data(), found->first.size());
    return 2;
}

int Searcher(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    int n = SearchBody(L, name);
    if (n < 0) {
        return lua_error(L);
    }
    return n;
}

int Setup(lua_State* L) {
    luaL_openlibs(L);
    lua_pushcfunction(L, &Print);
    lua_setglobal(L, "print");
    // Our searcher goes second, after package.preload.
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "searchers");
    const auto n = static_cast<lua_Integer>(lua_rawlen(L, -1));
    for (lua_Integer i = n; i >= 2; --i) {
        lua_rawgeti(L, -1, i);
        lua_rawseti(L, -2, i + 1);
    }
    lua_pushcfunction(L, &Searcher);
    lua_rawseti(L, -2, 2);
    // Modules come only from the search paths (or package.preload): no script or native
    // library is picked up from the working folder or the system's Lua folders.
    lua_pushliteral(L, "");
    lua_setfield(L, -3, "path");
    lua_pushliteral(L, "");
    lua_setfield(L, -3, "cpath");
    lua_pop(L, 2);
    return 0;
}

int Panic(lua_State* L) {
    const char* msg = lua_tostring(L, -1);
    log::ErrorAt("State.Panic", msg != nullptr ? msg : "unprotected error");
    return 0; // Lua aborts after this; every call is protected, so this is a fault of ours
}

void SplitLast(std::string_view dotted, std::string_view& module, std::string_view& function) {
    auto dot = dotted.rfind('.');
    if (dot == std::string_view::npos) {
        module = {};
        function = dotted;
    } else {
        module = dotted.substr(0, dot);
        function = dotted.substr(dot + 1);
    }
}

std::string Joined(std::string_view module, std::string_view function) {
    std::string name(module);
    if (!name.empty()) {
        name += '.';
    }
    name.append(function);
    return name;
}

template <class W> W Load(const char* p) {
    W w;
    std::memcpy(&w, p, sizeof(W));
    return w;
}

// Equal texts of length n, compared a word at a time (names are short; a library call costs
// more than the comparison).
[[gnu::always_inline]] inline bool SameText(const char* a, const char* b, std::size_t n) {
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8) {
            if (Load<std::uint64_t>(a + i) != Load<std::uint64_t>(b + i)) {
                return false;
            }
        }
        return Load<std::uint64_t>(a + n - 8) == Load<std::uint64_t>(b + n - 8);
    }
    if (n >= 4) {
        return Load<std::uint32_t>(a) == Load<std::uint32_t>(b) &&
               Load<std::uint32_t>(a + n - 4) == Load<std::uint32_t>(b + n - 4);
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

// The segments of `module.function`: the module's at every dot (a trailing dot adds none),
// then the function name whole; with `dotted`, `function` is the whole dotted name, whose part
// after the last dot is the function. Each comes with its place in module then function.
template <class F> void ForEachSegment(std::string_view module, std::string_view function, bool dotted, F&& segment) {
    // Places count within each text, never across them by address: the two may overlap.
    const char* origin = dotted ? function.data() : module.data();
    const std::size_t functionAt = dotted ? 0 : module.size();
    if (dotted) {
        SplitLast(function, module, function);
    }
    while (!module.empty()) {
        const auto dot = module.find('.');
        segment(module.substr(0, dot), static_cast<std::size_t>(module.data() - origin));
        if (dot == std::string_view::npos) {
            break;
        }
        module.remove_prefix(dot + 1);
    }
    segment(function, dotted ? static_cast<std::size_t>(function.data() - origin) : functionAt);
}

// The sizes of `module` and `function` and `dotted` in one word; 0 (no entry holds it) for
// texts too long to pack, which then always go the general way.
[[gnu::always_inline]] inline std::uint64_t ShapeOf(std::string_view module, std::string_view function, bool dotted) {
    constexpr std::size_t kLimit = std::size_t{1} << 31;
    if (module.size() >= kLimit || function.size() >= kLimit) [[unlikely]] {
        return 0;
    }
    return (static_cast<std::uint64_t>(module.size()) << 32) | (static_cast<std::uint64_t>(function.size()) << 1) |
           (dotted ? 1u : 0u) | (std::uint64_t{1} << 63);
}

// Interns `module.function` into `entry`: its copy into the table of copies, the keys of
// its segments into the entry's key slots. Only at the base level, where those are pinned. False,
// leaving the entry empty, when it has more segments than kept.
[[gnu::noinline]] bool Intern(lua_State* L, Core* core, Core::InternedPath& entry, std::string_view module,
                              std::string_view function, bool dotted) {
    constexpr int kMax = Core::InternedPath::kMaxSegments;
    entry.module = nullptr; // a miss until complete
    entry.function = nullptr;
    entry.shape = 0;
    std::array<std::pair<std::size_t, std::size_t>, kMax> segments;
    int count = 0;
    ForEachSegment(module, function, dotted, [&](std::string_view segment, std::size_t start) {
        if (count < kMax) {
            segments[static_cast<std::size_t>(count)] = {start, segment.size()};
        }
        ++count;
    });
    const std::uint64_t shape = ShapeOf(module, function, dotted);
    if (count > kMax || shape == 0) {
        return false;
    }
    // The copy, made by Lua (module then function), and the segments cut from it.
    lua_pushlstring(L, module.data(), module.size());
    lua_pushlstring(L, function.data(), function.size());
    lua_concat(L, 2);
    const char* copy = lua_tostring(L, -1);
    const auto index = static_cast<int>(&entry - core->paths.data());
    lua_rawseti(L, core->namesSlot, index + 1); // the copy stays alive there
    const int keys = core->keysSlot + index * kMax;
    for (int i = 0; i < count; ++i) {
        const auto& [start, length] = segments[static_cast<std::size_t>(i)];
        lua_pushlstring(L, copy + start, length);
        lua_replace(L, keys + i);
    }
    entry.module = module.data();
    entry.function = function.data();
    entry.shape = shape;
    entry.count = count;
    entry.keys = keys;
    entry.text = copy;
    return true;
}

// The cache entry `module.function` goes to, by the address and length of its texts.
[[gnu::always_inline]] inline Core::InternedPath& EntryFor(Core* core, std::string_view module,
                                                           std::string_view function) {
    const auto m = reinterpret_cast<std::uintptr_t>(module.data());
    const auto f = reinterpret_cast<std::uintptr_t>(function.data());
    const std::size_t hash = (f >> 3) ^ (m >> 4) ^ (f >> 9) ^ function.size();
    return core->paths[hash % core->paths.size()];
}

// Whether `entry` holds the segments of `module.function`.
[[gnu::always_inline]] inline bool Holds(const Core::InternedPath& entry, std::string_view module,
                                         std::string_view function, bool dotted) {
    return entry.function == function.data() && entry.module == module.data() &&
           entry.shape == ShapeOf(module, function, dotted) &&
           SameText(entry.text + module.size(), function.data(), function.size()) &&
           (module.empty() || SameText(entry.text, module.data(), module.size()));
}

// Interns `module.function` unless it is already, for the quick path of the next call.
[[gnu::always_inline]] inline void EnsureInterned(lua_State* L, Core* core, std::string_view module,
                                                  std::string_view function, bool dotted) {
    Core::InternedPath& entry = EntryFor(core, module, function);
    if (!Holds(entry, module, function, dotted)) {
        Intern(L, core, entry, module, function, dotted);
    }
}

// Pushes t[key] of the value at `index` as GetFieldSafe reads it, where the quick raw read does
// not settle it: `type` is the value's type, and for a table the raw read has already left nil
// on top (replaced here). Answers the type of the value pushed.
[[gnu::noinline]] int SlowField(lua_State* L, int index, int type, std::string_view key) {
    if (type == LUA_TTABLE) {
        if (!lua_getmetatable(L, index)) {
            return LUA_TNIL;
        }
        lua_pop(L, 2); // a nil read through a metatable: let __index answer
    }
    detail::GetFieldSafe(L, index, key);
    return lua_type(L, -1);
}

// Walks `module.function` segment by segment from the table at `globals`, reading each key
// raw first and through a metatable's __index (guarded) when that gives nil; a userdata on the
// way is read through its __index too. A nil ends the walk. Answers the type of the last value
// (LUA_TNONE when the stack cannot grow); `top` becomes its slot.
[[gnu::noinline]] int Walk(lua_State* L, std::string_view module, std::string_view function, bool dotted, int globals,
                           int& top) {
    int at = globals;
    int type = LUA_TTABLE;
    bool stopped = false;
    ForEachSegment(module, function, dotted, [&](std::string_view segment, std::size_t) {
        if (stopped) {
            return;
        }
        // Room for the read and the temporaries of a guarded one.
        if (!lua_checkstack(L, 4)) {
            type = LUA_TNONE;
            stopped = true;
            return;
        }
        if (type == LUA_TTABLE) {
            lua_pushlstring(L, segment.data(), segment.size());
            type = lua_rawget(L, at);
            if (type == LUA_TNIL) {
                type = SlowField(L, at, LUA_TTABLE, segment);
            }
        } else {
            type = SlowField(L, at, type, segment);
        }
        at = ++top;
        stopped = type == LUA_TNIL;
    });
    return type;
}

// Room a call by name needs above the stack top besides its arguments: every interned segment,
// and the temporaries of interning or of a guarded read.
constexpr int kLookupRoom = Core::InternedPath::kMaxSegments + 4;

// Pushes `module.function` (module dotted or empty; with `dotted`, `function` is the whole
// dotted name), nil when absent, and returns its type; the tables on the way stay below it,
// and a nil ends the walk. `top` is lua_gettop(L) and becomes the slot of the value pushed;
// `globals` is the slot of the globals table, or 0 to push it. LUA_TNONE when the stack cannot
// grow; either way the caller resets the stack.
int PushFunction(lua_State* L, int& top, std::string_view module, std::string_view function, int globals = 0,
                 bool dotted = false) {
    if (globals == 0) {
        if (!lua_checkstack(L, 1)) {
            return LUA_TNONE;
        }
        lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
        globals = ++top;
    }
    return Walk(L, module, function, dotted, globals, top);
}

// Integers, the usual arguments, pushed here; the rest by the value.
[[gnu::always_inline]] inline void PushArgument(lua_State* L, const Value& v) {
    if (v.GetType() == Type::Integer) {
        lua_pushinteger(L, static_cast<lua_Integer>(v.AsInteger()));
    } else {
        v.Push(L);
    }
}

// Arguments a quick call takes: within the room reserved at the base level.
constexpr std::size_t kQuickArgs = 32;

enum class Quick { Ran, Failed, Other };

// The usual call by name: from C++ at the base level with nothing pushed above the pinned
// values (one test: the mark is on top), a name interned already, raw reads
// through tables to a function. Answers Other, with the stack as found, when any of that does
// not hold; Failed once the error is reported. `top` becomes the stack top found; on Ran the
// results lie above `base`.
[[gnu::always_inline]] inline Quick QuickInvoke(Core* core, lua_State* L, std::string_view module,
                                                std::string_view function, bool dotted, const Value* args,
                                                std::size_t nargs, int nresults, int& top, int& base) {
    if (nargs > kQuickArgs || lua_touserdata(L, -1) != &core->mark) [[unlikely]] {
        return Quick::Other;
    }
    const Core::InternedPath& path = EntryFor(core, module, function);
    if (!Holds(path, module, function, dotted)) [[unlikely]] {
        return Quick::Other;
    }
    // Each value is read from the one pushed before it, the first from the pinned globals.
    const int count = path.count;
    const int keys = path.keys;
    top = core->pinnedTop;
    lua_pushvalue(L, keys);
    int type = lua_rawget(L, core->handlerSlot + 1);
    for (int i = 1; i < count; ++i) {
        if (type != LUA_TTABLE) [[unlikely]] {
            lua_settop(L, top);
            return Quick::Other;
        }
        lua_pushvalue(L, keys + i);
        type = lua_rawget(L, top + i);
    }
    if (type != LUA_TFUNCTION) [[unlikely]] {
        lua_settop(L, top);
        return Quick::Other;
    }
    base = top + count - 1; // the results replace the function
    for (std::size_t i = 0; i < nargs; ++i) {
        PushArgument(L, args[i]);
    }
    if (lua_pcall(L, static_cast<int>(nargs), nresults, core->handlerSlot) != LUA_OK) [[unlikely]] {
        detail::ReportCallError(L, "State.Call", module, function);
        return Quick::Failed;
    }
    return Quick::Ran;
}

// An error line of State.Call about `module.function`; out of line to keep the call short.
[[gnu::noinline]] void ReportCall(std::string_view module, std::string_view function, std::string_view what) {
    log::ErrorAt("State.Call", Joined(module, function).append(what));
}

} // namespace

State::State() : m_core(std::make_shared<Core>()) {
    m_core->self = m_core;
    lua_State* L = luaL_newstate();
    if (L == nullptr) {
        log::ErrorAt("State.State", "cannot create a Lua state");
        return;
    }
    *static_cast<Core**>(lua_getextraspace(L)) = m_core.get();
    lua_atpanic(L, &Panic);
    m_core->L = L;
    lua_pushcfunction(L, &Setup);
    if (!detail::ProtectedCall(L, 0, 0, "State.State")) {
        Close();
        return;
    }
    detail::PinMessageHandler(L);
}

State::~State() {
    Close();
}

void State::Close() {
    if (m_core->L == nullptr) {
        return;
    }
    m_core->closing = true; // references released from now on leave the state alone
    lua_close(m_core->L);
    m_core->L = nullptr;
    m_core->closing = false;
    m_core->classes.clear();
    m_core->handlerSlot = 0;
    m_core->reservedTop = 0;
    m_core->keysSlot = 0;
    m_core->namesSlot = 0;
    m_core->pinnedTop = 0;
    m_core->paths = {};
}

bool State::IsOpen() const {
    return m_core->L != nullptr;
}

lua_State* State::Raw() const {
    return m_core->Live();
}

void State::SetPrintSink(PrintSink sink) {
    m_core->print = std::move(sink);
}

void State::AddSearchPath(std::string directory) {
    m_core->searchPaths.push_back(std::move(directory));
}

void State::SetFileReader(FileReader reader) {
    m_core->reader = std::move(reader);
}

Results State::Run(int loadStatus, std::string_view where) {
    lua_State* L = Raw();
    Results results;
    const int top = lua_gettop(L) - 1;
    if (loadStatus != LUA_OK) {
        const char* msg = lua_tostring(L, -1);
        log::ErrorAt(where, msg != nullptr ? msg : "cannot load the chunk");
        lua_settop(L, top);
        return results;
    }
    if (detail::ProtectedCall(L, 0, LUA_MULTRET, where)) {
        results.ok = true;
        for (int i = top + 1; i <= lua_gettop(L); ++i) {
            results.values.push_back(Value::FromStack(L, i));
        }
    }
    lua_settop(L, top);
    return results;
}

Results State::DoString(std::string_view chunk, std::string_view chunkName) {
    lua_State* L = Raw();
    if (L == nullptr) {
        log::ErrorAt("State.DoString", "the state is closed");
        return {};
    }
    const std::string name = detail::Cat("=", chunkName);
    return Run(luaL_loadbufferx(L, chunk.data(), chunk.size(), name.c_str(), "t"), "State.DoString");
}

Results State::DoFile(std::string_view fileName) {
    lua_State* L = Raw();
    if (L == nullptr) {
        log::ErrorAt("State.DoFile", "the state is closed");
        return {};
    }
    auto found = m_core->FindAndRead(fileName);
    if (!found) {
        log::ErrorAt("State.DoFile", detail::Cat("cannot find ", fileName));
        return {};
    }
    const std::string name = detail::Cat("@", found->first);
    return Run(luaL_loadbufferx(L, found->second.data(), found->second.size(), name.c_str(), "t"), "State.DoFile");
}

Results State::Require(std::string_view module) {
    lua_State* L = Raw();
    Results results;
    if (L == nullptr) {
        log::ErrorAt("State.Require", "the state is closed");
        return results;
    }
    const int top = lua_gettop(L);
    lua_pushglobaltable(L);
    lua_pushliteral(L, "require");
    lua_rawget(L, -2); // raw: a script's metatable on the globals cannot raise here
    lua_remove(L, -2);
    lua_pushlstring(L, module.data(), module.size());
    if (detail::ProtectedCall(L, 1, LUA_MULTRET, "State.Require")) {
        results.ok = true;
        for (int i = top + 1; i <= lua_gettop(L); ++i) {
            results.values.push_back(Value::FromStack(L, i));
        }
    }
    lua_settop(L, top);
    return results;
}

bool State::Exists(std::string_view module, std::string_view function) const {
    lua_State* L = Raw();
    if (L == nullptr) {
        return false;
    }
    const int top = lua_gettop(L);
    int slot = top;
    const bool found = PushFunction(L, slot, module, function) == LUA_TFUNCTION;
    lua_settop(L, top);
    return found;
}

// Inlined into each kind of call, where the compiler sees what the caller asks for. `top`
// becomes the stack top found, to be restored.
[[gnu::always_inline]] inline State::Outcome State::Invoke(const Request& r, int nresults, int& top, int& base) {
    Core* core = m_core.get();
    switch (QuickInvoke(core, core->L, r.module, r.function, r.dotted, r.args, r.nargs, nresults, top, base)) {
    case Quick::Ran:
        return Outcome::Ran;
    case Quick::Failed:
        return Outcome::Failed;
    case Quick::Other:
        break;
    }
    return InvokeGenerally(r, nresults, top, base);
}

State::Outcome State::InvokeGenerally(const Request& r, int nresults, int& top, int& base) {
    Core* core = m_core.get();
    lua_State* L = core->L;
    top = lua_gettop(L);
    const int handler = detail::PinnedHandler(L, core);
    // Within the room reserved at the base level a call asks for none; elsewhere it asks.
    const std::size_t room = r.nargs + kLookupRoom;
    const bool reserved =
        handler != 0 && top < core->reservedTop && room <= static_cast<std::size_t>(core->reservedTop - top);
    if (!reserved && (room > static_cast<std::size_t>(INT_MAX) || !lua_checkstack(L, static_cast<int>(room)))) {
        ReportCall(r.module, r.function, " : too many arguments");
        return Outcome::Failed; // found or not, nothing could be called: not a missing function
    }
    if (handler != 0) {
        EnsureInterned(L, core, r.module, r.function, r.dotted);
    }
    base = top;
    if (PushFunction(L, base, r.module, r.function, handler != 0 ? handler + 1 : 0, r.dotted) != LUA_TFUNCTION) {
        return Outcome::Missing;
    }
    --base; // the results replace the function
    for (std::size_t i = 0; i < r.nargs; ++i) {
        r.args[i].Push(L);
    }
    // The name is joined into the line only on error, so a call allocates nothing for it.
    return detail::ProtectedCallWith(L, handler, static_cast<int>(r.nargs), nresults, "State.Call", r.module,
                                     r.function)
               ? Outcome::Ran
               : Outcome::Failed;
}

// Inlined into Call and CallFunction: the quick path, with the results taken where they lie;
// anything else goes the general way, out of line.
namespace {
// A call that ran: its results, the values above `base`, taken into `r`; answers their count.
// The caller resets the stack.
[[gnu::always_inline]] inline int TakeCallResults(lua_State* L, int base, Results& r) {
    r.ok = true;
    const int n = lua_gettop(L) - base;
    if (n > 0) {
        detail::TakeResults(L, base, n, r);
    }
    return n;
}
} // namespace

[[gnu::always_inline]] inline Results State::CallBy(std::string_view module, std::string_view function, bool dotted,
                                                    const Value* args, std::size_t nargs) {
    Results results;
    Core* core = m_core.get();
    lua_State* L = core->L;
    if (L != nullptr && !core->closing) [[likely]] {
        int top = 0;
        int base = 0;
        const Quick quick = QuickInvoke(core, L, module, function, dotted, args, nargs, LUA_MULTRET, top, base);
        if (quick == Quick::Ran) [[likely]] {
            const int n = TakeCallResults(L, base, results);
            if (n > 0 || base != top) {
                lua_settop(L, top); // a function with no result, found at the top level, left nothing
            }
            return results;
        }
        if (quick == Quick::Failed) {
            lua_settop(L, top);
            return results;
        }
    }
    CallGenerally(Request{module, function, args, nargs, dotted}, results);
    return results;
}

void State::CallGenerally(const Request& r, Results& results) {
    lua_State* L = m_core->Live();
    if (L == nullptr) {
        ReportCall(r.module, r.function, " : the state is closed");
        return;
    }
    int top = 0;
    int base = 0;
    const Outcome outcome = InvokeGenerally(r, LUA_MULTRET, top, base);
    if (outcome == Outcome::Ran) {
        TakeCallResults(L, base, results);
    }
    lua_settop(L, top);
    if (outcome == Outcome::Missing) {
        ReportCall(r.module, r.function, " is not a function");
    }
}

Results State::Call(std::string_view module, std::string_view function, std::span<const Value> args) {
    return CallBy(module, function, false, args.data(), args.size());
}

bool State::TryCall(std::string_view module, std::string_view function, std::span<const Value> args, Results* out) {
    lua_State* L = Raw();
    if (L == nullptr) {
        return false;
    }
    int top = 0;
    int base = 0;
    const Outcome outcome =
        Invoke(Request{module, function, args.data(), args.size(), false}, out != nullptr ? LUA_MULTRET : 0, top, base);
    if (outcome == Outcome::Ran && out != nullptr) {
        TakeCallResults(L, base, *out);
    }
    lua_settop(L, top);
    return outcome != Outcome::Missing;
}

State::Outcome State::InvokeAndRead(const Request& r, StackReader read) {
    lua_State* L = m_core->L;
    int top = 0;
    int base = 0;
    const Outcome outcome = Invoke(r, 1, top, base);
    if (outcome == Outcome::Ran && lua_type(L, base + 1) != LUA_TNIL && lua_checkstack(L, 3)) {
        read(L, base + 1);
    }
    lua_settop(L, top);
    return outcome;
}

bool State::CallAndRead(std::string_view module, std::string_view function, std::span<const Value> args,
                        StackReader read) {
    if (Raw() == nullptr) {
        ReportCall(module, function, " : the state is closed");
        return false;
    }
    const Outcome outcome = InvokeAndRead(Request{module, function, args.data(), args.size(), false}, read);
    if (outcome == Outcome::Missing) {
        ReportCall(module, function, " is not a function");
    }
    return outcome == Outcome::Ran;
}

bool State::TryCallAndRead(std::string_view module, std::string_view function, std::span<const Value> args,
                           StackReader read) {
    return Raw() != nullptr &&
           InvokeAndRead(Request{module, function, args.data(), args.size(), false}, read) != Outcome::Missing;
}

Results State::Call(std::string_view module, std::string_view function, std::initializer_list<Value> args) {
    return Call(module, function, std::span<const Value>(args.begin(), args.size()));
}

Results State::CallFunction(std::string_view dottedName, std::span<const Value> args) {
    // Error lines name it whole, as "module.function".
    return CallBy({}, dottedName, true, args.data(), args.size());
}

Results State::CallFunction(std::string_view dottedName, std::initializer_list<Value> args) {
    return CallFunction(dottedName, std::span<const Value>(args.begin(), args.size()));
}

Function State::GetFunction(std::string_view module, std::string_view function) {
    lua_State* L = Raw();
    if (L == nullptr) {
        log::ErrorAt("State.GetFunction", Joined(module, function) + " : the state is closed");
        return {};
    }
    const int top = lua_gettop(L);
    int slot = top;
    if (PushFunction(L, slot, module, function) != LUA_TFUNCTION) {
        lua_settop(L, top);
        log::ErrorAt("State.GetFunction", Joined(module, function) + " is not a function");
        return {};
    }
    Function f = Function::FromStack(L, -1);
    lua_settop(L, top);
    return f;
}

Value State::Get(std::string_view dottedName) const {
    lua_State* L = Raw();
    if (L == nullptr) {
        return {};
    }
    detail::PushPath(L, dottedName);
    Value v = Value::FromStack(L, -1);
    lua_pop(L, 1);
    return v;
}

void State::Set(std::string_view dottedName, const Value& value) {
    lua_State* L = Raw();
    if (L == nullptr || dottedName.empty()) {
        log::ErrorAt("State.Set", "no state or no name");
        return;
    }
    value.Push(L);
    detail::SetPath(L, dottedName);
}

Table State::NewTable() {
    lua_State* L = Raw();
    if (L == nullptr) {
        return {};
    }
    lua_newtable(L);
    Table t = Table::FromStack(L, -1);
    lua_pop(L, 1);
    return t;
}

Table State::ToTable(std::span<const Value> items) {
    lua_State* L = Raw();
    if (L == nullptr) {
        return {};
    }
    lua_createtable(L, static_cast<int>(items.size()), 0);
    lua_Integer i = 0;
    for (const auto& item : items) {
        item.Push(L);
        lua_rawseti(L, -2, ++i);
    }
    Table t = Table::FromStack(L, -1);
    lua_pop(L, 1);
    return t;
}

void State::Collect() {
    if (lua_State* L = Raw()) {
        lua_gc(L, LUA_GCCOLLECT);
    }
}

} // namespace vor::lua
