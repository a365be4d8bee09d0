/*
 * Keeps one process-wide set of language tables and answers key lookups from the current one.
 * LoadDictionary selects a table, asking the loader only for a language not yet held, and Get
 * falls back to the key.
 */
#include "platform/ui/Localization.h"

#include "platform/log/Log.h"

namespace vor::ui {
namespace {

struct State {
    Localization::Loader loader;
    std::map<std::string, Localization::Table, std::less<>> tables;
    std::string language;
    // Points into `tables`; map nodes keep their address when other languages are added.
    const Localization::Table* current = nullptr;
    int lookups = 0;
};

State& S() {
    static State s;
    return s;
}

} // namespace

void Localization::SetLoader(Loader loader) {
    S().loader = std::move(loader);
}

void Localization::AddTable(std::string_view language, Table table) {
    State& s = S();
    auto& slot = s.tables[std::string(language)];
    slot = std::move(table);
    if (s.language == language) {
        s.current = &slot;
    }
}

bool Localization::LoadDictionary(std::string_view language) {
    State& s = S();
    auto it = s.tables.find(language);
    // A loaded table is kept, so the loader runs once per language; a failed load is not
    // remembered and is tried again next time.
    if (it == s.tables.end() && s.loader) {
        if (auto table = s.loader(language)) {
            it = s.tables.emplace(std::string(language), std::move(*table)).first;
        }
    }
    if (it == s.tables.end()) {
        log::ErrorAt("Localization.LoadDictionary", "no table for language \"" + std::string(language) + "\"");
        return false;
    }
    s.language = it->first;
    s.current = &it->second;
    return true;
}

const std::string& Localization::language() {
    return S().language;
}

std::string Localization::Get(std::string_view key) {
    State& s = S();
    // Misses count too, while Exists leaves the counter alone.
    ++s.lookups;
    if (s.current != nullptr) {
        if (auto it = s.current->find(key); it != s.current->end()) {
            return it->second;
        }
    }
    return std::string(key);
}

bool Localization::Exists(std::string_view key) {
    const State& s = S();
    return s.current != nullptr && s.current->find(key) != s.current->end();
}

int Localization::lookupCount() {
    return S().lookups;
}

void Localization::Reset() {
    // Drops the loader along with the tables, so SetLoader must run again before languages can
    // load on demand.
    S() = State{};
}

} // namespace vor::ui
