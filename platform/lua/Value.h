#pragma once
// The one value type passed to and from Lua: nil, bool, integer, number, string, bytes,
// and references to Lua tables, functions and userdata. A reference keeps its Lua object
// alive (a registry reference) until the last copy goes; once its state is closed it
// reads as empty and releases nothing. References belong to the main thread.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

struct lua_State;

namespace vor::lua {

class Value;
using Values = std::vector<Value>;
using Bytes = std::vector<std::uint8_t>;

namespace detail {
struct Core;

// Identity of a C++ type bound to Lua.
template <class T> inline const char kTypeKey = 0;
template <class T> const void* TypeKeyOf() {
    return &kTypeKey<std::remove_cv_t<T>>;
}

// One registry reference. Released when the last handle goes, if the state still lives.
struct RefCell {
    RefCell(std::weak_ptr<Core> c, int r) : core(std::move(c)), owner(core.lock().get()), ref(r) {}
    ~RefCell();
    RefCell(const RefCell&) = delete;
    RefCell& operator=(const RefCell&) = delete;
    // The state, or nullptr once it is closed.
    lua_State* L() const;

    std::weak_ptr<Core> core;
    // Read only while `core` has not expired; references and their state share the main
    // thread, so the owner cannot go away between that test and the use.
    Core* owner;
    int ref;
};
} // namespace detail

struct Results;

// A borrowed callable that reads the value at an absolute index of a state's stack where it
// lies, without turning it into values; there is room for three more values above it. Valid
// only during the call it is handed to.
class StackReader {
public:
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, StackReader> && std::is_invocable_v<F&, lua_State*, int>)
        StackReader(F&& f) // implicit: a lambda is passed as it is
        : m_object(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
          m_call([](void* o, lua_State* L, int index) { (*static_cast<std::remove_reference_t<F>*>(o))(L, index); }) {}

    void operator()(lua_State* L, int index) const { m_call(m_object, L, index); }

private:
    void* m_object;
    void (*m_call)(void*, lua_State*, int);
};

// A handle on a Lua object held in the registry.
class Reference {
public:
    Reference() = default;
    // False when empty or when its state has been closed.
    bool Valid() const;
    explicit operator bool() const { return Valid(); }
    // Drops this handle (the object is released when no other handle holds it).
    void Reset() { m_cell.reset(); }
    // Pushes the object (nil when not valid) onto `L`, which must be the owning state.
    void Push(lua_State* L) const;
    // Same Lua object.
    friend bool operator==(const Reference& a, const Reference& b);

    // Takes a reference to the value at `index` of `L` (whose state is a vor::lua::State).
    static std::shared_ptr<detail::RefCell> Make(lua_State* L, int index);

protected:
    explicit Reference(std::shared_ptr<detail::RefCell> cell) : m_cell(std::move(cell)) {}
    std::shared_ptr<detail::RefCell> m_cell;
};

class Table : public Reference {
public:
    Table() = default;
    static Table FromStack(lua_State* L, int index) { return Table(Make(L, index)); }

    // Raw access: no metamethods run.
    Value Get(const Value& key) const;
    void Set(const Value& key, const Value& value) const;
    // The border of the array part (`#t` without __len).
    std::int64_t Length() const;
    // Every key and value, in the table's traversal order.
    std::vector<std::pair<Value, Value>> Pairs() const;
    // Hands the table, pushed on its state's stack, to `read`; false, calling nothing, when the
    // table is not valid.
    bool Read(StackReader read) const;

private:
    using Reference::Reference;
};

class Function : public Reference {
public:
    Function() = default;
    static Function FromStack(lua_State* L, int index) { return Function(Make(L, index)); }

    // Protected call; a script error is one error line with its traceback.
    Results Call(std::span<const Value> args = {}) const;
    Results Call(std::initializer_list<Value> args) const;

private:
    using Reference::Reference;
};

class Userdata : public Reference {
public:
    Userdata() = default;
    static Userdata FromStack(lua_State* L, int index) { return Userdata(Make(L, index)); }

    // The bound C++ object when the userdata holds a T (or a class derived from T), else nullptr.
    template <class T> T* As() const;

private:
    using Reference::Reference;
    void* Cast(const void* type) const;
};

enum class Type { Nil, Boolean, Integer, Number, String, Bytes, Table, Function, Userdata };

class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : m_v(b) {}
    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) Value(I i) : m_v(static_cast<std::int64_t>(i)) {}
    template <class E>
    requires std::is_enum_v<E> Value(E e) : m_v(static_cast<std::int64_t>(e)) {}
    Value(double d) : m_v(d) {}
    Value(float f) : m_v(static_cast<double>(f)) {}
    Value(std::string s) : m_v(std::move(s)) {}
    Value(std::string_view s) : m_v(std::string(s)) {}
    Value(const char* s) {
        if (s != nullptr) {
            m_v = std::string(s);
        }
    }
    Value(Bytes b) : m_v(std::move(b)) {}
    Value(Table t) : m_v(std::move(t)) {}
    Value(Function f) : m_v(std::move(f)) {}
    Value(Userdata u) : m_v(std::move(u)) {}
    template <class T> Value(T*) = delete; // pointers are not bools; wrap objects through the state

    static Value FromBytes(std::span<const std::uint8_t> b) { return Value(Bytes(b.begin(), b.end())); }

    Type GetType() const { return static_cast<Type>(m_v.index()); }
    const char* TypeName() const;
    bool IsNil() const { return GetType() == Type::Nil; }
    bool IsString() const { return GetType() == Type::String; }
    // Integer or number.
    bool IsNumber() const { return GetType() == Type::Integer || GetType() == Type::Number; }

    // Lua truth: everything but nil and false.
    bool AsBool() const;
    // Integers, and numbers with an integral value; 0 otherwise.
    [[gnu::always_inline]] std::int64_t AsInteger() const {
        const auto* i = std::get_if<std::int64_t>(&m_v);
        return i != nullptr ? *i : NumberAsInteger();
    }
    double AsNumber() const;
    // The text of a string or the bytes; empty otherwise.
    std::string_view AsString() const;
    // A string's or the bytes' octets.
    Bytes AsBytes() const;
    Table AsTable() const;
    Function AsFunction() const;
    Userdata AsUserdata() const;

    // Pushes onto the stack of the state the references belong to.
    void Push(lua_State* L) const;
    // Reads the value at `index`; strings come back as String.
    static Value FromStack(lua_State* L, int index);

    friend bool operator==(const Value& a, const Value& b);

