/*
 * Opens a bundle file in the engine's background and polls it one step at a time. The path comes
 * from the caller, or is built under the streaming root that WWWFileLoadTask computes. StartLoad
 * has to run before the first Process, because a step that finds no request fails the task. The
 * step that sees the open finish moves the result from the request to m_Bundle, and ItemPoolReset
 * looks in both places for something to close.
 */
#include "resources/tasks/BundleCreateAsyncTask.h"

#include "platform/hook/Hook.h"
#include "resources/async/AsyncOperationMgr.h"
#include "platform/log/Log.h"
#include "resources/common/ResourceSettings.h"
#include "resources/files/PathRules.h"
#include "resources/tasks/WWWFileLoadTask.h"

namespace vor {

BundleCreateAsyncTask::BundleCreateAsyncTask(std::string filePath, int priority)
    : m_FileName(std::move(filePath)), m_Priority(priority) {
    if (m_FileName.empty()) {
        // The task counts as done from the start, so a list ends it without stepping it.
        TaskFail();
    }
}

BundleCreateAsyncTask* BundleCreateAsyncTask::Create(std::string_view filePath, int priority) {
    VOR_HOOK(&BundleCreateAsyncTask::Create, filePath, priority);
    if (filePath.empty()) {
        return nullptr;
    }
    BundleCreateAsyncTask* task = GetNewTask();
    task->m_FileName = std::string(filePath);
    task->m_Priority = priority;
    return task;
}

BundleCreateAsyncTask* BundleCreateAsyncTask::LoadFileAtStreamingAssetsPath(std::string_view fileName, bool usePlatform,
                                                                            int priority) {
    VOR_HOOK(&BundleCreateAsyncTask::LoadFileAtStreamingAssetsPath, fileName, usePlatform, priority);
    VOR_FAIL_COND_V(!Utils::IsContainedRelativePath(fileName), nullptr,
                    "refused bundle name '" + std::string(fileName) + "': it would leave the streaming folder");
    // Passing true picks the root form for opening files directly; on Android that is the data
    // path plus "!assets".
    return Create(WWWFileLoadTask::GetStreamingAssetsPath(usePlatform, true) + "/" + std::string(fileName), priority);
}

void BundleCreateAsyncTask::StartLoad() {
    VOR_HOOK(&BundleCreateAsyncTask::StartLoad, this);
    if (m_Req) {
        return;
    }
    const uint64_t offset = ResourceSettings::IsBundlePrefixed() ? ResourceSettings::kBundlePrefixLength : 0;
    m_Req = engine::AssetBundle::LoadFromFileAsync(m_FileName, 0, offset);
    // Without a request the task still reads as running; the next Process fails it.
    if (m_Req) {
        m_Req->SetPriority(m_Priority);
    }
}

void BundleCreateAsyncTask::Process() {
    VOR_HOOK(&BundleCreateAsyncTask::Process, this);
    if (!m_Req) {
        TaskFail();
        return;
    }
    if (m_Req->isDone()) {
        if (engine::AssetBundle* bundle = m_Req->assetBundle()) {
            m_Progress = 1.0f;
            m_Bundle = bundle;
            TaskOk();
        } else {
            TaskFail();
        }
        // Past this point a further step would find no request and turn a success into a failure,
        // so step only while the task runs.
        m_Req.reset();
    } else {
        m_Progress = m_Req->progress();
    }
    if (m_OnProcess) {
        m_OnProcess(this);
    }
}

void BundleCreateAsyncTask::ItemPoolReset() {
    VOR_HOOK(&BundleCreateAsyncTask::ItemPoolReset, this);
    // Nobody owns what this task opened: an open in flight is closed once it ends, an open
    // bundle nobody took is closed now, so the file can be opened afresh.
    if (m_Req && m_Req->isDone()) {
        if (engine::AssetBundle* opened = m_Req->assetBundle()) {
            opened->Unload(true);
        }
    } else if (m_Req) {
        // The callback closes the bundle later, since this task may by then serve another file.
        AsyncOperationMgr::Instance().AddAsyncOperation<engine::AssetBundleCreateRequest, std::any>(
            m_Req, [](const std::shared_ptr<engine::AssetBundleCreateRequest>& req) {
                if (req->isDone() && req->assetBundle() != nullptr) {
                    req->assetBundle()->Unload(true);
                }
            });
    }
    if (engine::AssetBundle* bundle = m_Bundle.get(); bundle != nullptr && !m_BundleTaken) {
        bundle->Unload(true);
    }
    m_BundleTaken = false;
    m_Req.reset();
    ResetTaskFields();
    m_OnProcess = nullptr;
    m_Progress = 0.0f;
    m_Bundle.reset();
    m_FileName.clear();
    m_Priority = 0;
}

} // namespace vor
