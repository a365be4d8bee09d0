#pragma once
// One support fleet: the player that brings it and when it arrives.

#include <cstdint>
#include <memory>

namespace vor {

class Player;

class SupportData : public std::enable_shared_from_this<SupportData> {
public:
    std::int32_t playingTime = 0;
    std::int32_t overNumber = 0;
    std::shared_ptr<Player> player;
    std::int32_t count = 0;
};

} // namespace vor
