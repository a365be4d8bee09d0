/*
 * Translates between game code and the network for battle messages and the login queue notice.
 * Outgoing calls copy their arguments into a local record and hand it to NetworkProxy with a
 * command code; quitting AR sends the code alone. Incoming handlers that publish something decode
 * the message first and broadcast on the EventBus only if that yields a record, so listeners get
 * no event for a failed decode. No state is kept here between calls.
 */
#include "net/FightDAL.h"

#include "messages/CmdCode.h"
#include "messages/login.rec.h"
#include "messages/two_side.rec.h"
#include "net/NetworkProxy.h"
#include "platform/engine/math/Vector.h"
#include "platform/events/EventBus.h"

namespace vor {

namespace {
// Event names passed to Broadcast. Listeners must use the same text, so renaming one means
// changing both sides.
constexpr const char* kArpvpRefresh = "LOGIC_2_UI_ARPVP_REFRESH";
constexpr const char* kArpvpQuit = "LOGIC_2_UI_ARPVP_QUIT";
constexpr const char* kShowFastTalk = "SHOW_FAST_TALK";
constexpr const char* kReceiveLoadProgress = "RECEIVE_LOAD_PROGRESS";
constexpr const char* kEnterServerQueue = "LG_ENTER_SERVER_QUEUE";
} // namespace

void FightDAL::C2SArInfo(const std::vector<uint8_t>& data, float x, float y, float z) {
    VOR_HOOK(&FightDAL::C2SArInfo, this, data, x, y, z);
    // The vor:: qualifier is required: inside this class the bare name finds the method, not the
    // record type. The same holds for the other records here.
    vor::C2SArInfo record;
    record.data.assign(data.data(), data.size());
    record.x = x;
    record.y = y;
    record.z = z;
    Network::NetworkProxy::Instance().SendMessage(CmdCode::PVP_AR_MAPINFO, record, true, false);
}

void FightDAL::C2SQuitAR() {
    VOR_HOOK(&FightDAL::C2SQuitAR, this);
    Network::NetworkProxy::Instance().SendEmptyMessage(CmdCode::PVP_AR_QUIT, false);
}

void FightDAL::C2SFastTalk(const std::string& text) {
    VOR_HOOK(&FightDAL::C2SFastTalk, this, text);
    vor::C2SFastTalk record;
    record.text = text;
    Network::NetworkProxy::Instance().SendMessage(CmdCode::PVP_FAST_TALK, record, false, false);
}

void FightDAL::C2SSendLoadProgress(int32_t progress) {
    VOR_HOOK(&FightDAL::C2SSendLoadProgress, this, progress);
    vor::C2SSendLoadProgress record;
    record.progress = progress;
    Network::NetworkProxy::Instance().SendMessage(CmdCode::SEND_LOAD_PROGRESS, record, false, false);
}

void FightDAL::S2CArInfo(CNetRecvMsg& msg) {
    VOR_HOOK(&FightDAL::S2CArInfo, this, msg);
}

void FightDAL::S2CNoticeArInfo(CNetRecvMsg& msg) {
    VOR_HOOK(&FightDAL::S2CNoticeArInfo, this, msg);
    std::optional<vor::S2CNoticeArInfo> record = msg.DeSerializeProtocol<vor::S2CNoticeArInfo>();
    // The order matters: the record must exist before its data field is tested, and both tests
    // must pass before value() is read below.
    if (!record || !record->data.has()) {
        return;
    }
    // The event carries two arguments, the data and one Vector3, although x, y and z arrive as
    // separate fields.
    events::EventBus::Instance().Broadcast(kArpvpRefresh, record->data.value(),
                                           engine::Vector3(record->x, record->y, record->z));
}

void FightDAL::S2CQuitAR(CNetRecvMsg& msg) {
    VOR_HOOK(&FightDAL::S2CQuitAR, this, msg);
}

void FightDAL::S2CNoitceQuitAR(CNetRecvMsg& msg) {
    VOR_HOOK(&FightDAL::S2CNoitceQuitAR, this, msg);
    if (std::optional<vor::S2CNoitceQuitAR> record = msg.DeSerializeProtocol<vor::S2CNoitceQuitAR>()) {
        events::EventBus::Instance().Broadcast(kArpvpQuit, record->playerId);
    }
}

void FightDAL::S2CFastTalk(CNetRecvMsg& msg) {
    VOR_HOOK(&FightDAL::S2CFastTalk, this, msg);
    if (std::optional<vor::S2CFastTalk> record = msg.DeSerializeProtocol<vor::S2CFastTalk>()) {
        // Arguments are positional: name, text, head id, head frame id.
        events::EventBus::Instance().Broadcast(kShowFastTalk, record->name.value(), record->text.value(),
                                               record->headId, record->headFrameId);
    }
}

void FightDAL::S2CSendLoadProgress(CNetRecvMsg& msg) {
    VOR_HOOK(&FightDAL::S2CSendLoadProgress, this, msg);
}

void FightDAL::S2CReceiveLoadProgress(CNetRecvMsg& msg) {
    VOR_HOOK(&FightDAL::S2CReceiveLoadProgress, this, msg);
    if (std::optional<vor::S2CReceiveLoadProgress> record = msg.DeSerializeProtocol<vor::S2CReceiveLoadProgress>()) {
        // Passes the whole record, which lives only until the end of this if block.
        events::EventBus::Instance().Broadcast(kReceiveLoadProgress, *record);
    }
}

void CommonDAL::S2CNoticeQueue(CNetRecvMsg& msg) {
    VOR_HOOK(&CommonDAL::S2CNoticeQueue, this, msg);
    if (std::optional<vor::S2CNoticeQueue> record = msg.DeSerializeProtocol<vor::S2CNoticeQueue>()) {
        events::EventBus::Instance().Broadcast(kEnterServerQueue, *record);
    }
}

} // namespace vor
