#pragma once
// One embedded Lua 5.4 state. Every script error is reported as one error line
// "State.<Operation> : <message>" with its traceback, and the operation returns its neutral
// value; nothing raises a Lua panic or lets an error escape. Main thread only.
//
// Script files are found along the search paths ("Logic/GlobalGameManager" and
// "Main.lua" both name "<path>/Logic/GlobalGameManager.lua" and "<path>/Main.lua"), read
// through the file reader (the file system unless one is set, e.g. one that deciphers),
// and `require` looks in the same places first. `print` writes to the print sink.

#include "platform/lua/Binder.h"
#include "platform/lua/Value.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vor::lua {

class State {
public:
    using PrintSink = std::function<void(std::string_view line)>;
    using FileReader = std::function<std::optional<std::string>(const std::string& path)>;

    // Opens a state with Lua's standard libraries.
    State();
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Closes the state: owned objects are destroyed, references read as empty from then on.
    void Close();
    bool IsOpen() const;
    // The raw state for the binding layer's own extensions; nullptr once closed.
    lua_State* Raw() const;

    // Where `print` goes; an empty sink means standard output.
    void SetPrintSink(PrintSink sink);
    void AddSearchPath(std::string directory);
    void SetFileReader(FileReader reader);

    // Runs a chunk of text (named `chunkName` in error reports) and returns its results.
    Results DoString(std::string_view chunk, std::string_view chunkName = "LuaState");
    // Runs a script file found along the search paths; an absolute path is used as given.
    Results DoFile(std::string_view fileName);
    // Lua's require of a module.
    Results Require(std::string_view module);

    // True when `module.function` (module may be dotted, or empty for a plain global) is a
    // function. Reports nothing.
    bool Exists(std::string_view module, std::string_view function) const;
    // Calls `module.function(args...)`. A missing function is an error line and a nil result.
    Results Call(std::string_view module, std::string_view function, std::span<const Value> args = {});
    Results Call(std::string_view module, std::string_view function, std::initializer_list<Value> args);
    // The same with one dotted name: "Main", "Network.OnSocket".
    Results CallFunction(std::string_view dottedName, std::span<const Value> args = {});
    Results CallFunction(std::string_view dottedName, std::initializer_list<Value> args);
    // Calls `module.function(args...)` when it is a function and answers true; answers false,
    // calling and reporting nothing, when it is not. A script error is one error line and
    // `out->ok` false. With `out` null the results are dropped.
    bool TryCall(std::string_view module, std::string_view function, std::span<const Value> args,
                 Results* out = nullptr);
    // Calls `module.function(args...)` as Call does and hands its first result, where it lies
    // on the stack, to `read` (not called when the call fails or its first result is nil).
    // Answers whether the call ran.
    bool CallAndRead(std::string_view module, std::string_view function, std::span<const Value> args, StackReader read);
    // CallAndRead, silent as TryCall is when `module.function` is not a function (answers false).
    bool TryCallAndRead(std::string_view module, std::string_view function, std::span<const Value> args,
                        StackReader read);
    // A reference to `module.function` to call later; empty (with an error line) when missing.
    Function GetFunction(std::string_view module, std::string_view function);

    // Reads and writes globals by dotted name; writing creates the tables on the way.
    Value Get(std::string_view dottedName) const;
    void Set(std::string_view dottedName, const Value& value);
    Table NewTable();
    // A new table holding the items at keys 1 to n.
    Table ToTable(std::span<const Value> items);
    // A full collection of the Lua heap.
    void Collect();

    // Exposes a callable (lambda, function pointer, std::function) under a dotted name.
    template <class F> void Expose(std::string_view dottedName, F&& fn) {
        if (lua_State* L = Raw()) {
            detail::PushCallable(L, std::forward<F>(fn), dottedName);
            detail::SetPath(L, dottedName);
        }
    }
    // Starts the binding of class T under a dotted name (see Class).
    template <class T> Class<T> Bind(std::string_view dottedName) { return Class<T>(Raw(), dottedName); }
    // A userdata for a borrowed object (the C++ side keeps it alive), an owned value, or a
    // pointer-like holder. Nil when the class is not bound.
    template <class T> Value Wrap(T&& object) {
        lua_State* L = Raw();
        if (L == nullptr) {
            return {};
        }
        detail::Push(L, std::forward<T>(object));
        Value v = Value::FromStack(L, -1);
        lua_pop(L, 1);
        return v;
    }

private:
    Results Run(int loadStatus, std::string_view where);
    // A call by name: `module.function`, or with `dotted` the whole dotted name in `function`
    // (module empty). Passed by address, so a call's path holds one pointer, not its pieces.
    struct Request {
        std::string_view module;
        std::string_view function;
        const Value* args;
        std::size_t nargs;
        bool dotted;
    };
    // What a call by name came to; `top` becomes the stack top found, to be restored, and on Ran
    // the results lie above `base`.
    enum class Outcome { Missing, Failed, Ran };
    Outcome Invoke(const Request& r, int nresults, int& top, int& base);
    // Invoke where the quick path does not hold.
    Outcome InvokeGenerally(const Request& r, int nresults, int& top, int& base);
    Results CallBy(std::string_view module, std::string_view function, bool dotted, const Value* args,
                   std::size_t nargs);
    void CallGenerally(const Request& r, Results& results);
    Outcome InvokeAndRead(const Request& r, StackReader read);

    std::shared_ptr<detail::Core> m_core;
};

} // namespace vor::lua
