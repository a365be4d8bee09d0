#include "core/crypto/CRC32.h"

#include "platform/hook/Hook.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace vor {
namespace {

constexpr uint32_t kPoly = static_cast<uint32_t>(CRC32::CN);

// tables[0] is the byte table; tables[k][i] is the remainder of byte i followed by k zero bytes.
using Tables = std::array<std::array<uint32_t, 256>, 16>;

constexpr Tables MakeTables() {
    Tables t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = 0;
        uint32_t b = i << 24;
        for (int bit = 0; bit < 8; ++bit) {
            c = ((c ^ b) & CRC32::key1) ? (c << 1) ^ kPoly : c << 1;
            b <<= 1;
        }
        t[0][i] = c;
    }
    for (std::size_t k = 1; k < t.size(); ++k) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t prev = t[k - 1][i];
            t[k][i] = (prev << 8) ^ t[0][prev >> 24];
        }
    }
    return t;
}

constinit const Tables kTables = MakeTables();

inline uint32_t LoadBE32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

inline uint32_t Bytewise(uint32_t crc, const uint8_t* p, std::size_t n) {
    const auto& t = kTables[0];
    for (std::size_t i = 0; i < n; ++i) {
        crc = t[((crc >> 24) ^ p[i]) & CRC32::key2] ^ (crc << 8);
    }
    return crc;
}

uint32_t Slicing16(uint32_t crc, const uint8_t* p, std::size_t n) {
    const auto& t = kTables;
    while (n >= 16) {
        uint32_t w0 = LoadBE32(p) ^ crc;
        uint32_t w1 = LoadBE32(p + 4);
        uint32_t w2 = LoadBE32(p + 8);
        uint32_t w3 = LoadBE32(p + 12);
        crc = t[15][w0 >> 24] ^ t[14][(w0 >> 16) & 0xFF] ^ t[13][(w0 >> 8) & 0xFF] ^ t[12][w0 & 0xFF] ^
              t[11][w1 >> 24] ^ t[10][(w1 >> 16) & 0xFF] ^ t[9][(w1 >> 8) & 0xFF] ^ t[8][w1 & 0xFF] ^ t[7][w2 >> 24] ^
              t[6][(w2 >> 16) & 0xFF] ^ t[5][(w2 >> 8) & 0xFF] ^ t[4][w2 & 0xFF] ^ t[3][w3 >> 24] ^
              t[2][(w3 >> 16) & 0xFF] ^ t[1][(w3 >> 8) & 0xFF] ^ t[0][w3 & 0xFF];
        p += 16;
        n -= 16;
    }
    return Bytewise(crc, p, n);
}

#if defined(__x86_64__)
// x^k mod P, for the folding constants.
constexpr uint64_t XPowMod(int k) {
    uint64_t r = 1;
    for (int i = 0; i < k; ++i) {
        r <<= 1;
        if (r & 0x100000000ull) {
            r ^= 0x100000000ull | kPoly;
        }
    }
    return r;
}

constexpr long long kX128 = static_cast<long long>(XPowMod(128));
constexpr long long kX192 = static_cast<long long>(XPowMod(192));
constexpr long long kX512 = static_cast<long long>(XPowMod(512));
constexpr long long kX576 = static_cast<long long>(XPowMod(576));

#define VOR_CRC_TARGET __attribute__((target("pclmul,ssse3")))

VOR_CRC_TARGET inline __m128i LoadSwapped(const uint8_t* q) {
    const __m128i swap = _mm_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q)), swap);
}

// x * x^(128 or 512) reduced to 96 bits, plus the next block.
VOR_CRC_TARGET inline __m128i FoldInto(__m128i x, __m128i k, __m128i next) {
    __m128i hi = _mm_clmulepi64_si128(x, k, 0x11);
    __m128i lo = _mm_clmulepi64_si128(x, k, 0x00);
    return _mm_xor_si128(_mm_xor_si128(hi, lo), next);
}

// Folding keeps a 128-bit remainder X (bit 127 = first message bit) congruent to the message
// read so far; X * x^32 mod P is then the running CRC, which the byte table finishes.
VOR_CRC_TARGET uint32_t Fold(uint32_t crc, const uint8_t* p, std::size_t n) {
    const __m128i swap = _mm_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i k128 = _mm_set_epi64x(kX192, kX128);
    const __m128i k512 = _mm_set_epi64x(kX576, kX512);
    auto load = LoadSwapped;
    auto fold = FoldInto;

    // The running CRC enters as the top 32 bits of the first block.
    __m128i x0 = _mm_xor_si128(load(p), _mm_set_epi32(static_cast<int>(crc), 0, 0, 0));
    __m128i x1 = load(p + 16);
    __m128i x2 = load(p + 32);
    __m128i x3 = load(p + 48);
    p += 64;
    n -= 64;
    while (n >= 64) {
        x0 = fold(x0, k512, load(p));
        x1 = fold(x1, k512, load(p + 16));
        x2 = fold(x2, k512, load(p + 32));
        x3 = fold(x3, k512, load(p + 48));
        p += 64;
        n -= 64;
    }
    __m128i x = fold(x0, k128, x1);
    x = fold(x, k128, x2);
    x = fold(x, k128, x3);
    while (n >= 16) {
        x = fold(x, k128, load(p));
        p += 16;
        n -= 16;
    }
    alignas(16) uint8_t rest[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(rest), _mm_shuffle_epi8(x, swap));
    uint32_t c = Slicing16(0, rest, sizeof(rest));
    return Bytewise(c, p, n);
}

bool HasFold() {
    static const bool has = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("ssse3");
    return has;
}
#endif

} // namespace

const std::array<uint32_t, 256>& CRC32::ptiTable() {
    return kTables[0];
}

uint32_t CRC32::UpdateBytewise(uint32_t crc, std::span<const uint8_t> datas) {
    VOR_HOOK(&CRC32::UpdateBytewise, crc, datas);
    return Bytewise(crc, datas.data(), datas.size());
}

uint32_t CRC32::Update(uint32_t crc, std::span<const uint8_t> datas) {
    VOR_HOOK(&CRC32::Update, crc, datas);
#if defined(__x86_64__)
    if (datas.size() >= 64 && HasFold()) {
        return Fold(crc, datas.data(), datas.size());
    }
#endif
    return Slicing16(crc, datas.data(), datas.size());
}

int32_t CRC32::Calculate(std::span<const uint8_t> datas) {
    VOR_HOOK(&CRC32::Calculate, datas);
    if (datas.empty()) {
        return -1;
    }
    return static_cast<int32_t>(Update(0xFFFFFFFFu, datas));
}

} // namespace vor
