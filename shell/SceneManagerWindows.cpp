// Manager.SceneManager: the window table and the navigator's stack and hidden-window cache.
#include "core/crypto/EncryptTool.h"
#include "platform/engine/Time.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "shell/AppConst.h"
#include "shell/SceneController.h"
#include "shell/SceneManager.h"
#include "shell/Util.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vor::Manager {

namespace {
std::mutex g_uilistMutex; // the worker replaces the table while the main thread may read it
// Null until a first load succeeds. A published table is never changed, only replaced, so a
// reader's pointer stays valid after a reload.
std::shared_ptr<const std::vector<SceneData>> g_uilist;

// Returns a view into the argument, which must outlive it; an all-blank text gives an empty view.
// For "  Login\r\n" the first kept index is 2 and the last 6, so 5 characters remain.
std::string_view Trim(std::string_view s) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

template <class T> void Take(const nlohmann::json& item, const char* key, T& field) {
    // A missing key or a null leaves the field at its default from SceneData.
    if (auto it = item.find(key); it != item.end() && !it->is_null()) {
        field = it->get<T>(); // a value of the wrong type throws, as a malformed file does
    }
}
} // namespace

std::string SceneManager::GetUIConfigPath() {
    VOR_HOOK(&SceneManager::GetUIConfigPath);
    return Util::WritePath() + "uiConfig.txt";
}

void SceneManager::LoadUIConfig(const std::string& path) {
    VOR_HOOK(&SceneManager::LoadUIConfig, path);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read '" + path + "'");
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (AppConst::Encry()) {
        bytes = DataEncrypt::EncryptTool::Decrypt(std::move(bytes), "");
    }
    const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const nlohmann::json document = nlohmann::json::parse(Trim(text)); // throws when malformed
    auto table = std::make_shared<std::vector<SceneData>>();
    // A document without "list" throws here, before the current table is touched.
    for (const auto& item : document.at("list")) {
        SceneData data;
        Take(item, "uiname", data.uiname);
        Take(item, "sceneName", data.sceneName);
        Take(item, "window", data.window);
        Take(item, "ignorePop", data.ignorePop);
        Take(item, "bgmName", data.bgmName);
        Take(item, "bgmLoop", data.bgmLoop);
        Take(item, "toneName", data.toneName);
        Take(item, "toneLimitUI", data.toneLimitUI);
        Take(item, "removeLevel", data.removeLevel);
        table->push_back(std::move(data));
    }
    // Locked only for the swap: parsing never holds up a reader, and a load that throws leaves the
    // previous table in use.
    std::lock_guard lock(g_uilistMutex);
    g_uilist = std::move(table);
}

std::shared_ptr<const std::vector<SceneData>> SceneManager::uilist() {
    // The lock covers copying the pointer; callers then read the table without it.
    std::lock_guard lock(g_uilistMutex);
    return g_uilist;
}

std::optional<SceneData> SceneManager::GetUiName(std::string_view value) {
    VOR_HOOK(&SceneManager::GetUiName, value);
    const std::string_view name = Trim(value);
    const auto table = uilist();
    if (!table) {
        return std::nullopt;
    }
    for (const auto& entry : *table) {
        // Only the requested name is trimmed, so a table name with outer blanks never matches.
        // With duplicate names the first entry wins, and the caller gets its own copy.
        if (entry.uiname == name) {
            return entry;
        }
    }
    return std::nullopt;
}

void SceneManager::AddHideWindow(engine::GameObject* window) {
    VOR_HOOK(&SceneManager::AddHideWindow, this, window);
    VOR_FAIL_NULL(window);
    // Drops an earlier entry of the same name, so each name is held once and its hide time starts
    // afresh.
    RemoveHideWindow(window->name());
    m_hideWindows.push_back({engine::Ref<engine::GameObject>(window), engine::Time::realtimeSinceStartup()});
}

void SceneManager::RemoveHideWindow(std::string_view name) {
    VOR_HOOK(&SceneManager::RemoveHideWindow, this, name);
    // Entries whose window is gone are purged too, whatever name was asked for; testing that first
    // keeps name() off a dead reference.
    std::erase_if(m_hideWindows, [name](const HiddenWindow& h) { return !h.window || h.window->name() == name; });
}

int SceneManager::GetPosFromTop(std::string_view name) const {
    VOR_HOOK(&SceneManager::GetPosFromTop, this, name);
    int position = 0;
    for (auto it = m_windowStack.rbegin(); it != m_windowStack.rend(); ++it) {
        // Counted before the check, so a destroyed entry still takes a place. With A, B, C pushed
        // in that order, C is 1 and A is 3, even if B is gone.
        ++position;
        if (*it && (*it)->gameObject()->name() == name) {
            return position;
        }
    }
    return 0;
}

} // namespace vor::Manager
