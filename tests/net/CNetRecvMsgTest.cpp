// Decoding a received message on demand.

#include "net/CNetRecvMsg.h"
#include "messages/login.rec.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

namespace {

using vor::BufferReader;
using vor::CNetRecvMsg;
using Bytes = std::vector<uint8_t>;

// The id goes both to the reader and to the message, and only the body is loaded, so tests pass
// serialized record bytes without any frame header. The message takes ownership of the reader.
CNetRecvMsg Message(int32_t id, const Bytes& body) {
    auto reader = std::make_unique<BufferReader>(id);
    reader->Load(body);
    return CNetRecvMsg(id, std::move(reader));
}

TEST(CNetRecvMsgTest, DecodesTheRestOfTheBodyOnce) {
    vor::S2CTip tip;
    tip.cmd = 20002;
    tip.tipKey = std::string("NET_BUSY");
    tip.paramValue = {"a", "b"};
    Bytes body;
    ASSERT_TRUE(vor::Serialize(body, tip));
    CNetRecvMsg msg = Message(100000, body);

    auto first = msg.DeSerializeProtocol<vor::S2CTip>();
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, tip);
    // The stream pointer refers into the reader that msgData owns, so it is valid only as long as
    // msgData is.
    EXPECT_EQ(msg.m_dataStream, &msg.msgData->stream());

    // not rewound: the second decode sees an empty body and gives the initial values
    auto second = msg.DeSerializeProtocol<vor::S2CTip>();
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, vor::S2CTip{});
}

TEST(CNetRecvMsgTest, EmptyBodyGivesInitialValues) {
    CNetRecvMsg msg = Message(470001, {});
    auto record = msg.DeSerializeProtocol<vor::S2CSyncMsgIndex>();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->index, 0);
}

TEST(CNetRecvMsgTest, FailuresGiveNothingAndOneErrorLine) {
    vor::log::Capture capture;
    // 0x08 announces a varint for field 1, and the body ends before that varint comes.
    CNetRecvMsg bad = Message(470001, {0x08}); // a key without its value
    EXPECT_FALSE(bad.DeSerializeProtocol<vor::S2CSyncMsgIndex>());
    // A default-constructed message has no stream to read, which takes the other failure path, the
    // one without a command number.
    CNetRecvMsg empty;
    EXPECT_FALSE(empty.DeSerializeProtocol<vor::S2CSyncMsgIndex>());
    EXPECT_EQ(empty.m_dataStream, nullptr);
    const auto errors = capture.Errors();
    ASSERT_EQ(errors.size(), 2u);
    // The line is searched rather than compared whole, so the wording after the record name is
    // left open.
    EXPECT_NE(errors[0].find("CNetRecvMsg.DeSerializeProtocol : command 470001: S2CSyncMsgIndex"), std::string::npos);
    EXPECT_EQ(errors[1], "CNetRecvMsg.DeSerializeProtocol : m_dataStream is null");
}

TEST(CNetRecvMsgTest, CloneHasItsOwnBodyFromTheStart) {
    vor::S2CSyncMsgIndex sync;
    sync.index = 12;
    Bytes body;
    ASSERT_TRUE(vor::Serialize(body, sync));
    CNetRecvMsg msg = Message(470001, body);
    // Reading the original to its end first shows that the clone does not inherit the read
    // position.
    ASSERT_TRUE(msg.DeSerializeProtocol<vor::S2CSyncMsgIndex>());
    CNetRecvMsg copy = msg.Clone();
    // Dropping the original's reader proves the clone decodes from bytes of its own.
    msg.msgData.reset();
    EXPECT_EQ(copy.msgID, 470001);
    EXPECT_EQ(copy.m_dataStream, nullptr);
    auto again = copy.DeSerializeProtocol<vor::S2CSyncMsgIndex>();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->index, 12);
}

} // namespace
