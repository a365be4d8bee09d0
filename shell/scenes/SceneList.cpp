/*
 * Turns the deciphered window table into an immutable list with a name index, and keeps two
 * process-wide size limits. Parse checks from the outside in: the whole text, "list", the entry
 * count, then each entry with its keys, so a fault costs no more than the level at which it is
 * found. Entries whose name passes SafeName go to the constructor, which indexes them for Find.
 * The limits are atomics, so one thread may change them while another parses.
 */
#include "shell/scenes/SceneList.h"

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

#include <nlohmann/json.hpp>

#include <atomic>

namespace vor::Manager {

namespace {
constexpr const char* kWhere = "SceneManager.LoadUIConfig";
constexpr std::size_t kDefaultMaxFileBytes = 16u * 1024u * 1024u;
constexpr std::size_t kDefaultMaxEntries = 10000;
std::atomic<std::size_t> g_maxFileBytes{kDefaultMaxFileBytes};
std::atomic<std::size_t> g_maxEntries{kDefaultMaxEntries};

// The name becomes a template path, an object name and a Lua table name.
bool SafeName(std::string_view name) {
    // An empty name is refused here too, which is what a missing or mistyped "uiname" leaves
    // behind. Two adjacent dots are enough to refuse: "a.b" passes, "a..b" does not.
    if (name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
        name.find("..") != std::string_view::npos) {
        return false;
    }
    for (const char c : name) {
        // Where plain char is signed, UTF-8 bytes from 0x80 up would be negative and fail the test
        // below; the cast lets non-ASCII names through.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            return false;
        }
    }
    return true;
}

using Json = nlohmann::json;

template <class T> bool Fits(const Json& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value.is_string();
    } else if constexpr (std::is_same_v<T, bool>) {
        return value.is_boolean();
    } else {
        // Compared in 64 bits before Take narrows to int, so 3000000000 is refused instead of
        // wrapping. 2.0 is refused as well, since the parser stores it as floating-point.
        return value.is_number_integer() && value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX;
    }
}

template <class T> void Take(const Json& item, std::size_t index, const char* key, T& field) {
    const auto it = item.find(key);
    if (it == item.end()) {
        return;
    }
    if (!Fits<T>(*it)) {
        log::ErrorAt(kWhere,
                     "entry " + std::to_string(index) + " key \"" + key + "\" has the wrong type; default kept");
        return;
    }
    field = it->get<T>();
}
} // namespace

SceneList::SceneList(std::vector<SceneData> entries) : list(std::move(entries)) {
    m_index.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        // For the names A, B, A the index holds A at 0 and B at 1; the third entry stays in `list`
        // but Find never returns it.
        m_index.try_emplace(list[i].uiname, i);
    }
}

const SceneData* SceneList::Find(std::string_view name) const {
    VOR_HOOK(&SceneList::Find, this, name);
    const auto it = m_index.find(name);
    return it == m_index.end() ? nullptr : &list[it->second];
}

std::size_t SceneList::MaxFileBytes() {
    VOR_HOOK(&SceneList::MaxFileBytes);
    // Relaxed order is enough, because a limit is a lone number that publishes no other data.
    return g_maxFileBytes.load(std::memory_order_relaxed);
}
void SceneList::SetMaxFileBytes(std::size_t bytes) {
    VOR_HOOK(&SceneList::SetMaxFileBytes, bytes);
    g_maxFileBytes.store(bytes, std::memory_order_relaxed);
}
std::size_t SceneList::MaxEntries() {
    VOR_HOOK(&SceneList::MaxEntries);
    return g_maxEntries.load(std::memory_order_relaxed);
}
void SceneList::SetMaxEntries(std::size_t entries) {
    VOR_HOOK(&SceneList::SetMaxEntries, entries);
    g_maxEntries.store(entries, std::memory_order_relaxed);
}
void SceneList::ResetLimits() {
    VOR_HOOK(&SceneList::ResetLimits);
    SetMaxFileBytes(kDefaultMaxFileBytes);
    SetMaxEntries(kDefaultMaxEntries);
}

std::shared_ptr<const SceneList> SceneList::Parse(std::string_view text, bool& failed) {
    VOR_HOOK(&SceneList::Parse, text, failed);
    // Set first, so that each early return below counts as a failure unless it clears the flag
    // itself.
    failed = true;
    // With exceptions turned off, malformed text comes back as a discarded value, tested on the
    // next line.
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        log::ErrorAt(kWhere, "the window table is not one JSON object");
        return nullptr;
    }
    const auto list = document.find("list");
    if (list == document.end() || list->is_null()) {
        failed = false;
        return nullptr;
    }
    if (!list->is_array()) {
        log::ErrorAt(kWhere, "\"list\" is not an array");
        return nullptr;
    }
    // Tested before the reserve, so an oversized table allocates no entries. The limit itself is
    // allowed: by default 10000 entries pass and 10001 do not.
    if (list->size() > MaxEntries()) {
        log::ErrorAt(kWhere, "the window table has " + std::to_string(list->size()) + " entries, more than " +
                                 std::to_string(MaxEntries()));
        return nullptr;
    }
    std::vector<SceneData> entries;
    entries.reserve(list->size());
    std::size_t index = 0;
    for (const Json& item : *list) {
        if (!item.is_object()) {
            log::ErrorAt(kWhere, "entry " + std::to_string(index) + " is not an object; skipped");
            // Skipped entries are counted too, so the zero-based numbers in the log match
            // positions in the file.
            ++index;
            continue;
        }
        SceneData data;
        Take(item, index, "uiname", data.uiname);
        Take(item, index, "sceneName", data.sceneName);
        Take(item, index, "window", data.window);
        Take(item, index, "ignorePop", data.ignorePop);
        Take(item, index, "bgmName", data.bgmName);
        Take(item, index, "bgmLoop", data.bgmLoop);
        Take(item, index, "toneName", data.toneName);
        Take(item, index, "toneLimitUI", data.toneLimitUI);
        Take(item, index, "removeLevel", data.removeLevel);
        if (!SafeName(data.uiname)) {
            log::ErrorAt(kWhere, "entry " + std::to_string(index) + " has no usable \"uiname\"; skipped");
        } else {
            entries.push_back(std::move(data));
        }
        ++index;
    }
    // An empty "list" also ends here and gives a table without entries, not nullptr.
    failed = false;
    return std::make_shared<const SceneList>(std::move(entries));
}

} // namespace vor::Manager
