#pragma once
// Secrets of the core ciphers and scramblers. They are settings of the deployment (the shell
// fills them from its configuration at start-up), never literals in the code and never logged.
// Each starts empty: a deployment that does not set one gets errors, not a guessed key.

#include <mutex>
#include <string>

namespace vor {

class CoreSettings {
public:
    // The client's RSA private key: PKCS#8 DER in base64 (line breaks allowed).
    static std::string RsaPrivateKey() { return Get(Data().rsaPrivateKey); }
    static void SetRsaPrivateKey(std::string value) { Set(Data().rsaPrivateKey, std::move(value)); }
    // The scramble key of data files (DataEncrypt.CustomEncrypt), 16 characters.
    static std::string CustomEncryptKey() { return Get(Data().customEncryptKey); }
    static void SetCustomEncryptKey(std::string value) { Set(Data().customEncryptKey, std::move(value)); }
    // The second scramble key (DataEncrypt.XorEncrypt), 16 characters.
    static std::string XorEncryptKey() { return Get(Data().xorEncryptKey); }
    static void SetXorEncryptKey(std::string value) { Set(Data().xorEncryptKey, std::move(value)); }
    // The key of CodeUtil, 13 characters.
    static std::string CodeUtilKey() { return Get(Data().codeUtilKey); }
    static void SetCodeUtilKey(std::string value) { Set(Data().codeUtilKey, std::move(value)); }

private:
    struct Values {
        std::mutex mutex;
        std::string rsaPrivateKey;
        std::string customEncryptKey;
        std::string xorEncryptKey;
        std::string codeUtilKey;
    };
    static Values& Data() {
        static Values values;
        return values;
    }
    static std::string Get(const std::string& field) {
        std::lock_guard lock(Data().mutex);
        return field;
    }
    static void Set(std::string& field, std::string value) {
        std::lock_guard lock(Data().mutex);
        field = std::move(value);
    }
};

} // namespace vor
