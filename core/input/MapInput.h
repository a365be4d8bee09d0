#pragma once
// Map gestures: one or two fingers (or the left and right mouse buttons) become per-finger
// contact events and the camera gestures move, move end, rotate and zoom. A map camera gets
// it with MapInput::Get on its own object and assigns the callbacks it needs.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/input/EventSystem.h"
#include "platform/engine/math/Vector.h"

namespace vor::engine {
class GameObject;
}

namespace vor {

class MapInput : public engine::MonoBehaviour {
public:
    // The contact events of a translator.
    enum class State { Began = 0, Hold = 1, Drag = 2, Click = 3, Ended = 4, BeganDrag = 5 };

    // Follows one finger (touch `id`) or one mouse button (button `id`) and classifies its
    // contact.
    class Translator {
    public:
        using Handler = std::function<void(State, Translator&)>;

        Translator(int id, float threshold, Handler handler);

        void TranslateTouch();
        void TranslateMouse();
        // Ends the contact: clears draged, holded, dragging, IsBeganOnUI and enable.
        void Dispose();
        void Reset();
        bool isEnded() const { return lastEndTime > lastBeganTime; }
        float sinceLastEndTime() const;

        Handler handler;
        int id = 0;
        int fingerId = 0;
        engine::Vector2 position;
        engine::Vector2 delta;
        bool dragging = false;
        bool IsBeganOnUI = false;
        float lastEndTime = 0.0f;
        float lastBeganTime = 0.0f;
        bool enable = false;
        bool draged = false;
        bool holded = false;
        float threshold = 0.5f;

    private:
        void Began(engine::Vector2 p);
        void Hold(engine::Vector2 p);
        void End(engine::Vector2 p);
        static bool IsPointerOverUI();
    };

    // The object's MapInput (added when missing), with its hold interval set.
    static MapInput* Get(float holdThreshold, engine::GameObject* gameObject);

    void EnableBeganOnUI(bool enable);
    void Reset();
    void HandleTranslateResult(State state, Translator& translator);

    // Camera gestures.
    std::function<void(engine::Vector2)> onMove;
    std::function<void(engine::Vector2)> onMoveEnd;
    std::function<void(engine::Vector2)> onRotate;
    std::function<void(float)> onZoom;
    // Per-finger events: translator id and the position (onDrag: the movement).
    std::function<void(int, engine::Vector2)> onBegan;
    std::function<void(int, engine::Vector2)> onEnded;
    std::function<void(int, engine::Vector2)> onClick;
    std::function<void(int, engine::Vector2)> onHold;
    std::function<void(int, engine::Vector2)> onBeganDrag;
    std::function<void(int, engine::Vector2)> onDrag;

    bool DebugTouch = false;
    float mHoldThreshold = 0.5f;
    engine::Vector2 mPixelScale{1.0f, 1.0f};
    bool mEnableBeganOnUI = false;
    // Index 0 follows touch 0 or the left button, index 1 touch 1 or the right button.
    std::array<std::unique_ptr<Translator>, 2> mTranslators;

protected:
    void Start() override;
    void Update() override;

private:
    void UpdateTouch();
    void UpdateMouse();
    bool BlockedByUI() const;
};

} // namespace vor
