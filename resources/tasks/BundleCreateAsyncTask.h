#pragma once
// Asynchronous open of a bundle file, as a pooled task. StartLoad starts the engine's open
// (from byte offset 3 when both encryption switches are on); each step reads its progress,
// and the task succeeds with the bundle or fails once the open ends. A task stepped
// without a request fails. A released task closes whatever it opened that no owner took.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/assets/AssetBundle.h"
#include "resources/tasks/ITask.h"

namespace vor {

class BundleCreateAsyncTask final : public PooledTask<BundleCreateAsyncTask> {
public:
    using OnProcessFn = std::function<void(BundleCreateAsyncTask* task)>;

    // A task outside the pool; an empty path gives a task that has already failed.
    BundleCreateAsyncTask(std::string filePath, int priority);

    // A pooled task, or nullptr for an empty path.
    static BundleCreateAsyncTask* Create(std::string_view filePath, int priority);
    // The bundle file under the packaged streaming root; a name that would leave it is refused.
    static BundleCreateAsyncTask* LoadFileAtStreamingAssetsPath(std::string_view fileName, bool usePlatform,
                                                                int priority);

    void StartLoad();
    void Process() override;

    engine::AssetBundle* Bundle() const { return m_Bundle.get(); }
    // The opened bundle, handed to its owner: the task no longer closes it on release.
    engine::AssetBundle* TakeBundle() {
        m_BundleTaken = true;
        return m_Bundle.get();
    }
    float Progress() const { return m_Progress; }
    const std::string& FileName() const { return m_FileName; }
    const OnProcessFn& OnProcess() const { return m_OnProcess; }
    void SetOnProcess(OnProcessFn value) { m_OnProcess = std::move(value); }
    bool HasRequest() const { return m_Req != nullptr; }
    // The engine's open while it runs (it carries the task's priority), else nullptr.
    const engine::AssetBundleCreateRequest* Request() const { return m_Req.get(); }

    // Drops the request (it keeps running in the engine) and clears every field.
    void ItemPoolReset();

private:
    friend class PooledTask<BundleCreateAsyncTask>;
    BundleCreateAsyncTask() = default;

    OnProcessFn m_OnProcess;
    std::string m_FileName;
    int m_Priority = 0;
    std::shared_ptr<engine::AssetBundleCreateRequest> m_Req;
    float m_Progress = 0.0f;
    engine::Ref<engine::AssetBundle> m_Bundle;
    bool m_BundleTaken = false;
};

} // namespace vor
