#pragma once
// Single instance of a plain class that its owner may replace. Main thread only.

#include <memory>

#include "platform/hook/Hook.h"

namespace vor::Manager {

template <class T> class Singleton {
public:
    static T& Instance() {
        VOR_HOOK(&Singleton::Instance);
        if (!instance) {
            instance = std::make_unique<T>();
        }
        return *instance;
    }

    // Replaces the instance; an empty value makes the next Instance() create a fresh one.
    static void SetInstance(std::unique_ptr<T> value) {
        VOR_HOOK(&Singleton::SetInstance, std::move(value));
        instance = std::move(value);
    }

protected:
    Singleton() = default;
    ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    static inline std::unique_ptr<T> instance;
};

} // namespace vor::Manager
