/*
 * Keeps the tasks of each bundle record in one list entry and steps the entries in the order their
 * records first came in. A map leads from a record to the list iterator of its entry; a std::list
 * keeps such iterators valid while other entries are added or erased, so the two containers only
 * have to change together.
 */
#include "resources/AssetInfoTaskMgr.h"

#include <algorithm>

namespace vor {

AssetInfoTaskMgr::Entry& AssetInfoTaskMgr::FindOrCreateTaskList(AssetInfo* asset) {
    VOR_HOOK(&AssetInfoTaskMgr::FindOrCreateTaskList, this, asset);
    if (auto it = mTaskMap.find(asset); it != mTaskMap.end()) {
        return *it->second;
    }
    mTaskList.push_back(Entry{asset, {}});
    Node node = std::prev(mTaskList.end());
    mTaskMap.emplace(asset, node);
    return *node;
}

AssetInfoTaskMgr::Entry* AssetInfoTaskMgr::FindTaskList(AssetInfo* asset) {
    VOR_HOOK(&AssetInfoTaskMgr::FindTaskList, this, asset);
    Node node;
    return FindTaskListNode(asset, node) ? &*node : nullptr;
}

bool AssetInfoTaskMgr::FindTaskListNode(AssetInfo* asset, Node& node) {
    VOR_HOOK(&AssetInfoTaskMgr::FindTaskListNode, this, asset, node);
    auto it = mTaskMap.find(asset);
    if (it == mTaskMap.end()) {
        return false;
    }
    node = it->second;
    return true;
}

void AssetInfoTaskMgr::Process() {
    VOR_HOOK(&AssetInfoTaskMgr::Process, this);
    for (auto node = mTaskList.begin(); node != mTaskList.end();) {
        auto& tasks = node->tasks;
        for (AssetInfoBaseTask* task : tasks) {
            if (task->IsDoing()) {
                task->Process();
            }
        }
        // Runs after the stepping, so a task that finishes in this pass also leaves the list in
        // this pass.
        tasks.erase(std::remove_if(tasks.begin(), tasks.end(), [](ITask* t) { return t->IsDone(); }), tasks.end());
        if (tasks.empty()) {
            // The map entry goes first because its key is read from the node, which the next line
            // destroys.
            mTaskMap.erase(node->asset);
            node = mTaskList.erase(node);
        } else {
            ++node;
        }
    }
}

void AssetInfoTaskMgr::ClearTasks(AssetInfo* asset) {
    VOR_HOOK(&AssetInfoTaskMgr::ClearTasks, this, asset);
    Node node;
    if (!FindTaskListNode(asset, node)) {
        return;
    }
    for (AssetInfoBaseTask* task : node->tasks) {
        task->Release();
    }
    mTaskMap.erase(asset);
    mTaskList.erase(node);
}

} // namespace vor
