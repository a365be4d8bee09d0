#pragma once
// ResetPanelDepth: lifts every panel below its object above the running depth of the
// interface while the object is shown, and lowers them back when it is hidden.

#include <vector>

#include "platform/engine/core/Component.h"
#include "ui/anim/UIDepthData.h"
#include "ui/windows/IUIDepthOwner.h"

namespace vor {

class ResetPanelDepth : public engine::MonoBehaviour, public IUIDepthOwner {
public:
    bool NeedResetDepth = true;
    std::vector<UIDepthData> UIPanelDepth;
    bool alreadyReadDepth = false;

    // Records every panel below (inactive ones included) with its depth; once.
    void ReadDepth();
    void SetUIDepth(int& depth) override;
    void ResetUIDepth(int& depth) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace vor
