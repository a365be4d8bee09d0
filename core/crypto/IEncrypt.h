#pragma once
// Contract of a data-file scrambler. No scrambler uses the file path; it is kept so callers can
// pass where the bytes belong.

#include <cstdint>
#include <string_view>
#include <vector>

namespace vor::DataEncrypt {

class IEncrypt {
public:
    virtual ~IEncrypt() = default;
    virtual std::vector<uint8_t> Encrypt(std::vector<uint8_t> byteText, std::string_view filePath) = 0;
    virtual std::vector<uint8_t> Decrypt(std::vector<uint8_t> showText, std::string_view filePath) = 0;
};

} // namespace vor::DataEncrypt
