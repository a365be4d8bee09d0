#pragma once
// The record of one asset bundle of the bundle configuration: the asset paths it holds,
// the bundles it depends on and its compression. It is the only object that opens, reads
// and closes its bundle: at once, or through a pooled open task driven by the task list of
// the record a load was asked for (the root). Concurrent asynchronous requests for one
// asset share one engine request. Main thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/time/ITimer.h"
#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/system/DateTime.h"
#include "resources/async/AsyncOperationMgr.h"
#include "resources/common/ResourceTypes.h"
#include "resources/files/AsyncLoadKey.h"
#include "resources/tasks/ITask.h"

namespace vor {

class AssetCache;
class TaskList;

struct DependFileInfo {
    std::string fileName;
    int refCount = 0;
};

struct AsyncLoadKeyHash {
    std::size_t operator()(const AsyncLoadKey& k) const { return static_cast<std::size_t>(k.GetHashCode()); }
};

class AssetInfo {
public:
    using OnEnd = std::function<void(bool)>;
    using BundleRequestItem = AsyncOperationMgr::AsyncOperationItem<engine::AssetBundleRequest, AsyncLoadKey>;
    using OnProcess = BundleRequestItem::OnProcess;
    using OnLoad = std::function<void(AssetInfo* record, engine::Object* asset)>;

    explicit AssetInfo(std::string fileName);
    ~AssetInfo();
    AssetInfo(const AssetInfo&) = delete;
    AssetInfo& operator=(const AssetInfo&) = delete;

    // ---- opening ----
    // Synchronous open; astZip and unknown compressions are refused without touching the file.
    bool Load();
    bool LoadAsync(TaskList* taskList, int priority);
    bool LoadWWW(TaskList* taskList);
    // Makes this record the root of a load; onEnd (when given) joins the end callbacks.
    TaskList* CreateTaskList(OnEnd onEnd);
    static void AddNoOwnerToTaskList(TaskList* taskList, ITask* task);
    void ClearTaskData();

    int UsingCnt() const { return m_UsingCnt; }
    bool IsUsing() const { return m_UsingCnt > 0; }
    void AddUsingCnt() { ++m_UsingCnt; }
    void DecUsingCnt() { m_UsingCnt = m_UsingCnt > 0 ? m_UsingCnt - 1 : 0; }
    void ClearUsingCnt() { m_UsingCnt = 0; }
    bool IsLocalUsing() const { return m_IsLocalUsing; }
    void SetIsLocalUsing(bool value) { m_IsLocalUsing = value; }
    ITask* WWWTask() const { return m_WWWTask.Get(); }
    ITask* AsyncTask() const { return m_AsyncTask.Get(); }
    TaskList* GetTaskList() const { return m_TaskList.get(); }
    bool IsVaild() const { return static_cast<bool>(mBundle); }
    engine::AssetBundle* Bundle() const { return mBundle.get(); }

    // ---- assets ----
    // True for a sub-file path; `path` then refers to the stored string.
    bool ContainFileNameHash(std::string_view path) const;
    bool HasChildFiles() const { return !mChildFileNames.empty(); }
    bool IsMainAsset() const { return IsVaild() && mChildFileNames.size() == 1; }
    engine::Object* LoadObject(std::string_view path, const std::type_info& type);
    bool LoadObjectAsync(std::string_view path, const std::type_info& type, int priority, OnProcess onProcess);
    std::vector<engine::Object*> LoadSubs(std::string_view path, const std::type_info& type) const;
    bool LoadSubsAsync(std::string_view path, const std::type_info& type, int priority, OnProcess onProcess);
    void PreLoadAll(const std::type_info& type, const OnLoad& onLoad);
    void PreLoadAllAsync(const std::type_info& type, int priority, OnLoad onLoad, std::function<void()> onEnd);

