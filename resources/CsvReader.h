#pragma once
// A simple separated-values table: rows end at ';' (not at line breaks), cells at ','.
// No quoting: a separator always separates. Cells are stored as given and trimmed when read.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vor::Utils {

class CsvReader {
public:
    static constexpr char _cLineDims = ';';
    static constexpr char kCellDims = ',';

    // False for an empty text. Empty pieces between two ';' add no row.
    bool LoadFromString(std::string_view text);
    // The text the resource manager loads under `fileName`; false when there is none.
    bool LoadFromFile(std::string_view fileName);

    // The cell without surrounding white space; "" outside the rows or past a row's end.
    std::string GetData(int r, int c) const;
    // 0 for an empty cell or one that is not a number.
    int32_t GetIntData(int r, int c) const;
    float GetFloatData(int r, int c) const;
    bool GetBoolData(int r, int c) const { return GetIntData(r, c) != 0; }

    int32_t RowCount() const { return static_cast<int32_t>(m_Datas.size()); }
    int32_t ColCount() const { return m_Col; }
    const std::vector<std::vector<std::string>>& Datas() const { return m_Datas; }
    void Clear();

private:
    std::vector<std::vector<std::string>> m_Datas;
    int32_t m_Col = 0;
};

} // namespace vor::Utils
