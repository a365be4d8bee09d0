#pragma once
// UIPanel: the widget toolkit's panel, which groups and orders widgets by depth.

#include "platform/engine/Component.h"

namespace vor::ui {

class UIPanel : public engine::MonoBehaviour {
public:
    UIPanel() = default;
    int depth = 0;
    float alpha = 1.0f;
};

} // namespace vor::ui
