#pragma once
// The battle's rage mode. Holds what the scene root calls so far; the rage buffs join with
// the rage mode.

namespace vor {

class RageModeManager {
public:
    // Advances the rage mode by one battle second.
    static void Update1s();
    // Back to the start of a battle.
    static void Reset();
};

} // namespace vor
