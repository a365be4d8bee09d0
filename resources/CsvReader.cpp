/*
 * Turns delimited text into rows of string cells and converts a cell to a number only when it is
 * asked for. Loading from a file fetches the text through ResourceMgr and hands it to the string
 * loader, which replaces the whole table. The typed getters go through GetData, so they share its
 * bounds checks and trimming.
 */
#include "resources/CsvReader.h"

#include <algorithm>

#include "core/util/Utility.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "resources/ResourceMgr.h"

namespace vor::Utils {

namespace {

// Calls `piece` with every piece between separators, empty ones included.
template <class F> void Split(std::string_view text, char sep, F&& piece) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(sep, start);
        // N separators give N + 1 pieces: "a,,b" gives "a", "" and "b", and an empty text gives
        // one empty piece.
        piece(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return;
        }
        start = end + 1;
    }
}

} // namespace

bool CsvReader::LoadFromFile(std::string_view fileName) {
    VOR_HOOK(&CsvReader::LoadFromFile, this, fileName);
    const std::optional<std::string> text = ResourceMgr::Instance().LoadText(fileName, ResourceCacheType::rctNone);
    if (!text || text->empty()) {
        return false; // nothing read: the rows of the last load stay
    }
    return LoadFromString(*text);
}

bool CsvReader::LoadFromString(std::string_view text) {
    VOR_HOOK(&CsvReader::LoadFromString, this, text);
    // Runs before the empty check, so an empty text also drops the old rows. The text must not
    // point into this reader's own cells.
    Clear();
    if (text.empty()) {
        return false;
    }
    Split(text, _cLineDims, [this](std::string_view line) {
        if (line.empty()) {
            return;
        }
        std::vector<std::string> row;
        Split(line, kCellDims, [&row](std::string_view cell) { row.emplace_back(cell); });
        // The widest row sets the column count: "1;2,3" gives 2, though row 0 has one cell and
        // GetData(0, 1) returns "".
        m_Col = std::max(m_Col, static_cast<int32_t>(row.size()));
        m_Datas.push_back(std::move(row));
    });
    return true;
}

std::string CsvReader::GetData(int r, int c) const {
    VOR_HOOK(&CsvReader::GetData, this, r, c);
    if (r < 0 || r >= RowCount()) {
        return {};
    }
    const auto& row = m_Datas[static_cast<std::size_t>(r)];
    if (c < 0 || c >= static_cast<int>(row.size())) {
        return {};
    }
    return std::string(text::Trim(row[static_cast<std::size_t>(c)]));
}

int32_t CsvReader::GetIntData(int r, int c) const {
    VOR_HOOK(&CsvReader::GetIntData, this, r, c);
    return Utility::parseInt(GetData(r, c));
}

float CsvReader::GetFloatData(int r, int c) const {
    VOR_HOOK(&CsvReader::GetFloatData, this, r, c);
    const std::string cell = GetData(r, c);
    // Leaves early so that a blank or out-of-range cell gives 0 without an error in the log.
    if (cell.empty()) {
        return 0.0f;
    }
    if (auto value = text::ParseFloat(cell)) {
        return *value;
    }
    VOR_ERROR("\"" + cell + "\" is not a number");
    return 0.0f;
}

void CsvReader::Clear() {
    VOR_HOOK(&CsvReader::Clear, this);
    m_Datas.clear();
    m_Col = 0;
}

} // namespace vor::Utils
