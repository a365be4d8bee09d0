#pragma once
// The saved account password in protected form: AES-256-GCM under a 256-bit key of the
// platform's secure key store (headless: a key file readable only by its user, kept beside
// the persistent data and never in the preference store). Stored as
// "v1:" + base64(nonce 12 bytes, ciphertext, tag 16 bytes). Main thread.

#include <string>
#include <string_view>

namespace vor::Login {

class SavedPassword {
public:
    // The protected form; empty when no key could be had (nothing is stored then).
    static std::string Protect(std::string_view clear);
    // The clear text; empty for a value that does not decipher (or an empty one).
    static std::string Reveal(std::string_view stored);
    // The key file of the headless key store.
    static std::string KeyPath();
    // Overwrites a secret held in memory before it is dropped.
    static void Wipe(std::string& secret);
};

} // namespace vor::Login
