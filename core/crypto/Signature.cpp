/*
 * Checks an Ed25519 signature with OpenSSL, testing lengths first and giving each failing step its
 * own reason; `error` is left untouched on success.
 */
#include "core/crypto/Signature.h"

#include <openssl/evp.h>

#include <memory>

namespace vor::DataEncrypt {

bool VerifyEd25519(std::span<const uint8_t> message, std::span<const uint8_t> signature,
                   std::span<const uint8_t> publicKey, std::string& error) {
    if (publicKey.size() != 32) {
        error = "the public key is not 32 bytes";
        return false;
    }
    if (signature.size() != 64) {
        error = "the signature is not 64 bytes";
        return false;
    }
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()), &EVP_PKEY_free);
    if (!key) {
        error = "the public key is not usable";
        return false;
    }
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // The digest argument stays null because Ed25519 does its own hashing and takes no separate
    // digest.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) {
        error = "the verifier cannot start";
        return false;
    }
    // Ed25519 works only in this one-shot form, not with incremental updates. The result may be 0
    // or negative on failure, so only exactly 1 counts as a match.
    if (EVP_DigestVerify(ctx.get(), signature.data(), signature.size(), message.data(), message.size()) != 1) {
        error = "the signature does not match";
        return false;
    }
    return true;
}

} // namespace vor::DataEncrypt
