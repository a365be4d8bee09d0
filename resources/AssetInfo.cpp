/*
 * Opens one bundle, hands out its assets and closes it again. CreateTaskList makes the list that
 * collects the opens of a load, and the list's user data names the root record that leads it. Task
 * results reach the root through OnTaskResult, and its timer ends the load once the list is empty.
 * Each open task carries the record it opens as user data, which OnLocalAsyncResult and
 * OnLocalWWWResult use to store the bundle. UnLoad and UnUsed reset this state and can lower the
 * counts of the dependencies in AssetCacheManager.
 */
#include "resources/AssetInfo.h"

#include <utility>

#include "core/time/TimerMgr.h"
#include "platform/engine/rendering/Sprite.h"
#include "platform/web/WWW.h"
#include "resources/AssetCacheManager.h"
#include "resources/AssetLoader.h"
#include "resources/ResourceMgr.h"
#include "resources/common/ResourceSettings.h"
#include "resources/tasks/BundleCreateAsyncTask.h"
#include "resources/tasks/TaskList.h"
#include "resources/tasks/WWWFileLoadTask.h"

namespace vor {
namespace {

AssetLoader* Loader() {
    return ResourceMgr::Instance().GetAssetLoader();
}

AssetInfo* RecordOf(const std::any& data) {
    // The pointer form of any_cast gives null for another type instead of throwing. The data must
    // have been stored as exactly AssetInfo*, as SetUserData(this) does.
    const auto* record = std::any_cast<AssetInfo*>(&data);
    return record != nullptr ? *record : nullptr;
}

} // namespace

AssetInfo::AssetInfo(std::string fileName) : mFileName(std::move(fileName)) {}

// Records live as long as the loader, that is until the process ends, when the timer
// manager may already be gone: nothing of the task data is touched here.
AssetInfo::~AssetInfo() = default;

std::string AssetInfo::FullFileName() const {
    VOR_HOOK(&AssetInfo::FullFileName, this);
    AssetLoader* loader = Loader();
    return loader != nullptr ? loader->GetCheckFileName(mFileName, loader->isUseCreateFromFile()) : std::string();
}

std::string AssetInfo::LastComponent(std::string_view path) {
    VOR_HOOK(&AssetInfo::LastComponent, path);
    const std::size_t slash = path.find_last_of('/');
    // "ui/icons/a.png" gives "a.png"; a path without a slash comes back whole, and one ending in a
    // slash gives an empty string.
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// ---- opening --------------------------------------------------------------------------

bool AssetInfo::Load() {
    VOR_HOOK(&AssetInfo::Load, this);
    if (IsVaild()) {
        return true;
    }
    if (mFileName.empty()) {
        return false;
    }
    switch (mCompressType) {
    case AssetCompressType::astNone:
    case AssetCompressType::astHostZip:
    case AssetCompressType::astHostLzo: {
        const uint64_t offset = ResourceSettings::IsBundlePrefixed() ? ResourceSettings::kBundlePrefixLength : 0;
        mBundle = engine::AssetBundle::LoadFromFile(FullFileName(), 0, offset);
        return IsVaild();
    }
    default:
        return false;
    }
}

// Sets the record as the task's user data first, because the handlers added below find it there.
// The root notes records other than itself in m_LoadMembers, so that a failed load can reset them.
void AssetInfo::AttachOpenTask(TaskList* taskList, ITask* task, ITask::ResultHandler shared) {
    VOR_HOOK(&AssetInfo::AttachOpenTask, this, taskList, task, shared);
    task->SetUserData(this);
    taskList->AddTask(task, true);
    if (AssetInfo* root = RecordOf(taskList->UserData())) {
        task->AddResultEvent([root](ITask* t) { root->OnTaskResult(t); });
        if (root != this) {
            root->m_LoadMembers.push_back(this);
        }
    }
    task->AddResultEvent(std::move(shared));
}

bool AssetInfo::LoadAsync(TaskList* taskList, int priority) {
    VOR_HOOK(&AssetInfo::LoadAsync, this, taskList, priority);
    if (IsVaild()) {
        return true;
    }
    if (mFileName.empty() || taskList == nullptr) {
        return false;
    }
    // An open already running is shared: the list of this load gets the same task, but the record
    // does not become one of its m_LoadMembers.
    if (ITask* running = m_AsyncTask.Get()) {
        AddNoOwnerToTaskList(taskList, running);
        return true;
    }
    BundleCreateAsyncTask* task = BundleCreateAsyncTask::Create(FullFileName(), priority);
    if (task == nullptr) {
        return false;
    }
    // OnLocalAsyncResult compares its task with this handle, so it is stored before the load
    // starts and the handlers are added.
    m_AsyncTask = task->Handle();
    task->StartLoad();
    AttachOpenTask(taskList, task, &AssetInfo::OnLocalAsyncResult);
    return true;
}

bool AssetInfo::LoadWWW(TaskList* taskList) {
    VOR_HOOK(&AssetInfo::LoadWWW, this, taskList);
    if (IsVaild()) {
        return true;
    }
    if (mFileName.empty() || taskList == nullptr) {
        return false;
    }
    if (ITask* running = m_WWWTask.Get()) {
        AddNoOwnerToTaskList(taskList, running);
        return true;
    }
    WWWFileLoadTask* task = WWWFileLoadTask::LoadFileName(mFileName, engine::ThreadPriority::Normal);
    if (task == nullptr) {
        return false;
    }
    m_WWWTask = task->Handle();
    AttachOpenTask(taskList, task, &AssetInfo::OnLocalWWWResult);
    return true;
}

TaskList* AssetInfo::CreateTaskList(OnEnd onEnd) {
    VOR_HOOK(&AssetInfo::CreateTaskList, this, onEnd);
    // Calls during a running load share its list and timer, and each non-empty onEnd waits for
    // EndLoad. The returned pointer belongs to the record and must not be kept past ClearTaskData.
    if (!m_TaskList) {
        m_TaskList = std::make_shared<TaskList>();
        m_TaskList->SetUserData(this);
        if (!m_Timer) {
            m_Timer = TimerMgr::Instance().CreateTimer(0.0f, true, false);
            m_Timer.AddListener(::vor::OnTimerEvent([this](const TimerHandle&, const float&) { OnTimerEvt(); }));
        }
    }
    if (onEnd) {
        m_EndEvt.push_back(std::move(onEnd));
    }
    return m_TaskList.get();
}

void AssetInfo::AddNoOwnerToTaskList(TaskList* taskList, ITask* task) {
    VOR_HOOK(&AssetInfo::AddNoOwnerToTaskList, taskList, task);
    // Two bundles of one load may need the same third one; the Contains check keeps the root from
    // getting the result of that task twice.
    if (taskList == nullptr || task == nullptr || taskList->Contains(task)) {
        return;
    }
    taskList->AddTask(task, false);
    if (AssetInfo* root = RecordOf(taskList->UserData())) {
        task->AddResultEvent([root](ITask* t) { root->OnTaskResult(t); });
    }
}

void AssetInfo::ClearTaskData() {
    VOR_HOOK(&AssetInfo::ClearTaskData, this);
    // Callbacks are dropped uncalled here, which is why EndLoad takes them out first. UnLoad and
    // UnUsed thus end a running load without telling its requesters.
    m_EndEvt.clear();
    m_LoadMembers.clear();
    m_Timer.Dispose();
    m_Timer = TimerHandle();
    if (ITask* task = m_WWWTask.Get()) {
        task->Release();
    }
    m_WWWTask = TaskHandle();
    if (ITask* task = m_AsyncTask.Get()) {
        task->Release();
    }
    m_AsyncTask = TaskHandle();
    if (m_TaskList) {
        // A list may be ending one of its tasks right now: it stays alive until that returns.
        std::shared_ptr<TaskList> list = std::move(m_TaskList);
        // m_TaskList is already empty here, so anything that reaches this record from Clear sees
        // no load running.
        list->Clear();
    }
}

void AssetInfo::OnTimerEvt() {
    VOR_HOOK(&AssetInfo::OnTimerEvt, this);
    if (!m_TaskList) {
        return;
    }
    std::shared_ptr<TaskList> list = m_TaskList; // kept alive through the pass
    list->ProcessDoneContinue([](ITask* task) { return task != nullptr && RecordOf(task->UserData()) != nullptr; });
    // A result in the pass may have ended this load, and its callback may have begun another with
    // a new list; that one must not be ended here. An empty list means a finished load, also when
    // nothing had to be opened, in which case onEnd comes with the first tick.
    if (m_TaskList == list && list->IsEmpty()) {
        EndLoad(true);
    }
}

void AssetInfo::EndLoad(bool ok) {
    VOR_HOOK(&AssetInfo::EndLoad, this, ok);
    // The callbacks may start the next load on this record: they run on a copy, and the
    // task data of this load is cleared first, also when a callback throws.
    std::vector<OnEnd> callbacks = std::move(m_EndEvt);
    if (!ok) {
        // Has to come before ClearTaskData, which empties m_LoadMembers and the task handles this
        // needs.
        ResetLoadMembers();
    }
    ClearTaskData();
    for (const OnEnd& cb : callbacks) {
        cb(ok);
    }
}

void AssetInfo::ResetLoadMembers() {
    VOR_HOOK(&AssetInfo::ResetLoadMembers, this);
    // Records whose opens this load started come back closed and idle, so the next request
    // opens them afresh.
    auto reset = [](AssetInfo* record) {
        // Only opens that have not delivered a bundle are given up; a member opened before the
        // failure stays open.
        if (ITask* task = record->m_AsyncTask.Get(); task != nullptr && !record->IsVaild()) {
            record->m_AsyncTask = TaskHandle();
            record->m_UsingCnt = 0;
            task->Release();
        }
        if (ITask* task = record->m_WWWTask.Get(); task != nullptr && !record->IsVaild()) {
            record->m_WWWTask = TaskHandle();
            record->m_UsingCnt = 0;
            task->Release();
        }
    };
    for (AssetInfo* member : m_LoadMembers) {
        reset(member);
    }
    reset(this);
}

// Runs on the root for the tasks of its list. The first failure ends the whole load with false,
// unless the record has got its bundle some other way. A success only takes the task off the list;
// the timer tick after the last one finds the list empty and ends the load with true.
void AssetInfo::OnTaskResult(ITask* task) {
    VOR_HOOK(&AssetInfo::OnTaskResult, this, task);
    if (task == nullptr || !task->IsDone()) {
        return;
    }
    AssetInfo* record = RecordOf(task->UserData());
    if (task->IsFail() && (record == nullptr || !record->IsVaild())) {
        if (record != nullptr && record != this) {
            // The failed open belongs to this record's own load too: it starts afresh.
            if (record->m_AsyncTask.Get() == task || record->m_WWWTask.Get() == task) {
                // Reached only while the record still waits on this very task; the handles of a
                // newer open stay as they are.
                record->m_AsyncTask = TaskHandle();
                record->m_WWWTask = TaskHandle();
                record->m_UsingCnt = 0;
            }
        }
        EndLoad(false);
        return;
    }
    if (m_TaskList) {
        m_TaskList->RemoveTask(task);
    }
}

void AssetInfo::OnLocalAsyncResult(ITask* task) {
    VOR_HOOK(&AssetInfo::OnLocalAsyncResult, task);
    auto* open = dynamic_cast<BundleCreateAsyncTask*>(task);
    AssetInfo* record = open != nullptr ? RecordOf(open->UserData()) : nullptr;
    if (record == nullptr) {
        return;
    }
    if (open->IsDone()) {
        if (open->IsOk()) {
            record->mBundle = open->TakeBundle();
        }
        // A failed load may have cleared the handle already, and then Release is not called here.
        if (record->m_AsyncTask.Get() == open) {
            record->m_AsyncTask = TaskHandle();
            open->Release();
        }
    }
    record->DecUsingCnt();
}

// Follows OnLocalAsyncResult step by step for the other kind of task. A task of another type or
// without a record is ignored.
void AssetInfo::OnLocalWWWResult(ITask* task) {
    VOR_HOOK(&AssetInfo::OnLocalWWWResult, task);
    auto* www = dynamic_cast<WWWFileLoadTask*>(task);
    AssetInfo* record = www != nullptr ? RecordOf(www->UserData()) : nullptr;
    if (record == nullptr) {
        return;
    }
    if (www->IsDone()) {
        if (www->IsOk()) {
            record->mBundle = www->Bundle();
        }
        if (record->m_WWWTask.Get() == www) {
            record->m_WWWTask = TaskHandle();
            www->Release();
        }
    }
    record->DecUsingCnt();
}

// ---- assets ---------------------------------------------------------------------------

bool AssetInfo::ContainFileNameHash(std::string_view path) const {
    VOR_HOOK(&AssetInfo::ContainFileNameHash, this, path);
    return mChildFileNameHashs.find(path) != mChildFileNameHashs.end();
}

engine::Object* AssetInfo::LoadObject(std::string_view path, const std::type_info& type) {
    VOR_HOOK(&AssetInfo::LoadObject, this, path, type);
    if (path.empty() || !ContainFileNameHash(path)) {
        return nullptr;
    }
    // An asset loaded once is answered from m_OrgResMap under its full path; the bundle itself is
    // asked only on a miss and only for the last path component.
    if (engine::Object* known = GetOrgAsset(path)) {
        return known;
    }
    if (!IsVaild()) {
        return nullptr;
    }
    engine::Object* asset = mBundle->LoadAsset(LastComponent(path), type);
    if (asset != nullptr) {
        AddOrgResMap(path, asset);
    }
    return asset;
}

bool AssetInfo::StartAssetRequest(std::string_view path, const std::type_info& type, int priority,
                                  OnProcess onProcess, bool withSubAssets) {
    VOR_HOOK(&AssetInfo::StartAssetRequest, this, path, type, priority, onProcess, withSubAssets);
    if (path.empty() || !IsVaild() || !ContainFileNameHash(path)) {
        return false;
    }
    // The key holds the address of the type_info, which stays valid because such objects last
    // until the program ends.
    AsyncLoadKey key{std::string(path), &type};
    // A second request for the same path and type while the first runs adds its callback to the
    // first and starts nothing new.
    if (auto it = m_AsyncLoadDict.find(key); it != m_AsyncLoadDict.end()) {
        if (onProcess) {
            it->second->AddProcess(std::move(onProcess));
        }
        return true;
    }
    const std::string name = LastComponent(path);
    std::shared_ptr<engine::AssetBundleRequest> request =
        withSubAssets ? mBundle->LoadAssetWithSubAssetsAsync(name, type) : mBundle->LoadAssetAsync(name, type);
    if (!request) {
        return false;
    }
    // A finished request calls back before this method returns and does not enter the map, so a
    // caller must have its own state ready before calling.
    if (request->isDone()) {
        if (onProcess) {
            onProcess(request);
        }
        return true;
    }
    request->SetPriority(priority);
    BundleRequestItem* item =
        AsyncOperationMgr::Instance().AddAsyncOperation<engine::AssetBundleRequest, AsyncLoadKey>(request, onProcess);
    if (item == nullptr) {
        return false;
    }
    item->SetUserData(key);
    m_AsyncLoadDict.emplace(key, item);
    // Drops the request from the in-flight map once it is done; runs after the first requester.
    item->AddProcess([this, key, item](const std::shared_ptr<engine::AssetBundleRequest>& req) {
        if (!req->isDone()) {
            return;
        }
        // UnLoad and UnUsed clear the map, and a new request may then sit under the same key;
        // comparing the item keeps an old callback from erasing it.
        if (auto it = m_AsyncLoadDict.find(key); it != m_AsyncLoadDict.end() && it->second == item) {
            m_AsyncLoadDict.erase(it);
        }
    });
    return true;
}

bool AssetInfo::LoadObjectAsync(std::string_view path, const std::type_info& type, int priority,
                                OnProcess onProcess) {
    VOR_HOOK(&AssetInfo::LoadObjectAsync, this, path, type, priority, onProcess);
    return StartAssetRequest(path, type, priority, std::move(onProcess), false);
}

bool AssetInfo::LoadSubsAsync(std::string_view path, const std::type_info& type, int priority,
                              OnProcess onProcess) {
    VOR_HOOK(&AssetInfo::LoadSubsAsync, this, path, type, priority, onProcess);
    return StartAssetRequest(path, type, priority, std::move(onProcess), true);
}

std::vector<engine::Object*> AssetInfo::LoadSubs(std::string_view path, const std::type_info& type) const {
    VOR_HOOK(&AssetInfo::LoadSubs, this, path, type);
    if (path.empty() || !IsVaild() || !ContainFileNameHash(path)) {
        return {};
    }
    return mBundle->LoadAssetWithSubAssets(LastComponent(path), type);
}

void AssetInfo::PreLoadAll(const std::type_info& type, const OnLoad& onLoad) {
    VOR_HOOK(&AssetInfo::PreLoadAll, this, type, onLoad);
    // Walks a copy of the pointer list, so an onLoad that adds files does not break the loop.
    // Files that give no asset are passed over without a call.
    for (const std::string* path : std::vector<const std::string*>(mChildFileNames)) {
        if (engine::Object* asset = LoadObject(*path, type); asset != nullptr && onLoad) {
            onLoad(this, asset);
        }
    }
}

void AssetInfo::PreLoadAllAsync(const std::type_info& type, int priority, OnLoad onLoad,
                                std::function<void()> onEnd) {
    VOR_HOOK(&AssetInfo::PreLoadAllAsync, this, type, priority, onLoad, onEnd);
    const int total = static_cast<int>(mChildFileNames.size());
    if (total == 0) {
        if (onEnd) {
            onEnd();
        }
        return;
    }
    struct Progress {
        int loaded = 0;
        int total = 0;
        OnLoad onLoad;
        std::function<void()> onEnd;
    };
    // Shared by the callbacks of all requests, as they may run after this method has returned.
    auto progress = std::make_shared<Progress>(Progress{0, total, std::move(onLoad), std::move(onEnd)});
    for (const std::string* path : std::vector<const std::string*>(mChildFileNames)) {
        // Counted up before the request starts, because a finished request calls back at once and
        // counts down there. When no request was started no callback comes, so the count is taken
        // back below.
        AddUsingCnt();
        const bool started =
            LoadObjectAsync(*path, type, priority, [this, progress](const std::shared_ptr<engine::AssetBundleRequest>& r) {
                if (!r->isDone()) {
                    return;
                }
                DecUsingCnt();
                ++progress->loaded;
                if (progress->onLoad) {
                    progress->onLoad(this, r->asset());
                }
                if (progress->loaded == progress->total && progress->onEnd) {
                    progress->onEnd();
                }
            });
        if (!started) {
            DecUsingCnt();
        }
    }
}

bool AssetInfo::GetOrgResMap(std::string_view path, engine::Object*& asset) const {
    VOR_HOOK(&AssetInfo::GetOrgResMap, this, path, asset);
    asset = nullptr;
    if (path.empty()) {
        return false;
    }
    auto it = m_OrgResMap.find(path);
    if (it == m_OrgResMap.end()) {
        return false;
    }
    // A stored reference that yields null counts as missing, so LoadObject asks the bundle for the
    // asset again.
    asset = it->second.get();
    return asset != nullptr;
}

void AssetInfo::AddOrgResMap(std::string_view path, engine::Object* asset) {
    VOR_HOOK(&AssetInfo::AddOrgResMap, this, path, asset);
    if (path.empty() || asset == nullptr) {
        return;
    }
    if (m_OrgResMap.empty()) {
        m_OrgResMap.reserve(mChildFileNames.size());
    }
    m_OrgResMap.insert_or_assign(std::string(path), engine::Ref<engine::Object>(asset));
}

engine::Object* AssetInfo::GetOrgAsset(std::string_view path) const {
    VOR_HOOK(&AssetInfo::GetOrgAsset, this, path);
    engine::Object* asset = nullptr;
    GetOrgResMap(path, asset);
    return asset;
}

// Goes through the loaded assets one by one, so the cost grows with their number. An empty result
// means not found; AddOrgResMap refuses empty paths, so ContainsOrgAsset can rely on that.
std::string AssetInfo::GetOrgAssetFileName(const engine::Object* asset) const {
    VOR_HOOK_AS(std::string(AssetInfo::*)(const engine::Object*) const, &AssetInfo::GetOrgAssetFileName, this, asset);
    if (asset == nullptr) {
        return {};
    }
    for (const auto& [path, ref] : m_OrgResMap) {
        if (ref.get() == asset) {
            return path;
        }
    }
    return {};
}

std::string AssetInfo::GetOrgAssetFileName(int32_t instanceId) const {
    VOR_HOOK_AS(std::string(AssetInfo::*)(int32_t) const, &AssetInfo::GetOrgAssetFileName, this, instanceId);
    for (const auto& [path, ref] : m_OrgResMap) {
        if (const engine::Object* a = ref.get(); a != nullptr && a->GetInstanceID() == instanceId) {
            return path;
        }
    }
    return {};
}

bool AssetInfo::ContainsOrgAsset(int32_t instanceId) const {
    VOR_HOOK_AS(bool(AssetInfo::*)(int32_t) const, &AssetInfo::ContainsOrgAsset, this, instanceId);
    return !GetOrgAssetFileName(instanceId).empty();
}

bool AssetInfo::ContainsOrgAsset(const engine::Object* asset) const {
    VOR_HOOK_AS(bool(AssetInfo::*)(const engine::Object*) const, &AssetInfo::ContainsOrgAsset, this, asset);
    return asset != nullptr && !GetOrgAssetFileName(asset).empty();
}

// ---- configuration --------------------------------------------------------------------

void AssetInfo::_InitSubFile(int count) {
    VOR_HOOK(&AssetInfo::_InitSubFile, this, count);
    if (count >= 1 && mChildFileNames.empty()) {
        mChildFileNames.reserve(static_cast<std::size_t>(count));
        mChildFileNameHashs.reserve(static_cast<std::size_t>(count));
    }
}

void AssetInfo::_AddSubFile(std::string_view path) {
    VOR_HOOK(&AssetInfo::_AddSubFile, this, path);
    if (path.empty() || ContainFileNameHash(path)) {
        return;
    }
    // The list points at the strings inside the set. This needs a set whose elements keep their
    // address as it grows, as std::unordered_set guarantees.
    mChildFileNames.push_back(&*mChildFileNameHashs.emplace(path).first);
}

// Repeated names are kept as separate items: the same file given with 1 and then 2 has its count
// lowered by 3 in RemoveDepend.
void AssetInfo::_AddDependFile(std::string_view fileName, int refCount) {
    VOR_HOOK(&AssetInfo::_AddDependFile, this, fileName, refCount);
    if (!fileName.empty()) {
        mDependFileNames.push_back(DependFileInfo{std::string(fileName), refCount});
    }
}

std::string AssetInfo::GetDependFileName(int index) const {
    VOR_HOOK(&AssetInfo::GetDependFileName, this, index);
    return index >= 0 && index < DependFileCount() ? mDependFileNames[static_cast<std::size_t>(index)].fileName
                                                   : std::string();
}

int AssetInfo::GetDependFileRef(int index) const {
    VOR_HOOK(&AssetInfo::GetDependFileRef, this, index);
    return index >= 0 && index < DependFileCount() ? mDependFileNames[static_cast<std::size_t>(index)].refCount : 0;
}

// ---- release --------------------------------------------------------------------------

void AssetInfo::CloseBundle(bool unloadAllLoadedObjects) {
    VOR_HOOK(&AssetInfo::CloseBundle, this, unloadAllLoadedObjects);
    if (engine::AssetBundle* bundle = mBundle.get()) {
        // With true the engine destroys the assets loaded from the bundle too; with false they
        // stay alive.
        bundle->Unload(unloadAllLoadedObjects);
    }
    mBundle.reset();
}

void AssetInfo::UnLoad(bool isDecDepend) {
    VOR_HOOK(&AssetInfo::UnLoad, this, isDecDepend);
    // Read before CloseBundle, after which the record no longer counts as open. A second UnLoad
    // therefore leaves the dependency counts alone.
    const bool wasOpen = IsVaild();
    m_OrgResMap.clear();
    m_AsyncLoadDict.clear();
    // DecDependInfo does nothing while this count is 1 or more, so it has to be reset first.
    m_UsingCnt = 0;
    CloseBundle(true);
    ClearTaskData();
    // The cache entry can go back to its pool and serve another bundle, so the record lets go of
    // it.
    mCache = nullptr;
    if (isDecDepend && wasOpen) {
        DecDependInfo();
    }
}

// Takes the same steps as UnLoad, except that assets already loaded stay alive when the bundle
// closes.
void AssetInfo::UnUsed(bool isDecDepend) {
    VOR_HOOK(&AssetInfo::UnUsed, this, isDecDepend);
    const bool wasOpen = IsVaild();
    m_OrgResMap.clear();
    m_AsyncLoadDict.clear();
    m_UsingCnt = 0;
    _BundleUnLoadFalse();
    ClearTaskData();
    mCache = nullptr;
    if (isDecDepend && wasOpen) {
        DecDependInfo();
    }
}

void AssetInfo::_BundleUnLoadFalse() {
    VOR_HOOK(&AssetInfo::_BundleUnLoadFalse, this);
    CloseBundle(false);
}

void AssetInfo::DecDependInfo() {
    VOR_HOOK(&AssetInfo::DecDependInfo, this);
    if (mDependFileNames.empty() || m_UsingCnt >= 1) {
        return;
    }
    RemoveDepend();
}

void AssetInfo::RemoveDepend() {
    VOR_HOOK(&AssetInfo::RemoveDepend, this);
    AssetLoader* loader = Loader();
    if (loader == nullptr) {
        return;
    }
    m_IsLocalUsing = true;
    for (const DependFileInfo& dep : mDependFileNames) {
        AssetInfo* record = loader->FindAssetInfo(dep.fileName);
        if (record != nullptr && !record->IsLocalUsing() && record->Cache() != nullptr) {
            // Only the count changes here, for example from 5 to 3 with a refCount of 2. A
            // dependency that reaches 0 is left for the manager's later passes to unload.
            AssetCacheManager::Instance().CacheDecRefCount(record->Cache(), dep.refCount, false);
        }
    }
    m_IsLocalUsing = false;
}

void AssetInfo::OnUnloadAsset(engine::Object* asset) {
    VOR_HOOK(&AssetInfo::OnUnloadAsset, this, asset);
    if (asset == nullptr) {
        return;
    }
    for (auto it = m_OrgResMap.begin(); it != m_OrgResMap.end(); ++it) {
        if (it->second.get() == asset) {
            m_OrgResMap.erase(it);
            // erase has made the iterator invalid, so the loop must stop here.
            break;
        }
    }
    engine::Texture* texture = nullptr;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(asset)) {
        // The texture is fetched while the sprite still exists, because _RemoveOrgObj unloads the
        // sprite. The call for the texture goes no deeper, since a texture is not a sprite.
        texture = sprite->texture();
    }
    AssetCacheManager::Instance()._RemoveOrgObj(asset, true);
    if (texture != nullptr) {
        OnUnloadAsset(texture);
    }
}

} // namespace vor
