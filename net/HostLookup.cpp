/*
 * Answers host lookups through installed functions when there are any and through built-in
 * defaults otherwise. One mutex guards both function slots. A lookup copies its slot under the
 * lock and calls the copy after releasing it, so a slow lookup holds up no setter.
 */
#include "net/HostLookup.h"

#include "platform/hook/Hook.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <mutex>

namespace vor::Network {
namespace {

std::mutex g_mutex;
HostLookup::HostByName g_hostByName;
HostLookup::Resolver g_resolver;

// Resolves synchronously, blocking the calling thread, so the local context never has to be run.
// `error` is written only on failure and keeps its old content on success.
std::vector<std::string> SystemResolve(const std::string& host, std::string& error) {
    std::vector<std::string> out;
    asio::io_context context;
    asio::ip::tcp::resolver resolver(context);
    asio::error_code ec;
    auto results = resolver.resolve(host, "", ec);
    if (ec) {
        error = ec.message();
        return out;
    }
    for (const auto& entry : results) {
        out.push_back(entry.endpoint().address().to_string());
    }
    return out;
}

} // namespace

std::string HostLookup::GetHostByName(const std::string& host) {
    VOR_HOOK(&HostLookup::GetHostByName, host);
    HostByName fn;
    {
        std::lock_guard lock(g_mutex);
        fn = g_hostByName;
    }
    return fn ? fn(host) : host;
}

std::vector<std::string> HostLookup::Resolve(const std::string& host, std::string& error) {
    VOR_HOOK(&HostLookup::Resolve, host, error);
    Resolver fn;
    {
        std::lock_guard lock(g_mutex);
        fn = g_resolver;
    }
    return fn ? fn(host, error) : SystemResolve(host, error);
}

bool HostLookup::SupportsIPv6() {
    VOR_HOOK(&HostLookup::SupportsIPv6);
    // The probe runs once, on the first call, and its answer holds for the life of the process.
    // The socket is only opened, never connected, and closes with the lambda.
    static const bool supported = [] {
        asio::io_context context;
        asio::ip::tcp::socket probe(context);
        asio::error_code ec;
        probe.open(asio::ip::tcp::v6(), ec);
        return !ec;
    }();
    return supported;
}

void HostLookup::SetHostByName(HostByName fn) {
    VOR_HOOK(&HostLookup::SetHostByName, fn);
    std::lock_guard lock(g_mutex);
    g_hostByName = std::move(fn);
}

void HostLookup::SetResolver(Resolver fn) {
    VOR_HOOK(&HostLookup::SetResolver, fn);
    std::lock_guard lock(g_mutex);
    g_resolver = std::move(fn);
}

} // namespace vor::Network
