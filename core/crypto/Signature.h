#pragma once
// Detached Ed25519 signatures (OpenSSL): the check of downloaded code before it may run.

#include <cstdint>
#include <span>
#include <string>

namespace vor::DataEncrypt {

// True when `signature` (64 bytes) signs `message` under `publicKey` (32 raw bytes). False with
// the reason in `error` otherwise.
bool VerifyEd25519(std::span<const uint8_t> message, std::span<const uint8_t> signature,
                   std::span<const uint8_t> publicKey, std::string& error);

} // namespace vor::DataEncrypt
