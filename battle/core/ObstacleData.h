#pragma once
// One obstacle of the battlefield; its content joins with the obstacle manager.

#include <memory>

namespace vor {

class ObstacleData : public std::enable_shared_from_this<ObstacleData> {};

} // namespace vor
