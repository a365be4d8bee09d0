#pragma once
// The guide's operations as the tutorial scripts call them: class "BattleGuideManager" with
// its single instance at "Instance". Every argument is checked: a wrong type, a missing
// argument or a non-finite number is one error line "BattleGuideManager.<op> : ..." and the
// operation's neutral result.

namespace vor::lua {
class State;
}

namespace vor {

void BindBattleGuideLua(lua::State& lua);

} // namespace vor
