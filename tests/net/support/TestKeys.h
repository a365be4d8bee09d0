#pragma once
// A throwaway RSA key pair for the cipher paths of the connection tests: the private key goes
// into the core settings, the public key wraps session keys as the server does.

#include "core/crypto/Base64.h"
#include "core/crypto/CoreSettings.h"
#include "core/crypto/EncryptInfo.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>
#include <string>
#include <vector>

namespace vor::testnet {

class TestKeys {
public:
    static const TestKeys& Get() {
        static const TestKeys keys;
        return keys;
    }

    // The server's form of a session key: base64(RSA(base64(key))).
    std::string Wrap(const std::vector<uint8_t>& desKey) const {
        const std::string inner = vor::detail::Base64Encode(desKey);
        const std::vector<uint8_t> plain(inner.begin(), inner.end());
        EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(m_key.get(), nullptr);
        EVP_PKEY_encrypt_init(ctx);
        EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING);
        std::size_t size = 0;
        EVP_PKEY_encrypt(ctx, nullptr, &size, plain.data(), plain.size());
        std::vector<uint8_t> out(size);
        EVP_PKEY_encrypt(ctx, out.data(), &size, plain.data(), plain.size());
        EVP_PKEY_CTX_free(ctx);
        out.resize(size);
        return vor::detail::Base64Encode(out);
    }

    // Installs `desKey` with `rules` in the process-wide cipher state.
    bool Install(const std::vector<uint8_t>& desKey, std::vector<EncryptRule> rules) const {
        CoreSettings::SetRsaPrivateKey(m_private);
        const bool ok = EncryptInfo::Instance().SetEncrypt(Wrap(desKey), std::move(rules));
        CoreSettings::SetRsaPrivateKey("");
        return ok;
    }
    // The private key in the form the core settings take it.
    const std::string& PrivateKey() const { return m_private; }
    // No rules: nothing is enciphered any more.
    void Uninstall() const { Install(std::vector<uint8_t>(24, 0x11), {}); }

private:
    TestKeys() : m_key(EVP_RSA_gen(1024), &EVP_PKEY_free) {
        PKCS8_PRIV_KEY_INFO* p8 = EVP_PKEY2PKCS8(m_key.get());
        unsigned char* der = nullptr;
        const int n = i2d_PKCS8_PRIV_KEY_INFO(p8, &der);
        PKCS8_PRIV_KEY_INFO_free(p8);
        m_private = vor::detail::Base64Encode(std::span<const uint8_t>(der, static_cast<std::size_t>(n)));
        OPENSSL_free(der);
    }

    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> m_key;
    std::string m_private;
};

} // namespace vor::testnet
