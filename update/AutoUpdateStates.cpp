#include "update/AutoUpdateStates.h"

#include "core/time/TimerMgr.h"
#include "platform/log/Log.h"
#include "resources/tasks/WWWFileLoadTask.h"
#include "shell/host/Util.h"
#include "update/AutoUpdateText.h"
#include "update/GUTool.h"
#include "update/ZipTools.h"

#include <algorithm>
#include <limits>

namespace vor::AutoUpdate {
using NsHttpClient::HttpClient;
using NsHttpClient::HttpClientFileStream;
using NsHttpClient::HttpClientResponse;
using NsHttpClient::HttpClientStrResponse;
using NsHttpClient::HttpHelper;
using NsHttpClient::HttpListenerStatus;
using S = AutoUpdateState;

namespace {
std::string Url(AutoUpdateMgr* mgr, std::string_view a, std::string_view b = {}) {
    std::string url = mgr->ResServerAddr() + "/" + std::string(a);
    if (!b.empty()) {
        url.append("/").append(b);
    }
    return url;
}

std::string BoolText(bool value) { return value ? "True" : "False"; }

// The file's MD5 matches the name it was chosen by (without regard to case).
bool HasMd5(const std::string& path, const std::string& md5) {
    const auto actual = GUTool::md5File(path);
    return actual && EqualsIgnoreCase(*actual, md5);
}
} // namespace

// ---- prepare

void AutoUpdatePrepareState::Enter(AutoUpdateMgr* target) {
    VOR_HOOK(&AutoUpdatePrepareState::Enter, this, target);
    if (target->WritePath().empty()) {
        target->AddChgState(S::auEnd);
        return;
    }
    m_FileListName = JoinPath(target->WritePath(), AutoUpdateMgr::_cFileListTxt);
    m_VersionName = JoinPath(target->WritePath(), AutoUpdateMgr::_cVersionTxt);
    m_UpdateName = JoinPath(target->WritePath(), AutoUpdateMgr::_cUpdateTxt);
    CopyVersion(target);
}

bool AutoUpdatePrepareState::DoChecWriteNewVersion(const std::string& text) const {
    VOR_HOOK(&AutoUpdatePrepareState::DoChecWriteNewVersion, this, text);
    return !text.empty() && (m_VersionName.empty() || !FileExists(m_VersionName));
}

namespace {
std::string Bytes(const WWWFileLoadTask& task) {
    if (!task.IsOk() || !task.ByteData()) {
        return {};
    }
    const auto& bytes = *task.ByteData();
    return std::string(bytes.begin(), bytes.end());
}
} // namespace

void AutoUpdatePrepareState::CopyVersion(AutoUpdateMgr* target) {
    VOR_HOOK(&AutoUpdatePrepareState::CopyVersion, this, target);
    WWWFileLoadTask* task = target->CreateWWWStreamAssets(AutoUpdateMgr::_cVersionTxt, true);
    if (task == nullptr) {
        DoCopyFileList(target);
        return;
    }
    task->AddResultEvent([this, target](ITask* t) {
        const std::string text = Bytes(*static_cast<WWWFileLoadTask*>(t));
        if (DoChecWriteNewVersion(text)) {
            WriteAtomically(m_VersionName, text);
        }
        DoCopyFileList(target);
    });
}

void AutoUpdatePrepareState::DoCopyFileList(AutoUpdateMgr* target) {
    VOR_HOOK(&AutoUpdatePrepareState::DoCopyFileList, this, target);
    if (FileExists(m_FileListName)) {
        ToNextState(target);
        return;
    }
    WWWFileLoadTask* task = target->CreateWWWStreamAssets(AutoUpdateMgr::_cFileListTxt, true);
    if (task == nullptr) {
        ToNextState(target);
        return;
    }
    task->AddResultEvent([this, target](ITask* t) {
        auto* load = static_cast<WWWFileLoadTask*>(t);
        if (load->IsOk()) {
            WriteAtomically(m_FileListName, Bytes(*load));
        }
        ToNextState(target);
    });
}

void AutoUpdatePrepareState::ToNextState(AutoUpdateMgr* target) {
    VOR_HOOK(&AutoUpdatePrepareState::ToNextState, this, target);
    LoadLocalResVersion(target);
    target->LocalResListFile().Clear();
    if (FileExists(m_FileListName)) {
        target->LocalResListFile().LoadFromFile(m_FileListName);
    }
    target->LocalUpdateFile().Clear();
    if (FileExists(m_UpdateName)) {
        target->LocalUpdateFile().LoadFromFile(m_UpdateName);
    }
    target->AddChgState(S::auCheckVersionReq);
}

void AutoUpdatePrepareState::LoadLocalResVersion(AutoUpdateMgr* target) {
    VOR_HOOK(&AutoUpdatePrepareState::LoadLocalResVersion, this, target);
    target->LocalResVersion.clear();
    target->LocalFileListContentMd5.clear();
    const auto text = FileExists(m_VersionName) ? ReadAll(m_VersionName) : std::nullopt;
    if (!text) {
        return;
    }
    for (std::string_view piece : Split(*text, '\n')) {
        const std::size_t eq = piece.find('=');
        if (eq == std::string_view::npos) {
            continue;
        }
        const std::string_view key = Trim(piece.substr(0, eq));
        if (EqualsIgnoreCase(key, "res")) {
            target->LocalResVersion = std::string(Trim(piece.substr(eq + 1)));
        } else if (EqualsIgnoreCase(key, "fileList")) {
            target->LocalFileListContentMd5 = std::string(Trim(piece.substr(eq + 1)));
        }
    }
}

void AutoUpdatePrepareState::RemovePersistFiles(AutoUpdateMgr* target) {
    VOR_HOOK(&AutoUpdatePrepareState::RemovePersistFiles, this, target);
    if (target->WritePath().empty()) {
        return;
    }
    AutoUpdateCfgFile progress;
    progress.SetWritePath(target->WritePath());
    progress.LoadFromFile(m_UpdateName);
    progress.RemoveAllDowningFiles();
    DeleteFileIfPresent(m_UpdateName);
    ResListFile list;
    list.SetWritePath(target->WritePath());
    list.LoadFromFile(m_FileListName);
    list.DeleteAllFiles();
    DeleteFileIfPresent(m_FileListName);
    DeleteFileIfPresent(m_VersionName);
}

// ---- check version

std::string AutoUpdateCheckVersionState::VersionUrl(const std::string& base, int64_t ticks) {
    VOR_HOOK(&AutoUpdateCheckVersionState::VersionUrl, base, ticks);
    std::string url = base + "/" + AutoUpdateMgr::_cVersionTxt;
    if (!StartsWithIgnoreCase(base, "https://")) {
        url += "?time=" + std::to_string(ticks);
    }
    return url;
}

void AutoUpdateCheckVersionState::Enter(AutoUpdateMgr* target) {
    VOR_HOOK(&AutoUpdateCheckVersionState::Enter, this, target);
    target->CreateHttpTxt(
        VersionUrl(target->ResServerAddr(), target->UtcTicks()),
        [target](HttpClientStrResponse& response, HttpListenerStatus status) {
            if (status == HttpListenerStatus::hsError) {
                target->AddErrMsg(AutoUpdateErrorType::auError_NoGetVersion, -1);
            } else if (status == HttpListenerStatus::hsDone) {
                DoVersionTxt(target, response.Txt());
            }
        },
        nullptr);
}

void AutoUpdateCheckVersionState::DoVersionTxt(AutoUpdateMgr* target, const std::string& text) {
    VOR_HOOK(&AutoUpdateCheckVersionState::DoVersionTxt, target, text);
    if (text.empty()) {
        target->AddChgState(S::auEnd);
        return;
    }
    target->LoadServerResVer(text);
    if (target->CurrServeResrVersion.empty() || target->IsVersionNoUpdate()) {
        target->AddChgState(S::auEnd);
        return;
    }
    target->AddChgState(S::auGetResListReq);
}

void AutoUpdateCheckVersionState::ToGetZipVerReq(AutoUpdateMgr* target) {
    VOR_HOOK(&AutoUpdateCheckVersionState::ToGetZipVerReq, target);
    target->AddChgState(S::auGetZipVerReq);
}

// ---- resource list

void AutoUpdateFileListState::Enter(AutoUpdateMgr* target) {
    VOR_HOOK(&AutoUpdateFileListState::Enter, this, target);
    if (target->CurrServeResrVersion.empty() || target->WritePath().empty()) {
        target->AddChgState(S::auEnd);
        return;
    }
    target->SetTotalDownM(0.0);
    target->SetCurDownM(0.0);
    target->CreateHttpTxt(
        Url(target, target->CurrServeResrVersion, target->ServerFileListContentMd5 + ".txt"),
        [target](HttpClientStrResponse& response, HttpListenerStatus status) {
            if (status == HttpListenerStatus::hsError) {
                target->AddErrMsg(AutoUpdateErrorType::auError_NoGetFileList, -1);
            } else if (status == HttpListenerStatus::hsDone) {
                DoFileListTxt(target, response.Txt());
            }
        },
        nullptr);
}

void AutoUpdateFileListState::DoFileListTxt(AutoUpdateMgr* target, const std::string& text) {
    VOR_HOOK(&AutoUpdateFileListState::DoFileListTxt, target, text);
    if (text.empty()) {
        target->AddChgState(S::auEnd);
        return;
    }
    target->ServerResListFile().Load(text);
    const std::vector<ResDiffInfo> diffs =
        FileExists(JoinPath(target->WritePath(), AutoUpdateMgr::_cFileListTxt))
            ? target->LocalResListFile().GetDiffInfos(target->ServerResListFile())
            : target->ServerResListFile().AllToDiffInfos();
    target->UpdateToUpdateTxt(&diffs);
    target->UpdateTotalDownloadBytes(&diffs);
    target->AddChgState(S::auUpdateFileProcess);
}

// ---- download

void DonwloadItem::SetNull() {
    VOR_HOOK(&DonwloadItem::SetNull, this);
    item = {};
    http = nullptr;
    response.reset();
}

void DonwloadItem::Reset() {
    VOR_HOOK(&DonwloadItem::Reset, this);
    if (http != nullptr) {
        http->UserData.reset(); // no end report for a request we dropped
        http->Dispose();
    }
    SetNull();
}

void AutoUpdateFileDownloadState::Enter(AutoUpdateMgr* target) {
    VOR_HOOK(&AutoUpdateFileDownloadState::Enter, this, target);
    target->HttpRelease();
    Reset(target);
    DoInit(target);
}

void AutoUpdateFileDownloadState::Exit(AutoUpdateMgr* target) {
    VOR_HOOK(&AutoUpdateFileDownloadState::Exit, this, target);
    Reset(target);
}

void AutoUpdateFileDownloadState::Reset(AutoUpdateMgr* target) {
    VOR_HOOK(&AutoUpdateFileDownloadState::Reset, this, target);
    ClearList();
    target->SetDownProcess(0.0f);
    m_IsError = false;
}

void AutoUpdateFileDownloadState::ClearList() {
    VOR_HOOK(&AutoUpdateFileDownloadState::ClearList, this);
    m_WaitList.clear();
    for (DonwloadItem& slot : m_DownList) {
        slot.Reset();
    }
    m_DownList.clear();
}

void AutoUpdateFileDownloadState::DoInit(AutoUpdateMgr* target) {
    VOR_HOOK(&AutoUpdateFileDownloadState::DoInit, this, target);
    AutoUpdateCfgFile& progress = target->LocalUpdateFile();
    if (progress.Count() == 0) {
        target->AddChgState(S::auFinished);
        return;
    }
    for (const AutoUpdateCfgItem& item : progress.ToArray()) {
        if (item.isDone) {
            target->AddCurDownM(static_cast<double>(item.readBytes) * AutoUpdateMgr::kBytesToM);
        } else {
            m_WaitList.push_back(item);
        }
    }
    DoUpdateDownProcess(target);
    if (m_WaitList.empty()) {
        target->AddChgState(S::auFinished);
        return;
    }
    const int slots = std::min(std::max(target->ThreadCount(), 1), static_cast<int>(m_WaitList.size()));
    m_DownList.resize(static_cast<std::size_t>(slots));
}

void AutoUpdateFileDownloadState::Process(AutoUpdateMgr* target) {
    VOR_HOOK(&AutoUpdateFileDownloadState::Process, this, target);
    DoUpdate(target);
}

void AutoUpdateFileDownloadState::DoUpdate(AutoUpdateMgr* target) {
    VOR_HOOK(&AutoUpdateFileDownloadState::DoUpdate, this, target);
    if (m_IsError || m_DownList.empty() || m_WaitList.empty()) {
        return;
    }
    for (auto it = m_DownList.begin(); it != m_DownList.end() && !m_IsError;) {
        if (!it->IsCanUse()) {
            ++it;
            continue;
        }
        if (m_WaitList.empty()) {
            it = m_DownList.erase(it);
            continue;
        }
        DonwloadItem& slot = *it;
        slot.item = m_WaitList.front();
        m_WaitList.pop_front();
        const AutoUpdateCfgItem& item = slot.item;
        target->AddCurDownM(static_cast<double>(item.readBytes) * AutoUpdateMgr::kBytesToM);
        DoUpdateDownProcess(target);
        slot.response = std::make_unique<HttpClientFileStream>(JoinPath(target->WritePath(), item.fileContentMd5),
                                                               item.readBytes, target->HttpFileBufSize());
        slot.http = HttpHelper::OpenUrl(
            Url(target, target->CurrServeResrVersion, item.fileContentMd5), slot.response.get(), item.readBytes,
            [this, target](HttpClient& client, HttpListenerStatus status) { OnItemHttpEnd(target, client, status); },
            [this, target](HttpClient& client) { OnItemHttpProcess(target, client); }, kTimeOut, kTimeOut);
        if (slot.http == nullptr) {
            log::ErrorAt("AutoUpdateFileDownloadState.DoUpdate", "refused address for " + item.fileContentMd5);
            Fail(target, slot);
            return;
        }
        ++it;
    }
}

DonwloadItem* AutoUpdateFileDownloadState::FindSlot(const HttpClient& client) {
    VOR_HOOK(&AutoUpdateFileDownloadState::FindSlot, this, client);
    for (DonwloadItem& slot : m_DownList) {
        if (slot.http == &client) {
            return &slot;
        }
    }
    return nullptr;
}

void AutoUpdateFileDownloadState::OnItemHttpProcess(AutoUpdateMgr* target, HttpClient& client) {
    VOR_HOOK(&AutoUpdateFileDownloadState::OnItemHttpProcess, this, target, client);
    DonwloadItem* slot = FindSlot(client);
    if (slot == nullptr || !slot->response) {
        return;
    }
    const int64_t count = slot->response->StartPos() + slot->response->ReadBytes();
    if (count > slot->item.readBytes) {
        target->AddCurDownM(static_cast<double>(count - slot->item.readBytes) * AutoUpdateMgr::kBytesToM);
    }
    // Done is recorded only once the file's MD5 was checked at the end.
    slot->item.readBytes = count;
    target->DownloadUpdateToUpdateTxt(slot->item);
    DoUpdateDownProcess(target);
}

void AutoUpdateFileDownloadState::OnItemHttpEnd(AutoUpdateMgr* target, HttpClient& client,
                                                HttpListenerStatus status) {
    VOR_HOOK(&AutoUpdateFileDownloadState::OnItemHttpEnd, this, target, client, status);
    DonwloadItem* slot = FindSlot(client);
    if (slot == nullptr) {
        return;
    }
    if (status == HttpListenerStatus::hsError) {
        Fail(target, *slot);
        return;
    }
    if (status != HttpListenerStatus::hsDone) {
        return;
    }
    const std::string path = JoinPath(target->WritePath(), slot->item.fileContentMd5);
    if (!HasMd5(path, slot->item.fileContentMd5)) {
        log::ErrorAt("AutoUpdateFileDownloadState.OnItemHttpEnd",
                     "MD5 mismatch, file deleted: " + slot->item.fileContentMd5);
        DeleteFileIfPresent(path);
        slot->item.readBytes = 0;
        slot->item.isDone = false;
        target->DownloadUpdateToUpdateTxt(slot->item);
        Fail(target, *slot);
        return;
    }
    slot->item.isDone = true;
    target->DownloadUpdateToUpdateTxt(slot->item);
    slot->SetNull();
    if (m_WaitList.empty() &&
        std::all_of(m_DownList.begin(), m_DownList.end(), [](const DonwloadItem& s) { return s.IsCanUse(); })) {
        target->AddChgState(S::auFinished);
    }
}

void AutoUpdateFileDownloadState::Fail(AutoUpdateMgr* target, DonwloadItem& slot) {
    VOR_HOOK(&AutoUpdateFileDownloadState::Fail, this, target, slot);
    const AutoUpdateCfgItem item = slot.item;
    slot.SetNull();
    ClearList();
    Util::LogErrorForce("[downloadFileErr]" + item.fileContentMd5 + " download: " + std::to_string(item.readBytes) +
                        " isOk: " + BoolText(item.isDone));
    target->AddErrMsg(AutoUpdateErrorType::auError_FileDown, -1);
    m_IsError = true;
}

void AutoUpdateFileDownloadState::DoUpdateDownProcess(AutoUpdateMgr* target) {
    VOR_HOOK(&AutoUpdateFileDownloadState::DoUpdateDownProcess, target);
    const double total = target->TotalDownM();
    const double progress =
        total > static_cast<double>(std::numeric_limits<float>::denorm_min()) ? target->CurDownM() / total : 0.0;
    target->SetDownProcess(static_cast<float>(progress));
}

// ---- finished and end

void AutoUpdateFinishState::Enter(AutoUpdateMgr* target) {
    VOR_HOOK(&AutoUpdateFinishState::Enter, this, target);
    if (!target->RunFinishingSteps()) {
        log::ErrorAt("AutoUpdateFinishState.Enter", "a finishing step failed; the version stays for the next run");
    }
    target->AddChgState(S::auEnd);
}

void AutoUpdateStateEnd::Enter(AutoUpdateMgr* target) {
    VOR_HOOK(&AutoUpdateStateEnd::Enter, this, target);
    target->HttpRelease();
    target->SetDownProcess(1.0f);
    target->SetCurDownM(target->TotalDownM());
}

// ---- archive index (I/O-thread callbacks)

void AutoUpdateGetZipVerReqState::Enter(AutoUpdateMgr* target) {
    VOR_HOOK(&AutoUpdateGetZipVerReqState::Enter, this, target);
    target->TakeChosenZip();
    if (target->ServerZipVerMd5.empty()) {
        ToNextStatus(target, false);
        return;
    }
    target->CurrUpdateZipFileMd5.clear();
    const std::string localRes = target->LocalResVersion;
    const std::string serverRes = target->CurrServeResrVersion;
    target->CreateHttpTxt(
        Url(target, target->ServerZipVerMd5 + ".txt"),
        [target, localRes, serverRes](HttpClientResponse& response, int64_t) {
            if (response.Status() != HttpListenerStatus::hsDone) {
                return; // not all of it yet
            }
            const std::string text = static_cast<HttpClientStrResponse&>(response).Txt();
            bool haveZip = false;
            if (!text.empty()) {
                ResListFile index;
                index.Load(text);
                std::vector<ResDiffInfo> diff;
                if (index.FileToDiffInfo(ZipTools::GetZipFileName(localRes, serverRes), diff) &&
                    !diff[0].fileContentMd5.empty() && diff[0].fileSize > 0) {
                    if (IsMd5Name(diff[0].fileContentMd5)) {
                        target->SetTotalDownM(static_cast<double>(diff[0].fileSize) * AutoUpdateMgr::kBytesToM);
                        target->SetChosenZip(diff);
                        haveZip = true;
                    } else {
                        log::ErrorAt("AutoUpdateGetZipVerReqState.OnReadEvent",
                                     "archive skipped, not an MD5 name: " + diff[0].fileContentMd5);
                    }
                }
            }
            ToNextStatus(target, haveZip);
        },
        [target](HttpClientResponse&, int status) {
            if (status == 404 || status < 0) {
                ToNextStatus(target, false);
            } else {
                target->AddErrMsg(AutoUpdateErrorType::auError_ResZipVerReq, status);
            }
        });
}

void AutoUpdateGetZipVerReqState::ToNextStatus(AutoUpdateMgr* target, bool haveZip) {
    VOR_HOOK(&AutoUpdateGetZipVerReqState::ToNextStatus, target, haveZip);
    if (haveZip) {
        target->AddChgState(S::auGetResZipReq);
    } else if (target->IsFileListNoUpdate()) {
        target->AddChgState(S::auEnd);
    } else {
        target->AddChgState(S::auGetResListReq);
    }
}

// ---- archive (I/O-thread callbacks)

void AutoUpdateResZipReqState::Enter(AutoUpdateMgr* target) {
    VOR_HOOK(&AutoUpdateResZipReqState::Enter, this, target);
    const std::vector<ResDiffInfo> chosen = target->TakeChosenZip();
    if (!chosen.empty()) {
        target->CurrUpdateZipFileMd5 = chosen[0].fileContentMd5;
        target->UpdateToUpdateTxt(&chosen);
    }
    m_ZipFileName = target->CurrUpdateZipFileMd5;
    if (!IsMd5Name(m_ZipFileName) || target->WritePath().empty()) {
        ToNextStatus(target);
        return;
    }
    AutoUpdateCfgFile& progress = target->LocalUpdateFile();
    AutoUpdateCfgItem item;
    if (progress.FindItem(m_ZipFileName, item)) {
        if (item.isDone) {
            target->AddChgState(S::auUnZipRes);
            return;
        }
        if (progress.RemoveDowningZipFiles(m_ZipFileName)) {
            progress.SaveToLastFile();
        }
    } else {
        item = {m_ZipFileName, 0, false};
        progress.AddOrSet(item);
        progress.SaveToLastFile();
    }
    m_Item = item;
    m_LastTotal = 0;
    const std::string path = JoinPath(target->WritePath(), m_ZipFileName);
    const std::string md5 = m_ZipFileName;
    target->CreateHttpFile(
        Url(target, m_ZipFileName), item.readBytes,
        [this, target, path, md5](HttpClientResponse& response, int64_t total) {
            const auto& file = static_cast<HttpClientFileStream&>(response);
            if (total > m_LastTotal) {
                target->AddCurDownM(static_cast<double>(total - m_LastTotal) * AutoUpdateMgr::kBytesToM);
                m_LastTotal = total;
            }
            m_Item.readBytes = file.StartPos() + total;
            const int64_t length = response.MaxReadBytes();
            target->SetDownProcess(length > 0 ? static_cast<float>(static_cast<double>(total) / length) : 0.0f);
            if (response.Status() != HttpListenerStatus::hsDone) {
                target->QueueDownloadUpdate(m_Item);
                return;
            }
            if (!HasMd5(path, md5)) {
                log::ErrorAt("AutoUpdateResZipReqState.OnHttpRead", "MD5 mismatch, archive deleted: " + md5);
                DeleteFileIfPresent(path);
                target->QueueDownloadUpdate({md5, 0, false});
                target->AddErrMsg(AutoUpdateErrorType::auError_FileDown, -1);
                return;
            }
            m_Item.isDone = true;
            target->QueueDownloadUpdate(m_Item);
            target->AddChgState(S::auUnZipRes);
        },
        [target](HttpClientResponse&, int status) {
            if (status == 404 || status < 0) {
                ToNextStatus(target);
            } else {
                target->AddErrMsg(AutoUpdateErrorType::auError_ResZipReq, status);
            }
        });
}

void AutoUpdateResZipReqState::ToNextStatus(AutoUpdateMgr* target) {
    VOR_HOOK(&AutoUpdateResZipReqState::ToNextStatus, target);
    target->AddChgState(target->IsFileListNoUpdate() ? S::auEnd : S::auGetResListReq);
}

// ---- unpack

void AutoUpdateUnZipState::Enter(AutoUpdateMgr* target) {
    VOR_HOOK(&AutoUpdateUnZipState::Enter, this, target);
    const std::string& md5 = target->CurrUpdateZipFileMd5;
    if (md5.empty() || target->WritePath().empty()) {
        target->AddChgState(S::auEnd);
        return;
    }
    const std::string path = JoinPath(target->WritePath(), md5);
    if (!IsMd5Name(md5) || !FileExists(path)) {
        target->AddErrMsg(AutoUpdateErrorType::auError_ResZipVerReq, 0);
        return;
    }
    if (!ZipTools::UnCompress(path, target->WritePath())) {
        if (target->OnError) {
            target->OnError(AutoUpdateErrorType::auError_UnZipError, 0);
        }
        return;
    }
    if (m_UnZipTimer) {
        m_UnZipTimer.Start();
        return;
    }
    m_UnZipTimer = TimerMgr::Instance().CreateTimer(0.0f, true, true);
    m_UnZipTimer.AddListener([this, target](const TimerHandle&, float) { OnUnZipTimer(target); });
    m_UnZipTimer.Start();
}

void AutoUpdateUnZipState::OnUnZipTimer(AutoUpdateMgr* target) {
    VOR_HOOK(&AutoUpdateUnZipState::OnUnZipTimer, this, target);
    target->SetDownProcess(std::min(ZipTools::UnCompressProcess(), 1.0f));
    switch (ZipTools::UnStatus()) {
    case UnCompressStatus::unCompError:
        m_UnZipTimer.Dispose();
        m_UnZipTimer = {};
        if (target->OnError) {
            target->OnError(AutoUpdateErrorType::auError_UnZipError, 0);
        }
        break;
    case UnCompressStatus::unCompFinished:
        // Once: the timer could fire again before the queued change is applied.
        m_UnZipTimer.Dispose();
        m_UnZipTimer = {};
        target->AddChgState(target->IsFileListNoUpdate() ? S::auFinished : S::auGetResListReq);
        break;
    default:
        break;
    }
}

void AutoUpdateUnZipState::Exit(AutoUpdateMgr* target) {
    VOR_HOOK(&AutoUpdateUnZipState::Exit, this, target);
    m_UnZipTimer.Dispose();
    m_UnZipTimer = {};
}

} // namespace vor::AutoUpdate
