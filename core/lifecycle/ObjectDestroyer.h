#pragma once
// How core destroys the scene objects it made. The engine's Destroy by default; the
// resource service, a layer above, installs its own so its cache learns of the loss.

#include <functional>

#include "platform/engine/core/GameObject.h"

namespace vor {

class ObjectDestroyer {
public:
    using Fn = std::function<void(engine::GameObject*)>;

    // nullptr restores the engine's Destroy.
    static void Set(Fn destroyer);
    static void Destroy(engine::GameObject* obj);

private:
    static Fn& Current();
};

} // namespace vor
