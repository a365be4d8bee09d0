/*
 * Moves values between C++ and the Lua stack. Value::FromStack copies a stack slot into a variant:
 * plain data by copy, but tables, functions and userdata as a registry slot held through a shared
 * RefCell. Value::Push is the way back. The reference types fetch the live state from their cell
 * before touching Lua, so once the state is closed they yield neutral results. Operations leave
 * the stack height as they found it, except the Push methods, which add one value. Function::Call
 * gathers its results into Results, whose larger storage circulates through a small per-thread
 * pool.
 */
#include "platform/lua/Value.h"

#include "platform/log/Log.h"
#include "platform/lua/Core.h"

#include <array>
#include <cmath>
#include <new>
#include <stdexcept>

namespace vor::lua {

namespace detail {

// The registry slot is released only while the state lives; a cell that outlives its state has
// nothing left to release.
RefCell::~RefCell() {
    if (lua_State* L = this->L()) {
        luaL_unref(L, LUA_REGISTRYINDEX, ref);
    }
}

lua_State* RefCell::L() const {
    // The expiry test must come first: `owner` is followed only while the core still exists.
    return core.expired() ? nullptr : owner->Live();
}

} // namespace detail

bool Reference::Valid() const {
    return m_cell != nullptr && m_cell->L() != nullptr;
}

// Pushes exactly one value on every path, nil on failure, because callers count on one slot per
// Push when they pop or pass an argument count.
void Reference::Push(lua_State* L) const {
    lua_State* own = m_cell ? m_cell->L() : nullptr;
    if (own == nullptr) {
        lua_pushnil(L);
        return;
    }
    // Cores are compared rather than lua_State pointers, and the slot number means something only
    // in the registry it came from.
    if (detail::Core::From(L) != detail::Core::From(own)) {
        log::ErrorAt("Reference.Push", "the reference belongs to another state");
        lua_pushnil(L);
        return;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_cell->ref);
}

// Two invalid references are equal. Separate cells may hold the same Lua object under different
// slots, so the objects themselves are compared, without calling __eq.
bool operator==(const Reference& a, const Reference& b) {
    if (a.m_cell == b.m_cell) {
        return true;
    }
    if (!a.Valid() || !b.Valid()) {
        return !a.Valid() && !b.Valid();
    }
    lua_State* L = a.m_cell->L();
    a.Push(L);
    b.Push(L);
    bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return same;
}

std::shared_ptr<detail::RefCell> Reference::Make(lua_State* L, int index) {
    detail::Core* core = detail::Core::From(L);
    // luaL_ref pops what it stores, so a copy is pushed and the caller's slot stays in place.
    lua_pushvalue(L, index);
    int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    return std::make_shared<detail::RefCell>(core->self, ref);
}

// Raw access: __index is not consulted, so no script code runs here.
Value Table::Get(const Value& key) const {
    lua_State* L = m_cell ? m_cell->L() : nullptr;
    if (L == nullptr || key.IsNil()) {
        return {};
    }
    Push(L);
    key.Push(L);
    lua_rawget(L, -2);
    Value v = Value::FromStack(L, -1);
    lua_pop(L, 2);
    return v;
}

void Table::Set(const Value& key, const Value& value) const {
    lua_State* L = m_cell ? m_cell->L() : nullptr;
    if (L == nullptr) {
        log::ErrorAt("Table.Set", "the table is not valid");
        return;
    }
    // lua_rawset raises a Lua error for these two keys, and there is no protected call here to
    // catch it.
    if (key.IsNil() || (key.GetType() == Type::Number && std::isnan(key.AsNumber()))) {
        log::ErrorAt("Table.Set", "the key is nil or NaN");
        return;
    }
    Push(L);
    key.Push(L);
    value.Push(L);
    // Pops key and value, leaving the table for the pop below. A nil value removes the entry.
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

// Raw length, ignoring __len. In a table with holes it may be any border, not a count of entries.
std::int64_t Table::Length() const {
    lua_State* L = m_cell ? m_cell->L() : nullptr;
    if (L == nullptr) {
        return 0;
    }
    Push(L);
    auto n = static_cast<std::int64_t>(lua_rawlen(L, -1));
    lua_pop(L, 1);
    return n;
}

std::vector<std::pair<Value, Value>> Table::Pairs() const {
    std::vector<std::pair<Value, Value>> out;
    lua_State* L = m_cell ? m_cell->L() : nullptr;
    if (L == nullptr) {
        return out;
    }
    Push(L);
    // An absolute index, since the key and value pushed in the loop would shift a relative one.
    const int t = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, t) != 0) {
        out.emplace_back(Value::FromStack(L, -2), Value::FromStack(L, -1));
        // Drops the value but keeps the key, which lua_next needs to find the next entry.
        // FromStack must not convert that key in place; it calls lua_tolstring only on real
        // strings.
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return out;
}

bool Table::Read(StackReader read) const {
    lua_State* L = m_cell ? m_cell->L() : nullptr;
    if (L == nullptr || !lua_checkstack(L, 4)) {
        return false;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_cell->ref);
    const int top = lua_gettop(L);
    read(L, top);
    // Drops the table along with anything `read` left above it.
    lua_settop(L, top - 1);
    return true;
}

namespace {

// Value storage of finished results, kept for the next call so a warm call allocates nothing.
// The pool is reached through a plain pointer (no guarded access on the way); the owner frees
// it at thread exit, after which late results simply free their storage.
struct SpareValues {
    std::array<Values, 4> slots;
    std::size_t count = 0;
};
thread_local SpareValues* t_spare = nullptr;
thread_local bool t_spareGone = false;

struct SpareOwner {
    bool armed = false;
    ~SpareOwner() {
        delete t_spare;
        t_spare = nullptr;
        t_spareGone = true;
    }
};

// Called only when t_spare is null; otherwise the earlier pool would be lost. Passing the
// declaration of `owner` is what registers its destructor for thread exit.
[[gnu::noinline]] SpareValues* MakeSpare() {
    if (t_spareGone) {
        return nullptr;
    }
    static thread_local SpareOwner owner;
    owner.armed = true;
    t_spare = new SpareValues;
    return t_spare;
}

} // namespace

void Results::Recycle() {
    if (SpareValues* spare = t_spare; spare != nullptr && spare->count < spare->slots.size()) {
        // Destroys the values, releasing their references now, but keeps the capacity worth
        // pooling.
        values.m_many.clear();
        // Slots from `count` up are empty: a swap hands the storage over without freeing any.
        values.m_many.swap(spare->slots[spare->count++]);
    }
}

void detail::TakeManyResults(lua_State* L, int top, int n, Results& results) {
    ResultValues& values = results.values;
    Values& many = values.m_many;
    if (many.capacity() == 0) {
        if (SpareValues* spare = t_spare != nullptr ? t_spare : MakeSpare(); spare != nullptr && spare->count > 0) {
            // Takes the last filled slot and leaves this empty vector in it, so slots from `count`
            // up stay empty. With count 2, slot 1 is taken and count becomes 1.
            many.swap(spare->slots[--spare->count]);
        }
    }
    many.reserve(values.size() + static_cast<std::size_t>(n));
    for (int i = top + 1; i <= top + n; ++i) {
        values.push_back(ResultAt(L, i));
    }
}

Results Function::Call(std::initializer_list<Value> args) const {
    return Call(std::span<const Value>(args.begin(), args.size()));
}

Results Function::Call(std::span<const Value> args) const {
    Results results;
    lua_State* L = m_cell ? m_cell->L() : nullptr; // the owner, taken once per call
    if (L == nullptr) {
        log::ErrorAt("Function.Call", "the function is not valid");
        return results;
    }
    const int top = lua_gettop(L);
    if (!lua_checkstack(L, static_cast<int>(args.size()) + 4)) {
        log::ErrorAt("Function.Call", "too many arguments");
        return results;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_cell->ref);
    for (const auto& a : args) {
        a.Push(L);
    }
    if (detail::ProtectedCall(L, static_cast<int>(args.size()), LUA_MULTRET, "Function.Call")) {
        results.ok = true;
        // The call replaces function and arguments with its results. With top 3 and two arguments,
        // the function sits at 4 and the arguments at 5 and 6; three results then fill 4 to 6, so
        // n is 3. With no results, `ok` alone tells success.
        if (const int n = lua_gettop(L) - top; n > 0) {
            detail::TakeResults(L, top, n, results);
        }
    }
    // Restores the height on success and failure alike; the results have been converted by now.
    lua_settop(L, top);
    return results;
}

// Null when the object does not convert to `type`; the error text is dropped. The raw pointer does
// not itself keep the object alive.
void* Userdata::Cast(const void* type) const {
    lua_State* L = m_cell ? m_cell->L() : nullptr;
    if (L == nullptr) {
        return nullptr;
    }
    Push(L);
    void* out = nullptr;
    std::string error;
    if (!detail::ToObject(L, -1, type, out, error)) {
        out = nullptr;
    }
    lua_pop(L, 1);
    return out;
}

const char* Value::TypeName() const {
    // Indexed by the variant's alternative, so the order here must follow the order of
    // alternatives in m_v.
    static constexpr const char* names[] = {"nil",   "boolean", "integer",  "number",  "string",
                                            "bytes", "table",   "function", "userdata"};
    return names[m_v.index()];
}

// Lua truthiness: only nil and false are false, so 0 and an empty string give true.
bool Value::AsBool() const {
    if (IsNil()) {
        return false;
    }
    if (const bool* b = std::get_if<bool>(&m_v)) {
        return *b;
    }
    return true;
}

std::int64_t Value::NumberAsInteger() const {
    if (const auto* d = std::get_if<double>(&m_v)) {
        // Only numbers with an exact integer value convert, as in Lua.
        if (std::floor(*d) == *d && *d >= -9223372036854775808.0 && *d < 9223372036854775808.0) {
            return static_cast<std::int64_t>(*d);
        }
    }
    return 0;
}

// Strings are not parsed, so "10" gives 0. Integers beyond 2^53 may be rounded.
double Value::AsNumber() const {
    if (const auto* d = std::get_if<double>(&m_v)) {
        return *d;
    }
    if (const auto* i = std::get_if<std::int64_t>(&m_v)) {
        return static_cast<double>(*i);
    }
    return 0.0;
}

// The view points into this Value and must not outlive it or a change to it.
std::string_view Value::AsString() const {
    if (const auto* s = std::get_if<std::string>(&m_v)) {
        return *s;
    }
    if (const auto* b = std::get_if<Bytes>(&m_v)) {
        return {reinterpret_cast<const char*>(b->data()), b->size()};
    }
    return {};
}

Bytes Value::AsBytes() const {
    if (const auto* b = std::get_if<Bytes>(&m_v)) {
        return *b;
    }
    if (const auto* s = std::get_if<std::string>(&m_v)) {
        return Bytes(s->begin(), s->end());
    }
    return {};
}

// A wrong type gives an invalid Table, which reads as empty. Otherwise the copy shares the
// registry slot.
Table Value::AsTable() const {
    const auto* t = std::get_if<Table>(&m_v);
    return t != nullptr ? *t : Table();
}

Function Value::AsFunction() const {
    const auto* f = std::get_if<Function>(&m_v);
    return f != nullptr ? *f : Function();
}

Userdata Value::AsUserdata() const {
    const auto* u = std::get_if<Userdata>(&m_v);
    return u != nullptr ? *u : Userdata();
}

void Value::Push(lua_State* L) const {
    struct Pusher {
        lua_State* L;
        void operator()(std::monostate) const { lua_pushnil(L); }
        void operator()(bool b) const { lua_pushboolean(L, b ? 1 : 0); }
        void operator()(std::int64_t i) const { lua_pushinteger(L, static_cast<lua_Integer>(i)); }
        void operator()(double d) const { lua_pushnumber(L, d); }
        void operator()(const std::string& s) const { lua_pushlstring(L, s.data(), s.size()); }
        void operator()(const Bytes& b) const { lua_pushlstring(L, reinterpret_cast<const char*>(b.data()), b.size()); }
        // Takes Table, Function and Userdata through their common base.
        void operator()(const Reference& r) const { r.Push(L); }
    };
    std::visit(Pusher{L}, m_v);
}

// Leaves the slot in place. Integers and floats stay distinct, and strings keep embedded zeros.
Value Value::FromStack(lua_State* L, int index) {
    switch (lua_type(L, index)) {
    case LUA_TBOOLEAN:
        return Value(lua_toboolean(L, index) != 0);
    case LUA_TNUMBER:
        if (lua_isinteger(L, index)) {
            return Value(static_cast<std::int64_t>(lua_tointeger(L, index)));
        }
        return Value(static_cast<double>(lua_tonumber(L, index)));
    case LUA_TSTRING: {
        std::size_t len = 0;
        const char* s = lua_tolstring(L, index, &len);
        return Value(std::string(s, len));
    }
    case LUA_TTABLE:
        return Value(Table::FromStack(L, index));
    case LUA_TFUNCTION:
        return Value(Function::FromStack(L, index));
    case LUA_TUSERDATA:
    case LUA_TLIGHTUSERDATA:
        return Value(Userdata::FromStack(L, index));
    default:
        return {}; // nil, none, threads
    }
}

// Stricter than Lua: integer 1 and number 1.0 differ.
bool operator==(const Value& a, const Value& b) {
    if (a.GetType() != b.GetType()) {
        return false;
    }
    switch (a.GetType()) {
    case Type::Table:
    case Type::Function:
    case Type::Userdata: {
        auto ref = [](const Value& v) -> const Reference& {
            return std::visit(
                [](const auto& x) -> const Reference& {
                    if constexpr (std::is_base_of_v<Reference, std::decay_t<decltype(x)>>) {
                        return x;
                    } else {
                        static const Reference none;
                        return none;
                    }
                },
                v.m_v);
        };
        return ref(a) == ref(b);
    }
    default:
        return a.m_v == b.m_v;
    }
}

const Value& ResultValues::at(std::size_t i) const {
    if (i >= size()) {
        throw std::out_of_range("ResultValues::at");
    }
    return data()[i];
}

// Moves a lone inline value into the vector first, so order holds: A, then appending B, gives A,
// B.
void ResultValues::Append(Value v) {
    if (m_single) {
        m_many.push_back(std::move(m_one));
        DropOne();
    }
    m_many.push_back(std::move(v));
}

const Value& Results::Nil() {
    // Static, so the returned reference stays usable after the Results is gone.
    static const Value nil;
    return nil;
}

} // namespace vor::lua
