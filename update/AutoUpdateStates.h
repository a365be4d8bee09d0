#pragma once
// The nine states of the self-contained patcher. A state works in Enter, in the callbacks of
// the requests and tasks it starts, and (the download state alone) in Process; it never
// changes state itself but queues the next state or an error on the manager.

#include "core/time/ITimer.h"
#include "update/AutoUpdateMgr.h"

#include <list>
#include <memory>
#include <string>

namespace vor::AutoUpdate {

class AutoUpdatePrepareState final : public AutoUpdateBaseState {
public:
    AutoUpdatePrepareState() : AutoUpdateBaseState(AutoUpdateState::auPrepare) {}
    void Enter(AutoUpdateMgr* target) override;
    // Deletes every file the patcher keeps (nothing calls it in a run).
    void RemovePersistFiles(AutoUpdateMgr* target);

private:
    void CopyVersion(AutoUpdateMgr* target);
    void DoCopyFileList(AutoUpdateMgr* target);
    void ToNextState(AutoUpdateMgr* target);
    void LoadLocalResVersion(AutoUpdateMgr* target);
    bool DoChecWriteNewVersion(const std::string& text) const;

    std::string m_FileListName;
    std::string m_VersionName;
    std::string m_UpdateName;
};

class AutoUpdateCheckVersionState final : public AutoUpdateBaseState {
public:
    AutoUpdateCheckVersionState() : AutoUpdateBaseState(AutoUpdateState::auCheckVersionReq) {}
    void Enter(AutoUpdateMgr* target) override;
    // Unused by a run: the archive branch is entered through the manager's ChangeState.
    static void ToGetZipVerReq(AutoUpdateMgr* target);
    // The version file's address: stamped with the ticks unless the base is https.
    static std::string VersionUrl(const std::string& base, int64_t ticks);

private:
    static void DoVersionTxt(AutoUpdateMgr* target, const std::string& text);
};

class AutoUpdateGetZipVerReqState final : public AutoUpdateBaseState {
public:
    AutoUpdateGetZipVerReqState() : AutoUpdateBaseState(AutoUpdateState::auGetZipVerReq) {}
    void Enter(AutoUpdateMgr* target) override;

private:
    static void ToNextStatus(AutoUpdateMgr* target, bool haveZip);
};

class AutoUpdateResZipReqState final : public AutoUpdateBaseState {
public:
    AutoUpdateResZipReqState() : AutoUpdateBaseState(AutoUpdateState::auGetResZipReq) {}
    void Enter(AutoUpdateMgr* target) override;

private:
    static void ToNextStatus(AutoUpdateMgr* target);

    std::string m_ZipFileName;
    // The archive's record, written by the request's I/O thread once it started.
    AutoUpdateCfgItem m_Item;
    int64_t m_LastTotal = 0;
};

class AutoUpdateFileListState final : public AutoUpdateBaseState {
public:
    AutoUpdateFileListState() : AutoUpdateBaseState(AutoUpdateState::auGetResListReq) {}
    void Enter(AutoUpdateMgr* target) override;

private:
    static void DoFileListTxt(AutoUpdateMgr* target, const std::string& text);
};

class AutoUpdateUnZipState final : public AutoUpdateBaseState {
public:
    AutoUpdateUnZipState() : AutoUpdateBaseState(AutoUpdateState::auUnZipRes) {}
    void Enter(AutoUpdateMgr* target) override;
    void Exit(AutoUpdateMgr* target) override;

private:
    void OnUnZipTimer(AutoUpdateMgr* target);

    TimerHandle m_UnZipTimer;
};

// One download slot.
struct DonwloadItem {
    AutoUpdateCfgItem item;
    NsHttpClient::HttpClient* http = nullptr;
    std::unique_ptr<NsHttpClient::HttpClientFileStream> response;

    bool IsCanUse() const { return http == nullptr; }
    // Forgets item and request without disposing the request (it has ended).
    void SetNull();
    // Disposes the request, then forgets both.
    void Reset();
};

class AutoUpdateFileDownloadState final : public AutoUpdateBaseState {
public:
    static constexpr float kTimeOut = 5.0f;

    AutoUpdateFileDownloadState() : AutoUpdateBaseState(AutoUpdateState::auUpdateFileProcess) {}
    void Enter(AutoUpdateMgr* target) override;
    void Exit(AutoUpdateMgr* target) override;
    void Process(AutoUpdateMgr* target) override;

    // Slots in use (tests).
    std::size_t SlotCount() const { return m_DownList.size(); }

private:
    void Reset(AutoUpdateMgr* target);
    void ClearList();
    void DoInit(AutoUpdateMgr* target);
    void DoUpdate(AutoUpdateMgr* target);
    void OnItemHttpProcess(AutoUpdateMgr* target, NsHttpClient::HttpClient& client);
    void OnItemHttpEnd(AutoUpdateMgr* target, NsHttpClient::HttpClient& client, NsHttpClient::HttpListenerStatus status);
    void Fail(AutoUpdateMgr* target, DonwloadItem& slot);
    DonwloadItem* FindSlot(const NsHttpClient::HttpClient& client);
    static void DoUpdateDownProcess(AutoUpdateMgr* target);

    std::list<AutoUpdateCfgItem> m_WaitList;
    std::list<DonwloadItem> m_DownList;
    bool m_IsError = false;
};

class AutoUpdateFinishState final : public AutoUpdateBaseState {
public:
    AutoUpdateFinishState() : AutoUpdateBaseState(AutoUpdateState::auFinished) {}
    void Enter(AutoUpdateMgr* target) override;
};

class AutoUpdateStateEnd final : public AutoUpdateBaseState {
public:
    AutoUpdateStateEnd() : AutoUpdateBaseState(AutoUpdateState::auEnd) {}
    void Enter(AutoUpdateMgr* target) override;
};

} // namespace vor::AutoUpdate
