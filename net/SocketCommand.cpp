/*
 * Splits the message body into its command id and its payload, and passes both to Lua.
 */
#include "net/SocketCommand.h"

#include "net/NetworkHost.h"
#include "platform/hook/Hook.h"

#include <any>

namespace vor {

void SocketCommand::Execute(IMessage& message) {
    VOR_HOOK(&SocketCommand::Execute, this, message);
    // The pointer form of any_cast returns null on a type mismatch instead of throwing.
    const Body* body = std::any_cast<Body>(&message.Body());
    if (body == nullptr) {
        return;
    }
    Network::NetworkHost::CallMethod("Network", "OnSocket",
                                     {lua::Value(body->first), lua::Value::FromBytes(body->second)});
}

} // namespace vor
