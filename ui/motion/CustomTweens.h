#pragma once
// Small self-timed animators that do not use the toolkit's tweener: a widget's alpha fade, a
// looping mover between two markers, a sprite-name animation, a one-shot local move through
// the tweening library, and an image's alpha pulse.

#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/rendering/Image.h"
#include "platform/lua/Value.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"

namespace vor {

class CustomTweenAlpha : public engine::MonoBehaviour {
public:
    float from = 0.3f;
    float to = 1.0f;
    float duration = 1.0f;
    bool isPlaying = false;
    bool isIngoreTimeScale = true;
    bool isPlayOnEnable = false;
    engine::Ref<ui::UIWidget> curWidget; // none when the object's rectangle is a panel
    float startTime = 0.0f;
    bool isForward = false;

    void Play() { PlayForward(); }
    void Play(bool forward);
    void PlayForward();
    void PlayRewine();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    float Now() const;
    void SetAlpha(float a);
    engine::Ref<ui::UIPanel> m_panel;
};

class CustomTweenPosition : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> tweenTarget;
    engine::Ref<engine::GameObject> from;
    engine::Ref<engine::GameObject> to;
    float tweenSpeed = 1.0f;
    engine::Vector3 tweenForward{};

protected:
    void Update() override;
};

class CustomTweenSprite : public engine::MonoBehaviour {
public:
    std::vector<std::string> spriteNames;
    float interval = 0.5f;
    bool isPlaying = false;
    bool isIngoreTimeScale = true;
    bool isForward = false;
    engine::Ref<ui::UISprite> sprite;
    float startTime = 0.0f;
    int curIndex = 0;

    static CustomTweenSprite* Create(ui::UISprite* sprite, std::vector<std::string> spriteNames, float interval,
                                     bool isForward);
    // The names from a Lua table: its array part up to the first nil, each element as text.
    static CustomTweenSprite* Create(ui::UISprite* sprite, const lua::Table& spriteNames, float interval,
                                     bool isForward);
    void Play() { PlayForward(); }
    void Play(bool forward);
    void PlayForward();
    void PlayRewine();
    void Stop();

protected:
    void Update() override;

private:
    float Now() const;
};

class UIMoveTween : public engine::MonoBehaviour {
public:
    bool isInit = false;

    void SetMoveTarget(engine::Vector3 point, float time);
    void SetMoveState(bool init);
};

namespace UIPlugins {

class PingPong : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Image> image;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace UIPlugins

} // namespace vor
