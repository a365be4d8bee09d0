/*
 * Drives one patch session from Update: task handlers and the current state run first, then
 * progress records from I/O threads are merged, queued state changes and errors are applied, and
 * the progress file is written if it changed. A start call only resets the session and queues the
 * first state, so nothing moves until the next Update. There is one current request; creating a
 * new one or applying a state change drops it. m_Lock covers the queues, counters, chosen archive
 * and request pointers, while the file lists, progress entries and version strings are used
 * without it. The finishing steps remove dropped files, rename downloads into place, then save the
 * new list and the version.
 */
#include "update/AutoUpdateMgr.h"

#include "platform/log/Log.h"
#include "resources/files/FilePathMgr.h"
#include "resources/tasks/WWWFileLoadTask.h"
#include "update/AutoUpdateStates.h"
#include "update/AutoUpdateText.h"

#include <algorithm>
#include <utility>

namespace vor::AutoUpdate {
using NsHttpClient::HttpClient;
using NsHttpClient::HttpClientResponse;
using NsHttpClient::HttpClientStrResponse;
using NsHttpClient::HttpHelper;
using NsHttpClient::HttpListenerStatus;

// The chunk is counted before it is passed on, so one that crosses the bound is refused whole. The
// bound itself is allowed: with 1048576 bytes as the limit, 1048000 held plus 576 passes, and one
// byte more fails. The count is not taken back, so later chunks are refused too.
bool BoundedStrResponse::Flush(std::span<const uint8_t> bytes) {
    VOR_HOOK(&BoundedStrResponse::Flush, this, bytes);
    m_Held += static_cast<int64_t>(bytes.size());
    if (m_Held > m_MaxBytes) {
        log::ErrorAt("AutoUpdateMgr.CreateHttpTxt", "answer larger than " + std::to_string(m_MaxBytes) + " bytes");
        return false;
    }
    return HttpClientStrResponse::Flush(bytes);
}

AutoUpdateMgr::AutoUpdateMgr() : m_StateMgr(this) {
    SetWritePath(Utils::FilePathMgr::Instance().WritePath());
    RegisterStates();
}

// Stops the request and tasks while m_Lock and the other members still exist, since the end
// handler captures this and takes that lock.
AutoUpdateMgr::~AutoUpdateMgr() { Release(); }

// The states are registered through a static call, not on m_StateMgr, and are built without a
// manager pointer; they receive the manager as an argument of Enter, Process and Exit.
void AutoUpdateMgr::RegisterStates() {
    VOR_HOOK(&AutoUpdateMgr::RegisterStates, this);
    AutoUpdateStateMgr::Register(AutoUpdateState::auPrepare, std::make_shared<AutoUpdatePrepareState>());
    AutoUpdateStateMgr::Register(AutoUpdateState::auCheckVersionReq, std::make_shared<AutoUpdateCheckVersionState>());
    AutoUpdateStateMgr::Register(AutoUpdateState::auGetZipVerReq, std::make_shared<AutoUpdateGetZipVerReqState>());
    AutoUpdateStateMgr::Register(AutoUpdateState::auGetResZipReq, std::make_shared<AutoUpdateResZipReqState>());
    AutoUpdateStateMgr::Register(AutoUpdateState::auGetResListReq, std::make_shared<AutoUpdateFileListState>());
    AutoUpdateStateMgr::Register(AutoUpdateState::auUnZipRes, std::make_shared<AutoUpdateUnZipState>());
    AutoUpdateStateMgr::Register(AutoUpdateState::auUpdateFileProcess, std::make_shared<AutoUpdateFileDownloadState>());
    AutoUpdateStateMgr::Register(AutoUpdateState::auFinished, std::make_shared<AutoUpdateFinishState>());
    AutoUpdateStateMgr::Register(AutoUpdateState::auEnd, std::make_shared<AutoUpdateStateEnd>());
}

// Keeps both lists and the progress file on the same folder. An empty path gives an empty save
// name, with which SaveToLastFile writes nothing. Progress entries already in memory stay as they
// are.
void AutoUpdateMgr::SetWritePath(std::string value) {
    VOR_HOOK(&AutoUpdateMgr::SetWritePath, this, value);
    m_WritePath = std::move(value);
    m_LocalResListFile.SetWritePath(m_WritePath);
    m_ServerResListFile.SetWritePath(m_WritePath);
    m_UpdateFile.SetWritePath(m_WritePath);
    m_UpdateFile.SetSaveFileName(m_WritePath.empty() ? std::string() : JoinPath(m_WritePath, _cUpdateTxt));
}

// ---- start and drive

void AutoUpdateMgr::StartMultAutoUpdate(std::string url, int threadCnt, float connectTimeOut, int httpFileBufSize) {
    VOR_HOOK(&AutoUpdateMgr::StartMultAutoUpdate, this, url, threadCnt, connectTimeOut, httpFileBufSize);
    // Must come first: it empties the message queue, so leftovers of an earlier session cannot run
    // in this one, and it would erase the auPrepare queued below. File lists, version strings and
    // progress entries are not reset here.
    Clear();
    // Strips all trailing slashes, not just one: "host/res//" is stored as "host/res".
    while (!url.empty() && url.back() == '/') {
        url.pop_back();
    }
    m_ResServerAddr = std::move(url);
    SetDownProcess(0.0f);
    SetTotalDownM(0.0);
    SetCurDownM(0.0);
    SetThreadCount(threadCnt);
    m_HttpConnectTimeOut = connectTimeOut;
    m_HttpFileBufSize = httpFileBufSize;
    AddChgState(AutoUpdateState::auPrepare);
}

void AutoUpdateMgr::StartAutoUpdate(std::string url, float connectTimeOut, int httpFileBufSize) {
    VOR_HOOK(&AutoUpdateMgr::StartAutoUpdate, this, url, connectTimeOut, httpFileBufSize);
    StartMultAutoUpdate(std::move(url), 1, connectTimeOut, httpFileBufSize);
}

// The order matters. Progress is merged before messages are applied, so records queued by then are
// in the progress file object when the next state is entered. The flush comes last, so changes
// made by the earlier steps share one write.
void AutoUpdateMgr::Update() {
    VOR_HOOK(&AutoUpdateMgr::Update, this);
    TasksUpdate();
    StateUpdate();
    ApplyQueuedProgress();
    StateMsgUpdate();
    FlushUpdateFile();
}

void AutoUpdateMgr::StateUpdate() {
    VOR_HOOK(&AutoUpdateMgr::StateUpdate, this);
    m_StateMgr.Process(this);
}

void AutoUpdateMgr::TasksUpdate() {
    VOR_HOOK(&AutoUpdateMgr::TasksUpdate, this);
    // The task list belongs to the main thread; its handlers may queue messages.
    m_TaskList.Process();
}

// Messages are applied in the order they were queued. The loop runs until the queue is empty, so a
// message queued by a state's Enter or by a handler is applied in this same call; a state that
// requeued itself on every Enter would never let it return.
void AutoUpdateMgr::StateMsgUpdate() {
    VOR_HOOK(&AutoUpdateMgr::StateMsgUpdate, this);
    for (;;) {
        AutoUpdateMsgNode node;
        {
            std::lock_guard lock(m_Lock);
            if (m_StateMsgList.empty()) {
                return;
            }
            // The node is copied out and the lock dropped before handlers run. They may queue
            // messages themselves, and std::mutex cannot be locked twice by one thread.
            node = m_StateMsgList.front();
            m_StateMsgList.pop_front();
        }
        // A negative state marks an error node. {-1, 3, 404} calls OnError(auError_FileDown, 404);
        // the state and the current request stay untouched, so stopping the session is up to the
        // handler or the state.
        if (node.autoUpdateState < 0) {
            if (node.errType >= 0 && OnError) {
                OnError(static_cast<AutoUpdateErrorType>(node.errType), node.errStatus);
            }
            continue;
        }
        // The old state's request and tasks go before ChangeState, so what the new state starts in
        // Enter survives. They are dropped even when ChangeState then refuses the change.
        HttpRelease();
        TasksRelease();
        const auto state = static_cast<AutoUpdateState>(node.autoUpdateState);
        if (m_StateMgr.ChangeState(state) && OnStateChanged) {
            OnStateChanged(state);
        }
    }
}

// The current state stays in force until StateMsgUpdate reaches the message, so code after this
// call still runs in the old state.
void AutoUpdateMgr::ChangeState(AutoUpdateState state) {
    VOR_HOOK(&AutoUpdateMgr::ChangeState, this, state);
    AddChgState(state);
}

// Queued behind earlier messages, which are still applied first; to drop them, use Clear.
void AutoUpdateMgr::EndAutoUpdate() {
    VOR_HOOK(&AutoUpdateMgr::EndAutoUpdate, this);
    AddChgState(AutoUpdateState::auEnd);
}

void AutoUpdateMgr::Error(AutoUpdateErrorType errType, int status) {
    VOR_HOOK(&AutoUpdateMgr::Error, this, errType, status);
    AddErrMsg(errType, status);
}

void AutoUpdateMgr::AddChgState(AutoUpdateState state) {
    VOR_HOOK(&AutoUpdateMgr::AddChgState, this, state);
    std::lock_guard lock(m_Lock);
    m_StateMsgList.push_back({static_cast<int>(state), -1, 0});
}

void AutoUpdateMgr::AddErrMsg(AutoUpdateErrorType errType, int errStatus) {
    VOR_HOOK(&AutoUpdateMgr::AddErrMsg, this, errType, errStatus);
    std::lock_guard lock(m_Lock);
    m_StateMsgList.push_back({-1, static_cast<int>(errType), errStatus});
}

// Leaves queued messages and progress records in place, unlike Clear.
void AutoUpdateMgr::Release() {
    VOR_HOOK(&AutoUpdateMgr::Release, this);
    HttpRelease();
    TasksRelease();
}

// The lock is held only for the two queues, because HttpRelease takes the same lock.
void AutoUpdateMgr::Clear() {
    VOR_HOOK(&AutoUpdateMgr::Clear, this);
    {
        std::lock_guard lock(m_Lock);
        m_StateMsgList.clear();
        m_QueuedProgress.clear();
    }
    HttpRelease();
    TasksRelease();
}

// ---- counters

float AutoUpdateMgr::DownProcess() const {
    VOR_HOOK(&AutoUpdateMgr::DownProcess, this);
    std::lock_guard lock(m_Lock);
    return m_DownProcess;
}
void AutoUpdateMgr::SetDownProcess(float value) {
    VOR_HOOK(&AutoUpdateMgr::SetDownProcess, this, value);
    std::lock_guard lock(m_Lock);
    m_DownProcess = value;
}
double AutoUpdateMgr::TotalDownM() const {
    VOR_HOOK(&AutoUpdateMgr::TotalDownM, this);
    std::lock_guard lock(m_Lock);
    return m_TotalDownM;
}
void AutoUpdateMgr::SetTotalDownM(double value) {
    VOR_HOOK(&AutoUpdateMgr::SetTotalDownM, this, value);
    std::lock_guard lock(m_Lock);
    m_TotalDownM = value;
}
double AutoUpdateMgr::CurDownM() const {
    VOR_HOOK(&AutoUpdateMgr::CurDownM, this);
    std::lock_guard lock(m_Lock);
    return m_CurDownM;
}
void AutoUpdateMgr::SetCurDownM(double value) {
    VOR_HOOK(&AutoUpdateMgr::SetCurDownM, this, value);
    std::lock_guard lock(m_Lock);
    m_CurDownM = value;
}
// Adding under one lock keeps increments from several threads; a CurDownM and SetCurDownM pair
// could overwrite another thread's addition.
void AutoUpdateMgr::AddCurDownM(double value) {
    VOR_HOOK(&AutoUpdateMgr::AddCurDownM, this, value);
    std::lock_guard lock(m_Lock);
    m_CurDownM += value;
}
int AutoUpdateMgr::ThreadCount() const {
    VOR_HOOK(&AutoUpdateMgr::ThreadCount, this);
    std::lock_guard lock(m_Lock);
    return m_ThreadCount;
}
void AutoUpdateMgr::SetThreadCount(int value) {
    VOR_HOOK(&AutoUpdateMgr::SetThreadCount, this, value);
    std::lock_guard lock(m_Lock);
    // With the default bound of 16, a request for 40 gives 16 and -3 gives 0, so readers must cope
    // with zero. The bound must not be negative, as std::clamp needs its low end no higher than
    // its high end.
    m_ThreadCount = std::clamp(value, 0, s_MaxThreadCount);
}

int64_t AutoUpdateMgr::UtcTicks() const {
    VOR_HOOK(&AutoUpdateMgr::UtcTicks, this);
    // 100-ns units from 0001-01-01 to 1970-01-01.
    constexpr int64_t kEpochTicks = 621355968000000000LL;
    // system_clock counts from 1970, and dividing nanoseconds by 100 gives the tick unit, dropping
    // the rest. One second after the epoch yields 621355968000000000 + 10000000 =
    // 621355968010000000.
    const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(Now().time_since_epoch()).count();
    return kEpochTicks + since / 100;
}

// ---- requests

void AutoUpdateMgr::CreateHttpTxt(const std::string& url, TxtEndFn onEnd, HttpHelper::OnProcessFn onProcess) {
    VOR_HOOK_AS(void(AutoUpdateMgr::*)(const std::string&, TxtEndFn, HttpHelper::OnProcessFn),
                &AutoUpdateMgr::CreateHttpTxt, this, url, onEnd, onProcess);
    HttpRelease();
    if (url.empty()) {
        return;
    }
    auto response = std::make_unique<BoundedStrResponse>(kTextBufSize, s_MaxTextBytes);
    // Taken before the move into m_HttpResponse. The object does not move with its owner, so the
    // pointer holds until HttpRelease destroys the response. For that reason onEnd must finish
    // with the text before it starts another request.
    BoundedStrResponse* text = response.get();
    auto end = [this, text, onEnd](HttpClient& client, HttpListenerStatus status) {
        {
            std::lock_guard lock(m_Lock);
            if (m_HttpClient != &client) {
                return; // released meanwhile
            }
            // Cleared before onEnd runs, so a handler that starts the next request does not make
            // HttpRelease dispose this client in the middle of its own callback.
            m_HttpClient = nullptr; // back to the pool after this call
        }
        if (onEnd) {
            onEnd(*text, status);
        }
    };
    HttpClient* client = HttpHelper::OpenUrl(url, text, std::move(end), std::move(onProcess), m_HttpConnectTimeOut,
                                             kReadTimeOut);
    {
        std::lock_guard lock(m_Lock);
        m_HttpResponse = std::move(response);
        m_HttpClient = client;
    }
    if (client == nullptr) {
        log::ErrorAt("AutoUpdateMgr.CreateHttpTxt", "refused address " + url);
        if (onEnd) {
            onEnd(*text, HttpListenerStatus::hsError);
        }
    }
}

namespace {
// Leaves owned and the returned pointer in step: both refer to the same client, or both are null
// when Init refuses. HttpRelease relies on this to tell a direct client from a pooled one.
HttpClient* StartDirect(std::unique_ptr<HttpClient>& owned, const std::string& url, HttpClientResponse& response,
                        int64_t process, float connectTimeOut, float readTimeOut) {
    owned = std::make_unique<HttpClient>();
    if (!owned->Init(url, &response, process, connectTimeOut, readTimeOut)) {
        owned.reset();
        return nullptr;
    }
    return owned.get();
}
} // namespace

// An empty address returns null without a report. A failed start reports -1 on the calling thread
// before null is returned, so onErrorEvt must not assume it runs on the I/O thread.
HttpClient* AutoUpdateMgr::CreateHttpTxt(const std::string& url, ReadEvtFn onReadEvt, ErrorEvtFn onErrorEvt) {
    VOR_HOOK_AS(HttpClient * (AutoUpdateMgr::*)(const std::string&, ReadEvtFn, ErrorEvtFn),
                &AutoUpdateMgr::CreateHttpTxt, this, url, onReadEvt, onErrorEvt);
    HttpRelease();
    if (url.empty()) {
        return nullptr;
    }
    auto response = std::make_unique<BoundedStrResponse>(kTextBufSize, s_MaxTextBytes);
    response->OnReadEvt = std::move(onReadEvt);
    // Copied rather than moved, because the failure branch below calls it again.
    response->OnErrorEvt = onErrorEvt;
    std::unique_ptr<HttpClient> owned;
    HttpClient* client = StartDirect(owned, url, *response, 0, m_HttpConnectTimeOut, kReadTimeOut);
    HttpClientResponse* raw = response.get();
    {
        std::lock_guard lock(m_Lock);
        m_HttpResponse = std::move(response);
        m_OwnedClient = std::move(owned);
        m_HttpClient = client;
    }
    if (client == nullptr && onErrorEvt) {
        onErrorEvt(*raw, -1);
    }
    return client;
}

// The process value goes to both the file stream and the client, so the two must not be given
// different ones. An empty write path or address returns null without calling onErrorEvt.
HttpClient* AutoUpdateMgr::CreateHttpFile(const std::string& url, int64_t process, ReadEvtFn onReadEvt,
                                          ErrorEvtFn onErrorEvt) {
    VOR_HOOK(&AutoUpdateMgr::CreateHttpFile, this, url, process, onReadEvt, onErrorEvt);
    HttpRelease();
    if (m_WritePath.empty() || url.empty()) {
        return nullptr;
    }
    // The file is named after whatever follows the last slash: "host/a/b.zip" gives "b.zip", and a
    // query would stay in the name. Without a slash, npos + 1 wraps to 0 and the whole address is
    // the name.
    const std::string name = url.substr(url.find_last_of('/') + 1);
    auto response = std::make_unique<NsHttpClient::HttpClientFileStream>(JoinPath(m_WritePath, name), process,
                                                                        m_HttpFileBufSize);
    response->OnReadEvt = std::move(onReadEvt);
    response->OnErrorEvt = onErrorEvt;
    std::unique_ptr<HttpClient> owned;
    HttpClient* client = StartDirect(owned, url, *response, process, m_HttpConnectTimeOut, kReadTimeOut);
    HttpClientResponse* raw = response.get();
    {
        std::lock_guard lock(m_Lock);
        m_HttpResponse = std::move(response);
        m_OwnedClient = std::move(owned);
        m_HttpClient = client;
    }
    if (client == nullptr && onErrorEvt) {
        onErrorEvt(*raw, -1);
    }
    return client;
}

WWWFileLoadTask* AutoUpdateMgr::CreateWWWStreamAssets(const std::string& fileName, bool usePlatform) {
    VOR_HOOK(&AutoUpdateMgr::CreateWWWStreamAssets, this, fileName, usePlatform);
    WWWFileLoadTask* task =
        WWWFileLoadTask::LoadFileAtStreamingAssetsPath(fileName, usePlatform, engine::ThreadPriority::Normal);
    if (task != nullptr) {
        // Joins the list that TasksRelease clears on a state change, so a task serves only the
        // state that started it.
        m_TaskList.AddTask(task, true);
    }
    return task;
}

// Takes the request out of the members under the lock, so a late end report no longer finds its
// client current, and a second call finds nothing to do. Since disposing waits for the transfer, a
// callback on the I/O thread must queue a message instead of calling this.
void AutoUpdateMgr::HttpRelease() {
    VOR_HOOK(&AutoUpdateMgr::HttpRelease, this);
    HttpClient* client = nullptr;
    std::unique_ptr<HttpClient> owned;
    std::unique_ptr<HttpClientResponse> response;
    {
        std::lock_guard lock(m_Lock);
        client = m_HttpClient;
        m_HttpClient = nullptr;
        owned = std::move(m_OwnedClient);
        response = std::move(m_HttpResponse);
    }
    // Outside the lock: disposing joins the transfer, whose callbacks take the lock.
    if (owned) {
        // Needs to be explicit: locals are destroyed in reverse order, so the response would
        // otherwise go before the client that still writes to it.
        owned->Dispose();
    } else if (client != nullptr) {
        client->UserData.reset(); // no end report for a request we dropped
        client->Dispose();
    }
}

void AutoUpdateMgr::TasksRelease() {
    VOR_HOOK(&AutoUpdateMgr::TasksRelease, this);
    m_TaskList.Clear();
}

// ---- versions

bool AutoUpdateMgr::IsVersionTxtNoUpdate() const {
    VOR_HOOK_AS(bool(AutoUpdateMgr::*)() const, &AutoUpdateMgr::IsVersionTxtNoUpdate, this);
    return EqualsIgnoreCase(LocalResVersion, CurrServeResrVersion);
}

// Ignoring case lets the same hex digest match whether it was written in upper or lower case.
bool AutoUpdateMgr::IsFileListNoUpdate() const {
    VOR_HOOK_AS(bool(AutoUpdateMgr::*)() const, &AutoUpdateMgr::IsFileListNoUpdate, this);
    return EqualsIgnoreCase(LocalFileListContentMd5, ServerFileListContentMd5);
}

void AutoUpdateMgr::LoadServerResVer(std::string_view ver) {
    VOR_HOOK(&AutoUpdateMgr::LoadServerResVer, this, ver);
    // Parsed into locals because GetResVer clears its outputs first; a failed parse thus leaves
    // the known versions alone. After a successful one, a key absent from the text empties its
    // field.
    std::string res, fileList, zip;
    if (GetResVer(ver, res, fileList, zip)) {
        CurrServeResrVersion = std::move(res);
        ServerFileListContentMd5 = std::move(fileList);
        ServerZipVerMd5 = std::move(zip);
    }
}

// Reads "key=value" lines in any order: "res=1.2\nfileList=ab" gives "1.2", "ab" and an empty zip.
// True means only that there were lines, not that a known key was found, so callers must check the
// outputs. A repeated key takes its last value.
bool AutoUpdateMgr::GetResVer(std::string_view content, std::string& ver, std::string& fileListMd5,
                              std::string& zipMd5) {
    VOR_HOOK(&AutoUpdateMgr::GetResVer, content, ver, fileListMd5, zipMd5);
    ver.clear();
    fileListMd5.clear();
    zipMd5.clear();
    const auto pieces = Split(content, '\n');
    if (pieces.empty()) {
        return false;
    }
    for (std::string_view piece : pieces) {
        piece = Trim(piece);
        // Only the first equals sign separates, so a value may contain more of them.
        const std::size_t eq = piece.find('=');
        if (eq == std::string_view::npos) {
            continue;
        }
        const std::string_view key = piece.substr(0, eq); // not trimmed: "fileList =" is no key
        const std::string value(Trim(piece.substr(eq + 1)));
        if (EqualsIgnoreCase(key, "res")) {
            ver = value;
        } else if (EqualsIgnoreCase(key, "fileList")) {
            fileListMd5 = value;
        } else if (EqualsIgnoreCase(key, "zip")) {
            zipMd5 = value;
        }
    }
    return true;
}

bool AutoUpdateMgr::GetResVerByFileName(const std::string& fileName, std::string& ver, std::string& fileListMd5,
                                        std::string& zipMd5) {
    VOR_HOOK(&AutoUpdateMgr::GetResVerByFileName, fileName, ver, fileListMd5, zipMd5);
    const auto text = ReadAll(fileName);
    // A missing file and an empty one are treated alike, and the outputs are cleared so that the
    // caller keeps no earlier values.
    if (!text || text->empty()) {
        ver.clear();
        fileListMd5.clear();
        zipMd5.clear();
        return false;
    }
    return GetResVer(*text, ver, fileListMd5, zipMd5);
}

// Returns the first match, where GetResVer keeps the last: with "zip=a" and then "zip=b" this
// gives "a" and GetResVer "b". The 4 skips "zip=". Without such a line the result is empty.
std::string AutoUpdateMgr::GetResZipFileMd5(std::string_view content) {
    VOR_HOOK(&AutoUpdateMgr::GetResZipFileMd5, content);
    for (std::string_view piece : Split(content, '\n', true)) {
        piece = Trim(piece);
        if (StartsWithIgnoreCase(piece, "zip=")) {
            return std::string(Trim(piece.substr(4)));
        }
    }
    return {};
}

// ---- progress file

void AutoUpdateMgr::UpdateToUpdateTxt(const std::vector<ResDiffInfo>* newInfos) {
    VOR_HOOK(&AutoUpdateMgr::UpdateToUpdateTxt, this, newInfos);
    // Null changes nothing, while an empty list is a real request that removes the partial files.
    if (newInfos == nullptr) {
        return;
    }
    if (m_UpdateFile.UpdateToRemoveFiles(newInfos)) {
        m_UpdateFileDirty = true;
        // Written at once rather than at the end of Update, because partial files may just have
        // been deleted and the record on disk should not go on listing them.
        FlushUpdateFile();
    }
}

// Replaces the total instead of adding to it, and null sets it to 0. Files of 3145728 and 524288
// bytes give 3.0 + 0.5 = 3.5.
void AutoUpdateMgr::UpdateTotalDownloadBytes(const std::vector<ResDiffInfo>* newInfos) {
    VOR_HOOK(&AutoUpdateMgr::UpdateTotalDownloadBytes, this, newInfos);
    double total = 0.0;
    if (newInfos != nullptr) {
        for (const auto& info : *newInfos) {
            total += static_cast<double>(info.fileSize) * kBytesToM;
        }
    }
    SetTotalDownM(total);
}

void AutoUpdateMgr::DownloadUpdateToUpdateTxt(const AutoUpdateCfgItem& item) {
    VOR_HOOK(&AutoUpdateMgr::DownloadUpdateToUpdateTxt, this, item);
    if (m_UpdateFile.DownloadUpdate(item)) {
        m_UpdateFileDirty = true;
    }
}

void AutoUpdateMgr::QueueDownloadUpdate(const AutoUpdateCfgItem& item) {
    VOR_HOOK(&AutoUpdateMgr::QueueDownloadUpdate, this, item);
    std::lock_guard lock(m_Lock);
    m_QueuedProgress.push_back(item);
}

// The swap empties the shared vector in one short locked step, so I/O threads can go on queueing
// during the merge. Records are applied oldest first: 4096 and then 8192 bytes for one MD5 leave
// 8192.
void AutoUpdateMgr::ApplyQueuedProgress() {
    VOR_HOOK(&AutoUpdateMgr::ApplyQueuedProgress, this);
    std::vector<AutoUpdateCfgItem> items;
    {
        std::lock_guard lock(m_Lock);
        items.swap(m_QueuedProgress);
    }
    for (const auto& item : items) {
        DownloadUpdateToUpdateTxt(item);
    }
}

void AutoUpdateMgr::SetChosenZip(std::vector<ResDiffInfo> diff) {
    VOR_HOOK(&AutoUpdateMgr::SetChosenZip, this, diff);
    std::lock_guard lock(m_Lock);
    m_ChosenZip = std::move(diff);
}

// Empties the stored choice, so a second call without a new SetChosenZip returns an empty vector.
std::vector<ResDiffInfo> AutoUpdateMgr::TakeChosenZip() {
    VOR_HOOK(&AutoUpdateMgr::TakeChosenZip, this);
    std::lock_guard lock(m_Lock);
    return std::exchange(m_ChosenZip, {});
}

// Returns at once when nothing changed, which makes the call in each Update cheap. The counter
// rises only for writes that succeeded.
void AutoUpdateMgr::FlushUpdateFile() {
    VOR_HOOK(&AutoUpdateMgr::FlushUpdateFile, this);
    if (!m_UpdateFileDirty) {
        return;
    }
    m_UpdateFileDirty = false;
    if (m_UpdateFile.SaveToLastFile()) {
        ++m_UpdateFileWrites;
    }
}

// ---- finishing steps

bool AutoUpdateMgr::RemoveLocalFilesFromDiffServerFileList() {
    VOR_HOOK(&AutoUpdateMgr::RemoveLocalFilesFromDiffServerFileList, this);
    if (m_WritePath.empty()) {
        return true;
    }
    bool ok = true;
    std::vector<std::string> gone;
    for (const auto& [name, info] : m_LocalResListFile.GetIter()) {
        if (m_ServerResListFile.GetFileContentMd5(name).empty()) {
            // Names are collected first, since removing entries inside the loop would disturb the
            // container being iterated.
            gone.push_back(name);
        }
    }
    for (const auto& name : gone) {
        m_LocalResListFile.RemoveKey(name);
        // Only a name in MD5 form is turned into a path and deleted; another name just loses its
        // list entry.
        if (IsMd5Name(name)) {
            // The deletion stands before "&& ok" so that it is still tried after an earlier one
            // has failed.
            ok = DeleteFileIfPresent(JoinPath(m_WritePath, name)) && ok;
        } else {
            log::ErrorAt("AutoUpdateMgr.RemoveLocalFilesFromDiffServerFileList", "not an MD5 name: " + name);
        }
    }
    return ok;
}

// Must follow the removal of dropped files, which compares against the server list cleared here.
// RunFinishingSteps does the same work in two halves, with the renames in between.
bool AutoUpdateMgr::ServerFileListToClientFileList() {
    VOR_HOOK(&AutoUpdateMgr::ServerFileListToClientFileList, this);
    if (m_WritePath.empty()) {
        return true;
    }
    m_LocalResListFile.Load(m_ServerResListFile);
    m_ServerResListFile.Clear();
    return m_LocalResListFile.SaveToFile(JoinPath(m_WritePath, _cFileListTxt));
}

bool AutoUpdateMgr::RunFinishingSteps() {
    VOR_HOOK(&AutoUpdateMgr::RunFinishingSteps, this);
    if (!RemoveLocalFilesFromDiffServerFileList()) {
        return false;
    }
    if (m_WritePath.empty()) {
        return true;
    }
    // The new list is saved only once every file is in place: a failed rename leaves the old
    // list, so the next run finds the same differences and resumes from "update.txt".
    ResListFile newList;
    newList.Load(m_ServerResListFile);
    // The local list must hold the new entries in memory before the renames, because
    // ChangeUpdateFileNames looks up the final names in it.
    m_LocalResListFile.Load(newList);
    if (!ChangeUpdateFileNames()) {
        return false;
    }
    m_ServerResListFile.Clear();
    // The short circuit writes the version only after the list was saved. If saving the list
    // fails, the old version file remains and still differs from the server's.
    return m_LocalResListFile.SaveToFile(JoinPath(m_WritePath, _cFileListTxt)) && ServerResVerToClientResVer();
}

// Downloads lie on disk under their content MD5. For an entry "c" that the local list maps from
// name "n", file "c" is renamed to "n".
bool AutoUpdateMgr::ChangeUpdateFileNames() {
    VOR_HOOK(&AutoUpdateMgr::ChangeUpdateFileNames, this);
    if (m_WritePath.empty()) {
        return true;
    }
    bool ok = true;
    for (const auto& [content, item] : m_UpdateFile.GetIter()) {
        if (!IsMd5Name(content)) {
            continue;
        }
        const std::string from = JoinPath(m_WritePath, content);
        if (!FileExists(from)) {
            // Not a failure: when the step is repeated after a partial success, the files already
            // renamed are no longer there under their content MD5.
            continue;
        }
        const std::string name = m_LocalResListFile.FindFileNameMd5(content);
        if (name.empty()) {
            continue; // an archive keeps its file
        }
        if (!IsMd5Name(name)) {
            log::ErrorAt("AutoUpdateMgr.ChangeUpdateFileNames", "not an MD5 name: " + name);
            continue;
        }
        // One rename over the installed file: a crash leaves the old or the new one.
        ok = RenameOver(from, JoinPath(m_WritePath, name)) && ok;
    }
    if (!ok) {
        return false; // "update.txt" stays, so the next run repeats the update
    }
    m_UpdateFile.Clear();
    // Without this reset, the flush at the end of the same Update could write back the file
    // deleted on the next line.
    m_UpdateFileDirty = false;
    return DeleteFileIfPresent(JoinPath(m_WritePath, _cUpdateTxt));
}

// Does nothing when version and list MD5 both match already. The text, such as
// "res=1.2\r\nfileList=ab", has the form GetResVer reads; the archive MD5 is not stored, so
// reading it back gives an empty zip value.
bool AutoUpdateMgr::ServerResVerToClientResVer() {
    VOR_HOOK(&AutoUpdateMgr::ServerResVerToClientResVer, this);
    if (m_WritePath.empty() || IsVersionNoUpdate()) {
        return true;
    }
    LocalResVersion = CurrServeResrVersion;
    LocalFileListContentMd5 = ServerFileListContentMd5;
    return WriteAtomically(JoinPath(m_WritePath, _cVersionTxt),
                           "res=" + LocalResVersion + "\r\nfileList=" + LocalFileListContentMd5);
}

} // namespace vor::AutoUpdate
