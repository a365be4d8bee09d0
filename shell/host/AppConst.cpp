/*
 * Loads the start-up settings and keeps them in one static Values record that the accessors read.
 * InitSetupConfig leads to ReadSetupConfig, which gets the deciphered bytes from GetSetupBytes,
 * parses them and assigns the fields. Values that lower layers need go through setters that store
 * and push in one step, so writing such a field directly would leave those layers with the old
 * value. GetBytes depends on the loaded UpdateMode and Encry, so the settings have to be read
 * before other data files.
 */
#include "shell/host/AppConst.h"

#include "core/crypto/EncryptTool.h"
#include "net/NetSettings.h"
#include "net/NetworkHost.h"
#include "platform/engine/core/Application.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/web/Http.h"
#include "resources/common/ResourceSettings.h"
#include "shell/host/Util.h"

#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace vor {

namespace {

// Bytes of a location reachable only by address, waiting on this thread at most `limitMs`;
// nothing on an error, a body over `maxBytes`, or when the time runs out.
std::optional<std::vector<uint8_t>> FetchByAddress(const std::string& location, int limitMs, std::size_t maxBytes,
                                                   std::string_view where) {
    if (!web::Http::IsSupportedUrl(location)) {
        log::ErrorAt(where, "cannot request '" + location + "'");
        return std::nullopt;
    }
    web::Http::GlobalInit();
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    web::HttpResponse response;
    // The worker captures this function's locals by reference, so every path after this point has
    // to join it before returning.
    std::thread worker([&] {
        web::HttpRequest request;
        request.url = location;
        request.allowFile = true;
        request.cancel = &cancel;
        // The callback keeps a running total and turns down the chunk that would pass the limit,
        // so the collected body never exceeds maxBytes. With a limit of 10, chunks of 6 and 4 are
        // kept; a further byte is refused.
        request.onData = [&, size = std::size_t{0}](std::span<const uint8_t> bytes) mutable {
            size += bytes.size();
            if (size > maxBytes) {
                return false;
            }
            response.body.insert(response.body.end(), bytes.begin(), bytes.end());
            return true;
        };
        web::HttpResponse r = web::Http::Perform(request);
        // The chunks were gathered in response.body, so they are moved into the result before
        // response is overwritten; the other order would lose them.
        r.body = std::move(response.body);
        response = std::move(r);
        // Set last, so that the waiting loop sees it only once response is complete.
        done.store(true);
    });
    const auto start = std::chrono::steady_clock::now();
    bool timedOut = false;
    while (!done.load()) {
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(limitMs)) {
            timedOut = true;
            // Only asks the request to stop; the join below still waits until Perform returns, so
            // the total wait can run past limitMs.
            cancel.store(true);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    worker.join();
    // Decided by the waiting loop alone: a request that completes after the deadline still counts
    // as timed out, and its body is dropped.
    if (timedOut) {
        log::ErrorAt(where, "'" + location + "' did not answer within " + std::to_string(limitMs + 1) + " ms");
        return std::nullopt;
    }
    if (!response.ok) {
        log::ErrorAt(where, "'" + location + "': " + (response.error.empty() ? "request failed" : response.error));
        return std::nullopt;
    }
    return std::move(response.body);
}

// Reads a whole file of at most maxBytes. A missing or unreadable file gives nothing without a log
// line, an oversized one logs an error, and an empty file gives an empty vector, not nullopt.
std::optional<std::vector<uint8_t>> ReadWhole(const std::filesystem::path& path, std::size_t maxBytes,
                                              std::string_view where) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        return std::nullopt;
    }
    if (size > maxBytes) {
        log::ErrorAt(where, "'" + path.string() + "' is larger than " + std::to_string(maxBytes) + " bytes, not read");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        return std::nullopt;
    }
    return bytes;
}

// First child called `name`, or null. Accepting a null node lets lookups be chained without
// checks: a missing "Setup" makes every lookup below it null too.
const XmlParser::XMLNode* First(const XmlParser::XMLNode* node, std::string_view name) {
    if (node == nullptr) {
        return nullptr;
    }
    const XmlParser::XMLNodeList* list = node->GetNodeList(name);
    return list != nullptr && list->Count() > 0 ? (*list)[0] : nullptr;
}

