#pragma once
// PlayerPrefs: the key-value preference store (int, float, string). Sets are visible at
// once; Save writes every change since the last Save in one transaction to a SQLite file
// ("PlayerPrefs.sqlite") in Application::persistentDataPath, so a store is never left
// half-written, even when the process dies during a save. Application::Quit saves too.
// A getter returns its default when the key is missing or holds another type.

#include <string>
#include <string_view>

namespace vor::engine {

class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the pending changes; false (with an error line) when the store cannot be written.
    static bool Save();

    // Saves and closes the store; the next call reopens it (tests use this as a restart).
    static void Close();
    // Closes without saving, dropping the pending changes (as a killed process would).
    static void Discard();
};

} // namespace vor::engine
