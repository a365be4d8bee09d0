/*
 * Turns a binary dependency table into lookups from bundle, file and shader names, and resolves a
 * file name to a path on disk. LoadBinary runs two steps: ParseConfig reads the bytes into a plain
 * ConfigTable without touching a member, then FoldConfig writes that table into the maps. The
 * records belong to m_Records, while mAssetFileNameMap holds bare pointers to them, so the lookups
 * depend on m_Records keeping its entries.
 */
#include "resources/loaders/AssetLoader.h"

#include <filesystem>

#include "platform/hook/Hook.h"
#include "resources/common/LogMgr.h"
#include "resources/common/ResourceSettings.h"
#include "resources/files/DependBinaryFile.h"
#include "resources/files/FilePathMgr.h"
#include "resources/files/PathRules.h"
#include "resources/files/Stream.h"
#include "resources/tasks/WWWFileLoadTask.h"

namespace vor {

AssetLoader::AssetLoader() {
    // Made here on the main thread: the configuration reader may use it from a worker.
    Utils::FilePathMgr::Instance();
}

AssetLoader::~AssetLoader() = default;

AssetInfo* AssetLoader::FindAssetInfo(std::string_view fileName) const {
    if (fileName.empty()) {
        return nullptr;
    }
    auto it = mAssetFileNameMap.find(fileName);
    return it == mAssetFileNameMap.end() ? nullptr : it->second;
}

// Takes a bundle's own name as well as the name of a file inside it, because FoldConfig enters
// both in the same map. An unknown or empty name gives an empty string.
std::string AssetLoader::GetAssetBundleFileName(std::string_view fileName) const {
    const AssetInfo* record = FindAssetInfo(fileName);
    return record != nullptr ? record->FileName() : std::string();
}

// Yields the file that holds the shader, not its bundle; pass the result to GetAssetBundleFileName
// for that.
std::string AssetLoader::GetShaderFileNameByName(std::string_view shaderName) const {
    auto it = mShaderNameMap.find(shaderName);
    return it == mShaderNameMap.end() ? std::string() : it->second;
}

// A regular file under the write path wins over the one in the streaming assets. The second path
// is returned without a look at the disk, so a non-empty result does not prove that the file
// exists.
std::string AssetLoader::GetCheckFileName(std::string_view fileName, bool isUseABCreateFromFile) const {
    if (fileName.empty() || !Utils::IsContainedRelativePath(fileName)) {
        return {};
    }
    const std::string name(fileName);
    const std::string written = Utils::FilePathMgr::Instance().WritePath();
    if (!written.empty()) {
        std::string downloaded = written + "/" + name;
        // With an error code the query does not throw: a path that cannot be read counts as absent
        // and the fallback is used.
        std::error_code ec;
        if (std::filesystem::is_regular_file(downloaded, ec)) {
            return downloaded;
        }
    }
    return WWWFileLoadTask::GetStreamingAssetsPath(true, isUseABCreateFromFile) + "/" + name;
}

// The stream is read strictly in sequence: file header, then for each bundle its header, its sub
// files and its dependencies. Changing the order of these reads would misplace every later field.
AssetLoader::ConfigTable AssetLoader::ParseConfig(std::span<const uint8_t> bytes) {
    VOR_HOOK(&AssetLoader::ParseConfig, bytes);
    ConfigTable table;
    IO::MemoryStream stream(bytes);
    const DependBinaryFile::FileHeader header = DependBinaryFile::LoadFileHeader(&stream);
    if (!DependBinaryFile::CheckFileHeader(header)) {
        return table;
    }
    table.versionOk = true;
    for (int32_t i = 0; i < header.abFileCount; ++i) {
        const DependBinaryFile::ABFileHeader ab = DependBinaryFile::LoadABFileHeader(&stream);
        ConfigTable::Bundle bundle;
        bundle.abFileName = ab.abFileName;
        bundle.compressType = ab.compressType;
        if (ab.subFileCount > 0) {
            // The count comes from the data, so the reservation is bounded by the bytes left: with
            // 800 bytes remaining, a count of 1,000,000 reserves 800 / 8 + 1 = 101 entries.
            bundle.subs.reserve(static_cast<std::size_t>(std::min<int64_t>(ab.subFileCount, stream.Remaining() / 8 + 1)));
        }
        for (int32_t s = 0; s < ab.subFileCount; ++s) {
            DependBinaryFile::SubFileInfo sub = DependBinaryFile::LoadSubInfo(&stream);
            bundle.subs.push_back({std::move(sub.fileName), std::move(sub.shaderName)});
        }
        for (int32_t d = 0; d < ab.dependFileCount; ++d) {
            DependBinaryFile::DependInfo dep = DependBinaryFile::LoadDependInfo(&stream);
            bundle.depends.push_back({std::move(dep.abFileName), dep.refCount});
        }
        table.bundles.push_back(std::move(bundle));
        // A truncated table: the record that read past the end is the last one.
        if (stream.Remaining() <= 0) {
            break;
        }
    }
    return table;
}

// The compress type is set on creation alone; a record that already exists is returned as it is.
AssetInfo* AssetLoader::FindOrCreateRecord(const std::string& abFileName, int32_t compressType) {
    auto it = m_Records.find(abFileName);
    if (it != m_Records.end()) {
        return it->second.get();
    }
    auto record = std::make_unique<AssetInfo>(abFileName);
    record->_SetCompressType(static_cast<AssetCompressType>(compressType));
    // Taken before the move empties the local pointer. The record stays at this heap address while
    // the map owns it.
    AssetInfo* raw = record.get();
    m_Records.emplace(abFileName, std::move(record));
    return raw;
}

// False means a failed header check. Bundles skipped for an empty or refused name do not change
// the result.
bool AssetLoader::FoldConfig(const ConfigTable& table) {
    if (!table.versionOk) {
        return false;
    }
    LogMgr& log = LogMgr::Instance();
    for (const ConfigTable::Bundle& bundle : table.bundles) {
        if (bundle.abFileName.empty()) {
            continue;
        }
        if (!Utils::IsContainedRelativePath(bundle.abFileName)) {
            log.LogError("AssetLoader.LoadBinary: bundle name refused: " + bundle.abFileName);
            continue;
        }
        AssetInfo* record = FindOrCreateRecord(bundle.abFileName, bundle.compressType);
        mAssetFileNameMap.try_emplace(bundle.abFileName, record);
        record->_InitSubFile(static_cast<int>(bundle.subs.size()));
        for (const ConfigTable::Sub& sub : bundle.subs) {
            if (sub.fileName.empty()) {
                continue;
            }
            // The first bundle to list a file keeps it: if a and then b list x, x still resolves
            // to a and b's record does not get it. A repeat within one bundle finds the same
            // record and is no conflict.
            auto [where, added] = mAssetFileNameMap.try_emplace(sub.fileName, record);
            if (!added && where->second != record) {
                log.LogError("[AssetBundle: " + sub.fileName + "] not compare!!!");
            } else {
                record->_AddSubFile(sub.fileName);
            }
            if (!sub.shaderName.empty()) {
                mShaderNameMap.try_emplace(sub.shaderName, sub.fileName);
            }
        }
        for (const DependFileInfo& dep : bundle.depends) {
            record->_AddDependFile(dep.fileName, dep.refCount);
        }
        record->Trim();
    }
    return true;
}

// Returns false both for an exception and for a header that fails its check; the exception alone
// is logged here.
bool AssetLoader::LoadBinary(std::span<const uint8_t> bytes) {
    ConfigTable table;
    try {
        table = ParseConfig(bytes);
    } catch (const std::exception& e) {
        // Nothing of a table that could not be read reaches the maps.
        ResourceSettings::LogErrorForce(std::string(kParseFailed) + " " + e.what());
        return false;
    }
    return FoldConfig(table);
}

// The records themselves stay in m_Records, so pointers already handed out remain valid and a
// later load of the same bundle name finds its old record.
void AssetLoader::ClearAssetAndShaderMap() {
    mAssetFileNameMap.clear();
    mShaderNameMap.clear();
}

} // namespace vor
