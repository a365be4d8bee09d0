#pragma once
// The built-in half of message dispatch. Two tables from command id to handler: the message
// map is looked up first and lets the message go on to Lua; the handler map consumes it. Most
// handlers decode the body into its record and publish it on the event bus under the name of
// the command's CmdCode member, where the battle listens.

#include "messages/CmdCode.h"
#include "net/ILogicHandleMessage.h"
#include "platform/events/EventBus.h"
#include "platform/hook/Hook.h"

#include <span>
#include <string>
#include <unordered_map>

namespace vor {

class CClientHandleMessage final : public ILogicHandleMessage {
public:
    // One registration of the constructor's tables.
    struct Row {
        int32_t id;
        const char* handler; // the handler's name, for logs and the table tests
        void (*handle)(CNetRecvMsg& msg);
    };
    // The handler map's rows and the message map's rows, in registration order.
    static std::span<const Row> HandleRows();
    static std::span<const Row> MsgRows();

    CClientHandleMessage();

    bool ClientHandleMessage(CNetRecvMsg& msg) override;
    void AddHandle(int32_t code, std::function<void(CNetRecvMsg&)> action) override;

    // Publishes `t` under the CmdCode member name of `code` (its decimal digits when no member
    // has it); silent without listeners.
    template <class T> static void BroadCost(int32_t code, const T& t) {
        VOR_HOOK(&CClientHandleMessage::BroadCost<T>, code, t);
        const std::string_view name = CmdCodeName(code);
        if (name.empty()) {
            events::EventBus::Instance().Broadcast(std::to_string(code), t);
        } else {
            events::EventBus::Instance().Broadcast(name, t);
        }
    }

    // The handler of every plain notice row: decode T, then BroadCost. A body that does not
    // decode is reported by the decoder and nothing is published.
    template <class T> static void HandleNotice(CNetRecvMsg& msg) {
        VOR_HOOK(&CClientHandleMessage::HandleNotice<T>, msg);
        if (std::optional<T> record = msg.template DeSerializeProtocol<T>()) {
            BroadCost(msg.msgID, *record);
        }
    }

    std::size_t HandleCount() const { return m_HandleMap.size(); }
    std::size_t MsgCount() const { return m_MsgMap.size(); }

private:
    static void HandleGvgNoticeNewSupport(CNetRecvMsg& msg);
    static void HandlePGBNoticeCorpsBossDamage(CNetRecvMsg& msg);

    std::unordered_map<int32_t, OnHandleOneMessage> m_HandleMap;
    std::unordered_map<int32_t, OnHandleOneMessage> m_MsgMap;
    OnHandleOneMessage* m_message = nullptr; // the current lookup's hit
};

} // namespace vor
