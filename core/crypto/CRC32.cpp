#include "core/crypto/CRC32.h"

#include "platform/hook/Hook.h"

#include <atomic>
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

// floor(x^64 / P), the Barrett constant (33 bits).
constexpr uint64_t BarrettMu() {
    const uint64_t p = 0x100000000ull | kPoly;
    uint64_t rem = 0; // running remainder of x^64 divided by p, bit by bit
    uint64_t q = 0;
    for (int i = 64; i >= 0; --i) {
        rem = (rem << 1) | (i == 64 ? 1u : 0u);
        q <<= 1;
        if (rem & 0x100000000ull) {
            rem ^= p;
            q |= 1;
        }
    }
    return q;
}

constexpr long long kX64 = static_cast<long long>(XPowMod(64));
constexpr long long kX96 = static_cast<long long>(XPowMod(96));
constexpr long long kX128 = static_cast<long long>(XPowMod(128));
constexpr long long kX192 = static_cast<long long>(XPowMod(192));
constexpr long long kX512 = static_cast<long long>(XPowMod(512));
constexpr long long kX576 = static_cast<long long>(XPowMod(576));
constexpr long long kX1024 = static_cast<long long>(XPowMod(1024));
constexpr long long kX1088 = static_cast<long long>(XPowMod(1088));

// Folding constants of lane j of eight, 128 * (7 - j) bits before the last.
struct FoldPair {
    long long high, low;
};
constexpr std::array<FoldPair, 7> MakeLaneFold() {
    std::array<FoldPair, 7> k{};
    for (int j = 0; j < 7; ++j) {
        const int bits = 128 * (7 - j);
        k[j] = {static_cast<long long>(XPowMod(bits + 64)), static_cast<long long>(XPowMod(bits))};
    }
    return k;
}
constexpr std::array<FoldPair, 7> kLaneFold = MakeLaneFold();
constexpr long long kMu = static_cast<long long>(BarrettMu());
constexpr long long kP33 = static_cast<long long>(0x100000000ull | kPoly);

// pshufb masks: 16 bytes from kShift + 16 - r shift a register left by r bytes, from
// kShift + 16 + s right by s bytes (0x80 lanes read as zero).
alignas(16) constexpr uint8_t kShift[48] = {
    0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80,
    0,    1,    2,    3,    4,    5,    6,    7,    8,    9,    10,   11,   12,   13,   14,   15,
    0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};

#define VOR_CRC_TARGET __attribute__((target("pclmul,ssse3")))

#define VOR_CRC_WIDE_TARGET __attribute__((target("avx2,vpclmulqdq,pclmul,ssse3")))

// What the folding loops do with the blocks they read besides the checksum: nothing, or write
// them at the same offset of a copy (each byte of the message is in some block read; a block
// read twice is written twice with the same bytes).
struct NoCopy {
    void Put(const uint8_t*, __m128i) const {}
    VOR_CRC_WIDE_TARGET void Put(const uint8_t*, __m256i) const {}
    void PutBytes(const uint8_t*, std::size_t) const {}
};
struct CopyTo {
    const uint8_t* from;
    uint8_t* to;
    void Put(const uint8_t* q, __m128i raw) const {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + (q - from)), raw);
    }
    VOR_CRC_WIDE_TARGET void Put(const uint8_t* q, __m256i raw) const {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + (q - from)), raw);
    }
    void PutBytes(const uint8_t* q, std::size_t n) const { std::memcpy(to + (q - from), q, n); }
};

VOR_CRC_TARGET inline __m128i Swapped(__m128i raw) {
    const __m128i swap = _mm_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    return _mm_shuffle_epi8(raw, swap);
}

VOR_CRC_TARGET inline __m128i LoadSwapped(const uint8_t* q) {
    return Swapped(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q)));
}

template <class Sink> VOR_CRC_TARGET inline __m128i LoadSwapped(const uint8_t* q, const Sink& sink) {
    const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    sink.Put(q, raw);
    return Swapped(raw);
}

// x * x^(128 or 512) reduced to 96 bits, plus the next block.
VOR_CRC_TARGET inline __m128i FoldInto(__m128i x, __m128i k, __m128i next) {
    __m128i hi = _mm_clmulepi64_si128(x, k, 0x11);
    __m128i lo = _mm_clmulepi64_si128(x, k, 0x00);
    return _mm_xor_si128(_mm_xor_si128(hi, lo), next);
}

