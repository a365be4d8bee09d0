#pragma once
// LuaFramework.LuaLoader: the state's single script-file reader. Outside bundle mode it reads
// a file only when it lies inside one of the state's search directories, and deciphers it
// when data files are enciphered at rest (AppConst.Encry).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vor::lua {
class State;
}

namespace vor::LuaFramework {

class LuaLoader {
public:
    // Becomes the file reader of `state`, bundle mode off.
    explicit LuaLoader(lua::State& state);

    // Bundle mode only (off in this client): does nothing otherwise.
    void AddBundle(std::string_view bundleName);
    // The bytes of a found script file (deciphered when asked), or nothing.
    std::optional<std::string> ReadFile(const std::string& fileName) const;
    // The directories a script may be read from (the state's search directories).
    void AddSearchDirectory(std::string directory);

private:
    bool Inside(const std::string& path) const;

    std::vector<std::string> m_roots; // canonical, each ending in '/'
};

} // namespace vor::LuaFramework
