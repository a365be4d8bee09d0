#pragma once
// Readers of the two language-file layouts: records of comma-separated fields (with quoted
// fields that may hold commas, quotes and line breaks), and "key = text" lines.

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/localize/LocalizationSimple.h"

namespace vor::localize {

class TableReader {
public:
    explicit TableReader(std::string_view bytes) : m_data(bytes) {}
    // The next record's fields, written into the first entries of `fields`; the number of
    // fields, 0 at the end of the data. A field is a slice of the data when it is the data's
    // bytes verbatim, else a view of the reader's own buffer; both stay valid until the next
    // call (slices: as long as the data). Blank lines and control characters before a record
    // are skipped; the two characters backslash and n become a line break; an unclosed quote
    // runs to the end.
    std::size_t ReadRecord(std::vector<std::string_view>& fields);

private:
    // Where the next byte `c` at or after the read position lies (the data's size: none), so
    // that a byte that is rare in a file is searched for once, not on every line.
    struct NextByte {
        char c;
        bool known = false;
        std::size_t at = 0;
    };
    std::size_t Next(NextByte& b);

    std::string_view m_data;
    std::size_t m_pos = 0;
    NextByte m_backslash{'\\'};
    NextByte m_return{'\r'};
    std::deque<std::string> m_scratch; // fields that are not verbatim (a deque: views stay put)
};

// Room for the rows a table-layout file can hold, so that a load seldom grows its table. A row
// needs a line that starts with its key (blank lines and lines opening on a separator hold none)
// and a separator of its own: the lesser count. Only a record that opens after other control
// bytes, or on a line inside a quoted field, escapes the count; the table then grows as it reads.
std::size_t RowBound(std::string_view bytes);

// Reads "key = text" lines into `table`; false (nothing read) beyond `maxRows` entries.
bool ReadKeyValues(std::string_view bytes, std::size_t maxRows, LocalizationSimple::Dictionary& table);

using ColumnTexts = std::map<std::string, std::string, std::less<>>;
// The texts of one language's column of a table-layout file, by key (a later row replaces an
// earlier one; a row without a text in that column gives the empty text). Nothing when the bytes
// are not a table or no header field after the first names the language; nothing, with
// `tooLarge` set, beyond `maxRows` records.
std::optional<ColumnTexts> ReadColumn(std::string_view bytes, std::string_view language, std::size_t maxRows,
                                      bool& tooLarge);

} // namespace vor::localize
