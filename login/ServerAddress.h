#pragma once
// Checks on addresses a server hands the client before the client connects there.

#include <cstdint>
#include <string_view>

namespace vor::Login {

// A host name or an IP literal of at most 253 characters: no blank, no "/", no port.
bool IsServerHost(std::string_view host);
inline bool IsServerPort(int64_t port) { return port >= 1 && port <= 65535; }

} // namespace vor::Login
