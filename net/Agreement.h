#pragma once
// One message held back for a later send.

#include <cstdint>
#include <vector>

namespace vor::Network {

struct Agreement {
    uint32_t msgID = 0;
    std::vector<uint8_t> data; // the payload before enciphering; empty for none
    bool isWaiting = false;    // the sender's wait flag, kept for the later send
    int32_t index = 0;         // set only for entries of the weak-network resend cache
};

} // namespace vor::Network
