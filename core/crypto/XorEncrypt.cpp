/*
 * XORs data with a repeating prefix of the key, B_SIZE bytes long; applying it twice restores the
 * input.
 */
#include "core/crypto/XorEncrypt.h"

#include "core/crypto/CoreSettings.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor::DataEncrypt {

std::vector<uint8_t> XorEncrypt::Encrypt(std::vector<uint8_t> byteText, std::string_view filePath) {
    VOR_HOOK(&XorEncrypt::Encrypt, this, std::move(byteText), filePath);
    if (byteText.empty()) {
        return byteText;
    }
    // keyString counts only when it was given to the constructor; setting the field on a
    // default-constructed object changes nothing.
    const std::string key = m_fixedKey ? keyString : CoreSettings::XorEncryptKey();
    VOR_FAIL_COND_V(key.empty(), byteText, "no scramble key is set");
    const std::size_t width = static_cast<std::size_t>(B_SIZE);
    // Guards the modulo and the index below. A negative B_SIZE becomes a huge width and is refused
    // here too.
    VOR_FAIL_COND_V(width == 0 || key.size() < width, byteText, "key is shorter than B_SIZE");
    for (std::size_t i = 0; i < byteText.size(); ++i) {
        byteText[i] ^= static_cast<uint8_t>(key[i % width]);
    }
    return byteText;
}

std::vector<uint8_t> XorEncrypt::Decrypt(std::vector<uint8_t> showText, std::string_view filePath) {
    VOR_HOOK(&XorEncrypt::Decrypt, this, std::move(showText), filePath);
    return Encrypt(std::move(showText), filePath);
}

} // namespace vor::DataEncrypt
