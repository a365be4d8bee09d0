#pragma once
// A ship's jump dissolve (two shader values on every mesh renderer), its hull material while
// invisible or invincible, and its hiding after a jump out. The callers pace the dissolve.

#include <memory>
#include <vector>

#include "battle/units/ships/ShipViews.h"
#include "platform/engine/rendering/Renderer.h"

namespace vor::Logic::Fight {

class DecalController : public ::vor::DecalController {
public:
    static std::unique_ptr<engine::MaterialPropertyBlock> s_MaterialPropertyBlock;

    explicit DecalController(Core* core);
    ~DecalController() override;

    void BeginLeapIn() override;
    void LeapIning(float percent) override;
    void EndLeapIn() override;
    void BeginLeapOut() override;
    void LeapOuting(float percent) override;
    void EndLeapOut() override;
    void Sneak() override;
    void BeginInvisible() override;
    void EndInvisible() override;
    void BeginInvincible(const std::string& name) override;
    void EndInvincible() override;

    engine::Ref<Core> m_core;
    std::vector<engine::Ref<engine::MeshRenderer>> m_renderers;
    engine::Ref<engine::MeshRenderer> m_shipRenderer;
    engine::Ref<engine::Material> m_shipMaterial;
    engine::Ref<engine::Material> m_invisibleMaterial;

private:
    void Set(float amount, float edge, bool materialOnly);
    // Moves every renderer's own amount by `delta`, within [-1, 1].
    void Step(float delta);
    void EndAlternate();
    // Makes the alternate hull from `shader`; false when the hull or ship material is missing.
    bool BeginAlternate(const char* shader, bool ghost);
    void Say(const char* what) const;
};

} // namespace vor::Logic::Fight
