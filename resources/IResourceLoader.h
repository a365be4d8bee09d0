#pragma once
// The contract of both back ends of ResourceMgr: the packaged-resource loader and the
// bundle loader. ResourceMgr asks the bundle back end first and the packaged one second.
//
// A synchronous load answers nullptr when this back end does not hold the file or the load
// fails, so the caller can ask the next back end. An asynchronous load answers true when
// it took the request; it then calls onProcess (progress 0..1, isDone, result) with isDone
// false and no result while loading, and exactly once with isDone true and the asset or
// nullptr; when the asset is already at hand that last call happens inside the load call.
// A back end may report an immediate failure through the callback and still answer false.
// priority is the engine request's loading priority.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "resources/common/ResourceTypes.h"

namespace vor {

namespace engine {
class Object;
class Prefab;
class Texture;
class Shader;
class AnimationClip;
class TextAsset;
class Font;
class Material;
class AudioClip;
class RuntimeAnimatorController;
class Sprite;
class ScriptableObject;
class ShaderVariantCollection;
} // namespace engine

class AssetCache;

class IResourceLoader {
public:
    template <class R> using OnProcess = std::function<void(float progress, bool isDone, R* result)>;
    using OnSceneEnd = std::function<void()>;
    using OnSprites = std::function<void(float progress, bool isDone, const std::vector<engine::Object*>* result)>;

    virtual ~IResourceLoader() = default;

    virtual bool OnSceneLoad(std::string_view sceneName) = 0;
    virtual bool OnSceneLoadAsync(std::string_view sceneName, OnSceneEnd onEnd, int priority) = 0;
    virtual bool OnSceneClose(std::string_view sceneName) = 0;

    virtual engine::Font* LoadFont(std::string_view fileName, ResourceCacheType cacheType) = 0;
    virtual bool LoadFontAsync(std::string_view fileName, ResourceCacheType cacheType,
                               OnProcess<engine::Font> onProcess, int priority) = 0;
    virtual engine::Prefab* LoadPrefab(std::string_view fileName, ResourceCacheType cacheType) = 0;
    virtual bool LoadPrefabAsync(std::string_view fileName, ResourceCacheType cacheType,
                                 OnProcess<engine::Prefab> onProcess, int priority) = 0;
    virtual engine::Material* LoadMaterial(std::string_view fileName, ResourceCacheType cacheType) = 0;
    virtual bool LoadMaterialAsync(std::string_view fileName, ResourceCacheType cacheType,
                                   OnProcess<engine::Material> onProcess, int priority) = 0;
    virtual engine::Texture* LoadTexture(std::string_view fileName, ResourceCacheType cacheType) = 0;
    virtual bool LoadTextureAsync(std::string_view fileName, ResourceCacheType cacheType,
                                  OnProcess<engine::Texture> onProcess, int priority) = 0;
    virtual engine::AudioClip* LoadAudioClip(std::string_view fileName, ResourceCacheType cacheType) = 0;
    virtual bool LoadAudioClipAsync(std::string_view fileName, ResourceCacheType cacheType,
                                    OnProcess<engine::AudioClip> onProcess, int priority) = 0;

    // The text and the bytes of a text asset; none when this back end does not hold it.
    virtual std::optional<std::string> LoadText(std::string_view fileName, ResourceCacheType cacheType) = 0;
    virtual std::optional<std::vector<uint8_t>> LoadBytes(std::string_view fileName, ResourceCacheType cacheType) = 0;
    virtual bool LoadTextAsync(std::string_view fileName, ResourceCacheType cacheType,
                               OnProcess<engine::TextAsset> onProcess, int priority) = 0;

    virtual engine::RuntimeAnimatorController* LoadAniController(std::string_view fileName,
                                                                 ResourceCacheType cacheType) = 0;
    virtual bool LoadAniControllerAsync(std::string_view fileName, ResourceCacheType cacheType,
                                        OnProcess<engine::RuntimeAnimatorController> onProcess, int priority) = 0;
    virtual engine::AnimationClip* LoadAnimationClip(std::string_view fileName, ResourceCacheType cacheType) = 0;
    virtual bool LoadAnimationClipAsync(std::string_view fileName, ResourceCacheType cacheType,
                                        OnProcess<engine::AnimationClip> onProcess, int priority) = 0;
    virtual engine::Shader* LoadShader(std::string_view fileName, ResourceCacheType cacheType) = 0;
    virtual bool LoadShaderAsync(std::string_view fileName, ResourceCacheType cacheType,
                                 OnProcess<engine::Shader> onProcess, int priority) = 0;

    // The sprites cut from one texture; empty when this back end does not hold it.
    virtual std::vector<engine::Object*> LoadSprites(std::string_view fileName) = 0;
    virtual bool LoadSpritesAsync(std::string_view fileName, OnSprites onProcess, int priority) = 0;

    virtual engine::ScriptableObject* LoadScriptableObject(std::string_view fileName, ResourceCacheType cacheType) = 0;
    virtual bool LoadScriptableObjectAsync(std::string_view fileName, ResourceCacheType cacheType,
                                           OnProcess<engine::ScriptableObject> onProcess, int priority) = 0;
    virtual engine::ShaderVariantCollection* LoadShaderVarCollection(std::string_view fileName,
                                                                     ResourceCacheType cacheType) = 0;
    virtual bool LoadShaderVarCollectionAsync(std::string_view fileName, ResourceCacheType cacheType,
                                              OnProcess<engine::ShaderVariantCollection> onProcess, int priority) = 0;

    // A new cache entry of this back end's entry class for a loaded object, or nullptr.
    virtual AssetCache* CreateCache(engine::Object* orgObj, std::string_view fileName,
                                    const std::type_info* orgType) = 0;
};

} // namespace vor
