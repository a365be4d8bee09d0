/*
 * Sets up a centred notice as wide as the screen, fades its colour and destroys its object five
 * seconds after Start.
 */
#include "ui/text/UITextEffect.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"

namespace vor::Common {

void UITextEffect::Awake() {
    VOR_HOOK(&UITextEffect::Awake, this);
    width = static_cast<float>(engine::Screen::width());
    height = 120.0f;
    // Centres the 120 high band: a screen height of 720 gives y 300.
    y = static_cast<float>(engine::Screen::height()) / 2.0f - 60.0f;
    style.alignment = ui::UILabel::Alignment::Center;
    style.fontSize = 64;
}

void UITextEffect::Start() {
    VOR_HOOK(&UITextEffect::Start, this);
    engine::Object::Destroy(gameObject(), 5.0f);
}

void UITextEffect::Update() {
    VOR_HOOK(&UITextEffect::Update, this);
    // Alpha 1 reaches 0 after one second.
    myColor.a -= engine::Time::deltaTime();
}

} // namespace vor::Common
