#pragma once
// Small toolkit behaviours the interface scripts reach by name; headless, they keep their
// settings and what they were last asked to do.

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector.h"

namespace vor::ui {

class UIScrollView;

// Forwards drags on its object to a scroll view.
class UIDragScrollView : public engine::MonoBehaviour {
public:
    engine::Ref<UIScrollView> scrollView;
};

// Scales a target while its button is hovered or pressed.
class UIButtonScale : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> tweenTarget;
    engine::Vector3 hover{1.1f, 1.1f, 1.1f};
    engine::Vector3 pressed{1.05f, 1.05f, 1.05f};
    float duration = 0.2f;
};

// Springs a scroll view so that the child nearest its centre sits in the middle.
class UICenterOnChild : public engine::MonoBehaviour {
public:
    float springStrength = 8.0f;
    float nextPageThreshold = 0.0f;
    engine::GameObject* centeredObject() const { return m_centered.get(); }
    // Centres on `target` at once (headless: records it).
    void CenterOn(engine::Transform* target);

private:
    engine::Ref<engine::GameObject> m_centered;
};

// Plays the tweens of a group on a target when its trigger fires.
class UIPlayTween : public engine::MonoBehaviour {
public:
    enum class Trigger { OnClick = 0, OnHover = 1, OnPress = 2, OnHoverTrue = 3, OnHoverFalse = 4, OnPressTrue = 5,
                         OnPressFalse = 6, OnActivate = 7, OnActivateTrue = 8, OnActivateFalse = 9, OnDoubleClick = 10,
                         OnSelect = 11, OnSelectTrue = 12, OnSelectFalse = 13 };
    engine::Ref<engine::GameObject> tweenTarget;
    int tweenGroup = 0;
    Trigger trigger = Trigger::OnClick;
    bool includeChildren = false;
    // Starts the target's tweens of the group, forwards or backwards.
    void Play(bool forward);
};

} // namespace vor::ui
