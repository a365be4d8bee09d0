#pragma once
// Finger handling of AR content. RVGesture turns its own object with a one-finger swipe and moves
// it along `target`'s forward direction with a pinch. RVGesture2 handles `Triger`: a long press
// holds it, a drag then slides it over the floor; free, a pinch scales it and a swipe turns it.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector.h"

namespace vor {

// Whether the fingers spread from (old1, old2) to (new1, new2); `change` is the distance change.
bool isEnlarge(engine::Vector2 oP1, engine::Vector2 oP2, engine::Vector2 nP1, engine::Vector2 nP2, float& change);

class RVGesture : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> target;
    engine::Vector2 oldPosition1{};
    engine::Vector2 oldPosition2{};
    engine::Vector2 startFingerPos{};
    engine::Vector2 nowFingerPos{};
    float xMoveDistance = 0.0f;
    float yMoveDistance = 0.0f;
    bool startPosFlag = false;

    void EditorPosition();
    void EditorRotate();

protected:
    void LateUpdate() override;
};

class RVGesture2 : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> Triger;
    engine::Ref<engine::Transform> camera;
    engine::Vector2 oldPosition1{};
    engine::Vector2 oldPosition2{};
    engine::Vector2 startFingerPos{};
    engine::Vector2 nowFingerPos{};
    float xMoveDistance = 0.0f;
    float yMoveDistance = 0.0f;
    bool startPosFlag = false;
    float TouchTime = 0.0f;
    float speed = 0.0005f;
    bool sighn = false;

protected:
    void Start() override;
    void LateUpdate() override;
};

} // namespace vor
