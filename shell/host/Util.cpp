/*
 * Passes calls by name to the registered Lua host, keeps the data folders and decides which file
 * paths scripts may use. Calls by name look at isLuaInit first, so a closed gate never reaches the
 * host. GateCaller offers the same static calls through the network layer's interface, and
 * InstallSeams hands that object and the current folders to the lower layers. The folders sit in
 * one record, filled on first use, which the setters override and InitPaths reloads.
 */
#include "shell/host/Util.h"

#include <cstring>
#include <filesystem>

#include "net/NetworkHost.h"
#include "platform/engine/core/Application.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/lua/State.h"
#include "resources/common/ResourceSettings.h"
#include "shell/host/AppConst.h"
#include "shell/host/LuaManager.h"
#include "ui/notice/MessageManager.h"

namespace vor {

namespace {

namespace fs = std::filesystem;

struct Paths {
    bool ready = false;
    std::string persistentDataPath;
    std::string writePath;
    std::string abPath;
};

// Fills the record on first use and again after InitPaths clears `ready`. Callers get a reference
// to the one static record, so strings returned by reference from it change when a setter or a
// reload runs; copy them to keep the old value.
Paths& P() {
    static Paths paths;
    if (!paths.ready) {
        paths.ready = true;
        paths.persistentDataPath = engine::Application::persistentDataPath();
        paths.writePath = paths.persistentDataPath + "/http_res/data/";
        paths.abPath = paths.persistentDataPath + "/http_res/AssetBundles";
    }
    return paths;
}

LuaFramework::LuaManager* Host() {
    return LuaFramework::LuaManager::Registered();
}

// "module.func" in a buffer of the caller's frame: the gate allocates nothing per call. The
// state interns name segments by the address of their text, so the function's segment starts
// a new eight-byte word: the two segments of one name never share a slot of that cache.
class CallName {
public:
    // `lead` shifts the text so that the function's segment starts on a multiple of eight. With a
    // module of 6 characters, (8 - 7 % 8) % 8 = 1: the module takes bytes 1 to 6, the dot byte 7,
    // and the function starts at byte 8. With 7 characters the outer % 8 turns 8 into 0.
    CallName(std::string_view module, std::string_view func) {
        const std::size_t lead = (8 - (module.size() + 1) % 8) % 8;
        m_size = module.size() + 1 + func.size();
        if (m_size > Util::kMaxCallName) {
            // Zero can mark a name that is too long, because a joined name has at least the dot.
            m_size = 0;
            return;
        }
        m_start = m_text + lead;
        std::memcpy(m_start, module.data(), module.size());
        m_start[module.size()] = '.';
        std::memcpy(m_start + module.size() + 1, func.data(), func.size());
    }
    bool ok() const { return m_size != 0; }
    std::string_view view() const { return {m_start, m_size}; }

private:
    // `lead` is at most 7, so eight spare bytes hold the longest name plus its shift. No
    // terminator is written; view() carries the length.
    alignas(8) char m_text[Util::kMaxCallName + 8];
    // Points into this object's own buffer, so a copied CallName would still view the text of the
    // first one.
    char* m_start = m_text;
    std::size_t m_size;
};

// Holds no state of its own: the gate and the host are looked up at each call, so one instance
// stays usable while Lua is stopped and started again.
class GateCaller final : public Network::ILuaCaller {
public:
    void CallMethod(std::string_view module, std::string_view function, std::span<const lua::Value> args) override {
        (void)Util::CallMethod(module, function, args);
    }
    std::vector<lua::Value> CallObjectMethod(std::string_view module, std::string_view function,
                                             std::span<const lua::Value> args) override {
        lua::Results results = Util::CallObjectMethod(module, function, args);
        // A raised error and a function without results look the same here, both an empty vector;
        // TryCallObjectMethod keeps them apart.
        return results.ok ? std::move(results.values) : std::vector<lua::Value>{};
    }
    bool TryCallMethod(std::string_view module, std::string_view function, std::span<const lua::Value> args) override {
        return Util::CallMethod(module, function, args).ok;
    }
    lua::Results TryCallObjectMethod(std::string_view module, std::string_view function,
                                     std::span<const lua::Value> args) override {
        return Util::CallObjectMethod(module, function, args);
    }
    lua::Value WrapObject(engine::GameObject* go) override {
        if (!Util::isLuaInit || go == nullptr) {
            return {};
        }
        LuaFramework::LuaManager* host = Host();
        return host != nullptr && host->lua() != nullptr ? host->lua()->Wrap(go) : lua::Value();
    }
    lua::Value WrapWith(const std::function<lua::Value(lua::State&)>& make) override {
        if (!Util::isLuaInit || !make) {
            return {};
        }
        LuaFramework::LuaManager* host = Host();
        return host != nullptr && host->lua() != nullptr ? make(*host->lua()) : lua::Value();
    }
    // The table is read where it lies: no results vector, no reference to the table.
    void ReadObjectTable(std::string_view module, std::string_view function, std::span<const lua::Value> args,
                         lua::StackReader read) override {
        VOR_HOOK(&GateCaller::ReadObjectTable, this, module, function, args, read);
        if (!Util::isLuaInit) {
            return;
        }
        LuaFramework::LuaManager* host = Host();
        if (host == nullptr || host->lua() == nullptr) {
            return;
        }
        // The bound the joined name of the other calls has, so every call of the gate agrees.
        VOR_FAIL_COND(module.size() + 1 + function.size() > Util::kMaxCallName, "the function name is too long");
        // The reader runs only for a table; a result of another type is dropped without a call. It
        // works on the live Lua stack, so it must take out what it needs before it returns.
        host->lua()->TryCallAndRead(module, function, args, [read](lua_State* L, int index) {
            if (lua_type(L, index) == LUA_TTABLE) {
                read(L, index);
            }
        });
    }
};

// A plain prefix test is not enough: with root "/data/app", the path "/data/app2/x" shares the
// prefix but has '2' where '/' must follow, so it is refused. The root itself is refused too, as
// the path must be longer. An empty root matches nothing.
bool Within(const std::string& path, const std::string& root) {
    if (root.empty() || path.compare(0, root.size(), root) != 0) {
        return false;
    }
    return path.size() > root.size() && (root.back() == '/' || path[root.size()] == '/');
}

// Roots get the same resolving of links as the paths compared with them, otherwise a linked folder
// would not match its own content. A failure gives the empty text, which Within refuses.
std::string CanonicalRoot(const std::string& folder) {
    if (folder.empty()) {
        return {};
    }
    std::error_code ec;
    fs::path real = fs::weakly_canonical(fs::path(folder), ec);
    return ec ? std::string() : real.string();
}

} // namespace

// --- the gate ---

namespace {
lua::Results NoAnswer() {
    lua::Results results;
    results.ok = true;
    return results;
}

// The host a call by name goes to, or null when the call has no answer (no Lua yet).
LuaFramework::LuaManager* CallHost() { return Util::isLuaInit ? Host() : nullptr; }
} // namespace

lua::Results Util::CallMethod(std::string_view module, std::string_view func, std::span<const lua::Value> args) {
    VOR_HOOK(&Util::CallMethod, module, func, args);
    LuaFramework::LuaManager* host = CallHost();
    // Tested before the name is joined, so with no host even a name that is too long ends as a
    // quiet, empty answer.
    if (host == nullptr) {
        return NoAnswer();
    }
    const CallName name(module, func);
    VOR_FAIL_COND_V(!name.ok(), lua::Results{}, "the function name is too long");
    bool raised = false;
    host->CallVoidFunction(name.view(), args, &raised);
    lua::Results results;
    results.ok = !raised;
    return results;
}

lua::Results Util::CallObjectMethod(std::string_view module, std::string_view func, std::span<const lua::Value> args) {
    VOR_HOOK(&Util::CallObjectMethod, module, func, args);
    LuaFramework::LuaManager* host = CallHost();
    if (host == nullptr) {
        return NoAnswer();
    }
    const CallName name(module, func);
    VOR_FAIL_COND_V(!name.ok(), lua::Results{}, "the function name is too long");
    bool raised = false;
    lua::Results results = host->CallFunction(name.view(), args, &raised);
    results.ok = !raised; // a missing function is no answer, not an error
    return results;
}

lua::Table Util::ToLuaTable(std::span<const lua::Value> list) {
    VOR_HOOK(&Util::ToLuaTable, list);
    if (!isLuaInit) {
        return {};
    }
    LuaFramework::LuaManager* host = Host();
    if (host == nullptr || host->lua() == nullptr) {
        return {};
    }
    return host->lua()->ToTable(list);
}

Network::ILuaCaller& Util::Gate() {
    VOR_HOOK(&Util::Gate);
    // Built on the first call and kept until the program ends, so the pointer given out by
    // InstallSeams stays valid.
    static GateCaller gate;
    return gate;
}

// --- fields and paths ---

const std::string& Util::persistentDataPath() {
    VOR_HOOK(&Util::persistentDataPath);
    return P().persistentDataPath;
}

const std::string& Util::WritePath() {
    VOR_HOOK(&Util::WritePath);
    return P().writePath;
}

void Util::SetWritePath(std::string value) {
    VOR_HOOK(&Util::SetWritePath, value);
    // P() fills the record before the assignment, so a later first read cannot overwrite the new
    // value. The resource layer holds its own setting and has to be told as well.
    P().writePath = std::move(value);
    ResourceSettings::SetWritePath(P().writePath);
}

const std::string& Util::ABPath() {
    VOR_HOOK(&Util::ABPath);
    return P().abPath;
}

void Util::SetABPath(std::string value) {
    VOR_HOOK(&Util::SetABPath, value);
    P().abPath = std::move(value);
    ResourceSettings::SetABPath(P().abPath);
}

std::string Util::BasePath() {
    VOR_HOOK_AS(std::string(*)(), &Util::BasePath);
    // Built from the persistent folder, so SetWritePath does not move it.
    return P().persistentDataPath + "/";
}

std::string Util::LuaDataPath() {
    VOR_HOOK(&Util::LuaDataPath);
    // Nothing is put between the parts, so the write path must end in '/': "/x/" gives
    // "/x/lua/LuaDataSource", but "/x" gives "/xlua/LuaDataSource".
    return WritePath() + "lua/LuaDataSource";
}

void Util::InitPaths() {
    VOR_HOOK(&Util::InitPaths);
    // Drops folders set through SetWritePath and SetABPath. The resource layer is not told here;
    // InstallSeams passes the reloaded folders on.
    P().ready = false;
    P();
}

std::string Util::GetPath(std::string_view name) {
    VOR_HOOK(&Util::GetPath, name);
    if (AppConst::UpdateMode()) {
        // Joining through fs::path adds the separator when the write path lacks one.
        return (fs::path(WritePath()) / fs::path(name)).string();
    }
    return engine::Application::streamingAssetsPath() + "/" + std::string(name);
}

std::string Util::GetPathResources(std::string_view name) {
    VOR_HOOK(&Util::GetPathResources, name);
    return engine::Application::dataPath() + "/Resources/" + std::string(name);
}

std::string Util::AppContentPath() {
    VOR_HOOK(&Util::AppContentPath);
    const std::string& data = engine::Application::dataPath();
    switch (engine::Application::platform()) {
    case engine::RuntimePlatform::IPhonePlayer:
        return data + "/Raw/";
    case engine::RuntimePlatform::Android:
        return "jar:file://" + data + "!/assets/";
    default:
        return data + "/StreamingAssets/";
    }
}

// Callers should open the returned text, not the path they passed in, because the check was made
// on the resolved form. The root for writing is the persistent folder, so a write path set
// elsewhere does not widen it.
std::optional<std::string> Util::ConfinedPath(std::string_view path, bool forWriting, const char* operation) {
    VOR_HOOK(&Util::ConfinedPath, path, forWriting, operation);
    if (path.empty()) {
        log::ErrorAt(operation, "no path given");
        return std::nullopt;
    }
    std::error_code ec;
    // Resolves links and ".." before the comparison, so "<root>/a/../../b" is judged by where it
    // ends, outside the root. The weak form also accepts a target that does not exist yet, as a
    // new file needs.
    const fs::path real = fs::weakly_canonical(fs::absolute(fs::path(path), ec), ec);
    if (ec) {
        log::ErrorAt(operation, std::string(path) + " : " + ec.message());
        return std::nullopt;
    }
    const std::string text = real.string();
    if (Within(text, CanonicalRoot(persistentDataPath()))) {
        return text;
    }
    // The packaged content is reached only for reads; a write there falls through to the refusal
    // below.
    if (!forWriting && (Within(text, CanonicalRoot(engine::Application::dataPath())) ||
                        Within(text, CanonicalRoot(engine::Application::streamingAssetsPath())))) {
        return text;
    }
    log::ErrorAt(operation, std::string(path) + " lies outside the game's data folders; refused");
    return std::nullopt;
}

// --- script log, waiting block and memory ---

void Util::LogErrorForce(std::string_view text) {
    VOR_HOOK(&Util::LogErrorForce, text);
    log::Error(text);
}

void Util::onDisplayWaiting() {
    VOR_HOOK(&Util::onDisplayWaiting);
    // Without a message manager the request is dropped, so scripts may ask before the notice layer
    // exists.
    if (MessageManager* notices = MessageManager::Instance()) {
        notices->ShowNetworkBlock(1.5f);
    }
}

void Util::onCloseWaiting() {
    VOR_HOOK(&Util::onCloseWaiting);
    if (MessageManager* notices = MessageManager::Instance()) {
        notices->CloseNetworkBlock();
    }
}

void Util::ClearMemory() {
    VOR_HOOK(&Util::ClearMemory);
    // The managed-heap collection of the original has no counterpart here.
    ClearLuaMemory();
}

void Util::ClearLuaMemory() {
    VOR_HOOK(&Util::ClearLuaMemory);
    // Depends on a registered host only, not on isLuaInit, so memory can be collected while the
    // gate is closed.
    if (LuaFramework::LuaManager* host = Host()) {
        host->LuaGC();
    }
}

// --- seams ---

void Util::InstallSeams() {
    VOR_HOOK(&Util::InstallSeams);
    // Pushes the folders as they stand now; later changes reach the resource layer through the two
    // setters.
    ResourceSettings::SetWritePath(WritePath());
    ResourceSettings::SetABPath(ABPath());
    Network::HostServices& services = Network::NetworkHost::Host();
    // Captures nothing and writes the static flag, so it has no lifetime to watch.
    services.SetHasNewVersion = [](bool value) { hasNewVersion = value; };
    Network::NetworkHost::SetLuaCaller(&Gate());
}

void Util::Reset() {
    VOR_HOOK(&Util::Reset);
    // The installed Lua caller stays in place; it reads this flag at each call, so closing the
    // gate is enough to silence it.
    isLuaInit = false;
    hasNewVersion = false;
    InitPaths();
}

} // namespace vor
