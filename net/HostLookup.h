#pragma once
// Seam to the host lookup of the platform tool library (owned by the login layer) and to
// the name resolver. The defaults return the host unchanged and resolve through the
// system resolver; the upper layers or tests install their own.

#include <functional>
#include <string>
#include <vector>

namespace vor::Network {

class HostLookup {
public:
    // SDKTools.GetHostByName.
    using HostByName = std::function<std::string(const std::string& host)>;
    // Every address of `host` as text, in resolver order; on failure sets `error`.
    using Resolver = std::function<std::vector<std::string>(const std::string& host, std::string& error)>;

    static std::string GetHostByName(const std::string& host);
    static std::vector<std::string> Resolve(const std::string& host, std::string& error);
    // Whether this machine can open IPv6 sockets at all.
    static bool SupportsIPv6();

    // nullptr restores the default.
    static void SetHostByName(HostByName fn);
    static void SetResolver(Resolver fn);
};

} // namespace vor::Network
