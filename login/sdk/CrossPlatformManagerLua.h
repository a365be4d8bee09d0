#pragma once
// The façade's script members, bound under "CrossPlatformManager".

namespace vor::lua {
class State;
}

namespace vor {

void BindCrossPlatformManager(lua::State& lua);

} // namespace vor
