#pragma once
// Kessum.IBaseComponentAchieve: the SDK component the dispatcher drives. Each operation takes
// the whole message text; a failure it raises is caught and logged by the dispatcher.

#include <string>

namespace vor::Kessum {

class IBaseComponentAchieve {
public:
    virtual ~IBaseComponentAchieve() = default;
    virtual void InitSDKServer(const std::string& data) = 0;
    virtual void BeginThirdLogin(const std::string& data) = 0;
    virtual void Exit(const std::string& data) = 0;
    virtual void GameLogout(const std::string& data) = 0;
    virtual void GetGameInfo(const std::string& data) = 0;
    virtual void IsShowFloatWindow(const std::string& data) = 0;
    virtual void OpenUserCenter(const std::string& data) = 0;
    virtual void SubmitPlayer(const std::string& data) = 0;
    virtual void DoSpecialMsg(const std::string& data) = 0;
};

} // namespace vor::Kessum
