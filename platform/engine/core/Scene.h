#pragma once
// Scene: a value handle to a loaded (or once-loaded) scene. A handle of an unloaded scene
// stays valid to compare but reports isLoaded() false and no roots.

#include <string>
#include <vector>

namespace vor::engine {

class GameObject;

struct Scene {
    int handle = 0; // 0: no scene

    bool IsValid() const;
    bool isLoaded() const;
    const std::string& name() const;
    const std::string& path() const;
    int buildIndex() const;
    int rootCount() const;
    std::vector<GameObject*> GetRootGameObjects() const;

    friend bool operator==(Scene a, Scene b) { return a.handle == b.handle; }
};

} // namespace vor::engine
