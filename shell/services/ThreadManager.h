#pragma once
// LuaFramework.ThreadManager: the worker of the update's download and unpack events. One
// worker thread takes the queued events one by one: "UpdateExtract" (archive path, target
// folder) unpacks through ZipTool, "UpdateDownload" (address, local path) starts a download
// through the client of the download seam. Reports ("UpdateProgress", "UpdateDownFail",
// "UpdateDownload", "UpdateExtract", "UnZipFail") go to the completion callback current at
// the time of the report and then to the façade as a message; they run on the thread that
// produced them (the worker or the download client's thread).
//
// The queue and the callback sit under one static lock; the work of an event runs outside
// it, so an AddEvent from the main thread never waits for an unzip.

#include "core/events/ThreadEvent.h"
#include "platform/lua/Value.h"
#include "shell/host/Manager.h"
#include "shell/host/NotiData.h"
#include "shell/services/DownloadClientFactory.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vor {
class AppFacade;
} // namespace vor

namespace vor::LuaFramework {

class ThreadManager : public Manager {
public:
    using Callback = std::function<void(const NotiData&)>;

    ~ThreadManager() override;

    // Stops a running worker and starts a new one.
    void InitManager() override;
    // Stops the worker: the event in hand finishes, no further one starts.
    void ClearManager() override;
    void BreakOff();

    // Remembers `func` as the completion callback (replacing the previous one, for every later
    // report) and queues `ev`. Any thread.
    // Virtual so a test owner can answer the events itself.
    virtual void AddEvent(ThreadEvent ev, Callback func);
    // The scripts' form: the Lua state is not the worker's, so each report waits for this
    // component's next frame and the function gets it there, with the record's name and value.
    void AddEvent(ThreadEvent ev, lua::Function func);
    // Reports waiting for a Lua function.
    std::size_t PendingLuaReports() const;

    bool IsRunning() const { return m_thread.joinable(); }
    // Events waiting (tests).
    static std::size_t QueuedCount();
    // Empties the queue and forgets the callback (tests).
    static void ResetQueue();

protected:
    void Awake() override;
    void Update() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnSyncEvent(const NotiData& data);
    void OnThreadUpdate();
    void OnExtractFile(const std::vector<std::any>& evParams);
    void OnDownloadFile(const std::vector<std::any>& evParams);
    void OnExtractFinish(const std::string& path);
    void StopWorker();

    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::mutex m_wakeLock;
    std::condition_variable m_wake;
    std::chrono::steady_clock::time_point sw;
    std::string currDownFile;
    std::string m_writableRoot; // read on the main thread, used by the worker
    AppFacade* m_facade = nullptr;
    // Clients of started downloads; touched by the worker only while it runs.
    struct Download {
        std::unique_ptr<IDownloadClient> client;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::vector<Download> m_clients;
    std::function<void(const NotiData&)> m_SyncEvent;
    int m_unzipFinishId = 0;

    struct LuaReport {
        int func; // index in m_luaFuncs
        NotiData data;
    };
    std::vector<lua::Function> m_luaFuncs; // main thread only
    mutable std::mutex m_luaLock;
    std::vector<LuaReport> m_luaReports;
    static std::mutex m_lockObj;
    static std::deque<ThreadEvent> events;
    static Callback func;
};

} // namespace vor::LuaFramework
