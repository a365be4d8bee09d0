#include "login/sdk/SDKLogText.h"

#include <array>

namespace vor {

namespace {
constexpr std::array<std::string_view, 4> kSecretKeys = {"\"token\"", "\"openKey\"", "\"pay_token\"",
                                                         "\"accessToken\""};
constexpr std::string_view kMask = "***";

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// End of the value that starts at `i` (a string, or a bare word up to , } ]).
std::size_t ValueEnd(std::string_view text, std::size_t i) {
    if (i < text.size() && text[i] == '"') {
        for (std::size_t k = i + 1; k < text.size(); ++k) {
            if (text[k] == '\\') {
                ++k;
            } else if (text[k] == '"') {
                return k + 1;
            }
        }
        return text.size();
    }
    std::size_t k = i;
    while (k < text.size() && text[k] != ',' && text[k] != '}' && text[k] != ']') {
        ++k;
    }
    return k;
}
} // namespace

std::string MaskSdkSecrets(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        // The nearest secret key from here.
        std::size_t best = std::string_view::npos;
        std::size_t bestLen = 0;
        for (std::string_view key : kSecretKeys) {
            const std::size_t at = text.find(key, pos);
            if (at < best) {
                best = at;
                bestLen = key.size();
            }
        }
        if (best == std::string_view::npos) {
            out.append(text.substr(pos));
            break;
        }
        std::size_t i = best + bestLen;
        while (i < text.size() && IsSpace(text[i])) {
            ++i;
        }
        if (i >= text.size() || text[i] != ':') {
            out.append(text.substr(pos, i - pos));
            pos = i;
            continue;
        }
        ++i;
        while (i < text.size() && IsSpace(text[i])) {
            ++i;
        }
        out.append(text.substr(pos, i - pos));
        const bool quoted = i < text.size() && text[i] == '"';
        out.append(quoted ? "\"***\"" : kMask);
        pos = ValueEnd(text, i);
    }
    return out;
}

std::string SdkLogText(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return MaskSdkSecrets(text);
    }
    // Not inside a UTF-8 sequence: the line stays readable text.
    while (limit > 0 && (static_cast<unsigned char>(text[limit]) & 0xC0) == 0x80) {
        --limit;
    }
    std::string cut = MaskSdkSecrets(text.substr(0, limit));
    cut += "...";
    return cut;
}

} // namespace vor
