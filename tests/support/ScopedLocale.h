#pragma once
// Runs a test under another process locale (LC_ALL) and puts the old one back. A locale the
// machine has not installed is compiled once into the test folder with localedef.

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace vor::test {

class ScopedLocale {
public:
    // name as "de_DE.UTF-8"; ok() is false when the locale cannot be had.
    explicit ScopedLocale(const std::string& name) : m_saved(std::setlocale(LC_ALL, nullptr)) {
        if (std::setlocale(LC_ALL, name.c_str()) == nullptr && Compile(name)) {
            std::setlocale(LC_ALL, name.c_str());
        }
        m_ok = std::string(std::setlocale(LC_ALL, nullptr)) == name;
    }
    ~ScopedLocale() { std::setlocale(LC_ALL, m_saved.c_str()); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;
    bool ok() const { return m_ok; }

private:
    static bool Compile(const std::string& name) {
        const char* tmp = std::getenv("TMPDIR");
        if (tmp == nullptr ||
            name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_.-0123456789") !=
                std::string::npos) {
            return false;
        }
        const std::filesystem::path root = std::filesystem::path(tmp) / "locales";
        const std::string source = name.substr(0, name.find('.'));
        if (!std::filesystem::exists(root / name)) {
            // Built aside and renamed into place: test binaries run side by side.
            std::filesystem::create_directories(root);
            const std::filesystem::path aside = root / (name + "." + std::to_string(::getpid()));
            const std::string cmd = "localedef -i " + source + " -f UTF-8 '" + aside.string() + "' >/dev/null 2>&1";
            const bool built = std::system(cmd.c_str()) == 0 || std::filesystem::exists(aside / "LC_NUMERIC");
            std::error_code ec;
            if (built) {
                std::filesystem::rename(aside, root / name, ec);
            }
            std::filesystem::remove_all(aside, ec);
            if (!std::filesystem::exists(root / name)) {
                return false;
            }
        }
        setenv("LOCPATH", root.c_str(), 1);
        return true;
    }

    std::string m_saved;
    bool m_ok = false;
};

} // namespace vor::test
