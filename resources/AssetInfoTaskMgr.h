#pragma once
// A queue of asset-load tasks per bundle record, processed record by record. Nothing in
// the resource layer queues work here yet: the two add operations queue nothing.

#include <functional>
#include <list>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "resources/common/ResourceTypes.h"
#include "resources/tasks/ITask.h"

namespace vor {

class AssetInfo;
class TaskList;

// A task on one bundle record; its step is the deriving class's.
class AssetInfoBaseTask : public ITask {
public:
    explicit AssetInfoBaseTask(AssetInfo* asset) : m_Asset(asset) {}
    AssetInfo* Asset() const { return m_Asset; }
    bool IsMustDone() const { return m_IsMustDone; }
    void SetIsMustDone(bool value) { m_IsMustDone = value; }

private:
    AssetInfo* m_Asset = nullptr;
    bool m_IsMustDone = false;
};

// The bundle loader's task kind; its step does nothing.
class AssetLoadTask final : public AssetInfoBaseTask {
public:
    using AssetInfoBaseTask::AssetInfoBaseTask;
    void Process() override {}
};

class AssetInfoTaskMgr {
public:
    struct Entry {
        AssetInfo* asset = nullptr;
        std::vector<AssetInfoBaseTask*> tasks; // not owned: their makers release them
    };
    using Node = std::list<Entry>::iterator;

    Entry& FindOrCreateTaskList(AssetInfo* asset);
    Entry* FindTaskList(AssetInfo* asset);
    bool FindTaskListNode(AssetInfo* asset, Node& node);
    // Steps every running task once, drops finished ones (no events, no release) and lists
    // that run empty.
    void Process();
    // Releases the record's tasks and drops its list.
    void ClearTasks(AssetInfo* asset);
    int ListCount() const { return static_cast<int>(mTaskList.size()); }

    template <class T> void AddAssetObjLoadTask(std::string_view, ResourceCacheType, std::function<void(T*)>) {}
    template <class T>
    void AddAssetObjLoadAsyncTask(std::string_view, ResourceCacheType, std::function<void(float, bool, T*)>) {}

private:
    std::unordered_map<AssetInfo*, Node> mTaskMap;
    std::list<Entry> mTaskList;
};

} // namespace vor
