#pragma once
// TrainInfoPlane: in training battles, the selected own ship's live numbers: speeds, damage
// figures and energy cost, refreshed every fifth frame.

#include <array>
#include <string>
#include <string_view>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Object.h"

namespace vor {
class Core;
}
namespace vor::ui {
class UILabel;
}

namespace vor::Logic::Fight {

class TrainInfoPlane final : public engine::MonoBehaviour {
public:
    static constexpr std::string_view MSGFORMAT = "{0}{1}";
    static constexpr std::string_view MSGFORMAT2 = "{0}{1:F}";

    void SetContent(Core* core);
    void updateContent();

    engine::Ref<Core> core;
    engine::Ref<ui::UILabel> moveSpeedLabel, turnSpeedLabel, perDamageLabel, maxDamageLabel, totalDamageLabel,
        hotDamageLabel, electDamageLabel, kinectDamageLabel, trueDamageLabel, critDamageLabel, perEnergyConsumeLabel;
    std::string moveSpeedText, turnSpeedText, perDamageText, maxDamageText, totalDamageText, hotDamageText,
        electDamageText, kinectDamageText, trueDamageText, critDamageText, perEnergyConsumeText;
    std::string perSecondText;

protected:
    // The creation step: the labels are found on the panel's first switch-on.
    void Awake() override;
    void LateUpdate() override;

private:
    // One label with its caption and value; the last row is the energy cost.
    struct Row {
        ui::UILabel* label;
        const std::string* caption;
        double value;
    };
    std::array<Row, 11> Rows() const;
    // The label's text without its caption (`full`: with it).
    std::string TextOf(const Row& row, bool isCost, bool full) const;
};

} // namespace vor::Logic::Fight
