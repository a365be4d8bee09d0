#pragma once
// UISpriteAnimation: flips the sprite on its object through the atlas's sprites whose names
// start with a prefix, at a frame rate, on unscaled time. Headless, it only changes the
// sprite's name.

#include <string>
#include <vector>

#include "platform/engine/core/Component.h"

namespace vor::ui {

class UISprite;

class UISpriteAnimation : public engine::MonoBehaviour {
public:
    int framesPerSecond = 30;
    std::string namePrefix;
    bool loop = true;

    bool isPlaying() const { return m_active; }
    int frameIndex() const { return m_index; }
    int frames() const { return static_cast<int>(m_names.size()); }
    void Play() { m_active = true; }
    void Pause() { m_active = false; }
    // Back to the first frame, playing.
    void ResetToBeginning();
    // Reads the frame names again from the sprite's atlas.
    void RebuildSpriteList();

protected:
    void Start() override;
    void Update() override;

private:
    void ShowFrame();

    std::vector<std::string> m_names;
    int m_index = 0;
    float m_delta = 0.0f;
    bool m_active = true;
};

} // namespace vor::ui
