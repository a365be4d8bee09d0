#pragma once
// XOR coder of byte arrays under a 13-byte key (the setting CoreSettings::CodeUtilKey).

#include <cstdint>
#include <string>
#include <vector>

namespace vor {

class CodeUtil {
public:
    static constexpr std::size_t kKeyLength = 13;

    // Byte i XOR key byte (i mod 13), in place; the array is returned. A key shorter than 13
    // bytes stops the transform at the first byte it cannot cover (error line), leaving the
    // array as far as it got.
    static std::vector<uint8_t> EnCode(std::vector<uint8_t> theByte);
    // The same transform; its error line starts "有异常 ".
    static std::vector<uint8_t> Decode(std::vector<uint8_t> theByte);
};

} // namespace vor