// Appends the last r (1..15) message bytes, the low r bytes of `tail`, to the remainder:
// X * x^8r + T, whose bits above 128 are folded back in.
VOR_CRC_TARGET inline __m128i AppendTail(__m128i x, __m128i tail, std::size_t r) {
    const __m128i k128 = _mm_set_epi64x(kX192, kX128);
    const __m128i up = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kShift + 16 - r));
    const __m128i down = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kShift + 32 - r));
    const __m128i keep = _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(r)),
                                        _mm_set_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0));
    const __m128i high = _mm_shuffle_epi8(x, down);
    const __m128i low = _mm_xor_si128(_mm_shuffle_epi8(x, up), _mm_and_si128(tail, keep));
    return FoldInto(high, k128, low);
}

// X * x^32 mod P for the 128-bit remainder X: two folds to 64 bits, then Barrett.
VOR_CRC_TARGET inline uint32_t Reduce(__m128i x) {
    const __m128i k = _mm_set_epi64x(kX64, kX96);
    const __m128i barrett = _mm_set_epi64x(kP33, kMu);
    // A * x^96 + B * x^32 (A, B the halves of X): below 96 bits.
    __m128i r = _mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x01), _mm_slli_si128(_mm_move_epi64(x), 4));
    // C * x^64 + D (C the top 32 of those bits): below 64 bits.
    __m128i q = _mm_xor_si128(_mm_clmulepi64_si128(_mm_srli_si128(r, 8), k, 0x10), _mm_move_epi64(r));
    // Barrett: the quotient from the top 32 bits, then Q - quotient * P.
    __m128i t = _mm_clmulepi64_si128(_mm_srli_epi64(q, 32), barrett, 0x00);
    t = _mm_clmulepi64_si128(_mm_srli_epi64(t, 32), barrett, 0x10);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_xor_si128(q, t)));
}

// Eight lanes, 128 bits apart, into one: each lane times x^(128 * its distance from the
// last), the products independent.
VOR_CRC_TARGET inline __m128i CombineLanes(const __m128i (&lanes)[8]) {
    __m128i x = lanes[7];
    for (int j = 0; j < 7; ++j) {
        x = FoldInto(lanes[j], _mm_set_epi64x(kLaneFold[j].high, kLaneFold[j].low), x);
    }
    return x;
}

// The remainder X after the bulk, the n (< 128) bytes at p that end at `end` still to come.
template <class Sink>
VOR_CRC_TARGET inline uint32_t FoldRest(__m128i x, const uint8_t* p, std::size_t n, const uint8_t* end,
                                        const Sink& sink) {
    const __m128i k128 = _mm_set_epi64x(kX192, kX128);
    while (n >= 16) {
        x = FoldInto(x, k128, LoadSwapped(p, sink));
        p += 16;
        n -= 16;
    }
    if (n != 0) {
        x = AppendTail(x, LoadSwapped(end - 16, sink), n); // the 16 bytes ending here hold the tail
    }
    return Reduce(x);
}

