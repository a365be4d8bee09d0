#pragma once
// Resources: the packaged resources, by path without extension ("Prefabs/Ship",
// "Textures/Misc/Marker"). Templates (prefabs) and assets (textures, clips) are added by
// the data layer or a test; Load answers nullptr for a path that holds nothing of the type.

#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/engine/AssetBundle.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"

namespace vor::engine {

class Resources {
public:
    // A template is also loadable as a Prefab asset under the same path.
    static void AddTemplate(std::string_view path, Template original);
    static const Template* LoadTemplate(std::string_view path);
    static void AddAsset(std::string_view path, std::unique_ptr<Object> asset);
    template <class T> static T* Load(std::string_view path) { return dynamic_cast<T*>(LoadAsset(path)); }
    static Object* LoadAsset(std::string_view path);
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
