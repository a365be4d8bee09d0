#pragma once
// The shield button of the selected ship: raises or lowers the shield and shows whether it
// can be raised.

#include "battle/hud/widgets/SystemButton.h"

namespace vor {

class ShieldPlane final : public SystemButton {
public:
    void SetContent(Core* core, HintPlane* hintPlane);

protected:
    void LookUpMore() override;
    void Refresh(Core* core) override;
    void DarkenGone() override;
    void Press() override;
    std::string_view LineSource() const override { return "ShieldPlane"; }

private:
    engine::Ref<engine::GameObject> m_openEffect;
    engine::Ref<engine::GameObject> m_darkTex;
};

} // namespace vor
