#pragma once
// A resource list of the self-contained patcher: name MD5 -> content MD5, size and
// first-download flag, with the content -> name map kept in step. The same text serves the
// local "fileList.txt", a version's server list and the archive index. Lists compare, save
// and load; the file operations act in the write path the owner gives (none when empty).

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vor {

struct ResInfo {
    std::string fileContentMd5;
    int64_t fileSize = 0;
    bool isFirstDown = false;
};

struct ResDiffInfo {
    std::string fileName; // the name MD5
    std::string fileContentMd5;
    int64_t fileSize = 0;
    friend bool operator==(const ResDiffInfo&, const ResDiffInfo&) = default;
};

class ResListFile {
public:
    using InfoMap = std::map<std::string, ResInfo, std::less<>>;
    using ContentMap = std::map<std::string, std::string, std::less<>>;

    // Entries beyond this many are dropped with an error line (a setting).
    static inline std::size_t s_MaxEntries = 200000;

    ResListFile() = default;

    void Clear();
    void Load(std::string_view src);
    bool LoadFromFile(const std::string& fileName);
    void Load(const ResListFile& other);
    bool SaveToFile(const std::string& fileName) const;
    bool AddFile(std::string_view key, std::string_view contentMd5, bool isFirstDown, int64_t fileSize);
    void RemoveKey(std::string_view key);
    std::string GetFileContentMd5(std::string_view key) const;
    std::string FindFileNameMd5(std::string_view contentMd5) const;
    bool Contains(std::string_view key) const { return m_FileMd5Map.find(key) != m_FileMd5Map.end(); }
    std::size_t Count() const { return m_FileMd5Map.size(); }

    const InfoMap& GetIter() const { return m_FileMd5Map; }
    const InfoMap& GetFileNameMd5Iter() const { return m_FileMd5Map; }
    const ContentMap& GetFileContentMd5Iter() const { return m_ContentMd5ToNameMd5Map; }

    std::vector<ResDiffInfo> AllToDiffInfos() const;
    bool FileToDiffInfo(std::string_view fileName, std::vector<ResDiffInfo>& diff) const;
    // Called on the older list with the newer one: the newer list's new or changed entries
    // (content compared without regard to case).
    std::vector<ResDiffInfo> GetDiffInfos(const ResListFile& otherFile) const;

    static bool SaveToUpdateTxt(const std::vector<ResDiffInfo>& infos, const std::string& fileName);
    bool SaveToUpdateTxt(const std::string& fileName) const;

    // Write-path operations; names that are not MD5s are skipped with an error line.
    void SetWritePath(std::string value) { m_WritePath = std::move(value); }
    const std::string& WritePath() const { return m_WritePath; }
    void WritePathChangeDstDiffFiles(const std::vector<ResDiffInfo>& diffList) const;
    void WritePathRemoveSrcDiffFiles(const std::vector<ResDiffInfo>& diffList) const;
    void DeleteAllFiles();

private:
    void Insert(std::string key, std::string contentMd5, int64_t size, bool isFirstDown);

    InfoMap m_FileMd5Map;
    ContentMap m_ContentMd5ToNameMd5Map;
    std::string m_WritePath;
};

} // namespace vor
