#pragma once
// DuelTips: a tip about the duel teammate who dropped off the connection (it stays until the
// teammate is back) or came back (it hides itself after a few seconds of playing time).

#include <cstdint>
#include <string>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"

namespace vor {
class GameProxy;
}
namespace vor::ui {
class UILabel;
}

namespace vor::Logic::Fight {

class DuelTips {
public:
    enum class DuelTipsType : std::int32_t { None = 0, PlayerOffLine = 1, PlayerOnLine = 2 };

    DuelTips(engine::GameObject* root, DuelTipsType type);

    void Show(const std::string& playerName);
    void Hide();
    void Update();
    void StartCountDown();
    bool UpdateCountDown();
    void Clear();

    engine::Ref<engine::GameObject> root;
    DuelTipsType duelTipsType = DuelTipsType::None;
    engine::Ref<ui::UILabel> label;
    GameProxy* gameProxyIns = nullptr;
    bool isCountDown = false;
    std::int32_t countDownTime = 3;
    std::int32_t countDownEndTime = 0;
};

} // namespace vor::Logic::Fight
