#pragma once
// GUI: immediate-mode screen drawing (origin at the top left). Headless, so each call is
// recorded; tests read the record and clear it.

#include <vector>

#include "platform/engine/math/Rect.h"
#include "platform/engine/rendering/Texture.h"

namespace vor::engine {

class GUI {
public:
    struct Draw {
        Rect position;
        Ref<Texture> texture;
    };

    static void DrawTexture(Rect position, Texture* image);
    static const std::vector<Draw>& draws();
    static void Clear();
};

} // namespace vor::engine
