/*
 * Collects the atlas names that match the prefix in Start, then steps an index through them in
 * Update and writes the current name to the sprite on the same object.
 */
#include "platform/ui/UISpriteAnimation.h"

#include "platform/engine/core/Time.h"
#include "platform/ui/UIWidget.h"

namespace vor::ui {

void UISpriteAnimation::RebuildSpriteList() {
    m_names.clear();
    const UISprite* sprite = GetComponent<UISprite>();
    if (sprite == nullptr || sprite->atlas() == nullptr) {
        return;
    }
    for (const std::string& name : sprite->atlas()->spriteNames) {
        if (namePrefix.empty() || name.compare(0, namePrefix.size(), namePrefix) == 0) {
            m_names.push_back(name);
        }
    }
}

void UISpriteAnimation::ResetToBeginning() {
    m_active = true;
    m_index = 0;
    m_delta = 0.0f;
    ShowFrame();
}

void UISpriteAnimation::Start() {
    RebuildSpriteList();
}

void UISpriteAnimation::Update() {
    if (!m_active || m_names.size() < 2 || framesPerSecond <= 0) {
        return;
    }
    m_delta += engine::Time::unscaledDeltaTime();
    const float rate = 1.0f / static_cast<float>(framesPerSecond);
    // A slow frame can advance several sprites: at 10 per second a delta of 0.25 steps twice and
    // leaves about 0.05 for the next update.
    while (m_delta >= rate) {
        m_delta -= rate;
        if (++m_index >= frames()) {
            m_index = 0;
            // Without loop the run ends here, and the sprite keeps its last name because ShowFrame
            // is skipped.
            m_active = loop;
        }
        if (m_active) {
            ShowFrame();
        }
    }
}

void UISpriteAnimation::ShowFrame() {
    UISprite* sprite = GetComponent<UISprite>();
    if (sprite != nullptr && m_index < frames()) {
        sprite->spriteName = m_names[static_cast<std::size_t>(m_index)];
        sprite->MarkAsChanged();
    }
}

} // namespace vor::ui
