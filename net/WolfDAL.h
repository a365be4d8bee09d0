#pragma once
// The quick-chat sentences of the Wolf and Duel modes: the player's own sentences as the
// server sent them, and the five slots the quick-chat panel shows.

#include "core/lifecycle/Singleton.h"
#include "net/CNetRecvMsg.h"

#include <cstdint>
#include <map>
#include <string>

namespace vor {

class WolfDAL : public Singleton<WolfDAL> {
public:
    // `Null` stands for the protocol's NULL (a reserved macro name in C++).
    enum class MsgType : int32_t { Null = 0, WOLD = 1, DUEL = 2 };

    void S2CWolfLoad(CNetRecvMsg& msg);
    void S2CWolfGetQuickMsg(CNetRecvMsg& msg);
    void S2CWolfEditQuickMsg(CNetRecvMsg& msg);
    // Slots 1 to 5: the own sentences packed in key order, then the mode's defaults. The same
    // map is refilled by every call.
    const std::map<int32_t, std::string>& GetMsg();

    MsgType msgType = MsgType::Null;
    std::map<int32_t, std::string> qMsg;
    std::map<int32_t, std::string> sortMsg;

private:
    void MsgCompletionWolf();
    void MsgCompletionDuel();
    void Completion(std::string_view pattern);
};

} // namespace vor
