#pragma once
// A second scrambler: every byte XORed with the key's first byte. Nothing in the system creates
// one; it reads CoreSettings::XorEncryptKey unless given a key.

#include "core/crypto/IEncrypt.h"

#include <string>

namespace vor::DataEncrypt {

class XorEncrypt : public IEncrypt {
public:
    XorEncrypt() = default;
    explicit XorEncrypt(std::string keyString) : keyString(std::move(keyString)), m_fixedKey(true) {}

    // A new array of the same length; with no key set the input comes back with an error line.
    std::vector<uint8_t> Encrypt(std::vector<uint8_t> byteText, std::string_view filePath) override;
    std::vector<uint8_t> Decrypt(std::vector<uint8_t> showText, std::string_view filePath) override;

    std::string keyString;
    int B_SIZE = 1;

private:
    bool m_fixedKey = false;
};

} // namespace vor::DataEncrypt