// Folding keeps a 128-bit remainder X (bit 127 = first message bit) congruent to the message
// read so far, the running CRC counted as its first 32 bits; X * x^32 mod P is the CRC.
template <class Sink>
VOR_CRC_TARGET inline __attribute__((always_inline)) uint32_t FoldWith(uint32_t crc, const uint8_t* p, std::size_t n,
                                                                       const Sink& sink) {
    if (n < 16) {
        sink.PutBytes(p, n);
        if (n < 4) {
            return Bytewise(crc, p, n); // the running CRC is wider than the message
        }
        // The message right-aligned in one block, the running CRC over its first 4 bytes.
        alignas(16) uint8_t block[16] = {};
        std::memcpy(block + 16 - n, p, n);
        uint8_t* head = block + 16 - n;
        head[0] ^= static_cast<uint8_t>(crc >> 24);
        head[1] ^= static_cast<uint8_t>(crc >> 16);
        head[2] ^= static_cast<uint8_t>(crc >> 8);
        head[3] ^= static_cast<uint8_t>(crc);
        return Reduce(LoadSwapped(block));
    }
    const uint8_t* end = p + n;
    // The running CRC enters as the top 32 bits of the first block.
    __m128i x = _mm_xor_si128(LoadSwapped(p, sink), _mm_set_epi32(static_cast<int>(crc), 0, 0, 0));
    p += 16;
    n -= 16;
    if (n >= 112) {
        // Eight lanes 128 bytes apart: enough independent multiplies to keep the unit busy.
        const __m128i k1024 = _mm_set_epi64x(kX1088, kX1024);
        __m128i lanes[8];
        lanes[0] = x;
        for (int j = 1; j < 8; ++j) {
            lanes[j] = LoadSwapped(p + 16 * (j - 1), sink);
        }
        p += 112;
        n -= 112;
        while (n >= 128) {
            for (int j = 0; j < 8; ++j) {
                lanes[j] = FoldInto(lanes[j], k1024, LoadSwapped(p + 16 * j, sink));
            }
            p += 128;
            n -= 128;
        }
        x = CombineLanes(lanes);
    } else if (n >= 48) {
        const __m128i k512 = _mm_set_epi64x(kX576, kX512);
        __m128i x1 = LoadSwapped(p, sink);
        __m128i x2 = LoadSwapped(p + 16, sink);
        __m128i x3 = LoadSwapped(p + 32, sink);
        p += 48;
        n -= 48;
        while (n >= 64) {
            x = FoldInto(x, k512, LoadSwapped(p, sink));
            x1 = FoldInto(x1, k512, LoadSwapped(p + 16, sink));
            x2 = FoldInto(x2, k512, LoadSwapped(p + 32, sink));
            x3 = FoldInto(x3, k512, LoadSwapped(p + 48, sink));
            p += 64;
            n -= 64;
        }
        // As for eight lanes: the last three distances of the table.
        x = FoldInto(x, _mm_set_epi64x(kLaneFold[4].high, kLaneFold[4].low), x3);
        x = FoldInto(x1, _mm_set_epi64x(kLaneFold[5].high, kLaneFold[5].low), x);
        x = FoldInto(x2, _mm_set_epi64x(kLaneFold[6].high, kLaneFold[6].low), x);
    }
    return FoldRest(x, p, n, end, sink);
}

VOR_CRC_TARGET uint32_t Fold(uint32_t crc, const uint8_t* p, std::size_t n) {
    return FoldWith(crc, p, n, NoCopy{});
}

VOR_CRC_TARGET uint32_t FoldCopy(uint32_t crc, const uint8_t* p, std::size_t n, uint8_t* out) {
    return FoldWith(crc, p, n, CopyTo{p, out});
}

// Eight lanes as above, two to a 256-bit register, where the CPU multiplies both halves in
// one instruction; short buffers take the plain loop.
template <class Sink> VOR_CRC_WIDE_TARGET inline __m256i LoadSwapped2(const uint8_t* q, const Sink& sink) {
    const __m256i swap = _mm256_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7,
                                         8, 9, 10, 11, 12, 13, 14, 15);
    const __m256i raw = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
    sink.Put(q, raw);
    return _mm256_shuffle_epi8(raw, swap);
}

VOR_CRC_WIDE_TARGET inline __m256i FoldInto2(__m256i x, __m256i k, __m256i next) {
    return _mm256_xor_si256(_mm256_xor_si256(_mm256_clmulepi64_epi128(x, k, 0x11), _mm256_clmulepi64_epi128(x, k, 0x00)),
                            next);
}

// The same for n >= 256.
template <class Sink>
VOR_CRC_WIDE_TARGET inline __attribute__((always_inline)) uint32_t FoldWideWith(uint32_t crc, const uint8_t* p,
                                                                                std::size_t n, const Sink& sink) {
    const uint8_t* end = p + n;
    const __m256i k1024 = _mm256_set_epi64x(kX1088, kX1024, kX1088, kX1024);
    // Register i holds lanes 2i (low half) and 2i + 1; the running CRC enters lane 0.
    __m256i x[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = LoadSwapped2(p + 32 * i, sink);
    }
    x[0] = _mm256_xor_si256(x[0], _mm256_set_epi32(0, 0, 0, 0, static_cast<int>(crc), 0, 0, 0));
    p += 128;
    n -= 128;
    while (n >= 128) {
        for (int i = 0; i < 4; ++i) {
            x[i] = FoldInto2(x[i], k1024, LoadSwapped2(p + 32 * i, sink));
        }
        p += 128;
        n -= 128;
    }
    __m128i lanes[8];
    for (int i = 0; i < 4; ++i) {
        lanes[2 * i] = _mm256_castsi256_si128(x[i]);
        lanes[2 * i + 1] = _mm256_extracti128_si256(x[i], 1);
    }
    return FoldRest(CombineLanes(lanes), p, n, end, sink);
}

