#pragma once
// FacePlane: in player-versus-player battles, a menu of emojis to send to the opponent and
// two face slots, the local player's and the opponent's. A face fades in, plays its frames,
// stays about three seconds and fades out; the menu is locked while the local face shows.

#include <string>

#include "battle/hud/panels/FaceItem.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"

namespace vor::ui {
class UIToggle;
}

namespace vor::Logic::Fight {

class FacePlane final : public engine::MonoBehaviour {
public:
    using FaceItem = Logic::Fight::FaceItem;

    void SetActive(bool result);
    void PlayEmoji(const std::string& emojiName);
    void onFaceClick(engine::GameObject* button);

    FaceItem m_myFaceItem;
    FaceItem m_otherFaceItem;
    engine::Ref<ui::UIToggle> m_toggle;
    std::string m_Format = "{0}_{1}";

protected:
    // The creation step: the engine runs it on the panel's first switch-on.
    void Awake() override;

private:
    static FaceItem MakeItem(engine::GameObject* face);
    // The slot shows `name` from its first frame.
    void SetFace(FaceItem& item, const std::string& name);
};

} // namespace vor::Logic::Fight
