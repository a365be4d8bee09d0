#pragma once
// JSON that comes from outside the process, parsed with its nesting and its number of values
// bounded as the parser meets them, before they cost memory or time. (The library's own
// per-value filter rescans a parent each time a child closes, which is quadratic in a wide
// array, so the bounds sit in the handler that builds the tree instead.)

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vor::engine {

struct BoundedJson {
    nlohmann::json value; // discarded unless the whole text parsed within the bounds
    std::string error;    // why not; empty when it did
    bool ok() const { return error.empty(); }
};

// Objects and arrays may nest `maxDepth` deep (the outermost is depth 1); every value, object
// and array counts towards `maxValues`.
BoundedJson ParseBoundedJson(std::string_view text, int maxDepth,
                             std::size_t maxValues = std::numeric_limits<std::size_t>::max());

} // namespace vor::engine
