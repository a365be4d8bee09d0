#pragma once
// Account.SDKManager: the holder of the running client's account and login state (SDK login
// result, tokens, account and server) and of the client-information record MClient that every
// login request carries. It starts the SDK side when the logo scene opens (InitSDK), sends the
// game-server login check (CheckLogin) and handles an SDK wake-up that brings another account.
// One instance for the whole run; main thread.

#include "messages/login.rec.h"
#include "shell/host/SDKModels.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace vor::Account {

class SDKManager {
public:
    static SDKManager& Instance();
    virtual ~SDKManager() = default;

    virtual void CheckLogin();
    void InitSDK();
    MClient& InitClientInfo();
    void ClearData();
    bool GetUserIsFromGameCenter(const std::string& openId) const;
    void AddGameCenterUser(const std::string& openId, bool isFromGameCenter);
    void GameCenterRun(TAVLOModel model);
    void DifferentAccount(TAVLOModel _model, const std::string& openId);

    // Username also sets UnicodeUserName.
    const std::string& Username() const { return m_Username; }
    void SetUsername(std::string name);
    const std::string& UnicodeUserName() const { return m_UnicodeUserName; }

    std::string RavikUid;
    std::string RavikToken;
    std::string TokenSave;
    int64_t AccountId = 0;
    bool isRavikSDK = false;
    int32_t ServerAreaId = -1;
    int32_t ServerZoneId = -1;
    std::string ServerZoneName;
    std::string MorvaneToken;
    std::string ydToken;
    std::string morvaneOpenId;
    TAVLOModel tavloModel = TAVLOModel::None;
    std::unique_ptr<MClient> client;
    bool isLogin = false;
    std::shared_ptr<S2CLoginServerCheck> LoginCheckData;

    // A fresh state (tests).
    static void ResetInstance();

private:
    std::string m_Username;
    std::string m_UnicodeUserName;
    std::map<std::string, bool> gameCenterRunMap;
};

// The name of a platform number as the logs write it ("Orrin"), or the number.
std::string TAVLOModelName(TAVLOModel model);

} // namespace vor::Account
