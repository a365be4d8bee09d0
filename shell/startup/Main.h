#pragma once
// LuaFramework.Main: a scene component that starts the façade's managers when it starts.

#include "platform/engine/core/Component.h"

namespace vor::LuaFramework {

class Main : public engine::MonoBehaviour {
protected:
    void Start() override;
};

} // namespace vor::LuaFramework
