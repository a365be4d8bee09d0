#pragma once
// A live list of ship units as the scene root keeps it.

#include <vector>

#include "platform/engine/core/Object.h"

namespace vor {

class Core;
using CoreList = std::vector<engine::Ref<Core>>;

} // namespace vor
