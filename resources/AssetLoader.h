#pragma once
// The bundle back end's tables: the record of every bundle of the bundle configuration,
// found by bundle name and by each asset name it holds; the shaders' carrier assets; and
// the rule that finds a bundle's file (the downloaded copy first, the packaged one else).
//
// The configuration table is read in two halves: ParseConfig turns the bytes into plain
// data and touches nothing shared (a worker may run it), FoldConfig adds that data to the
// maps on the main thread by the reader's rules.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/time/Routine.h"
#include "resources/AssetInfo.h"
#include "resources/ResourceLoaderBase.h"
#include "resources/common/ResourceTypes.h"

namespace vor {

class AssetLoader final : public ResourceLoaderBase<AssetLoader> {
public:
    // The table as read, before any of it reaches the maps.
    struct ConfigTable {
        struct Sub {
            std::string fileName;
            std::string shaderName;
        };
        struct Bundle {
            std::string abFileName;
            int32_t compressType = 0;
            std::vector<Sub> subs;
            std::vector<DependFileInfo> depends;
        };
        bool versionOk = false;
        std::vector<Bundle> bundles;
    };

    AssetLoader();
    ~AssetLoader();
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    bool isUseCreateFromFile() const { return m_isUseCreateFromFile; }

    // The record listed under the name (a bundle or an asset name), or nullptr.
    AssetInfo* FindAssetInfo(std::string_view fileName) const;
    std::string GetAssetBundleFileName(std::string_view fileName) const;
    std::string GetShaderFileNameByName(std::string_view shaderName) const;
    // The full path of a bundle's file; "" for an empty name or one that could leave the
    // bundle folders.
    std::string GetCheckFileName(std::string_view fileName, bool isUseABCreateFromFile) const;
    std::string GetXmlFileName() const { return GetCheckFileName(kConfigName, true); }

    // The configuration routine, started once on CoroutineManager: opens the configuration
    // bundle, parses its table on a worker thread and folds it into the maps on the main
    // thread; OnFinishEvent hears true once the table is in, false when the bundle or its
    // text asset is missing, the table has another version or the reader failed.
    Routine LoadConfigs(std::function<void(bool)> OnFinishEvent);

    // Throws on a table it cannot read (a count too large to allocate). Thread-safe.
    static ConfigTable ParseConfig(std::span<const uint8_t> bytes);
    // Main thread. False for a table of another version (nothing is added).
    bool FoldConfig(const ConfigTable& table);
    // Both halves at once, on the calling thread; false (maps untouched, one error line)
    // when the reader throws.
    bool LoadBinary(std::span<const uint8_t> bytes);

    // Opens the record's bundle after its dependencies, depth first; a cycle is cut where
    // the walk meets a record it is inside. addCount counts the opens this request started.
    bool LoadAssetInfo(AssetInfo* asset, int& addCount, std::string_view resFileName);
    // The same through open tasks in one task list (the requested record's own when none is
    // given); onEnd hears the end of the whole load.
    bool LoadAsyncAssetInfo(AssetInfo* asset, TaskList* taskList, int& addCount, int priority,
                            std::string_view resFileName, std::function<void(bool)> onEnd);
    // Depend references and one request reference.
    void AddOrUpdateAssetCache(AssetInfo* asset);
    // Depend references only.
    void AddOrUpdateDependAssetCache(AssetInfo* asset);
    void AddRefAssetCache(AssetInfo* asset, bool isNew, ResourceCacheType cacheType);
    // The record closed with its objects kept and gave its depend references back: a load
    // must take them again.
    static bool IsAssetInfoUnloadDep(const AssetInfo* asset, std::string_view resFileName);
    // A new bundle entry for the record listed under fileName, or nullptr.
    AssetCache* CreateCache(engine::Object* orgObj, std::string_view fileName, const std::type_info* orgType) override;

    // Object requests: the record listed under fileName opens its bundle with its
    // dependencies, takes the references cacheType asks for and hands out the asset.
    // An asynchronous request that answers true reports done exactly once.
    using OnObject = std::function<void(float progress, bool isDone, engine::Object* result)>;
    engine::Object* LoadObject(std::string_view fileName, ResourceCacheType cacheType, const std::type_info& type);
    bool LoadObjectAsync(std::string_view fileName, ResourceCacheType cacheType, int priority,
                         const std::type_info& type, OnObject onProcess);
    template <class T> T* LoadObject(std::string_view fileName, ResourceCacheType cacheType) {
        return dynamic_cast<T*>(LoadObject(fileName, cacheType, typeid(T)));
    }
    template <class T>
    bool LoadObjectAsync(std::string_view fileName, ResourceCacheType cacheType, int priority,
                         std::function<void(float, bool, T*)> onProcess) {
        return LoadObjectAsync(fileName, cacheType, priority, typeid(T),
                               [cb = std::move(onProcess)](float p, bool done, engine::Object* o) {
                                   if (cb) {
                                       cb(p, done, dynamic_cast<T*>(o));
                                   }
                               });
    }

