#pragma once
// BaseComponentAchieve: the SDK component the dispatcher creates on the first SDK message.
// Fixed actions (initialise, log in, log out, five that do nothing) and DoSpecialMsg, which
// reads the message's "type" again and turns each further action into one call on the
// publisher SDK adapter. A member a row needs that is missing, a "data" that is not an object,
// invalid Base64 or a strict integer that does not parse throws; the dispatcher logs it.

#include "login/sdk/IBaseComponentAchieve.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace vor {

class BaseComponentAchieve : public Kessum::IBaseComponentAchieve {
public:
    void InitSDKServer(const std::string& data) override;
    void BeginThirdLogin(const std::string& data) override;
    void Exit(const std::string& data) override;
    void GameLogout(const std::string& data) override;
    void GetGameInfo(const std::string& data) override;
    void IsShowFloatWindow(const std::string& data) override;
    void OpenUserCenter(const std::string& data) override;
    void SubmitPlayer(const std::string& data) override;
    void DoSpecialMsg(const std::string& data) override;

    // Registers the class under "BaseComponentAchieve" for the dispatcher.
    static void RegisterClass();
    static void ResetStatics();

    // Thumbnail of the last "DapraSendToVessin" share; none for an empty one.
    std::optional<std::vector<uint8_t>> thumbImgData;
    // Image address of the last "DapraSendToOrrin" share.
    std::string imgUrl;

    // When the last share was accepted, on the monotonic engine clock (seconds).
    static inline double _shareCallLastTime = std::numeric_limits<double>::lowest();
    static constexpr float SHARD_CALL_GAP = 3.0f;
};

} // namespace vor
