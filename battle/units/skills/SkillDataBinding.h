#pragma once
// The scripts' view of the weapon record: every public field and operation.

namespace vor {
namespace lua {
class State;
}

void BindSkillData(lua::State& lua);

} // namespace vor
