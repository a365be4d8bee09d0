#pragma once
// Builds MS-NRBF streams byte by byte from the published record layouts, independently of
// our writer, so a reader test cannot share the writer's misreading.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vor::test {

struct Stream {
    std::vector<uint8_t> b;
    Stream& u8(uint8_t v) {
        b.push_back(v);
        return *this;
    }
    Stream& i32(int32_t v) {
        for (int i = 0; i < 4; ++i) {
            b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        }
        return *this;
    }
    Stream& f32(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return i32(static_cast<int32_t>(bits));
    }
    Stream& str(const std::string& s) {
        // lengths below 128 take one byte; the tests that need more write the prefix by hand
        b.push_back(static_cast<uint8_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Stream& header(int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    Stream& library(int32_t id, const std::string& name) { return u8(12).i32(id).str(name); }
    Stream& end() { return u8(11); }
};

} // namespace vor::test
