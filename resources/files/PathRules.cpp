/*
 * Splits a name at its slashes and refuses it when a whole segment is "..", so "a/../b" fails and
 * "a..b" passes.
 */
#include "resources/files/PathRules.h"

namespace vor::Utils {

bool IsContainedRelativePath(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // The <= lets a trailing slash yield one last, empty segment, which passes.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        const std::string_view segment = name.substr(start, end - start);
        if (segment == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

} // namespace vor::Utils
