/*
 * Keeps two maps over the same entries, name to info and content to name, and changes them
 * together so that lookups work in both directions. Load parses text into them, AddFile and
 * RemoveKey edit one entry at a time, and the save methods turn them back into text. GetDiffInfos
 * compares two lists and yields records that the write-path methods use to rename or delete files.
 * Those methods need SetWritePath first and do nothing while the path is empty.
 */
#include "update/ResListFile.h"

#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "update/AutoUpdateText.h"

namespace vor {
using namespace AutoUpdate;

namespace {
// Load and AddFile do not test the form of a name, so it is tested here just before it becomes
// part of a path. A refused name costs one error line and the caller goes on.
bool CheckedName(std::string_view name, std::string_view operation) {
    if (IsMd5Name(name)) {
        return true;
    }
    log::ErrorAt(std::string("ResListFile.") + std::string(operation), "not an MD5 name: " + std::string(name));
    return false;
}
} // namespace

void ResListFile::Clear() {
    VOR_HOOK(&ResListFile::Clear, this);
    m_FileMd5Map.clear();
    m_ContentMd5ToNameMd5Map.clear();
}

// Expects a key that is not yet in the list, which Load checks with Contains. For a known key,
// emplace would keep the old info but could still add the new content to the other map.
void ResListFile::Insert(std::string key, std::string contentMd5, int64_t size, bool isFirstDown) {
    VOR_HOOK(&ResListFile::Insert, this, key, contentMd5, size, isFirstDown);
    // Two names may share a content: the map keeps the first.
    m_ContentMd5ToNameMd5Map.emplace(contentMd5, key);
    m_FileMd5Map.emplace(std::move(key), ResInfo{std::move(contentMd5), size, isFirstDown});
}

// Replaces the list with the lines of src and skips a line without '=' or with an empty side. For
// example "n1=c1;12;true" stores name n1 with content c1, size 12 and the flag as ParseBool reads
// it.
void ResListFile::Load(std::string_view src) {
    VOR_HOOK_AS(void(ResListFile::*)(std::string_view), &ResListFile::Load, this, src);
    Clear();
    bool warned = false;
    for (std::string_view piece : Split(src, '\n')) {
        piece = Trim(piece);
        if (piece.empty()) {
            continue;
        }
        const auto parts = Split(piece, '=');
        if (parts.size() < 2) {
            continue;
        }
        const std::string_view key = Trim(parts[0]);
        const std::string_view value = Trim(parts[1]);
        // The first line for a name wins; a later duplicate is dropped, where AddFile would
        // replace the entry.
        if (key.empty() || value.empty() || Contains(key)) {
            continue;
        }
        // Tested after the duplicate check, so a repeated name is not reported as an entry too
        // many. Past the limit the loop only skips, and warned holds the log to one line per load.
        if (m_FileMd5Map.size() >= s_MaxEntries) {
            if (!warned) {
                log::ErrorAt("ResListFile.Load", "more than " + std::to_string(s_MaxEntries) + " entries");
                warned = true;
            }
            continue;
        }
        const auto fields = Split(value, ';', true);
        // A size or flag that does not parse becomes 0 or false and the entry is still kept. A
        // value with fewer than two fields is taken whole as the content.
        if (fields.size() >= 2) {
            const bool flag = fields.size() >= 3 && ParseBool(fields[2]).value_or(false);
            Insert(std::string(key), std::string(fields[0]), ParseLong(fields[1]).value_or(0), flag);
        } else {
            Insert(std::string(key), std::string(value), 0, false);
        }
    }
}

bool ResListFile::LoadFromFile(const std::string& fileName) {
    VOR_HOOK(&ResListFile::LoadFromFile, this, fileName);
    // Cleared before the file is read, so a false result leaves an empty list and no entries from
    // an earlier load.
    Clear();
    if (fileName.empty()) {
        return false;
    }
    const auto text = ReadAll(fileName);
    if (!text) {
        return false;
    }
    Load(*text);
    return true;
}

void ResListFile::Load(const ResListFile& other) {
    VOR_HOOK_AS(void(ResListFile::*)(const ResListFile&), &ResListFile::Load, this, other);
    if (&other == this) {
        return;
    }
    // The write path is not copied: this list goes on working in its own folder.
    m_FileMd5Map = other.m_FileMd5Map;
    m_ContentMd5ToNameMd5Map = other.m_ContentMd5ToNameMd5Map;
}

bool ResListFile::SaveToFile(const std::string& fileName) const {
    VOR_HOOK(&ResListFile::SaveToFile, this, fileName);
    if (fileName.empty()) {
        return false;
    }
    std::string text;
    text.reserve(m_FileMd5Map.size() * 84);
    for (const auto& [name, info] : m_FileMd5Map) {
        text.append(name).append("=").append(info.fileContentMd5).append(";");
        text.append(std::to_string(info.fileSize)).append(info.isFirstDown ? ";True\r\n" : ";False\r\n");
    }
    return WriteAtomically(fileName, text);
}

bool ResListFile::AddFile(std::string_view key, std::string_view contentMd5, bool isFirstDown, int64_t fileSize) {
    VOR_HOOK(&ResListFile::AddFile, this, key, contentMd5, isFirstDown, fileSize);
    key = Trim(key);
    contentMd5 = Trim(contentMd5);
    if (key.empty() || contentMd5.empty()) {
        return false;
    }
    // The old content is the key to its reverse entry, so that entry must go before the info is
    // overwritten. It is erased only when it names this key; otherwise it belongs to another name
    // with the same content. If n1 changes from c1 to c2, the pair c1 to n1 is erased and c2 to n1
    // is added.
    if (auto it = m_FileMd5Map.find(key); it != m_FileMd5Map.end()) {
        if (auto c = m_ContentMd5ToNameMd5Map.find(it->second.fileContentMd5);
            c != m_ContentMd5ToNameMd5Map.end() && c->second == key) {
            m_ContentMd5ToNameMd5Map.erase(c);
        }
        it->second = ResInfo{std::string(contentMd5), fileSize, isFirstDown};
    } else {
        m_FileMd5Map.emplace(std::string(key), ResInfo{std::string(contentMd5), fileSize, isFirstDown});
    }
    // The latest name takes over a shared content, while Insert keeps the first.
    m_ContentMd5ToNameMd5Map.insert_or_assign(std::string(contentMd5), std::string(key));
    return true;
}

void ResListFile::RemoveKey(std::string_view key) {
    VOR_HOOK(&ResListFile::RemoveKey, this, key);
    auto it = m_FileMd5Map.find(key);
    if (key.empty() || it == m_FileMd5Map.end()) {
        return;
    }
    // Done while the info still exists, since its content is the key here. A reverse entry that
    // names another file stays.
    if (auto c = m_ContentMd5ToNameMd5Map.find(it->second.fileContentMd5);
        c != m_ContentMd5ToNameMd5Map.end() && c->second == key) {
        m_ContentMd5ToNameMd5Map.erase(c);
    }
    m_FileMd5Map.erase(it);
}

std::string ResListFile::GetFileContentMd5(std::string_view key) const {
    VOR_HOOK(&ResListFile::GetFileContentMd5, this, key);
    auto it = m_FileMd5Map.find(key);
    // An empty string stands for an unknown name; ZipTools::CompareDiffList relies on it to count
    // new names as changed.
    return it == m_FileMd5Map.end() ? std::string() : it->second.fileContentMd5;
}

std::string ResListFile::FindFileNameMd5(std::string_view contentMd5) const {
    VOR_HOOK(&ResListFile::FindFileNameMd5, this, contentMd5);
    auto it = m_ContentMd5ToNameMd5Map.find(contentMd5);
    return it == m_ContentMd5ToNameMd5Map.end() ? std::string() : it->second;
}

std::vector<ResDiffInfo> ResListFile::AllToDiffInfos() const {
    VOR_HOOK(&ResListFile::AllToDiffInfos, this);
    std::vector<ResDiffInfo> infos;
    infos.reserve(m_FileMd5Map.size());
    for (const auto& [name, info] : m_FileMd5Map) {
        infos.push_back({name, info.fileContentMd5, info.fileSize});
    }
    return infos;
}

bool ResListFile::FileToDiffInfo(std::string_view fileName, std::vector<ResDiffInfo>& diff) const {
    VOR_HOOK(&ResListFile::FileToDiffInfo, this, fileName, diff);
    // Emptied first, so the caller's old records are gone even when the result is false.
    diff.clear();
    auto it = m_FileMd5Map.find(fileName);
    if (fileName.empty() || it == m_FileMd5Map.end()) {
        return false;
    }
    diff.push_back({it->first, it->second.fileContentMd5, it->second.fileSize});
    return true;
}

std::vector<ResDiffInfo> ResListFile::GetDiffInfos(const ResListFile& otherFile) const {
    VOR_HOOK(&ResListFile::GetDiffInfos, this, otherFile);
    std::vector<ResDiffInfo> infos;
    for (const auto& [name, info] : otherFile.m_FileMd5Map) {
        auto mine = m_FileMd5Map.find(name);
        // An entry is unchanged only if this list has the name with a non-empty content equal to
        // the other's. With n1=c1 here and n1=C1, n2=c2 there, just n2 is returned. Names found
        // only in this list are not reported.
        if (mine != m_FileMd5Map.end() && !mine->second.fileContentMd5.empty() &&
            EqualsIgnoreCase(mine->second.fileContentMd5, info.fileContentMd5)) {
            continue;
        }
        infos.push_back({name, info.fileContentMd5, info.fileSize});
    }
    return infos;
}

bool ResListFile::SaveToUpdateTxt(const std::vector<ResDiffInfo>& infos, const std::string& fileName) {
    VOR_HOOK_AS(bool (*)(const std::vector<ResDiffInfo>&, const std::string&), &ResListFile::SaveToUpdateTxt, infos,
                fileName);
    if (infos.empty() || fileName.empty()) {
        return false;
    }
    std::string text;
    for (const auto& info : infos) {
        text.append(info.fileContentMd5).append("=0;false\r\n");
    }
    return WriteAtomically(fileName, text);
}

bool ResListFile::SaveToUpdateTxt(const std::string& fileName) const {
    VOR_HOOK_AS(bool(ResListFile::*)(const std::string&) const, &ResListFile::SaveToUpdateTxt, this, fileName);
    if (fileName.empty()) {
        return false;
    }
    std::string text;
    for (const auto& [name, info] : m_FileMd5Map) {
        text.append(info.fileContentMd5).append("=0;false\r\n");
    }
    return WriteAtomically(fileName, text);
}

void ResListFile::WritePathChangeDstDiffFiles(const std::vector<ResDiffInfo>& diffList) const {
    VOR_HOOK(&ResListFile::WritePathChangeDstDiffFiles, this, diffList);
    if (diffList.empty() || m_WritePath.empty()) {
        return;
    }
    for (const auto& diff : diffList) {
        if (!CheckedName(diff.fileContentMd5, "WritePathChangeDstDiffFiles") ||
            !CheckedName(diff.fileName, "WritePathChangeDstDiffFiles")) {
            continue;
        }
        const std::string from = JoinPath(m_WritePath, diff.fileContentMd5);
        if (FileExists(from)) {
            RenameOver(from, JoinPath(m_WritePath, diff.fileName));
        }
    }
}

void ResListFile::WritePathRemoveSrcDiffFiles(const std::vector<ResDiffInfo>& diffList) const {
    VOR_HOOK(&ResListFile::WritePathRemoveSrcDiffFiles, this, diffList);
    if (diffList.empty() || m_WritePath.empty()) {
        return;
    }
    for (const auto& diff : diffList) {
        if (CheckedName(diff.fileName, "WritePathRemoveSrcDiffFiles")) {
            DeleteFileIfPresent(JoinPath(m_WritePath, diff.fileName));
        }
    }
}

void ResListFile::DeleteAllFiles() {
    VOR_HOOK(&ResListFile::DeleteAllFiles, this);
    // Like the other write-path operations: without a write path nothing is touched, the list neither.
    if (m_WritePath.empty()) {
        return;
    }
    // A file may lie under its content MD5 or, after the rename, under its name MD5, so both are
    // tried. Clear has to follow the loop, which walks a map that it empties.
    for (const auto& [content, name] : m_ContentMd5ToNameMd5Map) {
        if (CheckedName(content, "DeleteAllFiles")) {
            DeleteFileIfPresent(JoinPath(m_WritePath, content));
        }
        if (CheckedName(name, "DeleteAllFiles")) {
            DeleteFileIfPresent(JoinPath(m_WritePath, name));
        }
    }
    Clear();
}

} // namespace vor
