#pragma once
// A resumable routine: a C++20 coroutine that a routine runner advances one step at a time.
// What a step hands back (co_yield or co_await) says how long to wait before the next:
//     co_yield nullptr;                          // the next frame
//     co_yield WaitForSeconds(1.0f);             // that much scaled frame time
//     co_yield SceneManager::LoadSceneAsync(..); // until the operation reports isDone()
// A yielded operation (anything with isDone(), or a pointer to one) must stay alive while
// the routine waits on it; temporaries of the yield expression do.

#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace vor {

// Wait for that many seconds of scaled frame time, counted down in place.
struct WaitForSeconds {
    explicit WaitForSeconds(float seconds) : Seconds(seconds) {}
    float Seconds;
};

// Wait until the end of the frame. The routine runners of this system resume it in the
// next frame, as any other value.
struct WaitForEndOfFrame {};

// What the last step handed back.
struct RoutineWait {
    enum class Kind { None, Seconds, Operation };
    Kind kind = Kind::None;
    float Seconds = 0.0f;
    const void* operation = nullptr;
    bool (*isDone)(const void*) = nullptr;

    bool OperationDone() const { return isDone == nullptr || isDone(operation); }
};

namespace detail {
template <class T>
concept HasIsDone = requires(const T& t) {
    { t.isDone() } -> std::convertible_to<bool>;
};
template <class T>
concept PointsToIsDone = requires(const T& t) {
    { t->isDone() } -> std::convertible_to<bool>;
    {t.get()};
};

template <class T> RoutineWait ToWait(const T& value) {
    RoutineWait w;
    if constexpr (std::is_same_v<T, WaitForSeconds>) {
        w.kind = RoutineWait::Kind::Seconds;
        w.Seconds = value.Seconds;
    } else if constexpr (HasIsDone<T>) {
        w.kind = RoutineWait::Kind::Operation;
        w.operation = &value;
        w.isDone = [](const void* p) { return static_cast<bool>(static_cast<const T*>(p)->isDone()); };
    } else if constexpr (PointsToIsDone<T>) {
        using Pointee = std::remove_cvref_t<decltype(*value.get())>;
        if (value.get() != nullptr) {
            w.kind = RoutineWait::Kind::Operation;
            w.operation = value.get();
            w.isDone = [](const void* p) { return static_cast<bool>(static_cast<const Pointee*>(p)->isDone()); };
        }
    } else if constexpr (std::is_pointer_v<T>) {
        if constexpr (HasIsDone<std::remove_cv_t<std::remove_pointer_t<T>>>) {
            using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
            if (value != nullptr) {
                w.kind = RoutineWait::Kind::Operation;
                w.operation = value;
                w.isDone = [](const void* p) { return static_cast<bool>(static_cast<const Pointee*>(p)->isDone()); };
            }
        }
    }
    return w; // anything else: the next frame
}
} // namespace detail

class Routine {
public:
    struct promise_type {
        RoutineWait current;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // No step runs until the runner asks for one.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        template <class T> std::suspend_always yield_value(T&& value) {
            current = detail::ToWait(std::as_const(value));
            return {};
        }
        template <class T> std::suspend_always await_transform(T&& value) {
            current = detail::ToWait(std::as_const(value));
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    explicit operator bool() const { return static_cast<bool>(m_handle); }

    // Runs the next step; true while the routine continues. A step that throws ends the
    // routine; Failed() then tells and Error() holds the exception.
    bool MoveNext() {
        if (!m_handle || m_handle.done()) {
            return false;
        }
        m_handle.promise().current = {};
        m_handle.resume();
        return !m_handle.done();
    }

    RoutineWait& Current() { return m_handle.promise().current; }
    bool Done() const { return !m_handle || m_handle.done(); }
    bool Failed() const { return m_handle && m_handle.promise().error != nullptr; }
    std::exception_ptr Error() const { return m_handle ? m_handle.promise().error : nullptr; }

private:
    explicit Routine(Handle handle) : m_handle(handle) {}
    void Destroy() {
        if (m_handle) {
            m_handle.destroy();
            m_handle = {};
        }
    }

    Handle m_handle;
};

} // namespace vor
