/*
 * Enciphers the saved password for storage and deciphers it again, using OpenSSL and a random key
 * kept in a file of its own. Protect gets the key through StoreKey, which makes one if needed;
 * Reveal accepts only a key that already exists, since a new one could not open old data. Both
 * report failure as an empty string. Key bytes and failed plaintext are overwritten once they are
 * no longer needed. A text can be read back only while the key file it was made with remains in
 * place.
 */
#include "login/SavedPassword.h"

#include "core/crypto/Base64.h"
#include "platform/engine/core/Application.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace vor::Login {

namespace {

constexpr std::string_view kPrefix = "v1:";
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
using Key = std::array<unsigned char, kKeySize>;

struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

bool ReadKey(const std::string& path, Key& key) {
    // O_NOFOLLOW refuses a symbolic link as the last part of the path. The checks below use fstat
    // on the open descriptor, so they apply to the very file that is read, even if the path
    // changes meanwhile.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    // The file must be a regular one owned by the effective user, with no group or other
    // permission bits, and exactly 32 bytes long.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
              (st.st_mode & (S_IRWXG | S_IRWXO)) == 0 && st.st_size == static_cast<off_t>(kKeySize);
    ok = ok && ::read(fd, key.data(), kKeySize) == static_cast<ssize_t>(kKeySize);
    ::close(fd);
    return ok;
}

bool MakeKey(const std::string& path, Key& key) {
    std::error_code ec;
    // An error here is not examined: if the directory is absent, the open below fails and reports
    // it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (RAND_bytes(key.data(), static_cast<int>(kKeySize)) != 1) {
        return false;
    }
    // O_EXCL makes the call fail if the file already exists, so an existing key is never
    // overwritten here; StoreKey removes a rejected file first.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::write(fd, key.data(), kKeySize) == static_cast<ssize_t>(kKeySize) && ::fsync(fd) == 0;
    ::close(fd);
    // A partly written file is removed, so that no key of the wrong size stays behind.
    if (!ok) {
        std::filesystem::remove(path, ec);
    }
    return ok;
}

// The key of the store; made on first need. `create` false: only an existing key.
std::optional<Key> StoreKey(bool create) {
    const std::string path = SavedPassword::KeyPath();
    Key key{};
    if (ReadKey(path, key)) {
        return key;
    }
    if (!create) {
        return std::nullopt;
    }
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        // A key file we may not trust (other owner, open to others, wrong size): replace it.
        log::ErrorAt("SavedPassword.StoreKey", "the key file is not private; a new key is made");
        // Passwords enciphered under the replaced key can no longer be read; Reveal returns empty
        // text for them.
        std::filesystem::remove(path, ec);
    }
    if (!MakeKey(path, key)) {
        log::ErrorAt("SavedPassword.StoreKey", "no key could be stored");
        OPENSSL_cleanse(key.data(), key.size());
        return std::nullopt;
    }
    return key;
}

} // namespace

std::string SavedPassword::KeyPath() {
    VOR_HOOK(&SavedPassword::KeyPath);
    return engine::Application::persistentDataPath() + "/keystore/login.key";
}

void SavedPassword::Wipe(std::string& secret) {
    VOR_HOOK(&SavedPassword::Wipe, secret);
    if (!secret.empty()) {
        // Must come before clear(), which sets the size to 0. OPENSSL_cleanse is used because a
        // plain memset on memory about to be dropped may be optimised away.
        OPENSSL_cleanse(secret.data(), secret.size());
    }
    secret.clear();
}

std::string SavedPassword::Protect(std::string_view clear) {
    VOR_HOOK(&SavedPassword::Protect, clear);
    std::optional<Key> key = StoreKey(true);
    if (!key) {
        return {};
    }
    // GCM keeps the text length, so the parts have fixed places. A password of 8 bytes takes 12 +
    // 8 + 16 = 36 bytes, which become 48 base64 characters and 51 with the prefix.
    std::vector<unsigned char> out(kNonceSize + clear.size() + kTagSize);
    // A new nonce for every call: GCM loses its protection if a nonce repeats under the same key.
    // The same password therefore gives a different string each time.
    bool ok = RAND_bytes(out.data(), static_cast<int>(kNonceSize)) == 1;
    Ctx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    int tail = 0;
    ok = ok && ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key->data(), out.data()) == 1;
    ok = ok && EVP_EncryptUpdate(ctx.get(), out.data() + kNonceSize, &len,
                                 reinterpret_cast<const unsigned char*>(clear.data()), static_cast<int>(clear.size())) == 1;
    ok = ok && EVP_EncryptFinal_ex(ctx.get(), out.data() + kNonceSize + len, &tail) == 1;
    // The tag exists only after EncryptFinal, so this step has to stay last.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                                   out.data() + kNonceSize + clear.size()) == 1;
    OPENSSL_cleanse(key->data(), key->size());
    if (!ok) {
        VOR_ERROR("the password could not be enciphered");
        return {};
    }
    return std::string(kPrefix) + vor::detail::Base64Encode(out);
}

std::string SavedPassword::Reveal(std::string_view stored) {
    VOR_HOOK(&SavedPassword::Reveal, stored);
    // The prefix alone, without a body, is refused too.
    if (stored.size() <= kPrefix.size() || stored.substr(0, kPrefix.size()) != kPrefix) {
        return {};
    }
    std::optional<std::vector<uint8_t>> bytes = vor::detail::Base64Decode(stored.substr(kPrefix.size()));
    if (!bytes || bytes->size() < kNonceSize + kTagSize) {
        return {};
    }
    std::optional<Key> key = StoreKey(false);
    if (!key) {
        return {};
    }
    // Cannot wrap below zero, because shorter input was refused above: 36 bytes leave 8 of text,
    // 28 leave none.
    const std::size_t textSize = bytes->size() - kNonceSize - kTagSize;
    std::string clear(textSize, '\0');
    Ctx ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    int tail = 0;
    unsigned char* data = bytes->data();
    bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key->data(), data) == 1;
    ok = ok && EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(clear.data()), &len, data + kNonceSize,
                                 static_cast<int>(textSize)) == 1;
    // The expected tag must be set before DecryptFinal, which compares it and fails if the key,
    // nonce, ciphertext or tag does not match.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize),
                                   data + kNonceSize + textSize) == 1;
    ok = ok && EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(clear.data()) + len, &tail) == 1;
    OPENSSL_cleanse(key->data(), key->size());
    OPENSSL_cleanse(bytes->data(), bytes->size());
    if (!ok) {
        // DecryptUpdate has already written text before the tag was checked, so it is wiped and
        // not returned.
        Wipe(clear);
        return {};
    }
    return clear;
}

} // namespace vor::Login
