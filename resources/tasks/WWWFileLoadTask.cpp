/*
 * Fetches a file through the engine's web request and works out the address to ask for. A file
 * name under the streaming folder passes the containment check, gets the cached platform root in
 * front, is turned into an address and ends up in Create, which takes a task from the pool.
 * Process then drives the request: the first step makes it, and the step that sees it finished
 * stores the body and disposes of it. The root cache is shared by all callers and has no lock.
 */
#include "resources/tasks/WWWFileLoadTask.h"

#include <filesystem>
#include <system_error>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/Engine.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "resources/files/PathRules.h"

namespace vor {

namespace {

using engine::Application;

// The roots depend on the engine's platform and paths, which an engine reset restores.
[[maybe_unused]] const bool g_resetHook =
    (engine::Engine::AddResetHook([] { WWWFileLoadTask::ClearStreamingAssetsPathMap(); }), true);

std::string ComputeRoot(bool usePlatform, bool isUseABCreateFromFile) {
    const int platform = static_cast<int>(Application::platform());
    std::string root;
    const char* suffix = "";
    switch (platform) {
    case 0: // macOS editor
        // Relative to the working directory, so ConvertToWWWFileName has to make it absolute
        // before it can be part of a file address.
        root = "Assets/StreamingAssets";
        suffix = "/Mac";
        break;
    case 1: // macOS player
        root = Application::streamingAssetsPath();
        suffix = "/Mac";
        break;
    case 2: // Windows player
        root = Application::streamingAssetsPath();
        suffix = "/Windows";
        break;
    case 7: // Windows editor
        root = "Assets/StreamingAssets";
        suffix = "/Windows";
        break;
    case 8: // iPhone player
        root = Application::streamingAssetsPath();
        suffix = "/IOS";
        break;
    case 11: // Android
        // With both flags set the result is dataPath + "!assets" + "/Android"; web requests pass
        // isUseABCreateFromFile as false and get the streaming path.
        root = isUseABCreateFromFile ? Application::dataPath() + "!assets" : Application::streamingAssetsPath();
        suffix = "/Android";
        break;
    default:
        // No suffix is set here, so usePlatform changes nothing on other platforms.
        root = Application::streamingAssetsPath();
        break;
    }
    if (usePlatform) {
        root += suffix;
    }
    return root;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement is not scanned again. An empty
    // from would match forever.
    for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size())) {
        text.replace(pos, from.size(), to);
    }
}

} // namespace

WWWFileLoadTask::PathMap& WWWFileLoadTask::m_StreamingAssetsPathMap() {
    VOR_HOOK(&WWWFileLoadTask::m_StreamingAssetsPathMap);
    static PathMap map;
    return map;
}

WWWFileLoadTask::WWWFileLoadTask(std::string address, engine::ThreadPriority priority)
    : mWWWFileName(std::move(address)), mPriority(priority) {
    if (mWWWFileName.empty()) {
        TaskFail();
    }
}

WWWFileLoadTask* WWWFileLoadTask::Create(std::string_view address, engine::ThreadPriority priority) {
    VOR_HOOK(&WWWFileLoadTask::Create, address, priority);
    if (address.empty()) {
        return nullptr;
    }
    WWWFileLoadTask* task = GetNewTask();
    task->mWWWFileName = std::string(address);
    task->mPriority = priority;
    return task;
}

WWWFileLoadTask* WWWFileLoadTask::LoadFileName(std::string_view fileName, engine::ThreadPriority priority) {
    VOR_HOOK(&WWWFileLoadTask::LoadFileName, fileName, priority);
    // A name that cannot be converted gives an empty address, for which Create returns nullptr.
    return Create(ConvertToWWWFileName(fileName), priority);
}

WWWFileLoadTask* WWWFileLoadTask::LoadFileAtStreamingAssetsPath(std::string_view fileName, bool usePlatform,
                                                                engine::ThreadPriority priority) {
    VOR_HOOK(&WWWFileLoadTask::LoadFileAtStreamingAssetsPath, fileName, usePlatform, priority);
    VOR_FAIL_COND_V(!Utils::IsContainedRelativePath(fileName), nullptr,
                    "refused file name '" + std::string(fileName) + "': it would leave the streaming folder");
    return LoadFileName(GetStreamingAssetsPath(usePlatform, false) + "/" + std::string(fileName), priority);
}

