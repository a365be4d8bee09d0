#pragma once
// The battle's resource loader: a logical name and a kind become a resource path, loaded
// and released through the resource layer. Holds what the units use so far; until the
// resource layer's spawn pools exist the loads go through an installable Loader whose
// default instantiates the engine's packaged templates.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "resources/eResourceType.h"

namespace vor {

// Kind of battle resource.
enum class FightResourceType : std::int32_t { None = 0, Fight = 1, Ship = 2, Effect = 3, AI = 4 };

class FightResourceFactory {
public:
    class Loader {
    public:
        virtual ~Loader() = default;
        virtual engine::GameObject* Load(const std::string& path, eResourceType resourceType) = 0;
        // Hands an instance back, released after `duration` seconds.
        virtual void UnLoad(const std::string& path, engine::GameObject* go, eResourceType resourceType,
                            float duration) = 0;
        // Whether the path names a resource; the default reads the packaged templates.
        virtual bool Exists(const std::string& path, eResourceType resourceType);
    };
    // nullptr restores the default.
    static void SetLoader(Loader* loader);

    // The path of a name of that kind; empty for an empty name or a kind out of range.
    static std::string GetResourcePath(std::string_view name, FightResourceType type);
    // An instance of the named resource; nullptr when the name resolves to no path.
    static engine::GameObject* LoadResource(std::string_view name, FightResourceType type, eResourceType resourceType);
    // Whether the named resource of that kind exists.
    static bool IsExistResource(std::string_view name, FightResourceType type, eResourceType resourceType);
    // Hands the instance back after `duration` seconds; nothing when no path.
    static void UnLoadResource(std::string_view name, engine::GameObject* go, FightResourceType type,
                               eResourceType resourceType, float duration);
};

} // namespace vor
