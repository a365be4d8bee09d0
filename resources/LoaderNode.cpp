/*
 * Queues load requests and starts them one at a time from a timer, with a set delay between them.
 * The manager turns a request into a pooled node, refuses one whose file and type are already
 * waiting, and on a due tick takes the oldest node, runs it and returns it to the pool. The node
 * picks the typed ResourceMgr call from its stored type and reports through the type-erased
 * callback.
 */
#include "resources/LoaderNode.h"

#include <limits>
#include <memory>

#include "core/pools/UtilsObjectPool.h"
#include "core/time/TimerMgr.h"
#include "platform/hook/Hook.h"
#include "resources/ResourceMgr.h"

namespace vor {
namespace {

Utils::ObjectPool<LoaderNode>& NodePool() {
    static Utils::ObjectPool<LoaderNode> pool = [] {
        Utils::ObjectPool<LoaderNode> p;
        p.Init(0, nullptr, nullptr);
        return p;
    }();
    return pool;
}

} // namespace

std::unique_ptr<LoaderNode> LoaderNode::Create(std::string_view fileName, ResourceCacheType cacheType,
                                               const std::type_info& resType, bool isAsync, std::any callBack) {
    VOR_HOOK(&LoaderNode::Create, fileName, cacheType, resType, isAsync, callBack);
    std::unique_ptr<LoaderNode> node = NodePool().GetObject();
    // The pool may have nothing to give, in which case the node is made here; Destroy later stores
    // it for reuse.
    if (!node) {
        node = std::unique_ptr<LoaderNode>(new LoaderNode());
    }
    node->m_ResFileName = std::string(fileName);
    node->m_ResCacheType = cacheType;
    node->m_ResType = &resType;
    node->m_IsAsync = isAsync;
    node->m_CallBack = std::move(callBack);
    return node;
}

void LoaderNode::Reset() {
    VOR_HOOK(&LoaderNode::Reset, this);
    m_ResFileName.clear();
    m_ResCacheType = ResourceCacheType::rctNone;
    // Drops whatever the callback captured, so a pooled node does not keep it alive.
    m_CallBack.reset();
    m_ResType = nullptr;
    m_IsAsync = false;
}

void LoaderNode::Destroy(std::unique_ptr<LoaderNode> node) {
    VOR_HOOK(&LoaderNode::Destroy, std::move(node));
    if (node) {
        node->Reset();
        NodePool().Store(std::move(node));
    }
}

template <class T> void LoaderNode::Load() {
    VOR_HOOK(&LoaderNode::Load<T>, this);
    using Callback = std::function<void(float, bool, T*)>;
    // The cast matches only this exact std::function type. A bare lambda or a callback for another
    // asset type gives null, and the load then runs without reporting.
    const Callback* cb = std::any_cast<Callback>(&m_CallBack);
    const bool hasCb = cb != nullptr && *cb;
    ResourceMgr& mgr = ResourceMgr::Instance();
    if (!m_IsAsync) {
        T* asset = mgr.LoadAsset<T>(m_ResFileName, m_ResCacheType);
        if (hasCb) {
            (*cb)(1.0f, true, asset);
        }
        return;
    }
    // A back end may report the end and still refuse (an asset found missing at once): the
    // callback hears of the end once.
    auto ended = std::make_shared<bool>(false);
    Callback tracked;
    if (hasCb) {
        // Copies the callback instead of pointing at m_CallBack, since the node is reset and
        // pooled right after DoLoad while an asynchronous load may still be running.
        tracked = [inner = *cb, ended](float p, bool done, T* asset) {
            *ended = *ended || done;
            inner(p, done, asset);
        };
    }
    if (!mgr.LoadAssetAsync<T>(m_ResFileName, std::move(tracked), m_ResCacheType, 0) && hasCb && !*ended) {
        (*cb)(1.0f, true, nullptr);
    }
}

// Types are compared exactly, so a type not listed here loads nothing and its callback is not
// called.
void LoaderNode::DoLoad() {
    VOR_HOOK(&LoaderNode::DoLoad, this);
    if (m_ResType == nullptr) {
        return;
    }
    const std::type_info& t = *m_ResType;
    if (t == typeid(engine::Prefab)) {
        Load<engine::Prefab>();
    } else if (t == typeid(engine::Texture)) {
        Load<engine::Texture>();
    } else if (t == typeid(engine::Material)) {
        Load<engine::Material>();
    } else if (t == typeid(engine::Shader)) {
        Load<engine::Shader>();
    } else if (t == typeid(engine::AnimationClip)) {
        Load<engine::AnimationClip>();
    } else if (t == typeid(engine::AudioClip)) {
        Load<engine::AudioClip>();
    } else if (t == typeid(engine::RuntimeAnimatorController)) {
        Load<engine::RuntimeAnimatorController>();
    } else if (t == typeid(engine::ScriptableObject)) {
        Load<engine::ScriptableObject>();
    } else if (t == typeid(engine::ShaderVariantCollection)) {
        Load<engine::ShaderVariantCollection>();
    }
}

LoaderNodeMgr::LoaderNodeMgr(float loadDelayTime) : m_LoadDelayTime(loadDelayTime) {
    m_Timer = TimerMgr::Instance().CreateTimer(0.0f, true, true);
    m_Timer.AddListener(
        OnTimerEvent([this](const TimerHandle& timer, const float& delta) { OnLoaderTime(timer, delta); }));
}

LoaderNodeMgr::~LoaderNodeMgr() {
    // The listener captures this, so the timer goes before the queue it reads.
    m_Timer.Dispose();
    Clear();
}

void LoaderNodeMgr::AddNode(std::string_view fileName, ResourceCacheType cacheType, const std::type_info& resType,
                            bool isAsync, std::any callBack) {
    VOR_HOOK_AS(void(LoaderNodeMgr::*)(std::string_view, ResourceCacheType, const std::type_info&, bool, std::any),
                &LoaderNodeMgr::AddNode, this, fileName, cacheType, resType, isAsync, callBack);
    AsyncLoadKey key{std::string(fileName), &resType};
    // The same file with another type is a separate request. A duplicate is dropped together with
    // its callback, and the cache type and async flag of the first request stand.
    if (!m_LoadingHash.insert(key).second) {
        return;
    }
    m_LoadList.push_back(LoaderNode::Create(fileName, cacheType, resType, isAsync, std::move(callBack)));
}

// Waiting requests are discarded without their callbacks being called.
void LoaderNodeMgr::Clear() {
    VOR_HOOK(&LoaderNodeMgr::Clear, this);
    m_LoadingHash.clear();
    for (auto& node : m_LoadList) {
        LoaderNode::Destroy(std::move(node));
    }
    m_LoadList.clear();
}

void LoaderNodeMgr::OnLoaderTime(const TimerHandle& timer, float delta) {
    VOR_HOOK(&LoaderNodeMgr::OnLoaderTime, this, timer, delta);
    if (m_LoadList.empty()) {
        // An idle tick ends any remaining wait, so the next request starts on the first tick after
        // it is queued.
        m_LastDelayTime = 0.0f;
        return;
    }
    // With a delay of 0.1 and ticks of 0.04, the wait falls to 0.06, then 0.02, then below zero,
    // so the third tick loads. With a delay of 0, each tick loads one node.
    if (m_LastDelayTime >= std::numeric_limits<float>::denorm_min()) {
        m_LastDelayTime -= delta;
        if (m_LastDelayTime > 0.0f) {
            return;
        }
    }
    m_LastDelayTime = m_LoadDelayTime;
    std::unique_ptr<LoaderNode> node = std::move(m_LoadList.front());
    m_LoadList.pop_front();
    // The node leaves both the list and the hash before it runs, so a callback can queue the same
    // file again. The key is built from the node's fields, so this must come before Destroy clears
    // them.
    m_LoadingHash.erase(AsyncLoadKey{node->ResFileName(), node->ResType()});
    node->DoLoad();
    LoaderNode::Destroy(std::move(node));
}

} // namespace vor
