#pragma once
// The packaged-resource back end's cache side: the map from (file name, type) to the entry
// of each asset it loaded, so a second load of the same file and type is answered from
// memory, and the registration of every load with the cache manager by the caller's
// ResourceCacheType. Loads are by a path relative to the packaged resources.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "platform/engine/assets/Resources.h"
#include "resources/AssetCache.h"
#include "resources/ResourceLoaderBase.h"
#include "resources/common/ResourceTypes.h"
#include "resources/files/FilePathMgr.h"

namespace vor {

class ResourceAssetCache;

class ResourcesLoader final : public ResourceLoaderBase<ResourcesLoader> {
public:
    static constexpr std::string_view cResourcesStartPath = "resources/";

    struct CacheKey {
        std::string fileName;
        const std::type_info* resType = nullptr;

        friend bool operator==(const CacheKey& a, const CacheKey& b) {
            return a.resType == b.resType && a.fileName == b.fileName;
        }
        bool Equals(const CacheKey& other) const { return *this == other; }
        int32_t GetHashCode() const { return HashOf(fileName, resType); }
        static int32_t HashOf(std::string_view fileName, const std::type_info* type) {
            int32_t h = Utils::FilePathMgr::InitHashValue();
            Utils::FilePathMgr::HashCode(h, fileName);
            if (type != nullptr) {
                Utils::FilePathMgr::HashCode(h, type);
            }
            return h;
        }
    };
    // A key looked up without building a string.
    struct CacheKeyView {
        std::string_view fileName;
        const std::type_info* resType = nullptr;
    };
    struct CacheKeyComparser {
        using is_transparent = void;
        std::size_t operator()(const CacheKey& k) const { return static_cast<uint32_t>(k.GetHashCode()); }
        std::size_t operator()(const CacheKeyView& k) const {
            return static_cast<uint32_t>(CacheKey::HashOf(k.fileName, k.resType));
        }
        bool operator()(const CacheKey& a, const CacheKey& b) const { return a == b; }
        bool operator()(const CacheKeyView& a, const CacheKey& b) const {
            return a.resType == b.resType && a.fileName == b.fileName;
        }
        bool operator()(const CacheKey& a, const CacheKeyView& b) const { return (*this)(b, a); }
    };
    static CacheKey CreateCacheKey(std::string_view fileName, const std::type_info* resType) {
        return CacheKey{std::string(fileName), resType};
    }

    ResourcesLoader() = default;
    ResourcesLoader(const ResourcesLoader&) = delete;
    ResourcesLoader& operator=(const ResourcesLoader&) = delete;

    // The asset of that file and type: from the map, else from the packaged resources.
    template <class T> T* LoadObject(std::string_view fileName, ResourceCacheType cacheType);

    // Answers true when it took the request (it then reports done exactly once, at once
    // for a cached asset); false for an empty name, with no report, and false for an asset
    // found missing at once, after its final report (1, true, none).
    using OnObject = std::function<void(float progress, bool isDone, engine::Object* result)>;
    bool LoadObjectAsync(std::string_view fileName, ResourceCacheType cacheType, int priority,
                         const std::type_info& type, const OnObject& onProcess);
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

    // Packaged scenes need no preparation.
    bool OnSceneLoad(std::string_view) override { return true; }
    bool OnSceneLoadAsync(std::string_view, OnSceneEnd onEnd, int) override {
        if (onEnd) {
            onEnd();
        }
        return true;
    }
    bool OnSceneClose(std::string_view sceneName) override { return !sceneName.empty(); }

    // The sprites of a texture: the texture loads by fileName (rctTemp), its sprites from the
    // name cut by IsResLoaderFileName, each holding one reference on the texture's entry.
    std::vector<engine::Object*> LoadSprites(std::string_view fileName) override;
    // The texture's own load reference is given back once the sprites hold theirs.
    bool LoadSpritesAsync(std::string_view fileName, OnSprites onProcess, int priority) override;

    AssetCache* CreateCache(engine::Object* orgObj, std::string_view fileName, const std::type_info* orgType) override;
    void AutoUpdateClear() { m_CacheMap.clear(); }
    // An entry that leaves the caches leaves the map.
    void OnCacheDestroy(ResourceAssetCache* cache);
    int CacheMapCount() const { return static_cast<int>(m_CacheMap.size()); }
    // The entry stored under (fileName, type) while it still stands for that file and type.
    ResourceAssetCache* FindCache(std::string_view fileName, const std::type_info* resType) const;

    // The name cut of sprite loads: the part after "resources/" (any case) up to the last
    // '.'; unchanged without a '.' after the marker, "" when the '.' follows it directly.
    static bool IsResLoaderFileName(std::string& fileName);

private:
    AssetCache* AddRefCache(std::string_view orgFileName, engine::Object* obj, ResourceCacheType cacheType,
                            const std::type_info* objType);
    void AddCacheMap(AssetCache* entry);
    static void AddRefSprites(AssetCache* cache, const std::vector<engine::Object*>& sprites,
                              ResourceCacheType cacheType);
    // The sprites at the cut name of fileName, or none when the name has no cut.
    static std::vector<engine::Object*> SpritesOf(std::string_view fileName);

    std::unordered_map<CacheKey, ResourceAssetCache*, CacheKeyComparser, CacheKeyComparser> m_CacheMap;
};

// The entry of one packaged asset; pooled, and kept for the whole run once made.
class ResourceAssetCache final : public AssetCache {
public:
    static constexpr bool m_PoolUsed = true;

    static ResourceAssetCache* Create(engine::Object* target, std::string_view fileName,
                                      const std::type_info* targetType);
    static int GetPoolCount();

    engine::Object* Target() const { return mTarget.get(); }
    const std::type_info* TargetType() const { return mTargetType; }
    const std::string& FileName() const { return mFileName; }
    bool IsGameObject() const { return mIsGameObject; }

protected:
    void OnUnLoad() override;
    void OnUnUsed() override;
    void OnUnloadAsset(engine::Object* asset) override;

private:
    ResourceAssetCache() = default;
    void Free();

    engine::Ref<engine::Object> mTarget;
    const std::type_info* mTargetType = nullptr;
    bool mIsGameObject = false;
    std::string mFileName;
    bool m_InPool = false;
};

template <class T> T* ResourcesLoader::LoadObject(std::string_view fileName, ResourceCacheType cacheType) {
    if (fileName.empty()) {
        return nullptr;
    }
    T* asset = nullptr;
    bool fromMap = false;
    if (ResourceAssetCache* hit = FindCache(fileName, &typeid(T))) {
        asset = dynamic_cast<T*>(hit->Target());
        fromMap = asset != nullptr;
    }
    if (!fromMap) {
        asset = engine::Resources::Load<T>(fileName);
    }
    AssetCache* entry = AddRefCache(fileName, asset, cacheType, &typeid(T));
    if (entry != nullptr && !fromMap) {
        AddCacheMap(entry);
    }
    return asset;
}

} // namespace vor
