/*
 * Decides whether a text can serve as a server host: IsServerHost tries it as an IPv6 literal and
 * otherwise checks it label by label.
 */
#include "login/ServerAddress.h"

#include <arpa/inet.h>

#include <string>

namespace vor::Login {

namespace {

bool IsHostName(std::string_view host) {
    // Labels of letters, digits and '-', not starting or ending with '-', 1..63 long.
    std::size_t label = 0;
    char prev = '.';
    for (char c : host) {
        if (c == '.') {
            // Rejects an empty label, as in "a..b", and one that ends in '-', as in "a-.b".
            if (label == 0 || prev == '-') {
                return false;
            }
            label = 0;
        } else {
            const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            if (!alnum && c != '-') {
                return false;
            }
            if (c == '-' && label == 0) {
                return false;
            }
            if (++label > 63) {
                return false;
            }
        }
        prev = c;
    }
    // The last label has no dot after it, so it is checked here; a trailing dot leaves label at 0
    // and fails.
    return label > 0 && prev != '-';
}

} // namespace

bool IsServerHost(std::string_view host) {
    if (host.empty() || host.size() > 253) {
        return false;
    }
    const std::string text(host);
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) {
        return true;
    }
    // Dotted IPv4 literals pass here, since their labels are all digits.
    return IsHostName(host);
}

} // namespace vor::Login
