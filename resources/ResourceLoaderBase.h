/*
 * Funnels every typed load of the interface into two private templates, Sync and Async, which cast
 * the object to its derived class and call that class's generic load. Control runs from the
 * virtual call through a short override to Sync or Async and on to the back end. The class holds
 * no state, so caching and failure handling rest with the back end, whose null or false comes back
 * to the caller. Only the text and bytes loads do more, copying their result out of the asset.
 */
#pragma once
// The typed loads of IResourceLoader, each on the back end's own generic loads with the
// type of its asset kind; text and bytes come from the text asset. A back end derives as
//     class ResourcesLoader final : public ResourceLoaderBase<ResourcesLoader>
// and supplies LoadObject<T>(fileName, cacheType) and LoadObjectAsync<T>(fileName,
// cacheType, priority, onProcess), the scene operations, the sprite loads and CreateCache.

#include <utility>

#include "platform/engine/animation/Animation.h"
#include "platform/engine/assets/TextAsset.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/media/AudioClip.h"
#include "platform/engine/rendering/DataAssets.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/engine/rendering/Texture.h"
#include "resources/IResourceLoader.h"

namespace vor {

// A virtual function cannot be a template, so the interface has separate functions for each asset
// kind and this class joins them to the templates of Derived. Derived must be the very class that
// inherits from this base, because the casts below are not checked at run time. Its LoadObject and
// LoadObjectAsync must also be accessible from here, either public or through a friend
// declaration.
template <class Derived> class ResourceLoaderBase : public IResourceLoader {
public:
    engine::Font* LoadFont(std::string_view fileName, ResourceCacheType cacheType) override {
        return Sync<engine::Font>(fileName, cacheType);
    }
    // The async overrides take the callback by value and move it on, so it is not copied again on
    // this level. The returned bool is the back end's own answer, and nothing here calls onProcess
    // when it is false.
    bool LoadFontAsync(std::string_view fileName, ResourceCacheType cacheType, OnProcess<engine::Font> onProcess,
                       int priority) override {
        return Async<engine::Font>(fileName, cacheType, std::move(onProcess), priority);
    }
    // A null from the back end is passed on unchanged, here and in the other pointer-returning
    // loads, so callers have to test the result.
    engine::Prefab* LoadPrefab(std::string_view fileName, ResourceCacheType cacheType) override {
        return Sync<engine::Prefab>(fileName, cacheType);
    }
    bool LoadPrefabAsync(std::string_view fileName, ResourceCacheType cacheType, OnProcess<engine::Prefab> onProcess,
                         int priority) override {
        return Async<engine::Prefab>(fileName, cacheType, std::move(onProcess), priority);
    }
    engine::Material* LoadMaterial(std::string_view fileName, ResourceCacheType cacheType) override {
        return Sync<engine::Material>(fileName, cacheType);
    }
    bool LoadMaterialAsync(std::string_view fileName, ResourceCacheType cacheType,
                           OnProcess<engine::Material> onProcess, int priority) override {
        return Async<engine::Material>(fileName, cacheType, std::move(onProcess), priority);
    }
    engine::Texture* LoadTexture(std::string_view fileName, ResourceCacheType cacheType) override {
        return Sync<engine::Texture>(fileName, cacheType);
    }
    bool LoadTextureAsync(std::string_view fileName, ResourceCacheType cacheType, OnProcess<engine::Texture> onProcess,
                          int priority) override {
        return Async<engine::Texture>(fileName, cacheType, std::move(onProcess), priority);
    }
    engine::AudioClip* LoadAudioClip(std::string_view fileName, ResourceCacheType cacheType) override {
        return Sync<engine::AudioClip>(fileName, cacheType);
    }
    bool LoadAudioClipAsync(std::string_view fileName, ResourceCacheType cacheType,
                            OnProcess<engine::AudioClip> onProcess, int priority) override {
        return Async<engine::AudioClip>(fileName, cacheType, std::move(onProcess), priority);
    }
    // Gives nullopt when the asset itself is not loaded. A text asset that loads but is empty
    // still gives a string, so test the optional and not the length.
    std::optional<std::string> LoadText(std::string_view fileName, ResourceCacheType cacheType) override {
        if (auto* text = Sync<engine::TextAsset>(fileName, cacheType)) {
            return text->text();
        }
        return std::nullopt;
    }
    // Loads the same asset kind as LoadText and differs only in reading the raw bytes instead of
    // the text.
    std::optional<std::vector<uint8_t>> LoadBytes(std::string_view fileName, ResourceCacheType cacheType) override {
        if (auto* text = Sync<engine::TextAsset>(fileName, cacheType)) {
            const auto bytes = text->bytes();
            // Copied into a vector of its own, so the result does not depend on how long the asset
            // stays loaded.
            return std::vector<uint8_t>(bytes.begin(), bytes.end());
        }
        return std::nullopt;
    }
    // Unlike LoadText, this hands the callback the asset itself. The receiver picks text() or
    // bytes(), so one async load serves both uses.
    bool LoadTextAsync(std::string_view fileName, ResourceCacheType cacheType, OnProcess<engine::TextAsset> onProcess,
                       int priority) override {
        return Async<engine::TextAsset>(fileName, cacheType, std::move(onProcess), priority);
    }
    engine::RuntimeAnimatorController* LoadAniController(std::string_view fileName,
                                                         ResourceCacheType cacheType) override {
        return Sync<engine::RuntimeAnimatorController>(fileName, cacheType);
    }
    bool LoadAniControllerAsync(std::string_view fileName, ResourceCacheType cacheType,
                                OnProcess<engine::RuntimeAnimatorController> onProcess, int priority) override {
        return Async<engine::RuntimeAnimatorController>(fileName, cacheType, std::move(onProcess), priority);
    }
    engine::AnimationClip* LoadAnimationClip(std::string_view fileName, ResourceCacheType cacheType) override {
        return Sync<engine::AnimationClip>(fileName, cacheType);
    }
    bool LoadAnimationClipAsync(std::string_view fileName, ResourceCacheType cacheType,
                                OnProcess<engine::AnimationClip> onProcess, int priority) override {
        return Async<engine::AnimationClip>(fileName, cacheType, std::move(onProcess), priority);
    }
    engine::Shader* LoadShader(std::string_view fileName, ResourceCacheType cacheType) override {
        return Sync<engine::Shader>(fileName, cacheType);
    }
    bool LoadShaderAsync(std::string_view fileName, ResourceCacheType cacheType, OnProcess<engine::Shader> onProcess,
                         int priority) override {
        return Async<engine::Shader>(fileName, cacheType, std::move(onProcess), priority);
    }
    // The load is made with the base type ScriptableObject, so a caller that needs a concrete
    // class has to cast the result.
    engine::ScriptableObject* LoadScriptableObject(std::string_view fileName, ResourceCacheType cacheType) override {
        return Sync<engine::ScriptableObject>(fileName, cacheType);
    }
    bool LoadScriptableObjectAsync(std::string_view fileName, ResourceCacheType cacheType,
                                   OnProcess<engine::ScriptableObject> onProcess, int priority) override {
        return Async<engine::ScriptableObject>(fileName, cacheType, std::move(onProcess), priority);
    }
    engine::ShaderVariantCollection* LoadShaderVarCollection(std::string_view fileName,
                                                             ResourceCacheType cacheType) override {
        return Sync<engine::ShaderVariantCollection>(fileName, cacheType);
    }
    bool LoadShaderVarCollectionAsync(std::string_view fileName, ResourceCacheType cacheType,
                                      OnProcess<engine::ShaderVariantCollection> onProcess, int priority) override {
        return Async<engine::ShaderVariantCollection>(fileName, cacheType, std::move(onProcess), priority);
    }

private:
    // The word template before LoadObject is required because Derived is a dependent type; without
    // it the < would be parsed as a comparison. The body is compiled only when instantiated, by
    // which time Derived is a complete class.
    template <class T> T* Sync(std::string_view fileName, ResourceCacheType cacheType) {
        return static_cast<Derived&>(*this).template LoadObject<T>(fileName, cacheType);
    }
    // T is written out by each caller, which keeps the callback's asset type and the requested
    // type the same.
    template <class T>
    bool Async(std::string_view fileName, ResourceCacheType cacheType, OnProcess<T> onProcess, int priority) {
        // The order changes here: the interface passes onProcess before priority, while
        // LoadObjectAsync takes priority before onProcess.
        return static_cast<Derived&>(*this).template LoadObjectAsync<T>(fileName, cacheType, priority,
                                                                        std::move(onProcess));
    }
};

} // namespace vor
