#pragma once
// The bundle dependency table ("_D01"): which bundles exist, the assets and shaders each
// holds, how it is compressed and which bundles it needs. Little-endian, read strictly
// front to back:
//     FileHeader                 version (string "_D01"), abFileCount (int), Flag (int)
//     abFileCount times:
//       ABFileHeader             subFileCount, dependFileCount (int), isScene, isMainAsset
//                                (bool), compressType (int), abFileName (string)
//       subFileCount times       SubFileInfo: fileName, shaderName (strings)
//       dependFileCount times    DependInfo: abFileName (string), refCount (int)
// The table comes from the patch server: counts are trusted as read, and a truncated
// table reads -1 counts and empty names past its end (see FilePathMgr).

#include <cstdint>
#include <string>

#include "resources/files/Stream.h"

namespace vor {

class DependBinaryFile {
public:
    static inline const std::string _CurrVersion = "_D01";
    static constexpr int32_t FLAG_UNCOMPRESS = 0;
    static constexpr int32_t FLAG_FLATBUFFER = 1;

    struct FileHeader {
        std::string version;
        int32_t abFileCount = 0;
        int32_t Flag = 0;
        void LoadFromStream(IO::Stream* stream);
        void SaveToStream(IO::Stream* stream) const;
    };

    struct ABFileHeader {
        int32_t subFileCount = 0;
        int32_t dependFileCount = 0;
        bool isScene = false;
        bool isMainAsset = false;
        int32_t compressType = 0;
        std::string abFileName;
        void LoadFromStream(IO::Stream* stream);
        void SaveToStream(IO::Stream* stream) const;
    };

    struct SubFileInfo {
        std::string fileName;
        std::string shaderName;
        void LoadFromStream(IO::Stream* stream);
        void SaveToStream(IO::Stream* stream) const;
    };

    struct DependInfo {
        std::string abFileName;
        int32_t refCount = 0;
        void LoadFromStream(IO::Stream* stream);
        void SaveToStream(IO::Stream* stream) const;
    };

    static FileHeader LoadFileHeader(IO::Stream* stream);
    static ABFileHeader LoadABFileHeader(IO::Stream* stream);
    static SubFileInfo LoadSubInfo(IO::Stream* stream);
    static DependInfo LoadDependInfo(IO::Stream* stream);
    // Only the version is looked at.
    static bool CheckFileHeader(const FileHeader& header);
};

} // namespace vor
