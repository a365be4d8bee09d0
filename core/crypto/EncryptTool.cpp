/*
 * Forwards file scrambling to two shared scrambler objects and offers helpers for logging and for
 * dumping bytes as text. Encrypt and Decrypt both go through encryptAlg, while ABEncrypt goes
 * through abEncrypt.
 */
#include "core/crypto/EncryptTool.h"

#include "core/crypto/ABEncrypt.h"
#include "core/crypto/CustomEncrypt.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor::DataEncrypt {

std::string EncryptTool::log;

// Constructed on the first call and shared by all later ones. Encrypt and Decrypt must keep using
// the same algorithm, or scrambled files no longer read back.
IEncrypt& EncryptTool::encryptAlg() {
    VOR_HOOK(&EncryptTool::encryptAlg);
    static CustomEncrypt alg;
    return alg;
}

IEncrypt& EncryptTool::abEncrypt() {
    VOR_HOOK(&EncryptTool::abEncrypt);
    // The namespace qualifier is needed: inside this class plain ABEncrypt names the static
    // method, not the type.
    static DataEncrypt::ABEncrypt alg;
    return alg;
}

std::vector<uint8_t> EncryptTool::Encrypt(std::vector<uint8_t> byteText, std::string_view filePath) {
    VOR_HOOK(&EncryptTool::Encrypt, std::move(byteText), filePath);
    return encryptAlg().Encrypt(std::move(byteText), filePath);
}

std::vector<uint8_t> EncryptTool::Decrypt(std::vector<uint8_t> showText, std::string_view filePath) {
    VOR_HOOK(&EncryptTool::Decrypt, std::move(showText), filePath);
    return encryptAlg().Decrypt(std::move(showText), filePath);
}

std::vector<uint8_t> EncryptTool::ABEncrypt(std::vector<uint8_t> byteText, std::string_view filePath) {
    VOR_HOOK(&EncryptTool::ABEncrypt, std::move(byteText), filePath);
    return abEncrypt().Encrypt(std::move(byteText), filePath);
}

// Null is ignored. The string_view overload ends up here as well.
void EncryptTool::Log(const std::string* logTemp) {
    VOR_HOOK_AS(void (*)(const std::string*), &EncryptTool::Log, logTemp);
    if (!logTemp) {
        return;
    }
    log += *logTemp;
    log += '\n';
    vor::log::Error(*logTemp);
}

std::string EncryptTool::GetStrByByteList(std::span<const uint8_t> byteList, bool showAll) {
    VOR_HOOK(&EncryptTool::GetStrByByteList, byteList, showAll);
    std::string text = "长度：" + std::to_string(byteList.size()) + "\n";
    auto put = [&](std::span<const uint8_t> part) {
        for (uint8_t b : part) {
            text += std::to_string(b);
            text += '|';
        }
    };
    // From 50 bytes on, the two 25-byte parts exist and cannot overlap. Bytes 1 and 255 give
    // "1|255|" after the length line; 60 bytes lose the middle 10 with no mark, though the length
    // line still says 60.
    if (showAll || byteList.size() < 50) {
        put(byteList);
    } else {
        put(byteList.first(25));
        put(byteList.last(25));
    }
    return text;
}

} // namespace vor::DataEncrypt
