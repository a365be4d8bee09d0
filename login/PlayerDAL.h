#pragma once
// PlayerDAL: the game-server player requests (here the login check the SDK manager sends).

#include <cstdint>
#include <string>

namespace vor {

class PlayerDAL {
public:
    // The game-server login check: account id and login token (20001).
    static void C2SCheckLogin(int64_t accountId, const std::string& token);
};

} // namespace vor
