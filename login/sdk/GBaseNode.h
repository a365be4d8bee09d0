#pragma once
// The telemetry nodes of ZtSDK: GBaseNode carries the members common to every node, filled at
// creation from the client record and the account state; the three kinds add their own. Each is
// posted as one JSON object whose member names are the field names. A node is not changed once
// it is handed to the report poster.

#include "net/http/HttpManager.h"

#include <cstdint>
#include <string>

namespace vor {

class GBaseNode : public Network::IReportNode {
public:
    explicit GBaseNode(int32_t logtype);
    void WriteMembers(nlohmann::json& object) const override;

    int32_t gameid = 0;
    int32_t logtype = 0;
    std::string NodeId;
    std::string GameSvrId;
    int32_t PlatID = 0;
    int32_t iZoneAreaID = 0;
    std::string ClientVersion;
    std::string SystemSoftware;
    std::string SystemHardware;
    std::string TelecomOper;
    std::string Network;
    int32_t ScreenWidth = 0;
    int32_t ScreenHight = 0;
    std::string Density;
    std::string CpuHardware;
    int32_t Memory = 0;
    std::string GLRender;
    std::string GLVersion;
    std::string DeviceId;
    int32_t LoginChannel = 0;
    std::string LoginSubChannel;
    std::string vRoleID;
    std::string vRoleName;
    std::string logdate;
};

class GLoginNode : public GBaseNode {
public:
    GLoginNode();
    void WriteMembers(nlohmann::json& object) const override;

    int32_t Tag = -1;
    int32_t SubTag = -1;
    bool Status = false;
    std::string Msg;
    int32_t platform = 0;
    int32_t ErrCode = 0;
};

class GFPSNode : public GBaseNode {
public:
    GFPSNode();
    void WriteMembers(nlohmann::json& object) const override;

    int32_t Frame = 0;
    int32_t targetFrame = 0;
};

class GNetworkNode : public GBaseNode {
public:
    GNetworkNode();
    void WriteMembers(nlohmann::json& object) const override;

    int32_t DelayTime = 0;
};

} // namespace vor
