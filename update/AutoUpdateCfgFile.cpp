/*
 * Keeps a table of downloads keyed by content MD5, each with its received byte count and done
 * flag, along with the partial files named after those keys in m_WritePath. The table is filled
 * from a binary file, from text or from a resource list, and UpdateToRemoveFiles later matches it
 * to a new list of wanted files. Changes to the table stay in memory until SaveToLastFile writes
 * them, while partial files are deleted at once.
 */
#include "update/AutoUpdateCfgFile.h"

#include "platform/log/Log.h"
#include "resources/files/FilePathMgr.h"
#include "resources/files/Stream.h"
#include "update/AutoUpdateText.h"

#include <filesystem>
#include <system_error>

namespace vor::AutoUpdate {
namespace fs = std::filesystem;

namespace {
Utils::FilePathMgr& Codec() { return Utils::FilePathMgr::Instance(); }
} // namespace

// The fields are read in the order SaveBinary writes them: MD5, low word, high word, done flag.
// The two methods have to change together.
AutoUpdateCfgItem AutoUpdateCfgItem::LoadBinary(IO::Stream* stream) {
    VOR_HOOK(&AutoUpdateCfgItem::LoadBinary, stream);
    AutoUpdateCfgItem item;
    item.fileContentMd5 = Codec().ReadString(stream);
    // The low word is signed. A count of 3000000000 comes back as -1294967296 when the high word
    // is 0, and the table's LoadBinary takes a negative count as the sign to restart that file.
    const int32_t low = Codec().ReadInt(stream);
    const int32_t high = Codec().ReadInt(stream);
    // The high word is or-ed over the sign-extended low one, as the format was always read.
    item.readBytes = static_cast<int64_t>(low) | static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32);
    item.isDone = Codec().ReadBool(stream);
    return item;
}

bool AutoUpdateCfgItem::SaveBinary(IO::Stream* stream) const {
    VOR_HOOK(&AutoUpdateCfgItem::SaveBinary, this, stream);
    if (stream == nullptr) {
        return false;
    }
    return Codec().WriteString(stream, fileContentMd5) &&
           Codec().WriteInt(stream, static_cast<int32_t>(static_cast<uint32_t>(readBytes))) &&
           Codec().WriteInt(stream, 0) && Codec().WriteBool(stream, isDone);
}

bool AutoUpdateCfgFile::LoadFromFile(const std::string& fileName) {
    VOR_HOOK(&AutoUpdateCfgFile::LoadFromFile, this, fileName);
    // The old entries go first, so a false return does not leave the previous file's table in
    // place.
    Clear();
    if (fileName.empty() || !FileExists(fileName)) {
        return false;
    }
    IO::FileStream stream(fileName, "rb");
    if (!stream.IsOpen()) {
        return false;
    }
    LoadBinary(&stream);
    return true;
}

void AutoUpdateCfgFile::LoadBinary(IO::Stream* stream) {
    VOR_HOOK(&AutoUpdateCfgFile::LoadBinary, this, stream);
    if (stream == nullptr) {
        return;
    }
    // A zero or negative count reads no entries.
    const int32_t count = Codec().ReadInt(stream);
    for (int32_t i = 0; i < count; ++i) {
        if (stream->Remaining() == 0) {
            break; // cut short: what was read stays
        }
        AutoUpdateCfgItem item = AutoUpdateCfgItem::LoadBinary(stream);
        // The MD5 is also used as a file name under m_WritePath, so other names are dropped before
        // a path is built from them.
        if (!IsMd5Name(item.fileContentMd5)) {
            log::ErrorAt("AutoUpdateCfgFile.LoadBinary", "entry skipped, not an MD5 name: " + item.fileContentMd5);
            continue;
        }
        if (item.readBytes < 0) {
            // The byte count did not fit the file's 32 bits: start that file again.
            log::WarningAt("AutoUpdateCfgFile.LoadBinary", "restarting " + item.fileContentMd5);
            item.readBytes = 0;
            item.isDone = false;
            if (!m_WritePath.empty()) {
                const std::string partial = JoinPath(m_WritePath, item.fileContentMd5);
                std::error_code ec;
                // The error_code forms do not throw on file system errors. The partial is cut to 0
                // bytes to agree with the reset count, and deleted if it cannot be cut.
                if (fs::exists(partial, ec)) {
                    fs::resize_file(partial, 0, ec);
                    if (ec) {
                        DeleteFileIfPresent(partial);
                    }
                }
            }
        }
        // If an MD5 occurs twice, the later entry wins.
        AddOrSet(item);
    }
}

