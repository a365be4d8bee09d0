#pragma once
// MessageBase, MessageCell and FlyText: one tip line's content, one tip line on screen, and
// one fly text.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector.h"
#include "platform/ui/UIWidget.h"

namespace vor {

class MessageBase {
public:
    std::string text;
    std::uint8_t messageType = 0;
    float showTime = 0.0f;     // seconds the line stays
    float showBaseTime = 0.0f; // game time when it was shown
    engine::Color color = engine::Color::white();

    // Seconds left on game time, never below 0.
    float showRemainTime() const;
    void doAfterShow();
    void dispose() { text.clear(); }
};

class MessageCell {
public:
    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Transform> transform;
    engine::Ref<ui::UILabel> label; // of the child "Text"
    MessageBase message;

    bool isShowEnd() const;
    void initTransform(engine::GameObject* go);
    void showMessage(MessageBase base);
    // Moves the line to a world position in 0.5 s.
    void move(engine::Vector3 worldPosition);
    void dispose();

    static constexpr float kMoveTime = 0.5f;
};

class FlyText {
public:
    FlyText(engine::GameObject* go, std::string_view text, engine::Color color);
    engine::Ref<engine::GameObject> gameObject;
    engine::Ref<engine::Transform> transform;
    engine::Ref<ui::UILabel> label;
    // Destroys the scene object and drops the references.
    void dispose();
};

} // namespace vor
