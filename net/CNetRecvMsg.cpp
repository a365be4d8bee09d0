/*
 * Duplicates a received message; a null body stays null.
 */
#include "net/CNetRecvMsg.h"

namespace vor {

CNetRecvMsg CNetRecvMsg::Clone() const {
    VOR_HOOK(&CNetRecvMsg::Clone, this);
    return CNetRecvMsg(msgID, msgData ? msgData->DeepClone() : nullptr);
}

} // namespace vor
