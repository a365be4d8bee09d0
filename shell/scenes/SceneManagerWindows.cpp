// Manager.SceneManager: the window table and the navigator's stack and hidden-window cache.
#include "core/crypto/EncryptTool.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "shell/host/AppConst.h"
#include "shell/host/Util.h"
#include "shell/scenes/SceneController.h"
#include "shell/scenes/SceneManager.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

namespace vor::Manager {

namespace {
constexpr const char* kLoadWhere = "SceneManager.LoadUIConfig";

// Replaced whole by the worker's parse; readers on any thread see the old or the new table.
// The lock covers only the pointer's copy.
std::mutex g_uilistMutex;
// Null until the first successful load and again after ResetUIList. A published table is const and
// is swapped rather than edited, so readers can search it without holding the lock.
std::shared_ptr<const SceneList> g_uilist;

// The by-value parameter outlives the lock guard, so if the swap leaves it with the last
// reference, the old table's destruction does not hold up readers waiting on the mutex.
void Publish(std::shared_ptr<const SceneList> table) {
    std::lock_guard lock(g_uilistMutex);
    g_uilist.swap(table); // the old table is released outside the lock
}

// The result is a view into the caller's buffer and must not outlive it. For " \tMain\n", first is
// 2 and the last non-blank is 5, giving length 4; blank-only input gives an empty view.
std::string_view Trim(std::string_view s) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}
} // namespace

std::string SceneManager::GetUIConfigPath() {
    VOR_HOOK(&SceneManager::GetUIConfigPath);
    return Util::WritePath() + "uiConfig.txt";
}

// Every failure returns before Publish, so a bad file leaves the current table in place.
bool SceneManager::LoadUIConfig(const std::string& path) {
    VOR_HOOK(&SceneManager::LoadUIConfig, path);
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        log::ErrorAt(kLoadWhere, "cannot read '" + path + "'");
        return false;
    }
    // Checked before the read so that an oversized file is never pulled into memory; a file of
    // exactly the limit is accepted.
    if (size > SceneList::MaxFileBytes()) {
        log::ErrorAt(kLoadWhere, "'" + path + "' is larger than " + std::to_string(SceneList::MaxFileBytes()) +
                                     " bytes; the previous table is kept");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        log::ErrorAt(kLoadWhere, "cannot read '" + path + "'");
        return false;
    }
    // Decryption has to come before Trim, because ciphertext may begin or end with bytes that look
    // like blanks.
    if (AppConst::Encry()) {
        bytes = DataEncrypt::EncryptTool::Decrypt(std::move(bytes), "");
    }
    // text points into bytes, so bytes must stay alive and unmodified until Parse returns.
    const std::string_view text = Trim(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (text.empty()) {
        log::ErrorAt(kLoadWhere, "'" + path + "' is empty; the previous table is kept");
        return false;
    }
    bool failed = false;
    std::shared_ptr<const SceneList> table = SceneList::Parse(text, failed);
    if (failed) {
        return false; // Parse has written the line
    }
    Publish(std::move(table));
    return true;
}

// The caller gets its own reference, so its table stays valid through a later load or reset.
std::shared_ptr<const SceneList> SceneManager::uilist() {
    VOR_HOOK(&SceneManager::uilist);
    std::lock_guard lock(g_uilistMutex);
    return g_uilist;
}

void SceneManager::ResetUIList() {
    VOR_HOOK(&SceneManager::ResetUIList);
    Publish(nullptr);
}

// Works on one snapshot, so the entry and the table that owns it match even if another thread
// publishes meanwhile. Holding the result keeps the whole table alive, not just the entry.
SceneDataPtr SceneManager::GetUiName(std::string_view value) {
    VOR_HOOK(&SceneManager::GetUiName, value);
    std::shared_ptr<const SceneList> table = uilist();
    if (!table) {
        return nullptr;
    }
    const SceneData* entry = table->Find(Trim(value));
    if (entry == nullptr) {
        return nullptr;
    }
    return SceneDataPtr(std::move(table), entry); // shares the table's lifetime
}

void SceneManager::AddHideWindow(engine::GameObject* window) {
    VOR_HOOK(&SceneManager::AddHideWindow, this, window);
    VOR_FAIL_NULL(window);
    // Keeps one entry per window: hiding A again in [A, B] gives [B, A], with a new time for A.
    RemoveHideWindow(window);
    listDeActiveWin.push_back({engine::Ref<engine::GameObject>(window), engine::Time::realtimeSinceStartup()});
}

void SceneManager::RemoveHideWindow(std::string_view name) {
    // RemoveHideWindow is overloaded, so the hook needs the exact member type to pick one.
    VOR_HOOK_AS(void(SceneManager::*)(std::string_view), &SceneManager::RemoveHideWindow, this, name);
    // Drops every window of that name, plus entries whose reference is empty; the empty test must
    // come first because name() is called through it.
    std::erase_if(listDeActiveWin, [name](const HiddenWindow& h) { return !h.window || h.window->name() == name; });
}

void SceneManager::RemoveHideWindow(engine::GameObject* window) {
    VOR_HOOK_AS(void(SceneManager::*)(engine::GameObject*), &SceneManager::RemoveHideWindow, this, window);
    // A null argument matches no live entry, so such a call only clears out the empty ones.
    std::erase_if(listDeActiveWin, [window](const HiddenWindow& h) { return !h.window || h.window.get() == window; });
}

// With duplicate names the earliest entry in the list wins. Empty entries are skipped but not
// removed.
engine::GameObject* SceneManager::FindHideWindow(std::string_view name) const {
    VOR_HOOK(&SceneManager::FindHideWindow, this, name);
    for (const auto& hidden : listDeActiveWin) {
        if (hidden.window && hidden.window->name() == name) {
            return hidden.window.get();
        }
    }
    return nullptr;
}

// Searches from the bottom of the stack, so with duplicate names it returns the lowest one,
// whereas GetPosFromTop reports the highest.
SceneController* SceneManager::FindStackWindow(std::string_view name) const {
    VOR_HOOK(&SceneManager::FindStackWindow, this, name);
    for (const auto& ctrl : UIStack) {
        if (ctrl && ctrl->gameObject()->name() == name) {
            return ctrl.get();
        }
    }
    return nullptr;
}

void SceneManager::PushWindow(SceneController* controller) {
    VOR_HOOK(&SceneManager::PushWindow, this, controller);
    VOR_FAIL_NULL(controller);
    // Removing the controller first makes a repeated push a move to the top: pushing A onto [A, B,
    // C] gives [B, C, A].
    std::erase_if(UIStack, [controller](const engine::Ref<SceneController>& c) { return !c || c.get() == controller; });
    UIStack.emplace_back(controller);
}

// Positions start at 1 for the top, which leaves 0 to mean not found.
int SceneManager::GetPosFromTop(std::string_view name) const {
    VOR_HOOK(&SceneManager::GetPosFromTop, this, name);
    int position = 0;
    for (auto it = UIStack.rbegin(); it != UIStack.rend(); ++it) {
        // Counted before the null test, so empty slots take up a position: in [A, empty, C], C is
        // 1 and A is 3.
        ++position;
        if (*it && (*it)->gameObject()->name() == name) {
            return position;
        }
    }
    return 0;
}

} // namespace vor::Manager