private:
    // AsInteger of anything but an integer.
    std::int64_t NumberAsInteger() const;

    std::variant<std::monostate, bool, std::int64_t, double, std::string, Bytes, Table, Function, Userdata> m_v;
};

static_assert(std::is_nothrow_move_constructible_v<Value>);

namespace detail {
inline void TakeResults(lua_State* L, int top, int n, Results& results);
void TakeManyResults(lua_State* L, int top, int n, Results& results);
} // namespace detail

// The values of Results, read as a vector's. One value lies in place, so the usual single result
// needs no storage; more lie in a vector whose storage is reused from earlier results.
class ResultValues {
public:
    ResultValues() noexcept {}
    ResultValues(const ResultValues& o) : m_many(o.m_many) {
        if (o.m_single) {
            ::new (&m_one) Value(o.m_one);
            m_single = true;
        }
    }
    ResultValues(ResultValues&& o) noexcept : m_many(std::move(o.m_many)) {
        if (o.m_single) {
            ::new (&m_one) Value(std::move(o.m_one));
            m_single = true;
            o.DropOne();
        }
    }
    ResultValues& operator=(const ResultValues& o) {
        if (this != &o) {
            *this = ResultValues(o);
        }
        return *this;
    }
    ResultValues& operator=(ResultValues&& o) noexcept {
        if (this != &o) {
            DropOne();
            m_many = std::move(o.m_many);
            if (o.m_single) {
                ::new (&m_one) Value(std::move(o.m_one));
                m_single = true;
                o.DropOne();
            }
        }
        return *this;
    }
    ~ResultValues() { DropOne(); }

    std::size_t size() const { return m_single ? 1 : m_many.size(); }
    bool empty() const { return !m_single && m_many.empty(); }
    Value* data() { return m_single ? &m_one : m_many.data(); }
    const Value* data() const { return m_single ? &m_one : m_many.data(); }
    Value* begin() { return data(); }
    Value* end() { return data() + size(); }
    const Value* begin() const { return data(); }
    const Value* end() const { return data() + size(); }
    Value& operator[](std::size_t i) { return data()[i]; }
    const Value& operator[](std::size_t i) const { return data()[i]; }
    const Value& at(std::size_t i) const;
    const Value& front() const { return *data(); }
    const Value& back() const { return data()[size() - 1]; }

    void push_back(Value v) {
        if (empty() && m_many.capacity() == 0) [[likely]] {
            ::new (&m_one) Value(std::move(v)); // a move cannot throw
            m_single = true;
        } else {
            Append(std::move(v));
        }
    }
    void clear() {
        DropOne();
        m_many.clear();
    }

    operator Values() const& { return m_single ? Values{m_one} : m_many; }
    operator Values() && {
        if (m_single) {
            Values out;
            out.push_back(std::move(m_one));
            DropOne();
            return out;
        }
        return std::move(m_many);
    }

private:
    friend struct Results;
    friend void detail::TakeResults(lua_State* L, int top, int n, Results& results);
    friend void detail::TakeManyResults(lua_State* L, int top, int n, Results& results);

    // push_back past the first value, or onto storage taken already.
    void Append(Value v);
    void DropOne() noexcept {
        if (m_single) {
            m_one.~Value();
            m_single = false;
        }
    }

    // The value, alive only while m_single: with none, nothing of it is built or destroyed.
    union {
        Value m_one;
    };
    Values m_many; // the values otherwise
    bool m_single = false;
};

// What a protected call gives: whether it ran, and its results. Indexing past the end
// reads nil.
struct Results {
    bool ok = false;
    ResultValues values;

    Results() = default;
    Results(const Results&) = default;
    Results(Results&&) noexcept = default;
    Results& operator=(const Results&) = default;
    Results& operator=(Results&&) noexcept = default;
    // Hands the vector's storage back for the next call's results.
    ~Results() {
        if (values.m_many.capacity() != 0) {
            Recycle();
        }
    }

    explicit operator bool() const { return ok; }
    std::size_t size() const { return values.size(); }
    const Value& operator[](std::size_t i) const { return i < values.size() ? values[i] : Nil(); }

private:
    void Recycle();
    static const Value& Nil();
};

template <class T> T* Userdata::As() const {
    return static_cast<T*>(Cast(detail::TypeKeyOf<T>()));
}

} // namespace vor::lua
