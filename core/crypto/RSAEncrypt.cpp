/*
 * Loads base64 DER keys into RSAKey, writes them out as XML, and deciphers PKCS#1 v1.5 data
 * through OpenSSL. Key loading runs through LoadKey, whose result is owned by an RSAKey once Reset
 * takes it. The XML writers read the numbers back out of the loaded key through Param. Decrypt
 * needs a key loaded beforehand, and DecryptPrivateKeyJava chains loading, base64 decoding and
 * deciphering. OpenSSL errors are cleared from the thread's queue, so later calls do not see stale
 * ones.
 */
#include "core/crypto/RSAEncrypt.h"

#include "core/crypto/Base64.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>

namespace vor {
namespace {

struct PkeyCtxFree {
    void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
// BN_clear_free zeroes the number before freeing it, since it may be a private factor or exponent.
struct BnFree {
    void operator()(BIGNUM* b) const { BN_clear_free(b); }
};

// Loads a DER key; `isPrivate` picks PKCS#8 or SubjectPublicKeyInfo. Only RSA keys are kept.
EVP_PKEY* LoadKey(std::string_view base64, bool isPrivate) {
    auto der = detail::Base64Decode(base64);
    if (!der || der->empty()) {
        return nullptr;
    }
    // The d2i functions advance the pointer they are given, so they get a copy.
    const unsigned char* p = der->data();
    EVP_PKEY* key = isPrivate ? d2i_AutoPrivateKey(nullptr, &p, static_cast<long>(der->size()))
                              : d2i_PUBKEY(nullptr, &p, static_cast<long>(der->size()));
    OPENSSL_cleanse(der->data(), der->size());
    // A well-formed key of another type, such as EC, is freed here and reported like an unreadable
    // one.
    if (key && EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) {
        EVP_PKEY_free(key);
        key = nullptr;
    }
    ERR_clear_error();
    return key;
}

// A big-number parameter in base64, left-padded with zeros to `width` bytes (0: natural size),
// as the XML key form writes them.
std::string Param(EVP_PKEY* key, const char* name, int width) {
    BIGNUM* raw = nullptr;
    if (EVP_PKEY_get_bn_param(key, name, &raw) != 1) {
        ERR_clear_error();
        return {};
    }
    std::unique_ptr<BIGNUM, BnFree> bn(raw);
    // With a 2048-bit key the half width is 128, so a coefficient of 127 significant bytes gets
    // one leading zero. Exponent 65537 at natural size takes 3 bytes and encodes as "AQAB".
    int size = width > 0 ? width : BN_num_bytes(bn.get());
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    if (BN_bn2binpad(bn.get(), bytes.data(), size) < 0) {
        return {};
    }
    std::string text = detail::Base64Encode(bytes);
    OPENSSL_cleanse(bytes.data(), bytes.size());
    return text;
}

// The value is inserted without escaping, which holds for base64 because its alphabet has no XML
// special characters.
std::string Element(std::string_view tag, const std::string& value) {
    return "<" + std::string(tag) + ">" + value + "</" + std::string(tag) + ">";
}

} // namespace

RSAKey::~RSAKey() {
    EVP_PKEY_free(m_key);
}

RSAKey::RSAKey(RSAKey&& other) noexcept : m_key(other.m_key) {
    other.m_key = nullptr;
}

// Without the self check, Reset would free the very key being kept.
RSAKey& RSAKey::operator=(RSAKey&& other) noexcept {
    if (this != &other) {
        Reset(other.m_key);
        other.m_key = nullptr;
    }
    return *this;
}

// Takes ownership of `key` and frees the previous one, so pointers obtained earlier from Get()
// become invalid. Do not pass the key already held.
void RSAKey::Reset(evp_pkey_st* key) {
    VOR_HOOK(&RSAKey::Reset, this, key);
    EVP_PKEY_free(m_key);
    m_key = key;
}

// On failure `rsa` keeps whatever key it had.
bool RSAExtensions::FromPrivateKeyJavaString(RSAKey& rsa, std::string_view privateJavaKey) {
    VOR_HOOK(&RSAExtensions::FromPrivateKeyJavaString, rsa, privateJavaKey);
    EVP_PKEY* key = LoadKey(privateJavaKey, true);
    VOR_FAIL_NULL_V(key, false);
    rsa.Reset(key);
    return true;
}

std::string RSAExtensions::ConvertToXmlPrivateKey(RSAKey& rsa, std::string_view privateJavaKey) {
    VOR_HOOK(&RSAExtensions::ConvertToXmlPrivateKey, rsa, privateJavaKey);
    if (!FromPrivateKeyJavaString(rsa, privateJavaKey)) {
        return {};
    }
    EVP_PKEY* key = rsa.Get();
    int modulus = EVP_PKEY_get_size(key);
    // Rounded up, so an odd modulus length still leaves room for the larger half: 256 bytes give
    // 128, 129 give 65.
    int half = (modulus + 1) / 2;
    return "<RSAKeyValue>" + Element("Modulus", Param(key, OSSL_PKEY_PARAM_RSA_N, 0)) +
           Element("Exponent", Param(key, OSSL_PKEY_PARAM_RSA_E, 0)) +
           Element("P", Param(key, OSSL_PKEY_PARAM_RSA_FACTOR1, half)) +
           Element("Q", Param(key, OSSL_PKEY_PARAM_RSA_FACTOR2, half)) +
           Element("DP", Param(key, OSSL_PKEY_PARAM_RSA_EXPONENT1, half)) +
           Element("DQ", Param(key, OSSL_PKEY_PARAM_RSA_EXPONENT2, half)) +
           Element("InverseQ", Param(key, OSSL_PKEY_PARAM_RSA_COEFFICIENT1, half)) +
           Element("D", Param(key, OSSL_PKEY_PARAM_RSA_D, modulus)) + "</RSAKeyValue>";
}

// Afterwards `rsa` holds only a public key. IsLoaded is then true, yet Decrypt cannot succeed with
// it.
std::string RSAExtensions::ConvertToXmlPublicJavaKey(RSAKey& rsa, std::string_view publicJavaKey) {
    VOR_HOOK(&RSAExtensions::ConvertToXmlPublicJavaKey, rsa, publicJavaKey);
    EVP_PKEY* key = LoadKey(publicJavaKey, false);
    VOR_FAIL_NULL_V(key, std::string{});
    rsa.Reset(key);
    return "<RSAKeyValue>" + Element("Modulus", Param(key, OSSL_PKEY_PARAM_RSA_N, 0)) +
           Element("Exponent", Param(key, OSSL_PKEY_PARAM_RSA_E, 0)) + "</RSAKeyValue>";
}

std::optional<std::vector<uint8_t>> RSAEncrypt::Decrypt(const RSAKey& key, std::span<const uint8_t> data) {
    VOR_HOOK(&RSAEncrypt::Decrypt, key, data);
    VOR_FAIL_COND_V(!key.IsLoaded(), std::nullopt, "no key");
    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key.Get(), nullptr));
    std::size_t size = 0;
    // With a null output buffer EVP_PKEY_decrypt only reports an upper bound for the size. The
    // second call writes the text and sets its real length: for a 2048-bit key, 256 may shrink to
    // 32, hence the resize below.
    bool ok = ctx && EVP_PKEY_decrypt_init(ctx.get()) == 1 &&
              EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) == 1 &&
              EVP_PKEY_decrypt(ctx.get(), nullptr, &size, data.data(), data.size()) == 1;
    std::vector<uint8_t> out(size);
    ok = ok && EVP_PKEY_decrypt(ctx.get(), out.data(), &size, data.data(), data.size()) == 1;
    ERR_clear_error();
    VOR_FAIL_COND_V(!ok, std::nullopt, "cipher error");
    out.resize(size);
    return out;
}

std::optional<std::string> RSAEncrypt::DecryptPrivateKeyJava(std::string_view privateKeyJava, std::string_view data,
                                                             std::string_view encoding) {
    VOR_HOOK(&RSAEncrypt::DecryptPrivateKeyJava, privateKeyJava, data, encoding);
    // The name is only checked; the deciphered bytes go into the string unconverted and are not
    // validated as UTF-8.
    VOR_FAIL_COND_V(encoding != "UTF-8" && encoding != "utf-8", std::nullopt, "unknown encoding");
    RSAKey key;
    VOR_FAIL_COND_V(!RSAExtensions::FromPrivateKeyJavaString(key, privateKeyJava), std::nullopt, "bad private key");
    auto bytes = detail::Base64Decode(data);
    VOR_FAIL_COND_V(!bytes, std::nullopt, "data is not base64");
    auto plain = Decrypt(key, *bytes);
    if (!plain) {
        return std::nullopt;
    }
    std::string text(plain->begin(), plain->end());
    OPENSSL_cleanse(plain->data(), plain->size());
    return text;
}

} // namespace vor
