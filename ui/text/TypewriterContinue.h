#pragma once
// TypewriterContinue: chains typewriter labels. Each types out, shows its cursor (the label's
// first child), waits delayNext seconds of real time (at least 1), then wakes the next label.

#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/media/Audio.h"
#include "platform/ui/TypewriterEffect.h"
#include "platform/ui/UIWidget.h"

namespace vor {

class TypewriterContinue : public engine::MonoBehaviour {
public:
    int charsPerSecond = 5;
    float delayNext = 3.0f;
    engine::Ref<engine::GameObject> nextLabel;
    float delayPlaySource = 0.0f;
    const engine::AudioClip* newlineClip = nullptr; // not owned

    engine::Ref<ui::UILabel> mLabel;
    engine::Ref<ui::TypewriterEffect> mTypewriterEffect;
    engine::Ref<engine::AudioSource> mAudioSource;
    engine::Ref<engine::GameObject> _mCursor;
    float delayNextTimer = 0.0f;
    std::string mFullText;

    void ResetToPlay();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    static void ResetTypewriter(engine::GameObject* first);
    void ShowCursor(bool show);
    float Delay() const { return delayNext > 1.0f ? delayNext : 1.0f; }
};

} // namespace vor
