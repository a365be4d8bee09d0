#pragma once
// The lock-step markers between the duel room of the tests and its clients; command ids no
// message of the game uses.

#include <cstdint>

namespace vor::test::duel {

inline constexpr std::int32_t kStepDone = 990001; // client: a frame is done (body: its player id)
inline constexpr std::int32_t kGo = 990002;       // room: all of the round is sent, step once
inline constexpr std::int32_t kQuit = 990003;     // room: the run is over

} // namespace vor::test::duel
