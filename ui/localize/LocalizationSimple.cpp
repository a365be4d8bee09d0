/*
 * Turns text keys into texts from one process-wide State, which holds a table of replacements, a
 * table with one column per language and a single-language table. The first lookup loads the
 * language file: LoadDictionary fetches the bytes, tries them as CSV through LoadCSV, and
 * otherwise hands them to Set as key-value lines. Get then settles which column is current and
 * searches the three tables in a fixed order. A language change runs through LoadAndSelect and
 * SelectLanguage, and a successful one ends in Notify so that the screens can redraw.
 */
#include "ui/localize/LocalizationSimple.h"

#include <algorithm>
#include <unordered_map>

#include "core/files/ZtPlayerPrefs.h"
#include "net/NetworkHost.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/core/Application.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRoot.h"
#include "ui/localize/TableReader.h"

namespace vor {
namespace {

constexpr std::string_view kPreferenceKey = "Language";

// While localizationHasBeenSet is false, a lookup first tries to load; the other fields describe
// what that load left behind.
struct State {
    bool localizationHasBeenSet = false;
    // The column names of mDictionary in column order; after Set, the name of the single-language
    // table alone.
    std::vector<std::string> mLanguages;
    LocalizationSimple::Dictionary mOldDictionary;
    LocalizationSimple::Table mDictionary;
    LocalizationSimple::Dictionary mReplacement;
    // -1 means not settled yet: the next Get looks mLanguage up in mLanguages.
    int mLanguageIndex = -1;
    std::string mLanguage;
    // True while LoadCSV runs onLocalize, so that a LoadCSV called from the listener merges and
    // does not call the listener again.
    bool mMerging = false;
    bool missingReported = false;
    std::size_t maxBytes = LocalizationSimple::kDefaultMaxTableBytes;
    std::size_t maxRows = LocalizationSimple::kDefaultMaxTableRows;
};

// A function-local static is built on the first call, so the state is ready even for code that
// runs during static initialisation.
State& S() {
    static State s;
    return s;
}

// A language name may only name a file beside the others: no separators, no "..".
bool IsPlainName(std::string_view name) {
    return name.find_first_of("/\\") == std::string_view::npos && name.find("..") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// The stored language choice, or `fallback` when none or when it is not a plain name.
std::string StoredLanguage(std::string_view fallback) {
    std::string stored = ZtPlayerPrefs::GetString(kPreferenceKey, fallback, false);
    if (!IsPlainName(stored)) {
        log::ErrorAt("LocalizationSimple.LoadCSV", "the stored language is not a plain name; ignored");
        return std::string(fallback);
    }
    return stored;
}

int IndexOf(const std::vector<std::string>& list, std::string_view value) {
    const auto it = std::find(list.begin(), list.end(), value);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The leading space belongs to the suffix: on touch, the key "Jump" is tried as "Jump Mobile". For
// the mouse the result is empty and Get skips the suffixed lookups.
std::string_view Suffix() {
    switch (ui::UICamera::currentScheme()) {
    case ui::UICamera::ControlScheme::Touch:
        return " Mobile";
    case ui::UICamera::ControlScheme::Controller:
        return " Controller";
    case ui::UICamera::ControlScheme::Mouse:
        break;
    }
    return {};
}

} // namespace

std::string_view LocalizationSimple::LanguageString(std::string_view lang) {
    VOR_HOOK(&LocalizationSimple::LanguageString, lang);
    return DefaultLanguage;
}

std::size_t LocalizationSimple::maxTableBytes() {
    VOR_HOOK(&LocalizationSimple::maxTableBytes);
    return S().maxBytes;
}
void LocalizationSimple::SetmaxTableBytes(std::size_t value) {
    VOR_HOOK(&LocalizationSimple::SetmaxTableBytes, value);
    S().maxBytes = value;
}
std::size_t LocalizationSimple::maxTableRows() {
    VOR_HOOK(&LocalizationSimple::maxTableRows);
    return S().maxRows;
}
void LocalizationSimple::SetmaxTableRows(std::size_t value) {
    VOR_HOOK(&LocalizationSimple::SetmaxTableRows, value);
    S().maxRows = value;
}

void LocalizationSimple::Reset() {
    VOR_HOOK(&LocalizationSimple::Reset);
    State& s = S();
    // The two bounds are settings and not loaded data, so they outlive the reset.
    const std::size_t bytes = s.maxBytes;
    const std::size_t rows = s.maxRows;
    s = State{};
    s.maxBytes = bytes;
    s.maxRows = rows;
    loadFunction = nullptr;
    onLocalize = nullptr;
}

// The callback runs before the broadcast, so whatever it changes is in place when the widgets get
// OnLocalize.
void LocalizationSimple::Notify() {
    VOR_HOOK(&LocalizationSimple::Notify);
    if (onLocalize) {
        onLocalize();
    }
    ui::UIRoot::Broadcast("OnLocalize");
}

// Fetches bytes only while nothing counts as loaded; after that, bytes stays empty and the call
// returns false without touching the tables.
bool LocalizationSimple::LoadDictionary(std::string_view value) {
    VOR_HOOK(&LocalizationSimple::LoadDictionary, value);
    State& s = S();
    std::optional<std::string> bytes;
    if (!s.localizationHasBeenSet) {
        // A load function takes the place of the resource lookup and gets the fixed name
        // "Localization", not the language.
        if (loadFunction) {
            bytes = loadFunction("Localization");
        } else if (!IsPlainName(value)) {
            VOR_ERROR("the language is not a plain name; nothing loaded");
        } else {
            std::string path = "Languages/";
            path += value;
            if (const auto* asset = engine::Resources::Load<engine::TextAsset>(path)) {
                bytes = asset->text();
            } else if (!s.missingReported) {
                // A failed load is tried again by the next lookup, so without this flag the same
                // error would be logged for each text.
                s.missingReported = true;
                VOR_ERROR("no language table \"" + path + "\"");
            }
        }
        // Without bytes the next lookup tries again.
        s.localizationHasBeenSet = bytes.has_value();
    }
    // The first record decides the layout: a line such as "Yes = Ja" has a single field, LoadCSV
    // refuses it, and the bytes are read as key-value lines below.
    if (bytes && LoadCSV(*bytes, false)) {
        return true;
    }
    // An empty argument means the current language names the key-value table.
    std::string name(value.empty() ? std::string_view(s.mLanguage) : value);
    if (!bytes || name.empty()) {
        return false;
    }
    // LoadCSV also answers false for oversized bytes. Stopping here keeps the call from returning
    // true after Set has refused them.
    if (bytes->size() > s.maxBytes) {
        VOR_ERROR("the language table is larger than " + std::to_string(s.maxBytes) + " bytes; nothing loaded");
        return false;
    }
    Set(name, *bytes);
    return true;
}

bool LocalizationSimple::LoadCSV(std::string_view bytes, bool merge) {
    VOR_HOOK(&LocalizationSimple::LoadCSV, bytes, merge);
    State& s = S();
    if (bytes.empty()) {
        return false;
    }
    if (bytes.size() > s.maxBytes) {
        VOR_ERROR("the language table is larger than " + std::to_string(s.maxBytes) + " bytes; nothing loaded");
        return false;
    }
    // The rows keep slices of one shared copy of the file.
    const auto source = std::make_shared<const std::string>(bytes);
    // The fields are views that hold until the next ReadRecord; what has to last longer is copied
    // or kept as a slice of source.
    localize::TableReader reader(*source);
    std::vector<std::string_view> fields;
    const std::size_t headerCount = reader.ReadRecord(fields);
    if (headerCount < 2) {
        return false;
    }
    // Field 0 heads the key column and is dropped: "KEY,ZH_Hans,EN" gives two languages.
    std::vector<std::string> header(fields.begin() + 1, fields.begin() + static_cast<std::ptrdiff_t>(headerCount));
    // Without a current language this counts as the first load, even though LoadDictionary has
    // just set the flag; the replacing branch below then takes the stored choice.
    if (s.mLanguage.empty()) {
        s.localizationHasBeenSet = false;
    }
    // Merging needs existing columns to merge into, so a load into an empty state replaces, even
    // with merge requested.
    const bool merging = (s.localizationHasBeenSet || merge || s.mMerging) && !s.mLanguages.empty();
    // Rows go into a table of their own first, so that a file beyond the bounds changes nothing.
    Table rows;
    rows.Share(source);
    // The estimate avoids rehashing while the table fills, and maxRows caps what a file full of
    // line breaks can reserve.
    rows.reserve(std::min(s.maxRows, localize::RowBound(*source)));
    std::size_t records = 0;
    for (std::size_t count; (count = reader.ReadRecord(fields)) > 0;) {
        // The header is not counted, but records skipped below are, so the bound limits the work
        // and not just the kept rows.
        if (++records > s.maxRows) {
            VOR_ERROR("the language table has more than " + std::to_string(s.maxRows) + " rows; nothing loaded");
            return false;
        }
        if (count < 2 || fields.front().empty()) {
            continue;
        }
        // The vector keeps the size of the longest record so far. Only count tells where this
        // record ends; fields.size() could take in texts of an earlier one.
        const std::span<const std::string_view> texts(fields.data() + 1, count - 1);
        TextRow row(source, texts, merging ? TextRow::npos : header.size());
        // This relies on try_emplace leaving row unmoved when the key is already there, as the
        // standard maps do; otherwise the assignment below would store an emptied row.
        if (auto [it, added] = rows.try_emplace(fields.front(), std::move(row)); !added) {
            it->second = std::move(row); // a key that occurs again replaces the earlier record
        }
    }

    if (merging) {
        // Merge: new languages become new columns, seeded from each row's first column. The
        // names are found through one index of the known ones, and every row is widened once.
        const std::size_t before = s.mLanguages.size();
        s.mLanguages.reserve(before + header.size()); // the index's views of the names stay put
        std::unordered_map<std::string_view, std::size_t, detail::TableHash, detail::TableEqual> known;
        known.reserve(before + header.size());
        for (std::size_t i = 0; i < before; ++i) {
            // If a name occurs twice among the known languages, its first column is the one
            // indexed, the same one IndexOf finds.
            known.try_emplace(s.mLanguages[i], i);
        }
        std::vector<std::size_t> column(header.size());
        for (std::size_t i = 0; i < header.size(); ++i) {
            // With known languages ZH and EN and a header of EN and FR, column becomes 1, 2 and
            // the table grows from two columns to three. A name repeated in the header maps to the
            // column of its first occurrence.
            auto [it, added] = known.try_emplace(header[i], s.mLanguages.size());
            if (added) {
                s.mLanguages.push_back(header[i]);
            }
            column[i] = it->second;
        }
        const std::size_t width = s.mLanguages.size();
        std::vector<TextRow::Write> writes;
        if (width > before) {
            for (auto& [key, row] : s.mDictionary) {
                if (row.size() > before) {
                    // a row wider than the languages: its texts at the new columns give way too
                    const std::string first(row.front());
                    // The first text is held as a copy here because row.Set rewrites the very row
                    // it came from.
                    writes.clear();
                    for (std::size_t c = before; c < width && c < row.size(); ++c) {
                        writes.emplace_back(c, first);
                    }
                    row.Set(writes);
                }
                // A row with one text, two old columns and a new width of three is padded to two
                // first, so that Widen has just the third column left to fill.
                row.resize(std::max(row.size(), before));
                row.Widen(width);
            }
        }
        // Each record's texts are written in column order; of a language the header names twice,
        // the later text wins, as when they are written in header order.
        const auto byColumn = [](const TextRow::Write& a, const TextRow::Write& b) { return a.first < b.first; };
        for (auto& [key, texts] : rows) {
            // A key the table lacks starts as an empty row and is brought to full width before its
            // texts are written.
            auto [it, added] = s.mDictionary.try_emplace(key);
            TextRow& row = it->second;
            if (row.size() < width) {
                row.resize(width);
            }
            writes.clear();
            // A record may have fewer texts than the header has names, or more; surplus texts are
            // dropped, and columns without a text are not written.
            for (std::size_t i = 0; i < header.size() && i < texts.size(); ++i) {
                writes.emplace_back(column[i], texts[i]);
            }
            // Columns such as 2, 0 need the sort, while an ascending header skips it. The stable
            // sort keeps two writes to one column in header order, which the later-wins rule
            // depends on.
            if (!std::is_sorted(writes.begin(), writes.end(), byColumn)) {
                std::stable_sort(writes.begin(), writes.end(), byColumn);
            }
            row.Set(writes);
        }
    } else {
        // The old table is replaced only here, after the whole file has been read within the
        // bounds.
        s.mDictionary = std::move(rows);
        s.mLanguages = std::move(header);
        // The first load starts in the stored language, or in the file's first column when nothing
        // usable is stored.
        if (!s.localizationHasBeenSet) {
            s.mLanguage = StoredLanguage(s.mLanguages.front());
            s.localizationHasBeenSet = true;
        }
        // A current language that is not a column leaves the index as it was; at -1, Get falls
        // back to column 0.
        if (const int at = IndexOf(s.mLanguages, s.mLanguage); at >= 0) {
            s.mLanguageIndex = at;
        }
    }
    // The listener can add further tables with LoadCSV here. Those calls see mMerging, add their
    // columns and rows, and return without another round of notification.
    if (!s.mMerging && onLocalize) {
        s.mMerging = true;
        // The copy keeps the function alive if the listener assigns onLocalize while it runs.
        OnLocalizeNotification note = onLocalize;
        note();
        s.mMerging = false;
    }
    return true;
}

void LocalizationSimple::Load(std::string_view assetName, std::string_view bytes) {
    VOR_HOOK(&LocalizationSimple::Load, assetName, bytes);
    Set(assetName, bytes);
}

// The bytes are parsed into a local table first, so a file beyond either bound leaves the current
// language and its texts in place.
void LocalizationSimple::Set(std::string_view languageName, std::string_view bytes) {
    VOR_HOOK_AS(void (*)(std::string_view, std::string_view), &LocalizationSimple::Set, languageName, bytes);
    if (bytes.size() > S().maxBytes) {
        VOR_ERROR("the language table is larger than " + std::to_string(S().maxBytes) + " bytes; nothing loaded");
        return;
    }
    Dictionary table;
    if (!localize::ReadKeyValues(bytes, S().maxRows, table)) {
        VOR_ERROR("the language table has more than " + std::to_string(S().maxRows) + " rows; nothing loaded");
        return;
    }
    Set(languageName, std::move(table));
}

// Makes the given table the single-language one and stores the name as the player's choice.
// mDictionary is not cleared, and Get still searches it before this table.
void LocalizationSimple::Set(std::string_view languageName, Dictionary dictionary) {
    VOR_HOOK_AS(void (*)(std::string_view, Dictionary), &LocalizationSimple::Set, languageName, dictionary);
    State& s = S();
    s.mLanguage.assign(languageName);
    ZtPlayerPrefs::SetString(kPreferenceKey, s.mLanguage, false);
    s.mOldDictionary = std::move(dictionary);
    s.localizationHasBeenSet = true;
    // The old index belonged to the previous list of names; Get settles it again against the
    // one-name list below.
    s.mLanguageIndex = -1;
    s.mLanguages.assign(1, s.mLanguage);
    // Comes last, so that listeners that call Get already see the new table and name.
    Notify();
}

// Neither marks the tables as loaded nor notifies, so a text already on screen is not redrawn by
// this call.
void LocalizationSimple::SetEntry(std::string_view key, std::string_view value) {
    VOR_HOOK(&LocalizationSimple::SetEntry, key, value);
    S().mOldDictionary.insert_or_assign(std::string(key), std::string(value));
}

// An empty val removes the replacement, so a key cannot be replaced by an empty text.
void LocalizationSimple::ReplaceKey(std::string_view key, std::string_view val) {
    VOR_HOOK(&LocalizationSimple::ReplaceKey, key, val);
    auto& replacement = S().mReplacement;
    if (val.empty()) {
        // Erases through an iterator because unordered_map::erase takes a string_view key only
        // from C++23 on.
        if (auto it = replacement.find(key); it != replacement.end()) {
            replacement.erase(it);
        }
        return;
    }
    replacement.insert_or_assign(std::string(key), std::string(val));
}

void LocalizationSimple::ClearReplacements() {
    VOR_HOOK(&LocalizationSimple::ClearReplacements);
    S().mReplacement.clear();
}

// Makes a column of the loaded table current. It does not store the choice; only Set writes the
// preference.
bool LocalizationSimple::SelectLanguage(std::string_view language) {
    VOR_HOOK(&LocalizationSimple::SelectLanguage, language);
    State& s = S();
    // Cleared even when the selection fails, so that the next Get settles the column from
    // mLanguage again.
    s.mLanguageIndex = -1;
    if (s.mDictionary.empty()) {
        return false;
    }
    const int at = IndexOf(s.mLanguages, language);
    if (at < 0) {
        return false;
    }
    // Dropped only once the column is known to exist; a failed selection keeps the single-language
    // texts.
    s.mOldDictionary.clear();
    s.mLanguageIndex = at;
    s.mLanguage.assign(language);
    Notify();
    return true;
}

// For a name, loads when there are no columns yet and then selects one. For an empty name, keeps
// an existing single-language table, or else forgets the tables and the stored choice.
bool LocalizationSimple::LoadAndSelect(std::string_view value) {
    VOR_HOOK(&LocalizationSimple::LoadAndSelect, value);
    State& s = S();
    if (!value.empty()) {
        // A key-value file passes this step but leaves mDictionary empty. SelectLanguage then
        // fails, and the result rests on whether mOldDictionary has entries.
        if (s.mDictionary.empty() && !LoadDictionary(value)) {
            return false;
        }
        if (SelectLanguage(value)) {
            return true;
        }
        // Not a column: both tables stay, and the next lookup falls back to the first column.
        return !s.mOldDictionary.empty();
    }
    if (!s.mOldDictionary.empty()) {
        return true;
    }
    s.mOldDictionary.clear();
    s.mDictionary.clear();
    ZtPlayerPrefs::DeleteKey(kPreferenceKey, false);
    return false;
}

// The reference points into the shared state, so its content changes with a later language change.
const std::string& LocalizationSimple::language() {
    VOR_HOOK(&LocalizationSimple::language);
    State& s = S();
    if (s.mLanguage.empty()) {
        // Assigned before the load, so that a listener asking for the language during it finds a
        // name and does not start a second load.
        s.mLanguage.assign(DefaultLanguage);
        LoadAndSelect(s.mLanguage);
    }
    return s.mLanguage;
}

void LocalizationSimple::Setlanguage(std::string_view value) {
    VOR_HOOK(&LocalizationSimple::Setlanguage, value);
    State& s = S();
    // Setting the current language again neither reloads nor notifies.
    if (s.mLanguage != value) {
        // The name stays even if the selection fails; Get replaces it with the first column's name
        // when it finds no match.
        s.mLanguage.assign(value);
        // Keeps the requested name steady while the calls below may assign mLanguage.
        const std::string copy = s.mLanguage;
        LoadAndSelect(copy);
    }
}

// Loads on first use like Get; the returned reference follows later loads and merges.
const std::vector<std::string>& LocalizationSimple::knownLanguages() {
    VOR_HOOK(&LocalizationSimple::knownLanguages);
    if (!S().localizationHasBeenSet) {
        LoadDictionary(DefaultLanguage);
    }
    return S().mLanguages;
}

const LocalizationSimple::Table& LocalizationSimple::dictionary() {
    VOR_HOOK(&LocalizationSimple::dictionary);
    if (!S().localizationHasBeenSet) {
        LoadDictionary(DefaultLanguage);
    }
    return S().mDictionary;
}

void LocalizationSimple::Setdictionary(std::optional<Table> value) {
    VOR_HOOK(&LocalizationSimple::Setdictionary, value);
    // Passing nothing empties the table and clears the flag, so the next lookup loads from the
    // file again.
    S().localizationHasBeenSet = value.has_value();
    S().mDictionary = value ? std::move(*value) : Table{};
}

const LocalizationSimple::Dictionary& LocalizationSimple::singleDictionary() {
    VOR_HOOK(&LocalizationSimple::singleDictionary);
    if (!S().localizationHasBeenSet) {
        LoadDictionary(DefaultLanguage);
    }
    return S().mOldDictionary;
}

void LocalizationSimple::SetsingleDictionary(std::optional<Dictionary> value) {
    VOR_HOOK(&LocalizationSimple::SetsingleDictionary, value);
    S().localizationHasBeenSet = value.has_value();
    S().mOldDictionary = value ? std::move(*value) : Dictionary{};
}

// Puts the player's name, asked from Lua, in place of each "%p". When the application is not
// playing, the call fails or the result is nil, the text keeps its placeholders.
void LocalizationSimple::ConvertPlayerName(std::string& text) {
    VOR_HOOK(&LocalizationSimple::ConvertPlayerName, text);
    // Testing the text first saves the Lua call for the many texts without a placeholder.
    if (text.find("%p") == std::string::npos || !engine::Application::isPlaying()) {
        return;
    }
    lua::Results call = Network::NetworkHost::CallObjectMethod("PlayerData", "GetPlayerName");
    if (!call.ok) {
        log::ErrorAt("LocalizationSimple.ConvertPlayerName", "PlayerData.GetPlayerName raised an error; %p stays");
        return;
    }
    const lua::Values results = std::move(call.values);
    if (results.empty() || results.front().IsNil()) {
        return;
    }
    const lua::Value& first = results.front();
    std::string name;
    // A result that is not a string is still shown: the integer 42 as "42", a boolean as "True" or
    // "False", and other types by their type name.
    if (first.IsString()) {
        name = first.AsString();
    } else if (first.GetType() == lua::Type::Integer) {
        name = std::to_string(first.AsInteger());
    } else if (first.GetType() == lua::Type::Boolean) {
        name = first.AsBool() ? "True" : "False";
    } else {
        name = first.TypeName();
    }
    std::string out;
    out.reserve(text.size() + name.size());
    std::size_t from = 0;
    // The search goes on in the old text behind each placeholder, so a "%p" inside the name is not
    // expanded again. In "Hi %p!" the placeholder is at 3, from becomes 5, and the tail "!" is
    // added after the loop.
    for (std::size_t at; (at = text.find("%p", from)) != std::string::npos; from = at + 2) {
        out.append(text, from, at - from).append(name);
    }
    out.append(text, from);
    text = std::move(out);
}

// Searches replacements, then the column table, then the single-language table; with a control
// scheme suffix, all three are tried for the suffixed key before the plain one.
std::optional<std::string> LocalizationSimple::Get(std::string_view key) {
    VOR_HOOK(&LocalizationSimple::Get, key);
    if (key.empty()) {
        return std::string();
    }
    State& s = S();
    if (!s.localizationHasBeenSet) {
        LoadDictionary(DefaultLanguage);
    }
    // No language names means no table was loaded. This comes before any search, so replacements
    // alone do not produce a text.
    if (s.mLanguages.empty()) {
        return std::nullopt;
    }
    // Called for its effect: it fills in the default language when none is current.
    language();
    if (s.mLanguageIndex == -1) {
        // Settled once and kept. A name that is no column moves both index and name to the first
        // column, so later calls skip this search.
        s.mLanguageIndex = IndexOf(s.mLanguages, s.mLanguage);
        if (s.mLanguageIndex == -1) {
            s.mLanguageIndex = 0;
            s.mLanguage = s.mLanguages.front();
        }
    }
    const auto index = static_cast<std::size_t>(s.mLanguageIndex);
    auto found = [](std::string text) {
        ConvertPlayerName(text);
        return std::optional<std::string>(std::move(text));
    };
    // Empty tables are skipped: a lookup in one still hashes and divides.
    const auto find = [](auto& table, const auto& k) { return table.empty() ? table.end() : table.find(k); };
    if (const std::string_view suffix = Suffix(); !suffix.empty()) {
        // Stands for the key followed by the suffix, so no joined string has to be built for the
        // lookups.
        const detail::SplitKey probe{key, suffix};
        if (auto it = find(s.mReplacement, probe); it != s.mReplacement.end()) {
            return found(it->second);
        }
        // A row too short for the current column does not count as a hit, and the search moves on.
        if (auto it = find(s.mDictionary, probe); it != s.mDictionary.end() && index < it->second.size()) {
            return found(std::string(it->second[index]));
        }
        if (auto it = find(s.mOldDictionary, probe); it != s.mOldDictionary.end()) {
            return found(it->second);
        }
    }
    if (auto it = find(s.mReplacement, key); it != s.mReplacement.end()) {
        return found(it->second);
    }
    if (auto it = find(s.mDictionary, key); it != s.mDictionary.end()) {
        const TextRow& row = it->second;
        // A missing or empty translation shows the row's first column: a row of "A" and an empty
        // text at index 1 gives "A".
        if (index < row.size() && !row[index].empty()) {
            return found(std::string(row[index]));
        }
        return found(std::string(row.front()));
    }
    if (auto it = find(s.mOldDictionary, key); it != s.mOldDictionary.end()) {
        return found(it->second);
    }
    return std::string(key);
}

std::string LocalizationSimple::Format(std::string_view key, std::span<const std::string> parameters) {
    VOR_HOOK_AS(std::string(*)(std::string_view, std::span<const std::string>), &LocalizationSimple::Format, key,
                parameters);
    // When no table could be loaded the pattern is empty, unlike a missing entry, where the key
    // itself is the pattern.
    const std::string pattern = Get(key).value_or(std::string());
    return Network::FormatPositional(pattern, parameters);
}

std::string LocalizationSimple::Format(std::string_view key, std::initializer_list<std::string> parameters) {
    VOR_HOOK_AS(std::string(*)(std::string_view, std::initializer_list<std::string>), &LocalizationSimple::Format, key,
                parameters);
    // The list's array lives until this call returns, so the span stays valid throughout.
    return Format(key, std::span<const std::string>(parameters.begin(), parameters.size()));
}

// Tries the plain key and its " Mobile" form whatever the control scheme is; replacements do not
// count as entries.
bool LocalizationSimple::Exists(std::string_view key) {
    VOR_HOOK(&LocalizationSimple::Exists, key);
    State& s = S();
    if (!s.localizationHasBeenSet) {
        LoadDictionary(DefaultLanguage);
    }
    const detail::SplitKey mobile{key, " Mobile"};
    return s.mDictionary.contains(mobile) || s.mOldDictionary.contains(mobile) || s.mDictionary.contains(key) ||
           s.mOldDictionary.contains(key);
}

} // namespace vor
