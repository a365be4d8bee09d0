#pragma once
// How the battle modes send: through the connection façade, without the waiting overlay and
// without resending (settlements alone resend). The record is serialised during the call, so
// the caller may clear and reuse it as soon as it returns.

#include "messages/CmdCode.h"
#include "net/NetworkProxy.h"

namespace vor::modes {

template <class T> void Send(CmdCode code, const T& record) {
    Network::NetworkProxy::Instance().SendMessage(code, record, false, false);
}

inline void SendEmpty(CmdCode code) {
    Network::NetworkProxy::Instance().SendEmptyMessage(code, false);
}

} // namespace vor::modes
