// The separated-values tables of the resources: load, then read every cell in each of its forms.

#include "fuzz/support/FuzzSupport.h"
#include "resources/CsvReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vor::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    vor::Utils::CsvReader csv;
    if (!csv.LoadFromString(std::string_view(reinterpret_cast<const char*>(data), size))) {
        return 0;
    }
    const int rows = csv.RowCount();
    VOR_FUZZ_CHECK(rows >= 0 && static_cast<std::size_t>(rows) <= size);
    // Each row to one past its own end (the widest row times every row could be quadratic).
    for (int r = -1; r <= rows; ++r) {
        const int cells = r >= 0 && r < rows ? static_cast<int>(csv.Datas()[static_cast<std::size_t>(r)].size()) : 0;
        for (int c = -1; c <= cells; ++c) {
            (void)csv.GetData(r, c);
            (void)csv.GetIntData(r, c);
            (void)csv.GetFloatData(r, c);
        }
    }
    return 0;
}
