#pragma once
// Single process-wide instance of a plain class, created on first use. Main thread only.

#include <memory>

#include "platform/hook/Hook.h"

namespace vor {

template <class T> class Singleton {
public:
    static T& Instance() {
        VOR_HOOK(&Singleton::Instance);
        if (!m_Instance) {
            m_Instance = std::make_unique<T>();
        }
        return *m_Instance;
    }

    // Whether the instance was created; it never creates one.
    static bool HasInstance() { return m_Instance != nullptr; }

    static T& GetInstance() {
        VOR_HOOK(&Singleton::GetInstance);
        return Instance();
    }

protected:
    Singleton() = default;
    ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    static inline std::unique_ptr<T> m_Instance;
};

} // namespace vor
