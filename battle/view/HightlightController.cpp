/*
 * Finds a ship's highlight child once, in the constructor, and later switches it on with a colour
 * or off again. A ship without that child leaves the reference empty, and showing or hiding then
 * does nothing. The colour reaches the renderers through one property block shared by all
 * controllers, which FlashingOn clears and refills for each renderer.
 */
#include "battle/view/HightlightController.h"

#include "battle/units/ships/Core.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/hook/Hook.h"

namespace vor::Logic::Fight {

std::unique_ptr<engine::MaterialPropertyBlock> HightlightController::s_MaterialPropertyBlock;

// mainColor is declared before m_mainColorId, so its default is in place when the id is looked up;
// changing mainColor later does not change the id.
HightlightController::HightlightController(Core* core) : m_mainColorId(engine::Shader::PropertyToID(mainColor)) {
    if (s_MaterialPropertyBlock == nullptr) {
        s_MaterialPropertyBlock = std::make_unique<engine::MaterialPropertyBlock>();
    }
    const engine::Transform* ship = core != nullptr ? core->CacheTransform() : nullptr;
    if (ship == nullptr) {
        return;
    }
    // Only direct children are searched, and the first match wins.
    for (int i = 0; i < ship->childCount(); ++i) {
        engine::Transform* child = ship->GetChild(i);
        if (child->gameObject()->name() == "Highlight") {
            hightlight = child->gameObject();
            break;
        }
    }
    if (engine::GameObject* go = hightlight.get()) {
        for (engine::Renderer* r : go->GetComponentsInChildren<engine::Renderer>(false)) {
            hightlightRenderer.emplace_back(r);
        }
    }
}

// Only stored: a shell already showing keeps its tint until the next FlashingOn without a colour.
void HightlightController::SetColor(engine::Color color) {
    VOR_HOOK(&HightlightController::SetColor, this, color);
    hightlightColor = color;
}

void HightlightController::FlashingOn() {
    VOR_HOOK_AS(void(HightlightController::*)(), &HightlightController::FlashingOn, this);
    FlashingOn(hightlightColor);
}

void HightlightController::FlashingOn(engine::Color color) {
    VOR_HOOK_AS(void(HightlightController::*)(engine::Color), &HightlightController::FlashingOn, this, color);
    engine::GameObject* go = hightlight.get();
    if (go == nullptr) {
        return;
    }
    if (!go->activeSelf()) {
        go->SetActive(true);
    }
    engine::MaterialPropertyBlock& block = *s_MaterialPropertyBlock;
    for (const auto& ref : hightlightRenderer) {
        if (engine::Renderer* r = ref.get()) {
            block.Clear();
            // Reading the renderer's current block first keeps its other overrides, since setting
            // a block replaces the whole of it.
            r->GetPropertyBlock(block);
            block.SetColor(m_mainColorId, color);
            r->SetPropertyBlock(block);
        }
    }
}

void HightlightController::FlashingOff() {
    VOR_HOOK(&HightlightController::FlashingOff, this);
    if (engine::GameObject* go = hightlight.get(); go != nullptr && go->activeSelf()) {
        go->SetActive(false);
    }
}

} // namespace vor::Logic::Fight
