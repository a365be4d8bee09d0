#pragma once
// The captain button: the captain's portrait; a press toggles the automatic control of a
// ship with a captain.

#include <string_view>

#include "battle/hud/widgets/ModeButton.h"
#include "platform/ui/UITextureWidgets.h"

namespace vor {

class CaptainPlane final : public ModeButton {
public:
    static constexpr std::string_view HeadFormat = "Textures/Icon/RoleIcon/Head_3/{0}";

    void SetContent(Core* core);
    // The button's press, bound in the screen layout.
    void OnClick();

protected:
    void OnDestroy() override;
    void RefreshLook(Core* core, bool controllable) override;
    void Request(Core*) override {}

private:
    void LookUp();
    void ShowLook(Core* core);

    engine::Ref<engine::GameObject> m_openGo;
    engine::Ref<engine::GameObject> m_closeGo;
    engine::Ref<ui::UITexture> m_headTex;
    bool m_inited = false;
    bool m_isSettingIcon = false;
    bool m_selfDiscipline = false;
    std::uint64_t m_headToken = 0;
};

} // namespace vor
