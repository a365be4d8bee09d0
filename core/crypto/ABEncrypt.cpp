/*
 * Encrypt returns the prefix bytes followed by the input bytes unchanged, so the result is three
 * bytes longer than the input and filePath has no effect on it.
 */
#include "core/crypto/ABEncrypt.h"

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor::DataEncrypt {

std::vector<uint8_t> ABEncrypt::Encrypt(std::vector<uint8_t> byteText, std::string_view filePath) {
    VOR_HOOK(&ABEncrypt::Encrypt, this, std::move(byteText), filePath);
    std::vector<uint8_t> out;
    // Room for both parts, so neither insert reallocates.
    out.reserve(byteText.size() + sizeof(kPrefix));
    out.insert(out.end(), std::begin(kPrefix), std::end(kPrefix));
    out.insert(out.end(), byteText.begin(), byteText.end());
    return out;
}

std::vector<uint8_t> ABEncrypt::Decrypt(std::vector<uint8_t> showText, std::string_view filePath) {
    VOR_HOOK(&ABEncrypt::Decrypt, this, std::move(showText), filePath);
    VOR_ERROR("not implemented");
    return {};
}

} // namespace vor::DataEncrypt
