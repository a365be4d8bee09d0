/*
 * Builds the telemetry nodes and writes them out as JSON. A constructor takes a snapshot of the
 * client record and account state, the caller then sets the members of the node's own kind, and
 * WriteMembers puts the result into the object it is given. Each derived WriteMembers calls the
 * base one first, so common and specific members land in the same flat object.
 */
#include "login/sdk/GBaseNode.h"

#include "login/sdk/SDKManager.h"
#include "login/sdk/ZtSDK.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/system/DateTimeFormat.h"
#include "shell/host/AppConst.h"

#include <nlohmann/json.hpp>

namespace vor {

// Values are copied into the node's own fields here, so a later change of account or client record
// does not reach a node already built. A node should therefore be created when its event happens.
GBaseNode::GBaseNode(int32_t type) : logtype(type) {
    auto& account = Account::SDKManager::Instance();
    const MClient& c = account.InitClientInfo();
    gameid = AppConst::GameId();
    NodeId = ZtSDK::OperId();
    GameSvrId = std::to_string(account.ServerAreaId);
    PlatID = c.platID;
    ClientVersion = c.clientPackVersion.value();
    SystemSoftware = c.operatingSystem.value();
    SystemHardware = c.terminal.value();
    TelecomOper = std::to_string(c.netsp);
    Network = c.network.value();
    ScreenWidth = c.screenWidth;
    ScreenHight = c.screenHight;
    Density = c.density.value();
    CpuHardware = c.cpuHardware.value();
    Memory = c.memory;
    GLRender = c.gLRender.value();
    GLVersion = c.gLVersion.value();
    DeviceId = c.deviceID.value();
    LoginChannel = c.channel;
    LoginSubChannel = c.subchannel.value();
    vRoleID = account.RavikUid;
    vRoleName = account.UnicodeUserName();
    logdate = engine::FormatLocalNow();
}

// The keys are the names the receiver sees, odd spellings such as "ScreenHight" included, so
// renaming a field must not change its key.
void GBaseNode::WriteMembers(nlohmann::json& o) const {
    VOR_HOOK(&GBaseNode::WriteMembers, this, o);
    o["gameid"] = gameid;
    o["logtype"] = logtype;
    o["NodeId"] = NodeId;
    o["GameSvrId"] = GameSvrId;
    o["PlatID"] = PlatID;
    o["iZoneAreaID"] = iZoneAreaID;
    o["ClientVersion"] = ClientVersion;
    o["SystemSoftware"] = SystemSoftware;
    o["SystemHardware"] = SystemHardware;
    o["TelecomOper"] = TelecomOper;
    o["Network"] = Network;
    o["ScreenWidth"] = ScreenWidth;
    o["ScreenHight"] = ScreenHight;
    o["Density"] = Density;
    o["CpuHardware"] = CpuHardware;
    o["Memory"] = Memory;
    o["GLRender"] = GLRender;
    o["GLVersion"] = GLVersion;
    o["DeviceId"] = DeviceId;
    o["LoginChannel"] = LoginChannel;
    o["LoginSubChannel"] = LoginSubChannel;
    o["vRoleID"] = vRoleID;
    o["vRoleName"] = vRoleName;
    o["logdate"] = logdate;
}

// The base constructor has finished before this body runs; Tag and SubTag stay -1 until the caller
// sets them.
GLoginNode::GLoginNode() : GBaseNode(4001) {
    platform = static_cast<int32_t>(Account::SDKManager::Instance().tavloModel);
}

void GLoginNode::WriteMembers(nlohmann::json& o) const {
    VOR_HOOK(&GLoginNode::WriteMembers, this, o);
    GBaseNode::WriteMembers(o);
    o["Tag"] = Tag;
    o["SubTag"] = SubTag;
    o["Status"] = Status;
    o["Msg"] = Msg;
    o["platform"] = platform;
    o["ErrCode"] = ErrCode;
}

// The target rate is sampled at creation, while Frame is left at 0 for the caller to fill.
GFPSNode::GFPSNode() : GBaseNode(4002) {
    targetFrame = engine::Application::targetFrameRate();
}

void GFPSNode::WriteMembers(nlohmann::json& o) const {
    VOR_HOOK(&GFPSNode::WriteMembers, this, o);
    GBaseNode::WriteMembers(o);
    o["Frame"] = Frame;
    o["targetFrame"] = targetFrame;
}

// Adds nothing beyond the kind 4003; DelayTime stays 0 until the caller sets it.
GNetworkNode::GNetworkNode() : GBaseNode(4003) {}

void GNetworkNode::WriteMembers(nlohmann::json& o) const {
    VOR_HOOK(&GNetworkNode::WriteMembers, this, o);
    GBaseNode::WriteMembers(o);
    o["DelayTime"] = DelayTime;
}

} // namespace vor
