#pragma once
// The default scrambler of data files: 256-byte blocks reversed and XORed with the first key
// byte, except that a last full block (length a multiple of 256) stays as it is. The transform
// undoes itself, so Decrypt is Encrypt. Stored files depend on the exact rule.

#include "core/crypto/IEncrypt.h"

#include <string>

namespace vor::DataEncrypt {

class CustomEncrypt : public IEncrypt {
public:
    static constexpr int partLength = 256;

    // Key from the setting CoreSettings::CustomEncryptKey, read at each use.
    CustomEncrypt() = default;
    explicit CustomEncrypt(std::string keyString) : keyString(std::move(keyString)), m_fixedKey(true) {}

    // Works in place on the moved-in array and returns it. An empty array comes back unchanged;
    // with no key set the array comes back unchanged with an error line.
    std::vector<uint8_t> Encrypt(std::vector<uint8_t> byteText, std::string_view filePath) override;
    std::vector<uint8_t> Decrypt(std::vector<uint8_t> showText, std::string_view filePath) override;

    std::string keyString;
    int B_SIZE = 1;

private:
    bool m_fixedKey = false;
};

} // namespace vor::DataEncrypt
