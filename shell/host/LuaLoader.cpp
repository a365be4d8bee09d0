/*
 * Serves script files to the Lua state, but only from registered folders. AddSearchDirectory
 * stores each folder in canonical form, and ReadFile resolves a requested file the same way before
 * Inside compares the two as text. Until a folder has been added, every read is refused.
 */
#include "shell/host/LuaLoader.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/crypto/EncryptTool.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/lua/State.h"
#include "shell/host/AppConst.h"

namespace vor::LuaFramework {

namespace fs = std::filesystem;

LuaLoader::LuaLoader(lua::State& state) {
    // The lambda captures `this`, so the loader must stay at its address for as long as the state
    // may read files.
    state.SetFileReader([this](const std::string& path) { return ReadFile(path); });
}

void LuaLoader::AddBundle(std::string_view bundleName) {
    VOR_HOOK(&LuaLoader::AddBundle, this, bundleName);
    (void)bundleName; // scripts are plain files here: bundle mode stays off
}

void LuaLoader::AddSearchDirectory(std::string directory) {
    VOR_HOOK(&LuaLoader::AddSearchDirectory, this, directory);
    std::error_code ec;
    // weakly_canonical accepts a path whose last parts do not exist yet, so a folder can be
    // registered before it is created.
    std::string root = fs::weakly_canonical(fs::path(directory), ec).string();
    if (ec || root.empty()) {
        log::ErrorAt("LuaLoader.AddSearchDirectory", directory + " : " + ec.message());
        return;
    }
    // The closing slash makes the prefix test stop at a folder boundary: without it, root "/w/lua"
    // would also match "/w/luaold/a.lua".
    if (root.back() != '/') {
        root += '/';
    }
    m_roots.push_back(std::move(root));
}

bool LuaLoader::Inside(const std::string& path) const {
    VOR_HOOK(&LuaLoader::Inside, this, path);
    for (const auto& root : m_roots) {
        if (path.compare(0, root.size(), root) == 0) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> LuaLoader::ReadFile(const std::string& fileName) const {
    VOR_HOOK(&LuaLoader::ReadFile, this, fileName);
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(fileName), ec)) {
        return std::nullopt; // the next search directory, or the module is missing
    }
    // Links and ".." are resolved before the test. With root "/w/lua/", the request
    // "/w/lua/../a.lua" becomes "/w/a.lua" and is refused, though its raw text begins with the
    // root.
    const std::string real = fs::canonical(fs::path(fileName), ec).string();
    if (ec || !Inside(real)) {
        VOR_ERROR(fileName + " lies outside the script folders");
        return std::nullopt;
    }
    std::ifstream in(real, std::ios::binary);
    if (!in) {
        VOR_ERROR(fileName + " cannot be read");
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!AppConst::Encry()) {
        return bytes;
    }
    // Decrypt receives the name as requested, not the canonical path in `real`.
    std::vector<uint8_t> plain =
        DataEncrypt::EncryptTool::Decrypt(std::vector<uint8_t>(bytes.begin(), bytes.end()), fileName);
    return std::string(plain.begin(), plain.end());
}

} // namespace vor::LuaFramework
