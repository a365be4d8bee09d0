/*
 * Keeps packaged templates and assets by path in one process-wide store, and records loads, unload
 * requests and sweeps. Synchronous and asynchronous loads both look the path up in memory, and the
 * pointers they hand out stay owned by the store. A sweep ends through a one-shot end-of-frame
 * callback or through Reset, whichever comes first.
 */
#include "platform/engine/Resources.h"
#include "platform/engine/AssetType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"

#include <map>
#include <string>

namespace vor::engine {
namespace {

[[maybe_unused]] const bool g_resetHook = (Engine::AddResetHook([] { Resources::Reset(); }), true);

class SweepOperation final : public AsyncOperation {
public:
    // Reset and the frame callback may both reach the same operation; the isDone test makes the
    // second call do nothing.
    void Finish() {
        if (!isDone()) {
            SetProgress(1.0f);
            Complete();
        }
    }
};

struct Store {
    std::map<std::string, Template, std::less<>> templates;
    std::map<std::string, std::unique_ptr<Object>, std::less<>> assets;
    std::map<std::string, std::unique_ptr<Prefab>, std::less<>> prefabs;
    int loads = 0;
    std::vector<int32_t> unloaded;
    int sweeps = 0;
    // Weak, so this list never keeps an operation alive.
    std::vector<std::weak_ptr<SweepOperation>> pendingSweeps; // an engine reset ends them
};

Store& S() {
    static Store store;
    return store;
}

} // namespace

void Resources::AddTemplate(std::string_view path, Template original) {
    // The prefab is made from `original` before the next line moves it away.
    S().prefabs.insert_or_assign(std::string(path), std::make_unique<Prefab>(original));
    S().templates.insert_or_assign(std::string(path), std::move(original));
}

const Template* Resources::LoadTemplate(std::string_view path) {
    Store& s = S();
    ++s.loads;
    auto it = s.templates.find(path);
    return it == s.templates.end() ? nullptr : &it->second;
}

// Replacing the asset at a path destroys the former one, so pointers handed out for it end there.
void Resources::AddAsset(std::string_view path, std::unique_ptr<Object> asset) {
    S().assets.insert_or_assign(std::string(path), std::move(asset));
}

Object* Resources::LoadAsset(std::string_view path) {
    Store& s = S();
    ++s.loads;
    // An asset hides a prefab of the same path; a miss has already been counted as a load.
    if (auto it = s.assets.find(path); it != s.assets.end()) {
        return it->second.get();
    }
    auto it = s.prefabs.find(path);
    return it == s.prefabs.end() ? nullptr : it->second.get();
}

void Resources::UnloadAsset(Object* asset) {
    if (asset == nullptr) {
        return;
    }
    if (dynamic_cast<GameObject*>(asset) != nullptr || dynamic_cast<Component*>(asset) != nullptr) {
        log::Error("Resources.UnloadAsset: a scene object cannot be unloaded: " + asset->name());
        return;
    }
    S().unloaded.push_back(asset->GetInstanceID());
}

const std::vector<int32_t>& Resources::unloadedAssets() {
    return S().unloaded;
}

namespace {
class DoneRequest final : public ResourceRequest {
public:
    explicit DoneRequest(Object* asset) {
        m_asset = asset;
        SetProgress(1.0f);
        Complete();
    }
};
} // namespace

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path, const std::type_info& type) {
    Object* asset = LoadAsset(path);
    return std::make_shared<DoneRequest>(IsAssetOfType(asset, type) ? asset : nullptr);
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    auto op = std::make_shared<SweepOperation>();
    ++S().sweeps;
    auto& pending = S().pendingSweeps;
    // Drops finished or abandoned sweeps so the list does not grow with each call.
    std::erase_if(pending, [](const std::weak_ptr<SweepOperation>& w) {
        auto alive = w.lock();
        return !alive || alive->isDone();
    });
    pending.push_back(op);
    // The callback needs its own id to remove itself, but that id exists only once
    // AddFrameCallback returns; the shared int carries it in.
    auto id = std::make_shared<int>(0);
    *id = Engine::AddFrameCallback(FramePhase::EndOfFrame, [op, id] {
        op->Finish();
        Engine::RemoveFrameCallback(*id);
    });
    return op;
}

int Resources::unusedSweepCount() {
    return S().sweeps;
}

int Resources::loadCount() {
    return S().loads;
}

void Resources::Reset() {
    // Finishing comes before the store is replaced, since the list that finds the pending sweeps
    // goes with it.
    for (auto& weak : S().pendingSweeps) {
        if (auto op = weak.lock()) {
            op->Finish();
        }
    }
    S() = Store{};
}

} // namespace vor::engine
