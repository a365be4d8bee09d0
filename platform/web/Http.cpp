/*
 * Runs one HTTP, HTTPS or file transfer through libcurl and returns its outcome as a value.
 * Perform checks the scheme, sets up an easy handle and gives it to RunTransfer, which blocks
 * until the transfer ends or is cancelled. The body is gathered in the response by OnBody or, when
 * the request has onHead or onData, passed on by the stream hooks as it arrives. Those hooks share
 * a Stream on Perform's stack and stop the transfer by returning a short count. Each call owns its
 * handles; the one-time library set-up is shared between threads.
 */
#include "platform/web/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

namespace vor::web {

namespace {

// State of a streamed transfer, for the header and body hooks.
struct Stream {
    const HttpRequest* request = nullptr;
    CURL* curl = nullptr;
    std::string headers; // the current reply's header lines
    bool headDelivered = false;
    // Tells a redirect that libcurl follows from a 3xx that is itself the final answer, such as a
    // 304.
    bool sawLocation = false;

    // Gives the head to onHead at most once, at whichever comes first: the end of the headers, the
    // first body block or the end of Perform. The flag is set before the call, so a refusal is
    // returned just that once and the caller must act on it.
    bool DeliverHead() {
        if (headDelivered) {
            return true;
        }
        headDelivered = true;
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        return request->onHead ? request->onHead(status, headers) : true;
    }
};

// Only text is lowered, so prefix must already be lower case: "HTTP/1.1" matches "http/", but a
// prefix of "HTTP/" would match nothing.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// Gets one whole header line at a time, the blank line that ends a head included. When a 301 leads
// to a 200, the blank line after the 301 is passed over, the next status line clears what was
// gathered, and onHead sees only the 200's lines.
std::size_t OnStreamHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* stream = static_cast<Stream*>(user);
    const std::size_t n = size * count;
    const std::string_view line(data, n);
    if (stream->headDelivered) {
        return n; // trailers
    }
    if (line != "\r\n" && line != "\n") {
        if (StartsWithNoCase(line, "http/")) {
            stream->headers.clear(); // a new reply begins (after a redirect or a 100)
            stream->sawLocation = false;
        }
        stream->sawLocation = stream->sawLocation || StartsWithNoCase(line, "location:");
        stream->headers.append(line);
        return n;
    }
    long status = 0;
    curl_easy_getinfo(stream->curl, CURLINFO_RESPONSE_CODE, &status);
    const bool followed = status >= 300 && status < 400 && stream->sawLocation;
    // A file address reports status 0 and so leaves here too; its head goes out with the first
    // body block or at the end of Perform.
    if (status < 200 || followed) {
        return n; // an interim reply; the final one follows
    }
    return stream->DeliverHead() ? n : 0;
}

// Without onData the body is dropped, not kept in the response. Returning 0 for a block that holds
// bytes makes libcurl end the transfer with an error, which Perform reports.
std::size_t OnStreamBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* stream = static_cast<Stream*>(user);
    const std::size_t n = size * count;
    if (!stream->DeliverHead()) {
        return 0;
    }
    if (stream->request->onData &&
        !stream->request->onData(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data), n))) {
        return 0;
    }
    return n;
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<std::vector<uint8_t>*>(user);
    const std::size_t n = size * count;
    body->insert(body->end(), reinterpret_cast<uint8_t*>(data), reinterpret_cast<uint8_t*>(data) + n);
    return n;
}

// A non-zero return makes libcurl abort. The pointer is null when the request has no cancel flag.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel != nullptr && cancel->load(std::memory_order_relaxed) ? 1 : 0;
}