    // Sprites cut from a texture: the texture loads with rctTemp, each sprite takes one
    // reference. The asynchronous form reports up to 0.9 for the texture, then the sprites.
    std::vector<engine::Object*> LoadSprites(std::string_view fileName) override;
    bool LoadSpritesAsync(std::string_view fileName, OnSprites onProcess, int priority) override;

    // Scene bundles are listed under lower(sceneName) + ".host"; an opened scene holds one
    // request reference until it is closed.
    static std::string SceneKey(std::string_view sceneName);
    bool OnSceneLoad(std::string_view sceneName) override;
    bool OnSceneLoadAsync(std::string_view sceneName, OnSceneEnd onEnd, int priority) override;
    bool OnSceneClose(std::string_view sceneName) override;

    // Loads every listed asset of one bundle as one type (shaders), holding one reference.
    bool PreloadAllType(std::string_view abFileName, const std::type_info* type, std::function<void()> onEnd,
                        int priority);
    bool PreloadAllTypeAsync(std::string_view abFileName, const std::type_info* type, std::function<void()> onEnd,
                             int priority);
    // The short form: the type as a parameter, priority 0.
    template <class T> bool PreloadAllType(std::string_view abFileName, std::function<void()> onEnd) {
        VOR_HOOK_AS(bool (AssetLoader::*)(std::string_view, std::function<void()>),
                    &AssetLoader::template PreloadAllType<T>, this, abFileName, onEnd);
        return PreloadAllType(abFileName, &typeid(T), std::move(onEnd), 0);
    }

    void ClearAssetAndShaderMap();
    void AutoUpdateClear() { mShaderNameMap.clear(); }
    int AssetFileNameCount() const { return static_cast<int>(mAssetFileNameMap.size()); }
    int ShaderNameCount() const { return static_cast<int>(mShaderNameMap.size()); }

    static constexpr std::string_view kConfigName = "AssetBundles.xml";
    static constexpr std::string_view kParseFailed = "解析配置异常，请重启游戏修复";
    static constexpr std::string_view kLoadFailed = "加载配置异常";

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class V> using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

    AssetInfo* FindOrCreateRecord(const std::string& abFileName, int32_t compressType);
    void AddFileAssetMap(const std::string& fileName, AssetInfo* asset);
    static bool HasLiveObject(const AssetInfo* asset, std::string_view resFileName);
    void CheckCount(int& addCount);
    bool IsNewLoad(const AssetInfo* asset, std::string_view fileName) const;
    // Gives the record a cache entry when it has none; the entry or nullptr.
    AssetCache* EnsureCache(AssetInfo* asset, engine::Object* obj, std::string_view fileName);
    void OnLoadObjectAsync(std::string_view fileName, AssetInfo* asset, bool isNew, engine::Object* obj,
                           ResourceCacheType cacheType);
    // The object step of an asynchronous request; false when the record refused it.
    void OnLoadSprites(AssetInfo* asset, const std::vector<engine::Object*>& sprites, ResourceCacheType cacheType);
    void TakePreloadReference(AssetInfo* asset);
    void DoPreloadAllType(AssetInfo* asset, const std::type_info& type);
    void DoPreloadAllTypeAsync(AssetInfo* asset, const std::type_info& type, int priority, std::function<void()> onEnd);
    static bool OpensThroughTasks(const AssetInfo* asset);
    // Opens a bundle for a preload at once or through tasks by its compression.
    bool StartPreload(std::string_view abFileName, const std::type_info* type, int priority,
                      std::function<void(AssetInfo*)> onOpened, std::function<void()> onFailed);
    bool DoLoadObjectAsync(AssetInfo* asset, std::string_view fileName, ResourceCacheType cacheType, int priority,
                           const std::type_info& type, const OnObject& onProcess);

    StringMap<AssetInfo*> mAssetFileNameMap;
    StringMap<std::string> mShaderNameMap;
    // Records are owned here for the whole run (also once the maps were cleared: cache
    // entries and tasks may still point at them).
    std::vector<std::unique_ptr<AssetInfo>> m_Records;
    bool m_isUseCreateFromFile = true;
};

} // namespace vor
