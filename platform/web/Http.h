#pragma once
// The one wrapper of libcurl: a blocking HTTP(S) or file transfer. Call it from a worker
// thread (the engine's web request does); it is safe from several threads at once.

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vor::web {

struct HttpRequest {
    std::string url;
    std::string method = "GET";
    std::vector<std::string> headers; // "Name: value"
    std::string body;
    long timeoutMs = 30000;
    long connectTimeoutMs = 10000;
    // Local files ("file:///...") are read only when the caller asks for them, so an address
    // that came from a server cannot reach them by default.
    bool allowFile = false;
    // Set from another thread to abandon the transfer.
    const std::atomic<bool>* cancel = nullptr;

    // Streaming, for downloads read as they arrive. `onHead` runs once, with the final
    // reply's status and header lines (after redirects), before its first body byte or, for
    // a reply without a body, at the end; `onData` then gets the body instead of
    // HttpResponse::body. Either returning false abandons the transfer. They run on the
    // calling thread.
    std::function<bool(long status, std::string_view headers)> onHead;
    std::function<bool(std::span<const uint8_t> bytes)> onData;
    // With a cancel flag: runs on the calling thread whenever the transfer has waited a few
    // milliseconds without any data (a caller holding bytes back can write them out then).
    std::function<void()> onIdle;
    long bufferSize = 0;     // receive buffer in bytes; 0 keeps libcurl's default
    long stallTimeoutMs = 0; // abandon when no byte arrives for this long; 0 never
    bool noProxy = false;    // ignore the proxy settings of the environment
};

struct HttpResponse {
    bool ok = false;           // transfer completed and, for HTTP, a status below 400
    long status = 0;           // HTTP status; 0 for file addresses and failed transfers
    std::vector<uint8_t> body; // also the body of an error status
    std::string error;         // empty when ok
};

class Http {
public:
    // Only http and https addresses (and file ones when allowed) are taken; redirects stay
    // on http and https, and those of an https address on https.
    static HttpResponse Perform(const HttpRequest& request);
    // True for an http, https or file address.
    static bool IsSupportedUrl(std::string_view url);
    // Sets libcurl up once. Perform does it too; calling it first on the main thread keeps
    // the TLS library's start-up state off short-lived worker threads.
    static void GlobalInit();
};

} // namespace vor::web
