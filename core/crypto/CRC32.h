#pragma once
// CRC-32/MPEG-2 of socket payloads: polynomial 0x04C11DB7, most significant bit first,
// initial value 0xFFFFFFFF, no reflection, no final XOR.

#include <array>
#include <cstdint>
#include <span>

namespace vor {

class CRC32 {
public:
    static constexpr int32_t CN = 0x04C11DB7;
    static constexpr uint32_t key1 = 0x80000000u;
    static constexpr int32_t key2 = 255;

    // Absent or empty input gives -1.
    static int32_t Calculate(std::span<const uint8_t> datas);

    // The byte-at-a-time lookup table (entry i is the CRC of the byte i shifted to the top).
    static const std::array<uint32_t, 256>& ptiTable();

    // The plain one-table loop over the same table; the reference the fast paths are held to.
    static uint32_t UpdateBytewise(uint32_t crc, std::span<const uint8_t> datas);
    // The fast loop that Calculate uses (carry-less multiply folding where the CPU has it,
    // otherwise slicing-by-16).
    static uint32_t Update(uint32_t crc, std::span<const uint8_t> datas);

    // Update and Calculate that also write the bytes to `out` (datas.size() bytes, apart from
    // datas) in the same pass, for a copy that is checked as it is made.
    static uint32_t UpdateAndCopy(uint32_t crc, std::span<const uint8_t> datas, uint8_t* out);
    static int32_t CalculateAndCopy(std::span<const uint8_t> datas, uint8_t* out);
};

} // namespace vor
