#pragma once
// The battle screen's damage numbers: each hit, shield hit, miss or immunity floats a short
// number over the point hit. Hits on a ship merge into its newest number where the kind
// allows; each frame, after the updates, a ship's numbers age, older ones faster (speed
// 3i + 1 for the i-th newest), so a busy ship's column clears itself. Records and scene
// objects come from DamageFactory's pools.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "battle/hud/ships/DamageHUD.h"
#include "battle/rules/FightMessage.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class DamagePlane final : public engine::MonoBehaviour {
public:
    static constexpr float RM[18] = {-0.3f, -0.1f, 0.3f,  0.7f, -0.4f, -0.7f, -0.2f, -0.8f, -0.9f,
                                     0.0f,  0.1f,  -0.5f, 0.4f, 0.5f,  0.6f,  0.8f,  -0.6f, 0.9f};
    static constexpr float RM2[10] = {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 0.9f, 0.97f};
    static constexpr float DISAPPEAR = 2.0f;

    void Addition(UIDamageType type, std::int32_t value, std::int32_t key, engine::Vector3 pos,
                  engine::Camera* uiCamera);
    // Every live number back to the pools; the keys go.
    void Initialize();
    // Restarts the layer's own random stream (it is seeded from the clock at creation).
    void SetSeed(std::uint32_t seed) { m_random = seed != 0 ? seed : 1; }

    using HudList = std::vector<std::unique_ptr<DamageHUD>>; // newest first
    const std::unordered_map<std::int32_t, HudList>& hudQueue() const { return m_hudQueue; }
    std::size_t LiveCount() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    int Draw(int count);
    void CheckTemplates();
    std::unordered_map<std::int32_t, HudList> m_hudQueue;
    std::uint32_t m_random = 1;
    engine::Ref<engine::GameObject> m_common;
    engine::Ref<engine::GameObject> m_shield;
    engine::Ref<engine::GameObject> m_crit;
    engine::Ref<engine::GameObject> m_miss;
    engine::Ref<engine::GameObject> m_immunity;
};

} // namespace vor
