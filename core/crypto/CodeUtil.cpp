/*
 * XORs a byte array with a repeating key, the same pass serving both directions because a second
 * XOR with the same key byte restores the original.
 */
#include "core/crypto/CodeUtil.h"

#include "core/crypto/CoreSettings.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {
namespace {
// XORs as far as the key reaches; false when it ran out.
bool Xor(std::vector<uint8_t>& bytes) {
    const std::string tmpKey = CoreSettings::CodeUtilKey();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::size_t k = i % CodeUtil::kKeyLength;
        // The index wraps at 13, not at the key's own length: a 5-byte key changes bytes 0 to 4
        // and stops at i = 5.
        if (k >= tmpKey.size()) {
            return false;
        }
        bytes[i] ^= static_cast<uint8_t>(tmpKey[k]);
    }
    return true;
}
} // namespace

std::vector<uint8_t> CodeUtil::EnCode(std::vector<uint8_t> theByte) {
    VOR_HOOK(&CodeUtil::EnCode, std::move(theByte));
    if (!Xor(theByte)) {
        VOR_ERROR("key is shorter than 13 bytes");
    }
    return theByte;
}

std::vector<uint8_t> CodeUtil::Decode(std::vector<uint8_t> theByte) {
    VOR_HOOK(&CodeUtil::Decode, std::move(theByte));
    if (!Xor(theByte)) {
        VOR_ERROR("有异常 key is shorter than 13 bytes");
    }
    return theByte;
}

} // namespace vor
