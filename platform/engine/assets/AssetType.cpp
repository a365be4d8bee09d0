/*
 * Decides whether an asset is of a type that the caller names at run time by its type_info. A
 * shared table maps types to check functions; registration writes to it and IsAssetOfType reads
 * it, falling back to an exact comparison.
 */
#include "platform/engine/assets/AssetType.h"

#include <typeindex>
#include <unordered_map>

#include "platform/engine/assets/AssetBundle.h"
#include "platform/engine/rendering/Sprite.h"
#include "platform/engine/rendering/Texture.h"

namespace vor::engine {
namespace {

std::unordered_map<std::type_index, AssetTypeCheck>& Checks() {
    // Built on the first call, so a registration made during static initialisation finds the
    // built-in checks already there.
    static std::unordered_map<std::type_index, AssetTypeCheck> checks = [] {
        std::unordered_map<std::type_index, AssetTypeCheck> c;
        c.emplace(typeid(Object), [](const Object*) { return true; });
        c.emplace(typeid(Texture), [](const Object* o) { return dynamic_cast<const Texture*>(o) != nullptr; });
        c.emplace(typeid(Texture2D), [](const Object* o) { return dynamic_cast<const Texture2D*>(o) != nullptr; });
        c.emplace(typeid(Sprite), [](const Object* o) { return dynamic_cast<const Sprite*>(o) != nullptr; });
        c.emplace(typeid(TextAsset), [](const Object* o) { return dynamic_cast<const TextAsset*>(o) != nullptr; });
        return c;
    }();
    return checks;
}

} // namespace

void RegisterAssetTypeCheck(const std::type_info& type, AssetTypeCheck check) {
    // Registering a type again replaces its earlier check.
    Checks().insert_or_assign(std::type_index(type), check);
}

bool IsAssetOfType(const Object* asset, const std::type_info& type) {
    if (asset == nullptr) {
        return false;
    }
    auto it = Checks().find(std::type_index(type));
    // The built-in checks use dynamic_cast and so accept derived kinds too; without a check, the
    // asset's dynamic type must be exactly the one asked for.
    return it != Checks().end() ? it->second(asset) : typeid(*asset) == type;
}

} // namespace vor::engine
