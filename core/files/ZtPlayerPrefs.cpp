/*
 * Puts the player's id in front of preference keys and passes the calls on to the engine's
 * PlayerPrefs. Each scoped call first asks NoPlayer, then builds its key with StoreKey; without a
 * player, writes and deletes are dropped and reads return the default. Nothing is cached here, so
 * a change of PlayerUid takes effect with the next call.
 */
#include "core/files/ZtPlayerPrefs.h"

#include "platform/engine/core/PlayerPrefs.h"
#include "platform/hook/Hook.h"

namespace vor {
namespace {
using engine::PlayerPrefs;
// Scoped while no player is known: the call has nothing to act on.
bool NoPlayer(bool bWithId) {
    // Only 0 means no player; a plain key passes whatever PlayerUid holds.
    return bWithId && ZtPlayerPrefs::PlayerUid == 0;
}
} // namespace

// With PlayerUid 42, "volume" becomes "42_volume"; unscoped it stays "volume". A plain key written
// as "42_volume" therefore names the same entry. PlayerUid 0 is not refused here and would give
// "0_volume", so callers check NoPlayer first.
std::string ZtPlayerPrefs::StoreKey(std::string_view strKey, bool bWithId) {
    VOR_HOOK(&ZtPlayerPrefs::StoreKey, strKey, bWithId);
    if (!bWithId) {
        return std::string(strKey);
    }
    return std::to_string(PlayerUid) + "_" + std::string(strKey);
}

// Without a player the value is dropped silently, and the caller gets no sign of it.
void ZtPlayerPrefs::SetInt(std::string_view strKey, int nValue, bool bWithId) {
    VOR_HOOK(&ZtPlayerPrefs::SetInt, strKey, nValue, bWithId);
    if (!NoPlayer(bWithId)) {
        PlayerPrefs::SetInt(StoreKey(strKey, bWithId), nValue);
    }
}

int ZtPlayerPrefs::GetInt(std::string_view strKey, bool bWithId) {
    // The signature is spelled out because the address of an overloaded method is ambiguous by
    // itself.
    VOR_HOOK_AS(int (*)(std::string_view, bool), &ZtPlayerPrefs::GetInt, strKey, bWithId);
    return GetInt(strKey, 0, bWithId);
}

// A call with two arguments picks its overload by type: GetInt("k", 5) lands here with 5 as the
// default, while GetInt("k", true) takes the flag version.
int ZtPlayerPrefs::GetInt(std::string_view strKey, int nDefaultValue, bool bWithId) {
    VOR_HOOK_AS(int (*)(std::string_view, int, bool), &ZtPlayerPrefs::GetInt, strKey, nDefaultValue, bWithId);
    if (NoPlayer(bWithId)) {
        return nDefaultValue;
    }
    return PlayerPrefs::GetInt(StoreKey(strKey, bWithId), nDefaultValue);
}

void ZtPlayerPrefs::SetString(std::string_view strKey, std::string_view nValue, bool bWithId) {
    VOR_HOOK(&ZtPlayerPrefs::SetString, strKey, nValue, bWithId);
    if (!NoPlayer(bWithId)) {
        PlayerPrefs::SetString(StoreKey(strKey, bWithId), nValue);
    }
}

std::string ZtPlayerPrefs::GetString(std::string_view strKey, bool bWithId) {
    VOR_HOOK_AS(std::string(*)(std::string_view, bool), &ZtPlayerPrefs::GetString, strKey, bWithId);
    // The empty view is the default, so a missing player gives an empty string.
    return GetString(strKey, std::string_view(), bWithId);
}

std::string ZtPlayerPrefs::GetString(std::string_view strKey, std::string_view nDefaultValue, bool bWithId) {
    VOR_HOOK_AS(std::string(*)(std::string_view, std::string_view, bool), &ZtPlayerPrefs::GetString, strKey,
                nDefaultValue, bWithId);
    if (NoPlayer(bWithId)) {
        return std::string(nDefaultValue);
    }
    return PlayerPrefs::GetString(StoreKey(strKey, bWithId), nDefaultValue);
}

void ZtPlayerPrefs::SetFloat(std::string_view strKey, float nValue, bool bWithId) {
    VOR_HOOK(&ZtPlayerPrefs::SetFloat, strKey, nValue, bWithId);
    if (!NoPlayer(bWithId)) {
        PlayerPrefs::SetFloat(StoreKey(strKey, bWithId), nValue);
    }
}

float ZtPlayerPrefs::GetFloat(std::string_view strKey, bool bWithId) {
    VOR_HOOK_AS(float (*)(std::string_view, bool), &ZtPlayerPrefs::GetFloat, strKey, bWithId);
    return GetFloat(strKey, 0.0f, bWithId);
}

float ZtPlayerPrefs::GetFloat(std::string_view strKey, float fDefaultValue, bool bWithId) {
    VOR_HOOK_AS(float (*)(std::string_view, float, bool), &ZtPlayerPrefs::GetFloat, strKey, fDefaultValue, bWithId);
    if (NoPlayer(bWithId)) {
        return fDefaultValue;
    }
    return PlayerPrefs::GetFloat(StoreKey(strKey, bWithId), fDefaultValue);
}

bool ZtPlayerPrefs::HasKey(std::string_view strKey, bool bWithId) {
    VOR_HOOK(&ZtPlayerPrefs::HasKey, strKey, bWithId);
    // The player test comes first, so a scoped key counts as absent while there is no player.
    return !NoPlayer(bWithId) && PlayerPrefs::HasKey(StoreKey(strKey, bWithId));
}

void ZtPlayerPrefs::DeleteKey(std::string_view strKey, bool bWithId) {
    VOR_HOOK(&ZtPlayerPrefs::DeleteKey, strKey, bWithId);
    if (!NoPlayer(bWithId)) {
        PlayerPrefs::DeleteKey(StoreKey(strKey, bWithId));
    }
}

// Needs no player, as it does not go through NoPlayer.
void ZtPlayerPrefs::Save() {
    VOR_HOOK(&ZtPlayerPrefs::Save);
    PlayerPrefs::Save();
}

void ZtPlayerPrefs::DeleteAll() {
    VOR_HOOK(&ZtPlayerPrefs::DeleteAll);
    PlayerPrefs::DeleteAll();
}

} // namespace vor
