#pragma once
// Shows and tints a ship's "Highlight" shell. The renderers are gathered once, when the ship
// wakes: a shell that is switched off then is shown untinted.

#include <memory>
#include <vector>

#include "battle/units/ships/ShipViews.h"
#include "platform/engine/rendering/Renderer.h"

namespace vor::Logic::Fight {

class HightlightController : public ::vor::HightlightController {
public:
    static std::unique_ptr<engine::MaterialPropertyBlock> s_MaterialPropertyBlock;

    explicit HightlightController(Core* core);

    void SetColor(engine::Color color) override;
    void FlashingOn() override;
    void FlashingOn(engine::Color color) override;
    void FlashingOff() override;

    engine::Ref<engine::GameObject> hightlight;
    std::vector<engine::Ref<engine::Renderer>> hightlightRenderer;
    const char* mainColor = "_TintColor";
    engine::Color hightlightColor{0.0f, 0.0f, 0.0f, 0.0f};

private:
    int m_mainColorId;
};

} // namespace vor::Logic::Fight
