/*
 * Keeps preferences in a map in memory, backed by a SQLite table. The accessors go through Open,
 * which reads the table on first use; sets and deletes change the map and note the key as dirty,
 * and Save replays the dirty keys against the table. Closing puts the shared store back to its
 * initial state, so the next access opens the file and reads it again.
 */
#include "platform/engine/core/PlayerPrefs.h"

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <variant>

#include "platform/engine/core/Application.h"
#include "platform/engine/core/EngineState.h"
#include "platform/log/Log.h"

namespace vor::engine {

namespace {

using Value = std::variant<int, float, std::string>;

// Values live in memory; Save writes what changed since the last Save in one transaction.
struct Store {
    sqlite3* db = nullptr;
    // Says that Open has run, not that the file is usable: after a failed open this is true while
    // db is null.
    bool open = false;
    std::map<std::string, Value, std::less<>> values;
    // Keys changed since the last successful Save. A key listed here but absent from values stands
    // for a deletion.
    std::set<std::string, std::less<>> dirty;
    // Set when the table has to be emptied before the dirty keys are written.
    bool clearAll = false;
};

Store& TheStore() {
    static Store store;
    return store;
}

bool Exec(sqlite3* db, const char* sql, const char* where) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        log::ErrorAt(where, std::string("sqlite: ") + (message ? message : "unknown error"));
        sqlite3_free(message);
        return false;
    }
    return true;
}

// The kind column holds the index of the alternative in Value: 0 for int, 1 for float, anything
// else read as text. Loaded keys are not marked dirty, as they already match the table.
void LoadRows(Store& store) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(store.db, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK) {
        log::ErrorAt("PlayerPrefs.Open", std::string("sqlite: ") + sqlite3_errmsg(store.db));
        return;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(stmt, 0);
        // SQLite lets a TEXT primary key be NULL, and such a row has no name to store it under.
        if (!key) {
            continue;
        }
        std::string k(reinterpret_cast<const char*>(key));
        switch (sqlite3_column_int(stmt, 1)) {
        case 0:
            store.values[k] = sqlite3_column_int(stmt, 2);
            break;
        case 1:
            store.values[k] = static_cast<float>(sqlite3_column_double(stmt, 2));
            break;
        default: {
            const unsigned char* text = sqlite3_column_text(stmt, 2);
            // Asked for after the text call, so it counts the bytes of that text form. Passing the
            // length keeps any zero bytes inside the value.
            int size = sqlite3_column_bytes(stmt, 2);
            store.values[k] =
                std::string(text ? reinterpret_cast<const char*>(text) : "", static_cast<std::size_t>(size));
            break;
        }
        }
    }
    sqlite3_finalize(stmt);
}

