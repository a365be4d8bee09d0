#pragma once
// Resources: the packaged resources, by path without extension ("Prefabs/Ship",
// "Textures/Misc/Marker"). Templates (prefabs) and assets (textures, clips) are added by
// the data layer or a test; Load answers nullptr for a path that holds nothing of the type.

#include <memory>
#include <string_view>

#include "platform/engine/Object.h"
#include "platform/engine/Template.h"

namespace vor::engine {

class Resources {
public:
    static void AddTemplate(std::string_view path, Template original);
    static const Template* LoadTemplate(std::string_view path);
    static void AddAsset(std::string_view path, std::unique_ptr<Object> asset);
    template <class T> static T* Load(std::string_view path) { return dynamic_cast<T*>(LoadAsset(path)); }
    static Object* LoadAsset(std::string_view path);
    // Recorded: how many loads were asked for.
    static int loadCount();
    static void Reset();
};

} // namespace vor::engine