VOR_CRC_WIDE_TARGET uint32_t FoldWide(uint32_t crc, const uint8_t* p, std::size_t n) {
    if (n < 256) {
        return Fold(crc, p, n);
    }
    return FoldWideWith(crc, p, n, NoCopy{});
}

VOR_CRC_WIDE_TARGET uint32_t FoldWideCopy(uint32_t crc, const uint8_t* p, std::size_t n, uint8_t* out) {
    if (n < 256) {
        return FoldCopy(crc, p, n, out);
    }
    return FoldWideWith(crc, p, n, CopyTo{p, out});
}

bool HasFold() {
    return __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("ssse3");
}

bool HasWideFold() {
    return HasFold() && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("vpclmulqdq");
}
#endif

uint32_t Slicing16Copy(uint32_t crc, const uint8_t* p, std::size_t n, uint8_t* out) {
    std::memcpy(out, p, n);
    return Slicing16(crc, p, n);
}

using UpdateFn = uint32_t (*)(uint32_t, const uint8_t*, std::size_t);
using UpdateCopyFn = uint32_t (*)(uint32_t, const uint8_t*, std::size_t, uint8_t*);

uint32_t Resolve(uint32_t crc, const uint8_t* p, std::size_t n);
uint32_t ResolveCopy(uint32_t crc, const uint8_t* p, std::size_t n, uint8_t* out);

// The loops Update and UpdateAndCopy run, chosen on first use from what the CPU offers.
std::atomic<UpdateFn> g_update{&Resolve};
std::atomic<UpdateCopyFn> g_updateCopy{&ResolveCopy};

void Choose() {
    UpdateFn chosen = &Slicing16;
    UpdateCopyFn chosenCopy = &Slicing16Copy;
#if defined(__x86_64__)
    if (HasWideFold()) {
        chosen = &FoldWide;
        chosenCopy = &FoldWideCopy;
    } else if (HasFold()) {
        chosen = &Fold;
        chosenCopy = &FoldCopy;
    }
#endif
    g_update.store(chosen, std::memory_order_relaxed);
    g_updateCopy.store(chosenCopy, std::memory_order_relaxed);
}

uint32_t Resolve(uint32_t crc, const uint8_t* p, std::size_t n) {
    Choose();
    return g_update.load(std::memory_order_relaxed)(crc, p, n);
}

uint32_t ResolveCopy(uint32_t crc, const uint8_t* p, std::size_t n, uint8_t* out) {
    Choose();
    return g_updateCopy.load(std::memory_order_relaxed)(crc, p, n, out);
}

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
    return g_update.load(std::memory_order_relaxed)(crc, datas.data(), datas.size());
}

int32_t CRC32::Calculate(std::span<const uint8_t> datas) {
    VOR_HOOK(&CRC32::Calculate, datas);
    if (datas.empty()) {
        return -1;
    }
    return static_cast<int32_t>(Update(0xFFFFFFFFu, datas));
}

uint32_t CRC32::UpdateAndCopy(uint32_t crc, std::span<const uint8_t> datas, uint8_t* out) {
    VOR_HOOK(&CRC32::UpdateAndCopy, crc, datas, out);
    return g_updateCopy.load(std::memory_order_relaxed)(crc, datas.data(), datas.size(), out);
}

int32_t CRC32::CalculateAndCopy(std::span<const uint8_t> datas, uint8_t* out) {
    VOR_HOOK(&CRC32::CalculateAndCopy, datas, out);
    if (datas.empty()) {
        return -1;
    }
    return static_cast<int32_t>(UpdateAndCopy(0xFFFFFFFFu, datas, out));
}

} // namespace vor
