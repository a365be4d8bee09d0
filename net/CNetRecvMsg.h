#pragma once
// One received server message as handlers see it: its command id and its (deciphered)
// body, decoded on demand into a message record.

#include "messages/Record.h"
#include "net/BufferReader.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vor {

class CNetRecvMsg {
public:
    CNetRecvMsg() = default;
    CNetRecvMsg(int32_t id, std::unique_ptr<BufferReader> data) : msgID(id), msgData(std::move(data)) {}
    CNetRecvMsg(CNetRecvMsg&&) noexcept = default;
    CNetRecvMsg& operator=(CNetRecvMsg&&) noexcept = default;

    // Decodes a record of type T from the body's current position to its end. The body is
    // not rewound: a second decode starts where the first ended (and so sees an empty body,
    // every member at its initial value). A body that is not a valid T gives nothing and an
    // error line; so does a message without a body.
    template <wire::GeneratedRecord T> std::optional<T> DeSerializeProtocol() {
        VOR_HOOK(&CNetRecvMsg::DeSerializeProtocol<T>, this);
        m_dataStream = msgData ? &msgData->stream() : nullptr;
        VOR_FAIL_NULL_V(m_dataStream, std::nullopt);
        WireResult result;
        std::optional<T> record = Deserialize<T>(m_dataStream->Remaining(), &result);
        m_dataStream->SetPosition(m_dataStream->Length());
        if (!record) {
            VOR_ERROR(std::string("command ") + std::to_string(msgID) + ": " + result.Message());
        }
        return record;
    }

    // A copy with its own deep copy of the body; the decode stream is not carried over.
    CNetRecvMsg Clone() const;

    int32_t msgID = 0;
    std::unique_ptr<BufferReader> msgData;
    MemoryStream* m_dataStream = nullptr; // what the last decode read from; owned by msgData
};

} // namespace vor
