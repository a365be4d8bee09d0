// The language files of the screens before the game starts: the first byte picks the layout
// (0 modulo 4: the table of one column per language, 2 modulo 4: two such tables split at the
// first zero byte, the second merged into the first, odd: "key = text" lines), the rest is the
// file. Every language the table names is selected and a few texts are looked up; the toolkit's
// reading of one language's column runs on the same bytes.

#include "fuzz/support/FuzzSupport.h"
#include "ui/localize/LocalizationSimple.h"
#include "ui/localize/TableReader.h"

#include <algorithm>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vor::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using vor::LocalizationSimple;
    if (size == 0) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    LocalizationSimple::Reset();
    if (data[0] % 4 == 2) {
        const std::size_t cut = std::min(text.find('\0'), text.size());
        LocalizationSimple::LoadCSV(text.substr(0, cut));
        if (cut < text.size() && LocalizationSimple::LoadCSV(text.substr(cut + 1), true)) {
            const std::vector<std::string> languages = LocalizationSimple::knownLanguages();
            for (std::size_t i = 0; i < languages.size() && i < 4; ++i) {
                LocalizationSimple::SelectLanguage(languages[languages.size() - 1 - i]);
                (void)LocalizationSimple::Get("确定");
            }
        }
    } else if (data[0] % 2 == 0) {
        std::string first = "ZH_Hans";
        if (LocalizationSimple::LoadCSV(text)) {
            const std::vector<std::string> languages = LocalizationSimple::knownLanguages();
            for (std::size_t i = 0; i < languages.size() && i < 4; ++i) {
                LocalizationSimple::SelectLanguage(languages[i]);
                (void)LocalizationSimple::Get("确定");
            }
            first = languages.empty() ? first : languages.front();
        }
        for (const std::string& language : {first, std::string("no such column")}) {
            bool tooLarge = false;
            const auto column = vor::localize::ReadColumn(text, language, LocalizationSimple::maxTableRows(), tooLarge);
            VOR_FUZZ_CHECK(!column || (column->size() <= size && !tooLarge));
        }
        // The record reader on its own, to the end of the data.
        vor::localize::TableReader reader(text);
        std::vector<std::string_view> fields;
        std::size_t records = 0;
        while (reader.ReadRecord(fields) != 0) {
            VOR_FUZZ_CHECK(++records <= size);
        }
    } else {
        LocalizationSimple::Load(LocalizationSimple::DefaultLanguage, text);
        (void)LocalizationSimple::Get("确定");
        (void)LocalizationSimple::Format("{0}{1}", {"a", "b"});
    }
    LocalizationSimple::Reset();
    return 0;
}
