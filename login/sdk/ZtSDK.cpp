/*
 * Collects login steps as nodes and posts them to the log address, with frame-rate and delay
 * samples posted directly. SetEvent is the way in: it makes sure an operation id exists, lets
 * Accept decide and close tags, then queues the node and uploads the queue. All state is static
 * and lasts until Reset.
 */
#include "login/sdk/ZtSDK.h"

#include "net/http/HttpManager.h"
#include "platform/engine/system/Guid.h"
#include "platform/hook/Hook.h"
#include "shell/host/AppConst.h"

#include <algorithm>
#include <cmath>

namespace vor {

void ZtSDK::EnsureOperId() {
    VOR_HOOK(&ZtSDK::EnsureOperId);
    if (s_OperId.empty()) {
        s_OperId = engine::Guid::NewGuid().ToStringN();
        // The poster gets the id as soon as it is made, before SetEvent posts its first node.
        Network::HttpManager::Instance().SetOperId(s_OperId);
    }
}

void ZtSDK::Init(const std::string& appid, bool debug, int env) {
    VOR_HOOK(&ZtSDK::Init, appid, debug, env);
    EnsureOperId();
    listLoginModel.clear();
}

bool ZtSDK::Accept(eSDKNodeTag tag, int subTag, bool state) {
    VOR_HOOK(&ZtSDK::Accept, tag, subTag, state);
    if (dicTag.count(tag) != 0) {
        return false;
    }
    // Only a success of the whole step (sub-tag 0) closes a tag. Failures and sub-steps are
    // reported but leave it open, so they may repeat.
    if (subTag == 0 && state) {
        // If LoginGame (6) succeeds while 1 and 5 are closed, fillers are queued for 2, 3 and 4.
        // They precede the real node, which SetEvent appends afterwards. Tags 0 and below are
        // never filled.
        for (int k = 1; k < static_cast<int>(tag); ++k) {
            const auto filled = static_cast<eSDKNodeTag>(k);
            if (dicTag.count(filled) != 0) {
                continue;
            }
            dicTag[filled] = true;
            auto filler = std::make_shared<GLoginNode>();
            filler->Tag = k;
            filler->SubTag = 0;
            filler->Status = true;
            filler->Msg = "Fixed";
            filler->ErrCode = 0;
            listLoginModel.push_back(std::move(filler));
        }
        dicTag[tag] = true;
    }
    return true;
}

void ZtSDK::SetEvent(eSDKNodeTag tag, int subTag, bool state, const std::string& msg, bool authorize, bool finish,
                     int code) {
    VOR_HOOK(&ZtSDK::SetEvent, tag, subTag, state, msg, authorize, finish, code);
    if (isLoginFinish) {
        return;
    }
    EnsureOperId();
    if (Accept(tag, subTag, state)) {
        auto node = std::make_shared<GLoginNode>();
        node->Tag = static_cast<int32_t>(tag);
        node->SubTag = subTag;
        node->Status = state;
        node->Msg = msg;
        node->ErrCode = code;
        listLoginModel.push_back(std::move(node));
        Upload();
    }
    // Checked outside the Accept branch, so a refused event can still end reporting. The finishing
    // event itself is uploaded first.
    if (finish) {
        isLoginFinish = true;
    }
}

void ZtSDK::Upload() {
    VOR_HOOK(&ZtSDK::Upload);
    auto& poster = Network::HttpManager::Instance();
    for (auto& node : listLoginModel) {
        // Moving leaves null pointers in the list, so it must be cleared right after the loop.
        poster.HttpPost(AppConst::LogUrl(), std::move(node));
    }
    listLoginModel.clear();
}

int32_t ZtSDK::RoundHalfEven(float value) {
    // 2.5 becomes 2 and 3.5 becomes 4.
    VOR_HOOK(&ZtSDK::RoundHalfEven, value);
    // The default rounding mode of the floating-point environment rounds halves to even.
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(value)));
}

void ZtSDK::ReportFPStDetail(float fps) {
    VOR_HOOK(&ZtSDK::ReportFPStDetail, fps);
    auto node = std::make_shared<GFPSNode>();
    // Rates above the node's own targetFrame are reported as that target.
    node->Frame = RoundHalfEven(std::min(fps, static_cast<float>(node->targetFrame)));
    Network::HttpManager::Instance().HttpPost(AppConst::LogUrl(), std::move(node));
}

void ZtSDK::ReportDelaytDetail(float delayTime) {
    VOR_HOOK(&ZtSDK::ReportDelaytDetail, delayTime);
    auto node = std::make_shared<GNetworkNode>();
    // Zero and negative delays are sent as 0.
    node->DelayTime = delayTime <= 0.0f ? 0 : RoundHalfEven(delayTime);
    Network::HttpManager::Instance().HttpPost(AppConst::LogUrl(), std::move(node));
}

void ZtSDK::Reset() {
    VOR_HOOK(&ZtSDK::Reset);
    listLoginModel.clear();
    isLoginFinish = false;
    dicTag.clear();
    s_OperId.clear();
}

} // namespace vor
