#pragma once
// Readers of the two language-file layouts: records of comma-separated fields (with quoted
// fields that may hold commas, quotes and line breaks), and "key = text" lines.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ui/localize/LocalizationSimple.h"

namespace vor::localize {

class TableReader {
public:
    explicit TableReader(std::string_view bytes) : m_data(bytes) {}
    // The next record's fields, written into the first entries of `fields` (which keep their
    // buffers from record to record); the number of fields, 0 at the end of the data. Blank
    // lines and control characters before a record are skipped; the two characters backslash
    // and n become a line break; an unclosed quote runs to the end.
    std::size_t ReadRecord(std::vector<std::string>& fields);

private:
    std::string_view m_data;
    std::size_t m_pos = 0;
};

// Reads "key = text" lines into `table`; false (nothing read) beyond `maxRows` entries.
bool ReadKeyValues(std::string_view bytes, std::size_t maxRows, LocalizationSimple::Dictionary& table);

} // namespace vor::localize
