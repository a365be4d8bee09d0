// Bodies of a few representative records through the generated codec: the first byte picks
// the record, the rest is the body. A body that decodes re-encodes, and that encoding decodes
// again.

#include "fuzz/support/FuzzSupport.h"
#include "messages/AllRecords.h"

namespace {

template <class T> void RoundTrip(std::span<const uint8_t> body) {
    T rec;
    if (!vor::Deserialize(body, rec)) {
        return;
    }
    std::vector<uint8_t> again;
    if (!vor::Serialize(again, rec)) {
        return; // a value the encoder refuses (an enum number it does not know)
    }
    T back;
    VOR_FUZZ_CHECK(vor::Deserialize(std::span<const uint8_t>(again), back));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vor::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::span<const uint8_t> body(data + 1, size - 1);
    switch (data[0] % 6) {
    case 0:
        RoundTrip<vor::S2CCreateBattle>(body);
        break;
    case 1:
        RoundTrip<vor::S2CLoginServerCheck>(body);
        break;
    case 2:
        RoundTrip<vor::S2CAreaList>(body);
        break;
    case 3:
        RoundTrip<vor::S2CBattleSettlement>(body);
        break;
    case 4:
        RoundTrip<vor::S2CNoticeBattleShipUpdate>(body);
        break;
    default:
        RoundTrip<vor::S2CCreateReplayBattle>(body);
        break;
    }
    return 0;
}
