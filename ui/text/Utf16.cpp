/*
 * Measures and cuts UTF-8 text in UTF-16 units by stepping through its code points.
 */
#include "ui/text/Utf16.h"

#include "platform/ui/NGUIText.h"

namespace vor::text {

int Utf16Length(std::string_view s) {
    int units = 0;
    for (std::size_t i = 0; i < s.size();) {
        units += ui::NGUIText::NextCodePoint(s, i) > 0xFFFF ? 2 : 1;
    }
    return units;
}

std::size_t Utf16Prefix(std::string_view s, int units) {
    int used = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t next = i;
        const int cost = ui::NGUIText::NextCodePoint(s, next) > 0xFFFF ? 2 : 1;
        // A two-unit character that doesn't fit is left out whole: with one unit left, the prefix
        // ends before it.
        if (used + cost > units) {
            break;
        }
        used += cost;
        i = next;
    }
    return i;
}

} // namespace vor::text
