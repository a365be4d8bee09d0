/*
 * Appends a copy of each fighter, duplicates included, until ResetBattle empties the list; other
 * fields survive that reset.
 */
#include "battle/rules/GlobleData.h"

#include "platform/hook/Hook.h"

namespace vor {

void GlobleData::AddFightPlayer(const MBattleFighter& player) {
    VOR_HOOK(&GlobleData::AddFightPlayer, player);
    players.push_back(player);
}

void GlobleData::ResetBattle() {
    VOR_HOOK(&GlobleData::ResetBattle);
    players.clear();
}

} // namespace vor
