#pragma once
// The one entry point of data-file scrambling: the default scrambler (CustomEncrypt) for whole
// files and the 3-byte marker of asset bundles.

#include "core/crypto/IEncrypt.h"

#include <memory>
#include <span>
#include <string>

namespace vor::DataEncrypt {

class EncryptTool {
public:
    static std::vector<uint8_t> Encrypt(std::vector<uint8_t> byteText, std::string_view filePath);
    static std::vector<uint8_t> Decrypt(std::vector<uint8_t> showText, std::string_view filePath);
    static std::vector<uint8_t> ABEncrypt(std::vector<uint8_t> byteText, std::string_view filePath);
    // Appends the line to `log` and writes it to the error log.
    static void Log(const std::string* logTemp);
    static void Log(std::string_view logTemp) {
        const std::string line(logTemp);
        Log(&line);
    }
    // "长度：<n>\n" then "<value>|" per byte: all when showAll or shorter than 50 bytes, otherwise
    // the first 25 and the last 25.
    static std::string GetStrByByteList(std::span<const uint8_t> byteList, bool showAll);

    static IEncrypt& encryptAlg();
    static IEncrypt& abEncrypt();
    static std::string log;
    static inline const std::string logFileName = "2022.bin";
    static inline bool isShowAll = false;
};

} // namespace vor::DataEncrypt