void WWWFileLoadTask::ClearStreamingAssetsPathMap() {
    VOR_HOOK(&WWWFileLoadTask::ClearStreamingAssetsPathMap);
    m_StreamingAssetsPathMap().clear();
}

std::string WWWFileLoadTask::GetStreamingAssetsPath(bool usePlatform, bool isUseABCreateFromFile) {
    VOR_HOOK(&WWWFileLoadTask::GetStreamingAssetsPath, usePlatform, isUseABCreateFromFile);
    PathMap& map = m_StreamingAssetsPathMap();
    const StreamingAssetsPathKey key{usePlatform, isUseABCreateFromFile};
    // Looked up first because the argument to emplace would compute the root even on a hit.
    if (auto it = map.find(key); it != map.end()) {
        return it->second;
    }
    return map.emplace(key, ComputeRoot(usePlatform, isUseABCreateFromFile)).first->second;
}

std::string WWWFileLoadTask::ConvertToWWWFileName(std::string_view fileName) {
    VOR_HOOK(&WWWFileLoadTask::ConvertToWWWFileName, fileName);
    if (fileName.empty()) {
        return {};
    }
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(std::filesystem::path(fileName), ec);
    if (ec) {
        VOR_ERROR("cannot make '" + std::string(fileName) + "' absolute: " + ec.message());
        return {};
    }
    // Normalising is purely textual and merges repeated slashes, which also shortens the jar
    // prefix restored below.
    std::string path = full.lexically_normal().string();
    if (path.empty()) {
        return {};
    }
    switch (static_cast<int>(Application::platform())) {
    case 0:
    case 1:
    case 2:
    case 7:
    case 8:
        return "file:///" + path;
    case 11:
        ReplaceAll(path, "/jar:file:/", "jar:file:///");
        return path;
    default:
        return path;
    }
}

void WWWFileLoadTask::Process() {
    VOR_HOOK(&WWWFileLoadTask::Process, this);
    if (!mLoader) {
        // The address, cache flag and priority are used in this block only, so set them before the
        // first step.
        mLoader =
            m_IsUsedCached ? engine::WWW::LoadFromCacheOrDownload(mWWWFileName, 0) : engine::WWW::Create(mWWWFileName);
        if (!mLoader) {
            TaskFail();
            return;
        }
        mLoader->SetThreadPriority(mPriority);
    }
    if (mLoader->isDone()) {
        // A bundle wins over raw bytes; a finished request with neither, such as an empty file,
        // fails.
        if (engine::AssetBundle* bundle = mLoader->assetBundle()) {
            mProgress = 1.0f;
            mBundle = bundle;
            TaskOk();
        } else if (!mLoader->bytes().empty()) {
            mProgress = 1.0f;
            mByteData = mLoader->bytes();
            mText = mLoader->text();
            TaskOk();
        } else {
            TaskFail();
        }
        // The results are stored before this. With mLoader cleared, another step would start the
        // download again, so stop stepping once the task is done.
        mLoader->Dispose();
        mLoader.reset();
    } else {
        mProgress = mLoader->progress();
    }
    // Runs on the finishing step too, with the result already set, but not when the request could
    // not be made.
    if (m_OnProcess) {
        m_OnProcess(this);
    }
}

void WWWFileLoadTask::ItemPoolReset() {
    VOR_HOOK(&WWWFileLoadTask::ItemPoolReset, this);
    if (mLoader) {
        mLoader->Dispose();
        mLoader.reset();
    }
    ResetTaskFields();
    m_OnProcess = nullptr;
    mProgress = 0.0f;
    mWWWFileName.clear();
    mPriority = engine::ThreadPriority::Normal;
    mByteData.reset();
    mText.clear();
    // Drops the reference without calling Unload, unlike BundleCreateAsyncTask.
    mBundle.reset();
    m_IsUsedCached = false;
}

} // namespace vor
