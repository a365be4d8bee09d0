#pragma once
// DuelCountDown: the duel's battle clock (minutes and seconds). It turns yellow, then red, as
// the battle's rage mode rises; it has no colour of its own before that (the layout's).

#include <cstdint>
#include <string>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/math/Color.h"

namespace vor::ui {
class UILabel;
class UISprite;
} // namespace vor::ui

namespace vor::Logic::Fight {

// The rage-stage colours of the duel screen (0-255 over 255).
struct DuelColors {
    static constexpr engine::Color yellowLabel{244.0f / 255.0f, 200.0f / 255.0f, 25.0f / 255.0f, 1.0f};
    static constexpr engine::Color redLabel{241.0f / 255.0f, 24.0f / 255.0f, 39.0f / 255.0f, 1.0f};
    static constexpr engine::Color yellowBg{97.0f / 255.0f, 77.0f / 255.0f, 39.0f / 255.0f, 1.0f};
    static constexpr engine::Color redBg{73.0f / 255.0f, 23.0f / 255.0f, 24.0f / 255.0f, 1.0f};
};

class DuelCountDown {
public:
    enum class ColorEnum : std::int32_t { Yellow = 0, Red = 1 };

    explicit DuelCountDown(engine::GameObject* root);

    void Update(std::int32_t value);
    std::string BuildTime(std::int32_t value);
    void Show();
    void Hide();
    void ChangeColor(ColorEnum color);
    void Clear();

    engine::Ref<engine::GameObject> root;
    engine::Ref<ui::UILabel> labelTime;
    engine::Ref<ui::UISprite> uiBg;
    engine::Ref<engine::GameObject> sprLight1;
    engine::Ref<engine::GameObject> sprLight2;
    std::string yellowBgName = "common_slale9_zhandoubg1";
    std::string redBgName = "common_slale9_zhandoubg2";
    engine::Color yellowLabel = DuelColors::yellowLabel;
    engine::Color redLabel = DuelColors::redLabel;
    engine::Color yellowBg = DuelColors::yellowBg;
    engine::Color redBg = DuelColors::redBg;
};

} // namespace vor::Logic::Fight
