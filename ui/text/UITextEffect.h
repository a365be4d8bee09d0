#pragma once
// Common.UITextEffect: a notice that a feature is not open yet, which fades and destroys its
// object after five seconds. It draws nothing itself.

#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"
#include "platform/ui/UIWidget.h"

namespace vor::Common {

class UITextEffect : public engine::MonoBehaviour {
public:
    struct Style {
        ui::UILabel::Alignment alignment = ui::UILabel::Alignment::Left;
        int fontSize = 20;
    };
    std::string content = "此功能尚未开放";
    float width = 0.0f;
    float height = 0.0f;
    float y = 0.0f;
    Style style;
    engine::Color myColor = engine::Color::black();
    int speed = 10;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

} // namespace vor::Common
