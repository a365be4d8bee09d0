// The self-contained patcher's resource lists ("fileList.txt", a version's list, the archive
// index): loaded, compared with an empty list and with themselves, saved and loaded again.

#include "fuzz/support/FuzzSupport.h"
#include "update/ResListFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vor::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    vor::ResListFile list;
    list.Load(std::string_view(reinterpret_cast<const char*>(data), size));
    VOR_FUZZ_CHECK(list.Count() <= size);
    const vor::ResListFile empty;
    (void)empty.GetDiffInfos(list);
    (void)list.GetDiffInfos(list);
    (void)list.AllToDiffInfos();
    const std::string path = (vor::fuzz::Scratch() / "fileList.txt").string();
    if (list.SaveToFile(path)) {
        vor::ResListFile back;
        VOR_FUZZ_CHECK(back.LoadFromFile(path));
        VOR_FUZZ_CHECK(back.Count() == list.Count());
    }
    return 0;
}
