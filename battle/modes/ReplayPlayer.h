#pragma once
// The replay player as the builder reaches it: the record a playback from script bytes
// plays. The frame player itself joins with the replay layer.

#include <optional>

#include "messages/AllRecords.h"

namespace vor {

class ReplayPlayer {
public:
    static void Setup(const MReplayData& data) { Held() = data; }
    // The record handed over last, if any.
    static const std::optional<MReplayData>& Record() { return Held(); }
    static void Clear() { Held().reset(); }

private:
    static std::optional<MReplayData>& Held() {
        static std::optional<MReplayData> held;
        return held;
    }
};

} // namespace vor