std::string Scheme(std::string_view url) {
    const auto colon = url.find("://");
    if (colon == std::string_view::npos) {
        return {};
    }
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

// Runs the transfer. With a cancel flag it is driven through a multi handle that wakes every
// few milliseconds, so a cancel is seen promptly even while the peer is silent (the progress
// callback alone runs only about once a second then).
CURLcode RunTransfer(CURL* c, const std::atomic<bool>* cancel, const std::function<void()>& onIdle) {
    if (cancel == nullptr) {
        return curl_easy_perform(c);
    }
    std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> multi(curl_multi_init(), curl_multi_cleanup);
    if (!multi || curl_multi_add_handle(multi.get(), c) != CURLM_OK) {
        return CURLE_FAILED_INIT;
    }
    CURLcode result = CURLE_OK;
    int running = 1;
    while (running > 0) {
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        // Looked at only while the transfer still runs, so one that completed in this pass keeps
        // its own result even if a cancel has come in.
        if (running > 0 && cancel->load(std::memory_order_relaxed)) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        int ready = 0;
        // Waits at most 20 ms, so a silent transfer soon comes back to the cancel flag. When ready
        // is still 0 the wait brought no activity, and only then does onIdle run.
        if (running > 0 && curl_multi_poll(multi.get(), nullptr, 0, 20, &ready) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (running > 0 && ready == 0 && onIdle) {
            onIdle();
        }
    }
    if (running == 0) {
        int queued = 0;
        // curl_multi_perform reports on the multi handle only; the transfer's own result comes as
        // a message, which must be read before the easy handle is removed.
        while (CURLMsg* msg = curl_multi_info_read(multi.get(), &queued)) {
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == c) {
                result = msg->data.result;
            }
        }
    }
    // The easy handle belongs to the caller and must be detached before the multi handle is
    // cleaned up on return.
    curl_multi_remove_handle(multi.get(), c);
    return result;
}

} // namespace

void Http::GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool Http::IsSupportedUrl(std::string_view url) {
    const std::string scheme = Scheme(url);
    return scheme == "http" || scheme == "https" || scheme == "file";
}

HttpResponse Http::Perform(const HttpRequest& request) {
    HttpResponse response;
    const std::string scheme = Scheme(request.url);
    if (!IsSupportedUrl(request.url) || (scheme == "file" && !request.allowFile)) {
        response.error = "unsupported address";
        return response;
    }
    GlobalInit();
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        response.error = "cannot start a transfer";
        return response;
    }
    // libcurl keeps a pointer to this list, not a copy, so the list has to live until the transfer
    // is over.
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(nullptr, curl_slist_free_all);
    for (const std::string& h : request.headers) {
        // Appending returns the list's head, usually the same pointer; releasing it first keeps
        // reset from freeing the list it is about to store.
        headers.reset(curl_slist_append(headers.release(), h.c_str()));
    }
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, request.allowFile ? "http,https,file" : "http,https");
    // A secure address never follows a redirect down to plain http.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, scheme == "https" ? "https" : "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    // Transfers run on several threads, so timeouts must not use signals, which act on the whole
    // process.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    const bool streamed = request.onHead || request.onData;
    Stream stream;
    stream.request = &request;
    stream.curl = c;
    if (streamed) {
        curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &OnStreamHeader);
        curl_easy_setopt(c, CURLOPT_HEADERDATA, &stream);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &OnStreamBody);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &stream);
    } else {
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &response.body);
    }
    if (request.noProxy) {
        curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
    }
    if (request.bufferSize > 0) {
        curl_easy_setopt(c, CURLOPT_BUFFERSIZE, request.bufferSize);
    }
    if (request.stallTimeoutMs > 0) {
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // libcurl counts this in whole seconds, so the limit is rounded up: 1500 ms becomes 2 s.
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, std::max(1L, (request.stallTimeoutMs + 999) / 1000));
    }
    // Progress reports are off by default, and OnProgress would not be called without this.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(request.cancel));
    if (headers) {
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    }
    if (request.method == "POST") {
        // libcurl reads request.body in place during the transfer, so it must not change
        // meanwhile. The explicit size lets the body hold zero bytes.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    } else if (request.method != "GET") {
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    const CURLcode code = RunTransfer(c, request.cancel, request.onIdle);
    if (code != CURLE_OK) {
        // A partial body is not handed out: a timeout halfway leaves it empty and the status at 0.
        response.body.clear();
        response.error = curl_easy_strerror(code);
        return response;
    }
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
    if (streamed && !stream.DeliverHead()) {
        response.error = "abandoned by the caller";
        return response;
    }
    // The gathered body is kept, so a 404 gives ok false, status 404 and the server's page. A
    // streamed body has already gone to onData by now; onHead is where a caller can turn an error
    // status away.
    if (scheme != "file" && response.status >= 400) {
        response.error = "HTTP status " + std::to_string(response.status);
        return response;
    }
    response.ok = true;
    return response;
}

} // namespace vor::web
