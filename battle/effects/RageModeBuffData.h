#pragma once
// The rage-mode schedule of a battle; its content joins with the rage-mode buffs.

#include <memory>

namespace vor {

class RageModeBuffData : public std::enable_shared_from_this<RageModeBuffData> {};

} // namespace vor
