#pragma once
// Helpers of the record tests: hex text, the protoc reference's random records, and a count
// of heap allocations.

#include <google/protobuf/message.h>

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/Hex.h"

namespace vor::test {

// The bytes of a string.
inline std::span<const uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Fills a protoc message with random members (valid enum values, finite floats, ASCII text),
// nesting at most `maxDepth` records deep; required members are always set.
void RandomFill(google::protobuf::Message& m, std::mt19937& rng, int maxDepth = 4);

// Heap allocations made on this thread while counting, and the bytes they asked for.
class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount();
    long Count() const;
    std::size_t Bytes() const;

private:
    long m_start;
    std::size_t m_startBytes;
};

} // namespace vor::test
