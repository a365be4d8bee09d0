#pragma once
// The drone button of the selected ship: the state of its drone bay and the launches left.
// It sends nothing; a press only plays the cue and shows the tooltip.

#include <cstdint>

#include "battle/hud/widgets/SystemButton.h"

namespace vor {

class DronePlane final : public SystemButton {
public:
    void SetContent(Core* core, HintPlane* hintPlane);

protected:
    void Refresh(Core* core) override;
    void Press() override;
    void OnPressed(bool pressed) override;
    std::string_view LineSource() const override { return "DronePlane"; }

private:
    void UpdateSurplus(Core* core);
    std::int32_t m_skillNumber = 0;
};

} // namespace vor
