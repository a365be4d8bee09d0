#pragma once
// The battle's resource loader: a logical name and a kind become a resource path, and the
// path is loaded, instantiated, pre-created, released or tested through the resource layer
// (the façade's loads and the per-path spawn pools). The factory keeps no state; the loads
// go through an installable Loader whose default is the resource layer, so tests can stand
// in for it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/core/GameObject.h"
#include "resources/eResourceType.h"

namespace vor {

// Kind of battle resource.
enum class FightResourceType : std::int32_t { None = 0, Fight = 1, Ship = 2, Effect = 3, AI = 4 };

class FightResourceFactory {
public:
    using Done = std::function<void()>;
    using OnObject = std::function<void(engine::GameObject*)>;

    class Loader {
    public:
        virtual ~Loader() = default;
        // An active pooled instance of a loaded template; nullptr before the template is loaded.
        virtual engine::GameObject* Load(const std::string& path, eResourceType resourceType);
        // Hands an instance back for reuse after `duration` seconds.
        virtual void UnLoad(const std::string& path, engine::GameObject* go, eResourceType resourceType,
                            float duration);
        // Takes an instance out of its pool and destroys it after `duration` seconds.
        virtual void Destroy(const std::string& path, engine::GameObject* go, eResourceType resourceType,
                             float duration);
        // Whether the template is loaded (its pool holds it).
        virtual bool Exists(const std::string& path, eResourceType resourceType);
        // Loads the template into its pool and calls `done` (at once when the pool exists).
        virtual void PreLoad(const std::string& path, eResourceType resourceType, bool isAsync, Done done);
        // Makes the pool hold exactly `count` idle instances, released after `idleSeconds`.
        virtual void Cache(const std::string& path, std::int32_t count, eResourceType resourceType, float idleSeconds);
        // A plain copy of the template that no pool tracks, or nullptr.
        virtual void LoadAlone(const std::string& path, bool isAsync, OnObject callback);
    };
    // nullptr restores the default.
    static void SetLoader(Loader* loader);

    // Seconds a pre-created pool may stay idle before the resource layer releases it.
    static constexpr float kCacheIdleSeconds = 30.0f;

    // None: the name; Fight: "prefabs/fight/" + the lower-cased name; Ship: "prefabs/ships/"
    // + name; Effect: "prefabs/effects/" + name; AI: the AI file. Empty for an empty name or a
    // kind out of range, which makes every operation below do nothing.
    static std::string GetResourcePath(std::string_view name, FightResourceType type);
    // Loads the template and calls `callback`; at once, before returning, for an empty path.
    static void PreLoadResource(std::string_view name, Done callback, FightResourceType type,
                                eResourceType resourceType);
    // An active instance from the path's pool; nullptr before the template is loaded.
    static engine::GameObject* LoadResource(std::string_view name, FightResourceType type, eResourceType resourceType);
    // Loads asynchronously, then hands an active pooled instance (or nullptr) to `callback`.
    static void LoadResourceAsync(std::string_view name, OnObject callback, FightResourceType type,
                                  eResourceType resourceType);
    // The name is the path (kind None); loads in the global scope, then an active pooled
    // instance or nullptr. Apart from LoadResource by name so that its hook slot stays unique.
    static void LoadResourceByPath(std::string_view path, OnObject callback);
    // Loads asynchronously, then a plain copy of the template (or nullptr).
    static void LoadResourceAlone(std::string_view name, FightResourceType type, OnObject callback);
    // The same with the path given, not asynchronously.
    static void LoadResourceAlone(std::string_view path, OnObject callback);
    // When the path's pool exists: exactly `count` idle instances, idle release after 30 s.
    static void CacheResource(std::string_view name, std::int32_t count, FightResourceType type,
                              eResourceType resourceType);
    // Whether the named template is loaded.
    static bool IsExistResource(std::string_view name, FightResourceType type, eResourceType resourceType);
    // Back to its pool after `duration` seconds: kept for reuse (`isDespawn`) or destroyed.
    static void UnLoadResource(std::string_view name, engine::GameObject* go, FightResourceType type,
                               eResourceType resourceType, float duration, bool isDespawn = true);
};

} // namespace vor
