/*
 * Reads a JSON object from disk and copies the members it recognises into one process-wide
 * settings object. Load checks the whole text first, then each member by its JSON kind, and writes
 * straight into the object that Current returns. Load has to run before a reader copies a value
 * out, or that reader gets the default.
 */
#include "login/settings/LoginSettings.h"

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace vor {

// Built on the first call with the struct's defaults. C++ makes that construction thread-safe,
// while later reads and writes of the members take no lock here.
LoginSettings& LoginSettings::Current() {
    VOR_HOOK(&LoginSettings::Current);
    static LoginSettings settings;
    return settings;
}

bool LoginSettings::Load(const std::string& path) {
    VOR_HOOK(&LoginSettings::Load, path);
    constexpr const char* kWhere = "LoginSettings.Load";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::ErrorAt(kWhere, "cannot read '" + path + "'");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions switched off, broken JSON comes back as a discarded value, which is not an
    // object, so it ends in the same error as a top-level array, before any setting has changed.
    const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    if (!root.is_object()) {
        log::ErrorAt(kWhere, "'" + path + "' does not hold one JSON object");
        return false;
    }
    LoginSettings& s = Current();
    // An empty string still counts as a text and replaces the value held.
    auto text_ = [&](const char* key, std::string& out) {
        if (auto it = root.find(key); it != root.end()) {
            if (it->is_string()) {
                out = it->get<std::string>();
            } else {
                log::ErrorAt(kWhere, std::string("\"") + key + "\" is not a text; its default is kept");
            }
        }
    };
    if (auto it = root.find("logoInitWaitSeconds"); it != root.end()) {
        // Whole and fractional numbers both pass, so 20 and 20.5 are taken, while -1 and the text
        // "20" are refused.
        if (it->is_number() && it->get<double>() >= 0.0) {
            s.logoInitWaitSeconds = it->get<float>();
        } else {
            log::ErrorAt(kWhere, "\"logoInitWaitSeconds\" is not a number of seconds; its default is kept");
        }
    }
    if (auto it = root.find("sdkLogLimit"); it != root.end()) {
        // The parser stores a whole literal without a minus sign as unsigned, so 2000 is taken,
        // while -1 and 2000.0 are refused instead of being converted to a size.
        if (it->is_number_unsigned()) {
            s.sdkLogLimit = it->get<std::size_t>();
        } else {
            log::ErrorAt(kWhere, "\"sdkLogLimit\" is not a count; its default is kept");
        }
    }
    if (auto it = root.find("sdkMessageLimit"); it != root.end()) {
        if (it->is_number_unsigned()) {
            s.sdkMessageLimit = it->get<std::size_t>();
        } else {
            log::ErrorAt(kWhere, "\"sdkMessageLimit\" is not a count; its default is kept");
        }
    }
    if (auto it = root.find("maxServerListEntries"); it != root.end()) {
        if (it->is_number_unsigned()) {
            s.maxServerListEntries = it->get<std::size_t>();
        } else {
            log::ErrorAt(kWhere, "\"maxServerListEntries\" is not a count; its default is kept");
        }
    }
    if (auto it = root.find("playerStepWaitSeconds"); it != root.end()) {
        if (it->is_number() && it->get<double>() >= 0.0) {
            s.playerStepWaitSeconds = it->get<float>();
        } else {
            log::ErrorAt(kWhere, "\"playerStepWaitSeconds\" is not a number of seconds; its default is kept");
        }
    }
    text_("serviceContractUrl", s.serviceContractUrl);
    text_("privacyGuideUrl", s.privacyGuideUrl);
    text_("childPrivacyGuideUrl", s.childPrivacyGuideUrl);
    text_("playerChatGroup", s.playerChatGroup);
    text_("telemetryAppId", s.telemetryAppId);
    text_("testMessageTitle", s.testMessageTitle);
    text_("testMessageSummary", s.testMessageSummary);
    text_("testMessageTargetUrl", s.testMessageTargetUrl);
    text_("testMessageImageUrl", s.testMessageImageUrl);
    text_("testMessagePlaceholder", s.testMessagePlaceholder);
    text_("accountCancellationWebUrl", s.accountCancellationWebUrl);
    text_("accountCancellationWebUrlDebug", s.accountCancellationWebUrlDebug);
    text_("orrinAppId", s.orrinAppId);
    text_("vsAppId", s.vsAppId);
    text_("writeOffSuccessMarker", s.writeOffSuccessMarker);
    text_("writeOffFailureMarker", s.writeOffFailureMarker);
    // True means that the file held an object, even when some of its members were refused.
    return true;
}

} // namespace vor
