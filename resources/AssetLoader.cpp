/*
 * Turns the bundle configuration into records and serves object, sprite, scene and preload
 * requests from them. The table is first read into plain data and then folded into maps that lead
 * from bundle names and sub-file paths to a record. A request looks up its record, opens the
 * dependencies before the bundle itself, at once or through a task list, and books references with
 * the cache manager. Whether a load is new has to be decided before the booking, because booking
 * can create the very cache entry the decision looks at.
 */
#include "resources/AssetLoader.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "core/framework/AppServices.h"
#include "platform/engine/assets/AssetType.h"
#include "platform/engine/rendering/Sprite.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "platform/ui/Localization.h"
#include "resources/AssetBundleCache.h"
#include "resources/AssetCacheManager.h"
#include "resources/ResourceMgr.h"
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

// Bundle names and sub-file paths share one map, so either kind of name leads to the record of the
// bundle that holds it.
AssetInfo* AssetLoader::FindAssetInfo(std::string_view fileName) const {
    VOR_HOOK(&AssetLoader::FindAssetInfo, this, fileName);
    if (fileName.empty()) {
        return nullptr;
    }
    auto it = mAssetFileNameMap.find(fileName);
    return it == mAssetFileNameMap.end() ? nullptr : it->second;
}

std::string AssetLoader::GetAssetBundleFileName(std::string_view fileName) const {
    VOR_HOOK(&AssetLoader::GetAssetBundleFileName, this, fileName);
    const AssetInfo* record = FindAssetInfo(fileName);
    return record != nullptr ? record->FileName() : std::string();
}

std::string AssetLoader::GetShaderFileNameByName(std::string_view shaderName) const {
    VOR_HOOK(&AssetLoader::GetShaderFileNameByName, this, shaderName);
    auto it = mShaderNameMap.find(shaderName);
    return it == mShaderNameMap.end() ? std::string() : it->second;
}

// A downloaded copy under the write path wins over the packaged one. The packaged path is returned
// without a look at the disk, so a non-empty result does not prove that the file exists.
std::string AssetLoader::GetCheckFileName(std::string_view fileName, bool isUseABCreateFromFile) const {
    VOR_HOOK_AS(std::string(AssetLoader::*)(std::string_view, bool) const, &AssetLoader::GetCheckFileName, this,
                fileName, isUseABCreateFromFile);
    if (fileName.empty() || !Utils::IsContainedRelativePath(fileName)) {
        return {};
    }
    const std::string name(fileName);
    const std::string written = Utils::FilePathMgr::Instance().WritePath();
    if (!written.empty()) {
        std::string downloaded = written + "/" + name;
        std::error_code ec;
        if (std::filesystem::is_regular_file(downloaded, ec)) {
            return downloaded;
        }
    }
    return WWWFileLoadTask::GetStreamingAssetsPath(true, isUseABCreateFromFile) + "/" + name;
}

Routine AssetLoader::LoadConfigs(std::function<void(bool)> OnFinishEvent) {
    const std::string path = GetXmlFileName();
    const uint64_t offset = ResourceSettings::IsBundlePrefixed() ? ResourceSettings::kBundlePrefixLength : 0;
    std::shared_ptr<engine::AssetBundleCreateRequest> open = engine::AssetBundle::LoadFromFileAsync(path, 0, offset);
    co_yield open.get();
    engine::AssetBundle* bundle = open->isDone() ? open->assetBundle() : nullptr;
    if (bundle == nullptr) {
        OnFinishEvent(false);
        co_return;
    }
    auto* text = bundle->LoadAsset<engine::TextAsset>(kConfigName);
    if (text == nullptr) {
        bundle->Unload(true);
        OnFinishEvent(false);
        co_return;
    }
    // The worker only turns bytes into plain data; the maps are touched here, on the main
    // thread, once it is done.
    struct HandOff {
        std::mutex mutex;
        bool done = false;
        std::optional<ConfigTable> table;
        std::string error;
    };
    // Shared ownership, because the thread is detached: the coroutine may be destroyed while the
    // worker still runs, and the worker's copy of the pointer then keeps the mutex and the result
    // alive.
    auto handOff = std::make_shared<HandOff>();
    Utils::FilePathMgr::Instance();
    // The worker gets its own copy: the bundle may be unloaded before it is done.
    std::thread([handOff, bytes = std::vector<uint8_t>(text->bytes().begin(), text->bytes().end())] {
        std::optional<ConfigTable> table;
        std::string error;
        // An exception that left the thread function would end the whole process, so a failure
        // travels to the main thread as text, with the table left empty.
        try {
            table = ParseConfig(bytes);
        } catch (const std::exception& e) {
            error = e.what();
        }
        std::lock_guard lock(handOff->mutex);
        handOff->table = std::move(table);
        handOff->error = std::move(error);
        handOff->done = true;
    }).detach();
    for (;;) {
        {
            // The lock lives only in this inner block: holding it across the yield would block the
            // worker, which needs it to publish its result. Since done is set under the same lock,
            // seeing it true means the table and error are complete.
            std::lock_guard lock(handOff->mutex);
            if (handOff->done) {
                break;
            }
        }
        co_yield nullptr;
    }
    engine::Ref<engine::AssetBundle> config(bundle);
    try {
        bool ok = false;
        // An empty optional means that the parse threw, which is shown and logged. A table with an
        // unaccepted header does arrive here, and FoldConfig turns it down by returning false.
        if (handOff->table) {
            ok = FoldConfig(*handOff->table);
        } else {
            AppServices::ShowWarning(ui::Localization::Get(kParseFailed));
            ResourceSettings::LogErrorForce(std::string(kParseFailed) + " " + handOff->error);
        }
        if (engine::AssetBundle* alive = config.get()) {
            alive->Unload(true);
        }
        OnFinishEvent(ok);
    } catch (const std::exception& e) {
        AppServices::ShowWarning(ui::Localization::Get(kLoadFailed));
        ResourceSettings::LogErrorForce(std::string(kLoadFailed) + " " + e.what());
    }
}

