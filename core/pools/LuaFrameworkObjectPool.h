#pragma once
// Callback-driven stack pool: it never creates objects; its owner releases objects into
// it before getting them. Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor::LuaFramework {

template <class T> class ObjectPool {
public:
    using Action = std::function<void(T&)>;

    ObjectPool(Action actionOnGet, Action actionOnRelease)
        : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}

    // Absent, with an error line, when nothing waits: keep countInactive above 0.
    std::unique_ptr<T> Get() {
        VOR_HOOK(&ObjectPool::Get, this);
        VOR_FAIL_COND_V(m_Stack.empty(), nullptr, "the pool is empty");
        std::unique_ptr<T> element = std::move(m_Stack.back());
        m_Stack.pop_back();
        if (m_ActionOnGet) {
            m_ActionOnGet(*element);
        }
        return element;
    }

    void Release(std::unique_ptr<T> element) {
        VOR_HOOK(&ObjectPool::Release, this, std::move(element));
        if (!element) {
            return;
        }
        if (m_ActionOnRelease) {
            m_ActionOnRelease(*element);
        }
        m_Stack.push_back(std::move(element));
    }

    int countInactive() const { return static_cast<int>(m_Stack.size()); }

private:
    std::vector<std::unique_ptr<T>> m_Stack;
    Action m_ActionOnGet;
    Action m_ActionOnRelease;
};

} // namespace vor::LuaFramework
