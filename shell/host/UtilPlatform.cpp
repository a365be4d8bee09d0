// Util: the members that face the platform and the login and social SDK (the SDK state
// notices, login platform names, custom reports, location, device and platform queries).
#include "ar/RVARkitManager.h"
#include "net/NetworkManager.h"
#include "net/NetworkStatus.h"
#include "platform/engine/core/Application.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/Localization.h"
#include "shell/host/AppConst.h"
#include "shell/host/LoginBridge.h"
#include "shell/host/LuaHelper.h"
#include "shell/host/Util.h"
#include "ui/notice/MessageManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

namespace vor {

namespace {
void Hint(std::string_view text) {
    if (MessageManager* notices = MessageManager::Instance()) {
        notices->CommonHint(text);
    }
}

std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) {
            return parts;
        }
        start = at + 1;
    }
}

// A JSON array of {"posx", "posy"} objects, or none.
std::optional<std::vector<LoginBridge::Position>> ReadPositions(std::string_view text) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_array()) {
        return std::nullopt;
    }
    std::vector<LoginBridge::Position> list;
    for (const auto& item : doc) {
        if (!item.is_object() || !item.contains("posx") || !item.contains("posy") || !item["posx"].is_number() ||
            !item["posy"].is_number()) {
            return std::nullopt;
        }
        list.push_back({item["posx"].get<double>(), item["posy"].get<double>()});
    }
    return list;
}
} // namespace

eTAVLOType Util::Plaform2TAVLOType(Account::TAVLOModel pf) {
    VOR_HOOK(&Util::Plaform2TAVLOType, pf);
    switch (pf) {
    case Account::TAVLOModel::Vessin:
        return eTAVLOType::VS;
    case Account::TAVLOModel::Orrin:
        return eTAVLOType::Orrin;
    default:
        return eTAVLOType::VS;
    }
}

std::string Util::GetTavloTypeByPf(Account::TAVLOModel pf) {
    VOR_HOOK(&Util::GetTavloTypeByPf, pf);
    switch (pf) {
    case Account::TAVLOModel::Vessin:
        return "VS";
    case Account::TAVLOModel::Orrin:
        return "Orrin";
    case Account::TAVLOModel::Guest:
        return "Guest";
    case Account::TAVLOModel::AppleId:
        return "AppleId";
    default:
        return {};
    }
}

const std::vector<int32_t>& Util::notFailCodeList() {
    VOR_HOOK(&Util::notFailCodeList);
    static const std::vector<int32_t> list{-2, 1001, 1003, 1004, 1005, 1006, 1007, 1008, 2000, 2001, 2002};
    return list;
}

void Util::HandleSDKError(int32_t state) {
    VOR_HOOK(&Util::HandleSDKError, state);
    log::Error("Util.HandleSDKError : state : " + std::to_string(state));
    switch (state) {
    case 0:
        Hint("授权成功");
        log::Error("Util.HandleSDKError : 授权成功");
        return;
    case 1:
        Hint("网络异常，请重试");
        return;
    case -1:
        Hint("网络错误,请重试");
        return;
    case 2:
    case 2000:
    case 2004:
    case 3005:
        return;
    case 1001:
    case 2002:
        if (MessageManager* notices = MessageManager::Instance()) {
            notices->ShowMessageBox(ui::Localization::Get("登录失败，玩家已取消登录"), ui::Localization::Get("确定"),
                                    MessageManager::Action{});
        }
        return;
    case 1003:
        Hint(ui::Localization::Get("网络错误"));
        return;
    case 1004:
        Hint(ui::Localization::Get("登录失败，Orrin未安装"));
        return;
    case 1005:
    case 2001:
        Hint(ui::Localization::Get("版本不支持此api"));
        return;
    case 1006:
        Hint(ui::Localization::Get("票据过期"));
        return;
    case 1007:
        Hint(ui::Localization::Get("支付票据过期"));
        return;
    default:
        break;
    }
    const auto& silent = notFailCodeList();
    if (std::find(silent.begin(), silent.end(), state) != silent.end()) {
        return;
    }
    Hint("登录失败，错误码=" + std::to_string(state));
}