    bool GetOrgResMap(std::string_view path, engine::Object*& asset) const;
    void AddOrgResMap(std::string_view path, engine::Object* asset);
    engine::Object* GetOrgAsset(std::string_view path) const;
    std::string GetOrgAssetFileName(const engine::Object* asset) const;
    std::string GetOrgAssetFileName(int32_t instanceId) const;
    bool ContainsOrgAsset(int32_t instanceId) const;
    bool ContainsOrgAsset(const engine::Object* asset) const;
    int AsyncLoadCount() const { return static_cast<int>(m_AsyncLoadDict.size()); }

    // ---- configuration ----
    void _InitSubFile(int count);
    void _AddSubFile(std::string_view path);
    void _AddDependFile(std::string_view fileName, int refCount);
    void Trim() { mDependFileNames.shrink_to_fit(); }
    void _SetCompressType(AssetCompressType value) { mCompressType = value; }
    AssetCompressType CompressType() const { return mCompressType; }
    void _SetUpdateTime(engine::DateTime value) { mUpdateTime = value; }
    engine::DateTime UpdateTime() const { return mUpdateTime; }
    void _SetIsPreLoad(bool value) { mIsPreLoad = value; }
    bool IsPreLoad() const { return mIsPreLoad; }
    AssetCache* Cache() const { return mCache; }
    void SetCache(AssetCache* value) { mCache = value; }
    const std::string& FileName() const { return mFileName; }
    // The sub-file paths in the order they were added (they point into the sub-file set).
    const std::vector<const std::string*>& GetSubFilesIter() const { return mChildFileNames; }
    int DependFileCount() const { return static_cast<int>(mDependFileNames.size()); }
    std::string GetDependFileName(int index) const;
    int GetDependFileRef(int index) const;
    const std::vector<DependFileInfo>& DependFileNames() const { return mDependFileNames; }

    // ---- release ----
    void UnLoad(bool isDecDepend);
    void UnUsed(bool isDecDepend);
    void _BundleUnLoadFalse();
    void OnUnloadAsset(engine::Object* asset);
    void DecDependInfo();

    // The file the record opens: the downloaded copy when one exists, else the packaged one.
    std::string FullFileName() const;

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class V> using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

    bool StartAssetRequest(std::string_view path, const std::type_info& type, int priority, OnProcess onProcess,
                           bool withSubAssets);
    void AttachOpenTask(TaskList* taskList, ITask* task, ITask::ResultHandler shared);
    void OnTimerEvt();
    void OnTaskResult(ITask* task);
    void EndLoad(bool ok);
    void ResetLoadMembers();
    void RemoveDepend();
    void CloseBundle(bool unloadAllLoadedObjects);
    static void OnLocalAsyncResult(ITask* task);
    static void OnLocalWWWResult(ITask* task);
    static std::string LastComponent(std::string_view path);

    bool m_IsLocalUsing = false;
    TaskHandle m_WWWTask;
    TaskHandle m_AsyncTask;
    std::shared_ptr<TaskList> m_TaskList;
    TimerHandle m_Timer;
    std::vector<OnEnd> m_EndEvt;
    int m_UsingCnt = 0;
    // Records whose open tasks this root's list started: they start afresh if the load fails.
    std::vector<AssetInfo*> m_LoadMembers;
    // One copy of each path: the set's nodes never move, so the order list points at them.
    std::unordered_set<std::string, StringHash, std::equal_to<>> mChildFileNameHashs;
    std::vector<const std::string*> mChildFileNames;
    std::unordered_map<AsyncLoadKey, BundleRequestItem*, AsyncLoadKeyHash> m_AsyncLoadDict;
    StringMap<engine::Ref<engine::Object>> m_OrgResMap;
    std::vector<DependFileInfo> mDependFileNames;
    engine::Ref<engine::AssetBundle> mBundle;
    std::string mFileName;
    engine::DateTime mUpdateTime{};
    bool mIsPreLoad = false;
    AssetCompressType mCompressType = AssetCompressType::astNone;
    AssetCache* mCache = nullptr;
};

} // namespace vor
