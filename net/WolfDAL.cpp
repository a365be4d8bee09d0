/*
 * Keeps the player's quick-chat sentences by sequence number and builds the five-slot list from
 * them on request. The load and get replies replace the stored map and record the mode, while an
 * accepted edit changes one entry. GetMsg packs the stored sentences and fills the free slots with
 * localized defaults of the recorded mode.
 */
#include "net/WolfDAL.h"

#include "messages/wolf_pack.rec.h"
#include "net/NetworkHost.h"

#include <array>

namespace vor {

void WolfDAL::S2CWolfLoad(CNetRecvMsg& msg) {
    VOR_HOOK(&WolfDAL::S2CWolfLoad, this, msg);
    // the message goes on to Lua: read a copy
    CNetRecvMsg copy = msg.Clone();
    std::optional<vor::S2CWolfLoad> record = copy.DeSerializeProtocol<vor::S2CWolfLoad>();
    if (!record) {
        return;
    }
    // qMsg serves both modes, so the old sentences go first or they would mix with the new ones.
    qMsg.clear();
    for (const MWolfQuickMsg& m : record->msgs) {
        qMsg[m.sequence] = m.msg.value();
    }
    msgType = MsgType::WOLD;
}

void WolfDAL::S2CWolfGetQuickMsg(CNetRecvMsg& msg) {
    VOR_HOOK(&WolfDAL::S2CWolfGetQuickMsg, this, msg);
    CNetRecvMsg copy = msg.Clone();
    std::optional<vor::S2CWolfGetQuickMsg> record = copy.DeSerializeProtocol<vor::S2CWolfGetQuickMsg>();
    if (!record) {
        return;
    }
    qMsg.clear();
    for (const MWolfQuickMsg& m : record->msgs) {
        qMsg[m.sequence] = m.msg.value();
    }
    msgType = MsgType::DUEL;
}

void WolfDAL::S2CWolfEditQuickMsg(CNetRecvMsg& msg) {
    VOR_HOOK(&WolfDAL::S2CWolfEditQuickMsg, this, msg);
    CNetRecvMsg copy = msg.Clone();
    std::optional<vor::S2CWolfEditQuickMsg> record = copy.DeSerializeProtocol<vor::S2CWolfEditQuickMsg>();
    // An edit does not touch msgType: it applies to whichever set was received last.
    if (record && record->status == 1) {
        qMsg[record->sequence] = record->msg.value();
    }
}

const std::map<int32_t, std::string>& WolfDAL::GetMsg() {
    VOR_HOOK(&WolfDAL::GetMsg, this);
    sortMsg.clear();
    int32_t next = 1;
    // Empty sentences leave no gap: sentences at keys 2 and 5 land in slots 1 and 2.
    for (int32_t key = 1; key <= 5; ++key) {
        auto it = qMsg.find(key);
        if (it != qMsg.end() && !it->second.empty()) {
            sortMsg[next++] = it->second;
        }
    }
    if (msgType == MsgType::WOLD) {
        MsgCompletionWolf();
    } else if (msgType == MsgType::DUEL) {
        MsgCompletionDuel();
    }
    return sortMsg;
}

void WolfDAL::MsgCompletionWolf() {
    VOR_HOOK(&WolfDAL::MsgCompletionWolf, this);
    Completion("快捷通讯语句第{0}句");
}

void WolfDAL::MsgCompletionDuel() {
    VOR_HOOK(&WolfDAL::MsgCompletionDuel, this);
    Completion("2V2快捷通讯语句第{0}句");
}

void WolfDAL::Completion(std::string_view pattern) {
    VOR_HOOK(&WolfDAL::Completion, this, pattern);
    static const std::array<std::string, 5> kNumerals = {"一", "二", "三", "四", "五"};
    std::size_t i = 0;
    for (int32_t key = 1; key <= 5; ++key) {
        auto it = sortMsg.find(key);
        if (it != sortMsg.end() && !it->second.empty()) {
            continue;
        }
        // The numeral counts the defaults, not the slots: with two own sentences, slots 3, 4 and 5
        // get 一, 二 and 三.
        const std::string numeral[1] = {kNumerals[i]};
        sortMsg[key] = Network::NetworkHost::Localize(Network::FormatPositional(pattern, numeral));
        ++i;
    }
}

} // namespace vor
