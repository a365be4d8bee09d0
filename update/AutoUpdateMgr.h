#pragma once
// AutoUpdate.AutoUpdateMgr: a self-contained HTTP patcher that brings the resource files of the
// write path up to the version a resource server publishes, through nine states. Its owner
// calls a start operation, then Update once per frame on the main thread, and watches
// OnStateChanged and OnError. Nothing in the game starts it.
//
// Threads: the states only queue state changes and errors (m_Lock); Update applies them on the
// main thread. The archive-index and archive requests call back on their I/O thread: there
// they queue messages, touch the locked counters and queue progress records, which Update
// applies to the progress file. The progress file is rewritten at most once per Update, under
// a temporary name renamed into place. No callback runs under m_Lock.

#include "core/events/StateMgr.h"
#include "core/lifecycle/Singleton.h"
#include "net/http/HttpClientResponse.h"
#include "net/http/HttpHelper.h"
#include "resources/tasks/TaskList.h"
#include "update/AutoUpdateCfgFile.h"
#include "update/ResListFile.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vor {
class WWWFileLoadTask;
}

namespace vor::AutoUpdate {

enum class AutoUpdateState : int32_t {
    auPrepare = 0,
    auCheckVersionReq = 1,
    auGetZipVerReq = 2,
    auGetResZipReq = 3,
    auGetResListReq = 4,
    auUnZipRes = 5,
    auUpdateFileProcess = 6,
    auFinished = 7,
    auEnd = 8,
};

enum class AutoUpdateErrorType : int32_t {
    auError_None = 0,
    auError_NoGetVersion = 1,
    auError_NoGetFileList = 2,
    auError_FileDown = 3,
    auError_ResZipReq = 4,
    auError_ResZipVerReq = 5,
    auError_UnZipError = 6,
};

// A queued state change {state, -1, 0} or error {-1, type, status}.
struct AutoUpdateMsgNode {
    int autoUpdateState = -1;
    int errType = -1;
    int errStatus = 0;
    static AutoUpdateMsgNode Create() { return {}; }
};

class AutoUpdateMgr;

class AutoUpdateBaseState : public Utils::IState<AutoUpdateState, AutoUpdateMgr> {
public:
    explicit AutoUpdateBaseState(AutoUpdateState id) : m_Id(id) {}
    AutoUpdateState Id() const override { return m_Id; }
    void SetId(AutoUpdateState value) override { m_Id = value; }
    bool CanEnter(AutoUpdateMgr*) override { return true; }
    bool CanExit(AutoUpdateMgr*) override { return true; }
    void Enter(AutoUpdateMgr*) override {}
    void Exit(AutoUpdateMgr*) override {}
    void Process(AutoUpdateMgr*) override {}

private:
    AutoUpdateState m_Id;
};

class AutoUpdateStateMgr : public Utils::StateMgr<AutoUpdateState, AutoUpdateMgr> {
public:
    explicit AutoUpdateStateMgr(AutoUpdateMgr* target) : StateMgr(target) {}
};

// A text body held in memory, refused past a bound.
class BoundedStrResponse final : public NsHttpClient::HttpClientStrResponse {
public:
    BoundedStrResponse(int bufSize, int64_t maxBytes) : HttpClientStrResponse(bufSize), m_MaxBytes(maxBytes) {}

protected:
    bool Flush(std::span<const uint8_t> bytes) override;

private:
    int64_t m_MaxBytes;
    int64_t m_Held = 0; // transfer thread only
};

class AutoUpdateMgr : public Singleton<AutoUpdateMgr> {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    using TxtEndFn = std::function<void(NsHttpClient::HttpClientStrResponse&, NsHttpClient::HttpListenerStatus)>;
    using ReadEvtFn = std::function<void(NsHttpClient::HttpClientResponse&, int64_t)>;
    using ErrorEvtFn = std::function<void(NsHttpClient::HttpClientResponse&, int)>;

    static constexpr const char* _cVersionTxt = "version.txt";
    static constexpr const char* _cFileListTxt = "fileList.txt";
    static constexpr const char* _cUpdateTxt = "update.txt";
    static constexpr int kTextBufSize = 4096;
    static constexpr float kReadTimeOut = 5.0f;
    static constexpr double kBytesToM = 1.0 / 1048576.0;

    // Bounds (settings).
    static inline int64_t s_MaxTextBytes = 1 << 20;
    static inline int s_MaxThreadCount = 16;

    AutoUpdateMgr();
    ~AutoUpdateMgr();

    std::function<void(AutoUpdateState)> OnStateChanged;
    std::string CurrServeResrVersion;
    std::string ServerFileListContentMd5;
    std::string CurrUpdateZipFileMd5;
    std::string ServerZipVerMd5;
    std::string LocalResVersion;
    std::string LocalFileListContentMd5;
    std::function<void(AutoUpdateErrorType, int)> OnError;
    // The UTC clock of the "?time=" stamps.
    Clock Now = [] { return std::chrono::system_clock::now(); };

    void StartMultAutoUpdate(std::string url, int threadCnt, float connectTimeOut, int httpFileBufSize);
    void StartAutoUpdate(std::string url, float connectTimeOut, int httpFileBufSize);
    void Update();
    void StateUpdate();
    void ChangeState(AutoUpdateState state);
    void EndAutoUpdate();
    void Error(AutoUpdateErrorType errType, int status);
    void Release();
    void Clear();

