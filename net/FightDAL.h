#pragma once
// Battle messages outside the notice stream: the AR map share, quick talk and the duel
// loading progress.

#include "core/lifecycle/Singleton.h"
#include "net/CNetRecvMsg.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vor {

class FightDAL : public Singleton<FightDAL> {
public:
    void C2SArInfo(const std::vector<uint8_t>& data, float x, float y, float z);
    void C2SQuitAR();
    void C2SFastTalk(const std::string& text);
    void C2SSendLoadProgress(int32_t progress);

    void S2CArInfo(CNetRecvMsg& msg);
    void S2CNoticeArInfo(CNetRecvMsg& msg);
    void S2CQuitAR(CNetRecvMsg& msg);
    void S2CNoitceQuitAR(CNetRecvMsg& msg);
    void S2CFastTalk(CNetRecvMsg& msg);
    void S2CSendLoadProgress(CNetRecvMsg& msg);
    void S2CReceiveLoadProgress(CNetRecvMsg& msg);
};

// The login queue notice.
class CommonDAL : public Singleton<CommonDAL> {
public:
    void S2CNoticeQueue(CNetRecvMsg& msg);
};

} // namespace vor
