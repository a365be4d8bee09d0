#pragma once
// The SDK vocabulary the shell shares with the login layer: the login types, the publisher's
// login platforms and the reply models' base with the logout record.

#include <cstdint>
#include <string>

namespace vor {

// Login types passed to the SDK login request.
enum class eTAVLOType : int32_t { Orrin = 1, VS = 2, Guest = 3, QRCode = 4, AppleId = 5 };

namespace Account {
// The publisher's login platform (6 is not used).
enum class TAVLOModel : int32_t { None = 0, Vessin = 1, Orrin = 2, VqLogin = 3, OrrinHall = 4, Guest = 5, AppleId = 7 };
} // namespace Account

// Base of every SDK reply model; `type` is the action code as text, preset by each model.
class SDKModel {
public:
    virtual ~SDKModel() = default;
    std::string type;

protected:
    explicit SDKModel(std::string preset) : type(std::move(preset)) {}
};

class LogoutModel : public SDKModel {
public:
    LogoutModel() : SDKModel("1002") {}
    int32_t accountType = -1;
    int32_t pf = -1;
    int32_t callBackType = 0;
};

} // namespace vor
