#pragma once
// Kinds shared across the resource layer; the numeric values are those of the data.

#include <cstdint>

namespace vor {

// The kind of a requested asset.
enum class AssetType : int32_t {
    AT_None = 0,
    AT_Audio = 1,
    AT_Model = 2,
    AT_Ui = 3,
    AT_Prefab = 4,
    AT_Shader = 5,
    AT_Bg = 6,
    AT_Texture = 7,
    AT_Texture2D = 8,
    AT_Text = 9,
    AT_Scene = 10,
    AT_FBX = 11,
    AT_Material = 12,
};

// The spawn-pool table of a model or template.
enum class eResourceType : int32_t { None = 0, Global = 1, Local = 2 };

// How a load registers what it returns with the asset caches.
enum class ResourceCacheType : int32_t { rctNone = 0, rctTemp = 1, rctRefAdd = 2 };

// The compression of one bundle as the bundle configuration lists it; astZip and any other
// value are refused.
enum class AssetCompressType : int32_t { astNone = 0, astHostZip = 1, astHostLzo = 2, astZip = 3 };

} // namespace vor
