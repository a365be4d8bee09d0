#pragma once
// Text to vector conversion of stored formation positions.

#include <string_view>

#include "platform/engine/math/Vector.h"

namespace vor::Common {

class ConvertExtensions {
public:
    // "x,y,z" (further parts ignored) as a vector; fewer than three parts or a part that
    // is not a number logs an error and gives the zero vector. Independent of the locale.
    static engine::Vector3 ToVector3(std::string_view text);
};

} // namespace vor::Common
