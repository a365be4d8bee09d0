#pragma once
// RSA with PKCS#1 v1.5 padding for the session key of the payload cipher. Keys come in the
// "Java" encodings: PKCS#8 DER (private) or X.509 SubjectPublicKeyInfo DER (public), in base64.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct evp_pkey_st;

namespace vor {

// An RSA key held for the cipher helpers; empty until loaded.
class RSAKey {
public:
    RSAKey() = default;
    ~RSAKey();
    RSAKey(RSAKey&& other) noexcept;
    RSAKey& operator=(RSAKey&& other) noexcept;
    RSAKey(const RSAKey&) = delete;
    RSAKey& operator=(const RSAKey&) = delete;

    bool IsLoaded() const { return m_key != nullptr; }
    evp_pkey_st* Get() const { return m_key; }
    void Reset(evp_pkey_st* key);

private:
    evp_pkey_st* m_key = nullptr;
};

class RSAExtensions {
public:
    // Loads a PKCS#8 private key (base64, line breaks allowed) into `rsa`; false with an error
    // line when it is not one (the key text itself is never logged).
    static bool FromPrivateKeyJavaString(RSAKey& rsa, std::string_view privateJavaKey);
    // The key in the platform's XML key form (<RSAKeyValue> with Modulus, Exponent, P, Q, DP,
    // DQ, InverseQ, D); empty text on a bad key. `rsa` holds the key afterwards.
    static std::string ConvertToXmlPrivateKey(RSAKey& rsa, std::string_view privateJavaKey);
    // The public key (X.509 DER, base64) as <RSAKeyValue> with Modulus and Exponent; empty text
    // on a bad key.
    static std::string ConvertToXmlPublicJavaKey(RSAKey& rsa, std::string_view publicJavaKey);
};

class RSAEncrypt {
public:
    // Deciphers base64 `data` with the private key and reads the result as text of `encoding`
    // (only "UTF-8" is known). Absent on a bad key, bad base64 or a cipher error.
    static std::optional<std::string> DecryptPrivateKeyJava(std::string_view privateKeyJava, std::string_view data,
                                                            std::string_view encoding = "UTF-8");
    // The byte form under an already loaded key.
    static std::optional<std::vector<uint8_t>> Decrypt(const RSAKey& key, std::span<const uint8_t> data);
};

} // namespace vor
