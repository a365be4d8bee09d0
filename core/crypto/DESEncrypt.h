#pragma once
// Triple-DES in ECB mode with PKCS#7 padding, the payload cipher of the game-server frames.
// A key is 16 bytes (two-key, K1 K2 K1) or 24 bytes (three-key). The iv is accepted for the
// callers' sake; ECB does not use it.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

struct evp_cipher_ctx_st;

namespace vor {

class DESEncrypt {
public:
    struct TransformDeleter {
        void operator()(evp_cipher_ctx_st* ctx) const;
    };
    // A keyed cipher context. Each Des3EncodeECB / Des3DecodeECB call starts it afresh, so one
    // transform serves many payloads of one direction.
    using Transform = std::unique_ptr<evp_cipher_ctx_st, TransformDeleter>;

    // Null (with an error line) when the key is not 16 or 24 bytes.
    static Transform CreateEncryptorTransform(std::span<const uint8_t> key, std::span<const uint8_t> iv);
    static Transform CreateDecryptorTransform(std::span<const uint8_t> key, std::span<const uint8_t> iv);

    // Absent on a cipher error (bad key size, bad padding, length not a multiple of 8 when
    // decoding). Decoding that leaves nothing after the padding gives an empty array.
    static std::optional<std::vector<uint8_t>> Des3EncodeECB(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                                             std::span<const uint8_t> data);
    static std::optional<std::vector<uint8_t>> Des3EncodeECB(const Transform& iTransform,
                                                             std::span<const uint8_t> data);
    static std::optional<std::vector<uint8_t>> Des3DecodeECB(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                                             std::span<const uint8_t> data);
    static std::optional<std::vector<uint8_t>> Des3DecodeECB(const Transform& iTransform,
                                                             std::span<const uint8_t> data);
    // The same through a kept transform into `out`, whose storage is reused (no allocation once
    // it is large enough); false on a cipher error, `out` then empty.
    static bool Des3EncodeECB(const Transform& iTransform, std::span<const uint8_t> data, std::vector<uint8_t>& out);
    static bool Des3DecodeECB(const Transform& iTransform, std::span<const uint8_t> data, std::vector<uint8_t>& out);
};

} // namespace vor