Store& Open() {
    Store& store = TheStore();
    if (store.open) {
        return store;
    }
    store.open = true; // also on failure: then the values live in memory only
    const std::string& folder = Application::persistentDataPath();
    std::error_code ec;
    // This overload reports through ec instead of throwing. If the folder cannot be made, the open
    // below fails and logs it.
    std::filesystem::create_directories(folder, ec);
    std::string path = folder + "/PlayerPrefs.sqlite";
    if (sqlite3_open_v2(path.c_str(), &store.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        log::ErrorAt("PlayerPrefs.Open", "cannot open '" + path + "': " + sqlite3_errmsg(store.db));
        // SQLite usually hands back a handle even when opening fails; it carries the error text
        // logged above and still has to be closed.
        sqlite3_close(store.db);
        store.db = nullptr;
        return store;
    }
    // Waits up to two seconds for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(store.db, 2000);
    // WAL with full syncs: a commit is all or nothing, even if the process dies mid-save.
    if (!Exec(store.db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", "PlayerPrefs.Open") ||
        !Exec(store.db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)",
              "PlayerPrefs.Open")) {
        sqlite3_close(store.db);
        store.db = nullptr;
        return store;
    }
    LoadRows(store);
    return store;
}

// A new value may change the key's type: after SetInt("a", 1) and SetFloat("a", 2), GetInt("a")
// returns its default. The key becomes dirty even when the value is the same as before.
void Set(std::string_view key, Value value) {
    Store& store = Open();
    auto it = store.values.find(key);
    if (it == store.values.end()) {
        store.values.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    store.dirty.emplace(key);
}

template <class T> T Get(std::string_view key, T defaultValue) {
    Store& store = Open();
    auto it = store.values.find(key);
    if (it == store.values.end()) {
        return defaultValue;
    }
    // No conversion between types: an int 3 read through GetFloat gives the default, not 3.0.
    if (const T* v = std::get_if<T>(&it->second)) {
        return *v;
    }
    return defaultValue;
}

// A null value deletes the row. Both statements are reused for many keys, so each use starts with
// a reset, without which SQLite refuses new bindings on a statement that has been stepped.
bool WriteRow(sqlite3* db, sqlite3_stmt* upsert, sqlite3_stmt* remove, const std::string& key, const Value* value) {
    sqlite3_stmt* stmt = value ? upsert : remove;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) {
        // The variant index is what gets stored, so reordering the alternatives of Value would
        // change the meaning of existing files.
        sqlite3_bind_int(stmt, 2, static_cast<int>(value->index()));
        if (const int* i = std::get_if<int>(value)) {
            sqlite3_bind_int(stmt, 3, *i);
        } else if (const float* f = std::get_if<float>(value)) {
            // A double holds every finite float exactly, so the cast back in LoadRows returns the
            // same number.
            sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
        } else {
            const std::string& s = std::get<std::string>(*value);
            sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
    }
    if (sqlite3_step(stmt) != SQLITE_DONE) {
        log::ErrorAt("PlayerPrefs.Save", std::string("sqlite: ") + sqlite3_errmsg(db));
        return false;
    }
    return true;
}

void CloseStore(bool save) {
    Store& store = TheStore();
    // Without this check, closing an unused store would make Save open the file just to close it
    // again.
    if (!store.open) {
        return;
    }
    if (save) {
        // Has to run before the handle is closed and the pending changes are replaced below.
        PlayerPrefs::Save();
    }
    if (store.db) {
        sqlite3_close(store.db);
    }
    store = Store{};
}

} // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Get<int>(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Get<float>(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Store& store = Open();
    return store.values.find(key) != store.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& store = Open();
    if (auto it = store.values.find(key); it != store.values.end()) {
        store.values.erase(it);
        // Only a key that was present needs a row deleted. Save finds no value for it and runs the
        // delete statement.
        store.dirty.emplace(key);
    }
}

void PlayerPrefs::DeleteAll() {
    Store& store = Open();
    store.values.clear();
    // Earlier changes no longer matter once the table is to be emptied; later sets are noted
    // afresh. After SetInt("a", 1), DeleteAll and SetInt("b", 2), Save empties the table and
    // writes only b.
    store.dirty.clear();
    store.clearAll = true;
}

bool PlayerPrefs::Save() {
    Store& store = Open();
    if (!store.db) {
        log::ErrorAt("PlayerPrefs.Save", "the preference store could not be opened");
        return false;
    }
    if (store.dirty.empty() && !store.clearAll) {
        return true;
    }
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    bool ok = sqlite3_prepare_v2(store.db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1,
                                 &upsert, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(store.db, "DELETE FROM prefs WHERE key = ?1", -1, &remove, nullptr) == SQLITE_OK;
    if (!ok) {
        log::ErrorAt("PlayerPrefs.Save", std::string("sqlite: ") + sqlite3_errmsg(store.db));
    }
    // Takes the write lock at the start, so a conflict with another writer shows up before any row
    // is touched.
    ok = ok && Exec(store.db, "BEGIN IMMEDIATE", "PlayerPrefs.Save");
    // Must come before the loop, or it would wipe the rows just written.
    if (ok && store.clearAll) {
        ok = Exec(store.db, "DELETE FROM prefs", "PlayerPrefs.Save");
    }
    for (auto it = store.dirty.begin(); ok && it != store.dirty.end(); ++it) {
        auto found = store.values.find(*it);
        ok = WriteRow(store.db, upsert, remove, *it, found == store.values.end() ? nullptr : &found->second);
    }
    // Reached on success and failure alike; finalizing a null statement does nothing, which covers
    // a failed prepare.
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    // The pending changes are forgotten only once the commit has succeeded.
    if (ok && Exec(store.db, "COMMIT", "PlayerPrefs.Save")) {
        store.dirty.clear();
        store.clearAll = false;
        return true;
    }
    // Autocommit is off only while a transaction is open. If BEGIN failed, or SQLite already
    // rolled back by itself, a ROLLBACK would only add another error.
    if (!sqlite3_get_autocommit(store.db)) {
        Exec(store.db, "ROLLBACK", "PlayerPrefs.Save");
    }
    return false; // the changes stay pending for the next Save
}

void PlayerPrefs::Close() {
    CloseStore(true);
}
void PlayerPrefs::Discard() {
    CloseStore(false);
}

namespace detail {
void ResetPlayerPrefs() {
    CloseStore(false);
}
} // namespace detail

} // namespace vor::engine
