/*
 * Wraps OpenSSL's block codec, adding the checks and the length correction for padding that the
 * decoder leaves to its caller.
 */
#include "core/crypto/Base64.h"

#include <openssl/evp.h>

namespace vor::detail {

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            clean.push_back(c);
        }
    }
    // Counted after the blanks are gone, so wrapped text passes as long as its real characters
    // form groups of four.
    if (clean.size() % 4 != 0) {
        return std::nullopt;
    }
    std::size_t padding = 0;
    if (!clean.empty() && clean.back() == '=') {
        padding = (clean.size() >= 2 && clean[clean.size() - 2] == '=') ? 2 : 1;
    }
    // '=' only at the end.
    if (clean.find('=') < clean.size() - padding) {
        return std::nullopt;
    }
    std::vector<uint8_t> out(clean.size() / 4 * 3);
    if (clean.empty()) {
        return out;
    }
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                            static_cast<int>(clean.size()));
    if (n < 0 || static_cast<std::size_t>(n) != out.size()) {
        return std::nullopt;
    }
    // EVP_DecodeBlock counts padding as zero bytes: "TQ==" decodes to 3 bytes, and dropping 2
    // leaves the single real one.
    out.resize(out.size() - padding);
    return out;
}

std::string Base64Encode(std::span<const uint8_t> bytes) {
    // Four characters for each started group of three: 4 bytes give 8. The terminating zero
    // OpenSSL adds lands on the string's own terminator.
    std::string out((bytes.size() + 2) / 3 * 4, '\0');
    if (!bytes.empty()) {
        int n =
            EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
        out.resize(static_cast<std::size_t>(n));
    }
    return out;
}

} // namespace vor::detail
