/*
 * Runs whole payloads through OpenSSL's triple-DES ECB cipher. MakeTransform turns a key into a
 * context fixed to one direction; the overloads that take a key build such a context for one call
 * and pass it to the overloads that take a transform. Those check the direction, then RunInto
 * restarts the context and processes the payload. A context is changed by each run, so calls
 * sharing one transform must not overlap.
 */
#include "core/crypto/DESEncrypt.h"

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <array>
#include <cstring>

namespace vor {
namespace {

using Bytes = std::span<const uint8_t>;
using Result = std::optional<std::vector<uint8_t>>;

// A failed fetch is remembered as well: the pointer stays null and MakeTransform then returns null
// for any key.
const EVP_CIPHER* Cipher() {
    // Fetched once: implicit fetching on every context would dominate small payloads.
    static EVP_CIPHER* const cipher = EVP_CIPHER_fetch(nullptr, "DES-EDE3-ECB", nullptr);
    return cipher;
}

// Null means a bad key size or an OpenSSL failure. The cipher takes 24 key bytes, so a 16-byte key
// is widened: bytes 16 to 23 repeat bytes 0 to 7.
DESEncrypt::Transform MakeTransform(Bytes key, int encrypt) {
    if (key.size() != 16 && key.size() != 24) {
        return nullptr;
    }
    std::array<uint8_t, 24> full{};
    std::memcpy(full.data(), key.data(), key.size());
    if (key.size() == 16) {
        std::memcpy(full.data() + 16, key.data(), 8); // two-key form: K3 = K1
    }
    DESEncrypt::Transform ctx(EVP_CIPHER_CTX_new());
    const EVP_CIPHER* cipher = Cipher();
    if (!ctx || !cipher || EVP_CipherInit_ex2(ctx.get(), cipher, full.data(), nullptr, encrypt, nullptr) != 1) {
        ctx.reset();
    }
    // Reached on success and failure alike, so the expanded key does not linger on the stack; a
    // plain memset of a dying array could be optimised away.
    OPENSSL_cleanse(full.data(), full.size());
    return ctx;
}

// Runs the whole input through a keyed context (restart, update, final with the padding) into
// `out`; the key schedule stays in the context.
bool RunInto(evp_cipher_ctx_st* ctx, Bytes data, std::vector<uint8_t>& out) {
    // Padding adds 1 to 8 bytes when enciphering, so 13 bytes become 16 and 16 become 24; eight
    // spare bytes cover the worst case.
    out.resize(data.size() + 8);
    int written = 0;
    int last = 0;
    // Null cipher and key keep the existing ones, and -1 keeps the direction; the call drops any
    // partial block left by an earlier failed run. Empty data skips the update, and enciphering it
    // still yields one 8-byte block of padding.
    if (EVP_CipherInit_ex2(ctx, nullptr, nullptr, nullptr, -1, nullptr) != 1 ||
        (!data.empty() &&
         EVP_CipherUpdate(ctx, out.data(), &written, data.data(), static_cast<int>(data.size())) != 1) ||
        EVP_CipherFinal_ex(ctx, out.data() + written, &last) != 1) {
        ERR_clear_error(); // keep the thread's error queue clean for the next caller
        out.clear();
        return false;
    }
    // Deciphering 16 bytes that hold 13 of payload writes 8 in the update, which holds back the
    // last block, and 5 in the final call, so the buffer shrinks from 24 to 13.
    out.resize(static_cast<std::size_t>(written + last));
    return true;
}

Result Run(evp_cipher_ctx_st* ctx, Bytes data) {
    std::vector<uint8_t> out;
    if (!RunInto(ctx, data, out)) {
        return std::nullopt;
    }
    return out;
}

} // namespace

void DESEncrypt::TransformDeleter::operator()(evp_cipher_ctx_st* ctx) const {
    EVP_CIPHER_CTX_free(ctx);
}

DESEncrypt::Transform DESEncrypt::CreateEncryptorTransform(Bytes key, Bytes iv) {
    VOR_HOOK(&DESEncrypt::CreateEncryptorTransform, key, iv);
    Transform t = MakeTransform(key, 1);
    VOR_FAIL_COND_V(!t, nullptr, "key must be 16 or 24 bytes");
    return t;
}

DESEncrypt::Transform DESEncrypt::CreateDecryptorTransform(Bytes key, Bytes iv) {
    VOR_HOOK(&DESEncrypt::CreateDecryptorTransform, key, iv);
    Transform t = MakeTransform(key, 0);
    VOR_FAIL_COND_V(!t, nullptr, "key must be 16 or 24 bytes");
    return t;
}

Result DESEncrypt::Des3EncodeECB(Bytes key, Bytes iv, Bytes data) {
    // The name is overloaded, so the cast to a function pointer type selects which overload is
    // hooked.
    VOR_HOOK_AS(Result(*)(Bytes, Bytes, Bytes), &DESEncrypt::Des3EncodeECB, key, iv, data);
    Transform t = MakeTransform(key, 1);
    VOR_FAIL_COND_V(!t, std::nullopt, "key must be 16 or 24 bytes");
    return Des3EncodeECB(t, data);
}

Result DESEncrypt::Des3EncodeECB(const Transform& iTransform, Bytes data) {
    VOR_HOOK_AS(Result(*)(const Transform&, Bytes), &DESEncrypt::Des3EncodeECB, iTransform, data);
    VOR_FAIL_NULL_V(iTransform, std::nullopt);
    // RunInto keeps whatever direction the context has, so without this test a deciphering
    // transform would run the data the wrong way.
    VOR_FAIL_COND_V(EVP_CIPHER_CTX_is_encrypting(iTransform.get()) != 1, std::nullopt, "transform deciphers");
    Result out = Run(iTransform.get(), data);
    VOR_FAIL_COND_V(!out, std::nullopt, "cipher error");
    return out;
}

Result DESEncrypt::Des3DecodeECB(Bytes key, Bytes iv, Bytes data) {
    VOR_HOOK_AS(Result(*)(Bytes, Bytes, Bytes), &DESEncrypt::Des3DecodeECB, key, iv, data);
    Transform t = MakeTransform(key, 0);
    VOR_FAIL_COND_V(!t, std::nullopt, "key must be 16 or 24 bytes");
    return Des3DecodeECB(t, data);
}

Result DESEncrypt::Des3DecodeECB(const Transform& iTransform, Bytes data) {
    VOR_HOOK_AS(Result(*)(const Transform&, Bytes), &DESEncrypt::Des3DecodeECB, iTransform, data);
    VOR_FAIL_NULL_V(iTransform, std::nullopt);
    VOR_FAIL_COND_V(EVP_CIPHER_CTX_is_encrypting(iTransform.get()) != 0, std::nullopt, "transform enciphers");
    VOR_FAIL_COND_V(data.size() % 8 != 0, std::nullopt, "length is not a multiple of 8");
    // The final call fails when a deciphering context has received no block, so empty input is
    // answered here. The pair is not symmetric: encoding nothing gives 8 bytes.
    if (data.empty()) {
        return std::vector<uint8_t>{};
    }
    Result out = Run(iTransform.get(), data);
    VOR_FAIL_COND_V(!out, std::nullopt, "bad padding");
    return out;
}

bool DESEncrypt::Des3EncodeECB(const Transform& iTransform, Bytes data, std::vector<uint8_t>& out) {
    VOR_HOOK_AS(bool (*)(const Transform&, Bytes, std::vector<uint8_t>&), &DESEncrypt::Des3EncodeECB, iTransform, data,
                out);
    // Emptied before the checks so that each early return leaves no stale bytes, while the
    // capacity is kept. For the same reason `data` must not view `out`.
    out.clear();
    VOR_FAIL_NULL_V(iTransform, false);
    VOR_FAIL_COND_V(EVP_CIPHER_CTX_is_encrypting(iTransform.get()) != 1, false, "transform deciphers");
    VOR_FAIL_COND_V(!RunInto(iTransform.get(), data, out), false, "cipher error");
    return true;
}

bool DESEncrypt::Des3DecodeECB(const Transform& iTransform, Bytes data, std::vector<uint8_t>& out) {
    VOR_HOOK_AS(bool (*)(const Transform&, Bytes, std::vector<uint8_t>&), &DESEncrypt::Des3DecodeECB, iTransform, data,
                out);
    out.clear();
    VOR_FAIL_NULL_V(iTransform, false);
    VOR_FAIL_COND_V(EVP_CIPHER_CTX_is_encrypting(iTransform.get()) != 0, false, "transform enciphers");
    VOR_FAIL_COND_V(data.size() % 8 != 0, false, "length is not a multiple of 8");
    if (data.empty()) {
        return true;
    }
    // The buffer briefly needs data.size() + 8 bytes even though the result is shorter, so that is
    // the capacity to reserve.
    VOR_FAIL_COND_V(!RunInto(iTransform.get(), data, out), false, "bad padding");
    return true;
}

} // namespace vor
