#pragma once
// CachedMaterial: draw-call materials that are no longer needed, wiped to the values of a
// clear material and handed out again with a new shader. Materials idle through a whole check
// period are destroyed at the next collection (at most every GC_TIME seconds of real time).
// Static; main thread only.

#include <memory>
#include <vector>

#include "platform/engine/rendering/Material.h"

namespace vor {

class CachedMaterial {
public:
    static constexpr float GC_TIME = 240.0f;
    static constexpr float CHECK_POINT_GC_TIME = 120.0f;
    static constexpr float NOT_ZERO_GC_TIME = 60.0f;

    // A pooled material given `shader`, or a new one; none for no shader.
    static std::unique_ptr<engine::Material> RequireMaterial(const engine::Shader* shader);
    // Wipes the material and keeps it; `targetMat` is empty afterwards. False for none.
    static bool CollectMaterial(std::unique_ptr<engine::Material>& targetMat);
    static void CheckGarbageCollect();
    // The same check with the frame number and real time the caller has read.
    static void CheckGarbageCollect(int frame, float now);
    static void DoGarbageCollect();
    static void Destroy();

    static std::unique_ptr<engine::Material> s_ClearMaterial;
    static std::vector<std::unique_ptr<engine::Material>> s_MaterialPool;
    static int s_CheckPointCount;
    static float s_CheckPointTime;
    static int s_LastCheckFrame;
    static float s_LastCheckTime;
};

} // namespace vor
