#pragma once
// DuelPlayer: one card of an opposing duel player (head, head frame, name, trophy count).

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"

namespace vor {
class Player;
}
namespace vor::ui {
class UILabel;
}

namespace vor::Logic::Fight {

class DuelPlayer {
public:
    explicit DuelPlayer(engine::GameObject* root);

    void SetData(const Player& player);
    void Show();
    void Hide();
    void Clear();

    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::GameObject> texHeadObj;
    engine::Ref<engine::GameObject> texFrameObj;
    engine::Ref<ui::UILabel> labelName;
    engine::Ref<ui::UILabel> labelTrophy;
};

} // namespace vor::Logic::Fight
