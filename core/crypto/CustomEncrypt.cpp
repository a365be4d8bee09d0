/*
 * Scrambles an array in place, block by block, with a reversal and an XOR by one constant byte.
 * The two steps commute and the length that selects the blocks never changes, so a second pass
 * restores the input; Decrypt relies on this and forwards to Encrypt.
 */
#include "core/crypto/CustomEncrypt.h"

#include "core/crypto/CoreSettings.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace vor::DataEncrypt {

std::vector<uint8_t> CustomEncrypt::Encrypt(std::vector<uint8_t> byteText, std::string_view filePath) {
    VOR_HOOK(&CustomEncrypt::Encrypt, this, std::move(byteText), filePath);
    // Has to precede the block count, where length 0 would compute 0 - 1 and wrap to a huge
    // unsigned number.
    if (byteText.empty()) {
        return byteText;
    }
    const std::string key = m_fixedKey ? keyString : CoreSettings::CustomEncryptKey();
    VOR_FAIL_COND_V(key.empty(), byteText, "no scramble key is set");
    // B_SIZE 1: only the first byte of the key's UTF-8 encoding enters the transform.
    const uint8_t k = static_cast<uint8_t>(key[0]);
    // 600 bytes give two full blocks and a tail of 88; 512 give r = 0, so just bytes 0 to 255
    // change.
    const std::size_t length = byteText.size();
    const std::size_t r = length % partLength;
    // With r == 0 the last full block is left alone.
    const std::size_t fullBlocks = length / partLength - (r == 0 ? 1 : 0);
    auto scramble = [&](std::size_t begin, std::size_t size) {
        auto first = byteText.begin() + static_cast<std::ptrdiff_t>(begin);
        std::reverse(first, first + static_cast<std::ptrdiff_t>(size));
        for (std::size_t i = begin; i < begin + size; ++i) {
            byteText[i] ^= k;
        }
    };
    for (std::size_t b = 0; b < fullBlocks; ++b) {
        scramble(b * partLength, partLength);
    }
    if (r > 0) {
        scramble(length - r, r);
    }
    return byteText;
}

std::vector<uint8_t> CustomEncrypt::Decrypt(std::vector<uint8_t> showText, std::string_view filePath) {
    VOR_HOOK(&CustomEncrypt::Decrypt, this, std::move(showText), filePath);
    return Encrypt(std::move(showText), filePath);
}

} // namespace vor::DataEncrypt
