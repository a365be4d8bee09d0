#pragma once
// Resources: the packaged resources, by path without extension ("Prefabs/Ship",
// "Textures/Misc/Marker"). Templates (prefabs) and assets (textures, clips) are added by
// the data layer or a test, or read from the packaged root on disk on first use: under the
// root, "<path>.json" is a template (TemplateFile) and any other file "<path>.<ext>" a text
// asset. Paths resolve only inside the root: an absolute path, a ".." segment or a backslash
// finds nothing. The folder names of a path match the root's folders whatever their case.
// Load answers nullptr for a path that holds nothing of the type.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Template.h"

namespace vor::engine {

class Resources {
public:
    // The packaged root on disk; empty (the default) reads nothing from disk.
    static void SetRoot(std::string_view folder);
    static const std::string& root();
    // A template is also loadable as a Prefab asset under the same path.
    static void AddTemplate(std::string_view path, Template original);
    static const Template* LoadTemplate(std::string_view path);
    static void AddAsset(std::string_view path, std::unique_ptr<Object> asset);
    template <class T> static T* Load(std::string_view path) { return dynamic_cast<T*>(LoadAsset(path)); }
    static Object* LoadAsset(std::string_view path);
    // The asset at the path that is of the type (IsAssetOfType), or nullptr.
    static Object* Load(std::string_view path, const std::type_info& type);
    // Sub-assets of the asset at a path (a texture's sprites), in the order added.
    static void AddSubAsset(std::string_view path, std::unique_ptr<Object> asset);
    // The asset at the path and its sub-assets, those of the type only (a texture's sprites).
    static std::vector<Object*> LoadAll(std::string_view path, const std::type_info& type);
    template <class T> static std::vector<T*> LoadAll(std::string_view path) {
        std::vector<T*> out;
        for (Object* o : LoadAll(path, typeid(T))) {
            out.push_back(static_cast<T*>(o));
        }
        return out;
    }
    // The asynchronous load of an asset of that type (IsAssetOfType). Packaged assets are in
    // memory, so the request is done when it is handed out; no asset of the type: done, null.
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path, const std::type_info& type);
    // Lets go of one loaded asset. The headless engine keeps packaged assets in memory, so
    // this only records the call; a scene object is refused with an error line.
    static void UnloadAsset(Object* asset);
    // Recorded: the instance ids passed to UnloadAsset, in order.
    static const std::vector<int32_t>& unloadedAssets();
    // The sweep of assets nothing references any more; it ends at the end of the frame.
    // The headless engine frees nothing by it; it counts the sweeps.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
    static int unusedSweepCount();
    // Recorded: how many loads were asked for.
    static int loadCount();
    static void Reset();
};

} // namespace vor::engine
