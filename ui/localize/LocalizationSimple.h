#pragma once
// LocalizationSimple: the string table of the screens shown before the Lua game starts (the
// update panel, the start-up steps). Keys are the Simplified-Chinese texts themselves, so a
// key without an entry shows as itself. One language file ("Languages/<name>") is loaded on
// first use and never changes for the rest of the run; a column of it can be selected.
// Static; main thread.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/localize/TextRow.h"
#include "ui/localize/TextTable.h"

namespace vor {

class LocalizationSimple {
public:
    using Dictionary = std::unordered_map<std::string, std::string, detail::TableHash, detail::TableEqual>;
    using Table = TextTable;
    using LoadFunction = std::function<std::optional<std::string>(std::string_view name)>;
    using OnLocalizeNotification = std::function<void()>;

    static constexpr std::string_view DefaultLanguage = "ZH_Hans";
    static std::string_view LanguageString(std::string_view lang);

    static inline LoadFunction loadFunction;
    static inline OnLocalizeNotification onLocalize;
    static bool isActive() { return true; }

    // The text of `key` in the current language; the key itself without an entry, the empty
    // text for the empty key, nothing when no table could be loaded.
    static std::optional<std::string> Get(std::string_view key);
    static std::optional<std::string> Localize(std::string_view key) { return Get(key); }
    // Get(key) with "{0}", "{1}", ... replaced by the parameters.
    static std::string Format(std::string_view key, std::span<const std::string> parameters);
    static std::string Format(std::string_view key, std::initializer_list<std::string> parameters);
    static bool Exists(std::string_view key);

    static const std::string& language();
    static void Setlanguage(std::string_view value);
    static const std::vector<std::string>& knownLanguages();
    static const Table& dictionary();
    static void Setdictionary(std::optional<Table> value);
    static const Dictionary& singleDictionary();
    static void SetsingleDictionary(std::optional<Dictionary> value);

    // Key-value layout: installs the bytes as the single-language table of `languageName`.
    static void Load(std::string_view assetName, std::string_view bytes);
    static void Set(std::string_view languageName, std::string_view bytes);
    static void Set(std::string_view languageName, Dictionary dictionary);
    // Adds or replaces one entry of the single-language table.
    static void SetEntry(std::string_view key, std::string_view value);
    static void ReplaceKey(std::string_view key, std::string_view val);
    static void ClearReplacements();
    // Table layout (CSV); false when the bytes are not a table.
    static bool LoadCSV(std::string_view bytes, bool merge = false);
    static bool LoadDictionary(std::string_view value);
    static bool SelectLanguage(std::string_view language);

    // Bounds of a language file (settings): beyond either, nothing is loaded.
    static constexpr std::size_t kDefaultMaxTableBytes = 8u * 1024u * 1024u;
    static constexpr std::size_t kDefaultMaxTableRows = 100000;
    static std::size_t maxTableBytes();
    static void SetmaxTableBytes(std::size_t value);
    static std::size_t maxTableRows();
    static void SetmaxTableRows(std::size_t value);

    // Everything back to the state before the first load (tests).
    static void Reset();

private:
    static bool LoadAndSelect(std::string_view value);
    static void ConvertPlayerName(std::string& text);
    static void Notify();
};

} // namespace vor
