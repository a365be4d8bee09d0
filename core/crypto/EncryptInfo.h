#pragma once
// Process-wide cipher state of socket payloads: the session key arrives RSA-enciphered for the
// client's private key (a setting, CoreSettings::RsaPrivateKey) and then drives Triple-DES on
// the commands that the server's rules select.
//
// Thread safety: the network thread enciphers and deciphers while the main thread may install
// a new key; the key and rules are swapped under a lock and each call works on a snapshot.

#include "core/lifecycle/Singleton.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vor {

// One rule of the server's encryption info: type 1 covers startCmd <= id < endCmd, type 2 the
// single id startCmd; a rule applies only when isEncrypt is 1.
struct EncryptRule {
    int32_t type = 0;
    int32_t startCmd = 0;
    int32_t endCmd = 0;
    int32_t isEncrypt = 0;
};

// Copies protocol records that carry the members type, startCmd, endCmd and isEncrypt.
template <class Range> std::vector<EncryptRule> ToEncryptRules(const Range& records) {
    std::vector<EncryptRule> rules;
    for (const auto& r : records) {
        rules.push_back({static_cast<int32_t>(r.type), static_cast<int32_t>(r.startCmd), static_cast<int32_t>(r.endCmd),
                         static_cast<int32_t>(r.isEncrypt)});
    }
    return rules;
}

class EncryptInfo : public Singleton<EncryptInfo> {
public:
    // Commands whose payloads are never enciphered, whatever the rules say.
    static constexpr std::array<int32_t, 14> cmdSpecial{10001, 10002, 10003, 10004,  10005, 10006, 10007,
                                                        10008, 20001, 20005, 100000, 20049, 10012, 20059};

    EncryptInfo() = default;

    // Installs the session key (base64 of the RSA-enciphered base64 text of the Triple-DES key)
    // and the rules. On any failure (bad base64, RSA error, a key that is not 16 or 24 bytes)
    // logs one line, returns false and leaves the previous key and rules in force.
    bool SetEncrypt(std::string_view _deskey, std::vector<EncryptRule> _listEncryptCmd);

    // Whether the payloads of `cmdID` are enciphered under the current rules.
    bool IsEncryptCmd(int32_t cmdID) const;

    // Enciphers when the command is selected; crcCode is the checksum of the bytes that go out.
    // Absent, with crcCode -1, when enciphering fails: nothing may be sent then.
    std::optional<std::vector<uint8_t>> EncryptData(int32_t cmdID, std::vector<uint8_t> data, int32_t& crcCode);
    // crcCode is the checksum of the bytes as received; absent when deciphering fails.
    std::optional<std::vector<uint8_t>> DecryptData(int32_t cmdID, std::vector<uint8_t> data, int32_t& crcCode);

private:
    struct Snapshot {
        bool encrypt = false;
        std::array<uint8_t, 24> key{};
        std::size_t keySize = 0;
    };
    Snapshot Select(int32_t cmdID) const;
    static bool Matches(const std::vector<EncryptRule>& rules, int32_t cmdID);

    mutable std::mutex m_mutex;
    std::optional<std::vector<uint8_t>> m_desKey;
    std::optional<std::vector<EncryptRule>> m_listEncryptCmd;
    std::array<uint8_t, 8> iv{};
};

} // namespace vor
