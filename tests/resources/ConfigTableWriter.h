/*
 * Serialises a table in one pass: the file header, then for each bundle its header, its sub-files
 * and its dependencies.
 */
#pragma once
// Writes bundle dependency tables for tests, record by record as the reader takes them.

#include <vector>

#include "resources/files/DependBinaryFile.h"
#include "resources/files/Stream.h"

namespace vor::test {

struct ConfigBundle {
    // The counts in this header are written as given and not taken from the vectors, so a test
    // that wants a readable table must keep them equal to the sizes below.
    DependBinaryFile::ABFileHeader header;
    std::vector<DependBinaryFile::SubFileInfo> subs;
    std::vector<DependBinaryFile::DependInfo> depends;
};

inline std::vector<uint8_t> WriteConfig(const DependBinaryFile::FileHeader& file,
                                        const std::vector<ConfigBundle>& bundles) {
    IO::MemoryStream stream;
    file.SaveToStream(&stream);
    for (const ConfigBundle& b : bundles) {
        b.header.SaveToStream(&stream);
        for (const auto& s : b.subs) {
            s.SaveToStream(&stream);
        }
        for (const auto& d : b.depends) {
            d.SaveToStream(&stream);
        }
    }
    return stream.ToArray();
}

} // namespace vor::test
