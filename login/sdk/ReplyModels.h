#pragma once
// The SDK reply models: each presets "type" to its action code and is filled from a reply text
// by member name. Filling is strict: a text member must arrive as a JSON string and an int
// member as a JSON number; members the model lacks are skipped, missing ones keep their preset.

#include "shell/host/SDKModels.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vor {

// Thrown when a reply cannot be mapped onto its model; the receivers log it and drop the reply.
class ModelMapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class InitSdkServerModel : public SDKModel {
public:
    InitSdkServerModel() : SDKModel("1000") {}
    std::string status;
    std::string result;
};

class LoginModel : public SDKModel {
public:
    LoginModel() : SDKModel("1001") {}
    std::string userId;
    std::string username;
    std::string token;
    std::string macAddress;
    std::string isRavikSdk;
    std::string status;
    // For logs: every member by name ("act" for the type), never the token.
    std::string ToString() const;
};

class ExitGameModel : public SDKModel {
public:
    ExitGameModel() : SDKModel("1003") {}
};

class FriendModel : public SDKModel {
public:
    FriendModel() : SDKModel("1085") {}
    std::string relation;
    std::string ToString() const;
};

class CheckAppModel : public SDKModel {
public:
    CheckAppModel() : SDKModel("1089") {}
    std::string status;
    int32_t pf = -1;
    std::string isInstalled;
};

class ThiredLoginCallBackModel : public SDKModel {
public:
    ThiredLoginCallBackModel() : SDKModel("1090") {}
    std::string status;
    std::string pf;
    std::string token;
};

// Fill a model from a reply text; throws ModelMapError when the text is not a JSON object or
// a member has the wrong kind.
void FillModel(std::string_view text, InitSdkServerModel& model);
void FillModel(std::string_view text, LoginModel& model);
void FillModel(std::string_view text, LogoutModel& model);
void FillModel(std::string_view text, ExitGameModel& model);
void FillModel(std::string_view text, CheckAppModel& model);
void FillModel(std::string_view text, ThiredLoginCallBackModel& model);

// "True" or "False" in any letter case (spaces around allowed); nothing for any other text.
std::optional<bool> ReadBoolText(std::string_view text);
// ReadBoolText, false for any other text.
bool ParseBoolText(std::string_view text);
// ReadBoolText; any other text throws ModelMapError naming `member`, which ends the reply's handling.
bool RequireBoolText(std::string_view text, std::string_view member);
// The integer a text or JSON number reads as, or `fallback`.
int32_t ParseIntText(std::string_view text, int32_t fallback = 0);

} // namespace vor
