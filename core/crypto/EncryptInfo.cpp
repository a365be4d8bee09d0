/*
 * Turns an RSA-wrapped session key and a rule list into one shared state, then uses it to encipher
 * outgoing and decipher incoming payloads. SetEncrypt unwraps and checks the key before it swaps
 * the state under the mutex. EncryptData and DecryptData copy what they need through Select and
 * run the cipher outside the lock. ReceiveView keeps its own reference to the state and compares
 * generation numbers to notice a swap. Until a key is installed no command is selected, so
 * payloads pass through unchanged.
 */
#include "core/crypto/EncryptInfo.h"

#include "core/crypto/Base64.h"
#include "core/crypto/CRC32.h"
#include "core/crypto/CoreSettings.h"
#include "core/crypto/DESEncrypt.h"
#include "core/crypto/RSAEncrypt.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <openssl/crypto.h>

namespace vor {
namespace {
// Created before main: Singleton creation takes no lock, and the network thread must never race it.
[[maybe_unused]] EncryptInfo& g_eager = EncryptInfo::Instance();

// Generations are unique across instances, so a view never mistakes one instance's state
// for another's.
std::atomic<uint64_t> g_nextGeneration{1};
// The counter is constant-initialized, so it already holds 1 when g_eager's dynamic initializer
// constructs the singleton and calls this. No generation is 0, the value a new ReceiveView starts
// with.
uint64_t NextGeneration() {
    return g_nextGeneration.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

EncryptInfo::EncryptInfo() : m_generation(NextGeneration()) {}

// Runs when the last shared_ptr goes, which may be in a ReceiveView that still held a replaced
// key.
EncryptInfo::State::~State() {
    OPENSSL_cleanse(m_desKey.data(), m_desKey.size());
}

bool EncryptInfo::SetEncrypt(std::string_view _deskey, std::vector<EncryptRule> _listEncryptCmd) {
    VOR_HOOK(&EncryptInfo::SetEncrypt, this, _deskey, std::move(_listEncryptCmd));
    auto wrapped = detail::Base64Decode(_deskey);
    VOR_FAIL_COND_V(!wrapped || wrapped->empty(), false, "key is not base64");
    RSAKey priKey;
    VOR_FAIL_COND_V(!RSAExtensions::FromPrivateKeyJavaString(priKey, CoreSettings::RsaPrivateKey()), false,
                    "the private key setting is not a PKCS#8 RSA key");
    auto text = RSAEncrypt::Decrypt(priKey, *wrapped);
    VOR_FAIL_COND_V(!text, false, "key is not deciphered by the private key");
    // The RSA plaintext is itself base64 text: a 24-byte key arrives as 32 characters. The text is
    // wiped before the result is checked, so the failure path leaves none behind either.
    auto key = detail::Base64Decode(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
    OPENSSL_cleanse(text->data(), text->size());
    VOR_FAIL_COND_V(!key, false, "deciphered key is not base64");
    if (key->size() != 16 && key->size() != 24) {
        OPENSSL_cleanse(key->data(), key->size());
        VOR_ERROR("deciphered key is not 16 or 24 bytes");
        return false;
    }
    // Every check has passed by here; the earlier returns never touch m_state, which is what keeps
    // the previous key and rules in force.
    auto state = std::make_shared<State>();
    state->m_desKey = std::move(*key);
    state->m_listEncryptCmd = std::move(_listEncryptCmd);
    std::shared_ptr<const State> old;
    {
        // State and generation change under one lock, so Refresh, which reads both under it,
        // cannot pair a new number with an old state. `old` is declared outside this block so that
        // a final release, with its wipe, happens after the mutex is unlocked.
        std::lock_guard lock(m_mutex);
        old = std::exchange(m_state, std::move(state));
        m_generation.store(NextGeneration(), std::memory_order_release);
    }
    return true; // `old` is cleansed when its last reader lets go
}

// Rules only add commands: one with isEncrypt other than 1 is skipped and does not exclude
// anything, so rule order is irrelevant. With an enabled type 1 rule from 10000 to 10010, 10009
// matches, 10010 does not because the end is exclusive, and 10005 does not because cmdSpecial is
// checked first.
bool EncryptInfo::Matches(const std::vector<EncryptRule>& rules, int32_t cmdID) {
    VOR_HOOK(&EncryptInfo::Matches, rules, cmdID);
    if (std::find(cmdSpecial.begin(), cmdSpecial.end(), cmdID) != cmdSpecial.end()) {
        return false;
    }
    for (const auto& r : rules) {
        if (r.isEncrypt != 1) {
            continue;
        }
        if ((r.type == 1 && r.startCmd <= cmdID && cmdID < r.endCmd) || (r.type == 2 && cmdID == r.startCmd)) {
            return true;
        }
    }
    return false;
}

bool EncryptInfo::IsEncryptCmd(int32_t cmdID) const {
    VOR_HOOK(&EncryptInfo::IsEncryptCmd, this, cmdID);
    return Select(cmdID).encrypt;
}

// Decision and key come from the same state, so a concurrent SetEncrypt cannot mix old rules with
// a new key. Callers that use the key wipe their copy.
EncryptInfo::Snapshot EncryptInfo::Select(int32_t cmdID) const {
    VOR_HOOK(&EncryptInfo::Select, this, cmdID);
    Snapshot s;
    std::lock_guard lock(m_mutex);
    if (!m_state || !Matches(m_state->m_listEncryptCmd, cmdID)) {
        return s;
    }
    s.encrypt = true;
    // SetEncrypt admits only 16 or 24 bytes, so the whole key fits; the minimum keeps the copy
    // within the array regardless.
    s.keySize = std::min(m_state->m_desKey.size(), s.key.size());
    std::memcpy(s.key.data(), m_state->m_desKey.data(), s.keySize);
    return s;
}

std::optional<std::vector<uint8_t>> EncryptInfo::EncryptData(int32_t cmdID, std::vector<uint8_t> data,
                                                             int32_t& crcCode) {
    VOR_HOOK_AS(std::optional<std::vector<uint8_t>>(EncryptInfo::*)(int32_t, std::vector<uint8_t>, int32_t&),
                &EncryptInfo::EncryptData, this, cmdID, std::move(data), crcCode);
    Snapshot s = Select(cmdID);
    if (s.encrypt) {
        auto out = DESEncrypt::Des3EncodeECB(std::span(s.key.data(), s.keySize), iv, data);
        // Wiped before the result is checked, so both outcomes drop the key copy.
        OPENSSL_cleanse(s.key.data(), s.key.size());
        if (!out) {
            crcCode = -1;
            VOR_ERROR("enciphering failed; the payload must not be sent");
            return std::nullopt;
        }
        data = std::move(*out);
    }
    crcCode = CRC32::Calculate(data);
    return data;
}

// The returned span owns nothing: it points into the caller's `data` or into `scratch`, so it is
// valid only while that buffer lives and is not modified.
std::optional<std::span<const uint8_t>> EncryptInfo::EncryptData(int32_t cmdID, std::span<const uint8_t> data,
                                                                 int32_t& crcCode, std::vector<uint8_t>& scratch) {
    VOR_HOOK_AS(std::optional<std::span<const uint8_t>>(EncryptInfo::*)(int32_t, std::span<const uint8_t>, int32_t&,
                                                                        std::vector<uint8_t>&),
                &EncryptInfo::EncryptData, this, cmdID, data, crcCode, scratch);
    Snapshot s = Select(cmdID);
    std::span<const uint8_t> out = data;
    if (s.encrypt) {
        DESEncrypt::Transform t = DESEncrypt::CreateEncryptorTransform(std::span(s.key.data(), s.keySize), iv);
        OPENSSL_cleanse(s.key.data(), s.key.size());
        if (!t || !DESEncrypt::Des3EncodeECB(t, data, scratch)) {
            crcCode = -1;
            VOR_ERROR("enciphering failed; the payload must not be sent");
            return std::nullopt;
        }
        out = scratch;
    }
    crcCode = CRC32::Calculate(out);
    return out;
}

std::optional<std::vector<uint8_t>> EncryptInfo::DecryptData(int32_t cmdID, std::vector<uint8_t> data,
                                                             int32_t& crcCode) {
    VOR_HOOK(&EncryptInfo::DecryptData, this, cmdID, std::move(data), crcCode);
    // Taken before deciphering, because EncryptData computes its checksum over the enciphered
    // bytes. It is set even when deciphering then fails; comparing it is left to the caller.
    crcCode = CRC32::Calculate(data);
    Snapshot s = Select(cmdID);
    if (!s.encrypt) {
        return data;
    }
    auto out = DESEncrypt::Des3DecodeECB(std::span(s.key.data(), s.keySize), iv, data);
    OPENSSL_cleanse(s.key.data(), s.key.size());
    VOR_FAIL_COND_V(!out, std::nullopt, "deciphering failed");
    return out;
}

// Keeps a bare pointer, so `info` must outlive the view. The state stays null until the first
// IsEncryptCmd sees a differing generation and refreshes.
EncryptInfo::ReceiveView::ReceiveView(const EncryptInfo& info) : m_info(&info) {}

EncryptInfo::ReceiveView::~ReceiveView() = default;

void EncryptInfo::ReceiveView::Refresh() {
    VOR_HOOK(&EncryptInfo::ReceiveView::Refresh, this);
    std::lock_guard lock(m_info->m_mutex);
    m_state = m_info->m_state;
    m_generation = m_info->m_generation.load(std::memory_order_relaxed);
    // The old transform is keyed for the replaced state, and the remembered answer came from its
    // rules; keeping either would apply outdated keys or rules.
    m_transform.reset(); // keyed again on first use
    m_hasLast = false;
}

// Stores the answer that IsEncryptCmd returns directly while the same command repeats and the
// generation stands.
bool EncryptInfo::ReceiveView::Select(int32_t cmdID) {
    VOR_HOOK(&EncryptInfo::ReceiveView::Select, this, cmdID);
    m_lastCmd = cmdID;
    m_lastEncrypt = m_state && Matches(m_state->m_listEncryptCmd, cmdID);
    m_hasLast = true;
    return m_lastEncrypt;
}

// Uses the state taken by the last IsEncryptCmd and checks neither generation nor rules, so ask
// IsEncryptCmd first for each payload. On a view that was never refreshed it returns false.
bool EncryptInfo::ReceiveView::Decrypt(std::span<const uint8_t> data, std::vector<uint8_t>& out) {
    VOR_HOOK(&EncryptInfo::ReceiveView::Decrypt, this, data, out);
    out.clear();
    VOR_FAIL_NULL_V(m_state, false);
    if (!m_transform) {
        m_transform = DESEncrypt::CreateDecryptorTransform(m_state->m_desKey, m_info->iv);
        VOR_FAIL_NULL_V(m_transform, false);
    }
    VOR_FAIL_COND_V(!DESEncrypt::Des3DecodeECB(m_transform, data, out), false, "deciphering failed");
    return true;
}

} // namespace vor
