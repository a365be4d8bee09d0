#pragma once
// Localization: the widget toolkit's language tables. A table maps keys to texts; the
// current language's table answers lookups. Tables come from a loader (the resources layer
// sets it) or are added directly (tests).

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vor::ui {

class Localization {
public:
    using Table = std::map<std::string, std::string, std::less<>>;
    // Gives the table of a language, or nothing when there is none.
    using Loader = std::function<std::optional<Table>(std::string_view language)>;

    static void SetLoader(Loader loader);
    static void AddTable(std::string_view language, Table table);
    // Makes the language's table current (loading it when needed). False, with an error
    // line, when the language has no table; the current table then stays.
    static bool LoadDictionary(std::string_view language);
    static const std::string& language();
    // The text of the key in the current table, or the key itself.
    static std::string Get(std::string_view key);
    static bool Exists(std::string_view key);
    // Recorded: how many lookups were made.
    static int lookupCount();
    static void Reset();
};

} // namespace vor::ui
