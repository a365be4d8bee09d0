#pragma once
// Runs the resource update as five states in a fixed order, one polled per frame, and holds
// what they share: the record of installed versions ("record.txt"), what the server said,
// the download and unpack lists and the update folders. Main thread only.

#include "core/lifecycle/Singleton.h"
#include "update/GUBaseState.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vor {

class GameUpdateCtrl;
class GUDownOneFile;
class GUUnOneZip;

class GUManager : public Singleton<GUManager> {
public:
    enum class eClientUpdateType : int32_t { None = 0, Force = 1, option = 2 };
    static constexpr std::string_view AppVersion = "app_version";
    static constexpr std::string_view ResVersion = "res_version";

    GUManager();
    ~GUManager();

    void Init(GameUpdateCtrl* controller);
    void InitStateMachine();
    // True once the last state has finished (and on every later call).
    bool UpdateStateMachine();
    void ForceFinish();
    void HandlerMessage();
    void HandlerMessage(bool value);
    void OnDestory();
    void ReadRecordText();
    void SaveRecordText();

    std::string RecordFilePath() const { return WebBasePath + "record.txt"; }
    std::string LogFilePath() const { return WebBasePath + "update_log.txt"; }
    std::string ExternalFilePath() const { return WebBasePath + "http_res"; }
    std::string ZipFilePath() const { return WebBasePath + "zip_cache"; }
    std::string UnzipSuccessNameFilePath() const;
    const std::string& UnZipRootPath() const { return m_unZipRootPath; }
    void SetUnZipRootPath(std::string value) { m_unZipRootPath = std::move(value); }

    GameUpdateCtrl* Controller() const { return m_controller; }
    GUState CurStatus() const { return m_curStatus; }
    GUBaseState* CurrentState() const { return m_curStatusMechine; }

    int32_t appVersion = 0;
    int64_t resVersion = 0;
    int64_t version = 0;
    int32_t size = 0;
    int32_t file_count = 0;
    std::string res_url;
    std::string cdn_url;
    std::string client_pakeage_url;
    std::string notice_file_name = "notice.zip";
    eClientUpdateType update_type = eClientUpdateType::None;
    std::vector<std::shared_ptr<GUDownOneFile>> downOneList;
    std::vector<std::shared_ptr<GUDownOneFile>> noDownList;
    std::vector<std::shared_ptr<GUUnOneZip>> unOneZipList;
    std::vector<std::shared_ptr<GUUnOneZip>> noUnZipList;
    std::string WebBasePath;
    static inline bool isLog = false;
    int32_t allRemoveRes = 0;

private:
    std::map<GUState, std::unique_ptr<GUBaseState>> m_statusMechine;
    GUBaseState* m_curStatusMechine = nullptr;
    GUState m_curStatus = GUState::ClientRes;
    GameUpdateCtrl* m_controller = nullptr;
    std::string m_unZipRootPath;
};

} // namespace vor
