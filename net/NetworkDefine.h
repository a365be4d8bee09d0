#pragma once
// Limits of the network layer used by the frame splitter and the connection.

#include <cstdint>

namespace vor::Network {

struct NetworkDefine {
    // Initial receive buffer of a connection; it grows for a larger frame up to the
    // configured maximum frame length (NetSettings::maxFrameLength).
    static constexpr int32_t MAX_BUFFER_SIZE = 1048576;
    // Width of a frame's big-endian length field.
    static constexpr int32_t PACK_HEAD_SIZE = 4;

    // The supervisor's watchdogs and timers, in seconds.
    static constexpr int32_t MAX_CMD_WAITING_TIME = 10;   // an awaited reply
    static constexpr int32_t MAX_WAITING_TIME = 25;       // no heartbeat reply
    static constexpr int32_t MAX_CONNECTION_TIMEOUT = 15; // connecting
    static constexpr int32_t HEARTBEAT_INTERVAL = 10;     // between heartbeats
    static constexpr int32_t MAX_UIWAIT_TIMEOUT = 40;
    static constexpr int32_t MAX_SWITCH_TIME = 5; // between network-type checks

    // Event names of the network layer.
    static constexpr const char* NETWORK_STATUS_CHANGED = "Network_Status_Changed";
    static constexpr const char* BATTLE_STATUS_CHANGED = "Battle_Status_Changed";
    static constexpr const char* NETWORK_RELOG_COMPLETED = "Network_Relog_Completed";
    static constexpr const char* WINDOW_CHANGE = "WINDOW_CHANGE";
    static constexpr const char* BATTLE_RECONNECT = "Battle_Reconnect";
    static constexpr const char* BATTLE_BROKENCONNECT = "Battle_Brokenconnect";
    static constexpr const char* BATTLE_ARPVP_RECONNECT = "BATTLE_ARPVP_RECONNECT";
    static constexpr const char* APPLICATION_RECONNECT_OUT = "APPLICATION_RECONNECT_OUT";
};

} // namespace vor::Network