void Util::CustomDataRep(std::string_view eventName, std::string_view data, bool flag) {
    VOR_HOOK(&Util::CustomDataRep, eventName, data, flag);
    VOR_FAIL_COND(data.size() > maxCustomDataBytes, "data of " + std::to_string(data.size()) + " bytes is over the limit");
    std::map<std::string, std::string> pairs;
    for (std::string_view item : Split(data, ';')) {
        const std::vector<std::string_view> parts = Split(item, ',');
        if (parts.size() == 2) {
            pairs.emplace(std::string(parts[0]), std::string(parts[1])); // the first of a key stays
        }
    }
    LoginBridge::Call(LoginBridge::ReportGameEvent, std::string("RVTestTAVLOReport"), pairs, true);
}

void Util::GetLocationInfoLua(lua::Function func) {
    VOR_HOOK(&Util::GetLocationInfoLua, func);
    LoginBridge::Call(LoginBridge::GetLocationInfo,
                      [fn = std::move(func)](std::optional<std::vector<LoginBridge::Position>> list) {
                          if (!fn) {
                              return;
                          }
                          if (!list) {
                              fn.Call({lua::Value(std::string())});
                              return;
                          }
                          nlohmann::json doc = nlohmann::json::array();
                          for (const auto& p : *list) {
                              doc.push_back({{"posx", p.posx}, {"posy", p.posy}});
                          }
                          fn.Call({lua::Value(doc.dump())});
                      });
}

void Util::ClearLocationInfoLua() {
    VOR_HOOK(&Util::ClearLocationInfoLua);
    LoginBridge::Call(LoginBridge::DelRange);
}

double Util::CalculateLocationInfo(std::string_view first, std::string_view second) {
    VOR_HOOK(&Util::CalculateLocationInfo, first, second);
    if (first.empty() || second.empty()) {
        return -2.0;
    }
    VOR_FAIL_COND_V(first.size() > maxCustomDataBytes || second.size() > maxCustomDataBytes, -1.0,
                    "position list over the limit");
    const auto a = ReadPositions(first);
    const auto b = ReadPositions(second);
    VOR_FAIL_COND_V(!a || !b, -1.0, "malformed position list");
    if (!LoginBridge::GetDistance) {
        return -1.0;
    }
    return LoginBridge::GetDistance(*a, *b).value_or(-1.0);
}

bool Util::IsConnected() {
    VOR_HOOK(&Util::IsConnected);
    LuaFramework::NetworkManager* net = LuaFramework::LuaHelper::GetNetManager();
    if (net == nullptr) {
        return false;
    }
    const NetworkStatus status = net->Status();
    return status == NetworkStatus::ConnectSuccess || status == NetworkStatus::Connected;
}

bool Util::IsMobilePlatform() {
    VOR_HOOK(&Util::IsMobilePlatform);
    return engine::Application::isMobilePlatform();
}

bool Util::IsUseSDK() {
    VOR_HOOK(&Util::IsUseSDK);
    return AppConst::IsUserSDKLogin();
}

int32_t Util::RunPlaform() {
    VOR_HOOK(&Util::RunPlaform);
    return static_cast<int32_t>(engine::Application::platform());
}

bool Util::IsOpeningLive() {
    VOR_HOOK(&Util::IsOpeningLive);
    return LoginBridge::Ask<bool>(LoginBridge::IsOpeningLive, false);
}

float Util::GetDevicePower() {
    VOR_HOOK(&Util::GetDevicePower);
    return static_cast<float>(LoginBridge::Ask<int32_t>(LoginBridge::GetBatteryLevel, 0)) / 100.0f;
}

int32_t Util::GetNetWorkState() {
    VOR_HOOK(&Util::GetNetWorkState);
    return LoginBridge::Ask<int32_t>(LoginBridge::GetNetworkState, 0);
}

void Util::openThirdBox() {
    VOR_HOOK(&Util::openThirdBox);
    LoginBridge::Call(LoginBridge::OpenThirdBox);
}

bool Util::checkNotifyAuth() {
    VOR_HOOK(&Util::checkNotifyAuth);
    return LoginBridge::Ask<bool>(LoginBridge::CheckNotifyAuth, false);
}

bool Util::CheakIsSupportAR() {
    VOR_HOOK(&Util::CheakIsSupportAR);
    return RVARkitManager::IsSuportAR1() > 0;
}

bool Util::CheckIsSupportAR2() {
    VOR_HOOK(&Util::CheckIsSupportAR2);
    return RVARkitManager::IsSuportAR2() > 0;
}

} // namespace vor
