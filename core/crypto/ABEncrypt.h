#pragma once
// The marker of enciphered asset bundles: three bytes 00 09 08 before the bundle. Readers skip
// them themselves; there is no Decrypt.

#include "core/crypto/IEncrypt.h"

namespace vor::DataEncrypt {

class ABEncrypt : public IEncrypt {
public:
    static constexpr uint8_t kPrefix[3] = {0x00, 0x09, 0x08};

    std::vector<uint8_t> Encrypt(std::vector<uint8_t> byteText, std::string_view filePath) override;
    // Not supported: an error line and an empty array.
    std::vector<uint8_t> Decrypt(std::vector<uint8_t> showText, std::string_view filePath) override;
};

} // namespace vor::DataEncrypt
