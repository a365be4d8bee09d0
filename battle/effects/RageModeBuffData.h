#pragma once
// The rage-mode schedule of a battle; its content joins with the rage-mode buffs.

namespace vor {

class RageModeBuffData {};

} // namespace vor
