#pragma once
// The download progress of the self-contained patcher ("update.txt"): content MD5 -> bytes on
// disk and done flag, so an interrupted update resumes. Binary, little-endian: a count, then
// per entry the MD5 string, the byte count as its low 32 bits and four zero bytes, and a flag
// byte. A count that reads back negative (a file past 2 GiB) restarts that file from 0.
// Saved under a temporary name and renamed into place. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "update/ResListFile.h"

namespace vor::IO {
class Stream;
}

namespace vor::AutoUpdate {

struct AutoUpdateCfgItem {
    std::string fileContentMd5;
    int64_t readBytes = 0;
    bool isDone = false;

    static AutoUpdateCfgItem LoadBinary(IO::Stream* stream);
    bool SaveBinary(IO::Stream* stream) const;
    friend bool operator==(const AutoUpdateCfgItem&, const AutoUpdateCfgItem&) = default;
};

class AutoUpdateCfgFile {
public:
    using Map = std::map<std::string, AutoUpdateCfgItem, std::less<>>;

    const std::string& SaveFileName() const { return m_SaveFileName; }
    void SetSaveFileName(std::string value) { m_SaveFileName = std::move(value); }
    // The folder of the partial files; empty: no file is touched.
    const std::string& WritePath() const { return m_WritePath; }
    void SetWritePath(std::string value) { m_WritePath = std::move(value); }

    bool LoadFromFile(const std::string& fileName);
    void LoadBinary(IO::Stream* stream);
    // False when there is no save name or the file could not be written.
    bool SaveToLastFile() const;
    void Load(std::string_view str);
    void Load(const ResListFile* listFile);

    void AddOrSet(const AutoUpdateCfgItem& item);
    bool DownloadUpdate(const AutoUpdateCfgItem& item);
    bool FindItem(std::string_view fileContentMd5, AutoUpdateCfgItem& item) const;
    int Count() const { return static_cast<int>(m_Dict.size()); }
    const Map& GetIter() const { return m_Dict; }
    std::vector<AutoUpdateCfgItem> ToArray() const;
    void Clear() { m_Dict.clear(); }

    void RemoveAllDowningFiles();
    bool RemoveDowningZipFiles(std::string_view noDeleteZipFile);
    // Null: false. Empty: every partial file goes, true. Otherwise the wanted content MD5s are
    // added and the others removed with their partial files; true when anything changed.
    bool UpdateToRemoveFiles(const std::vector<ResDiffInfo>* newDiffInfos);

private:
    void DeletePartial(const std::string& contentMd5) const;

    std::string m_SaveFileName;
    std::string m_WritePath;
    Map m_Dict;
};

} // namespace vor::AutoUpdate
