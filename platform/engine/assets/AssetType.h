#pragma once
// Typed asset loads: a load names the wanted type by its type id, and an asset matches when
// it is of that type or of a kind derived from it. Kinds the engine knows are registered;
// other layers register their own with RegisterAssetType<T>().

#include <typeinfo>

#include "platform/engine/core/Object.h"

namespace vor::engine {

using AssetTypeCheck = bool (*)(const Object*);

void RegisterAssetTypeCheck(const std::type_info& type, AssetTypeCheck check);
template <class T> void RegisterAssetType() {
    RegisterAssetTypeCheck(typeid(T), [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; });
}
// True for a live asset of the type; an unregistered type matches its exact kind only.
bool IsAssetOfType(const Object* asset, const std::type_info& type);

} // namespace vor::engine