// Works only on its argument and a local table, so it can run on a worker thread. The stream holds
// a file header, then for every bundle its header, its sub-files and its dependencies; each read
// moves the stream on, so the loops must keep this order.
AssetLoader::ConfigTable AssetLoader::ParseConfig(std::span<const uint8_t> bytes) {
    VOR_HOOK(&AssetLoader::ParseConfig, bytes);
    ConfigTable table;
    IO::MemoryStream stream(bytes);
    const DependBinaryFile::FileHeader header = DependBinaryFile::LoadFileHeader(&stream);
    if (!DependBinaryFile::CheckFileHeader(header)) {
        return table;
    }
    // Set only once the header is accepted: FoldConfig refuses a table without it, while a valid
    // table with no bundles still counts as loaded.
    table.versionOk = true;
    // Counts are trusted only as far as the bytes go: every entry takes at least one byte, so
    // a loop stops where the table ends instead of adding empty entries read past it.
    bool truncated = false;
    const auto more = [&stream, &truncated] {
        if (stream.Remaining() > 0) {
            return true;
        }
        truncated = true;
        return false;
    };
    // The count is tested before more(), so a table that ends exactly after its last entry is not
    // marked as truncated.
    for (int32_t i = 0; i < header.abFileCount && more(); ++i) {
        const DependBinaryFile::ABFileHeader ab = DependBinaryFile::LoadABFileHeader(&stream);
        ConfigTable::Bundle bundle;
        bundle.abFileName = ab.abFileName;
        bundle.compressType = ab.compressType;
        if (ab.subFileCount > 0) {
            // The count comes from the file, so the reservation is also bounded by the bytes left:
            // a count of 1,000,000 with 80 bytes remaining reserves 80 / 8 + 1 = 11 places. This
            // is only a starting size; the vector grows if the entries turn out shorter.
            bundle.subs.reserve(static_cast<std::size_t>(std::min<int64_t>(ab.subFileCount, stream.Remaining() / 8 + 1)));
        }
        for (int32_t s = 0; s < ab.subFileCount && more(); ++s) {
            DependBinaryFile::SubFileInfo sub = DependBinaryFile::LoadSubInfo(&stream);
            bundle.subs.push_back({std::move(sub.fileName), std::move(sub.shaderName)});
        }
        for (int32_t d = 0; d < ab.dependFileCount && more(); ++d) {
            DependBinaryFile::DependInfo dep = DependBinaryFile::LoadDependInfo(&stream);
            bundle.depends.push_back({std::move(dep.abFileName), dep.refCount});
        }
        table.bundles.push_back(std::move(bundle));
    }
    if (truncated) {
        VOR_ERROR("the table ends before the records its counts announce");
    }
    return table;
}

// m_Records owns the record and the maps hold plain pointers to it. A name that is already known
// gives the existing record with its compression unchanged, so a bundle listed twice is merged
// into one record.
AssetInfo* AssetLoader::FindOrCreateRecord(const std::string& abFileName, int32_t compressType) {
    VOR_HOOK(&AssetLoader::FindOrCreateRecord, this, abFileName, compressType);
    if (AssetInfo* known = FindAssetInfo(abFileName)) {
        return known;
    }
    m_Records.push_back(std::make_unique<AssetInfo>(abFileName));
    AssetInfo* record = m_Records.back().get();
    record->_SetCompressType(static_cast<AssetCompressType>(compressType));
    AddFileAssetMap(abFileName, record);
    return record;
}

