#include "shell/services/ThreadManager.h"

#include "core/files/ZipTool.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "shell/host/AppFacade.h"
#include "shell/host/Util.h"
#include "shell/services/DownloadClientFactory.h"

#include <filesystem>

namespace vor::LuaFramework {

std::mutex ThreadManager::m_lockObj;
std::deque<ThreadEvent> ThreadManager::events;
ThreadManager::Callback ThreadManager::func;

namespace {
constexpr auto kIdle = std::chrono::milliseconds(10);

const std::string* TextParam(const std::vector<std::any>& params, std::size_t i) {
    if (i >= params.size()) {
        return nullptr;
    }
    return std::any_cast<std::string>(&params[i]);
}

// True when `path` names the root or a place below it, after resolving dots and links.
bool Inside(const std::string& root, const std::string& path) {
    std::error_code ec;
    const auto base = std::filesystem::weakly_canonical(root, ec);
    if (ec || root.empty()) {
        return false;
    }
    const auto target = std::filesystem::weakly_canonical(path, ec);
    if (ec) {
        return false;
    }
    auto b = base.begin();
    auto t = target.begin();
    for (; b != base.end() && !b->empty(); ++b, ++t) {
        if (t == target.end() || *b != *t) {
            return false;
        }
    }
    return true;
}
} // namespace

ThreadManager::~ThreadManager() {
    StopWorker();
    // An object torn down without its OnDestroy (an engine reset) must not stay listening.
    if (m_unzipFinishId != 0) {
        ZipTool::RemoveUnZipFileFinish(m_unzipFinishId);
    }
}

void ThreadManager::Awake() {
    VOR_HOOK(&ThreadManager::Awake, this);
    m_SyncEvent = [this](const NotiData& data) { OnSyncEvent(data); };
}

void ThreadManager::Start() {
    VOR_HOOK(&ThreadManager::Start, this);
    if (m_unzipFinishId == 0) {
        m_unzipFinishId = ZipTool::AddUnZipFileFinish([this](const std::string& path) { OnExtractFinish(path); });
    }
}

void ThreadManager::OnDestroy() {
    VOR_HOOK(&ThreadManager::OnDestroy, this);
    StopWorker();
    if (m_unzipFinishId != 0) {
        ZipTool::RemoveUnZipFileFinish(m_unzipFinishId);
        m_unzipFinishId = 0;
    }
}

void ThreadManager::InitManager() {
    VOR_HOOK(&ThreadManager::InitManager, this);
    StopWorker();
    m_facade = &facade();
    m_writableRoot = Util::persistentDataPath();
    m_stop = false;
    m_thread = std::thread([this] { OnThreadUpdate(); });
    Manager::InitManager();
}

void ThreadManager::ClearManager() {
    VOR_HOOK(&ThreadManager::ClearManager, this);
    StopWorker();
    Manager::ClearManager();
}

void ThreadManager::BreakOff() {
    VOR_HOOK(&ThreadManager::BreakOff, this);
    StopWorker();
}

void ThreadManager::StopWorker() {
    VOR_HOOK(&ThreadManager::StopWorker, this);
    if (m_thread.joinable()) {
        {
            std::lock_guard lock(m_wakeLock);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    m_clients.clear(); // ends downloads still running; their handlers never run after this
}

void ThreadManager::AddEvent(ThreadEvent ev, Callback callback) {
    VOR_HOOK_AS(void (ThreadManager::*)(ThreadEvent, Callback), &ThreadManager::AddEvent, this, ev, callback);
    std::lock_guard lock(m_lockObj);
    func = std::move(callback);
    events.push_back(std::move(ev));
}

void ThreadManager::AddEvent(ThreadEvent ev, lua::Function luaFunc) {
    VOR_HOOK_AS(void (ThreadManager::*)(ThreadEvent, lua::Function), &ThreadManager::AddEvent, this, ev, luaFunc);
    // The function stays here, on the main thread: the report, made on the producing thread,
    // carries only its number, so no Lua reference is ever copied or dropped there. The
    // component outlives its worker (joined on destruction), so `this` is there for every report.
    const int id = static_cast<int>(m_luaFuncs.size());
    m_luaFuncs.push_back(std::move(luaFunc));
    AddEvent(std::move(ev), Callback([this, id](const NotiData& data) {
                 std::lock_guard lock(m_luaLock);
                 m_luaReports.push_back(LuaReport{id, data});
             }));
}

std::size_t ThreadManager::PendingLuaReports() const {
    VOR_HOOK(&ThreadManager::PendingLuaReports, this);
    std::lock_guard lock(m_luaLock);
    return m_luaReports.size();
}

namespace {
lua::Value ToLuaValue(const std::any& a) {
    if (const auto* f = std::any_cast<float>(&a)) {
        return *f;
    }
    if (const auto* d = std::any_cast<double>(&a)) {
        return *d;
    }
    if (const auto* i = std::any_cast<int>(&a)) {
        return *i;
    }
    if (const auto* s = std::any_cast<std::string>(&a)) {
        return *s;
    }
    if (const auto* b = std::any_cast<bool>(&a)) {
        return *b;
    }
    return {};
}
} // namespace

void ThreadManager::Update() {
    VOR_HOOK(&ThreadManager::Update, this);
    std::vector<LuaReport> due;
    {
        std::lock_guard lock(m_luaLock);
        due.swap(m_luaReports);
    }
    for (const LuaReport& r : due) {
        const lua::Function& f = m_luaFuncs[static_cast<std::size_t>(r.func)];
        if (f) {
            f.Call({lua::Value(r.data.evName), ToLuaValue(r.data.evParam)});
        }
    }
}

std::size_t ThreadManager::QueuedCount() {
    VOR_HOOK(&ThreadManager::QueuedCount);
    std::lock_guard lock(m_lockObj);
    return events.size();
}

void ThreadManager::ResetQueue() {
    VOR_HOOK(&ThreadManager::ResetQueue);
    std::lock_guard lock(m_lockObj);
    events.clear();
    func = nullptr;
}

void ThreadManager::OnThreadUpdate() {
    VOR_HOOK(&ThreadManager::OnThreadUpdate, this);
    while (!m_stop) {
        try {
            std::optional<ThreadEvent> e;
            {
                std::lock_guard lock(m_lockObj);
                if (!events.empty()) {
                    e = std::move(events.front());
                    events.pop_front();
                }
            }
            if (e) {
                if (e->Key == "UpdateExtract") {
                    OnExtractFile(e->evParams);
                } else if (e->Key == "UpdateDownload") {
                    OnDownloadFile(e->evParams);
                }
            }
        } catch (const std::exception& ex) {
            log::Error(std::string("ThreadManager.OnThreadUpdate : ") + ex.what());
        }
        std::unique_lock lock(m_wakeLock);
        m_wake.wait_for(lock, kIdle, [this] { return m_stop.load(); });
    }
}

void ThreadManager::OnSyncEvent(const NotiData& data) {
    VOR_HOOK(&ThreadManager::OnSyncEvent, this, data);
    Callback current;
    {
        std::lock_guard lock(m_lockObj);
        current = func;
    }
    if (current) {
        current(data);
    }
    if (m_facade != nullptr) {
        m_facade->SendMessageCommand(data.evName, data.evParam);
    }
}

void ThreadManager::OnExtractFile(const std::vector<std::any>& evParams) {
    VOR_HOOK(&ThreadManager::OnExtractFile, this, evParams);
    const std::string* archive = TextParam(evParams, 0);
    const std::string* target = TextParam(evParams, 1);
    VOR_FAIL_COND(archive == nullptr || target == nullptr, "the event wants an archive path and a target folder");
    if (!Inside(m_writableRoot, *target)) {
        VOR_ERROR("target \"" + *target + "\" is outside the writable folder");
        m_SyncEvent(NotiData("UnZipFail", std::string("(target outside the writable folder)")));
        return;
    }
    if (std::optional<std::string> error = ZipTool::UnZipFile(*archive, *target)) {
        m_SyncEvent(NotiData("UnZipFail", *error));
    }
}

void ThreadManager::OnExtractFinish(const std::string& path) {
    VOR_HOOK(&ThreadManager::OnExtractFinish, this, path);
    if (m_SyncEvent) {
        m_SyncEvent(NotiData("UpdateExtract", path));
    }
}

void ThreadManager::OnDownloadFile(const std::vector<std::any>& evParams) {
    VOR_HOOK(&ThreadManager::OnDownloadFile, this, evParams);
    const std::string* address = TextParam(evParams, 0);
    const std::string* file = TextParam(evParams, 1);
    VOR_FAIL_COND(address == nullptr || file == nullptr, "the event wants an address and a local path");
    currDownFile = *file;
    sw = std::chrono::steady_clock::now();
    std::unique_ptr<IDownloadClient> client = DownloadClientFactory::Create();
    if (!client) {
        VOR_ERROR("no download client is installed");
        m_SyncEvent(NotiData("UpdateDownFail", currDownFile));
        return;
    }
    std::erase_if(m_clients, [](const Download& d) { return d.done->load(); });
    auto done = std::make_shared<std::atomic<bool>>(false);
    IDownloadClient* raw = client.get();
    raw->SetFileName(*file);
    raw->DownloadProgressChanged = [this](int percent) {
        m_SyncEvent(NotiData("UpdateProgress", static_cast<float>(percent) / 100.0f));
    };
    raw->DownloadFileCompleted = [this, raw, done, target = *file](const std::string& error) {
        if (!error.empty()) {
            m_SyncEvent(NotiData("UpdateDownFail", target));
        } else {
            m_SyncEvent(NotiData("UpdateDownload", raw->FileName()));
        }
        done->store(true);
    };
    m_clients.push_back(Download{std::move(client), done});
    raw->DownloadFileAsync(*address, *file);
}

} // namespace vor::LuaFramework
