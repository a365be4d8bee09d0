#pragma once
// UIScrollView: moves the panel on its own object (and its clip region the other way) when
// dragged, keeps gliding with the drag's momentum, and can spring back within the content's
// bounds. Headless, drags are injected: Press, Drag, Press(false). Its notifications:
// onDragStarted, onDragFinished, onMomentumMove (each gliding step) and onStoppedMoving.

#include <functional>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector.h"

namespace vor::ui {

class UIPanel;

// The content's box in the scroll view's local space.
struct UIBounds {
    engine::Vector3 min{};
    engine::Vector3 max{};
    bool empty = true;
    engine::Vector3 size() const { return max - min; }
};

class UIScrollView : public engine::MonoBehaviour {
public:
    enum class Movement { Horizontal = 0, Vertical = 1, Unrestricted = 2, Custom = 3 };

    Movement movement = Movement::Horizontal;
    bool restrictWithinPanel = true;
    float momentumAmount = 35.0f;
    float dampenStrength = 9.0f;

    std::function<void()> onDragStarted;
    std::function<void()> onDragFinished;
    std::function<void()> onMomentumMove;
    std::function<void()> onStoppedMoving;

    UIPanel* panel() const;
    bool canMoveHorizontally() const { return movement == Movement::Horizontal || movement == Movement::Unrestricted; }
    bool canMoveVertically() const { return movement == Movement::Vertical || movement == Movement::Unrestricted; }
    bool isDragging() const { return m_dragging; }
    engine::Vector3 currentMomentum() const { return m_momentum; }

    // The widgets under the panel, in this object's local space (computed again after
    // InvalidateBounds).
    const UIBounds& bounds();
    void InvalidateBounds() { m_boundsValid = false; }
    bool shouldMoveHorizontally() { return ContentExceedsView(0); }
    bool shouldMoveVertically() { return ContentExceedsView(1); }

    // Moves the panel by `relative` (local units) and its clip region by the opposite.
    void MoveRelative(engine::Vector3 relative);
    void MoveAbsolute(engine::Vector3 absolute);
    // The toolkit's forced reset: stops any spring and glide, puts the panel back where it
    // started and the clip offset back to its start.
    void ResetPosition();
    // Brings the view back inside the content; springs there unless `instant`. False when it
    // already was.
    bool RestrictWithinBounds(bool instant);
    // Stops the glide where it is.
    void DisableSpring();

    // Injected input: a press, a drag step (local units), a release.
    void Press(bool pressed);
    void Drag(engine::Vector2 delta);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void StopMoving();
    bool ContentExceedsView(int axis);

    UIBounds m_bounds;
    bool m_boundsValid = false;
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_gliding = false;
    engine::Vector3 m_momentum{};
    engine::Vector3 m_startPosition{};
    engine::Vector2 m_startClipOffset{};
};

// SpringPanel: glides a scroll view's panel to a target local position, then tells onFinished.
class SpringPanel : public engine::MonoBehaviour {
public:
    engine::Vector3 target{};
    float strength = 10.0f;
    std::function<void()> onFinished;

    // Starts (or retargets) the glide of `go`'s panel; the component is added when missing.
    static SpringPanel* Begin(engine::GameObject* go, engine::Vector3 pos, float strength);

protected:
    void Update() override;
};

// UIScrollBar: a value from 0 to 1 and a thumb size, with a background and a thumb widget.
class UIWidget;
class UIScrollBar : public engine::MonoBehaviour {
public:
    float value = 0.0f;
    float barSize = 1.0f;
    engine::Ref<UIWidget> backgroundWidget;
    engine::Ref<UIWidget> foregroundWidget;
};

} // namespace vor::ui
