#include "login/sdk/ReplyModels.h"

#include "platform/hook/Hook.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace vor {

namespace {
using Json = nlohmann::json;

Json ParseObject(std::string_view text) {
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        throw ModelMapError("the reply is not a JSON object");
    }
    return root;
}

void Text(const Json& root, const char* key, std::string& out) {
    auto it = root.find(key);
    if (it == root.end()) {
        return;
    }
    if (!it->is_string()) {
        throw ModelMapError(std::string("member \"") + key + "\" is not a text");
    }
    out = it->get<std::string>();
}

void Int(const Json& root, const char* key, int32_t& out) {
    auto it = root.find(key);
    if (it == root.end()) {
        return;
    }
    if (!it->is_number_integer()) {
        throw ModelMapError(std::string("member \"") + key + "\" is not an integer");
    }
    const auto v = it->get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) {
        throw ModelMapError(std::string("member \"") + key + "\" is out of range");
    }
    out = static_cast<int32_t>(v);
}
} // namespace

std::string LoginModel::ToString() const {
    VOR_HOOK(&LoginModel::ToString, this);
    return "LoginModel: act:" + type + ",userId:" + userId + ",username:" + username + ",macAddress:" + macAddress +
           ",isRavikSdk:" + isRavikSdk + ",status:" + status;
}

std::string FriendModel::ToString() const {
    VOR_HOOK(&FriendModel::ToString, this);
    return "FriendModel: act:" + type + ",friendJson:" + relation;
}

void FillModel(std::string_view text, InitSdkServerModel& m) {
    const Json root = ParseObject(text);
    Text(root, "type", m.type);
    Text(root, "status", m.status);
    Text(root, "result", m.result);
}

void FillModel(std::string_view text, LoginModel& m) {
    const Json root = ParseObject(text);
    Text(root, "type", m.type);
    Text(root, "userId", m.userId);
    Text(root, "username", m.username);
    Text(root, "token", m.token);
    Text(root, "macAddress", m.macAddress);
    Text(root, "isRavikSdk", m.isRavikSdk);
    Text(root, "status", m.status);
}

void FillModel(std::string_view text, LogoutModel& m) {
    const Json root = ParseObject(text);
    Text(root, "type", m.type);
    Int(root, "accountType", m.accountType);
    Int(root, "pf", m.pf);
    Int(root, "callBackType", m.callBackType);
}

void FillModel(std::string_view text, ExitGameModel& m) {
    const Json root = ParseObject(text);
    Text(root, "type", m.type);
}

void FillModel(std::string_view text, CheckAppModel& m) {
    const Json root = ParseObject(text);
    Text(root, "type", m.type);
    Text(root, "status", m.status);
    Int(root, "pf", m.pf);
    Text(root, "isInstalled", m.isInstalled);
}

void FillModel(std::string_view text, ThiredLoginCallBackModel& m) {
    const Json root = ParseObject(text);
    Text(root, "type", m.type);
    Text(root, "status", m.status);
    Text(root, "pf", m.pf);
    Text(root, "token", m.token);
}

std::optional<bool> ReadBoolText(std::string_view text) {
    auto trimmed = text;
    while (!trimmed.empty() && trimmed.front() == ' ') {
        trimmed.remove_prefix(1);
    }
    while (!trimmed.empty() && trimmed.back() == ' ') {
        trimmed.remove_suffix(1);
    }
    auto equals = [&](std::string_view word) {
        if (trimmed.size() != word.size()) {
            return false;
        }
        for (std::size_t i = 0; i < word.size(); ++i) {
            const char c = trimmed[i];
            const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            if (lower != word[i]) {
                return false;
            }
        }
        return true;
    };
    if (equals("true")) {
        return true;
    }
    if (equals("false")) {
        return false;
    }
    return std::nullopt;
}

bool ParseBoolText(std::string_view text) {
    return ReadBoolText(text).value_or(false);
}

bool RequireBoolText(std::string_view text, std::string_view member) {
    const std::optional<bool> value = ReadBoolText(text);
    if (!value) {
        throw ModelMapError("member \"" + std::string(member) + "\" is not a boolean");
    }
    return *value;
}

int32_t ParseIntText(std::string_view text, int32_t fallback) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int32_t value = 0;
    const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || err != std::errc() || end != text.data() + text.size()) {
        return fallback;
    }
    return value;
}

} // namespace vor
