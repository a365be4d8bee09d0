#pragma once
// Paced loading: LoaderNodeMgr keeps pooled request nodes, drops a request whose file name
// and class are already waiting, and on a per-frame unscaled timer starts the oldest node
// through ResourceMgr, one per tick, with a fixed pause between loads. Main thread only.

#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_set>

#include "core/time/ITimer.h"
#include "core/util/StructComparser.h"
#include "resources/common/ResourceTypes.h"
#include "resources/files/AsyncLoadKey.h"

namespace vor {

class LoaderNode {
public:
    // callBack is used only when it holds std::function<void(float, bool, T*)> for the
    // node's class T.
    static std::unique_ptr<LoaderNode> Create(std::string_view fileName, ResourceCacheType cacheType,
                                              const std::type_info& resType, bool isAsync, std::any callBack);
    // Resets the node and stores it back in the pool.
    static void Destroy(std::unique_ptr<LoaderNode> node);
    void DoLoad();

    const std::string& ResFileName() const { return m_ResFileName; }
    ResourceCacheType CacheType() const { return m_ResCacheType; }
    const std::type_info* ResType() const { return m_ResType; }
    bool IsAsync() const { return m_IsAsync; }

private:
    template <class T> void Load();
    void Reset();

    std::string m_ResFileName;
    ResourceCacheType m_ResCacheType = ResourceCacheType::rctNone;
    std::any m_CallBack;
    const std::type_info* m_ResType = nullptr;
    bool m_IsAsync = false;
};

class LoaderNodeMgr {
public:
    explicit LoaderNodeMgr(float loadDelayTime);
    ~LoaderNodeMgr();
    LoaderNodeMgr(const LoaderNodeMgr&) = delete;
    LoaderNodeMgr& operator=(const LoaderNodeMgr&) = delete;

    void AddNode(std::string_view fileName, ResourceCacheType cacheType, const std::type_info& resType, bool isAsync,
                 std::any callBack);
    template <class T>
    void AddNode(std::string_view fileName, ResourceCacheType cacheType, bool isAsync,
                 std::function<void(float, bool, T*)> callBack) {
        AddNode(fileName, cacheType, typeid(T), isAsync, std::any(std::move(callBack)));
    }
    void Clear();
    int Count() const { return static_cast<int>(m_LoadList.size()); }

    void OnLoaderTime(const TimerHandle& timer, float delta);

private:
    struct KeyHash {
        std::size_t operator()(const AsyncLoadKey& k) const {
            return Utils::StructComparser<AsyncLoadKey>::Default.GetHashCode(k);
        }
    };
    std::deque<std::unique_ptr<LoaderNode>> m_LoadList;
    std::unordered_set<AsyncLoadKey, KeyHash> m_LoadingHash;
    TimerHandle m_Timer;
    float m_LoadDelayTime = 0.0f;
    float m_LastDelayTime = 0.0f;
};

} // namespace vor