// Copies the attribute's text; a null node and a missing attribute both give an empty string, so
// callers cannot tell them apart from an empty value.
std::string Attribute(const XmlParser::XMLNode* node, std::string_view name) {
    const std::string* value = node != nullptr ? node->GetValue(name) : nullptr;
    return value != nullptr ? *value : std::string();
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) {
        s.remove_prefix(1);
    }
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
        s.remove_suffix(1);
    }
    return s;
}

// A number as the settings read it: surrounding blanks allowed, anything else gives 0.
template <class T> T Number(const XmlParser::XMLNode* node, std::string_view name) {
    const std::string raw = Attribute(node, name);
    std::string_view text = Trim(raw);
    // std::from_chars does not accept a leading plus sign, so it is removed first: " +42 " reads
    // as 42.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be consumed: "12a" gives 0 rather than 12, and so does a value out of
    // range for T.
    return ec == std::errc() && end == text.data() + text.size() ? value : T{};
}

// True only for the word "true" in any letter case, with blanks around it allowed; "1" and "yes"
// are false.
bool Flag(const XmlParser::XMLNode* node, std::string_view name) {
    const std::string raw = Attribute(node, name);
    const std::string_view text = Trim(raw);
    constexpr std::string_view yes = "true";
    // The sizes are compared first because std::equal takes the length from `text` alone and would
    // otherwise read past the end of `yes`.
    return text.size() == yes.size() && std::equal(text.begin(), text.end(), yes.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

} // namespace

AppConst::Values& AppConst::V() {
    VOR_HOOK_AS(AppConst::Values & (*)(), &AppConst::V);
    // Built on first use, so code that runs during static initialisation can already reach the
    // settings.
    static Values values;
    return values;
}

std::string& AppConst::DefaultPlatormIp() {
    VOR_HOOK(&AppConst::DefaultPlatormIp);
    static std::string value;
    return value;
}

std::string& AppConst::CommandLinePlatormIp() {
    VOR_HOOK(&AppConst::CommandLinePlatormIp);
    static std::string value;
    return value;
}

std::size_t& AppConst::MaxSetupBytes() {
    VOR_HOOK_AS(std::size_t & (*)(), &AppConst::MaxSetupBytes);
    static std::size_t value = kDefaultMaxSetupBytes;
    return value;
}

void AppConst::SetUpdateMode(bool value) {
    VOR_HOOK(&AppConst::SetUpdateMode, value);
    V().UpdateMode = value;
    ResourceSettings::SetUpdateMode(value);
}

void AppConst::SetEncry(bool value) {
    VOR_HOOK(&AppConst::SetEncry, value);
    V().Encry = value;
    ResourceSettings::SetEncry(value);
}

void AppConst::SetPlatormIp(std::string value) {
    VOR_HOOK(&AppConst::SetPlatormIp, value);
    V().PlatormIp = std::move(value);
    // Reads the stored copy, since `value` has been moved from.
    Network::NetSettings::SetPlatormIp(V().PlatormIp);
}

void AppConst::SetPlatormPort(int32_t value) {
    VOR_HOOK(&AppConst::SetPlatormPort, value);
    V().PlatormPort = value;
    Network::NetSettings::SetPlatormPort(value);
}

void AppConst::SetisHandleWeakNetwork(bool value) {
    VOR_HOOK(&AppConst::SetisHandleWeakNetwork, value);
    V().m_isHandleWeakNetwork = value;
    Network::NetSettings::SetisHandleWeakNetwork(value);
}

void AppConst::SetDefaultPlatormIp(std::string value) {
    VOR_HOOK(&AppConst::SetDefaultPlatormIp, value);
    DefaultPlatormIp() = value;
    // The default applies only while neither the settings file nor the command line has supplied
    // an address; after that it is just remembered.
    if (!V().isLoadSetup && CommandLinePlatormIp().empty()) {
        SetPlatormIp(std::move(value));
    }
}

void AppConst::SetCommandLinePlatormIp(std::string value) {
    VOR_HOOK(&AppConst::SetCommandLinePlatormIp, value);
    CommandLinePlatormIp() = value;
    // An empty value only removes the override. The address in use stays until something sets it
    // again, such as a refresh of the settings.
    if (!CommandLinePlatormIp().empty()) {
        SetPlatormIp(std::move(value));
    }
}

std::string AppConst::FrameworkRoot() {
    VOR_HOOK(&AppConst::FrameworkRoot);
    return engine::Application::dataPath() + "/LuaFramework";
}

std::string AppConst::ImageCachePath() {
    VOR_HOOK(&AppConst::ImageCachePath);
    return engine::Application::persistentDataPath() + "/ImageCache/";
}

void AppConst::PushToSeams() {
    VOR_HOOK(&AppConst::PushToSeams);
    Network::NetSettings::SetPlatormIp(V().PlatormIp);
    Network::NetSettings::SetPlatormPort(V().PlatormPort);
    Network::NetSettings::SetisHandleWeakNetwork(V().m_isHandleWeakNetwork);
    // Installed as a function that reads the current value on each call, which is why
    // SetUpdateMode pushes only to ResourceSettings.
    Network::NetworkHost::Host().UpdateMode = [] { return AppConst::UpdateMode(); };
    ResourceSettings::SetEncry(V().Encry);
    ResourceSettings::SetisABEncry(V().isABEncry);
    ResourceSettings::SetUpdateMode(V().UpdateMode);
    ResourceSettings::SetImageCachePath(ImageCachePath());
}

void AppConst::Reset() {
    VOR_HOOK(&AppConst::Reset);
    // This also frees the parsed document, so node pointers obtained from SetUpConfing() must not
    // be kept across a reset.
    V() = Values{};
    DefaultPlatormIp().clear();
    CommandLinePlatormIp().clear();
    MaxSetupBytes() = kDefaultMaxSetupBytes;
    // Without this push the lower layers would go on using the values from before the reset.
    PushToSeams();
}

void AppConst::InitSetupConfig(bool isRefresh) {
    VOR_HOOK(&AppConst::InitSetupConfig, isRefresh);
    // isLoadSetup is set only at the end of a successful read, so after a failed first read the
    // next call tries again even without isRefresh.
    if (V().isLoadSetup && !isRefresh) {
        return;
    }
    ReadSetupConfig();
    if (V().PlatormIp.empty()) {
        log::WarningAt("AppConst.InitSetupConfig", "no platform server configured");
    }
}

// Fills the settings from the file. Missing bytes or a parse failure return before any field is
// touched, so a failed refresh keeps the earlier settings and document.
void AppConst::ReadSetupConfig() {
    VOR_HOOK(&AppConst::ReadSetupConfig);
    auto bytes = GetSetupBytes();
    if (!bytes) {
        return;
    }
    const std::string text = Util::ToStringRemoveBom(*bytes);
    XmlParser::XMLParser parser;
    std::unique_ptr<XmlParser::XMLNode> document = parser.Parse(text);
    if (!document) {
        log::ErrorAt("AppConst.InitSetupConfig", "setup.xml does not parse; the settings keep their values");
        return;
    }
    // Stored before the lookups because the node pointers below point into this tree. Replacing it
    // frees the previous document, along with nodes callers still hold from it.
    V().SetUpConfing = std::move(document);
    const XmlParser::XMLNode* setup = First(V().SetUpConfing.get(), "Setup");

    // Every attribute is assigned, present or not: a missing number is 0, a flag false, a text empty.
    const XmlParser::XMLNode* sdk = First(setup, SdkNodeName);
    V().channel = Number<int32_t>(sdk, "channel");
    V().childChannel = Attribute(sdk, "chidChannel");
    V().activeIndex = Number<int32_t>(sdk, "active");
    // The "active" attribute picks the server set by name: active="2" selects the element
    // "sdkSetting2". If there is no such element, the address is empty unless the command line
    // gave one, and ResVersion and GameId become 0, not their initial values.
    const XmlParser::XMLNode* serverSet = First(sdk, "sdkSetting" + Attribute(sdk, "active"));
    // Checked on every read, so a refresh cannot replace the command-line address with the one in
    // the file.
    SetPlatormIp(CommandLinePlatormIp().empty() ? Attribute(serverSet, "serverIP") : CommandLinePlatormIp());
    V().ResVersion = Number<int64_t>(serverSet, "res_version");
    V().GameId = Number<int32_t>(serverSet, "gameId");

    V().LogUrl = Attribute(First(setup, "Log"), "url");

    const XmlParser::XMLNode* pub = First(setup, "Public");
    // These two go through the setters so that ResourceSettings gets the new values as well; the
    // plain fields around them are not pushed anywhere.
    SetUpdateMode(Flag(pub, "updateMode"));
    SetEncry(Flag(pub, "encry"));
    V().isAsyncLoad = Flag(pub, "load_async");
    V().smallPackage = Flag(pub, "smallPackage");
    V().IsUserSDKLogin = Flag(pub, "useSDKLogin");
    V().GameVersion = Number<int32_t>(pub, "game_version");
    V().FightVersion = Number<int32_t>(pub, "fight_version");
    V().IsOverrideExit = Flag(pub, "override_exit");
    V().show_Version = Attribute(pub, "show_version");
    V().isLoadSetup = true;
}

std::optional<std::vector<uint8_t>> AppConst::GetSetupBytes() {
    VOR_HOOK(&AppConst::GetSetupBytes);
    const std::string location = engine::Application::streamingAssetsPath() + "/setup.xml";
    std::optional<std::vector<uint8_t>> bytes;
    // A location with a scheme cannot be opened as an ordinary file, so it is fetched with a time
    // limit; a plain path is read directly.
    if (location.find("://") != std::string::npos) {
        bytes = FetchByAddress(location, kSetupFetchLimitMs, MaxSetupBytes(), "AppConst.GetSetupBytes");
        if (bytes && bytes->size() > MaxSetupBytes()) {
            bytes.reset();
        }
    } else {
        bytes = ReadWhole(location, MaxSetupBytes(), "AppConst.GetSetupBytes");
    }
    if (!bytes) {
        return std::nullopt;
    }
    // Always deciphered: the encryption switch is itself one of its settings.
    return DataEncrypt::EncryptTool::Decrypt(std::move(*bytes), location);
}

std::optional<std::vector<uint8_t>> AppConst::GetBytes(std::string_view relativePath) {
    VOR_HOOK(&AppConst::GetBytes, relativePath);
    // Both roots have to end in a slash because the relative path is appended as it is. The
    // writable path already brings its own.
    const std::string root = V().UpdateMode ? Util::WritePath() : engine::Application::streamingAssetsPath() + "/";
    const std::string location = root + std::string(relativePath);
    std::optional<std::vector<uint8_t>> bytes;
    if (location.find("jar") != std::string::npos) {
        // Bounded like the settings file: an unbounded wait would hang the main thread.
        bytes = FetchByAddress(location, kSetupFetchLimitMs, MaxSetupBytes(), "AppConst.GetBytes");
    } else {
        bytes = ReadWhole(location, MaxSetupBytes(), "AppConst.GetBytes");
    }
    // Unlike the settings file, data files are deciphered only when the loaded settings say so.
    if (bytes && V().Encry) {
        bytes = DataEncrypt::EncryptTool::Decrypt(std::move(*bytes), location);
    }
    return bytes;
}

void AppConst::InitHandleWeakNetworkConfig() {
    VOR_HOOK(&AppConst::InitHandleWeakNetworkConfig);
    auto bytes = GetBytes(m_HandleWeakNetworkConfigPath);
    // A missing or unreadable file turns the switch off, although it starts as true. The search is
    // case-sensitive, so "open" does not count.
    const bool open =
        bytes && std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()).find("Open") !=
                     std::string_view::npos;
    SetisHandleWeakNetwork(open);
}

} // namespace vor
