#pragma once
// The emojis a player can show in a battle.

#include <cstdint>

namespace vor {

enum class EmojiID : std::int32_t { Sad = 8001, Angry = 8002, Praise = 8003, Happy = 8004 };

} // namespace vor
