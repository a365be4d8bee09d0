// Triple-DES per payload, as the connection pays it: EncryptInfo's EncryptData and DecryptData
// (snapshot, new context, cipher, checksum), and the bare cipher on one reused transform.
#include "core/crypto/CoreSettings.h"
#include "core/crypto/DESEncrypt.h"
#include "core/crypto/EncryptInfo.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Base64 needs four characters for every three bytes begun: 24 bytes give 32 characters, 25 give
// 36. EVP_EncodeBlock also writes a closing zero, which falls on the string's own terminator, and
// returns the length without it.
std::string B64(const unsigned char* p, int n) {
    std::string out(static_cast<std::size_t>((n + 2) / 3 * 4), '\0');
    out.resize(static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), p, n)));
    return out;
}

// An EncryptInfo with a session key made here, enciphering command 60001.
vor::EncryptInfo& Keyed() {
    // Runs once, on the first call; later benchmarks reuse the same instance, and the slow RSA key
    // generation stays outside the timed loops.
    static vor::EncryptInfo* info = [] {
        EVP_PKEY* pkey = EVP_RSA_gen(2048);
        PKCS8_PRIV_KEY_INFO* p8 = EVP_PKEY2PKCS8(pkey);
        unsigned char* der = nullptr;
        // With a null der, OpenSSL allocates the buffer itself, hence the OPENSSL_free below.
        int n = i2d_PKCS8_PRIV_KEY_INFO(p8, &der);
        vor::CoreSettings::SetRsaPrivateKey(B64(der, n));
        OPENSSL_free(der);
        PKCS8_PRIV_KEY_INFO_free(p8);
        std::vector<unsigned char> key(24);
        for (std::size_t i = 0; i < key.size(); ++i) {
            // The cast wraps at 256 (i = 7 gives 260, stored as 4). The 24 bytes all differ, so
            // the three DES keys in them do too.
            key[i] = static_cast<unsigned char>(i * 37 + 1);
        }
        // The Base64 text of the key, 32 characters, is what gets wrapped with RSA, not the raw 24
        // bytes.
        std::string inner = B64(key.data(), static_cast<int>(key.size()));
        EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(pkey, nullptr);
        EVP_PKEY_encrypt_init(ctx);
        EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING);
        // Capacity on the way in, actual length on the way out: a 2048-bit key yields 256 bytes,
        // so the encoding below uses size and not wrapped.size().
        std::size_t size = 512;
        std::vector<unsigned char> wrapped(size);
        EVP_PKEY_encrypt(ctx, wrapped.data(), &size, reinterpret_cast<const unsigned char*>(inner.data()),
                         inner.size());
        EVP_PKEY_CTX_free(ctx);
        EVP_PKEY_free(pkey);
        vor::EncryptInfo& e = vor::EncryptInfo::Instance();
        // The matching private key has to be installed before this call, since the session key
        // arrives wrapped with its public half.
        e.SetEncrypt(B64(wrapped.data(), static_cast<int>(size)), {{1, 60000, 60100, 1}});
        return &e;
    }();
    return *info;
}

void BM_EncryptData(benchmark::State& state) {
    auto& info = Keyed();
    std::vector<uint8_t> payload(static_cast<std::size_t>(state.range(0)), 0x5A);
    int32_t crc = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(info.EncryptData(60001, payload, crc));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_DecryptData(benchmark::State& state) {
    auto& info = Keyed();
    int32_t crc = 0;
    // Enciphered once, outside the loop, so that only deciphering is timed. The result is
    // dereferenced unchecked, which relies on Keyed having set up this command.
    auto sent = *info.EncryptData(60001, std::vector<uint8_t>(static_cast<std::size_t>(state.range(0)), 0x5A), crc);
    for (auto _ : state) {
        benchmark::DoNotOptimize(info.DecryptData(60001, sent, crc));
    }
    // Counts plaintext bytes, not the length of the enciphered data, so the rate compares directly
    // with BM_EncryptData.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_Des3EncodeReusedTransform(benchmark::State& state) {
    std::vector<uint8_t> key(24, 3);
    // Created outside the loop, so the cost of setting up the key is not part of the figure.
    auto t = vor::DESEncrypt::CreateEncryptorTransform(key, std::vector<uint8_t>(8));
    std::vector<uint8_t> payload(static_cast<std::size_t>(state.range(0)), 0x5A);
    for (auto _ : state) {
        benchmark::DoNotOptimize(vor::DESEncrypt::Des3EncodeECB(t, payload));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

// The multiplier of 4 gives payloads of 64, 256, 1024 and 4096 bytes.
BENCHMARK(BM_EncryptData)->RangeMultiplier(4)->Range(64, 4096);
BENCHMARK(BM_DecryptData)->RangeMultiplier(4)->Range(64, 4096);
BENCHMARK(BM_Des3EncodeReusedTransform)->RangeMultiplier(4)->Range(64, 4096);

} // namespace