// The first record to claim a name keeps it. A claim by another record is logged and dropped,
// while a repeat by the same record passes silently.
void AssetLoader::AddFileAssetMap(const std::string& fileName, AssetInfo* asset) {
    VOR_HOOK(&AssetLoader::AddFileAssetMap, this, fileName, asset);
    if (fileName.empty() || asset == nullptr) {
        return;
    }
    auto [where, added] = mAssetFileNameMap.try_emplace(fileName, asset);
    if (!added && where->second != asset) {
        LogMgr::Instance().LogError("[AssetBundle: " + fileName + "] not compare!!!");
    }
}

// Adds to the maps without clearing them first. A bundle with an empty or refused name is left out
// together with its sub-files and dependencies, and the rest of the table is still taken.
bool AssetLoader::FoldConfig(const ConfigTable& table) {
    VOR_HOOK(&AssetLoader::FoldConfig, this, table);
    if (!table.versionOk) {
        return false;
    }
    for (const ConfigTable::Bundle& bundle : table.bundles) {
        if (bundle.abFileName.empty()) {
            continue;
        }
        if (!Utils::IsContainedRelativePath(bundle.abFileName)) {
            LogMgr::Instance().LogError("AssetLoader.LoadBinary: bundle name refused: " + bundle.abFileName);
            continue;
        }
        AssetInfo* record = FindOrCreateRecord(bundle.abFileName, bundle.compressType);
        record->_InitSubFile(static_cast<int>(bundle.subs.size()));
        for (const ConfigTable::Sub& sub : bundle.subs) {
            if (sub.fileName.empty()) {
                continue;
            }
            record->_AddSubFile(sub.fileName);
            AddFileAssetMap(sub.fileName, record);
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

bool AssetLoader::LoadBinary(std::span<const uint8_t> bytes) {
    VOR_HOOK(&AssetLoader::LoadBinary, this, bytes);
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

// ---- opening with dependencies --------------------------------------------------------

bool AssetLoader::HasLiveObject(const AssetInfo* asset, std::string_view resFileName) {
    // An object the record still holds makes opening its bundle needless. An empty path never
    // matches, and dependencies are asked for with one, so a live object does not spare them the
    // opening.
    VOR_HOOK(&AssetLoader::HasLiveObject, asset, resFileName);
    engine::Object* obj = nullptr;
    return !resFileName.empty() && asset->GetOrgResMap(resFileName, obj);
}

// addCount runs by reference through the whole recursion and counts the bundles one request is
// about to open. If A depends on B and C and none is open, the manager is asked with 1 for B, 2
// for C and 3 for A.
void AssetLoader::CheckCount(int& addCount) {
    VOR_HOOK(&AssetLoader::CheckCount, this, addCount);
    ++addCount;
    AssetCacheManager::Instance()._CheckAssetBundleCount(addCount);
}

// Works depth first, so the dependencies are open before the bundle that needs them. A dependency
// without a record is skipped, while one that fails to open fails the whole request.
bool AssetLoader::LoadAssetInfo(AssetInfo* asset, int& addCount, std::string_view resFileName) {
    VOR_HOOK(&AssetLoader::LoadAssetInfo, this, asset, addCount, resFileName);
    if (asset == nullptr) {
        return false;
    }
    if (asset->IsVaild() || asset->IsLocalUsing() || HasLiveObject(asset, resFileName)) {
        return true;
    }
    // The flag marks the records on the current path and breaks cycles: if A needs B and B needs
    // A, the inner call for A returns true at once, B opens, then A. It has to be taken back on
    // failure too, or later calls would report success without opening anything.
    asset->SetIsLocalUsing(true);
    for (const DependFileInfo& dep : asset->DependFileNames()) {
        AssetInfo* depRecord = FindAssetInfo(dep.fileName);
        if (depRecord == nullptr) {
            continue;
        }
        if (!LoadAssetInfo(depRecord, addCount, {})) {
            asset->SetIsLocalUsing(false);
            return false;
        }
    }
    asset->SetIsLocalUsing(false);
    CheckCount(addCount);
    return asset->Load();
}

// The root of a request is called without a task list and makes one that carries onEnd; its
// dependencies join that list and pass no callback of their own. If the bundle is open or the
// object live, onEnd runs before this method returns.
bool AssetLoader::LoadAsyncAssetInfo(AssetInfo* asset, TaskList* taskList, int& addCount, int priority,
                                     std::string_view resFileName, std::function<void(bool)> onEnd) {
    VOR_HOOK(&AssetLoader::LoadAsyncAssetInfo, this, asset, taskList, addCount, priority, resFileName, onEnd);
    if (asset == nullptr) {
        return false;
    }
    if (asset->IsVaild() || HasLiveObject(asset, resFileName)) {
        if (onEnd) {
            onEnd(true);
        }
        return true;
    }
    // The count is raised before the dependencies are visited, so a cycle that leads back to this
    // record takes the branch for a record in use instead of recursing for ever.
    if (asset->UsingCnt() < 1) {
        if (taskList == nullptr) {
            taskList = asset->CreateTaskList(std::move(onEnd));
        }
        asset->AddUsingCnt();
        for (const DependFileInfo& dep : asset->DependFileNames()) {
            AssetInfo* depRecord = FindAssetInfo(dep.fileName);
            if (depRecord == nullptr) {
                continue;
            }
            if (!LoadAsyncAssetInfo(depRecord, taskList, addCount, priority, {}, nullptr)) {
                asset->DecUsingCnt();
                return false;
            }
        }
        CheckCount(addCount);
        return asset->LoadAsync(taskList, priority);
    }
    // The record is already in use, so no second open is started. Its running task is put into the
    // caller's list, or into a list made for this request, which lets several requests wait for
    // one open.
    if (taskList != nullptr) {
        AssetInfo::AddNoOwnerToTaskList(taskList, asset->AsyncTask());
    } else if (asset->AsyncTask() != nullptr) {
        AssetInfo::AddNoOwnerToTaskList(asset->CreateTaskList(std::move(onEnd)), asset->AsyncTask());
    }
    return true;
}

// ---- references -----------------------------------------------------------------------

void AssetLoader::AddOrUpdateDependAssetCache(AssetInfo* asset) {
    // Books the references the configuration lists for each dependency. With all bundles open, A
    // needing B twice and B needing C once, the first call for A passes 1 for C and 2 for B; a
    // second call passes only 2 for B, because B then has a cache entry and is not descended into
    // again.
    VOR_HOOK(&AssetLoader::AddOrUpdateDependAssetCache, this, asset);
    if (asset == nullptr || !asset->IsVaild() || asset->IsLocalUsing()) {
        return;
    }
    AssetCacheManager& caches = AssetCacheManager::Instance();
    asset->SetIsLocalUsing(true);
    for (const DependFileInfo& dep : asset->DependFileNames()) {
        AssetInfo* depRecord = FindAssetInfo(dep.fileName);
        if (depRecord == nullptr || depRecord->IsLocalUsing()) {
            continue;
        }
        if (depRecord->Cache() == nullptr) {
            // The entry has to exist before the recursive call, which sets the dependency mark on
            // it.
            depRecord->SetCache(AssetBundleCache::Create(depRecord));
            AddOrUpdateDependAssetCache(depRecord);
        }
        caches._AddOrUpdateUsedList(depRecord->Cache(), dep.refCount);
    }
    asset->SetIsLocalUsing(false);
    if (auto* own = dynamic_cast<AssetBundleCache*>(asset->Cache())) {
        own->SetIsloadDecDepend(true);
    }
}

void AssetLoader::AddOrUpdateAssetCache(AssetInfo* asset) {
    VOR_HOOK(&AssetLoader::AddOrUpdateAssetCache, this, asset);
    if (asset == nullptr) {
        return;
    }
    AddOrUpdateDependAssetCache(asset);
    if (asset->Cache() == nullptr) {
        asset->SetCache(AssetBundleCache::Create(asset));
    }
    // The call above could not set the mark if the entry did not exist yet, so it is set here,
    // once there is one.
    if (auto* own = dynamic_cast<AssetBundleCache*>(asset->Cache())) {
        own->SetIsloadDecDepend(true);
    }
    AssetCacheManager::Instance()._AddOrUpdateUsedList(asset->Cache(), 1);
}

// A new load has to book the dependencies; with rctRefAdd it also takes one reference on the
// bundle itself. For a load that is not new only rctRefAdd does anything, adding 1 to the bundle's
// count.
void AssetLoader::AddRefAssetCache(AssetInfo* asset, bool isNew, ResourceCacheType cacheType) {
    VOR_HOOK(&AssetLoader::AddRefAssetCache, this, asset, isNew, cacheType);
    if (isNew) {
        if (cacheType == ResourceCacheType::rctRefAdd) {
            AddOrUpdateAssetCache(asset);
        } else {
            AddOrUpdateDependAssetCache(asset);
        }
    } else if (cacheType == ResourceCacheType::rctRefAdd && asset != nullptr) {
        AssetCacheManager::Instance().CacheAddRefCount(asset->Cache(), 1, true);
    }
}

bool AssetLoader::IsAssetInfoUnloadDep(const AssetInfo* asset, std::string_view resFileName) {
    // True when an entry exists whose dependencies are not marked as booked and the object is not
    // live. The next load then counts as new although the record has an entry.
    VOR_HOOK(&AssetLoader::IsAssetInfoUnloadDep, asset, resFileName);
    if (asset == nullptr) {
        return false;
    }
    const auto* entry = dynamic_cast<const AssetBundleCache*>(asset->Cache());
    return entry != nullptr && !entry->IsloadDecDepend() && !HasLiveObject(asset, resFileName);
}

AssetCache* AssetLoader::CreateCache(engine::Object* orgObj, std::string_view fileName, const std::type_info* orgType) {
    VOR_HOOK(&AssetLoader::CreateCache, this, orgObj, fileName, orgType);
    AssetInfo* record = fileName.empty() ? nullptr : FindAssetInfo(fileName);
    return record != nullptr ? AssetBundleCache::Create(record) : nullptr;
}

// ---- object requests ------------------------------------------------------------------

bool AssetLoader::IsNewLoad(const AssetInfo* asset, std::string_view fileName) const {
    VOR_HOOK(&AssetLoader::IsNewLoad, this, asset, fileName);
    return asset->Cache() == nullptr || IsAssetInfoUnloadDep(asset, fileName);
}

AssetCache* AssetLoader::EnsureCache(AssetInfo* asset, engine::Object* obj, std::string_view fileName) {
    VOR_HOOK(&AssetLoader::EnsureCache, this, asset, obj, fileName);
    if (asset->Cache() == nullptr) {
        asset->SetCache(CreateCache(obj, fileName, nullptr));
    }
    return asset->Cache();
}

engine::Object* AssetLoader::LoadObject(std::string_view fileName, ResourceCacheType cacheType,
                                        const std::type_info& type) {
    VOR_HOOK_AS(engine::Object * (AssetLoader::*)(std::string_view, ResourceCacheType, const std::type_info&),
                &AssetLoader::LoadObject, this, fileName, cacheType, type);
    AssetInfo* asset = FindAssetInfo(fileName);
    if (asset == nullptr) {
        return nullptr;
    }
    // Read before the references are booked: AddRefAssetCache can create the entry and set its
    // mark, after which the same test would say that the load is not new.
    const bool isNew = IsNewLoad(asset, fileName);
    int addCount = 0;
    if (!LoadAssetInfo(asset, addCount, fileName)) {
        return nullptr;
    }
    AddRefAssetCache(asset, isNew, cacheType);
    engine::Object* obj = asset->LoadObject(fileName, type);
    if (obj != nullptr && !engine::IsAssetOfType(obj, type)) {
        obj = nullptr;
    }
    AssetCacheManager& caches = AssetCacheManager::Instance();
    if (cacheType == ResourceCacheType::rctNone) {
        if (isNew) {
            caches._AddTempAsset(EnsureCache(asset, obj, fileName));
        }
    } else if (obj != nullptr) {
        if (AssetCache* entry = EnsureCache(asset, obj, fileName)) {
            caches._OnLoadObject(obj, entry);
        }
    }
    return obj;
}

void AssetLoader::OnLoadObjectAsync(std::string_view fileName, AssetInfo* asset, bool isNew, engine::Object* obj,
                                    ResourceCacheType cacheType) {
    VOR_HOOK(&AssetLoader::OnLoadObjectAsync, this, fileName, asset, isNew, obj, cacheType);
    // The object may have been destroyed by now; only one that is still alive is linked to the
    // entry or puts it on the temporary list.
    const bool alive = engine::Ref<engine::Object>(obj) != nullptr;
    AssetCacheManager& caches = AssetCacheManager::Instance();
    if (cacheType == ResourceCacheType::rctNone) {
        if (isNew && alive) {
            caches._AddTempAsset(EnsureCache(asset, obj, fileName));
        }
        return;
    }
    if (!alive) {
        return;
    }
    if (AssetCache* entry = EnsureCache(asset, obj, fileName)) {
        caches._OnLoadObject(obj, entry);
    }
}

bool AssetLoader::DoLoadObjectAsync(AssetInfo* asset, std::string_view fileName, ResourceCacheType cacheType,
                                    int priority, const std::type_info& type, const OnObject& onProcess) {
    VOR_HOOK(&AssetLoader::DoLoadObjectAsync, this, asset, fileName, cacheType, priority, type, onProcess);
    engine::Object* known = nullptr;
    if (asset->GetOrgResMap(fileName, known)) {
        // The missing entry is the whole test here: IsNewLoad's second condition needs an object
        // that is not live, and this one was just found.
        const bool isNew = asset->Cache() == nullptr;
        AddRefAssetCache(asset, isNew, cacheType);
        OnLoadObjectAsync(fileName, asset, isNew, known, cacheType);
        if (onProcess) {
            onProcess(1.0f, true, engine::IsAssetOfType(known, type) ? known : nullptr);
        }
        return true;
    }
    // Keeps the record counted as in use while the request runs. The count goes back in the
    // callback when the request is done, or below when no request was taken.
    asset->AddUsingCnt();
    // The request can outlast the caller's view, so the path is copied. The type is captured by
    // reference, which holds because type_info objects live until the program ends.
    const std::string name(fileName);
    const bool taken = asset->LoadObjectAsync(
        name, type, priority,
        [this, asset, name, cacheType, &type, onProcess](const std::shared_ptr<engine::AssetBundleRequest>& req) {
            if (!req->isDone()) {
                if (onProcess) {
                    onProcess(req->progress(), false, nullptr);
                }
                return;
            }
            engine::Object* obj = req->asset();
            asset->DecUsingCnt();
            // Tested at the end of the request and not at its start, because others may have
            // finished meanwhile. Of two successful rctRefAdd requests for a bundle without an
            // entry, the first to finish books the dependencies; the second finds the entry and
            // only adds its own reference.
            const bool isNew = IsNewLoad(asset, name);
            AddRefAssetCache(asset, isNew, cacheType);
            if (obj != nullptr && asset->ContainFileNameHash(name)) {
                asset->AddOrgResMap(name, obj);
            }
            OnLoadObjectAsync(name, asset, isNew, obj, cacheType);
            // The reference booked above has no object to belong to, so it is given back.
            if (obj == nullptr && cacheType == ResourceCacheType::rctRefAdd) {
                AssetCacheManager::Instance().CacheDecRefCount(asset->Cache(), 1, true);
            }
            if (onProcess) {
                onProcess(req->progress(), true, engine::IsAssetOfType(obj, type) ? obj : nullptr);
            }
        });
    if (!taken) {
        asset->DecUsingCnt();
    }
    return taken;
}

bool AssetLoader::LoadObjectAsync(std::string_view fileName, ResourceCacheType cacheType, int priority,
                                  const std::type_info& type, OnObject onProcess) {
    VOR_HOOK_AS(bool(AssetLoader::*)(std::string_view, ResourceCacheType, int, const std::type_info&, OnObject),
                &AssetLoader::LoadObjectAsync, this, fileName, cacheType, priority, type, onProcess);
    AssetInfo* asset = FindAssetInfo(fileName);
    if (asset == nullptr) {
        return false;
    }
    int addCount = 0;
    // Three compression kinds open through a task list and run the object step from its end
    // callback, which comes before this method returns if the bundle is already open. The default
    // case opens at once, and a refusal there is returned as false instead of being reported
    // through onProcess.
    switch (asset->CompressType()) {
    case AssetCompressType::astNone:
    case AssetCompressType::astHostZip:
    case AssetCompressType::astHostLzo: {
        const std::string name(fileName);
        return LoadAsyncAssetInfo(asset, nullptr, addCount, priority, fileName,
                                  [this, asset, name, cacheType, priority, &type, onProcess](bool ok) {
                                      // Exactly one final report: a failed open or a refused
                                      // object step report done with nothing.
                                      if (!ok || !DoLoadObjectAsync(asset, name, cacheType, priority, type, onProcess)) {
                                          if (onProcess) {
                                              onProcess(1.0f, true, nullptr);
                                          }
                                      }
                                  });
    }
    default:
        if (!LoadAssetInfo(asset, addCount, fileName)) {
            return false;
        }
        return DoLoadObjectAsync(asset, fileName, cacheType, priority, type, onProcess);
    }
}

// Names the same kinds as the switch in LoadObjectAsync; the two have to change together, or
// scenes and preloads would open a bundle differently from objects.
bool AssetLoader::OpensThroughTasks(const AssetInfo* asset) {
    VOR_HOOK(&AssetLoader::OpensThroughTasks, asset);
    switch (asset->CompressType()) {
    case AssetCompressType::astNone:
    case AssetCompressType::astHostZip:
    case AssetCompressType::astHostLzo:
        return true;
    default:
        return false;
    }
}

// ---- sprites --------------------------------------------------------------------------

void AssetLoader::OnLoadSprites(AssetInfo* asset, const std::vector<engine::Object*>& sprites,
                                ResourceCacheType cacheType) {
    // rctRefAdd takes one reference per sprite, so 12 sprites add 12 to the bundle's count. The
    // callers make sure that the record has an entry, since it is used here untested.
    VOR_HOOK(&AssetLoader::OnLoadSprites, this, asset, sprites, cacheType);
    if (asset == nullptr || sprites.empty() || cacheType == ResourceCacheType::rctNone) {
        return;
    }
    AssetCacheManager& caches = AssetCacheManager::Instance();
    if (cacheType == ResourceCacheType::rctRefAdd) {
        caches.CacheAddRefCount(asset->Cache(), static_cast<int>(sprites.size()), true);
    }
    for (engine::Object* sprite : sprites) {
        caches._OnLoadObject(sprite, asset->Cache());
    }
}

std::vector<engine::Object*> AssetLoader::LoadSprites(std::string_view fileName) {
    VOR_HOOK(&AssetLoader::LoadSprites, this, fileName);
    // The texture comes first because loading it opens the bundle and creates the entry the
    // sprites are linked to. rctTemp takes no reference on the bundle itself; the sprites bring
    // their own.
    if (LoadObject<engine::Texture>(fileName, ResourceCacheType::rctTemp) == nullptr) {
        return {};
    }
    AssetInfo* asset = FindAssetInfo(fileName);
    if (asset == nullptr || asset->Cache() == nullptr) {
        return {};
    }
    std::vector<engine::Object*> sprites = asset->LoadSubs(fileName, typeid(engine::Sprite));
    OnLoadSprites(asset, sprites, ResourceCacheType::rctRefAdd);
    return sprites;
}

// Loads in two stages under one progress value: the texture fills 0 to 0.9, the sprites the last
// tenth. A texture at 0.5 reports 0.45, and sprites at 0.5 report 0.5 / 10 + 0.9 = 0.95. The
// sprite list comes only with a final report and lives only for that call, so a receiver must copy
// what it keeps.
bool AssetLoader::LoadSpritesAsync(std::string_view fileName, OnSprites onProcess, int priority) {
    VOR_HOOK(&AssetLoader::LoadSpritesAsync, this, fileName, onProcess, priority);
    const std::string name(fileName);
    auto report = [onProcess](float p, bool done, const std::vector<engine::Object*>* sprites) {
        if (onProcess) {
            onProcess(p, done, sprites);
        }
    };
    return LoadObjectAsync(
        fileName, ResourceCacheType::rctRefAdd, priority, typeid(engine::Texture),
        [this, name, priority, report](float p, bool done, engine::Object* texture) {
            if (!done) {
                report(p * 0.9f, false, nullptr);
                return;
            }
            if (texture == nullptr) {
                report(p, true, nullptr);
                return;
            }
            report(p * 0.9f, false, nullptr);
            AssetInfo* asset = FindAssetInfo(name);
            engine::Ref<engine::Object> tex(texture);
            const bool taken =
                asset != nullptr && asset->Cache() != nullptr &&
                asset->LoadSubsAsync(name, typeid(engine::Sprite), priority,
                                     [this, asset, tex, report](const std::shared_ptr<engine::AssetBundleRequest>& r) {
                                         std::vector<engine::Object*> sprites;
                                         if (r->isDone()) {
                                             ResourceMgr::Instance().DestroyObject(tex.get(), false);
                                             sprites = r->allAssets();
                                             OnLoadSprites(asset, sprites, ResourceCacheType::rctRefAdd);
                                         }
                                         report(r->progress() / 10.0f + 0.9f, r->isDone(),
                                                r->isDone() ? &sprites : nullptr);
                                     });
            // Without a request the callback above does not run, so the texture is let go and the
            // final report made here; otherwise the receiver would wait for ever.
            if (!taken) {
                if (asset != nullptr && asset->Cache() != nullptr) {
                    ResourceMgr::Instance().DestroyObject(texture, false);
                }
                report(1.0f, true, nullptr);
            }
        });
}

// ---- scenes ---------------------------------------------------------------------------

std::string AssetLoader::SceneKey(std::string_view sceneName) {
    // Scene bundles are looked up by the lower-case scene name with a fixed ending: Main becomes
    // main.host.
    VOR_HOOK(&AssetLoader::SceneKey, sceneName);
    std::string key(sceneName);
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    return key + ".host";
}

// Every successful call takes one reference, also when the bundle was already open, so each one
// needs its own OnSceneClose.
bool AssetLoader::OnSceneLoad(std::string_view sceneName) {
    VOR_HOOK(&AssetLoader::OnSceneLoad, this, sceneName);
    if (sceneName.empty()) {
        return false;
    }
    const std::string key = SceneKey(sceneName);
    AssetInfo* asset = FindAssetInfo(key);
    int addCount = 0;
    if (asset == nullptr || !LoadAssetInfo(asset, addCount, key)) {
        return false;
    }
    AddOrUpdateAssetCache(asset);
    return true;
}

bool AssetLoader::OnSceneLoadAsync(std::string_view sceneName, std::function<void()> onEnd, int priority) {
    VOR_HOOK(&AssetLoader::OnSceneLoadAsync, this, sceneName, onEnd, priority);
    if (sceneName.empty()) {
        return false;
    }
    const std::string key = SceneKey(sceneName);
    AssetInfo* asset = FindAssetInfo(key);
    if (asset == nullptr) {
        return false;
    }
    int addCount = 0;
    // This kind opens at once, so onEnd runs before the method returns, and a failure is returned
    // as false without calling it.
    if (!OpensThroughTasks(asset)) {
        if (!LoadAssetInfo(asset, addCount, key)) {
            return false;
        }
        AddOrUpdateAssetCache(asset);
        if (onEnd) {
            onEnd();
        }
        return true;
    }
    const std::string scene(sceneName);
    return LoadAsyncAssetInfo(asset, nullptr, addCount, priority, key, [this, asset, scene, onEnd](bool ok) {
        if (ok) {
            AddOrUpdateAssetCache(asset);
        } else {
            // The engine's own scene load still runs and reports; no reference is held.
            LogMgr::Instance().LogError("OnSceneLoadAsync: scene bundle failed: " + scene);
        }
        if (onEnd) {
            onEnd();
        }
    });
}

bool AssetLoader::OnSceneClose(std::string_view sceneName) {
    VOR_HOOK(&AssetLoader::OnSceneClose, this, sceneName);
    if (sceneName.empty()) {
        return false;
    }
    AssetInfo* asset = FindAssetInfo(SceneKey(sceneName));
    return asset != nullptr && AssetCacheManager::Instance().CacheDecRefCount(asset->Cache(), 1, false);
}

// ---- preloads -------------------------------------------------------------------------

void AssetLoader::TakePreloadReference(AssetInfo* asset) {
    // Each preload takes one reference on the bundle. Without an entry the dependencies are booked
    // too and the entry is made; with one, raising the count is enough.
    VOR_HOOK(&AssetLoader::TakePreloadReference, this, asset);
    if (asset->Cache() != nullptr) {
        AssetCacheManager::Instance().CacheAddRefCount(asset->Cache(), 1, true);
    } else {
        AddOrUpdateAssetCache(asset);
    }
}

void AssetLoader::DoPreloadAllType(AssetInfo* asset, const std::type_info& type) {
    VOR_HOOK(&AssetLoader::DoPreloadAllType, this, asset, type);
    TakePreloadReference(asset);
    asset->PreLoadAll(type, [](AssetInfo* record, engine::Object* obj) {
        if (record->Cache() != nullptr) {
            AssetCacheManager::Instance()._OnLoadObject(obj, record->Cache());
        }
    });
}

void AssetLoader::DoPreloadAllTypeAsync(AssetInfo* asset, const std::type_info& type, int priority,
                                        std::function<void()> onEnd) {
    VOR_HOOK(&AssetLoader::DoPreloadAllTypeAsync, this, asset, type, priority, onEnd);
    // Comes first because it makes sure of the entry that the loaded objects are linked to.
    TakePreloadReference(asset);
    asset->PreLoadAllAsync(
        type, priority,
        [](AssetInfo* record, engine::Object* obj) {
            if (record->Cache() != nullptr) {
                AssetCacheManager::Instance()._OnLoadObject(obj, record->Cache());
            }
        },
        std::move(onEnd));
}

// onOpened is called untested and so must not be empty; it runs before this method returns if the
// bundle is open already or opens at once. onFailed may be empty and serves only the task path,
// since a failed immediate open is returned as false.
bool AssetLoader::StartPreload(std::string_view abFileName, const std::type_info* type, int priority,
                               std::function<void(AssetInfo*)> onOpened, std::function<void()> onFailed) {
    VOR_HOOK(&AssetLoader::StartPreload, this, abFileName, type, priority, onOpened, onFailed);
    AssetInfo* asset = type != nullptr ? FindAssetInfo(abFileName) : nullptr;
    if (asset == nullptr) {
        return false;
    }
    int addCount = 0;
    if (!OpensThroughTasks(asset)) {
        if (!LoadAssetInfo(asset, addCount, {})) {
            return false;
        }
        onOpened(asset);
        return true;
    }
    return LoadAsyncAssetInfo(asset, nullptr, addCount, priority, {},
                              [asset, onOpened = std::move(onOpened), onFailed = std::move(onFailed)](bool ok) {
                                  if (ok) {
                                      onOpened(asset);
                                  } else if (onFailed) {
                                      onFailed();
                                  }
                              });
}

// Only the opening can be asynchronous here: the objects are loaded in one go from the callback.
// onEnd also serves as the failure callback, so it says that the preload is over, not that it
// worked.
bool AssetLoader::PreloadAllType(std::string_view abFileName, const std::type_info* type,
                                 std::function<void()> onEnd, int priority) {
    VOR_HOOK_AS(bool (AssetLoader::*)(std::string_view, const std::type_info*, std::function<void()>, int),
                &AssetLoader::PreloadAllType, this, abFileName, type, onEnd, priority);
    return StartPreload(
        abFileName, type, priority,
        [this, type, onEnd](AssetInfo* asset) {
            DoPreloadAllType(asset, *type);
            if (onEnd) {
                onEnd();
            }
        },
        onEnd);
}

bool AssetLoader::PreloadAllTypeAsync(std::string_view abFileName, const std::type_info* type,
                                      std::function<void()> onEnd, int priority) {
    VOR_HOOK(&AssetLoader::PreloadAllTypeAsync, this, abFileName, type, onEnd, priority);
    return StartPreload(
        abFileName, type, priority,
        [this, type, priority, onEnd](AssetInfo* asset) { DoPreloadAllTypeAsync(asset, *type, priority, onEnd); },
        onEnd);
}

// Drops the lookups only. The records stay owned by m_Records, so pointers held by running
// callbacks remain valid, but names find nothing until a configuration is folded in again, which
// then makes new records.
void AssetLoader::ClearAssetAndShaderMap() {
    VOR_HOOK(&AssetLoader::ClearAssetAndShaderMap, this);
    mAssetFileNameMap.clear();
    mShaderNameMap.clear();
}

} // namespace vor