bool AutoUpdateCfgFile::SaveToLastFile() const {
    VOR_HOOK(&AutoUpdateCfgFile::SaveToLastFile, this);
    if (m_SaveFileName.empty()) {
        return false;
    }
    // All entries are encoded in memory first, so an encoding failure returns before the file on
    // disk is touched.
    IO::MemoryStream stream;
    bool ok = Codec().WriteInt(&stream, static_cast<int32_t>(m_Dict.size()));
    for (const auto& [md5, item] : m_Dict) {
        ok = ok && item.SaveBinary(&stream);
    }
    if (!ok) {
        log::ErrorAt("AutoUpdateCfgFile.SaveToLastFile", "cannot encode " + m_SaveFileName);
        return false;
    }
    const auto& bytes = stream.Buffer();
    return WriteAtomically(m_SaveFileName,
                           std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void AutoUpdateCfgFile::Load(std::string_view str) {
    VOR_HOOK_AS(void(AutoUpdateCfgFile::*)(std::string_view), &AutoUpdateCfgFile::Load, this, str);
    Clear();
    // Each line has the form key=bytes or key=bytes;done. "k = 1024" gives key k with 1024 bytes,
    // not done. Lines without "=" or without a key are skipped, and values that cannot be parsed
    // count as 0 and false.
    for (std::string_view piece : Split(str, '\n')) {
        piece = Trim(piece);
        const std::size_t eq = piece.find('=');
        if (piece.empty() || eq == std::string_view::npos) {
            continue;
        }
        const std::string_view key = Trim(piece.substr(0, eq));
        if (key.empty()) {
            continue;
        }
        const std::string_view rest = Trim(piece.substr(eq + 1));
        AutoUpdateCfgItem item{std::string(key), 0, false};
        if (const std::size_t semi = rest.find(';'); semi != std::string_view::npos) {
            item.readBytes = ParseLong(rest.substr(0, semi)).value_or(0);
            item.isDone = ParseBool(rest.substr(semi + 1)).value_or(false);
        } else {
            item.readBytes = ParseLong(rest).value_or(0);
        }
        AddOrSet(item);
    }
}

void AutoUpdateCfgFile::Load(const ResListFile* listFile) {
    VOR_HOOK_AS(void(AutoUpdateCfgFile::*)(const ResListFile*), &AutoUpdateCfgFile::Load, this, listFile);
    Clear();
    if (listFile == nullptr) {
        return;
    }
    for (const auto& [name, info] : listFile->GetIter()) {
        // Entries are keyed by content, not by name, so two names with the same content share one
        // download.
        AddOrSet({info.fileContentMd5, 0, false});
    }
}

void AutoUpdateCfgFile::AddOrSet(const AutoUpdateCfgItem& item) {
    VOR_HOOK(&AutoUpdateCfgFile::AddOrSet, this, item);
    if (!item.fileContentMd5.empty()) {
        m_Dict.insert_or_assign(item.fileContentMd5, item);
    }
}

// Unlike AddOrSet, this changes only an entry that is already there; for an unknown MD5 it returns
// false and adds nothing.
bool AutoUpdateCfgFile::DownloadUpdate(const AutoUpdateCfgItem& item) {
    VOR_HOOK(&AutoUpdateCfgFile::DownloadUpdate, this, item);
    auto it = m_Dict.find(item.fileContentMd5);
    if (it == m_Dict.end()) {
        return false;
    }
    it->second = item;
    return true;
}

bool AutoUpdateCfgFile::FindItem(std::string_view fileContentMd5, AutoUpdateCfgItem& item) const {
    VOR_HOOK(&AutoUpdateCfgFile::FindItem, this, fileContentMd5, item);
    auto it = m_Dict.find(fileContentMd5);
    if (fileContentMd5.empty() || it == m_Dict.end()) {
        // The output is reset on a miss, so a caller reusing the variable does not see the
        // previous result.
        item = {};
        return false;
    }
    item = it->second;
    return true;
}

std::vector<AutoUpdateCfgItem> AutoUpdateCfgFile::ToArray() const {
    VOR_HOOK(&AutoUpdateCfgFile::ToArray, this);
    std::vector<AutoUpdateCfgItem> items;
    items.reserve(m_Dict.size());
    for (const auto& [md5, item] : m_Dict) {
        items.push_back(item);
    }
    return items;
}

// Touches only the file; callers remove the table entry themselves.
void AutoUpdateCfgFile::DeletePartial(const std::string& contentMd5) const {
    VOR_HOOK(&AutoUpdateCfgFile::DeletePartial, this, contentMd5);
    if (IsMd5Name(contentMd5)) {
        DeleteFileIfPresent(JoinPath(m_WritePath, contentMd5));
    }
}

void AutoUpdateCfgFile::RemoveAllDowningFiles() {
    VOR_HOOK(&AutoUpdateCfgFile::RemoveAllDowningFiles, this);
    // Without a write path the partial files cannot be located, so the entries are kept too.
    if (m_WritePath.empty()) {
        return;
    }
    for (const auto& [md5, item] : m_Dict) {
        DeletePartial(md5);
    }
    m_Dict.clear();
}

bool AutoUpdateCfgFile::RemoveDowningZipFiles(std::string_view noDeleteZipFile) {
    VOR_HOOK(&AutoUpdateCfgFile::RemoveDowningZipFiles, this, noDeleteZipFile);
    if (m_WritePath.empty()) {
        return false;
    }
    // The name to keep matches with or without its suffix: "a" keeps both "a" and "a.zip". A name
    // already ending in ".zip", in whatever case, is left as given.
    std::string withZip(noDeleteZipFile);
    if (!EndsWithIgnoreCase(noDeleteZipFile, ".zip")) {
        withZip += ".zip";
    }
    bool removed = false;
    for (auto it = m_Dict.begin(); it != m_Dict.end();) {
        if (it->first == noDeleteZipFile || it->first == withZip) {
            ++it;
            continue;
        }
        // The file is deleted before the erase, which would invalidate the key being passed.
        DeletePartial(it->first);
        it = m_Dict.erase(it);
        removed = true;
    }
    return removed;
}

// Makes the table match the list and returns whether it changed. With entries A and B and a list
// of B and C, C is added at 0 bytes, A is removed with its partial file and B keeps its progress.
// A null list changes nothing, while an empty one means that no download is wanted.
bool AutoUpdateCfgFile::UpdateToRemoveFiles(const std::vector<ResDiffInfo>* newDiffInfos) {
    VOR_HOOK(&AutoUpdateCfgFile::UpdateToRemoveFiles, this, newDiffInfos);
    if (newDiffInfos == nullptr) {
        return false;
    }
    if (newDiffInfos->empty()) {
        RemoveAllDowningFiles();
        // RemoveAllDowningFiles returns early without a write path, so Clear is called in its own
        // right.
        Clear();
        return true;
    }
    bool changed = false;
    // The keys are views into the strings of newDiffInfos, which must stay unchanged while this
    // map is in use.
    std::map<std::string_view, bool, std::less<>> wanted;
    for (const auto& info : *newDiffInfos) {
        if (info.fileContentMd5.empty()) {
            continue;
        }
        if (!IsMd5Name(info.fileContentMd5)) {
            log::ErrorAt("AutoUpdateCfgFile.UpdateToRemoveFiles", "skipped, not an MD5 name: " + info.fileContentMd5);
            continue;
        }
        wanted.emplace(info.fileContentMd5, true);
        // emplace does not overwrite, so a file still wanted keeps its byte count and done flag.
        if (m_Dict.emplace(info.fileContentMd5, AutoUpdateCfgItem{info.fileContentMd5, 0, false}).second) {
            changed = true;
        }
    }
    // Entries no longer wanted are dropped only when their partial files can be deleted with them.
    if (!m_WritePath.empty()) {
        for (auto it = m_Dict.begin(); it != m_Dict.end();) {
            if (wanted.find(it->first) != wanted.end()) {
                ++it;
                continue;
            }
            DeletePartial(it->first);
            it = m_Dict.erase(it);
            changed = true;
        }
    }
    return changed;
}

} // namespace vor::AutoUpdate
