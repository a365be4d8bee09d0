#pragma once
// Stack pool: objects waiting to be reused, with an optional create function and a reset
// action that runs when an object is stored and again when it is taken. Objects move in
// and out by ownership, so an object cannot be stored twice or used after it was stored.
// Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor::Utils {

template <class T> class ObjectPool {
public:
    using CreateFunc = std::function<std::unique_ptr<T>()>;
    using ResetAction = std::function<void(T&)>;

    void Init(int poolSize, CreateFunc createFunc, ResetAction resetAction) {
        VOR_HOOK(&ObjectPool::Init, this, poolSize, createFunc, resetAction);
        m_objStack.clear();
        m_initialised = true;
        m_createFunc = std::move(createFunc);
        m_resetAction = std::move(resetAction);
        if (poolSize > 0) {
            m_objStack.reserve(static_cast<std::size_t>(poolSize));
        }
        for (int i = 0; i < poolSize; ++i) {
            m_objStack.push_back(Create());
        }
    }

    std::unique_ptr<T> GetObject() {
        VOR_HOOK(&ObjectPool::GetObject, this);
        VOR_FAIL_COND_V(!m_initialised, nullptr, "the pool is not initialised");
        if (m_objStack.empty()) {
            return Create();
        }
        std::unique_ptr<T> obj = std::move(m_objStack.back());
        m_objStack.pop_back();
        if (m_resetAction) {
            m_resetAction(*obj);
        }
        return obj;
    }

    void Store(std::unique_ptr<T> obj) {
        VOR_HOOK(&ObjectPool::Store, this, std::move(obj));
        if (!obj) {
            return;
        }
        VOR_FAIL_COND(!m_initialised, "the pool is not initialised");
        if (m_resetAction) {
            m_resetAction(*obj);
        }
        m_objStack.push_back(std::move(obj));
    }

    void Clear() {
        VOR_HOOK(&ObjectPool::Clear, this);
        m_objStack.clear();
    }

    int Count() const { return static_cast<int>(m_objStack.size()); }

    // The waiting objects, the next to be taken first.
    std::vector<T*> GetIter() const {
        VOR_HOOK(&ObjectPool::GetIter, this);
        std::vector<T*> items;
        for (auto it = m_objStack.rbegin(); it != m_objStack.rend(); ++it) {
            items.push_back(it->get());
        }
        return items;
    }

private:
    std::unique_ptr<T> Create() const { return m_createFunc ? m_createFunc() : std::make_unique<T>(); }

    std::vector<std::unique_ptr<T>> m_objStack; // empty and unusable until Init
    bool m_initialised = false;
    ResetAction m_resetAction;
    CreateFunc m_createFunc;
};

} // namespace vor::Utils
