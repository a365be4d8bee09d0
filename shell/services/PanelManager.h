#pragma once
// LuaFramework.PanelManager: the template's small panel factory. Panels are parented to the
// scene object tagged "GuiCamera", found on first use.

#include <string_view>

#include "core/time/Routine.h"
#include "platform/engine/core/Object.h"
#include "platform/lua/Value.h"
#include "shell/host/Manager.h"

namespace vor::engine {
class AssetBundle;
class Transform;
} // namespace vor::engine

namespace vor::LuaFramework {

class PanelManager : public Manager {
public:
    // Loads "<name>Panel" from the bundle, puts it under Parent and gives it a LuaBehaviour,
    // then calls `func` with the new object. Started by nothing in the system.
    Routine StartCreatePanel(std::string name, engine::AssetBundle* bundle, lua::Function func);

private:
    engine::Transform* Parent();

    engine::Ref<engine::Transform> parent;
};

} // namespace vor::LuaFramework
