#pragma once
// Asset bundles of the headless engine: a container file of named assets, opened whole.
//
// The container is a plain format of our own, little-endian, no padding:
//     "VORB"  int32 version (1)  int32 asset count
//     per asset: int32 name byte count, UTF-8 name, int32 kind, int32 byte count, bytes
// Kind 0 is a text asset (raw bytes, no decoding); kind 1 a texture (int32 width, int32
// height); kind 2 a sprite (the name of its texture in the same bundle, which it is a
// sub-asset of); kind 3 a template (its JSON, TemplateFile), loaded as a Prefab; kind 4 a shader (no bytes).
// LoadFromFileAsync reads the file at the end of a later frame (SetAsyncLoadFrames), so loads advance only through
// Engine::Step, like the engine's background loads seen from the main thread. A file already open as a bundle cannot be
// opened again until that bundle is unloaded. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/SceneManager.h"

namespace vor::engine {

struct AssetBundleFile {
    enum class Kind : int32_t { Text = 0, Texture = 1, Sprite = 2, Template = 3, Shader = 4 };
    struct Entry {
        std::string name;
        Kind kind = Kind::Text;
        std::vector<uint8_t> bytes;
    };
    static constexpr int32_t kVersion = 1;

    static std::vector<uint8_t> Encode(const std::vector<Entry>& entries);
    // Empty (with an error line naming `origin`) for anything but a whole, valid container.
    static std::optional<std::vector<Entry>> Decode(std::span<const uint8_t> bytes, std::string_view origin);
    // True when the bytes begin with the container's magic.
    static bool IsContainer(std::span<const uint8_t> bytes);
    // Writes a container file (tests and tools); false with an error line when it cannot.
    static bool WriteFile(const std::string& path, const std::vector<Entry>& entries);
};

class AssetBundleCreateRequest;
class AssetBundleRequest;

class AssetBundle : public Object {
public:
    ~AssetBundle() override;

    // nullptr (with an error line) when the file is missing, not a container, or already open.
    static AssetBundle* LoadFromFile(std::string_view path, uint32_t crc = 0, uint64_t offset = 0);
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(std::string_view path, uint32_t crc = 0,
                                                                       uint64_t offset = 0);
    // A bundle made from downloaded bytes; `origin` names it in error lines.
    static AssetBundle* LoadFromMemory(std::span<const uint8_t> bytes, std::string_view origin);
    static std::vector<AssetBundle*> GetAllLoadedAssetBundles();
    // Frames an asynchronous open or asset load takes (at least 1; default 1).
    static void SetAsyncLoadFrames(int frames);

    bool Contains(std::string_view name) const;
    std::vector<std::string> GetAllAssetNames() const;
    Object* LoadAsset(std::string_view name) const;
    template <class T> T* LoadAsset(std::string_view name) const { return dynamic_cast<T*>(LoadAsset(name)); }
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view name);
    // Typed loads: the asset of that name and type (IsAssetOfType), or nullptr.
    Object* LoadAsset(std::string_view name, const std::type_info& type) const;
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view name, const std::type_info& type);
    // The named asset with its sub-assets (a texture's sprites), those of the type only.
    std::vector<Object*> LoadAssetWithSubAssets(std::string_view name, const std::type_info& type) const;
    std::shared_ptr<AssetBundleRequest> LoadAssetWithSubAssetsAsync(std::string_view name, const std::type_info& type);
    // Closes the bundle (this object is destroyed); with `unloadAllLoadedObjects` its assets go too,
    // otherwise they stay alive until the engine resets.
    void Unload(bool unloadAllLoadedObjects);
    const std::string& filePath() const { return m_filePath; }

private:
    AssetBundle(std::string_view filePath, std::vector<AssetBundleFile::Entry> entries);
    static AssetBundle* Open(std::string_view path, uint64_t offset);
    friend struct AssetBundleAccess;

    std::string m_filePath;
    std::vector<std::unique_ptr<Object>> m_assets;
    std::vector<std::string> m_names; // each asset's entry name (a template's object keeps its own name)
};

class AssetBundleCreateRequest : public AsyncOperation {
public:
    // The opened bundle once done; nullptr while loading or when the open failed.
    AssetBundle* assetBundle() const { return m_bundle.get(); }

private:
    friend struct AssetBundleAccess;
    std::string m_path;
    uint64_t m_offset = 0;
    int m_framesLeft = 1;
    int m_frames = 1;
    Ref<AssetBundle> m_bundle;
};

class AssetBundleRequest : public AsyncOperation {
public:
    Object* asset() const { return m_asset.get(); }
    std::vector<Object*> allAssets() const;

private:
    friend struct AssetBundleAccess;
    std::string m_name;
    const std::type_info* m_type = nullptr; // none: any type
    bool m_withSubAssets = false;
    Ref<AssetBundle> m_source;
    int m_framesLeft = 1;
    int m_frames = 1;
    Ref<Object> m_asset;
    std::vector<Ref<Object>> m_all;
};

// A packaged-resource load in flight; the packaged loader fills it.
class ResourceRequest : public AsyncOperation {
public:
    Object* asset() const { return m_asset.get(); }

protected:
    Ref<Object> m_asset;
};

} // namespace vor::engine