    float DownProcess() const;
    void SetDownProcess(float value);
    double TotalDownM() const;
    void SetTotalDownM(double value);
    double CurDownM() const;
    void SetCurDownM(double value);
    void AddCurDownM(double value);
    int ThreadCount() const;
    void SetThreadCount(int value);
    float HttpConnectTimeOut() const { return m_HttpConnectTimeOut; }
    int HttpFileBufSize() const { return m_HttpFileBufSize; }
    const std::string& ResServerAddr() const { return m_ResServerAddr; }
    const std::string& WritePath() const { return m_WritePath; }
    // Tests and owners that keep the patcher's files elsewhere; also names the progress file.
    void SetWritePath(std::string value);
    ResListFile& LocalResListFile() { return m_LocalResListFile; }
    ResListFile& ServerResListFile() { return m_ServerResListFile; }
    AutoUpdateCfgFile& LocalUpdateFile() { return m_UpdateFile; }
    AutoUpdateState CurrState() const { return m_StateMgr.CurrStateKey(); }

    // The one current request. Text requests: the end callback runs on the main thread.
    void CreateHttpTxt(const std::string& url, TxtEndFn onEnd, NsHttpClient::HttpHelper::OnProcessFn onProcess);
    // Built on the client directly: both callbacks run on the request's I/O thread.
    NsHttpClient::HttpClient* CreateHttpTxt(const std::string& url, ReadEvtFn onReadEvt, ErrorEvtFn onErrorEvt);
    NsHttpClient::HttpClient* CreateHttpFile(const std::string& url, int64_t process, ReadEvtFn onReadEvt,
                                             ErrorEvtFn onErrorEvt);
    WWWFileLoadTask* CreateWWWStreamAssets(const std::string& fileName, bool usePlatform);
    void HttpRelease();
    void TasksRelease();

    bool IsVersionTxtNoUpdate() const;
    bool IsFileListNoUpdate() const;
    bool IsVersionNoUpdate() const { return IsVersionTxtNoUpdate() && IsFileListNoUpdate(); }
    void LoadServerResVer(std::string_view ver);
    static bool GetResVer(std::string_view content, std::string& ver, std::string& fileListMd5, std::string& zipMd5);
    static bool GetResVerByFileName(const std::string& fileName, std::string& ver, std::string& fileListMd5,
                                    std::string& zipMd5);
    static std::string GetResZipFileMd5(std::string_view content);

    void UpdateToUpdateTxt(const std::vector<ResDiffInfo>* newInfos);
    void UpdateTotalDownloadBytes(const std::vector<ResDiffInfo>* newInfos);
    // Main thread: the entry takes the item's values; the file is rewritten at the end of Update.
    void DownloadUpdateToUpdateTxt(const AutoUpdateCfgItem& item);
    // Any thread: the same, applied by the next Update.
    void QueueDownloadUpdate(const AutoUpdateCfgItem& item);
    // Main thread: the progress file now, when anything changed since it was last written.
    void FlushUpdateFile();

    // The finishing steps, in order; false when a file operation failed.
    bool RemoveLocalFilesFromDiffServerFileList();
    bool ServerFileListToClientFileList();
    bool ChangeUpdateFileNames();
    bool ServerResVerToClientResVer();
    // The four in the order that keeps a failed step repeatable: the new list is saved after
    // the renames, the version last; false at the first failure.
    bool RunFinishingSteps();

    // For the states: append under the lock.
    void AddChgState(AutoUpdateState state);
    void AddErrMsg(AutoUpdateErrorType errType, int errStatus);
    // "?time=" ticks: UTC 100-ns units since the year 1.
    int64_t UtcTicks() const;

    // The archive the index chose, handed from the index request's I/O thread to the
    // archive state (under the lock).
    void SetChosenZip(std::vector<ResDiffInfo> diff);
    std::vector<ResDiffInfo> TakeChosenZip();

    // Progress-file rewrites so far (benchmarks).
    int UpdateFileWrites() const { return m_UpdateFileWrites; }

private:
    void TasksUpdate();
    void StateMsgUpdate();
    void ApplyQueuedProgress();
    void RegisterStates();

    AutoUpdateStateMgr m_StateMgr;
    // The current request: a pooled client (main-thread callbacks) or one built directly.
    NsHttpClient::HttpClient* m_HttpClient = nullptr;
    std::unique_ptr<NsHttpClient::HttpClient> m_OwnedClient;
    std::unique_ptr<NsHttpClient::HttpClientResponse> m_HttpResponse;
    std::string m_WritePath;
    TaskList m_TaskList;
    ResListFile m_LocalResListFile;
    ResListFile m_ServerResListFile;
    AutoUpdateCfgFile m_UpdateFile;
    double m_TotalDownM = 0.0;
    double m_CurDownM = 0.0;
    float m_DownProcess = 0.0f;
    mutable std::mutex m_Lock;
    std::string m_ResServerAddr;
    std::list<AutoUpdateMsgNode> m_StateMsgList;
    std::vector<AutoUpdateCfgItem> m_QueuedProgress; // under m_Lock
    std::vector<ResDiffInfo> m_ChosenZip;            // under m_Lock
    float m_HttpConnectTimeOut = 5.0f;
    int m_HttpFileBufSize = 65536;
    int m_ThreadCount = 1;
    bool m_UpdateFileDirty = false;
    int m_UpdateFileWrites = 0;
};

} // namespace vor::AutoUpdate
