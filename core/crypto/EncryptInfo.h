#pragma once
// Process-wide cipher state of socket payloads: the session key arrives RSA-enciphered for the
// client's private key (a setting, CoreSettings::RsaPrivateKey) and then drives Triple-DES on
// the commands that the server's rules select.
//
// Thread safety: the network thread enciphers and deciphers while the main thread may install
// a new key. The key and rules form one immutable state, replaced whole under a lock; each
// call works on the state in force when it started. The receive path reads it through a
// ReceiveView, which takes no lock unless the keys have changed.

#include "core/crypto/DESEncrypt.h"
#include "core/lifecycle/Singleton.h"
#include "platform/hook/Hook.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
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

    EncryptInfo();

    // Installs the session key (base64 of the RSA-enciphered base64 text of the Triple-DES key)
    // and the rules. On any failure (bad base64, RSA error, a key that is not 16 or 24 bytes)
    // logs one line, returns false and leaves the previous key and rules in force.
    bool SetEncrypt(std::string_view _deskey, std::vector<EncryptRule> _listEncryptCmd);

    // Whether the payloads of `cmdID` are enciphered under the current rules.
    bool IsEncryptCmd(int32_t cmdID) const;

    // Enciphers when the command is selected; crcCode is the checksum of the bytes that go out.
    // Absent, with crcCode -1, when enciphering fails: nothing may be sent then.
    std::optional<std::vector<uint8_t>> EncryptData(int32_t cmdID, std::vector<uint8_t> data, int32_t& crcCode);
    // The same without copying: the bytes to send are `data` itself when the command is not
    // enciphered, else the enciphered bytes, made in `scratch` (whose storage is reused).
    std::optional<std::span<const uint8_t>> EncryptData(int32_t cmdID, std::span<const uint8_t> data, int32_t& crcCode,
                                                        std::vector<uint8_t>& scratch);
    // crcCode is the checksum of the bytes as received; absent when deciphering fails.
    std::optional<std::vector<uint8_t>> DecryptData(int32_t cmdID, std::vector<uint8_t> data, int32_t& crcCode);

private:
    struct State;

public:
    // One receiver's view of the cipher state: the state in force, refreshed when the keys
    // change (one atomic load per call otherwise), and one decipher context keyed once per
    // key generation. Used by one thread at a time.
    class ReceiveView {
    public:
        explicit ReceiveView(const EncryptInfo& info);
        ~ReceiveView();
        ReceiveView(const ReceiveView&) = delete;
        ReceiveView& operator=(const ReceiveView&) = delete;

        // Whether the payloads of `cmdID` are enciphered under the state in force.
        bool IsEncryptCmd(int32_t cmdID) {
            VOR_HOOK(&EncryptInfo::ReceiveView::IsEncryptCmd, this, cmdID);
            if (m_generation != m_info->m_generation.load(std::memory_order_acquire)) {
                Refresh();
            }
            if (m_hasLast && m_lastCmd == cmdID) {
                return m_lastEncrypt; // a stream mostly repeats its commands
            }
            return Select(cmdID);
        }
        // Deciphers an enciphered payload into `out` (storage reused); false when it does not
        // decipher (`out` then empty).
        bool Decrypt(std::span<const uint8_t> data, std::vector<uint8_t>& out);

    private:
        void Refresh();
        bool Select(int32_t cmdID);

        const EncryptInfo* m_info;
        uint64_t m_generation = 0;
        std::shared_ptr<const State> m_state;
        DESEncrypt::Transform m_transform; // keyed for m_state, made on first use
        int32_t m_lastCmd = 0;             // the last command asked and its answer
        bool m_lastEncrypt = false;
        bool m_hasLast = false;
    };

private:
    struct Snapshot {
        bool encrypt = false;
        std::array<uint8_t, 24> key{};
        std::size_t keySize = 0;
    };
    Snapshot Select(int32_t cmdID) const;
    static bool Matches(const std::vector<EncryptRule>& rules, int32_t cmdID);

    // The key and rules in force, replaced whole by SetEncrypt; never changed in place.
    struct State {
        std::vector<uint8_t> m_desKey;
        std::vector<EncryptRule> m_listEncryptCmd;
        ~State();
    };

    mutable std::mutex m_mutex;
    std::shared_ptr<const State> m_state; // under m_mutex; null until the first key
    std::atomic<uint64_t> m_generation;   // changes with m_state; unique across instances
    std::array<uint8_t, 8> iv{};
};

} // namespace vor
