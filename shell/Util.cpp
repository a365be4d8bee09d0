/*
 * Gives start-up code static helpers for text decoding, the writable folder and the Lua host. The
 * Lua helpers look the manager up through AppFacade on each call and do nothing when it is not
 * registered.
 */
#include "shell/Util.h"

#include "core/framework/Facade.h"
#include "platform/engine/Application.h"
#include "platform/hook/Hook.h"
#include "resources/common/ResourceSettings.h"
#include "shell/AppFacade.h"
#include "shell/LuaManager.h"
#include "shell/ManagerName.h"

namespace vor {

std::string Util::WritePath() {
    VOR_HOOK(&Util::WritePath);
    return ResourceSettings::WritePath();
}

std::string Util::ToStringRemoveBom(std::span<const uint8_t> bytes) {
    VOR_HOOK(&Util::ToStringRemoveBom, bytes);
    // Exactly three bytes EF BB BF stay as text, while EF BB BF 41 becomes "A". Only the view
    // moves here; the bytes are copied once, at the return.
    if (bytes.size() > 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        bytes = bytes.subspan(3);
    }
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void Util::CallMethod(std::string_view module, std::string_view function, std::initializer_list<lua::Value> args) {
    VOR_HOOK(&Util::CallMethod, module, function, args);
    // A call made before the flag is set is dropped, not queued for later.
    if (!isLuaInit) {
        return;
    }
    auto* lua = AppFacade::Instance().GetManager<LuaFramework::LuaManager>(std::string(LuaFramework::ManagerName::Lua));
    if (lua == nullptr) {
        return;
    }
    lua->CallMethod(module, function, std::span<const lua::Value>(args.begin(), args.size()));
}

void Util::ClearMemory() {
    VOR_HOOK(&Util::ClearMemory);
    // Unlike CallMethod this does not look at isLuaInit; a registered manager is enough.
    if (auto* lua =
            AppFacade::Instance().GetManager<LuaFramework::LuaManager>(std::string(LuaFramework::ManagerName::Lua))) {
        lua->LuaGC();
    }
}

void Util::ClearLuaMemory() {
    VOR_HOOK(&Util::ClearLuaMemory);
    ClearMemory();
}

} // namespace vor
